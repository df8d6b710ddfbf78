// Goals false in the property models (read two-valued: an observation of an
// undefined term is FALSE), or by hand where the models cannot read them,
// that the proof window's keys prove through names read as defined or as
// hiding nothing where they may not. Each driven as a user presses the
// keys. A test named DISABLED_ shows a fault still open: it fails when
// enabled.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BuiltinStacks.h"
#include "gui/proof/ProofMatching.h"
#include "gui/proof/ProofStrategy.h"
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

using testing::kAssumeReduce;
using testing::StackGui;
using namespace testing::presses;

property::Verdict inModels(const TheoryStack& stack, const std::string& goal) {
    StackGui g(stack);
    return testing::inConstantModels(stack, g.parse(goal));
}

// A proof of goal, conjecture `name` of the top theory, with the strategy.
void startNamed(CommandGui& g, const std::string& name, const std::string& goal,
                const StrategyChoice& choice = StrategyChoice{StrategyChoice::SSRed{}}) {
    Proof p{getMstk(g.cell)[0].thryName, name, g.parse(goal), SideCond{SideCond::SCtrue{}}, Strategy{}, false,
            "tester"};
    setCurrprf(g.cell, p);
    setProofStrategy(g.cell, choice);
}

TheoryStack over(const TheoryStack& below, const char* name, const std::string& sections) {
    return onTop(readDocument(below, std::string(name) + " 1\nSYNTAXFROM Lists Sets Arithmetic Equality Logic\n" +
                                         sections + "END\n"),
                 below);
}

// ---- Assume renames a partial value's name ----------------------------------------------------

// A proof by assumption renames the names free in the hypotheses, k to _k,
// and defines _k by itself so that no law binds it. With CONSTDEF k ^= 1 /
// 0 (or hd [], or m + 1 with m ^= 1 / 0) the made name _k was no partial
// name of the stack: the definedness reading took it as defined, and
// "Assume, then Reduce" proved
//   ~(k = 1) => k * 0 = 0     "mul-r-zero" used whole at _k * 0 = 0;
//   ~(k = 1) => k = k         "=-refl" used whole;
//   ~(k = 1) => DEFD(k)       "x";
// each false in the models, read two-valued (k undefined: k = 1 FALSE, its
// negation TRUE, the consequent FALSE). The renamed name of a partial value
// stands for that value; with k ^= 3 the proofs still go through.
TEST(AttackSoundness12, AssumeKeepsTheRenamedNameOfAPartialValuePartial) {
    struct Case {
        const char* goal;
        std::vector<Press> presses;
    };
    const std::vector<Case> cases{
        {"~(k = 1) => k * 0 = 0", {whole("mul-r-zero")}},
        {"~(k = 1) => k = k", {whole("=-refl")}},
        {"~(k = 1) => DEFD(k)", {keys("x")}},
    };
    for (const char* defs : {"k ^= 1 / 0", "k ^= hd []", "m ^= 1 / 0 .\n k ^= m + 1", "k ^= 3"}) {
        const bool total = std::string(defs) == "k ^= 3";
        const TheoryStack s = over(mathStack(), "T", std::string("CONSTDEF\n ") + defs + "\n");
        for (const Case& c : cases) {
            ASSERT_EQ(inModels(s, c.goal), total ? property::Verdict::Same : property::Verdict::Differ)
                << defs << ": " << c.goal;
            StackGui g(s);
            startNamed(g, "c", c.goal, kAssumeReduce);
            ASSERT_TRUE(std::holds_alternative<Strategy::Assume>(g.proof().plan.alt)) << defs << ": " << c.goal;
            EXPECT_EQ(press(g, c.presses), total) << defs << ": " << c.goal << ": " << g.goal();
        }
    }
    // An expression defined by a partial term, by hand (the models do not
    // read e): ~(e = 1) => e = e is FALSE at x = 0.
    StackGui g(over(mathStack(), "T", "EXPRDEF\n e ^= 1 / x\n"));
    startNamed(g, "c", "~(e = 1) => e = e", kAssumeReduce);
    EXPECT_FALSE(press(g, {whole("=-refl")})) << g.goal();
}

// ---- A partial function type named by a type definition --------------------------------------

