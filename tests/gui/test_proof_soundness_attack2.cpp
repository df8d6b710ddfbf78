// Goals false in the property models that the proof window's keys once
// proved through a binder, each driven through the keys as a user presses
// them: a bound variable renamed, by "S" or by a substitution, to a name
// that a construct's operand writes free; an abstraction's body whose binder
// was once renamed apart from the argument, to such a name; a theorem reused
// as a law whose variable, written where ";" or a closure binds, takes a
// name bound there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofStrategy.h"
#include "syntax/Print.h"
#include "BuiltinStacks.h"
#include "ModelVerdicts.h"
#include "test_proof_commands_fixture.h"
#include "tests/support/gui/PropertyModel.h"

namespace pel {
namespace {

using testing::CommandGui;

using testing::StackGui;

// The relational meaning of a stack: ";" over the alphabet's intermediate
// state, "[[ ]]" over every name that matters.
property::StackMeaning relational(std::vector<Name> alphabet) {
    return testing::relationalMeaning(std::move(alphabet));
}

// The goal in the stack's models: Same when it holds in all of them, Differ
// when one makes it false.
property::Verdict inModels(const TheoryStack& s, const property::StackMeaning& m, const Pred& goal) {
    property::Rand rand(61);
    return testing::goalInModels(rand, m, s, goal);
}

// ---- A renaming and the names a construct writes ----------------------------------------------

// ";" binds only its theory's observations, so a name its operands write
// besides them is free there, as in "(c /\ b0) ; TRUE" over UTP's models
// (alphabet b, c, ok) and "c |- b" over XYZDesign's. "S" renaming the bound
// c to that name would capture it: "exists c @ (c /\ b0) ; TRUE" is b0, its
// renaming to b0 TRUE. Refused; the goal stays unproved. A name no
// construct there writes still renames, and the step keeps the meaning.
TEST(RenamingSoundness, ANewNameWrittenInAConstructIsRefused) {
    struct Case {
        TheoryStack stack;
        std::vector<Name> alphabet;
        const char* goal;     // false: the left side renamed is the right side
        const char* capture;  // the renaming, new/old
        const char* apart;    // a renaming that keeps the meaning
    };
    const Case cases[] = {
        {testing::utpStack(), {"b", "c", "ok"},
         "(exists c @ ((c /\\ b0) ; TRUE)) == (exists b0 @ ((c /\\ b0) ; TRUE)[b0//c])", "b0/c", "c0/c"},
        {testing::xyzStack(), {"ok", "x", "y", "z"}, "(forall c @ (c |- b)) == (forall b @ (c |- b)[b//c])",
         "b/c", "c0/c"},
    };
    for (const Case& c : cases) {
        const property::StackMeaning m = relational(c.alphabet);
        StackGui g(c.stack);
        const Pred goal = g.parse(c.goal);
        EXPECT_EQ(inModels(c.stack, m, goal), property::Verdict::Differ) << c.goal;
        g.start(goal);
        g.key(U'1');
        const std::string before = g.goal();
        g.dialogs->answer(DialogAnswer::entered(c.capture));
        g.key(U'S');
        EXPECT_EQ(g.goal(), before) << c.goal;
        g.closeBySame();
        EXPECT_FALSE(g.proved()) << c.goal;

        StackGui h(c.stack);
        h.start(goal);
        h.key(U'1');
        h.dialogs->answer(DialogAnswer::entered(c.apart));
        h.key(U'S');
        EXPECT_NE(h.goal(), before) << c.goal;
        EXPECT_EQ(inModels(c.stack, m, clearPFocus(currProofPred(h.proof()))), property::Verdict::Differ) << h.goal();
        const Pred renamed = getPFocus(currProofPred(h.proof()));
        EXPECT_EQ(inModels(c.stack, m, Pred::Eqv{renamed, g.parse(c.goal).as<Pred::Eqv>().left}),
                  property::Verdict::Same)
            << h.goal();
    }
}

// The goal, false in the models, with one key at its left side ("1"): one
// step, which keeps the left side's meaning, and "==-same" then finds no
// proof.
void leftStepKeepsTheMeaning(const TheoryStack& stack, const std::vector<Name>& alphabet, const char* text,
                             char32_t key) {
    const property::StackMeaning m = relational(alphabet);
    StackGui g(stack);
    const Pred goal = g.parse(text);
    EXPECT_EQ(inModels(stack, m, goal), property::Verdict::Differ) << text;
    g.start(goal);
    g.key(U'1');
    g.key(key);
    EXPECT_EQ(g.steps(), 1) << text;
    const Pred stepped = getPFocus(currProofPred(g.proof()));
    EXPECT_EQ(inModels(stack, m, Pred::Eqv{stepped, goal.as<Pred::Eqv>().left}), property::Verdict::Same)
        << g.goal();
    g.closeBySame();
    EXPECT_FALSE(g.proved()) << g.goal();
}

// The right side is the left with the body's binder renamed apart from the
// argument's x, to x0, a name free in "(x0 = 1) ; TRUE": "a" once gave it,
// which proved the goal, false at x = 1, x0 = 0. The binder reaches the
// argument, as it reaches P (test_proof_soundness_binders.cpp), and "a"
// keeps the meaning.
TEST(RenamingSoundness, AnAbstractionsBodyIsNotRenamedApartFromItsArgument) {
    struct Case {
        TheoryStack stack;
        std::vector<Name> alphabet;
        const char* goal;  // false: the left side, and on the right its binder renamed to x0 (c0)
    };
    const Case cases[] = {
        {testing::xyzStack(), {"ok", "x", "y", "z"},
         "((!! P @ (exists x @ P /\\ ((x0 = 1) ; TRUE)))(x = 1)) == (exists x0 @ (x = 1) /\\ ((x0 = 1) ; TRUE)[x0//x])"},
        {testing::utpStack(), {"b", "c", "ok"},
         "((!! P @ (exists c @ P /\\ (c0 ; TRUE)))(c)) == (exists c0 @ c /\\ (c0 ; TRUE)[c0//c])"},
    };
    for (const Case& c : cases) leftStepKeepsTheMeaning(c.stack, c.alphabet, c.goal, U'a');
}

// The other way round: the replacement writes a name in a construct, where
// it is free (c0 is no observation of UTP's or R's models), and a binder
// goes round it. "s" once let that binder capture it, proving each goal
// (false where s is not {c0}); now it renames the binder apart, and the
// step keeps the meaning. (An applied argument is another matter: the
// body's binders reach it, as they reach the abstraction's variable.)
TEST(RenamingSoundness, ABinderIsKeptApartFromNamesAConstructOfTheReplacementWrites) {
    struct Case {
        TheoryStack stack;
        std::vector<Name> alphabet;
    };
    const char* goal =  // false: the left side with c0 captured
        "((exists c0 @ s = t)[ { n | (n = c0) ; TRUE @ n } // t ]) == (exists c0 @ s = { n | (n = c0) ; TRUE @ n })";
    const Case cases[] = {
        {testing::utpStack(), {"b", "c", "ok"}},
        {testing::rStack(), {"ok", "wait", "state", "tr", "ref"}},
    };
    for (const Case& c : cases) leftStepKeepsTheMeaning(c.stack, c.alphabet, goal, U's');
}

// Goals of the same kind that the keys already left unproved: a quantifier
// over a name a construct writes is not dropped ("x", or "forall-vac",
// whose condition reads ";" through its definition with the intermediate
// names renamed apart), and an abstraction over an observation that a
// definition reads leaves the substitution explicit ("a", then "s", "x").
TEST(RenamingSoundness, QuantifiersOverAConstructsNamesStay) {
    struct Case {
        TheoryStack stack;
        std::vector<Name> alphabet;
        const char* goal;  // false
        const char* keys;  // from the whole goal
    };
    const Case cases[] = {
        {testing::utpStack(), {"b", "c", "ok"}, "(forall c @ (c ; TRUE)) == (c ; TRUE)", "1xT"},
        {testing::xyzStack(), {"ok", "x", "y", "z"}, "(forall xm @ ((x = xm) ; TRUE)) == ((x = xm) ; TRUE)", "1xT"},
        {testing::rStack(), {"ok", "wait", "state", "tr", "ref"}, "((!\\ tr @ II) ([])) == II", "1asxT"},
    };
    for (const Case& c : cases) {
        StackGui g(c.stack);
        const Pred goal = g.parse(c.goal);
        EXPECT_EQ(inModels(c.stack, relational(c.alphabet), goal), property::Verdict::Differ) << c.goal;
        g.start(goal);
        g.keys(std::string(c.keys));
        g.up(8);
        g.key(U'1');
        g.key(U'm');
        EXPECT_EQ(g.listed("forall-vac", MatchType::LEqv), 0u) << c.goal;
        g.closeBySame();
        EXPECT_FALSE(g.proved()) << c.goal << ": " << g.goal();
    }
}

// ---- A theorem's variables where ";" or a closure binds ----------------------------------------

// A proof window whose completed theorems join the laws.
struct ReuseGui : StackGui {
    explicit ReuseGui(const TheoryStack& s) : StackGui(s) { setAPT(cell, true); }

