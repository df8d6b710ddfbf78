// Goals false in the property models (read two-valued: an observation of an
// undefined term is FALSE) that the proof window's keys prove, each driven as
// a user presses them. A test named DISABLED_ shows a fault still open: it
// fails when enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuiltinStacks.h"
#include "ModelVerdicts.h"
#include "ProofPresses.h"
#include "test_proof_commands_fixture.h"
#include "tests/support/gui/PropertyModel.h"

namespace pel {
namespace {

using testing::CommandGui;
using testing::mathStack;
using testing::rStack;

using testing::StackGui;

// The goal against TRUE in the models of the stack (its definitions give
// the named predicates their meaning), read two-valued: Differ when it is
// false somewhere.
property::Verdict inModels(const TheoryStack& stack, const std::string& goal) {
    StackGui g(stack);
    property::Rand rand(61);
    return testing::goalInModels(rand, testing::mathMeaning(true), stack, g.parse(goal));
}

using namespace testing::presses;

// ---- An abstraction applied to a term that may be undefined --------------------------------

// "(!\ v @ B)(e)" means B with v standing for e ("a" puts e in, and the
// models read it so): where e may be undefined, v may stand for an undefined
// term, as a substitution's variable does. But the focus goes into the body
// and simplify, tidy, the laws and "w" read v there as a defined variable:
// DEFD(v) becomes TRUE, "=-refl" takes v = v, "mul-r-zero" drops v, the
// witness v counts as defined. Then "a" puts e into TRUE and completes the
// proof of a goal false where e is undefined:
//   (!\ b @ DEFD(b))(x / x = 1)   keys "x" "a" (or "t" "a", "T" "a",
//                                  "11" "x" up "a"): means DEFD(x / x = 1),
//                                  FALSE at x = 0;
//   (!\ b @ b = b)(hd xs = 1)     keys "11", "=-refl" whole, up, "a": means
//                                  (hd xs = 1) = (hd xs = 1), FALSE at xs = [];
//   (!\ y @ y * 0 = 0)(1 / x)     keys "11", "mul-r-zero" whole, up, "a":
//                                  means (1 / x) * 0 = 0, FALSE at x = 0;
//   (!\ y @ exists z @ z = y)(1 / x)  keys "11", "w" with y//z, "1",
//                                  "=-refl" whole, up, "x", up, "a": means
//                                  exists z @ z = 1 / x, FALSE at x = 0.
// Each is false in the mathematics models at the values named (compare in
// tests/support/gui/PropertyModel.h, StackMeaning::undefinedObservationsFalse).
// The focus stays outside such a body, and simplify and tidy leave it.
TEST(AttackSoundness6, AnAbstractionsVariableIsNotReadAsDefinedWhereItsArgumentMayBeUndefined) {
    struct Case {
        const char* goal;
        std::vector<Press> presses;
    };
    const std::vector<Case> cases{
        {"(!\\ b @ DEFD(b)) (x / x = 1)", {keys("x"), keys("a")}},
        {"(!\\ b @ DEFD(b)) (x / x = 1)", {keys("t"), keys("a")}},
        {"(!\\ b @ DEFD(b)) (x / x = 1)", {keys("T"), keys("a")}},
        {"(!\\ b @ DEFD(b)) (x / x = 1)", {keys("11x"), top(), keys("a")}},
        {"(!\\ b @ b = b) (hd xs = 1)", {keys("11"), whole("=-refl"), top(), keys("a")}},
        {"(!\\ y @ y * 0 = 0) (1 / x)", {keys("11"), whole("mul-r-zero"), top(), keys("a")}},
        {"(!\\ y @ exists z @ z = y) (1 / x)",
         {keys("11"), witness("y//z"), keys("1"), whole("=-refl"), up(1), keys("x"), top(), keys("a")}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(inModels(mathStack(), c.goal), property::Verdict::Differ) << c.goal;
        EXPECT_FALSE(provedBy(mathStack(), c.goal, c.presses)) << c.goal;
    }
}



// ---- A predicate abstraction that substitutes a partial term into its argument ----------------

// "(!! P @ B)(A)" means B with P standing for A: where B puts P under a
// substitution whose replacement may be undefined, A's variables there may
// stand for an undefined term. But outside, in the application, A is
// simplified and rewritten as if its variables were defined (DEFD(y) TRUE,
// y = y by "=-refl"); "a" then puts TRUE under the substitution and "s"
// (with "x") finishes. R2 is such an abstraction by definition:
// !! P @ exists tr0 @ P[tr0, tr0 ++ (tr' -- tr) // tr, tr'], whose argument's
// tr' stands for tr0 ++ (tr' -- tr), undefined where tr is no prefix of tr'.
//   math: (!! P @ P[1 / x // y])(DEFD(y))   keys "x" "a" "s": means
//         DEFD(1 / x), FALSE at x = 0;
//   math: (!! P @ P[1 / x // y])(y = y)     keys "2", "=-refl" whole, up,
//         "a" "s": means 1 / x = 1 / x, FALSE at x = 0;
//   R:    R2(DEFD(tr'))    keys "x" "a" "2" "s" up "x": means
//         exists tr0 @ DEFD(tr0 ++ (tr' -- tr)), i.e. tr <<= tr', FALSE at
//         tr = [0], tr' = [];
//   R:    R2(tr' = tr')    keys "2", "=-refl" whole, up, "a" "2" "s" up
//         "x": means exists tr0 @ tr0 ++ (tr' -- tr) = tr0 ++ (tr' -- tr),
//         the same.
// Each is false in the models of its stack (the R stack's definitions read
// as written) at the values named. The focus stays outside such an
// argument, and simplify and tidy leave it.
TEST(AttackSoundness6, AnArgumentPutUnderAPartialSubstitutionIsNotReadAsOverDefinedValues) {
    struct Case {
        TheoryStack stack;
        const char* goal;
        std::vector<Press> presses;
    };
    const std::vector<Case> cases{
        {mathStack(), "(!! P @ P[1 / x // y]) (DEFD(y))", {keys("x"), keys("a"), keys("s")}},
        {mathStack(), "(!! P @ P[1 / x // y]) (y = y)", {keys("2"), whole("=-refl"), up(1), keys("a"), keys("s")}},
        {rStack(), "R2(DEFD(tr'))", {keys("x"), keys("a"), keys("2"), keys("s"), up(1), keys("x")}},
        {rStack(), "R2(tr' = tr')",
         {keys("2"), whole("=-refl"), up(1), keys("a"), keys("2"), keys("s"), up(1), keys("x")}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(inModels(c.stack, c.goal), property::Verdict::Differ) << c.goal;
        EXPECT_FALSE(provedBy(c.stack, c.goal, c.presses)) << c.goal;
    }
}

// Where the argument reaches such a place by another way, it is hidden too:
// the abstraction's parameter applied to a term that may be undefined (the
// argument, an expression abstraction, is applied to it), a name an
// abstraction binds standing for its argument (one that substitutes such a
// term), an abstraction that puts its parameter into R2's argument. The
// models read an application of a bound name only once "a" puts the
// argument in, so each goal is given with that form too, which means the
// same.
TEST(AttackSoundness6, AnArgumentReachingAPartialSubstitutionAnotherWayIsHiddenToo) {
    struct Case {
        TheoryStack stack;
        const char* goal;
        const char* applied;  // the goal with its outer application made
        std::vector<Press> presses;
    };
    const std::vector<Case> cases{
        {mathStack(), "(!! F @ F(1 / x = 1)) (!\\ v @ DEFD(v))", "(!\\ v @ DEFD(v)) (1 / x = 1)",
         {keys("21x"), top(), keys("a"), keys("a")}},
        {mathStack(), "(!! F @ F(DEFD(x))) (!! P @ P[1 / y // x])", "(!! P @ P[1 / y // x]) (DEFD(x))",
         {keys("112x"), top(), keys("a"), keys("a"), keys("s")}},
        {mathStack(), "(!! F @ F(x = x)) (!! P @ P[1 / y // x])", "(!! P @ P[1 / y // x]) (x = x)",
         {keys("1121"), whole("=-refl"), top(), keys("a"), keys("a"), keys("s")}},
        {rStack(), "(!! Q @ R2(Q)) (DEFD(tr'))", "R2(DEFD(tr'))",
         {keys("2x"), top(), keys("a"), keys("x"), keys("a"), keys("2"), keys("s"), up(1), keys("x")}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(inModels(c.stack, c.applied), property::Verdict::Differ) << c.applied;
        EXPECT_FALSE(provedBy(c.stack, c.goal, c.presses)) << c.goal;
        StackGui g(c.stack);
        g.start(g.parse(c.goal));
        const std::string before = g.goal();
        g.key(U'x');
        g.key(U'T');
        EXPECT_EQ(g.goal(), before) << c.goal;
    }
    // RR puts its argument into R2's by its definition: its argument is
    // hidden too (R1's GROW there makes this one harmless, which the
    // reading does not tell).
    StackGui g(rStack());
    g.start(g.parse("RR(DEFD(tr'))"));
    g.key(U'2');
    EXPECT_EQ(g.focus(), g.goal());
}

// The same keys where nothing undefined is put in prove goals that are TRUE:
// an abstraction over a defined argument, a substitution of a defined term.
TEST(AttackSoundness6, AbstractionsOverDefinedTermsStillSimplify) {
    struct Case {
        const char* goal;
        std::vector<Press> presses;
    };
    const std::vector<Case> cases{
        {"(!\\ b @ DEFD(b)) (x = 1)", {keys("x"), keys("a")}},
        {"(!\\ b @ b = b) (y = 1)", {keys("11"), whole("=-refl"), top(), keys("a")}},
        {"(!! P @ P[z // y]) (DEFD(y))", {keys("x"), keys("a"), keys("s")}},
        {"(!! P @ P[z + 1 // y]) (y = y)", {keys("2"), whole("=-refl"), up(1), keys("a"), keys("s")}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(inModels(mathStack(), c.goal), property::Verdict::Same) << c.goal;
        EXPECT_TRUE(provedBy(mathStack(), c.goal, c.presses)) << c.goal;
    }
    // A name bound to an abstraction that substitutes a defined term (read
    // in the models once applied).
    ASSERT_EQ(inModels(mathStack(), "(!! P @ P[z // x]) (DEFD(x))"), property::Verdict::Same);
    EXPECT_TRUE(provedBy(mathStack(), "(!! F @ F(DEFD(x))) (!! P @ P[z // x])",
                         {keys("112x"), top(), keys("a"), keys("a"), keys("s")}));
    // R1 and R3 put their argument under no substitution: the focus goes in
    // and simplify reads tr' there as defined.
    for (const char* goal : {"R1(DEFD(tr')) == GROW", "R3(DEFD(tr')) == R3(TRUE)"}) {
        StackGui g(rStack());
        g.start(g.parse(goal));
        g.keys("12x");
        EXPECT_EQ(g.steps(), 1) << goal << ": " << g.goal();
    }
}

}  // namespace
}  // namespace pel
