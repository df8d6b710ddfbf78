// Goals false in the property models (read two-valued: an observation of an
// undefined term is FALSE), or by hand where the models cannot read them,
// that the proof window's keys prove through applications and theorems read
// as defined where they may not be. Each driven as a user presses the keys.
// A test named DISABLED_ shows a fault still open: it fails when enabled.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BuiltinStacks.h"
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

using testing::StackGui;
using namespace testing::presses;

// A proof of goal, conjecture `name` of the top theory, by Reduce.
void startNamed(CommandGui& g, const std::string& name, const std::string& goal) {
    Proof p{getMstk(g.cell)[0].thryName, name, g.parse(goal), SideCond{SideCond::SCtrue{}}, Strategy{}, false,
            "tester"};
    setCurrprf(g.cell, p);
    setProofStrategy(g.cell, StrategyChoice{StrategyChoice::SSRed{}});
}

TheoryStack over(const TheoryStack& below, const std::string& header, const std::string& sections) {
    return onTop(readDocument(below, header + sections + "END\n"), below);
}
const std::string kT = "T 1\nSYNTAXFROM Lists Sets Arithmetic Equality Logic\n";
const std::string kT2 = "T2 1\nSYNTAXFROM T Lists Sets Arithmetic Equality Logic\n";

// A stack with T (over the mathematics stack) holding theorem ff, proved
// there by the law used whole with auto-promotion on, and T2 above it
// holding sections.
TheoryStack withTheorem(const char* theorem, const char* law, const std::string& sections) {
    StackGui g(onTop(nmdNullPrfCtxt("T"), mathStack()));
    setAPT(g.cell, true);
    startNamed(g, "ff", theorem);
    EXPECT_TRUE(press(g, {whole(law)})) << theorem;
    EXPECT_TRUE(lawsLkp("ff", getMstk(g.cell)[0]).has_value()) << theorem;
    return over(getMstk(g.cell), kT2, sections);
}

// ---- The application of a name whose value may be undefined --------------------------------------

// CONSTDEF f ^= hd [] (or through g ^= hd [], or EXPRDEF): f's value is
// undefined, so is every application of it. The definedness reading held
// f a partial value, but read the head of an application only as a
// partial function's name, so f(0) counted as defined, and once:
//   keys: "m", "=-refl" used whole (match type All), "l"
//   goal: f(0) = f(0)
//   keys: "m", "mul-r-zero" used whole, "l"
//   goal: f(0) * 0 = 0
// both proved. By hand (the models give f no value): each observes the
// undefined f(0), FALSE read two-valued. Now a partial value's name at the
// head of an application makes it partial too. The control, f : Z -> Z,
// proves.
TEST(AttackSoundness13, AnApplicationOfAPartialValueIsPartial) {
    struct Case {
        const char* sections;
        bool partial;
    };
    for (const Case c : {Case{"CONSTDEF\n f ^= hd []\n", true}, Case{"CONSTDEF\n g ^= hd [] .\n f ^= g\n", true},
                         Case{"EXPRDEF\n f ^= hd []\n", true}, Case{"OBSVAR\n f : Z -> Z\n", false}}) {
        const TheoryStack s = over(mathStack(), kT, c.sections);
        for (const auto& [goal, law] : {std::pair{"f(0) = f(0)", "=-refl"}, std::pair{"f(0) * 0 = 0", "mul-r-zero"}}) {
            StackGui g(s);
            startNamed(g, "c", goal);
            EXPECT_EQ(press(g, {whole(law)}), !c.partial) << c.sections << goal;
        }
    }
}

// ---- A theorem over an undeclared name reused where it is a partial value ------------------------

// In T k is declared nowhere and reads as defined: "=-refl" used whole
// proves ff, k = k ("mul-r-zero": ff, k * 0 = 0), promoted to a law. T2
// above T defines CONSTDEF k ^= 1 / 0 (or hd []). In T2:
//   keys: "m", ff used whole, "l"
//   goal: k = k    (and k * 0 = 0)
// proved; each is FALSE in the models (k undefined). So is k * 0 = 0 by
//   keys: "11", "m", ff (k * 0 = 0) by sides, "l", "m", "=-refl" whole, "l"
// A law's applications of
// the stack's partial functions count among its own partial terms, but its
// names of the stack's partial values do not.
TEST(AttackSoundness13, DISABLED_ATheoremOverAnUndeclaredNameIsNotUsedWhereItIsAPartialValue) {
    for (const char* def : {"k ^= 1 / 0", "k ^= hd []"}) {
        for (const auto& [goal, law] : {std::pair{"k = k", "=-refl"}, std::pair{"k * 0 = 0", "mul-r-zero"}}) {
            const TheoryStack s = withTheorem(goal, law, std::string("CONSTDEF\n ") + def + "\n");
            StackGui g(s);
            ASSERT_EQ(testing::inConstantModels(s, g.parse(goal)), property::Verdict::Differ) << def << goal;
            startNamed(g, "c", goal);
            EXPECT_FALSE(press(g, {whole("ff")})) << def << ": " << goal;
            StackGui h(s);
            startNamed(h, "c", "k * 0 = 0");
            if (std::string(law) == "mul-r-zero") {
                EXPECT_FALSE(press(h, {keys("11"), sides("ff"), top(), whole("=-refl")})) << def << ": at a side";
            }
        }
    }
}

// ---- A theorem over an undeclared function used at a side where it is partial --------------------

// In T f is declared nowhere: "mul-r-zero" used whole proves ff, f(x) * 0
// = 0, promoted. T2 above T declares OBSVAR f : Z -~> Z. ff is no longer
// listed whole there, but it still replaces f(x) * 0 by 0, an expression
// equation's sides being read as alike defined or not:
//   keys: "11", "m", ff by sides, "l", "m", "=-refl" whole, "l"
//   goal: f(x) * 0 = 0
//   keys: "111", "m", ff by sides, "l", up to the top, "m", "plus-r-unit" whole, "l"
//   goal: f(x) * 0 + 0 = 0
// both proved. By hand (the models give f no value): with f the empty
// partial function each goal observes an undefined term at every x, FALSE.
TEST(AttackSoundness13, DISABLED_ATheoremOverAnUndeclaredFunctionIsNotUsedAtASideWhereItIsPartial) {
    const TheoryStack s = withTheorem("f(x) * 0 = 0", "mul-r-zero", "OBSVAR\n f : Z -~> Z\n");
    struct Case {
        const char* goal;
        std::vector<Press> presses;
    };
    const std::vector<Case> cases{
        {"f(x) * 0 = 0", {keys("11"), sides("ff"), top(), whole("=-refl")}},
        {"f(x) * 0 + 0 = 0", {keys("111"), sides("ff"), top(), whole("plus-r-unit")}},
    };
    for (const Case& c : cases) {
        StackGui g(s);
        startNamed(g, "c", c.goal);
        EXPECT_FALSE(press(g, c.presses)) << c.goal;
    }
}

}  // namespace
}  // namespace pel
