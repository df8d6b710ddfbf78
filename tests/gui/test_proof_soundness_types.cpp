// Law matches that pair variables of different types, through the keys of
// the proof window. A law whose own terms fix the type of its variable
// ("induction-Int"'s x is an integer: P[ 0//x ]) states another, false, law
// where that variable stands for a sequence or a set: at
// forall ell @ ~(ell|:t+:|), false in the models (ell = [0]), the law
// rewrote the goal to one true in them, since no integer is a non-empty
// sequence. Such a match is not listed, is refused when applied, and sets
// up no induction; laws over any type, and the typed laws at their own
// types, keep every use.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "builtin/Mathematics.h"
#include "engine/Apply.h"
#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofMatching.h"
#include "gui/proof/ProofStrategy.h"
#include "syntax/Print.h"
#include "BuiltinStacks.h"
#include "ModelVerdicts.h"
#include "test_proof_commands_fixture.h"
#include "tests/support/gui/PropertyModel.h"

namespace pel {
namespace {

using testing::CommandGui;
using testing::mathStack;

using testing::MathGui;

property::Verdict stepInMathModels(const Pred& before, const Pred& after) {
    return testing::stepInMathModels(before, after).verdict;
}

Pred goalOf(const CommandGui& g) { return clearPFocus(currProofPred(g.proof())); }

// Each goal is false in the models, and the law, at a variable of another
// type than the law's own, would make it true: "m" does not list it, and
// the pattern test's match of it ("?"), applied, is refused.
TEST(LawsAtOtherTypes, NotListedAndRefusedWhenApplied) {
    struct Case {
        const char* goal;
        const char* law;
        bool read;  // the models read the goal the match gives (x : xs over a quantified xs they do not)
    };
    for (const Case c : {Case{"forall ell @ ~(ell|:t+:|)", "induction-Int", true},
                         Case{"forall xs @ ~(xs|:t*:|)", "induction-Int", true},
                         Case{"forall s @ ~(s|:P t:|)", "induction-Int", true},
                         Case{"forall x @ ~(x|:Z:|)", "induction-List", false},
                         Case{"forall s @ ~(s|:P t:|)", "induction-List", false}}) {
        MathGui g;
        const Pred goal = g.parse(c.goal);
        ASSERT_EQ(stepInMathModels(Pred::TRUE{}, goal), property::Verdict::Differ) << c.goal;
        g.start(goal);
        g.key(U'm');
        EXPECT_EQ(g.listed(c.law), 0u) << c.goal << " lists " << c.law;

        g.dialogs->answer(DialogAnswer::entered(c.law));
        ::testing::internal::CaptureStdout();
        g.key(U'?');
        ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(getMatches(g.cell).size(), 1u) << c.goal;
        // Carried out, the match would make the goal true.
        const Pred at = currProofPred(g.proof());
        const Pred carried = clearPFocus(repPFocus(matchReplace(getPFocus(at), getMatches(g.cell)[0]), at));
        if (c.read) {
            EXPECT_EQ(stepInMathModels(goal, carried), property::Verdict::Differ) << predText(carried);
        }
        g.apply(1);
        EXPECT_EQ(g.steps(), 0) << c.goal << " by " << c.law;
        EXPECT_EQ(g.proofStatus->text, kTypesDiffer) << c.goal << " by " << c.law;
        EXPECT_EQ(goalOf(g), goal) << c.goal;
    }
}

// The typed laws at their own types and the laws over any type at every
// type stay listed, and applied they keep the goal's meaning.
TEST(LawsAtOtherTypes, SoundUsesKept) {
    struct Case {
        const char* goal;
        const char* keys;  // to the focus
        const char* law;
    };
    for (const Case c : {Case{"forall n @ n + 0 = n", "", "induction-Int"},
                         Case{"forall xs @ xs ++ [] = xs", "", "induction-List"},
                         Case{"forall ell @ ~(ell|:t+:|)", "", "induction-List"},
                         Case{"forall xs,ys @ (xs = ys) => (xs ++ [] = ys)", "", "forall-1-pt.1"},
                         Case{"forall s,t @ (s = t) => (s = {} \\/ t /= {})", "", "forall-1-pt.1"},
                         Case{"forall b,c @ (b = c) => (b \\/ ~c)", "", "forall-1-pt.1"},
                         Case{"forall x,y @ (x = y) => (x + 1 = y + 1)", "", "forall-1-pt.1"},
                         Case{"(xs ++ [] = xs) \\/ (xs = [])", "1", "=-symm"},
                         Case{"({x} = s) /\\ (s = {x})", "1", "=-symm"},
                         Case{"(b = c) \\/ (b = c)", "1", "=-symm"}}) {
        MathGui g;
        const Pred goal = g.parse(c.goal);
        g.start(goal);
        g.keys(std::string(c.keys));
        g.key(U'm');
        const std::size_t n = g.listed(c.law);
        ASSERT_NE(n, 0u) << c.goal << " does not list " << c.law;
        g.apply(n);
        ASSERT_EQ(g.steps(), 1) << c.goal << " by " << c.law << ": " << g.proofStatus->text;
        EXPECT_NE(stepInMathModels(goal, goalOf(g)), property::Verdict::Differ)
            << c.goal << " by " << c.law << " gave " << predText(goalOf(g));
    }
    // "=-refl" at an equation of each type.
    for (const char* goal : {"xs = xs", "s = s", "x + 1 = x + 1", "b = b"}) {
        MathGui g;
        g.start(g.parse(goal));
        g.key(U'm');
        EXPECT_NE(g.listed("=-refl"), 0u) << goal;
    }
}

// Induction over a variable of another type than the law's is not set up;
// over one of the law's own type it is.
TEST(LawsAtOtherTypes, InductionSetUpKeepsToTheLawsType) {
    struct Case {
        const char* goal;
        const char* law;
        const char* var;
        bool setUp;
    };
    for (const Case c : {Case{"xs ++ [] = xs", "induction-Int", "xs", false},
                         Case{"~(xs|:t*:|)", "induction-Nat", "xs", false},
                         Case{"card (s union {}) = card s", "induction-Int", "s", false},
                         Case{"n + 0 = n", "induction-List", "n", false},
                         Case{"n + 0 = n", "induction-Int", "n", true},
                         Case{"xs ++ [] = xs", "induction-List", "xs", true}}) {
        CommandGui g;
        setMstk(g.cell, TheoryStack{newPLT("c"), theoryLists(), theorySets(), theoryArithmetic(), theoryEquality(),
                                    logicProofContext(), rootTheory()});
        startProof(g.cell, "Lists", "c", g.parse(c.goal), SideCond{SideCond::SCtrue{}});
        g.dialogs->answer(DialogAnswer::entered(c.law));
        g.dialogs->answer(DialogAnswer::entered(c.var));
        g.dialogs->defaultTextEntries = true;
        ::testing::internal::CaptureStderr();
        setProofStrategy(g.cell, StrategyChoice{StrategyChoice::SSInd{}});
        ::testing::internal::GetCapturedStderr();
        const bool setUp = std::holds_alternative<Strategy::LawReduce>(g.proof().plan.alt);
        EXPECT_EQ(setUp, c.setUp) << c.goal << " by " << c.law << " over " << c.var << ": " << g.proofStatus->text;
        if (!c.setUp) {
            EXPECT_EQ(g.proofStatus->text, kTypesDiffer) << c.goal << " by " << c.law;
        }
    }
}

}  // namespace
}  // namespace pel
