// The one-key proof-step commands, the focus moves and the definition,
// folding and substitution commands, over scripted dialogs and fake windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Focus.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/proof/ProofCommands.h"
#include "gui/proof/ProofDefs.h"
#include "gui/proof/ProofMatching.h"
#include "test_proof_commands_fixture.h"
#include "theories/Printing.h"

namespace pel {
namespace {

using testing::lastCommandStep;
using testing::CommandGui;

// Puts the focus on the whole predicate, then walks down the path; {1, 2} is the second part of
// the first part, and an empty path leaves the focus at the top.
Pred focusedAt(const Pred& p, const FocusPath& path) { return ddownPFocus(path, setPFocus(p)).second; }

// ---- Without a proof nothing happens ------------------------------------------------------------

TEST(ProofCommands, NothingWithoutAProof) {
    CommandGui g;
    const TheoryStack before = getMstk(g.cell);
    // These commands share one signature, taking just the state cell, so they can run in a loop;
    // the three below need a further argument.
    for (auto* cmd : {&redApp, &doSub, &doDNF, &doCNF, &simplifyIt, &stripLRGoal, &stripForall, &binderSplitIt,
                      &replPvar, &expandPvars, &assertDefinedness, &findMatches, &switchIt, &undoProof, &focusUp,
                      &focusRight, &focusLeft, &defnPvar, &foldPvar, &doAlphaSub, &indexSplitIt, &matchLaw,
                      &testPattern, &applyMatches, &witnessIt})
        (*cmd)(g.cell);
    tidyUp(TidySpec::Tall, g.cell);
    focusDown(g.cell, 1);
    applyMatchMouse(1, g.cell);
    EXPECT_FALSE(getCurrprf(g.cell));
    EXPECT_TRUE(getMatches(g.cell).empty());
    EXPECT_EQ(getMstk(g.cell), before);
    // Commands that would ask for a name or number must look for a proof before opening their
    // dialog, as no answer is scripted here.
    EXPECT_TRUE(g.dialogs->calls.empty());
    EXPECT_TRUE(g.proofStatus->text.empty());
}

// ---- "r", "A", "c", "x" ------------------------------------------------------------------------

TEST(ProofCommands, ReplaceDefinedAndUndefinedPredicateVariable) {
    CommandGui g;
    Theory t = nmdNullPrfCtxt("Defs");
    // Gives Q a definition in the top theory; P, used in the second case, has none in any theory
    // of the stack.
    t.preds = tupdate("Q", g.parse("A /\\ B"), t.preds);
    setMstk(g.cell, TheoryStack{t, logicProofContext(), rootTheory()});
    struct Case {
        const char* goal;
        const char* want;
    };
    // The variable without a definition leaves the predicate as it was, yet a NameReplace step is
    // recorded for it as well.
    for (const Case c : {Case{"Q \\/ C", "(A /\\ B) \\/ C"}, Case{"P \\/ C", "P \\/ C"}}) {
        g.start(g.parse(c.goal));
        Proof p = g.proof();
        // The focus is set in the proof itself and not through focusDown, and the log is cleared
        // afterwards, so the refreshes checked below come from replPvar alone.
        p = setProofPred(focusedAt(currProofPred(p), FocusPath{1}), p);
        setCurrprf(g.cell, p);
        g.log->clear();
        replPvar(g.cell);
        const Proof after = g.proof();
        EXPECT_EQ(g.steps(), 1) << c.goal;
        ASSERT_TRUE(lastCommandStep(after));
        EXPECT_EQ(lastCommandStep(after)->inf, Inference{Inference::NameReplace{}});
        EXPECT_EQ(lastCommandStep(after)->rel, ProofRel::EQV);
        EXPECT_EQ(lastCommandStep(after)->path, FocusPath{1});
        // The focus marks are removed on both sides so that just the predicates are compared.
        EXPECT_EQ(clearPFocus(currProofPred(after)), clearPFocus(focusedAt(g.parse(c.want), {}))) << c.goal;
        // One command is expected to refresh the proof window exactly twice; another change to the
        // state inside replPvar could alter this count.
        EXPECT_EQ(g.log->lines, (std::vector<std::string>{"proof.refresh", "proof.refresh"}));
    }
}

TEST(ProofCommands, StripForallOnlyUnderLawReduce) {
    CommandGui g;
    g.start(g.parse("forall x @ x = x"));
    stripForall(g.cell);
    EXPECT_EQ(g.steps(), 0);
    EXPECT_EQ(g.proofStatus->text, "Can only strip forall in LawReduce strategy");
    // A refusal gives both a status text and the alert sound, and records no step.
    EXPECT_EQ(g.cues(), std::vector<std::string>{"Lumvale-alert.wav"});

    Proof p = g.proof();
    const Pred body = g.parse("forall x @ x = y");
    // LawReduce carries a proof section of its own, so the forall to be stripped is the one in
    // this section and not the conjecture's, which is why the two bodies differ.
    p.plan = Strategy{Strategy::LawReduce{"L", SideCond{SideCond::SCtrue{}}, newSection(body)}};
    setCurrprf(g.cell, p);
    stripForall(g.cell);
    EXPECT_EQ(g.steps(), 1);
    EXPECT_EQ(lastCommandStep(g.proof())->inf, Inference{Inference::ForallStrip{}});
}

TEST(ProofCommands, SwitchCaseKeepsMatchesAndAlertsWithoutSplit) {
    CommandGui g;
    g.start(g.parse("A \\/ B"));
    findMatches(g.cell);
    const List<RankedMatch> ms = getMatches(g.cell);
    ASSERT_FALSE(ms.empty());
    switchIt(g.cell);
    EXPECT_EQ(g.proofStatus->text, "No case/branch to switch");
    // The match list belongs to the current focus and predicate. A refused switch changes neither,
    // so the list must survive it.
    EXPECT_EQ(getMatches(g.cell), ms);
    // A rewriting key clears the list.
    simplifyIt(g.cell);
    EXPECT_TRUE(getMatches(g.cell).empty());
}

TEST(ProofCommands, SimplifyRecordsOneStepAndClearsMatches) {
    CommandGui g;
    g.start(g.parse("A /\\ TRUE"));
    findMatches(g.cell);
    simplifyIt(g.cell);
    const Proof p = g.proof();
    EXPECT_EQ(g.steps(), 1);
    ASSERT_TRUE(lastCommandStep(p));
    // The whole justification is compared: an equivalence, at the path of the focus, with an empty
    // binding because simplifying matches no law.
    EXPECT_EQ(*lastCommandStep(p), (Justification{ProofRel::EQV, getPFocusPath(currProofPred(p)),
                                           Inference{Inference::ISimplify{}}, Binding{}}));
    EXPECT_TRUE(getMatches(g.cell).empty());
}

TEST(ProofCommands, UndoRemovesTheStepAndNothingWhenNone) {
    CommandGui g;
    g.start(g.parse("A /\\ TRUE"));
    // With no step to take back, undo is silent: no message and no change.
    undoProof(g.cell);
    EXPECT_EQ(g.steps(), 0);
    EXPECT_TRUE(g.proofStatus->text.empty());
    simplifyIt(g.cell);
    // Drops what simplifyIt logged, so the two refreshes below belong to the undo.
    g.log->clear();
    undoProof(g.cell);
    EXPECT_EQ(g.steps(), 0);
    EXPECT_EQ(g.log->lines, (std::vector<std::string>{"proof.refresh", "proof.refresh"}));
}

TEST(ProofCommands, FindMatchesListsForTheFocusOnly) {
    CommandGui g;
    g.start(g.parse("A /\\ B"));
    findMatches(g.cell);
    EXPECT_FALSE(getMatches(g.cell).empty());
    // A goal without a focus (no strategy, plain goal): an empty list.
    Proof p = g.proof();
    // The default strategy leaves the plain goal as the current predicate, with no focus mark in
    // it. The search then replaces the earlier list with an empty one and does not keep stale
    // matches.
    p.plan = Strategy{};
    setCurrprf(g.cell, p);
    findMatches(g.cell);
    EXPECT_TRUE(getMatches(g.cell).empty());
}

// ---- Focus moves ------------------------------------------------------------------------------

TEST(FocusMoves, RightAndLeft) {
    CommandGui g;
    // Paths count parts from 1, so {1} is A and {2} is B.
    const Pred conj = g.parse("A /\\ B");
    // At the top, right goes into sub-part 2; left stays.
    EXPECT_EQ(getPFocusPath(focusRightPred(setPFocus(conj))), FocusPath{2});
    EXPECT_EQ(getPFocusPath(focusLeftPred(setPFocus(conj))), FocusPath{});
    // From the first part to the second and back.
    EXPECT_EQ(getPFocusPath(focusRightPred(focusedAt(conj, {1}))), FocusPath{2});
    EXPECT_EQ(getPFocusPath(focusLeftPred(focusedAt(conj, {2}))), FocusPath{1});
    // From the last child of a node to the next sibling of its parent.
    const Pred nested = g.parse("(A /\\ B) \\/ C");
    EXPECT_EQ(getPFocusPath(focusRightPred(focusedAt(nested, {1, 2}))), FocusPath{2});
    // No ancestor has a next sibling: it stays.
    EXPECT_EQ(getPFocusPath(focusRightPred(focusedAt(nested, {2}))), FocusPath{2});
    // The only child of the top: it stays.
    const Pred neg = g.parse("~A");
    EXPECT_EQ(getPFocusPath(focusRightPred(focusedAt(neg, {1}))), FocusPath{1});
    // Without a focus nothing moves.
    EXPECT_EQ(focusRightPred(conj), conj);
}

TEST(FocusMoves, CommandsRecordNoStep) {
    CommandGui g;
    g.start(g.parse("A /\\ B"));
    focusDown(g.cell, 2);
    EXPECT_EQ(getPFocusPath(currProofPred(g.proof())), FocusPath{2});
    focusDown(g.cell, 9);
    EXPECT_EQ(getPFocusPath(currProofPred(g.proof())), FocusPath{2});
    focusLeft(g.cell);
    EXPECT_EQ(getPFocusPath(currProofPred(g.proof())), FocusPath{1});
    focusUp(g.cell);
    EXPECT_EQ(getPFocusPath(currProofPred(g.proof())), FocusPath{});
    // Focus moves change the current predicate's focus but leave nothing for undo to take back.
    EXPECT_EQ(g.steps(), 0);
}

// ---- The readers -------------------------------------------------------------------------------

TEST(ProofDefs, MkVSubs) {
    using Entries = std::vector<std::pair<Name, Name>>;
    struct Case {
        std::string text;
        Entries want;
    };
    // In "new/old" the text after the first slash becomes the key and the text before it the
    // value, so "z/w/v" maps "w/v" to "z". Pairs come out ordered by key. A word without a slash
    // adds nothing, spaces before the first pair stay in its value, and tabs and zero bytes are
    // ordinary characters.
    const Case cases[] = {
        {"y/x b/a", {{"a", "b"}, {"x", "y"}}},
        {"y/x b", {{"x", "y"}}},
        {"y/x z/w/v", {{"w/v", "z"}, {"x", "y"}}},
        {" y/x", {{"x", " y"}}},
        {"y/x   b/a  ", {{"a", "b"}, {"x", "y"}}},
        {"", {}},
        {"   ", {}},
        {"xy", {}},
        {"/", {{"", ""}}},
        {"\xce\xb1/\xce\xb2", {{"\xce\xb2", "\xce\xb1"}}},
        {std::string("a\0b/c\td", 7), {{"c\td", std::string("a\0b", 3)}}},
    };
    for (const Case& c : cases) {
        const RenSubst s = mkVSubs(c.text);
        EXPECT_EQ(s.focus, 0);
        EXPECT_TRUE(s.lsubs.empty());
        EXPECT_EQ(s.vsubs.toVector(), c.want) << c.text;
    }
    // A mebibyte on either side of the slash: the length of the text must not matter to the
    // reader.
    const std::string huge(1 << 20, 'a');
    EXPECT_EQ(mkVSubs(huge + "/" + huge).vsubs.size(), 1u);
}

TEST(ProofDefs, TxtToIndices) {
    using Is = std::vector<std::int32_t>;
    struct Case {
        std::string text;
        std::optional<Is> want;
    };
    // Runs of ASCII digits are read as numbers and other characters separate them. The result is
    // sorted and keeps duplicates, and numbers too large for 32 bits become 2147483647, so
    // "2147483648" gives 2147483647. Text without a usable index, such as "abc" or "0", gives no
    // value and not an empty list.
    const Case cases[] = {
        {"3, 1 2", Is{1, 2, 3}},
        {"2 2", Is{2, 2}},
        {"0", std::nullopt},
        {"abc", std::nullopt},
        {"12a", Is{12}},
        {"", std::nullopt},
        {"  \t", std::nullopt},
        {"007", Is{7}},
        {"2147483647", Is{2147483647}},
        {"2147483648", Is{2147483647}},
        {"99999999999999999999999999 1", Is{1, 2147483647}},
        {"\xd9\xa3 4\xe2\x80\x83" "5", Is{4, 5}},
        {std::string("1\0" "2", 3), Is{1, 2}},
    };
    for (const Case& c : cases) {
        const auto got = txtToIndices(c.text);
        if (!c.want) {
            EXPECT_FALSE(got) << c.text;
            continue;
        }
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(got->toVector(), *c.want) << c.text;
    }
    // A number of a million digits must also end at the limit and not wrap round.
    EXPECT_EQ(txtToIndices(std::string(1 << 20, '9'))->toVector(), Is{2147483647});
}

// ---- "d", "f", "S", "i" ---------------------------------------------------------------------

TEST(ProofDefs, DefineRecordsInANewProofLocalTheoryWhenNoneIsThere) {
    CommandGui g;
    Theory hyp = nmdNullPrfCtxt("_HYP_c");
    setMstk(g.cell, TheoryStack{hyp, logicProofContext(), rootTheory()});
    g.start(g.parse("A /\\ B"));
    // The spaces around the name are trimmed before it is used; the checks below look for plain
    // "N".
    g.dialogs->answer(DialogAnswer::entered("  N  "));
    defnPvar(g.cell);
    const TheoryStack m = getMstk(g.cell);
    // The stack had three theories. The new one, whose name ends like that of "_HYP_c", goes
    // directly below it, and the definition of N is stored there.
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].thryName, "_HYP_c");
    EXPECT_EQ(m[1].thryName, "_PLT_c");
    EXPECT_EQ(tlookup(m[1].preds, "N"), g.parse("A /\\ B"));
    EXPECT_EQ(g.proofStatus->text, "User-defined predicate name 'N' added");
    EXPECT_EQ(lastCommandStep(g.proof())->inf, Inference{Inference::UName{"N"}});
    // The focused part is replaced by the new variable, and its former predicate lives on as N's
    // definition.
    EXPECT_EQ(getPFocus(currProofPred(g.proof())), Pred(Pred::Pvar{"N"}));
    EXPECT_EQ(g.dialogs->calls.at(0).caption, "Define Predicate meta-Variable");
    EXPECT_EQ(g.dialogs->calls.at(0).message, "Pvar Name");