    // "m" at the focus the keys reach, then "l" of the theorem "c"; false
    // when it is not listed.
    bool applyTheorem(const std::u32string& at) {
        up(8);
        keys(at);
        key(U'm');
        const std::size_t n = listed("c");
        if (n == 0) return false;
        apply(n);
        return true;
    }
};

// The intermediate state of XYZDesign's ";" is over its observations, so n,
// which is none, goes in and out of the right operand: "(x' = 1) ; ((n = 1)
// /\ (y = 1))" is "(n = 1) /\ ((x' = 1) ; (y = 1))", proved by "DEF ; xyz"
// on both sides. x is an observation, bound there: the law reused with
// n := x proved a goal false at x = 0. Another n still matches.
TEST(ReusedTheoremSoundness, AVariableOfSequencesRightOperandHoldsNoObservation) {
    ReuseGui g(testing::xyzStack());
    g.start(g.parse("((x' = 1) ; ((n = 1) /\\ (y = 1))) == ((n = 1) /\\ ((x' = 1) ; (y = 1)))"));
    g.key(U'1');
    g.key(U'm');
    g.apply(g.listed("DEF ; xyz"));
    g.keys("21s");
    g.up();
    g.keys("2s");
    g.up(5);
    g.keys("22");
    g.key(U'm');
    g.apply(g.listed("DEF ; xyz"));
    g.keys("21s");
    g.up();
    g.keys("2s");
    g.up(6);
    g.key(U'T');
    g.key(U'2');
    g.key(U'm');
    g.apply(g.listed("free-/\\-exists-distr'.1", MatchType::REqv));
    g.up();
    g.key(U'T');
    g.closeBySame();
    ASSERT_TRUE(g.proved()) << g.goal();

    const char* falseGoal = "((x' = 1) ; ((x = 1) /\\ (y = 1))) == ((x = 1) /\\ ((x' = 1) ; (y = 1)))";
    EXPECT_EQ(inModels(testing::xyzStack(), relational({"ok", "x", "y", "z"}), g.parse(falseGoal)),
              property::Verdict::Differ);
    g.start(g.parse(falseGoal));
    EXPECT_FALSE(g.applyTheorem(U"1"));
    g.closeBySame();
    EXPECT_FALSE(g.proved()) << g.goal();

    g.start(g.parse("((x' = 1) ; ((n0 = 1) /\\ (y = 1))) == ((n0 = 1) /\\ ((x' = 1) ; (y = 1)))"));
    EXPECT_TRUE(g.applyTheorem(U"1"));
    g.closeBySame();
    EXPECT_TRUE(g.proved()) << g.goal();
}

// "[[ b => c ]] == [[ (exists b @ b) => c ]]" holds (both sides FALSE), by
// "hide-variables" right to left. Its closure binds b and c, two variables:
// reused with b := c it once turned [[ c => c ]], TRUE, into [[ (exists c @
// c) => c ]], FALSE, and proved TRUE == FALSE. Over R, c may be the
// observation ok, which the law writes as it is: b := ok merged the two as
// well. Another variable for b still matches.
TEST(ReusedTheoremSoundness, AClosuresVariablesHoldDistinctVariables) {
    struct Case {
        TheoryStack stack;
        std::vector<Name> alphabet;
        std::string other;  // the closure's second variable
    };
    const Case cases[] = {{testing::utpStack(), {"b", "c", "ok"}, "c"},
                          {testing::rStack(), {"ok", "wait", "state", "tr", "ref"}, "ok"}};
    for (const Case& c : cases) {
        const std::string& o = c.other;
        ReuseGui g(c.stack);
        g.start(g.parse("[[ b => " + o + " ]] == [[ (exists b @ b) => " + o + " ]]"));
        g.key(U'2');
        g.key(U'm');
        g.apply(g.listed("hide-variables", MatchType::REqv));
        g.closeBySame();
        ASSERT_TRUE(g.proved()) << g.goal();

        const std::string falseGoal = "[[ " + o + " => " + o + " ]] == [[ (exists b @ b) => " + o + " ]]";
        EXPECT_EQ(inModels(c.stack, relational(c.alphabet), g.parse(falseGoal)), property::Verdict::Differ)
            << falseGoal;
        g.start(g.parse(falseGoal));
        EXPECT_FALSE(g.applyTheorem(U"1")) << falseGoal;
        g.closeBySame();
        EXPECT_FALSE(g.proved()) << g.goal();

        g.start(g.parse("[[ b0 => " + o + " ]] == [[ (exists b @ b) => " + o + " ]]"));
        EXPECT_TRUE(g.applyTheorem(U"1")) << o;
        EXPECT_EQ(g.steps(), 1) << o;
    }
}

// The theorem "(exists c @ c /\ ((c0 /\ b) ; TRUE)) == (((c0 /\ b) ; TRUE)
// /\ (exists c @ c))" holds ("free-/\-exists-distr'.2": c is not free in the
// construct). A law-reduce set-up from it asks a name for c: c0, written in
// the construct, would capture it there, giving a false instance that is
// the goal itself (false at b = 1, c0 = 0): refused and asked again. A
// name the construct does not write is taken, and proves its instance.
TEST(ReusedTheoremSoundness, ALawReduceBinderNameKeepsApartFromAConstructsNames) {
    ReuseGui g(testing::xyzStack());
    g.start(g.parse("(exists c @ c /\\ ((c0 /\\ b) ; TRUE)) == (((c0 /\\ b) ; TRUE) /\\ (exists c @ c))"));
    g.key(U'1');
    g.key(U'm');
    g.apply(g.listed("free-/\\-exists-distr'.2", MatchType::LEqv));
    g.closeBySame();
    ASSERT_TRUE(g.proved()) << g.goal();

    for (const std::string n : {"c0", "c1"}) {
        const std::string goal = "(exists " + n + " @ " + n + " /\\ ((c0 /\\ b) ; TRUE)) == (((c0 /\\ b) ; TRUE) /\\ (exists " +
                                 n + " @ " + n + "))";
        const bool capturing = n == "c0";
        EXPECT_EQ(inModels(testing::xyzStack(), relational({"ok", "x", "y", "z"}), g.parse(goal)),
                  capturing ? property::Verdict::Differ : property::Verdict::Same)
            << goal;
        g.start(g.parse(goal));
        g.dialogs->defaultTextEntries = true;
        g.dialogs->answer(DialogAnswer::yes());  // restart the proof under the new strategy
        g.dialogs->answer(DialogAnswer::entered("c"));
        g.dialogs->answer(DialogAnswer::entered(n));
        setProofStrategy(g.cell, StrategyChoice{StrategyChoice::SSLwR{}});
        EXPECT_EQ(g.proved(), !capturing) << goal;
        if (capturing) {
            EXPECT_EQ(g.proofStatus->text, "Proof Strategy now Reduce-Law");
            g.closeBySame();
            EXPECT_FALSE(g.proved()) << g.goal();
        }
    }
}

}  // namespace
}  // namespace pel
