// A definition's names mean the theory's, wherever the defined name is
// written: a binder of such a name does not reach into the definition.
// Driven through the proof window's keys, each step keeps that one reading:
// "a" leaves a defined name as it is under a binder of the names its
// definition uses, "R" renames such a binder apart before it expands the
// definition beneath it, "r", "a" and the fold refuse to put a definition
// where a binder around the focus would capture its names, and a law does
// not match a definition written out with a binder's variable in it. The
// goals are read in the property models too, which read definitions so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "builtin/R.h"
#include "builtin/RAlg.h"
#include "builtin/UTP.h"
#include "engine/Focus.h"
#include "gui/proof/ProofCommands.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofMatching.h"
#include "syntax/Print.h"
#include "BuiltinStacks.h"
#include "ModelVerdicts.h"
#include "test_proof_commands_fixture.h"
#include "tests/support/gui/PropertyModel.h"

namespace pel {
namespace {

using testing::CommandGui;
using testing::rStack;
using testing::rAlgStack;


using testing::StackGui;

// The goal in R's models: Same when it holds in all of them, Differ when
// one makes it false.
property::Verdict inModels(const TheoryStack& s, const Pred& goal) {
    property::Rand rand(54);
    return testing::goalInModels(rand, testing::relationalMeaning({"ok", "wait", "state", "tr", "ref"}), s, goal);
}

// ---- One reading of II under "!! DIV" ----------------------------------------------------------

// II's definition names DIV, but the abstraction's DIV does not reach it:
// "a" gives II, and "R" expands II with the binder renamed apart, so the
// application still gives II, not TRUE.
TEST(LexicalDefinitions, ApplyAndExpandReadTheDefinitionAlike) {
    StackGui g(rStack());
    const Pred same = g.parse("((!! DIV @ II)(TRUE)) == II");
    const Pred apart = g.parse("((!! DIV @ II)(TRUE)) == TRUE");
    EXPECT_EQ(inModels(rStack(), same), property::Verdict::Same);
    EXPECT_EQ(inModels(rStack(), apart), property::Verdict::Differ);

    g.start(same);
    g.key(U'1');
    g.key(U'a');
    EXPECT_EQ(g.focus(), "II");
    g.closeBySame();
    EXPECT_TRUE(g.proved()) << g.goal();

    // "R" over the whole goal, then "a": both sides the same expansion.
    StackGui h(rStack());
    h.start(same);
    h.key(U'R');
    h.key(U'1');
    h.key(U'a');
    h.closeBySame();
    EXPECT_TRUE(h.proved()) << h.goal();

    // "R" at the application does not let the binder take II's DIV.
    StackGui k(rStack());
    k.start(apart);
    k.key(U'1');
    k.key(U'R');
    k.key(U'a');
    k.key(U'x');
    k.closeBySame();
    EXPECT_FALSE(k.proved()) << k.goal();
}

// The theorem "a" gives on RAlgAxioms, reused as a law in the next proof:
// with "R", "a", "x" and "==-same" it once proved II == (ok' /\ STET),
// false at ok = ok' = false, tr = tr' = []. The law still applies.
TEST(LexicalDefinitions, ATheoremReadLexicallyStaysSoundAsALaw) {
    StackGui g(rAlgStack());
    setAPT(g.cell, true);
    const Pred theorem = g.parse("((!! GROW @ II)(FALSE)) == II");
    EXPECT_EQ(inModels(rAlgStack(), theorem), property::Verdict::Same);
    g.start(theorem);
    g.key(U'1');
    g.key(U'a');
    g.closeBySame();
    ASSERT_TRUE(g.proved()) << g.goal();
    const TheoryStack withLaw = getMstk(g.cell);
    ASSERT_TRUE(tlookup(withLaw[0].theorems, "c"));

    const Pred refuted = g.parse("II == (ok' /\\ STET)");
    EXPECT_EQ(inModels(rAlgStack(), refuted), property::Verdict::Differ);
    g.start(refuted);
    g.key(U'1');
    g.key(U'm');
    const std::size_t n = g.listed("c", MatchType::TREqv);
    ASSERT_NE(n, 0u);
    g.apply(n);
    ASSERT_NE(g.focus().find("!! GROW @ "), std::string::npos) << g.focus();
    g.key(U'R');
    g.key(U'a');
    g.key(U'x');
    g.closeBySame();
    EXPECT_FALSE(g.proved()) << g.goal();

    // The law in a sound proof.
    StackGui h(withLaw);
    h.start(h.parse("((!! GROW @ II)(FALSE)) == (DIV \\/ ok' /\\ STET)"));
    h.key(U'1');
    h.key(U'm');
    const std::size_t l = h.listed("c", MatchType::LEqv);
    ASSERT_NE(l, 0u);
    h.apply(l);
    h.key(U'r');
    h.closeBySame();
    EXPECT_TRUE(h.proved()) << h.goal();
}

// A binder around the focus cannot be renamed from there: "R" expands what
// the theory defines beneath it (DIV's GROW is the theory's, the written
// GROW the abstraction's), one level deeper too, and refuses where a
// definition leaves a bound name open (SKIP's R); "r" and "a" refuse to put
// a definition using a bound name; "a" outside keeps the theory's GROW.
TEST(LexicalDefinitions, UnderABinderAroundTheFocusDefinitionsKeepTheirNames) {
    struct Case {
        const char* goal;  // false in the models, where they read it
        std::u32string keys;
        std::string note;  // the refusal, or none: the step is made
        bool modelled = true;
    };
    const Case cases[] = {
        {"((!! GROW @ GROW \\/ DIV)(FALSE)) == FALSE", U"111R", ""},
        {"((!! GROW @ TRUE /\\ (GROW \\/ DIV))(FALSE)) == FALSE", U"1112R", ""},
        {"((!! GROW @ DIV)(FALSE)) == FALSE", U"111r", boundAtFocusNote("Replace", "GROW")},
        {"((!! GROW @ R1(GROW))(TRUE)) == TRUE", U"111a", boundAtFocusNote("Apply", "GROW")},
        // R is open: a transformer the empty model leaves unknown.
        {"((!! R @ SKIP)(!! X @ FALSE)) == FALSE", U"111R", boundAtFocusNote("Expand", "R"), false},
    };
    for (const Case& c : cases) {
        StackGui g(rStack());
        const Pred goal = g.parse(c.goal);
        if (c.modelled) {
            EXPECT_EQ(inModels(rStack(), goal), property::Verdict::Differ) << c.goal;
        }
        g.start(goal);
        g.keys(c.keys);
        if (c.note.empty()) {
            EXPECT_EQ(g.steps(), 1) << c.goal << ": " << g.proofStatus->text;
            EXPECT_NE(g.focus().find("GROW"), std::string::npos) << c.goal << ": " << g.focus();
            EXPECT_EQ(g.focus().find("DIV"), std::string::npos) << c.goal << ": " << g.focus();
        } else {
            EXPECT_EQ(g.proofStatus->text, c.note) << c.goal;
            EXPECT_EQ(g.steps(), 0) << c.goal;
        }
        // Whatever follows: the applications made, the goal simplified.
        g.up(8);
        g.key(U'1');
        g.key(U'a');
        g.key(U'a');
        g.key(U'x');
        g.closeBySame();
        EXPECT_FALSE(g.proved()) << c.goal << ": " << g.goal();
    }

    // The sound readings prove: "R" beneath the binder, then "a".
    for (const char* goal : {"((!! GROW @ GROW \\/ DIV)(FALSE)) == DIV", "((!! GROW @ DIV)(FALSE)) == DIV",
                             "((!! R @ SKIP)(!! X @ FALSE)) == SKIP"}) {
        StackGui h(rStack());
        h.start(h.parse(goal));
        h.key(U'R');
        h.key(U'1');
        h.key(U'a');
        h.up();
        h.key(U'x');
        if (!h.proved()) h.closeBySame();
        EXPECT_TRUE(h.proved()) << goal << ": " << h.goal();
    }
}

// A construct's elements hold predicates as any other part does: CSP2's
// definition writes the theory's JAY inside ";". Under "!! JAY", "R" at
// CSP2 TRUE expands that JAY too (it once left the construct as written, so
// the binder took its JAY and the keys below proved the false goal), and
// "r", "a" and the fold refuse to put the definition there.
TEST(LexicalDefinitions, ADefinitionsNamesInAConstructAreTheTheorys) {
    StackGui g(rStack());
    const Pred refuted = g.parse("((!! JAY @ CSP2(TRUE))(FALSE)) == (TRUE ; FALSE)");
    EXPECT_EQ(inModels(rStack(), refuted), property::Verdict::Differ);
    g.start(refuted);
    g.keys(U"111");
    ASSERT_EQ(g.focus(), "CSP2 TRUE");
    g.key(U'R');
    EXPECT_EQ(g.steps(), 1) << g.proofStatus->text;
    EXPECT_EQ(g.focus().find("JAY"), std::string::npos) << g.focus();
    g.up(2);
    g.keys(U"aa");
    g.up();
    g.closeBySame();
    EXPECT_FALSE(g.proved()) << g.goal();

    struct Refusal {
        std::u32string keys;
        char32_t step;
        std::string note;
    };
    const Refusal refusals[] = {
        {U"111", U'a', boundAtFocusNote("Apply", "JAY")},
        {U"1111", U'r', boundAtFocusNote("Replace", "JAY")},
    };
    for (const Refusal& r : refusals) {
        StackGui h(rStack());
        h.start(refuted);
        h.keys(r.keys);
        h.key(r.step);
        EXPECT_EQ(h.proofStatus->text, r.note);
        EXPECT_EQ(h.steps(), 0);
    }
    StackGui k(rStack());
    k.start(k.parse("((!! JAY @ (!! P @ P ; JAY)(TRUE))(FALSE)) == (TRUE ; FALSE)"));
    k.keys(U"1111");
    k.dialogs->answer(DialogAnswer::entered("CSP2"));
    k.key(U'f');
    EXPECT_EQ(k.steps(), 0) << k.proofStatus->text;

    // The sound readings prove: "a" keeps CSP2 TRUE; "R" over both sides.
    const Pred same = g.parse("((!! JAY @ CSP2(TRUE))(FALSE)) == CSP2(TRUE)");
    EXPECT_EQ(inModels(rStack(), same), property::Verdict::Same);
    StackGui a(rStack());
    a.start(same);
    a.key(U'1');
    a.key(U'a');
    EXPECT_EQ(a.focus(), "CSP2 TRUE");
    a.closeBySame();
    EXPECT_TRUE(a.proved()) << a.goal();
    StackGui e(rStack());
    e.start(same);
    e.keys(U"111");
    e.key(U'R');
    e.up(2);
    e.keys(U"aa");
    e.up();
    e.keys(U"2R");
    e.key(U'a');
    e.up();
    e.closeBySame();
    EXPECT_TRUE(e.proved()) << e.goal();
}

// A law whose replacement writes DIV under "!! GROW" inside a construct
// keeps the name: its definition written out there would let the binder
// take its GROW (the completion once missed a binder inside a construct).
TEST(LexicalDefinitions, ALawPutsNoDefinitionUnderABinderInAConstruct) {
    StackGui g(rStack());
    setAPT(g.cell, true);
    const Pred theorem = g.parse("(((!! GROW @ DIV)(FALSE)) ; TRUE) == (DIV ; TRUE)");
    EXPECT_EQ(inModels(rStack(), theorem), property::Verdict::Same);
    g.start(theorem);
    g.keys(U"11");
    g.key(U'a');
    g.closeBySame();
    ASSERT_TRUE(g.proved()) << g.goal();

    const Pred refuted = g.parse("(DIV ; TRUE) == ((~ok /\\ FALSE) ; TRUE)");
    EXPECT_EQ(inModels(rStack(), refuted), property::Verdict::Differ);
    g.start(refuted);
    g.key(U'1');
    g.key(U'm');
    const std::size_t n = g.listed("c");
    ASSERT_NE(n, 0u);
    g.apply(n);
    EXPECT_NE(g.focus().find("!! GROW @ DIV)"), std::string::npos) << g.focus();
    g.key(U'1');
    g.key(U'a');
    g.up(2);
    g.closeBySame();
    EXPECT_FALSE(g.proved()) << g.goal();
}

// A law's SEQG under its "!! GROW" matches SEQG's definition written out
// only where no binder in the target binds a name the definition writes,
// inside its construct too: under the target's "!! GROW" that GROW is the
// binder's (the matcher once looked past the construct and matched).
TEST(LexicalDefinitions, ALawsDefinedNameMatchesNoDefinitionWithABindersName) {
    StackGui g(rStack());
    Theory defs = nmdNullPrfCtxt("Defs");
    defs.preds = tupdate("SEQG", g.parse("TRUE ; GROW"), defs.preds);
    std::vector<Theory> stack{defs};
    for (const Theory& t : rStack()) stack.push_back(t);
    const TheoryStack withDefs(std::move(stack));
    setMstk(g.cell, withDefs);
    setAPT(g.cell, true);
    const Pred theorem = g.parse("((!! GROW @ SEQG)(FALSE)) == SEQG");
    EXPECT_EQ(inModels(withDefs, theorem), property::Verdict::Same);
    g.start(theorem);
    g.key(U'1');
    g.key(U'a');
    g.closeBySame();
    ASSERT_TRUE(g.proved()) << g.goal();

    const Pred refuted = g.parse("((!! GROW @ TRUE ; GROW)(FALSE)) == SEQG");
    EXPECT_EQ(inModels(withDefs, refuted), property::Verdict::Differ);
    g.start(refuted);
    g.key(U'1');
    g.key(U'm');
    EXPECT_EQ(g.listed("c"), 0u);
    if (const std::size_t n = g.listed("c")) g.apply(n);
    g.closeBySame();
    EXPECT_FALSE(g.proved()) << g.goal();
}

// "R" over an abstraction whose name a definition beneath leaves open
// renames the binder apart (a name no theory defines or uses).
TEST(LexicalDefinitions, ExpandRenamesABinderApart) {
    StackGui g(rStack());
    g.start(g.parse("((!! R @ SKIP /\\ R(TRUE))(!! X @ FALSE)) == SKIP"));
    g.keys(U"11");
    g.key(U'R');
    EXPECT_EQ(g.steps(), 1);
    EXPECT_EQ(g.focus().rfind("!! R0 @ ", 0), 0u) << g.focus();
    EXPECT_NE(g.focus().find("R0 TRUE"), std::string::npos) << g.focus();
}

// A law about DIV does not take DIV's definition written out with the
// abstraction's GROW for DIV; where nothing binds GROW it does, and a law
// that writes DIV under "!! GROW" keeps its meaning.
TEST(LexicalDefinitions, LawsMatchADefinitionWrittenOutOnlyWithTheTheorysNames) {
    StackGui g(rAlgStack());
    g.start(g.parse("((!! GROW @ ~ok /\\ GROW)(FALSE)) == (DIV ; DIV)"));
    EXPECT_EQ(inModels(rAlgStack(), g.parse("((!! GROW @ ~ok /\\ GROW)(FALSE)) == (DIV ; DIV)")),
              property::Verdict::Differ);
    g.keys(U"111");
    g.key(U'm');
    EXPECT_EQ(g.listed("DD:eq:D"), 0u);
    EXPECT_EQ(g.listed("D:imp:G"), 0u);

    StackGui h(rAlgStack());
    h.start(h.parse("(~ok /\\ GROW) == (DIV ; DIV)"));
    h.key(U'1');
    h.key(U'm');
    EXPECT_NE(h.listed("DD:eq:D"), 0u);

    StackGui k(rAlgStack());
    k.start(k.parse("((!! GROW @ DIV ; DIV)(FALSE)) == DIV"));
    k.keys(U"111");
    k.key(U'm');
    const std::size_t n = k.listed("DD:eq:D", MatchType::LEqv);
    ASSERT_NE(n, 0u);
    k.apply(n);
    EXPECT_EQ(k.focus(), "DIV");
    k.up(2);
    k.key(U'a');
    k.closeBySame();
    EXPECT_TRUE(k.proved()) << k.goal();
}

// The fold takes DIV's definition with the theory's GROW only: not the
// abstraction's GROW written out, yet under a binder of another name.
TEST(LexicalDefinitions, FoldTakesADefinitionWithTheTheorysNames) {
    StackGui g(rStack());
    g.start(g.parse("((!! GROW @ ~ok /\\ GROW)(FALSE)) == DIV"));
    g.keys(U"111");
    g.dialogs->answer(DialogAnswer::entered("DIV"));
    g.key(U'f');
    EXPECT_EQ(g.steps(), 0) << g.proofStatus->text;

    StackGui h(rStack());
    h.start(h.parse("((!! X @ (~ok /\\ GROW) /\\ X)(TRUE)) == DIV"));
    h.keys(U"1111");
    ASSERT_EQ(h.focus(), "~ok /\\ GROW");
    h.dialogs->answer(DialogAnswer::entered("DIV"));
    h.key(U'f');
    EXPECT_EQ(h.steps(), 1) << h.proofStatus->text;
    h.up(3);
    h.key(U'a');
    h.key(U'x');
    h.closeBySame();
    EXPECT_TRUE(h.proved()) << h.goal();
}

}  // namespace
}  // namespace pel