    // A second definition uses the same proof-local theory; a name in use is
    // refused, and so is a predicate variable of the conjecture, which stands
    // for any predicate.
    for (const char* n : {"N", "A", "B"}) {
        // N is now defined, while A and B occur in the conjecture. Replacing a part by either of
        // those would make the goal say something else.
        g.dialogs->answer(DialogAnswer::entered(n));
        defnPvar(g.cell);
        EXPECT_EQ(g.proofStatus->text, "PVar '" + std::string(n) + "' already in use");
        // A refusal must leave the theories untouched, as a definition added without its step
        // would stay behind.
        EXPECT_EQ(getMstk(g.cell), m);
    }
}

// A name the proof already uses as a predicate variable would stand for two
// predicates at once: "P == Q", naming Q as P, would give "P == P".
TEST(ProofDefs, DefineRefusesANamePresentInTheProof) {
    CommandGui g;
    // R occurs in the side condition and nowhere in the goal, so its refusal shows that side
    // conditions are searched for names too.
    g.start(g.parse("P == Q"), StrategyChoice{StrategyChoice::SSRed{}},
            SideCond{SideCond::SCnotFreeIn{MType::PredM, Names{"x"}, "R"}});
    focusDown(g.cell, 2);
    for (const char* name : {"P", "Q", "R"}) {
        g.dialogs->answer(DialogAnswer::entered(name));
        defnPvar(g.cell);
        EXPECT_EQ(g.proofStatus->text, std::string("PVar '") + name + "' already in use");
        EXPECT_EQ(g.steps(), 0);
    }
    // A fresh name still works with the same focus, so the refusals above were due to the names.
    g.dialogs->answer(DialogAnswer::entered("N"));
    defnPvar(g.cell);
    EXPECT_EQ(g.steps(), 1);
}

