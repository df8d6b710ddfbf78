// Goals false in the property models (read two-valued: an observation of an
// undefined term is FALSE) that the proof window's keys prove, each driven as
// a user presses them. A test named DISABLED_ shows a fault still open: it
// fails when enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofMatching.h"
#include "syntax/Print.h"
#include "BuiltinStacks.h"
#include "test_proof_commands_fixture.h"
#include "tests/support/gui/PropertyModel.h"

namespace pel {
namespace {

using testing::CommandGui;
using testing::mathStack;

struct MathGui : CommandGui {
    MathGui() { setMstk(cell, mathStack()); }
};

// The goal against TRUE in the models of the mathematics stack, read
// two-valued: Differ when it is false somewhere.
property::Verdict inMathModels(const Pred& goal) {
    property::StackMeaning m;
    m.universe = property::makeUniverse(3, 2, 5);
    m.undefinedObservationsFalse = true;
    property::Rand rand(61);
    const List<Trie<Pred>> defs = envPreds(mathStack());
    return property::compare(rand, m, {property::Model{}}, property::Meant{Pred::TRUE{}, defs},
                             property::Meant{goal, defs})
        .verdict;
}

// One action of a proof as pressed: keys, a law used whole at the focus
// (listed by "m" and applied by "l"), a witness given to "w", or the focus
// moved up n levels.
struct Press {
    enum class Kind { Keys, LawWhole, Witness, Up };
    Kind kind;
    std::string arg;
    int n = 0;
};
Press keys(const char* k) { return Press{Press::Kind::Keys, k}; }
Press whole(const char* law) { return Press{Press::Kind::LawWhole, law}; }
Press witness(const char* w) { return Press{Press::Kind::Witness, w}; }
Press up(int n) { return Press{Press::Kind::Up, "", n}; }
Press top() { return up(8); }

// Whether the presses complete a proof of goal.
bool provedBy(const std::string& goal, const std::vector<Press>& presses) {
    MathGui g;
    g.start(g.parse(goal));
    for (const Press& p : presses) {
        switch (p.kind) {
            case Press::Kind::Keys: g.keys(p.arg); break;
            case Press::Kind::LawWhole: {
                g.key(U'm');
                const std::size_t n = g.listed(p.arg, MatchType::All);
                if (n == 0) return false;
                g.apply(n);
                break;
            }
            case Press::Kind::Witness:
                g.dialogs->answer(DialogAnswer::entered(p.arg));
                g.key(U'w');
                break;
            case Press::Kind::Up: g.up(p.n); break;
        }
        if (g.proved()) return true;
    }
    return g.proved();
}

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
TEST(AttackSoundness6, DISABLED_AnAbstractionsVariableIsNotReadAsDefinedWhereItsArgumentMayBeUndefined) {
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
        MathGui probe;
        ASSERT_EQ(inMathModels(probe.parse(c.goal)), property::Verdict::Differ) << c.goal;
        EXPECT_FALSE(provedBy(c.goal, c.presses)) << c.goal;
    }
}

// The same keys over a defined argument prove a goal that is TRUE: there
// the abstraction's variable is a defined value.
TEST(AttackSoundness6, AnAbstractionOverADefinedArgumentStillSimplifies) {
    for (const char* goal : {"(!\\ b @ DEFD(b)) (x = 1)", "(!\\ b @ b = b) (y = 1)"}) {
        MathGui probe;
        ASSERT_EQ(inMathModels(probe.parse(goal)), property::Verdict::Same) << goal;
    }
    EXPECT_TRUE(provedBy("(!\\ b @ DEFD(b)) (x = 1)", {keys("x"), keys("a")}));
    EXPECT_TRUE(provedBy("(!\\ b @ b = b) (y = 1)", {keys("11"), whole("=-refl"), top(), keys("a")}));
}

}  // namespace
}  // namespace pel
