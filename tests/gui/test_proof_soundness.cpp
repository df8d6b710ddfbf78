// Steps that once turned true goals into false ones, driven through the
// proof window's keys: each must now be refused or keep the goal's meaning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "syntax/Print.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofMatching.h"
#include "test_proof_commands_fixture.h"

namespace pel {
namespace {

using testing::CommandGui;

void key(CommandGui& g, char32_t c) { handleKeys(g.cell, Key::character(c)); }

std::vector<std::string> listedLaws(const CommandGui& g) {
    std::vector<std::string> out;
    for (const RankedMatch& m : getMatches(g.cell)) out.push_back(m.law);
    return out;
}

bool lists(const CommandGui& g, const std::string& law) {
    for (const std::string& l : listedLaws(g))
        if (l == law || l.ends_with("$" + law) || l.ends_with("." + law) || l.ends_with(" " + law)) return true;
    return false;
}

// Applies match n with "l", every binding dialog taking its default.
void applyMatch(CommandGui& g, std::size_t n) {
    g.dialogs->defaultTextEntries = true;
    g.dialogs->answer(DialogAnswer::entered(std::to_string(n)));
    key(g, U'l');
}

// ---- Completion keeps every bound variable of the target ---------------------------------------

// The boolean-variable laws eliminate b from a quantifier whose other
// variables the list variable xs takes; with x free in the rest of the body,
// xs cannot take x, and no other pattern variable can: no match.
TEST(ProofSoundness, BoolVarLawsDoNotDropABoundVariable) {
    const std::vector<std::string> laws{"forall-bv-\\/.1", "forall-bv-\\/.2", "forall-bv-<==", "forall-bv-==>"};
    struct Case {
        const char* goal;
        const char* law;
    };
    for (const Case c : {Case{"(forall b,x @ b \\/ (x = y)) == (x = y)", "forall-bv-\\/.1"},
                         Case{"(forall b,x @ (x = y) \\/ b) == (x = y)", "forall-bv-\\/.2"},
                         Case{"(forall b,x @ (x = y) => b) == ~(x = y)", "forall-bv-<=="},
                         Case{"(forall b,x @ b => (x = y)) == (x = y)", "forall-bv-==>"}}) {
        CommandGui g;
        g.start(g.parse(c.goal), StrategyChoice{StrategyChoice::SSL2R{}});
        key(g, U'm');
        for (const std::string& law : laws) EXPECT_FALSE(lists(g, law)) << c.goal << ": " << law;
        // No listed match, nor "s" after it, completes the proof.
        const Proof start = g.proof();
        const List<RankedMatch> ms = getMatches(g.cell);
        for (std::size_t i = 1; i <= ms.size(); ++i) {
            setCurrprf(g.cell, start);
            setMatches(g.cell, ms);
            applyMatch(g, i);
            key(g, U's');
            key(g, U'x');
            ASSERT_TRUE(getCurrprf(g.cell)) << c.goal << " completed by " << ms[i - 1].law;
        }
    }
}

// The same laws still apply where the list variable takes every other
// bound variable: x is not free in the rest of the body.
TEST(ProofSoundness, BoolVarLawsStillEliminateWhenSound) {
    CommandGui g;
    g.start(g.parse("(forall b,x @ b \\/ (y = z)) == (y = z)"), StrategyChoice{StrategyChoice::SSL2R{}});
    key(g, U'm');
    EXPECT_TRUE(lists(g, "forall-bv-\\/.1"));
    g.start(g.parse("(forall b @ b \\/ (x = y)) == (x = y)"), StrategyChoice{StrategyChoice::SSL2R{}});
    key(g, U'm');
    EXPECT_TRUE(lists(g, "forall-bv-\\/.1"));
}

// The one-point laws where the other side of the equation is a variable of
// the same quantifier: it stays bound (the list variable takes it), so the
// match is sound and listed. Every listed one-point match is applied with
// "l" and gives the expected goal.
TEST(ProofSoundness, OnePointWithAVariableOfTheSameQuantifier) {
    struct Case {
        const char* goal;
        std::vector<std::pair<const char*, const char*>> results;  // law, goal after
    };
    const std::vector<Case> cases{
        {"forall x,y @ (x = y) => A",
         {{"forall-1-pt.1", "forall y @ (A[ y//x ])"}, {"forall-1-pt.2", "forall x @ (A[ x//y ])"}}},
        {"exists x,y,z @ A /\\ (z = y)",
         {{"exists-1-pt.3", "exists x,y @ A[ y//z ]"}, {"exists-1-pt.4", "exists x,z @ A[ z//y ]"}}},
        {"forall x,y,z @ (x = y) => (z = x)",
         {{"forall-1-pt.1", "forall y,z @ ((z = x)[ y//x ])"}, {"forall-1-pt.2", "forall x,z @ ((z = x)[ x//y ])"}}},
    };
    for (const Case& c : cases) {
        CommandGui g;
        g.start(g.parse(c.goal));
        key(g, U'm');
        const Proof start = g.proof();
        const List<RankedMatch> ms = getMatches(g.cell);
        for (const auto& [law, after] : c.results) {
            std::size_t n = 0;
            for (std::size_t i = 0; i < ms.size() && n == 0; ++i)
                if (ms[i].law.ends_with(std::string("$") + law)) n = i + 1;
            ASSERT_NE(n, 0u) << c.goal << ": " << law << " not listed";
            setCurrprf(g.cell, start);
            setMatches(g.cell, ms);
            applyMatch(g, n);
            EXPECT_EQ(predText(clearPFocus(currProofPred(g.proof()))), after) << c.goal << " by " << law;
        }
    }
}

// ---- Peabs binds an observation variable everywhere ----------------------------------------

// Substitution and beta-reduction take the variable of "!\ x @ P" as an
// observation variable bound in P; the free-variable checks now agree. In
// forall x @ (!\ x @ x = y) z the quantifier over x is vacuous: "m" lists
// "forall-vac" and "x" drops it, as "a" (beta-reduction) shows.
TEST(ProofSoundness, PeabsBindsItsObservationVariable) {
    CommandGui g;
    const Pred abs = Pred::Peabs{"x", Pred::Obs{Type::Tarb{}, Expr::Equal{Expr::Var{"x"}, Expr::Var{"y"}}}};
    const Pred app = Pred::Papp{abs, Pred::Obs{Type::Tarb{}, Expr::Var{"z"}}};
    const Pred goal = Pred::Forall{QVars{Names{"x"}, Names{}}, Pred::TRUE{}, app};
    g.start(goal, StrategyChoice{StrategyChoice::SSRed{}});
    key(g, U'm');
    EXPECT_TRUE(lists(g, "forall-vac"));
    key(g, U'x');
    EXPECT_EQ(predText(clearPFocus(currProofPred(g.proof()))), predText(app));
    key(g, U'a');
    EXPECT_EQ(predFreeOVars(clearPFocus(currProofPred(g.proof()))), (Names{"y", "z"}));
}

// An expression meta-variable e under "!\ e @ ..." still stands for any
// expression, y included: the quantifier over y is not vacuous, whatever the
// abstraction's variable is called.
TEST(ProofSoundness, PeabsDoesNotBindAMetaVariableOfItsName) {
    CommandGui g;
    const Pred abs = Pred::Peabs{"e", Pred::Obs{Type::Tarb{}, Expr::Evar{"e"}}};
    const Pred goal = Pred::Forall{QVars{Names{"y"}, Names{}}, Pred::TRUE{},
                                   Pred::Papp{abs, Pred::Obs{Type::Tarb{}, Expr::Var{"z"}}}};
    g.start(goal, StrategyChoice{StrategyChoice::SSRed{}});
    key(g, U'm');
    EXPECT_FALSE(lists(g, "forall-vac"));
    key(g, U'x');
    EXPECT_EQ(clearPFocus(currProofPred(g.proof())).kind(), Pred::kForall);
}

// ---- A match is applied only as an instance of its law at the focus ---------------------------

// "?" lists what the law's pattern alone matches. Where completion fails the
// listed binding leaves the law's quantified variables unbound: applied, the
// list variable would be emptied and the goal's bound variables dropped
// (exists x,y @ x = y would become exists @ x = y). Such a match is refused,
// and so is one whose quantifiers are complete but whose condition fails;
// a pattern-only match that completes applies as any other.
TEST(ProofSoundness, PatternTestMatchesApplyOnlyWhenComplete) {
    struct Case {
        const char* goal;
        const char* law;
        const char* refusal;  // the status when refused, else nullptr
        const char* after;    // the goal after "l 1" when applied
    };
    const Case cases[] = {
        {"exists x,y @ x = y", "exists-vac'", kMatchUnfit, nullptr},
        {"forall x,y @ (x = x) => A", "forall-1-pt.1", kMatchUnfit, nullptr},
        {"exists x @ x = y", "exists-vac", kRecheckRefused, nullptr},
        {"forall x,y @ (x = y) => A", "forall-1-pt.1", nullptr, "forall y @ (A[ y//x ])"},
        {"exists x,y @ y = z", "exists-vac'", nullptr, "exists y @ y = z"},
    };
    for (const Case& c : cases) {
        CommandGui g;
        const Pred goal = g.parse(c.goal);
        g.start(goal);
        g.dialogs->answer(DialogAnswer::entered(c.law));
        ::testing::internal::CaptureStdout();
        key(g, U'?');
        ::testing::internal::GetCapturedStdout();
        ASSERT_FALSE(getMatches(g.cell).empty()) << c.goal;
        applyMatch(g, 1);
        if (c.refusal) {
            EXPECT_EQ(g.steps(), 0) << c.goal;
            EXPECT_EQ(g.proofStatus->text, c.refusal) << c.goal;
            EXPECT_EQ(clearPFocus(currProofPred(g.proof())), goal) << c.goal;
        } else {
            EXPECT_EQ(g.steps(), 1) << c.goal;
            EXPECT_EQ(predText(clearPFocus(currProofPred(g.proof()))), c.after) << c.goal;
        }
    }
}

// "c" switches to the other side of a reduce-both proof and keeps the match
// list; a match listed for the first side's focus does not fit the second
// (P /\ TRUE's A /\ TRUE == A rewriting Q would prove (P /\ TRUE) == Q).
// Listed again at the second side, the laws apply.
TEST(ProofSoundness, AMatchOfTheOtherSideIsRefused) {
    CommandGui g;
    g.start(g.parse("(P /\\ TRUE) == Q"), StrategyChoice{StrategyChoice::SSRB{}});
    key(g, U'm');
    const List<RankedMatch> left = getMatches(g.cell);
    key(g, U'c');
    ASSERT_EQ(predText(clearPFocus(currProofPred(g.proof()))), "Q");
    for (std::size_t i = 1; i <= left.size(); ++i) {
        setMatches(g.cell, left);
        applyMatch(g, i);
        ASSERT_EQ(g.steps(), 0) << left[i - 1].law;
        EXPECT_EQ(g.proofStatus->text, kMatchUnfit);
    }
    key(g, U'm');
    ASSERT_TRUE(lists(g, "/\\-unit.1"));
    applyMatch(g, 1);
    EXPECT_EQ(g.steps(), 1) << g.proofStatus->text << " " << getMatches(g.cell)[0].law;
}

// ---- Domain-of-definition laws --------------------------------------------------------------------

// An undefined operand makes an application undefined: each DOD law states
// the definedness of its operands, so "DOD-/" no longer takes
// DEFD((2 / 0) / 2) to the true 2 /= 0. Over variables the operands' part
// tidies away ("t") and the law proves what it did.
TEST(ProofSoundness, DomainLawsStateTheDefinednessOfTheOperands) {
    struct Case {
        const char* goal;
        const char* law;
        const char* after;  // the focused part after "1", "m", the law left to right
    };
    const Case cases[] = {
        {"DEFD((2 / 0) / 2) == (2 /= 0)", "DOD-/", "(DEFD(2 / 0)) /\\ (DEFD(2)) /\\ (2 /= 0)"},
        {"DEFD(hd (tl xs)) == ~(null (tl xs))", "DOD-hd", "(DEFD(tl xs)) /\\ ~(null (tl xs))"},
        {"DEFD((xs -- [1]) -- ys) == (ys <<= (xs -- [1]))", "DOD---",
         "(DEFD(xs -- [1])) /\\ (DEFD(ys)) /\\ (ys <<= xs -- [1])"},
        {"DEFD(x / y) == (y /= 0)", "DOD-/", "(DEFD(x)) /\\ (DEFD(y)) /\\ (y /= 0)"},
    };
    for (const Case& c : cases) {
        CommandGui g;
        setMstk(g.cell, TheoryStack{theoryLists(), theorySets(), theoryArithmetic(), theoryEquality(),
                                    logicProofContext(), rootTheory()});
        g.start(g.parse(c.goal));
        key(g, U'1');
        key(g, U'm');
        const List<RankedMatch> ms = getMatches(g.cell);
        std::size_t n = 0;
        for (std::size_t i = 0; i < ms.size() && n == 0; ++i)
            if (ms[i].law.ends_with(std::string("$") + c.law) && ms[i].match.mtype == MatchType::LEqv) n = i + 1;
        ASSERT_NE(n, 0u) << c.goal;
        applyMatch(g, n);
        EXPECT_EQ(predText(getPFocus(currProofPred(g.proof()))), c.after) << c.goal;
    }
    CommandGui g;
    setMstk(g.cell, TheoryStack{theoryArithmetic(), theoryEquality(), logicProofContext(), rootTheory()});
    g.start(g.parse("DEFD(x / y) == (y /= 0)"));
    key(g, U'1');
    key(g, U'm');
    applyMatch(g, 1);  // DOD-/, ranked first
    key(g, U't');
    EXPECT_EQ(predText(getPFocus(currProofPred(g.proof()))), "y /= 0");
    handleKeys(g.cell, Key::up());
    key(g, U'm');
    ASSERT_TRUE(lists(g, "==-same"));
    applyMatch(g, 1);
    EXPECT_FALSE(getCurrprf(g.cell)) << "the proof completes";
}

// Indexing counts from 1: "DEF-index-n" holds for 1 <= n only, so it no
// longer puts the undefined ix ([],0) for 5 in ix (5 : [],0 + 1), nor for 7
// on the other side, making 5 = 7 an instance of "=-refl". Nor does it hold
// for n > len xs, where both its sides are undefined and their equation
// FALSE: (1 <= 5) => (ix (5 : [],5 + 1) = ix ([],5)) is false, so the law
// is not used at all, even where its instance happens to be true.
TEST(ProofSoundness, IndexingByOneMoreHoldsOnlyAboveZero) {
    const TheoryStack stack{theoryLists(),       theorySets(),  theoryArithmetic(), theoryEquality(),
                            logicProofContext(), rootTheory()};
    CommandGui g;
    setMstk(g.cell, stack);
    g.start(g.parse("ix (5 : [],0 + 1) = ix (7 : [],0 + 1)"));
    for (const std::u32string keys : {U"11", U"2"}) {
        for (char32_t k : keys) key(g, k);
        key(g, U'm');
        EXPECT_FALSE(lists(g, "DEF-index-n")) << predText(getPFocus(currProofPred(g.proof())));
        handleKeys(g.cell, Key::up());
    }
    handleKeys(g.cell, Key::up());
    key(g, U'm');
    for (const RankedMatch& m : getMatches(g.cell)) EXPECT_NE(m.match.mtype, MatchType::All) << m.law;

    for (const char* goal : {"(1 <= 5) => (ix (5 : [],5 + 1) = ix ([],5))", "(1 <= 2) => (ix (5 : [6,7],2 + 1) = ix ([6,7],2))"}) {
        CommandGui h;
        setMstk(h.cell, stack);
        h.start(h.parse(goal));
        key(h, U'm');
        EXPECT_FALSE(lists(h, "DEF-index-n")) << goal;
    }
}

}  // namespace
}  // namespace pel