// A name bound around the focus would stand for the binder's variable, not
// for the part: "d" and the fold refuse it.
TEST(ProofDefs, DefineAndFoldRefuseANameBoundAtTheFocus) {
    CommandGui g;
    const Pred goal = g.parse("(!! P @ P /\\ X)(Q) == Q /\\ X");
    auto focusX = [&] {
        g.start(goal);
        for (const int i : {1, 1, 1, 2}) focusDown(g.cell, i);
        ASSERT_EQ(getPFocus(currProofPred(g.proof())), g.parse("X"));
    };
    focusX();
    g.dialogs->answer(DialogAnswer::entered("P"));
    defnPvar(g.cell);
    EXPECT_EQ(g.proofStatus->text, "PVar 'P' already in use");
    EXPECT_EQ(g.steps(), 0);

    Theory t = nmdNullPrfCtxt("T");
    // P is defined as exactly the focused X, so the fold would match; the refusal can come from
    // the binder alone.
    t.preds = tupdate("P", g.parse("X"), t.preds);
    setMstk(g.cell, TheoryStack{t, logicProofContext(), rootTheory()});
    // Starts the goal again, now over the stack that defines P.
    focusX();
    g.dialogs->answer(DialogAnswer::entered("P"));
    foldPvar(g.cell);
    EXPECT_EQ(g.proofStatus->text, "Fold: 'P' is bound at the focus");
    EXPECT_EQ(g.steps(), 0);
}

