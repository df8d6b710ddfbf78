// Goals false in the property models that the proof window's keys and file
// commands once proved, around hypotheses, the names a set-up makes and what
// a theorem was proved with; each driven as a user drives it.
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
#include "test_proof_commands_fixture.h"
#include "tests/support/gui/PropertyModel.h"

namespace pel {
namespace {

using testing::CommandGui;
using testing::utpStack;

TheoryStack arithStack() { return TheoryStack{theoryArithmetic(), theoryEquality(), logicProofContext(), rootTheory()}; }

const StrategyChoice kAssumeReduce{StrategyChoice::SSAss{StrategyChoice{StrategyChoice::SSRed{}}}};

// The goal over the stack's definitions in random models of its predicate
// variables (relations of x and y): Same when it holds in all of them,
// Differ when one makes it false.
property::Verdict inModels(const Pred& goal, const TheoryStack& s) {
    property::StackMeaning m;
    m.universe = property::makeUniverse(3, 2, 5);
    property::Rand rand(31);
    const Names ps = predFreePVars(goal);
    std::vector<property::Model> models;
    for (int i = 0; i < 16; ++i)
        models.push_back(property::randomModel(rand, std::vector<Name>(ps.begin(), ps.end()), {"x", "y"},
                                               SideCond{SideCond::SCtrue{}}, 1));
    const property::Meant g{goal, envPreds(s)};
    return property::compare(rand, m, models, g, {Pred::TRUE{}, g.defs}).verdict;
}

struct StackGui : CommandGui {
    explicit StackGui(const TheoryStack& s) { setMstk(cell, s); }

    bool assumed() const { return std::holds_alternative<Strategy::Assume>(proof().plan.alt); }
    // "M" with the law's name, then "l" on its first match; false when it
    // has no match here.
    bool applyNamed(const std::string& law) {
        setMatches(cell, {});
        dialogs->answer(DialogAnswer::entered(law));
        keys(U"M");
        if (getMatches(cell).empty()) return false;
        apply(1);
        return true;
    }
    // "m" and "l" on the law's first listed match; false when not listed.
    bool applyListed(const std::string& law) {
        keys(U"m");
        const std::size_t n = listed(law);
        if (n == 0) return false;
        apply(n);
        return true;
    }
};

// ---- A name "d" gave before an Assume set-up -------------------------------------------------

// Under Reduce, "d" names the consequent Q "_P", the name the renaming of
// the hypothesis P makes; the proof is then restarted as "Assume, then
// Reduce". The set-up drops the proof-local theory that defined "_P": had it
// taken that definition for _P's own, the hypothesis _P would be left with
// no definition at all, a law matching any predicate, and P => Q (false at
// P := TRUE, Q := FALSE) would follow.
TEST(AttackSoundness3, ANameDefinedBeforeAnAssumeSetUpIsNotTheHypothesis) {
    for (const char* goal : {"P => Q", "P => (Q /\\ R)"}) {
        StackGui g(arithStack());
        EXPECT_EQ(inModels(g.parse(goal), arithStack()), property::Verdict::Differ) << goal;
        g.start(g.parse(goal));
        g.key(U'2');
        g.dialogs->answer(DialogAnswer::entered("_P"));
        g.key(U'd');
        ASSERT_EQ(g.focus(), "_P") << goal;
        g.dialogs->answer(DialogAnswer::yes());  // restart the proof
        setProofStrategy(g.cell, kAssumeReduce);
        if (g.assumed()) {
            g.applyNamed("c.hyp.1");
            g.keys(U"1");
            g.applyNamed("c.hyp.1");
            g.up();
            g.applyListed("/\\-idem");
        }
        EXPECT_FALSE(g.proved()) << goal << ": " << g.goal();
    }
    // The hypothesis still proves its own renamed copy.
    StackGui h(arithStack());
    h.start(h.parse("P => P"));
    h.key(U'2');
    h.dialogs->answer(DialogAnswer::entered("_P"));
    h.key(U'd');
    h.dialogs->answer(DialogAnswer::yes());
    setProofStrategy(h.cell, kAssumeReduce);
    ASSERT_TRUE(h.assumed()) << h.proofStatus->text;
    EXPECT_TRUE(h.applyNamed("c.hyp.1"));
    EXPECT_TRUE(h.proved()) << h.goal();
}

}  // namespace
}  // namespace pel
