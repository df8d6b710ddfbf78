// Property check of proofs by assumption: implications proved by "Assume,
// then Reduce" (or "Reduce-Both"), their set-up and every step compared
// where the hypotheses hold (tests/support/gui/PropertyAssume.h), and no
// false goal proved. The goals (tests/gui/PropertyGoalsAssume.h) put the
// antecedents' names under quantifiers, closures, ";" and abstractions,
// beside names like the renamed ones; the check is otherwise the one of
// tests/gui/test_proof_property_theories.cpp, over Arithmetic, UTP,
// XYZDesign and R (and, with kMadeNames, Arithmetic below a theory that
// defines the renamed names, and Arithmetic with side conditions that name
// them).
//
// CI runs a few hundred steps per stack with a fixed seed (a tenth in the
// checked builds); PELMORA_PROPERTY_STEPS, PELMORA_PROPERTY_SEED and
// PELMORA_PROPERTY_STACKS ("Assume-UTP", ...) run a longer check:
//     PELMORA_PROPERTY_STEPS=20000 build/tests/test_gui --gtest_filter='*ProofPropertyAssume*'
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "PropertyGoalsAssume.h"
#include "builtin/Logic.h"
#include "builtin/Mathematics.h"
#include "builtin/R.h"
#include "builtin/UTP.h"
#include "tests/support/gui/PropertyCheck.h"
#include "theories/TextParsers.h"