TEST(ProofDefs, DefineIgnoresEmptyAndOddNames) {
    CommandGui g;
    g.start(g.parse("A"));
    for (const char* a : {"", "   ", "\t\n"}) {
        g.dialogs->answer(DialogAnswer::entered(a));
        defnPvar(g.cell);
    }
    // Cancelling the dialog counts the same as a blank name: no step and no message.
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::TextEntry));
    defnPvar(g.cell);
    EXPECT_EQ(g.steps(), 0);
    EXPECT_TRUE(g.proofStatus->text.empty());
    // Control characters and non-ASCII text are names like any other.
    g.dialogs->answer(DialogAnswer::entered("\xce\xb1\x01"));
    defnPvar(g.cell);
    EXPECT_EQ(g.steps(), 1);
}

TEST(ProofDefs, FoldFailures) {
    CommandGui g;
    g.start(g.parse("A /\\ B"));
    g.dialogs->answer(DialogAnswer::entered(""));
    foldPvar(g.cell);
    EXPECT_EQ(g.proofStatus->text, "Fold: nothing selected");
    // "T$P" is read as theory T and name P; the -1 in the message stands where no number was given
    // between them.
    g.dialogs->answer(DialogAnswer::entered("T$P"));
    foldPvar(g.cell);
    EXPECT_EQ(g.proofStatus->text, "Fold: no predicate with spec = (\"T\",-1,\"P\")");
    EXPECT_EQ(g.steps(), 0);
}

