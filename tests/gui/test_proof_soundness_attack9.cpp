// Goals false in the property models (read two-valued: an observation of an
// undefined term is FALSE), or by hand where the models cannot read them,
// that the proof window's keys prove through terms that may be undefined
// but that the definedness reading takes as defined: a theory's constant or
// expression defined by a partial term, an application of a declared
// partial function, and a theorem over an open applied name reused as a law
// where that name stands for a transformer that substitutes a partial term.
// Each driven as a user presses the keys. A test named DISABLED_ shows a
// fault still open: it fails when enabled.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BuiltinStacks.h"
#include "gui/proof/ProofMatching.h"
#include "ModelVerdicts.h"
#include "ProofPresses.h"
#include "test_proof_commands_fixture.h"
#include "test_theorem_changes_fixture.h"
#include "tests/support/gui/PropertyModel.h"

namespace pel {
namespace {

using testing::CommandGui;
using testing::mathStack;
using testing::onTop;
using testing::readDocument;
using testing::rStack;

using testing::StackGui;

// The goal against TRUE in the models of the stack, read two-valued: its
// definitions give the named predicates their meaning and its constants
// their values. Differ when it is false somewhere.
property::Verdict inModels(const TheoryStack& stack, const std::string& goal) {
    StackGui g(stack);
    return testing::inConstantModels(stack, g.parse(goal));
}

using namespace testing::presses;

// A proof of goal, conjecture `name` of the top theory, by Reduce.
void startNamed(CommandGui& g, const std::string& name, const std::string& goal) {
    Proof p{getMstk(g.cell)[0].thryName, name, g.parse(goal), SideCond{SideCond::SCtrue{}}, Strategy{}, false,
            "tester"};
    p = setStrategy(getMstk(g.cell), StrategyChoice{StrategyChoice::SSRed{}}, p).first;
    setCurrprf(g.cell, p);
}

// The top theory T of a document over the mathematics stack, with that
// stack beneath it.
TheoryStack overMath(const std::string& sections) {
    const TheoryStack math = mathStack();
    return onTop(readDocument(math, "T 1\nSYNTAXFROM Lists Sets Arithmetic Equality Logic\n" + sections + "END\n"),
                 math);
}

// ---- A constant defined by a partial term ---------------------------------------------------

// A document may define a constant by a term that is undefined: CONSTDEF
// k ^= 1 / 0 (or hd []). The models read k as that term (a constant's name
// where no binder binds it means its definition's value), so k is
// undefined and every observation of it FALSE. But k is written as a
// variable, and the definedness reading (mayBeUndefined,
// engine/Definedness.h) takes every variable as defined:
//   DEFD(k)                        "x" (DEFD of a variable is TRUE);
//   k = k                          "=-refl" used whole;
//   k * 0 = 0                      "mul-r-zero" used whole;
//   exists y @ y = k               "w" with k//y, "1", "=-refl" whole, up,
//                                  "x" (a witness k counts as defined);
//   (!! P @ P[k // y])(DEFD(y))    "x" "a" "s": the substitution of k hides
//                                  nothing, so DEFD(y) is simplified in the
//                                  argument (means DEFD(k));
//   (!\ b @ DEFD(b))(k)            "x" "a": the body is not hidden either.
// Each is false in every model (FALSE everywhere), for both definitions.
TEST(AttackSoundness9, AConstantDefinedByAPartialTermIsNotReadAsDefined) {
    struct Case {
        const char* goal;
        std::vector<Press> presses;
    };
    const std::vector<Case> cases{
        {"DEFD(k)", {keys("x")}},
        {"k = k", {whole("=-refl")}},
        {"k * 0 = 0", {whole("mul-r-zero")}},
        {"exists y @ y = k", {witness("k//y"), keys("1"), whole("=-refl"), up(1), keys("x")}},
        {"(!! P @ P[k // y]) (DEFD(y))", {keys("x"), keys("a"), keys("s"), keys("x")}},
        {"(!\\ b @ DEFD(b)) (k)", {keys("x"), keys("a")}},
    };
    for (const char* def : {"1 / 0", "hd []"}) {
        const TheoryStack s = overMath(std::string("CONSTDEF\n k ^= ") + def + "\n");
        for (const Case& c : cases) {
            ASSERT_EQ(inModels(s, c.goal), property::Verdict::Differ) << def << ": " << c.goal;
            EXPECT_FALSE(provedBy(s, c.goal, c.presses)) << "k ^= " << def << ": " << c.goal;
        }
    }
}

// ---- An expression defined by a partial term --------------------------------------------------

// EXPRDEF e ^= 1 / x defines the expression e, a name for 1 / x: a law
// writing e matches 1 / x where a target writes it (the known-expression
// rule of matching). Written as an expression meta-variable, e is read as
// defined: "=-refl" proves e = e, and "mul-r-zero" e * 0 = 0. Each, as a
// theorem promoted to a law, then proves the same goal written with 1 / x
// (1 / x = 1 / x, (1 / x) * 0 = 0), false at x = 0 in the models. In one
// proof, (!! P @ P[e // y])(DEFD(y)), which means DEFD(1 / x), FALSE at
// x = 0 (by hand: the models do not read e), is proved by "x" "a" "s".
TEST(AttackSoundness9, AnExpressionDefinedByAPartialTermIsNotReadAsDefined) {
    const TheoryStack s = overMath("EXPRDEF\n e ^= 1 / x\n");
    struct Case {
        const char* theorem;
        const char* law;
        const char* goal;  // the theorem with e written out
    };
    for (const Case c : {Case{"e = e", "=-refl", "1 / x = 1 / x"},
                         Case{"e * 0 = 0", "mul-r-zero", "(1 / x) * 0 = 0"}}) {
        ASSERT_EQ(inModels(s, c.goal), property::Verdict::Differ) << c.goal;
        StackGui g(s);
        setAPT(g.cell, true);
        startNamed(g, "byE", c.theorem);
        const bool first = press(g, {whole(c.law)});
        ASSERT_TRUE(!first || lawsLkp("byE", getMstk(g.cell)[0]).has_value());
        startNamed(g, "c", c.goal);
        ::testing::internal::CaptureStdout();
        const bool second = press(g, {whole("byE")});
        ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(first && second) << c.theorem << " then " << c.goal;
    }
    EXPECT_FALSE(provedBy(s, "(!! P @ P[e // y]) (DEFD(y))", {keys("x"), keys("a"), keys("s"), keys("x")}));
}

// ---- An application of a declared partial function ------------------------------------------

// A theory may declare an observation of a partial function or map type
// (OBSVAR f : Z -~> Z, or Z -+> Z): f x is undefined where x is outside f's
// domain, so f x = f x is FALSE there and (f x) * 0 = 0 too. Yet the
// application of f is no partial operator to the definedness reading:
// "=-refl" and "mul-r-zero" are listed and prove both. By hand: the models
// give f no value (they read no function observation), but with f the empty
// partial function both goals are FALSE at every x.
TEST(AttackSoundness9, AnApplicationOfAPartialFunctionIsNotReadAsDefined) {
    for (const char* ty : {"Z -~> Z", "Z -+> Z"}) {
        const TheoryStack s = overMath(std::string("OBSVAR\n f : ") + ty + "\n");
        EXPECT_FALSE(provedBy(s, "f(x) = f(x)", {whole("=-refl")})) << ty;
        EXPECT_FALSE(provedBy(s, "f(x) * 0 = 0", {whole("mul-r-zero")})) << ty;
    }
}

// ---- A theorem over an open applied name reused at a partial substitution ---------------------

// An applied predicate name that nothing defines or binds stands for an
// open transformer of its argument's truth, which hides nothing: in
// G(DEFD(y)) == G(TRUE) (or G(y = y) == G(TRUE)) the argument is simplified
// ("x", or "=-refl" whole) and "==-same" proves it, true in the models of an
// open G. Promoted to a law, its G is a predicate meta-variable that
// matches any function: R2, which puts its argument under
// [tr0, tr0 ++ (tr' -- tr) // tr, tr'], or (!! P @ P[1 / x // y]). The law
// at the left side of such a goal rewrites it to F(TRUE) == F(TRUE), and
// "==-same" proves
//   math: (!! P @ P[1 / x // y])(DEFD(y)) == (!! P @ P[1 / x // y])(TRUE),
//         which means DEFD(1 / x) == TRUE, false at x = 0;
//   math: (!! P @ P[1 / x // y])(y = y) == (!! P @ P[1 / x // y])(TRUE), the
//         same;
//   R:    R2(DEFD(tr')) == R2(TRUE), which means tr <<= tr', false at
//         tr = [0], tr' = [].
// Each false in the models of its stack. The law reads the argument as over
// defined values where the function it is applied to does not.
TEST(AttackSoundness9, ATheoremOverAnOpenNameIsNotUsedWhereTheNameHidesItsArgument) {
    struct Case {
        TheoryStack base;
        const char* theorem;
        std::vector<Press> proof;
        const char* goal;
    };
    const std::vector<Case> cases{
        {mathStack(), "G(DEFD(y)) == G(TRUE)", {keys("12x")},
         "(!! P @ P[1 / x // y]) (DEFD(y)) == (!! P @ P[1 / x // y]) (TRUE)"},
        {mathStack(), "G(y = y) == G(TRUE)", {keys("12"), whole("=-refl")},
         "(!! P @ P[1 / x // y]) (y = y) == (!! P @ P[1 / x // y]) (TRUE)"},
        {rStack(), "G(DEFD(tr')) == G(TRUE)", {keys("12x")}, "R2(DEFD(tr')) == R2(TRUE)"},
    };
    for (const Case& c : cases) {
        StackGui g(onTop(nmdNullPrfCtxt("T"), c.base));
        ASSERT_EQ(inModels(getMstk(g.cell), c.goal), property::Verdict::Differ) << c.goal;
        setAPT(g.cell, true);
        startNamed(g, "open", c.theorem);
        press(g, c.proof);
        g.closeBySame();
        ASSERT_TRUE(g.proved()) << c.theorem << ": " << g.goal();
        ASSERT_TRUE(lawsLkp("open", getMstk(g.cell)[0]).has_value());

        startNamed(g, "c", c.goal);
        const bool proved = press(g, {keys("1"), sides("open")}) || (g.closeBySame(), g.proved());
        EXPECT_FALSE(proved) << c.goal << ": " << g.goal();
    }
}

// The same where the function stands for a name an abstraction of the goal
// binds: Q is applied to R2 or to (!! P @ P[1 / x // y]), so inside the
// abstraction's body the theorem over G must not match Q either. The goal
// means DEFD(1 / x) == TRUE (or tr <<= tr'), false (by hand: the models do
// not apply an abstraction to a function).
TEST(AttackSoundness9, ATheoremOverAnOpenNameIsNotUsedAtANameBoundToAHidingFunction) {
    struct Case {
        TheoryStack base;
        const char* theorem;
        const char* goal;
    };
    const std::vector<Case> cases{
        {mathStack(), "G(DEFD(y)) == G(TRUE)",
         "(!! Q @ Q(DEFD(y)) == Q(TRUE)) (!! P @ P[1 / x // y])"},
        {rStack(), "G(DEFD(tr')) == G(TRUE)", "(!! Q @ Q(DEFD(tr')) == Q(TRUE)) (R2)"},
    };
    for (const Case& c : cases) {
        StackGui g(onTop(nmdNullPrfCtxt("T"), c.base));
        setAPT(g.cell, true);
        startNamed(g, "open", c.theorem);
        press(g, {keys("12x")});
        g.closeBySame();
        ASSERT_TRUE(g.proved()) << c.theorem << ": " << g.goal();
        startNamed(g, "c", c.goal);
        g.keys("111");
        g.key(U'm');
        EXPECT_EQ(g.listed("open"), 0u) << c.goal << ": " << g.goal();
    }
}

// ---- Variants of the above, and the sound uses they keep -------------------------------------

// A constant defined through another partial constant, an expression
// defined through one, a constant defined by an application of a partial
// function, and a partial application inside the operand a law drops: each
// may be undefined, and the keys that read it as defined prove a goal
// false in the models (the partial function's by hand: the models give f
// no value, but with f empty each goal is FALSE at every x).
TEST(AttackSoundness9, NamesDefinedThroughPartialNamesAreNotReadAsDefined) {
    struct Case {
        const char* sections;
        const char* goal;
        std::vector<Press> presses;
        bool inModels;  // whether the models read the goal
    };
    const char* throughConst = "CONSTDEF\n m ^= 1 / 0 .\n k ^= m + 1\n";
    const char* throughExpr = "CONSTDEF\n m ^= hd []\nEXPRDEF\n e ^= m * 2\n";
    const char* throughFn = "OBSVAR\n f : Z -~> Z\nCONSTDEF\n k ^= f(1)\n";
    const std::vector<Case> cases{
        {throughConst, "DEFD(k)", {keys("x")}, true},
        {throughConst, "k = k", {whole("=-refl")}, true},
        {throughConst, "exists y @ y = k", {witness("k//y"), keys("1"), whole("=-refl"), up(1), keys("x")}, true},
        {throughConst, "(!\\ b @ DEFD(b)) (k)", {keys("x"), keys("a")}, true},
        {throughExpr, "e = e", {whole("=-refl")}, false},
        {throughExpr, "e * 0 = 0", {whole("mul-r-zero")}, false},
        {throughFn, "k = k", {whole("=-refl")}, false},
        {throughFn, "DEFD(k)", {keys("x")}, false},
        {"OBSVAR\n f : Z -+> Z\n", "(f(x) + 1) * 0 = 0", {whole("mul-r-zero")}, false},
        {"OBSVAR\n f : Z -~> Z\n", "exists y @ y = f(x)",
         {witness("f(x)//y"), keys("1"), whole("=-refl"), up(1), keys("x")}, false},
    };
    for (const Case& c : cases) {
        const TheoryStack s = overMath(c.sections);
        if (c.inModels) {
            ASSERT_EQ(inModels(s, c.goal), property::Verdict::Differ) << c.sections << c.goal;
        }
        EXPECT_FALSE(provedBy(s, c.goal, c.presses)) << c.sections << c.goal;
    }
}

// An expression substitution of a partial constant: its body's variables
// stand for an undefined term, so the focus does not go into it, and no
// law rewrites y * 0 there to 0 ((y * 0)[k // y] = 0 means k * 0 = 0,
// FALSE; 0[k // y] = 0 is TRUE). With k defined, the focus goes in.
TEST(AttackSoundness9, TheFocusStaysOutOfAnExpressionSubstitutionOfAPartialConstant) {
    const char* goal = "(y * 0)[k // y] = 0";
    for (const auto& [def, enters] : {std::pair{"1 / 0", false}, std::pair{"hd []", false}, std::pair{"3", true}}) {
        const TheoryStack s = overMath(std::string("CONSTDEF\n k ^= ") + def + "\n");
        ASSERT_EQ(inModels(s, goal), enters ? property::Verdict::Same : property::Verdict::Differ) << def;
        StackGui g(s);
        startNamed(g, "c", goal);
        g.keys("111");
        g.key(U'm');
        EXPECT_EQ(g.listed("mul-r-zero") != 0, enters) << def << ": " << g.goal();
    }
}

// The fold compares the focus with a definition, both tidied: tidied with
// every variable defined, DEFD(k) /\ x = 1 reads as x = 1, and folding it
// into D (D ^= x = 1) proves (DEFD(k) /\ x = 1) == D, false where k is
// undefined; with k defined it is a fold.
TEST(AttackSoundness9, TheFoldDoesNotReadAPartialConstantAsDefined) {
    const char* goal = "(DEFD(k) /\\ x = 1) == D";
    for (const auto& [def, folds] : {std::pair{"1 / 0", false}, std::pair{"3", true}}) {
        const TheoryStack s = overMath(std::string("CONSTDEF\n k ^= ") + def + "\nPREDDEF\n D ^= x = 1\n");
        ASSERT_EQ(inModels(s, goal), folds ? property::Verdict::Same : property::Verdict::Differ) << def;
        StackGui g(s);
        startNamed(g, "c", goal);
        g.keys("1");
        g.dialogs->answer(DialogAnswer::entered("D"));
        g.key(U'f');
        g.up(1);
        g.closeBySame();
        EXPECT_EQ(g.proved(), folds) << def << ": " << g.goal();
    }
}

// What stays: a constant with a total definition is defined, and so is a
// partial constant's name where a quantifier binds it, and an application
// of a total function (true by hand: the models give f no value); a
// theorem over an open applied name still rewrites where the function put
// in for it hides nothing.
TEST(AttackSoundness9, DefinedNamesAndHidingFreeFunctionsStillProve) {
    struct Case {
        const char* sections;
        const char* goal;
        std::vector<Press> presses;
        bool inModels = true;
    };
    const std::vector<Case> cases{
        {"CONSTDEF\n k ^= 3 .\n m ^= k + 1\n", "m = m", {whole("=-refl")}},
        {"CONSTDEF\n k ^= 3\n", "DEFD(k)", {keys("x")}},
        {"CONSTDEF\n k ^= 1 / 0\n", "forall k @ k = k", {keys("2"), whole("=-refl"), up(1), keys("x")}},
        {"OBSVAR\n f : Z -> Z\n", "f(x) = f(x)", {whole("=-refl")}, false},
    };
    for (const Case& c : cases) {
        const TheoryStack s = overMath(c.sections);
        if (c.inModels) {
            ASSERT_EQ(inModels(s, c.goal), property::Verdict::Same) << c.sections << c.goal;
        }
        StackGui g(s);
        startNamed(g, "c", c.goal);
        EXPECT_TRUE(press(g, c.presses)) << c.sections << c.goal << ": " << g.goal();
    }

    StackGui g(onTop(nmdNullPrfCtxt("T"), mathStack()));
    setAPT(g.cell, true);
    startNamed(g, "open", "G(DEFD(y)) == G(TRUE)");
    press(g, {keys("12x")});
    g.closeBySame();
    ASSERT_TRUE(g.proved()) << g.goal();
    const char* goal = "(!! P @ P[x + 1 // y]) (DEFD(y)) == (!! P @ P[x + 1 // y]) (TRUE)";
    ASSERT_EQ(inModels(getMstk(g.cell), goal), property::Verdict::Same);
    startNamed(g, "c", goal);
    const bool proved = press(g, {keys("1"), sides("open")}) || (g.closeBySame(), g.proved());
    EXPECT_TRUE(proved) << g.goal();
}

}  // namespace
}  // namespace pel
