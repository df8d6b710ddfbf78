// Goals false in the property models that the proof window's keys once
// proved, each driven through the keys as a user presses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofMatching.h"
#include "syntax/Print.h"
#include "BuiltinStacks.h"
#include "ModelVerdicts.h"
#include "test_proof_commands_fixture.h"
#include "tests/support/gui/PropertyModel.h"
#include "tests/support/gui/PropertyCheck.h"

namespace pel {
namespace {

using testing::CommandGui;
using testing::mathStack;


using testing::MathGui;

// The goal in the mathematics' models, an observation of an undefined term
// FALSE: Same when it holds in all of them, Differ when one makes it false.
property::Verdict inMathModels(const Pred& goal) {
    property::Rand rand(55);
    return testing::goalInModels(rand, testing::mathMeaning(true), mathStack(), goal);
}

// ---- A substitution of a term that may be undefined ----------------------------------------

// In P[e//x] the body's x stands for e: where e may be undefined, DEFD(x)
// there is not TRUE. (DEFD(x))[1 / 0//x] is DEFD(1 / 0), FALSE; "x" or "t"
// took the body's DEFD(x) to TRUE and "s" then completed the proof, and so
// did "x" with the focus in the body ("1"), one substitution deeper too.
// Now the body stays, and the focus stays outside it, until "s" puts the
// replacement in; over a defined replacement both happen as before. With
// the focus in the replacement ("21"), the replacement is read whole, not
// as its focused part.
TEST(AttackSoundness, DefinednessOfAVariableSubstitutedByAnUndefinedTerm) {
    for (const char* goal :
         {"(DEFD(x))[1 / 0//x]", "(DEFD(x) /\\ TRUE)[hd []//x]", "((DEFD(y))[x//y])[1 / 0//x]"}) {
        for (const char* keys : {"xs", "ts", "Ts", "sxs", "xsx", "1x", "1t", "11x", "11t", "21x", "21t", "21!"}) {
            MathGui g;
            const Pred p = g.parse(goal);
            EXPECT_EQ(inMathModels(p), property::Verdict::Differ) << goal;
            g.start(p);
            g.keys(keys);
            g.up(3);
            g.keys("sxs");
            EXPECT_FALSE(g.proved()) << goal << " by " << keys;
        }
    }
    for (const char* keys : {"xsx", "1x"}) {
        MathGui g;
        g.start(g.parse("(DEFD(x) /\\ TRUE)[y + 1//x]"));
        g.keys(keys);
        g.up();
        g.keys("sx");
        EXPECT_TRUE(g.proved()) << keys;
    }
}

// The same inside an observation: an expression substitution's body speaks
// of its replacements, and where one may be undefined the expression focus
// does not enter it. "DEF-tl" right to left put tl (x : xs) for xs there,
// and the substitution then made x the undefined y / x.
TEST(AttackSoundness, TheFocusStaysOutsideAnExpressionSubstitutionOfAnUndefinedTerm) {
    for (const auto& [goal, enters] : {std::pair{"(y / lst (xs ++ [z]) /= 0)[ y / x//x ]", false},
                                       std::pair{"(y / lst (xs ++ [z]) /= 0)[ y + x//x ]", true}}) {
        MathGui g;
        g.start(g.parse(goal));
        g.keys("111211");
        const Expr* at = property::focusedTerm(currProofPred(g.proof()));
        EXPECT_EQ(at && exprText(*at) == "xs", enters) << goal;
        g.key(U'm');
        EXPECT_EQ(g.listed("DEF-tl") != 0, enters) << goal;
    }
}

}  // namespace
}  // namespace pel