TEST(ProofDefs, FoldMatchingDefinitionKeepsQualifiedName) {
    CommandGui g;
    Theory t = nmdNullPrfCtxt("T");
    t.preds = tupdate("P", g.parse("B /\\ A"), t.preds);
    setMstk(g.cell, TheoryStack{t, logicProofContext(), rootTheory()});
    g.start(g.parse("A /\\ B"));
    g.dialogs->answer(DialogAnswer::entered("T$P"));
    foldPvar(g.cell);
    EXPECT_EQ(g.steps(), 1);
    // The variable put in the goal and the recorded step both keep the name as typed, with its
    // theory, and not just "P".
    EXPECT_EQ(getPFocus(currProofPred(g.proof())), Pred(Pred::Pvar{"T$P"}));
    EXPECT_EQ(lastCommandStep(g.proof())->inf, Inference{Inference::NameFold{"T$P"}});
    // A disjunction cannot match the conjunction that P stands for, and the plain name is looked
    // up without a theory.
    g.start(g.parse("A \\/ B"));
    g.dialogs->answer(DialogAnswer::entered("P"));
    foldPvar(g.cell);
    EXPECT_EQ(g.proofStatus->text, "Fold: Predicate named 'P' does not match goal");
}

TEST(ProofDefs, AlphaSubstitutionAndIndexSplitIgnoreUnreadableText) {
    CommandGui g;
    g.start(g.parse("forall x @ x = y"));
    // None of these texts holds a slash, so mkVSubs finds no pair and the command stops before
    // recording a step.
    for (const char* a : {"", "x", "   ", "\x01\x02", "\xff\xfe"}) {
        g.dialogs->answer(DialogAnswer::entered(a));
        doAlphaSub(g.cell);
    }
    EXPECT_EQ(g.steps(), 0);
    for (const char* a : {"", "0", "abc", "\xce\xb1"}) {
        g.dialogs->answer(DialogAnswer::entered(a));
        indexSplitIt(g.cell);
    }
    EXPECT_EQ(g.steps(), 0);
    EXPECT_EQ(g.dialogs->calls.back().caption, "Specify indices");
    EXPECT_EQ(g.dialogs->calls.back().message, "Indices (1..n)");
    g.dialogs->answer(DialogAnswer::entered("z/x"));
    doAlphaSub(g.cell);
    EXPECT_EQ(g.steps(), 1);
    // The name after the slash is the one replaced: "z/x" turns the bound x into z.
    const ESubst want{0, List<std::pair<Name, Expr>>{{"x", Expr(Expr::Var{"z"})}}, {}};
    EXPECT_EQ(lastCommandStep(g.proof())->inf, Inference{Inference::AlphaSubs{want}});
    // Read as 2147483647, as in TxtToIndices. That is still a usable index, so a step is recorded
    // although the goal has nowhere near that many parts.
    g.dialogs->answer(DialogAnswer::entered("99999999999999999999"));
    indexSplitIt(g.cell);
    EXPECT_EQ(g.steps(), 2);
}