namespace pel {
namespace {

using namespace property;
using F = AssumeGoals::Family;

// The names the Assume set-up makes: two more stacks over Arithmetic,
// "Assume-DefinedNames" below a theory that defines "_P" and "_Q" (as TRUE
// and FALSE), and "Assume-NamedConditions", whose goals' side conditions
// name them at times ("_P" not free in y), so that a set-up that renames P
// into a name the stack or the side condition already uses shows.
constexpr bool kMadeNames = true;

struct AssumeFamily {
    StackUnderTest stack;
    F family;
    std::int64_t steps = 0;  // compared steps in CI
    enum class Made : std::uint8_t { None, Defined, Conditions };
    Made made = Made::None;  // the stack defines, or the side conditions name, the renamed names
};

// A theory that defines the names the Assume set-up makes of P and Q.
Theory madeNamesTheory() {
    Theory t = nmdNullPrfCtxt("MadeNames");
    t.preds = lbuild(TrieEntries<Pred>{{"_P", Pred::TRUE{}}, {"_Q", Pred::FALSE{}}});
    return t;
}

AssumeFamily family(F f, AssumeFamily::Made made = AssumeFamily::Made::None) {
    StackMeaning m;
    std::vector<Theory> ts{newPLT("c")};
    if (made == AssumeFamily::Made::Defined) ts.push_back(madeNamesTheory());
    std::string name;
    std::vector<Name> deps;
    std::int64_t steps = 0;
    switch (f) {
        case F::Arithmetic:
            name = "Assume-Arithmetic";
            ts.push_back(theoryArithmetic());
            m.universe = makeUniverse(3, 2, 5);
            deps = {"b", "c", "x", "y", "z"};
            steps = 1000;
            break;
        case F::Utp:
            name = "Assume-UTP";
            ts.push_back(utpProofContext());
            m.universe = makeUniverse(2, 1, 3);
            m.alphabet = {"b", "c", "ok"};
            deps = {"b", "b'", "c", "c'", "ok", "ok'", "x", "x'", "y"};
            steps = 400;
            break;
        case F::Design:
            name = "Assume-XYZDesign";
            ts.push_back(xyzProofContext());
            m.universe = makeUniverse(2, 1, 3);
            m.alphabet = {"ok", "x", "y", "z"};
            deps = {"ok", "ok'", "x", "x'", "y", "y'", "c"};
            steps = 300;
            break;
        case F::Reactive:
            name = "Assume-R";
            for (const Theory& t : {rProofContext(), utpProofContext(), theoryLists(), theorySets(), theoryArithmetic()})
                ts.push_back(t);
            m.universe = makeUniverse(2, 1, 3);
            m.alphabet = {"ok", "wait", "state", "tr", "ref"};
            // Read two-valued: R2's tr' -- tr is undefined where tr is no
            // prefix of tr', and its argument is read where it is defined.
            m.undefinedObservationsFalse = true;
            deps = {"ok", "ok'", "wait", "wait'", "tr", "tr'"};
            steps = 600;
            break;
    }
    if (f == F::Arithmetic || f == F::Reactive) ts.push_back(theoryEquality());
    ts.push_back(logicProofContext());
    ts.push_back(rootTheory());
    if (made == AssumeFamily::Made::Defined) name = "Assume-DefinedNames";
    if (made == AssumeFamily::Made::Conditions) name = "Assume-NamedConditions";
    return AssumeFamily{StackUnderTest{name, TheoryStack(std::move(ts)), m, {"P", "Q", "R"}, deps, 3}, f, steps,
                        made};
}

std::vector<AssumeFamily> families() {
    std::vector<AssumeFamily> out{family(F::Arithmetic), family(F::Utp), family(F::Design), family(F::Reactive)};
    if (kMadeNames) {
        out.push_back(family(F::Arithmetic, AssumeFamily::Made::Defined));
        out.push_back(family(F::Arithmetic, AssumeFamily::Made::Conditions));
    }
    return out;
}

// With the named conditions, three goals in four have a side condition on
// a renamed name, "_P" most often: not free in a variable, or covering it.
// Over R, one goal in two says P is a relation of tr (SCareTheFreeOf), so
// that R2, which reads its argument's tr at another state, tells P there
// from P here.
SideCond goalCondition(Rand& r, const AssumeFamily& f) {
    if (f.family == F::Reactive && r.chance(2)) return SideCond::SCareTheFreeOf{MType::PredM, Names{"tr"}, "P"};
    if (f.made != AssumeFamily::Made::Conditions || r.chance(4)) return SideCond::SCtrue{};
    const Name p = r.chance(4) ? "_Q" : "_P";
    const Names vs{r.chance(4) ? "x" : "y"};
    if (r.chance(6)) return SideCond::SCcoverTheFreeOf{MType::PredM, vs, p};
    return SideCond::SCnotFreeIn{MType::PredM, vs, p};
}

class ProofPropertyAssume : public ::testing::TestWithParam<int> {};

TEST_P(ProofPropertyAssume, HypothesesAreUsedOnlyWhereTheyHold) {
    const AssumeFamily f = families()[static_cast<std::size_t>(GetParam())];
    if (!stackChosen(f.stack.name)) GTEST_SKIP() << "not among PELMORA_PROPERTY_STACKS";
    CheckOptions o;
    o.stepKeys = U"sxabADnNrR-<!tTucp";
    o.models = 2;
    o.maxMatches = 6;
    o.keysPerRound = 4;
    o.textCommands = true;
    o.textCommandsPerRound = 2;
    o.assume = true;
    o.deepMoves = f.family == F::Arithmetic;
    o.rounds = 5;
    o.keptFaults = 40;
    o.exhaustive = 64;
    o.samples = 16;
#ifdef NDEBUG
    const std::int64_t dflt = f.steps;
#else
    const std::int64_t dflt = f.steps / 10;
    o.thoroughPasses = 1;
    o.models = 1;
    o.exhaustive = 16;
    o.samples = 8;
#endif
    const std::int64_t budget = envNumber("PELMORA_PROPERTY_STEPS", dflt);
    const std::uint64_t seed = static_cast<std::uint64_t>(envNumber("PELMORA_PROPERTY_SEED", 20261218));
    Tally t;
    Rand r(seed);
    PropertyCheck check(r, f.stack, o, t);
    std::int64_t unread = 0;
    for (std::size_t k = 0; t.applied < budget && t.faultCount < 200; ++k) {
        AssumeGoals goals(r, f.family);
        const std::vector<std::string> fixed = goals.directed();
        std::string text = goals.goal();
        std::optional<std::u32string> keys;
        if (k < fixed.size() || r.chance(4)) {
            const std::string& d = k < fixed.size() ? fixed[k] : r.one(fixed);
            const std::size_t bar = d.find('|');
            text = d.substr(bar + 1);
            keys = std::u32string(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(bar));
        }
        const Conv<Pred> p = predTextParser(f.stack.stack, "goal", text);
        if (convFailed(p)) {
            ++unread;
            ASSERT_LT(unread, 50) << "the goals do not read in " << f.stack.name << ": " << text << "\n" << convMsg(p);
            continue;
        }
        check.run(Goal{convVal(p), goalCondition(r, f)}, budget, keys);
    }
    std::cout << tallyLine(f.stack.name, t) << "\n  goals that did not read: " << unread << std::endl;
    for (const std::string& fault : t.faults) ADD_FAILURE() << fault;
    EXPECT_EQ(t.faultCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Stacks, ProofPropertyAssume, ::testing::Range(0, kMadeNames ? 6 : 4),
                         [](const ::testing::TestParamInfo<int>& i) {
                             std::string n = families()[static_cast<std::size_t>(i.param)].stack.name;
                             return n.substr(n.find('-') + 1);
                         });

}  // namespace
}  // namespace pel
