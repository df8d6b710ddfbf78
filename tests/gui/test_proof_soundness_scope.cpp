// Steps that once turned false goals into theorems, driven through the proof
// window's keys: a whole law whose binder captures what a meta-variable
// holds, a name bound around the focus taken for the theory's definition
// of that name, "d" defining a predicate variable the theories leave open,
// and a law-reduce set-up whose typed binder name captures. Each is refused
// or keeps the goal's meaning; the sound uses still prove.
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
#include "gui/proof/ProofStrategy.h"
#include "syntax/Print.h"
#include "BuiltinStacks.h"
#include "test_proof_commands_fixture.h"

namespace pel {
namespace {

using testing::CommandGui;
using testing::setsStack;
using testing::rStack;
using testing::rAlgStack;


using testing::StackGui;

// ---- A whole law's binders --------------------------------------------------------------------

// s1 holds {x} both outside the law's "forall x" and inside it, where the
// goal's x is another variable: no match of any type reads the goal so.
// With a variable no binder of the law captures, the whole law proves it.
TEST(WholeLawBinders, AMetaVariableInsideAndOutsideABinderKeepsItsVariables) {
    struct Case {
        const char* goal;
        const char* sound;
        const char* law;
    };
    for (const Case& c : {Case{"({x} subseteq {0}) == (forall x @ (x in {x}) => (x in {0}))",
                               "({y} subseteq {0}) == (forall x @ (x in {y}) => (x in {0}))", "DEF-subseteq"},
                          Case{"({x} = {0}) == (forall x @ (x in {x}) == (x in {0}))",
                               "({y} = {0}) == (forall x @ (x in {y}) == (x in {0}))", "set-extensionality"}}) {
        StackGui g(setsStack());
        g.start(g.parse(c.goal));
        g.key(U'm');
        EXPECT_EQ(g.listed(c.law), 0u) << c.goal;
        // Nor does any listed match of any law complete it.
        const Proof start = g.proof();
        const List<RankedMatch> ms = getMatches(g.cell);
        for (std::size_t i = 1; i <= ms.size(); ++i) {
            setCurrprf(g.cell, start);
            setMatches(g.cell, ms);
            g.apply(i);
            EXPECT_FALSE(g.proved()) << c.goal << " by " << ms[i - 1].law;
            if (g.proved()) g.start(g.parse(c.goal));
        }

        // Matched as a pattern only ("?"), the capture is found when the
        // match is applied.
        StackGui p(setsStack());
        p.start(p.parse(c.goal));
        p.dialogs->answer(DialogAnswer::entered(c.law));
        ::testing::internal::CaptureStdout();
        p.key(U'?');
        ::testing::internal::GetCapturedStdout();
        const std::size_t all = p.listed("??\?-" + std::string(c.law) + "-??\?", MatchType::All);
        ASSERT_NE(all, 0u) << c.goal;
        p.apply(all);
        EXPECT_EQ(p.proofStatus->text, kMatchUnfit) << c.goal;
        EXPECT_FALSE(p.proved()) << c.goal;

        StackGui h(setsStack());
        h.start(h.parse(c.sound));
        h.key(U'm');
        const std::size_t n = h.listed(c.law, MatchType::All);
        ASSERT_NE(n, 0u) << c.sound;
        h.apply(n);
        EXPECT_TRUE(h.proved()) << c.sound;
    }
}

// Both directions of each law, with a binder fresh for the focus, still
// apply and prove.
TEST(WholeLawBinders, BothDirectionsStillProveWithAFreshBinder) {
    for (const char* goal : {"({y} subseteq {0}) == (forall x @ (x in {y}) => (x in {0}))",
                             "({y} = {0}) == (forall x @ (x in {y}) == (x in {0}))"}) {
        const std::string law = std::string(goal).find("subseteq") != std::string::npos ? "DEF-subseteq"
                                                                                         : "set-extensionality";
        for (const char32_t side : {U'1', U'2'}) {
            StackGui g(setsStack());
            g.start(g.parse(goal));
            g.key(side);
            g.key(U'm');
            const std::size_t n = g.listed(law, side == U'1' ? MatchType::LEqv : MatchType::REqv);
            ASSERT_NE(n, 0u) << goal << " at " << static_cast<char>(side);
            g.apply(n);
            g.closeBySame();
            EXPECT_TRUE(g.proved()) << goal << " at " << static_cast<char>(side) << ": " << g.goal();
        }
    }
}

// ---- Names bound around the focus ----------------------------------------------------------------

// The abstraction's II is its own variable: "r", "R", "a" and the fold do
// not take it for theory R's II (the goal is false at ok = 0, x = 1).
TEST(BoundAtFocus, ReplaceAndExpandLeaveTheBindersVariable) {
    const char* text = "((!! II @ II /\\ (x = 1))(FALSE)) == ((DIV \\/ ok' /\\ STET) /\\ (x = 1))";
    StackGui g(rStack());
    g.start(g.parse(text));
    g.keys(U"1111");
    ASSERT_EQ(g.focus(), "II");
    g.key(U'r');
    EXPECT_EQ(g.proofStatus->text, boundAtFocusNote("Replace", "II"));
    EXPECT_EQ(g.steps(), 0);
    g.key(U'R');
    EXPECT_EQ(g.focus(), "II");
    // The step the issue took: up to the application, "a", and the sides
    // compared.
    for (int i = 0; i < 3; ++i) g.up();
    g.key(U'a');
    g.closeBySame();
    EXPECT_FALSE(g.proved()) << g.goal();

    // "R" over the whole abstraction leaves its II too.
    StackGui h(rStack());
    h.start(h.parse(text));
    h.keys(U"11");
    h.key(U'R');
    EXPECT_NE(h.focus().find("II @ II /\\"), std::string::npos) << h.focus();

    // Where no binder binds II, "r" and "R" still put its definition.
    StackGui k(rStack());
    k.start(k.parse("II == (DIV \\/ ok' /\\ STET)"));
    k.key(U'1');
    k.key(U'r');
    EXPECT_EQ(k.focus(), "DIV \\/ ok' /\\ STET");
    k.closeBySame();
    EXPECT_TRUE(k.proved()) << k.goal();
}

// A definition put where a binder around the focus would capture a name it
// uses is refused: SKIP's definition names II, which "!! II" binds here.
// "R" expands II too, the theory's, and so puts no II there.
TEST(BoundAtFocus, ADefinitionIsNotPutWhereItsNamesAreCaptured) {
    StackGui g(rStack());
    g.start(g.parse("((!! II @ SKIP /\\ II)(FALSE)) == FALSE"));
    g.keys(U"1111");
    ASSERT_EQ(g.focus(), "SKIP");
    g.key(U'r');
    EXPECT_EQ(g.proofStatus->text, boundAtFocusNote("Replace", "II"));
    EXPECT_EQ(g.steps(), 0);
    g.key(U'R');
    EXPECT_EQ(g.steps(), 1);
    EXPECT_EQ(g.focus().find("II"), std::string::npos) << g.focus();
}

// "a" on R2(...) inside "!! R2 @ ..." applies the abstraction's R2, not
// theory R's; outside any binder it applies R's.
TEST(BoundAtFocus, ApplyLeavesTheBindersVariable) {
    StackGui g(rStack());
    g.start(g.parse("((!! R2 @ R2(TRUE))(!! X @ FALSE)) == FALSE"));
    g.keys(U"111");
    ASSERT_EQ(g.focus(), "R2 TRUE");
    g.key(U'a');
    EXPECT_EQ(g.proofStatus->text, boundAtFocusNote("Apply", "R2"));
    EXPECT_EQ(g.steps(), 0);
    // Applied from the outside, the abstraction's argument goes in.
    for (int i = 0; i < 2; ++i) g.up();
    g.key(U'a');
    g.key(U'a');
    g.closeBySame();
    EXPECT_TRUE(g.proved()) << g.goal();

    StackGui h(rStack());
    h.start(h.parse("R2(TRUE) == TRUE"));
    h.key(U'1');
    h.key(U'a');
    EXPECT_EQ(h.steps(), 1);
    EXPECT_NE(h.focus(), "R2 TRUE");
}

// A law about II (RAlgAxioms) does not match the II an abstraction binds,
// and matches theory R's where no binder binds it.
TEST(BoundAtFocus, LawsAboutADefinedNameLeaveTheBindersVariable) {
    StackGui g(rAlgStack());
    g.start(g.parse("((!! II @ II ; II)(TRUE)) == (TRUE ; TRUE)"));
    g.keys(U"111");
    ASSERT_EQ(g.focus(), " II ; II ");
    g.key(U'm');
    EXPECT_EQ(g.listed("IIII:eq:II"), 0u);

    StackGui h(rAlgStack());
    h.start(h.parse("(II ; II) == II"));
    h.key(U'1');
    h.key(U'm');
    EXPECT_NE(h.listed("IIII:eq:II"), 0u);
}

// The fold compares the focus with its own bound names left as they are,
// and does not fold into a definition whose names a binder around the
// focus would capture: Y /\ X under "!! Y" is not D := Y /\ X (D's Y is
// open), nor is II /\ X under "!! II" E := II /\ X (E's II is theory R's).
TEST(BoundAtFocus, FoldLeavesTheBindersVariable) {
    Theory t = nmdNullPrfCtxt("T");
    StackGui g(rStack());
    t.preds = tupdate("D", g.parse("Y /\\ X"), tupdate("E", g.parse("II /\\ X"), t.preds));
    std::vector<Theory> s{t};
    for (const Theory& u : rStack()) s.push_back(u);
    setMstk(g.cell, TheoryStack(std::move(s)));
    struct Case {
        const char* goal;
        const char* name;
        std::string note;
    };
    for (const Case& c : {Case{"((!! Y @ Y /\\ X)(FALSE)) == FALSE", "D", boundAtFocusNote("Fold", "Y")},
                          Case{"((!! II @ II /\\ X)(FALSE)) == FALSE", "E",
                               "Fold: Predicate named 'E' does not match goal"}}) {
        g.start(g.parse(c.goal));
        g.keys(U"111");
        g.dialogs->answer(DialogAnswer::entered(c.name));
        g.key(U'f');
        EXPECT_EQ(g.proofStatus->text, c.note) << c.goal;
        EXPECT_EQ(g.steps(), 0) << c.goal;
    }
    // Where nothing binds them, both fold.
    for (const char* name : {"D", "E"}) {
        g.start(g.parse(name == std::string("D") ? "(Y /\\ X) == D" : "(II /\\ X) == E"));
        g.key(U'1');
        g.dialogs->answer(DialogAnswer::entered(name));
        g.key(U'f');
        EXPECT_EQ(g.steps(), 1) << name << ": " << g.proofStatus->text;
    }
}

// ---- "d" and the theories' open predicate variables ----------------------------------------

// R's PHI, CHAOS and SKIP apply R, which no entry defines: naming a part R
// would narrow them (the goal is false for R := !! X @ FALSE where BEE holds).
TEST(DefineOpenName, RefusedWhereADefinitionLeavesItOpen) {
    StackGui g(rStack());
    g.start(g.parse("PHI(TRUE) == ((!! Q @ Q)(BEE /\\ TRUE))"));
    g.keys(U"21");
    g.dialogs->answer(DialogAnswer::entered("R"));
    g.key(U'd');
    EXPECT_EQ(g.proofStatus->text, "PVar 'R' already in use");
    EXPECT_EQ(g.steps(), 0);
    g.up();
    g.up();
    g.key(U'1');
    g.key(U'a');
    g.closeBySame();
    EXPECT_FALSE(g.proved()) << g.goal();
    // Another name is taken.
    StackGui h(rStack());
    h.start(h.parse("PHI(TRUE) == ((!! Q @ Q)(BEE /\\ TRUE))"));
    h.keys(U"21");
    h.dialogs->answer(DialogAnswer::entered("N"));
    h.key(U'd');
    EXPECT_EQ(h.steps(), 1);
}

// ---- The law-reduce set-up's binder names --------------------------------------------------

// DEF-subseteq's x answered s1 would give (s1 subseteq s2) == (forall s1 @
// (s1 in s1) => (s1 in s2)), no instance of the law: refused and asked again.
TEST(LawReduceBinders, ACapturingNameIsAskedAgain) {
    StackGui g(setsStack());
    g.start(g.parse("(s1 subseteq s2) == (forall s1 @ (s1 in s1) => (s1 in s2))"));
    g.dialogs->defaultTextEntries = true;
    g.dialogs->answer(DialogAnswer::yes());  // restart the proof under the new strategy
    g.dialogs->answer(DialogAnswer::entered("DEF-subseteq"));
    g.dialogs->answer(DialogAnswer::entered("s1"));
    g.dialogs->answer(DialogAnswer::entered("w"));
    setProofStrategy(g.cell, StrategyChoice{StrategyChoice::SSLwR{}});
    EXPECT_FALSE(g.proved());
    ASSERT_TRUE(std::holds_alternative<Strategy::LawReduce>(g.proof().plan.alt)) << g.proofStatus->text;
    const Proof proof = g.proof();
    const auto& lr = std::get<Strategy::LawReduce>(proof.plan.alt);
    EXPECT_EQ(predText(clearPFocus(lr.sect.pred)), "(s1 subseteq s2) == (forall w @ (w in s1) => (w in s2))");
    // x was asked twice.
    int asked = 0;
    for (const DialogCall& c : g.dialogs->calls) asked += c.message == "Name to bind QVar 'x'" ? 1 : 0;
    EXPECT_EQ(asked, 2);
    // The names as written still set the proof up.
    StackGui h(setsStack());
    h.start(h.parse("(s1 subseteq s2) == (forall x @ (x in s1) => (x in s2))"));
    h.dialogs->defaultTextEntries = true;
    h.dialogs->answer(DialogAnswer::yes());
    h.dialogs->answer(DialogAnswer::entered("DEF-subseteq"));
    setProofStrategy(h.cell, StrategyChoice{StrategyChoice::SSLwR{}});
    EXPECT_TRUE(h.proved() || std::holds_alternative<Strategy::LawReduce>(h.proof().plan.alt))
        << h.proofStatus->text;
}

// "d" does not name a part that uses the predicate variable an abstraction
// around the focus binds: with N := Q, Q being the abstraction's own, "a"
// would put the argument for Q in a body that no longer shows Q, and "r"
// would read N as the free Q, proving P == Q (false at P := TRUE,
// Q := FALSE). The property check met it in R at seed 5.
TEST(BoundAtFocus, DefineRefusesAPartUsingTheBindersVariable) {
    struct Case {
        TheoryStack stack;
        const char* goal;
        std::u32string toBody;  // keys from the goal to the abstraction's body
    };
    const TheoryStack logic{logicProofContext(), rootTheory()};
    const TheoryStack r{rProofContext(),    utpProofContext(), theoryLists(),       theorySets(),
                        theoryArithmetic(), theoryEquality(),  logicProofContext(), rootTheory()};
    for (const Case& c : {Case{logic, "((!! Q @ Q) P) == Q", U"111"},
                          Case{logic, "((!! Q @ Q /\\ TRUE) P) == (Q /\\ TRUE)", U"111"},
                          Case{r, "((!! Q @ Q) (P /\\ TRUE)) == Q", U"111"}}) {
        StackGui g(c.stack);
        g.start(g.parse(c.goal));
        g.keys(c.toBody);
        g.dialogs->answer(DialogAnswer::entered("N"));
        g.keys(U"d");
        EXPECT_EQ(g.proofStatus->text, boundAtFocusNote("Define", "Q")) << c.goal;
        EXPECT_EQ(g.steps(), 0) << c.goal;
        // Up to the application, apply it, and replace N by its definition.
        g.up();
        g.up();
        g.keys(U"a");
        g.keys(U"r");
        g.closeBySame();
        EXPECT_FALSE(g.proved()) << c.goal << ": a false goal was proved";
    }
}

}  // namespace
}  // namespace pel