TEST(ProofDefs, MakeLawFailures) {
    // No proof is started: makeLaw works on the theories, so it must answer with its own messages
    // even then.
    CommandGui g;
    g.dialogs->answer(DialogAnswer::entered(""));
    makeLaw(g.cell);
    EXPECT_EQ(g.proofStatus->text, "Make Law - no theorem name supplied");
    g.dialogs->answer(DialogAnswer::entered("nope"));
    makeLaw(g.cell);
    EXPECT_EQ(g.proofStatus->text, "Make Law - no theorem 'nope'");
    EXPECT_EQ(g.dialogs->calls.at(0).caption, "Make Law");
    EXPECT_EQ(g.dialogs->calls.at(0).message, "Theorem Name: ");
}

// Odd texts typed into the naming dialogs are refused with the usual
// messages, never a crash.
TEST(ProofDefs, OddTextsInFoldAndMakeLaw) {
    CommandGui g;
    g.start(g.parse("A /\\ B"));
    // Extra separators, a number too large for 32 bits, control and zero bytes, invalid UTF-8 and
    // a very long text.
    const std::vector<std::string> odd{"$",  "$$",  "a$b$c$d", "T$99999999999999$P", "\x01\x02", "\xce\xb1",
                                       "\xff", std::string(100000, '$'), std::string(3, '\0')};
    for (const std::string& t : odd) {
        g.dialogs->answer(DialogAnswer::entered(t));
        foldPvar(g.cell);
        // A search from position 0 finds "Fold: " just at the start; which fold message follows
        // depends on the text.
        EXPECT_EQ(g.proofStatus->text.rfind("Fold: ", 0), 0u) << t;
        g.dialogs->answer(DialogAnswer::entered(t));
        makeLaw(g.cell);
        // The theorem name is taken whole, with no split at "$", and is quoted back unchanged.
        EXPECT_EQ(g.proofStatus->text, "Make Law - no theorem '" + t + "'");
    }
    EXPECT_EQ(g.steps(), 0);
}

// The law goes to the first theory below the proof's own theories, even for
// a theorem of a lower theory.
TEST(ProofDefs, MakeLawSkipsTheProofTheories) {
    CommandGui g;
    Theory low = nmdNullPrfCtxt("Low");
    const Pred goal = g.parse("A \\/ ~A");
    // The theorem is stored in Low, the fourth theory of the stack, so the place of the law cannot
    // be mistaken for the place of the theorem.
    low.theorems = tupdate("th", Proof{"Low", "th", goal, SideCond{SideCond::SCtrue{}}, Strategy{}, true, "me"},
                           low.theorems);
    Theory top = nmdNullPrfCtxt("Top");
    // "_HYP_c" and the theory from newPLT("c") are the proof's own theories, which leaves Top, at
    // index 2, as the first one that can take the law.
    setMstk(g.cell, TheoryStack{nmdNullPrfCtxt("_HYP_c"), newPLT("c"), top, low, rootTheory()});
    g.dialogs->answer(DialogAnswer::entered("th"));
    makeLaw(g.cell);
    const TheoryStack m = getMstk(g.cell);
    ASSERT_EQ(m.size(), 5u);
    EXPECT_TRUE(m[0].laws.empty());
    EXPECT_TRUE(m[1].laws.empty());
    ASSERT_EQ(m[2].laws.size(), 1u);
    EXPECT_EQ(m[2].laws[0].first, "th");
    // A law is a name with a pair of predicate and side condition; the predicate must be the
    // theorem's conjecture itself.
    EXPECT_EQ(m[2].laws[0].second.first, goal);
    EXPECT_TRUE(m[3].laws.empty());
    EXPECT_EQ(g.proofStatus->text, "Theorem 'th' added to laws");
}

}  // namespace
}  // namespace pel
