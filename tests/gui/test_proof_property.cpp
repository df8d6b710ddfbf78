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
// completes on a goal that some model makes false. The same goals go to the
// textbook logic, QWLogic (its theorems still conjectures) and QWLogicFull
// (all of them laws), each over the root theory. The mathematics and UTP
// theories have a check of their own (test_proof_property_theories.cpp).
//
// CI runs 600 steps over Logic and 300 over each textbook stack (a few
// seconds; a tenth in the checked builds) with a fixed seed.
// PELMORA_PROPERTY_STEPS (steps per stack), PELMORA_PROPERTY_SEED and
// PELMORA_PROPERTY_STACKS (names) run a longer check:
//     PELMORA_PROPERTY_STEPS=2000000 build/tests/test_gui --gtest_filter='*ProofProperty.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "PropertyGoals.h"
#include "PropertyLawGoals.h"
#include "builtin/Logic.h"
#include "builtin/QW.h"
#include "engine/Focus.h"
#include "tests/support/gui/PropertyCheck.h"
#include "theories/TextParsers.h"

namespace pel {
namespace {

using namespace property;

// Theorems reused: a proof that completes adds its theorem to the laws
// (CheckOptions::theoremsAsLaws); among the goals are equivalences that
// apply an abstraction, which "a" proves, and first, proved by the steps
// given, equivalences that write a variable under a quantifier or
// substitution of another name alone; once theorems have been
// proved, every third goal is an instance of one of them, its binders
// capturing at times (a predicate variable put for the name its own
// abstraction binds).
constexpr bool kTheoremLaws = true;

// An abstraction's argument under the binders of its body: among the binder
// theorems, applications whose body binds, or substitutes for, a variable
// the argument names, around the abstraction's variable, with the first
// round at the outer application or inside the body (argumentBinderGoal).
constexpr bool kArgumentsUnderBinders = true;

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

// An equivalence that applies an abstraction, true whatever its names
// stand for (the body's names other than the bound one stay as they are);
// with kArgumentsUnderBinders, one in three an argument that names a
// variable the body binds around the abstraction's variable, with the keys
// of where its first round starts (argumentBinderGoal).
struct BinderTheorem {
    std::string text;
    std::optional<std::u32string> startKeys;
};
BinderTheorem binderTheorem(Rand& r) {
    if (kArgumentsUnderBinders && r.chance(3)) {
        const std::string d = argumentBinderGoal(r, kAllVars, false);
        const std::size_t bar = d.find('|');
        return {d.substr(bar + 1), std::u32string(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(bar))};
    }
    const std::string a = r.one(kPredVars), b = r.one(kPredVars), v = r.one(kBoolVars);
    switch (r.pick(5)) {
        case 0: return {"((!! Q @ " + b + ")(" + a + ")) == " + b, std::nullopt};
        case 1: return {"((!! Q @ Q /\\ " + b + ")(" + a + ")) == (" + a + " /\\ " + b + ")", std::nullopt};
        case 2: return {"((!! Q @ " + b + " \\/ ~Q)(" + a + ")) == (" + b + " \\/ ~" + a + ")", std::nullopt};
        case 3: return {"((!\\ x @ " + v + ")(" + (r.chance(2) ? "TRUE" : "x") + ")) == " + v, std::nullopt};
        default: return {"(forall x @ " + v + ") == " + v, std::nullopt};
    }
}

// Theorems whose boolean variable is written under a quantifier or
// substitution of another name alone, with the steps that prove them
// (random steps seldom do; PropertyCheck::proveBy): reused, the variable
// stands for a value apart from the bound name, and an instance that puts
// that name for it is no instance of the theorem.
std::vector<std::pair<std::string, std::vector<std::string>>> scriptedTheorems() {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (const std::string v : {"b", "c"}) {
        const std::string w = v == "b" ? "c" : "b";
        out.push_back({"(forall " + w + " @ " + v + ") == (exists " + w + " @ " + v + ")", {"x", "l ==-same"}});
        out.push_back({"((" + v + " /\\ TRUE)[ TRUE//" + w + " ]) == ((" + v + " /\\ TRUE)[ FALSE//" + w + " ])",
                       {"1s^2s^", "l ==-same"}});
    }
    return out;
}

// The names a predicate variable may depend on: those of the goals, and the
// first fresh names the engine invents, so that a step that renames a bound
// variable into a name a predicate variable mentions shows. With theorems
// reused, Q is a relation too (the name the abstractions bind).
StackUnderTest logicStack(const std::string& name, const Theory& logic) {
    StackMeaning m;
    m.universe = makeUniverse(2, 0, 0, true);
    std::vector<Name> relations = kPredVars;
    if (kTheoremLaws) relations.push_back("Q");
    return StackUnderTest{name, TheoryStack{logic, rootTheory()}, m, relations,
                          {"b", "c", "x", "y", "z", "n0", "n1"}, 4};
}

struct LogicStack {
    StackUnderTest stack;
    std::int64_t steps = 0;  // compared steps in CI
};

std::vector<LogicStack> logicStacks() {
    return {{logicStack("Logic", logicProofContext()), 600},
            {logicStack("QWLogic", qwLogicProofContext()), 300},
            {logicStack("QWLogicFull", qwLogicAllProofContext()), 300}};
}

class ProofProperty : public ::testing::TestWithParam<int> {};

TEST_P(ProofProperty, NoStepChangesTheMeaningOfTheGoal) {
    const LogicStack ls = logicStacks()[static_cast<std::size_t>(GetParam())];
    const StackUnderTest& stack = ls.stack;
    if (!stackChosen(stack.name)) GTEST_SKIP() << "not among PELMORA_PROPERTY_STACKS";
#ifdef NDEBUG
    const std::int64_t dflt = ls.steps;
#else
    // The checked and sanitizer builds run each step about forty times slower.
    const std::int64_t dflt = ls.steps / 6;
#endif
    const std::int64_t budget = envNumber("PELMORA_PROPERTY_STEPS", dflt);
    const std::uint64_t seed = static_cast<std::uint64_t>(envNumber("PELMORA_PROPERTY_SEED", 20261217));
    CheckOptions o;
    o.stepKeys = U"sxabnN-<!tT";
    o.theoremsAsLaws = kTheoremLaws;
    Tally t;
    Rand r(seed);
    GoalGen gen(r);
    PropertyCheck check(r, stack, o, t);
    std::unique_ptr<LawGoals> instances;  // of the theorems proved so far
    std::size_t made = 0;
    for (std::size_t k = 0; t.applied < budget && t.faultCount < 3; ++k) {
        std::optional<Goal> g;
        std::optional<std::u32string> startKeys;
        // With theorems reused, the scripted theorems first, then the goals
        // in turn: a binder theorem, an instance of a theorem proved (once
        // there is one), a random goal.
        if (kTheoremLaws && k == 0)
            for (const auto& [text, proof] : scriptedTheorems())
                check.proveBy(Goal{convVal(predTextParser(stack.stack, "goal", text)), SideCond::SCtrue{}}, proof);
        if (kTheoremLaws && k % 3 != 2) {
            BinderTheorem b = binderTheorem(r);
            std::string text = b.text;
            startKeys = b.startKeys;
            if (!check.theorems().empty() && k % 3 == 1) {
                startKeys.reset();
                if (!instances || made != check.theorems().size()) {
                    std::vector<std::string> names;
                    for (const NamedLaw& th : check.theorems()) names.push_back(th.first);
                    instances = std::make_unique<LawGoals>(check.stack(), stack.meaning.universe, stack.dependable,
                                                           std::vector<Name>{}, names);
                    made = names.size();
                }
                if (!instances->empty()) text = instances->goal(r, !r.chance(4)).keysAndGoal;
                text = text.substr(text.find('|') + 1);
            }
            const Conv<Pred> p = predTextParser(stack.stack, "goal", text);
            if (!convFailed(p)) g = Goal{convVal(p), SideCond::SCtrue{}};
        }
        check.run(g ? *g : gen.goal(), budget, g ? startKeys : std::nullopt);
    }
    std::cout << tallyLine(stack.name, t) << " (seed " << seed << ")" << std::endl;
    for (const std::string& f : t.faults) ADD_FAILURE() << "seed " << seed << " " << f;
}

INSTANTIATE_TEST_SUITE_P(Stacks, ProofProperty, ::testing::Range(0, 3),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return logicStacks()[static_cast<std::size_t>(i.param)].stack.name;
                         });

}  // namespace
}  // namespace pel
