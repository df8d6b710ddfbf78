// Goals false in the property models that the proof window's keys prove,
// around the binders of hypotheses and of theorems reused as laws, each
// driven as a user drives it. A failing test is disabled so the branch
// builds green; its comment gives the keys, the false goal and a model in
// which it is false.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofMatching.h"
#include "gui/proof/ProofStrategy.h"
#include "syntax/Print.h"
#include "BuiltinStacks.h"
#include "ModelVerdicts.h"
#include "test_proof_commands_fixture.h"
#include "test_theorem_changes_fixture.h"
#include "tests/support/gui/PropertyModel.h"

namespace pel {
namespace {

using testing::CommandGui;

using testing::logicStack;
using testing::arithmeticStack;

using testing::kAssumeReduce;

// The goal over the stack's definitions, in random models of its predicate
// variables (relations of up to two of x, y, z, b, c): Same when it holds in
// all of them, Differ when one makes it false.
property::Verdict inModels(const Pred& goal, const TheoryStack& s) {
    property::StackMeaning m;
    m.universe = property::makeUniverse(3, 2, 4);
    property::Rand rand(57);
    const Names ps = predFreePVars(goal);
    const std::vector<property::Model> models =
        testing::relationModels(rand, std::vector<Name>(ps.begin(), ps.end()), {"x", "y", "z", "b", "c"}, 96, 2);
    return testing::goalInModels(rand, m, s, goal, models);
}

using testing::StackGui;

// ---- A hypothesis's binder over a renamed predicate variable -------------------------------

// Assume, then Reduce on (forall y @ P) => (forall z @ P): the hypothesis
// is the law c.hyp.1, forall y @ _P, where _P is P's value, a predicate
// that may depend on z. "m" at the consequent forall z @ _P lists c.hyp.1
// used whole (All) with y paired with z, and "l" takes the consequent to
// TRUE: the goal is proved. A hypothesis holds of its values as they are,
// so its bound y is no pattern variable for any other bound name: forall y
// @ _P is forall z @ _P only where neither y nor z is free in _P.
// False where P is a relation of z alone that does not always hold (P(z)
// true at z = 1 only: the hypothesis holds at z = 1, the consequent does
// not); likewise with exists, under an equivalence, over a set
// comprehension (over Sets: {y | P @ y} = s, P a relation of y, s = {1}),
// and with a substitution, whose target x is paired with y: P[ 1//x ] =>
// P[ 1//y ], false where P is a relation of x true at 1 and false at 0.
TEST(AttackSoundness5, AHypothesisBinderDoesNotPairWithAnotherName) {
    struct Case {
        TheoryStack stack;
        const char* goal;
    };
    for (const Case& c : {Case{arithmeticStack(), "(forall y @ P) => (forall z @ P)"},
                          Case{arithmeticStack(), "(exists y @ P) => (exists z @ P)"},
                          Case{arithmeticStack(), "((forall y @ P) == Q) => ((forall z @ P) == Q)"},
                          Case{testing::setsStack(), "({y | P @ y} = s) => ({z | P @ z} = s)"},
                          Case{arithmeticStack(), "(P[ 1//x ]) => (P[ 1//y ])"}}) {
        StackGui g(c.stack);
        EXPECT_EQ(inModels(g.parse(c.goal), c.stack), property::Verdict::Differ) << c.goal;
        g.assume(c.goal);
        ASSERT_TRUE(g.assumed()) << c.goal << ": " << g.proofStatus->text;
        // At the consequent, then at its first part.
        if (!g.applyListed("c.hyp.1")) {
            g.key(U'1');
            g.applyListed("c.hyp.1");
            g.up();
            g.applyListed("==-same");
        }
        EXPECT_FALSE(g.proved()) << c.goal << ": " << g.goal();
    }
}

// The hypothesis still proves its own copy, bound by the same name.
TEST(AttackSoundness5, AHypothesisBinderStillProvesItsOwnCopy) {
    StackGui g(arithmeticStack());
    g.assume("(forall y @ P) => (forall y @ P)");
    ASSERT_TRUE(g.assumed()) << g.proofStatus->text;
    EXPECT_TRUE(g.applyListed("c.hyp.1"));
    EXPECT_TRUE(g.proved()) << g.goal();
}

// ---- A theorem's variable written only under a binder ---------------------------------------

// Over Logic, with theorems promoted to laws, c is proved:
//   (forall b @ b \/ c) == (exists b @ c)
// "1", free-\/-forall-distr'.2 (c \/ (forall b @ b)), "2", forall-vac' (the
// REqv match, forall b,x @ b), forall-bv (FALSE), up, \/-unit.1 (c), up,
// "2", exists-vac (c), then ==-same. True: the boolean c is not b. Reused
// as a law, its c is written under the binder b alone, on both sides, and
// "m" on the goal (forall b @ b \/ b) == (exists b @ b) lists c used whole
// (All) with c := b, the very variable the binder binds: "l" proves FALSE
// == TRUE, false in every model. A theorem's ordinary variable stands for
// a value apart from the names its binders bind, so the match must not
// give it one of them.
TEST(AttackSoundness5, ATheoremsVariableUnderABinderAloneDoesNotTakeTheBoundName) {
    StackGui g(logicStack());
    setAPT(g.cell, true);
    const Pred theorem = g.parse("(forall b @ b \\/ c) == (exists b @ c)");
    EXPECT_EQ(inModels(theorem, logicStack()), property::Verdict::Same);
    g.start(theorem);
    g.key(U'1');
    ASSERT_TRUE(g.applyListed("free-\\/-forall-distr'.2")) << g.goal();
    g.key(U'2');
    ASSERT_TRUE(g.applyListed("forall-vac'", MatchType::REqv)) << g.goal();
    ASSERT_TRUE(g.applyListed("forall-bv")) << g.goal();
    g.up();
    ASSERT_TRUE(g.applyListed("\\/-unit.1")) << g.goal();
    g.up();
    g.key(U'2');
    ASSERT_TRUE(g.applyListed("exists-vac")) << g.goal();
    g.closeBySame();
    ASSERT_TRUE(g.proved()) << g.goal();
    ASSERT_TRUE(tlookup(getMstk(g.cell)[0].theorems, "c"));

    for (const char* goal : {"(forall b @ b \\/ b) == (exists b @ b)"}) {
        const Pred refuted = g.parse(goal);
        EXPECT_EQ(inModels(refuted, getMstk(g.cell)), property::Verdict::Differ) << goal;
        g.start(refuted);
        g.applyListed("c", MatchType::All);
        EXPECT_FALSE(g.proved()) << goal;
    }
    // The theorem still applies where c holds a name apart from b.
    g.start(g.parse("(forall b @ b \\/ d) == (exists b @ d)"));
    EXPECT_TRUE(g.applyListed("c", MatchType::All));
    EXPECT_TRUE(g.proved()) << g.goal();

    // The substitution binds as a quantifier does. Over Arithmetic, "1",
    // "s", up, "2", "s", ==-same prove c:
    //   ((y = c)[ 0//y ]) == ((0 = c)[ 1//y ])
    // (both sides 0 = c), whose c is written only where the substitutions
    // bind y; "m" on ((y = y)[ 0//y ]) == ((0 = y)[ 1//y ]), TRUE == (0 = 1),
    // lists c used whole with c := y, and "l" proves it.
    StackGui s(arithmeticStack());
    setAPT(s.cell, true);
    s.start(s.parse("((y = c)[ 0//y ]) == ((0 = c)[ 1//y ])"));
    s.keys(U"1s");
    s.up();
    s.keys(U"2s");
    s.closeBySame();
    ASSERT_TRUE(s.proved()) << s.goal();
    const Pred refuted = s.parse("((y = y)[ 0//y ]) == ((0 = y)[ 1//y ])");
    EXPECT_EQ(inModels(refuted, getMstk(s.cell)), property::Verdict::Differ);
    s.start(refuted);
    s.applyListed("c", MatchType::All);
    EXPECT_FALSE(s.proved()) << s.goal();
}

// ---- A constant's name bound around the focus -----------------------------------------------

// T defines the constant k as 1 and has the law k-one, k = 1, true in T.
// Under a quantifier of k, k is the quantifier's variable, not the
// constant: yet "2" (the body k = 1) and "m" list k-one used whole, "l"
// gives forall k @ TRUE, and up, "x" proves forall k @ k = 1, false in
// every model (k = 0). Likewise at an expression focus (k + 0 = 1, "1",
// the law's k := 1 there) and under exists; and where the target's own
// binder binds k: k-least, (forall x @ x = k) == FALSE, true in T, must
// not take forall k @ k = k (TRUE) to FALSE. T also defines the
// expression e as x + 1 with the law e-self, e = e.
std::string docConstant() {
    return "T 1\nSYNTAXFROM Arithmetic Equality Logic\nCONSTDEF\n k ^= 1\nEXPRDEF\n e ^= x + 1\nLAWS\n"
           " \"k-one\" | k = 1 .\n \"k-least\" | (forall x @ x = k) == FALSE .\n \"e-self\" | e = e\nEND\n";
}

TEST(AttackSoundness5, AConstantsNameBoundAroundTheFocusIsTheBindersVariable) {
    const TheoryStack withK = testing::onTop(testing::readDocument(arithmeticStack(), docConstant()), arithmeticStack());
    struct Case {
        const char* goal;
        std::u32string keys;  // to the part k-one rewrites
    };
    for (const Case& c : {Case{"forall k @ k = 1", U"2"}, Case{"(exists k @ ~(k = 1)) == FALSE", U"121"}}) {
        StackGui g(withK);
        const Pred goal = g.parse(c.goal);
        EXPECT_EQ(inModels(goal, withK), property::Verdict::Differ) << c.goal;
        g.start(goal);
        g.keys(c.keys);
        g.applyListed("k-one");
        g.up(8);
        g.key(U'x');
        if (!g.proved()) g.key(U'x');
        if (!g.proved()) g.closeBySame();
        EXPECT_FALSE(g.proved()) << c.goal << ": " << g.goal();
    }
    // At an expression focus: "2111" reaches the k of k + 0 = 1, where
    // k-one (LEqv) gives 1; then plus-r-unit one level up, "=-refl" on 1 = 1
    // and "x" on forall k @ TRUE.
    {
        StackGui g(withK);
        const Pred goal = g.parse("forall k @ k + 0 = 1");
        EXPECT_EQ(inModels(goal, withK), property::Verdict::Differ);
        g.start(goal);
        g.keys(U"2111");
        g.applyListed("k-one", MatchType::LEqv);
        g.up();
        g.applyListed("plus-r-unit", MatchType::LEqv);
        g.up(8);
        g.key(U'2');
        g.applyListed("=-refl");
        g.up(8);
        g.key(U'x');
        EXPECT_FALSE(g.proved()) << g.goal();
    }
    {
        StackGui g(withK);
        g.start(g.parse("forall k @ k = k"));
        g.key(U'm');
        EXPECT_EQ(g.listed("k-least"), 0u);
        // Used whole, a law sees the goal without its outer quantifiers,
        // whose k is still no constant.
        g.start(g.parse("forall k @ k = 1"));
        g.key(U'm');
        EXPECT_EQ(g.listed("k-one"), 0u);
    }
    // Where k is free it is the constant, and the laws prove.
    StackGui h(withK);
    h.start(h.parse("k = 1"));
    EXPECT_TRUE(h.applyListed("k-one"));
    EXPECT_TRUE(h.proved()) << h.goal();
    h.start(h.parse("(forall x @ x = k) == FALSE"));
    EXPECT_TRUE(h.applyListed("k-least", MatchType::All));
    EXPECT_TRUE(h.proved()) << h.goal();
    // An expression name that a law's replacement writes keeps its name
    // under a binder of a name its definition writes: the definition's x
    // is the theory's.
    h.start(h.parse("forall x @ e = 2"));
    h.keys(U"211");
    EXPECT_TRUE(h.applyListed("e-self", MatchType::LEqv));
    EXPECT_EQ(h.goal().find("x + 1"), std::string::npos) << h.goal();
}

// ---- The renaming of a hypothesis's names under a defined transformer --------------------------

// The goal over R's definitions, read two-valued (tr' -- tr is undefined
// where tr is no prefix of tr'): TRUE in every state or not.
property::Verdict inRModels(const Pred& goal, std::uint64_t seed) {
    property::Rand rand(seed);
    return testing::goalInModels(rand, testing::relationalMeaning({"ok", "wait", "state", "tr", "ref"}, true),
                                 testing::rStack(), goal);
}

// R's R2 is !! P @ (exists tr0 @ P[ tr0,tr0 ++ (tr' -- tr)//tr,tr' ]): its
// argument's tr is the quantified tr0, so R2 (tr = []) is TRUE and
//   ~(tr = []) => ~(R2 (tr = []))
// is tr = [], false at tr = [0]. Assume, then Reduce renames the tr free
// in the hypothesis into the consequent, the argument of R2 included:
// ~(R2 (_tr = [])), where _tr is the hypothesis's fixed value and R2's
// substitution no longer reaches it. Then "1", "a", "2", "s" (exists tr0
// @ _tr = []), up, exists-vac, up, and the hypothesis c.hyp.1 used whole
// prove the goal. The renaming reads the argument of an applied definition
// as the free-name walks do, at the goal's own state, where the definition
// binds its observations.
TEST(AttackSoundness5, TheRenamingLeavesWhatAnAppliedDefinitionBinds) {
    StackGui g(testing::rStack());
    const char* goal = "~(tr = []) => ~(R2 (tr = []))";
    EXPECT_EQ(inRModels(g.parse(goal), 58), property::Verdict::Differ);
    g.assume(goal);
    ASSERT_TRUE(g.assumed()) << g.proofStatus->text;
    g.keys(U"1a2s");
    g.up();
    g.applyListed("exists-vac");
    g.up();
    g.applyListed("c.hyp.1");
    EXPECT_FALSE(g.proved()) << g.goal();
}

// A theorem's variable written in the argument of R2 holds no observation
// R2 binds there: over R, "1", "a", "2", "s", exists-vac and ==-same prove
// c: R2 (xs = []) == (xs = []), whose xs is a value apart from tr; "m" on
// R2 (tr = []) == (tr = []) (TRUE == (tr = []), false at tr = [0]) must
// not list c used whole with xs := tr.
TEST(AttackSoundness5, ATheoremsVariableInTheArgumentOfADefinitionHoldsNoObservationItBinds) {
    StackGui g(testing::rStack());
    setAPT(g.cell, true);
    g.start(g.parse("R2 (xs = []) == (xs = [])"));
    g.keys(U"1a2s");
    g.up();
    ASSERT_TRUE(g.applyListed("exists-vac")) << g.goal();
    g.closeBySame();
    ASSERT_TRUE(g.proved()) << g.goal();
    const Pred refuted = g.parse("R2 (tr = []) == (tr = [])");
    EXPECT_EQ(inRModels(refuted, 60), property::Verdict::Differ);
    g.start(refuted);
    g.key(U'm');
    EXPECT_EQ(g.listed("c", MatchType::All), 0u);
    g.start(g.parse("R2 (ys = []) == (ys = [])"));
    EXPECT_TRUE(g.applyListed("c", MatchType::All));
    EXPECT_TRUE(g.proved()) << g.goal();
}

// The same transformer around a hypothesis's predicate variable: over R,
//   P => ~(R2 (~P))
// is false where P is tr = [] and tr = [] (R2 (~(tr = [])) holds with tr0
// = [0]). Assume, then Reduce gives ~(R2 (~_P)); "121" reaches the _P in
// R2's argument, where no binder is seen and the hypothesis c.hyp.1 takes
// it to TRUE, though R2 reads its argument at the state tr0. Then up, up,
// "a", "2", "s", up, up, "x", "x" prove the goal.
TEST(AttackSoundness5, AHypothesisIsNotUsedInTheArgumentOfADefinitionThatBindsItsNames) {
    StackGui g(testing::rStack());
    const char* goal = "P => ~(R2 (~P))";
    // P as the relation of tr that holds at [] alone: its instance at
    // P := (tr = []) (the relation models leave the transformer's argument
    // at another state unknown).
    EXPECT_EQ(inRModels(g.parse("(tr = []) => ~(R2 (~(tr = [])))"), 59), property::Verdict::Differ);
    g.assume(goal);
    ASSERT_TRUE(g.assumed()) << g.proofStatus->text;
    g.keys(U"121");
    g.applyListed("c.hyp.1");
    g.up(2);
    g.keys(U"a2s");
    g.up(2);
    g.keys(U"xx");
    EXPECT_FALSE(g.proved()) << g.goal();
}

}  // namespace
}  // namespace pel
