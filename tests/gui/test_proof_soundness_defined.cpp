// Steps that once made an undefined term defined, driven through the proof
// window's keys. An observation of an undefined term is FALSE ("D"), so a
// law that drops or introduces an operand, or "=-refl", may only meet terms
// that cannot be undefined in the operands it drops, introduces or equates
// with themselves; a witness must be defined too. The uses over defined
// terms, and over partial ones that keep both sides' definedness, stay.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "builtin/Mathematics.h"
#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofMatching.h"
#include "gui/proof/ProofStrategy.h"
#include "syntax/Print.h"
#include "BuiltinStacks.h"
#include "test_proof_commands_fixture.h"

namespace pel {
namespace {

using testing::CommandGui;

using testing::MathGui;

// ---- Laws that drop an operand, and "=-refl" ----------------------------------------------

// At a focus whose dropped or self-equated operand may be undefined the law
// is not listed; at the same shape over defined terms it is, and applies.
TEST(DefinednessSoundness, LawsThatDropAnOperandMeetOnlyDefinedTerms) {
    struct Case {
        const char* goal;
        const char* focusKeys;
        const char* law;
        std::optional<MatchType> use;
        bool listed;
    };
    const MatchType all = MatchType::All, l2r = MatchType::LEqv;
    for (const Case& c : {
             Case{"1 / x = 1 / x", "", "=-refl", all, false},
             Case{"x = x", "", "=-refl", all, true},
             Case{"x + 1 = x + 1", "", "=-refl", all, true},
             Case{"hd xs = hd xs", "", "=-refl", all, false},
             Case{"(1 / x) + y = y + (1 / x)", "", "plus-comm", all, false},
             Case{"(1 / x) * 0 = 0", "11", "mul-r-zero", l2r, false},
             Case{"(1 / x) * 0 = 0", "", "mul-r-zero", all, false},
             Case{"0 * (1 / x) = 0", "11", "mul-l-zero", l2r, false},
             Case{"x * 0 = 0", "11", "mul-r-zero", l2r, true},
             Case{"(x + y) * 0 = 0", "11", "mul-r-zero", l2r, true},
             Case{"hd (y : tl zs) = y", "11", "DEF-hd", l2r, false},
             Case{"tl (hd zs : ys) = ys", "11", "DEF-tl", l2r, false},
             Case{"hd (y : zs) = y", "11", "DEF-hd", l2r, true},
             Case{"(x / y) + - (x / y) = 0", "11", "plus-inv", l2r, false},
             Case{"1 / x /= 0", "", "DEF-ne", std::nullopt, false},
             Case{"x /= 0", "", "DEF-ne", std::nullopt, true},
             // A law over partial terms of its own is not TRUE where they
             // are undefined (both sides at xs = []): not used whole, while
             // its sides, alike undefined there, still replace each other.
             Case{"lst [] = hd ([] -- frnt [])", "", "last-alt-def", all, false},
             Case{"0 : [1] -- 0 : [0] = [1] -- [0]", "", "DEF-ssub-cons", all, false},
             Case{"lst [1] = 1", "11", "last-alt-def", l2r, true},
             Case{"0 : [1] -- 0 : [0] = [1] -- [0]", "11", "DEF-ssub-cons", l2r, true},
         }) {
        MathGui g;
        g.start(g.parse(c.goal));
        g.keys(c.focusKeys);
        g.key(U'm');
        EXPECT_EQ(g.listed(c.law, c.use) != 0, c.listed) << c.goal << ": " << c.law;
    }
}

// The goals, false at x = 0: "=-refl" and "mul-r-zero" are not
// offered at the undefined observation or term, so "D", "d" and "r" find
// nothing to prove them with.
TEST(DefinednessSoundness, DefinednessOfAnEquationIsNotProvedBySelfEquality) {
    for (const char* goal : {"DEFD(1 / x = 1 / x) \\/ ((1 / x = 1 / x) /\\ FALSE)[1//x]",
                             "DEFD((1 / x) * 0 = 0) \\/ (((1 / x) * 0 = 0) /\\ FALSE)[1//x]"}) {
        MathGui g;
        g.start(g.parse(goal));
        // The observation under the substitution, and its left operand.
        g.keys("21");
        g.key(U'D');
        g.key(U'm');
        EXPECT_EQ(g.listed("=-refl"), 0u) << goal;
        g.up();
        g.keys("1");
        g.key(U'm');
        EXPECT_EQ(g.listed("=-refl"), 0u) << goal;
        g.keys("1");
        g.key(U'm');
        EXPECT_EQ(g.listed("mul-r-zero"), 0u) << goal;
    }
}

// A partial operand that both sides keep is no reason to refuse: the two
// sides are undefined together.
TEST(DefinednessSoundness, LawsKeepingEveryOperandStillApplyToPartialTerms) {
    struct Case {
        const char* goal;
        const char* law;
        const char* after;
    };
    for (const Case c : {Case{"(1 / x) + 0 = 1 / x", "plus-r-unit", "1 / x = 1 / x"},
                         Case{"(1 / x) + y = y + (1 / x)", "plus-comm", "y + (1 / x) = y + (1 / x)"},
                         Case{"x + 0 = x", "plus-r-unit", "x = x"}}) {
        MathGui g;
        g.start(g.parse(c.goal));
        g.keys("11");
        g.key(U'm');
        const std::size_t n = g.listed(c.law, MatchType::LEqv);
        ASSERT_NE(n, 0u) << c.goal;
        g.apply(n);
        EXPECT_EQ(g.goal(), predText(g.parse(c.after))) << c.goal;
    }
    // Over defined terms "=-refl" completes the proof.
    MathGui g;
    g.start(g.parse("x + 1 = x + 1"));
    g.key(U'm');
    ASSERT_NE(g.listed("=-refl"), 0u);
    g.apply(g.listed("=-refl"));
    EXPECT_TRUE(g.proved());
}

// ---- Witnesses ---------------------------------------------------------------------------

// exists x @ ~(DEFD(x)) is false everywhere: the witness 1 / 0 is refused
// with a message, nothing stored; the keys of the issue then prove nothing.
// A defined witness is taken.
TEST(DefinednessSoundness, AWitnessMustBeDefined) {
    MathGui g;
    g.start(g.parse("exists x @ ~(DEFD(x))"));
    g.dialogs->answer(DialogAnswer::entered("1 / 0//x"));
    g.key(U'w');
    EXPECT_EQ(g.proofStatus->text, std::string(kWitnessUndefined) + "x");
    EXPECT_EQ(g.steps(), 0);
    g.dialogs->answer(DialogAnswer::entered("hd []//x"));
    g.key(U'w');
    EXPECT_EQ(g.steps(), 0);
    for (int i = 0; i < 4; ++i) g.key(U'x');
    EXPECT_FALSE(g.proved());

    MathGui h;
    h.start(h.parse("exists x @ x = y + 1"));
    h.dialogs->answer(DialogAnswer::entered("y + 1//x"));
    h.key(U'w');
    EXPECT_EQ(h.steps(), 1);
}

// Law-reduce starts from an instance of the law, which must be TRUE: a
// law over partial terms of its own is not where they are undefined, so
// the set-up refuses it ("last-alt-def" at xs = [], where both sides are
// undefined), and the goal stays unproved.
TEST(DefinednessSoundness, LawReduceFromALawFalseWhereItsTermsAreUndefined) {
    MathGui g;
    const Pred goal = g.parse("lst [] = hd ([] -- frnt [])");
    g.start(goal);
    g.dialogs->defaultTextEntries = true;
    g.dialogs->answer(DialogAnswer::yes());  // the proof started as Reduce
    g.dialogs->answer(DialogAnswer::entered("last-alt-def"));
    setProofStrategy(g.cell, StrategyChoice{StrategyChoice::SSLwR{}});
    EXPECT_FALSE(g.proved());
    EXPECT_FALSE(std::holds_alternative<Strategy::LawReduce>(g.proof().plan.alt)) << g.proofStatus->text;
}

}  // namespace
}  // namespace pel