// OBSVAR f : PF with TYPEDEF PF ^= Z -~> Z (or Z -+> Z, or through a second
// name): f is a partial function as much as f : Z -~> Z, but its type was
// read as written, a type name, so its applications counted as defined and
// "=-refl" proved f(x) = f(x), "mul-r-zero" f(x) * 0 = 0. By hand: the
// models give f no value, but with f the empty partial function both are
// FALSE at every x. A type name is read through its definition; one that
// names a total function type still proves.
TEST(AttackSoundness12, APartialFunctionTypeNamedByATypeDefinitionIsPartial) {
    struct Case {
        const char* sections;
        bool partial;
    };
    for (const Case c : {Case{"TYPEDEF\n PF ^= Z -~> Z\nOBSVAR\n f : PF\n", true},
                         Case{"TYPEDEF\n PF ^= Z -+> Z\nOBSVAR\n f : PF\n", true},
                         Case{"TYPEDEF\n PF ^= Z -~> Z .\n PG ^= PF\nTYPES\n f : PG\n", true},
                         Case{"TYPEDEF\n PF ^= Z -> Z\nOBSVAR\n f : PF\n", false}}) {
        const TheoryStack s = over(mathStack(), "T", c.sections);
        for (const auto& [goal, law] : {std::pair{"f(x) = f(x)", "=-refl"}, std::pair{"f(x) * 0 = 0", "mul-r-zero"}}) {
            StackGui g(s);
            startNamed(g, "c", goal);
            EXPECT_EQ(press(g, {whole(law)}), !c.partial) << c.sections << goal;
        }
    }
}

// ---- A constant or expression whose value is a partial function ---------------------------------

// CONSTDEF f ^= {1 |-> 2} defines f as a map written out: f(3) is undefined,
// 3 being outside its domain. So is g(3) with g ^= h (a constant or an
// expression) and h : Z -~> Z. The definedness reading took f and g for
// total functions, as names with no partial type, and "=-refl" proved
// f(3) = f(3), "mul-r-zero" f(3) * 0 = 0. By hand: the models read no map,
// but each goal is FALSE where the application is undefined. A constant
// defined by a total function's name still proves.
TEST(AttackSoundness12, AConstantDefinedByAPartialFunctionIsAPartialFunction) {
    struct Case {
        const char* sections;
        bool partial;
    };
    for (const Case c : {Case{"CONSTDEF\n f ^= {1 |-> 2}\n", true},
                         Case{"OBSVAR\n h : Z -~> Z\nCONSTDEF\n f ^= h\n", true},
                         Case{"OBSVAR\n h : Z -+> Z\nEXPRDEF\n f ^= h\n", true},
                         Case{"CONSTDEF\n g ^= {1 |-> 2} .\n f ^= g\n", true},
                         Case{"OBSVAR\n h : Z -> Z\nCONSTDEF\n f ^= h\n", false}}) {
        const TheoryStack s = over(mathStack(), "T", c.sections);
        for (const auto& [goal, law] : {std::pair{"f(3) = f(3)", "=-refl"}, std::pair{"f(3) * 0 = 0", "mul-r-zero"}}) {
            StackGui g(s);
            startNamed(g, "c", goal);
            EXPECT_EQ(press(g, {whole(law)}), !c.partial) << c.sections << goal;
        }
    }
}

// ---- A theorem over an undeclared function reused where it is declared partial --------------------

// In T (over the mathematics stack) f is declared nowhere, and its
// application reads as defined: "=-refl" used whole proves ff, f(x) =
// f(x), promoted to a law (auto-promotion on). T2 above T declares
// OBSVAR f : Z -~> Z. In T2, "m" at the goal f(x) = f(x) once listed T's ff
// used whole, and "l" proved it: false where x is outside f's domain (by
// hand: the models give f no value; with f the empty partial function the
// goal is FALSE at every x). A law's applications of a function the stack
// holds partial now count among its own partial terms, so ff is not used
// whole there; the control, T2's own axiom about f, still rewrites f(1) at
// a side.
TEST(AttackSoundness12, ATheoremOverAnUndeclaredFunctionIsNotUsedWhereItIsDeclaredPartial) {
    StackGui g(onTop(nmdNullPrfCtxt("T"), mathStack()));
    setAPT(g.cell, true);
    startNamed(g, "ff", "f(x) = f(x)");
    ASSERT_TRUE(press(g, {whole("=-refl")}));
    ASSERT_TRUE(lawsLkp("ff", getMstk(g.cell)[0]).has_value());
    setMstk(g.cell, onTop(readDocument(getMstk(g.cell), "T2 1\nSYNTAXFROM T Lists Sets Arithmetic Equality Logic\n"
                                                        "OBSVAR\n f : Z -~> Z\nEND\n"),
                          getMstk(g.cell)));
    startNamed(g, "c", "f(x) = f(x)");
    EXPECT_FALSE(press(g, {whole("ff")})) << "the false goal f(x) = f(x) is proved over a partial f";

    StackGui h(onTop(readDocument(mathStack(), "T2 1\nSYNTAXFROM Lists Sets Arithmetic Equality Logic\n"
                                               "OBSVAR\n f : Z -~> Z\nLAWS\n \"f-one\" | f(1) = 2\nEND\n"),
                     mathStack()));
    startNamed(h, "d", "f(1) + 0 = 2");
    press(h, {keys("111"), sides("f-one")});
    EXPECT_EQ(h.goal(), "2 + 0 = 2");
}

}  // namespace
}  // namespace pel
