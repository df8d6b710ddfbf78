// Goals false in the property models around partial operators, expression
// substitutions and abstractions, each driven through the keys as a user
// presses them.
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

namespace pel {
namespace {

using testing::CommandGui;
using testing::mathStack;

using testing::MathGui;

using testing::stepInMathModels;

property::Verdict inMathModels(const Pred& goal) {
    return stepInMathModels(Pred::TRUE{}, goal).verdict;
}

// Laws over partial operators, used whole or at a side, at goals false only
// at the operators' boundary values (0, the empty list, a substitution of an
// undefined term into DEFD): no listed law at the goal, a side or a
// substitution's replacement completes the proof, nor does a law followed by
// a simplification or a substitution.
TEST(AttackSoundness4, LawsOverPartialOperatorsDoNotProveBoundaryFalsehoods) {
    for (const char* goal : {"x / x = 1", "hd xs : tl xs = xs", "frnt xs ++ [lst xs] = xs",
                             "(DEFD(y))[hd xs//y]", "(DEFD(y) /\\ TRUE)[1 / x//y]", "(y / y = 1)[x//y]",
                             "ix(xs, 0) = ix(xs, 0)"}) {
        MathGui probe;
        EXPECT_EQ(inMathModels(probe.parse(goal)), property::Verdict::Differ) << goal;
        for (const char* path : {"", "1", "11", "12", "2", "21"}) {
            probe.start(probe.parse(goal));
            probe.keys(path);
            probe.key(U'm');
            const std::size_t n = getMatches(probe.cell).size();
            for (std::size_t i = 1; i <= n; ++i)
                for (const char* after : {"", "x", "s", "T"}) {
                    MathGui g;
                    g.start(g.parse(goal));
                    g.keys(path);
                    g.key(U'm');
                    g.apply(i);
                    g.up(8);
                    g.keys(after);
                    EXPECT_FALSE(g.proved()) << goal << " at " << path << " by match " << i << " then " << after;
                }
        }
    }
}

}  // namespace
}  // namespace pel
