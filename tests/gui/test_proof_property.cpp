// Property check of the proof window: no step changes what the goal means.
//
// Random goals over predicate variables, boolean observation variables and
// equations between variables (quantifiers over one and two variables with
// ranges, exists1, explicit substitutions, sometimes a goal side condition)
// are proved in the Logic stack through the one-key commands. At each focus
// every match that "m" lists is applied as the proof window applies it ("l"
// with the match number, the binding dialogs answered with their default or
// with a random name), and so are the other one-key steps. The predicate
// being transformed is evaluated before and after each step in a few finite
// models (tests/support/gui/PropertyModel.h): every variable over {0, 1},
// each predicate variable a random boolean function of the variables the
// goal's side condition allows. Any difference is a fault; so is a proof that
// completes on a goal that some model makes false. The mathematics and UTP
// theories have a check of their own (test_proof_property_theories.cpp).
//
// CI runs 600 steps (a few seconds; 100 in the checked builds) with a fixed
// seed. PELMORA_PROPERTY_STEPS (steps to apply) and PELMORA_PROPERTY_SEED run
// a longer check:
//     PELMORA_PROPERTY_STEPS=2000000 build/tests/test_gui --gtest_filter='ProofProperty.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "builtin/Logic.h"
#include "engine/Focus.h"
#include "tests/support/gui/PropertyCheck.h"

namespace pel {
namespace {

using namespace property;

// ---- The random goals ------------------------------------------------------------------------

const std::vector<Name> kPredVars{"A", "B", "P"};
const std::vector<Name> kBoolVars{"b", "c"};
const std::vector<Name> kValueVars{"x", "y", "z"};
const std::vector<Name> kAllVars{"b", "c", "x", "y", "z"};

class GoalGen {
public:
    explicit GoalGen(Rand& r) : r_(r) {}

    Expr var(const std::vector<Name>& pool) { return Expr::Var{r_.one(pool)}; }

    QVars qvars() {
        std::set<Name> vs{r_.one(kAllVars)};
        if (r_.chance(2)) vs.insert(r_.one(kAllVars));
        return QVars{Names(std::vector<Name>(vs.begin(), vs.end())), Names{}};
    }

    Pred atom() {
        switch (r_.pick(5)) {
            case 0:
            case 1: return Pred::Pvar{r_.one(kPredVars)};
            case 2: return Pred::Obs{Type::B{}, var(kBoolVars)};
            case 3: return Pred::Obs{Type::Tarb{}, Expr::Equal{var(kAllVars), var(kAllVars)}};
            default: return r_.chance(2) ? Pred(Pred::TRUE{}) : Pred(Pred::FALSE{});
        }
    }

    Pred pred(int d) {
        if (d <= 0) return atom();
        switch (r_.pick(12)) {
            case 0: return Pred::Not{pred(d - 1)};
            case 1: return Pred::And{List<Pred>{pred(d - 1), pred(d - 1)}};
            case 2: return Pred::Or{List<Pred>{pred(d - 1), pred(d - 1)}};
            case 3: return Pred::Imp{pred(d - 1), pred(d - 1)};
            case 4: return Pred::Eqv{pred(d - 1), pred(d - 1)};
            case 5: return Pred::Forall{qvars(), range(d), pred(d - 1)};
            case 6: return Pred::Exists{qvars(), range(d), pred(d - 1)};
            case 7: return Pred::Exists1{qvars(), range(d), pred(d - 1)};
            case 8: return Pred::Sub{pred(d - 1), subst()};
            case 9: return Pred::If{pred(d - 1), pred(d - 1), pred(d - 1)};
            default: return atom();
        }
    }

    Pred range(int d) { return r_.chance(3) ? pred(d - 1) : Pred(Pred::TRUE{}); }

    ESubst subst() {
        std::set<Name> used;
        std::vector<std::pair<Name, Expr>> pairs;
        const std::size_t n = 1 + r_.pick(2);
        for (std::size_t i = 0; i < n; ++i) {
            const Name v = r_.one(kAllVars);
            if (!used.insert(v).second) continue;
            Expr e = r_.chance(4) ? (r_.chance(2) ? Expr(Expr::T{}) : Expr(Expr::F{})) : var(kAllVars);
            pairs.emplace_back(v, e);
        }
        std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return ESubst{0, ESubstPairs(std::move(pairs)), {}};
    }

    SideCond side() {
        if (!r_.chance(3)) return SideCond::SCtrue{};
        const Name p = r_.one(kPredVars);
        std::set<Name> vs{r_.one(kAllVars)};
        if (r_.chance(2)) vs.insert(r_.one(kAllVars));
        const Names names(std::vector<Name>(vs.begin(), vs.end()));
        if (r_.chance(4)) return SideCond::SCcoverTheFreeOf{MType::PredM, names, p};
        return SideCond::SCnotFreeIn{MType::PredM, names, p};
    }

    Goal goal() {
        const int d = 1 + static_cast<int>(r_.pick(3));
        Pred p = r_.chance(2) ? Pred(Pred::Eqv{pred(d), pred(d)}) : pred(d + 1);
        return Goal{p, side()};
    }

private:
    Rand& r_;
};

// The names a predicate variable may depend on: those of the goals, and the
// first fresh names the engine invents, so that a step that renames a bound
// variable into a name a predicate variable mentions shows.
StackUnderTest logicStack() {
    StackMeaning m;
    m.universe = makeUniverse(2, 0, 0, true);
    return StackUnderTest{"Logic", TheoryStack{logicProofContext(), rootTheory()}, m, kPredVars,
                          {"b", "c", "x", "y", "z", "n0", "n1"}, 4};
}

TEST(ProofProperty, NoStepChangesTheMeaningOfTheGoal) {
#ifdef NDEBUG
    constexpr std::int64_t kDefaultSteps = 600;
#else
    // The checked and sanitizer builds run each step about forty times slower.
    constexpr std::int64_t kDefaultSteps = 100;
#endif
    const std::int64_t budget = envNumber("PELMORA_PROPERTY_STEPS", kDefaultSteps);
    const std::uint64_t seed = static_cast<std::uint64_t>(envNumber("PELMORA_PROPERTY_SEED", 20261217));
    const StackUnderTest stack = logicStack();
    CheckOptions o;
    o.stepKeys = U"sxabnN-<!tT";
    Tally t;
    Rand r(seed);
    GoalGen gen(r);
    PropertyCheck check(r, stack, o, t);
    while (t.applied < budget && t.faultCount < 3) check.run(gen.goal(), budget);
    std::cout << tallyLine(stack.name, t) << std::endl;
    for (const std::string& f : t.faults) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace pel
