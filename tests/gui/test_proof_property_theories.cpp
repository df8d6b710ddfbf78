// Property check of the proof window over the mathematics and UTP theories:
// no step changes what the goal means, and no false goal is proved.
//
// Each stack ({Equality, Logic, root} up to {Lists, Sets, Arithmetic,
// Equality, Logic, root}; UTP, XYZDesign, R and the reactive algebra over
// what they need; a theory defining the constant k over Arithmetic, with
// goals that bind k) gets goals from tests/gui/PropertyGoals.h: first the fixed
// shapes of its family, then random ones, with expression quantifiers, set
// comprehensions, one-point shapes, substitutions under binders and, for
// some, a side condition; with kWideGoals, goals made from every law of
// the stack (tests/gui/PropertyLawGoals.h) and binders over defined names
// and closures over free variables; with kArgumentsUnderBinders,
// abstractions applied to an argument naming a variable their body binds.
// The check (tests/support/gui/PropertyCheck.h)
// applies every one-key command at random foci, focus moves into
// observations' expressions included, with dialogs answered by defaults and
// by typed names (some of them free in the goal, so that a binder that
// captures one shows), and compares before and after in finite models:
// integers modulo 3 (modulo 2 in the UTP theories), sets and short
// sequences of them, the observations of the theory for ";" and "[[ ]]",
// predicate variables as random relations. Over the mathematics stacks the
// focus must reach expressions, and laws must be applied there.
//
// A second check (ProofPropertyShapes) takes the shapes in which steps have
// gone wrong before, each goal with a thorough first round where its keys
// lead: law instances at the values where the law's own partial terms are
// undefined (applied whole and set up for law-reduce), substitutions of
// terms that may be undefined, and in the relational families a binder of
// a name around a use of a definition that names it (applied, named,
// written out); over Constants, its goals that bind k.
//
// CI runs 180 to 2200 steps per stack, a few seconds in all, with a fixed
// seed (a tenth in the checked builds). PELMORA_PROPERTY_STEPS (steps per stack),
// PELMORA_PROPERTY_SEED and PELMORA_PROPERTY_STACKS (names, comma-separated)
// run a longer check:
//     PELMORA_PROPERTY_STEPS=200000 PELMORA_PROPERTY_STACKS=Sets,R build/tests/test_gui
//         --gtest_filter='*ProofPropertyTheories*'
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PropertyGoals.h"
#include "PropertyLawGoals.h"
#include "builtin/Logic.h"
#include "builtin/Mathematics.h"
#include "builtin/R.h"
#include "builtin/RAlg.h"
#include "builtin/UTP.h"
#include "tests/support/gui/PropertyCheck.h"
#include "theories/DocTextParser.h"
#include "theories/TextParsers.h"

namespace pel {
namespace {

using namespace property;

// The goal families that keep names apart and reach the boundaries of the
// laws: goals made from every built-in law (capturing, boundary and random
// instances), binders over the names the theories define or leave open,
// closures over variables that are not observations; and the answers and
// comparisons that go with them (CheckOptions::wide). Off, the goals are
// those of the families alone.
constexpr bool kWideGoals = true;

// Terms that may be undefined: predicates read two-valued (an observation
// of an undefined term FALSE, as "D" reads it; StackMeaning::
// undefinedObservationsFalse) over every stack, so that a step making an
// undefined term defined shows; atoms with partial operators at their
// boundaries where laws drop or equate operands and DEFD observes them,
// law instances over such terms (LawGoals::undefinableTerms) and witnesses
// that may be undefined (CheckOptions::undefinedWitnesses); over the
// mathematics stacks, among the goals not made from a law, one in six
// with its first round inside an application that puts such a term in for
// a variable (MathGoals::applicationGoal), and over R goals applying R2,
// which substitutes tr0 ++ (tr' -- tr).
constexpr bool kUndefinedTerms = true;

// Theorems reused: a proof that completes adds its theorem to the laws
// (CheckOptions::theoremsAsLaws), and one later goal in four is an instance
// of a theorem proved before, its binders capturing at times.
constexpr bool kTheoremLaws = true;

// A definition's names under a binder of a name it uses (the models read
// definitions lexically): from the second goal on, one relational goal in three binds, by
// abstraction or predicate substitution, a name that another definition
// uses, over that other name.
constexpr bool kLexicalDefinitions = true;

// An abstraction's argument under the binders of its body: from the second
// goal on, one goal in five applies an abstraction whose body binds, or
// substitutes for, a variable that the argument names, around the
// abstraction's variable (argumentBinderGoal), the first round at the outer
// application or at the part of the body that holds the binder, so that
// the applications are taken in either order.
constexpr bool kArgumentsUnderBinders = true;

// A goal as typed; a directed one with the focus keys where its first
// round starts, and the law it was made from.
struct GoalText {
    std::string text;
    std::optional<std::u32string> startKeys;
    std::string law;
    bool fromLaw = false;  // set up by law-reduce from its law
};

struct Family {
    StackUnderTest stack;
    std::function<GoalText(Rand&, std::size_t)> goalText;  // the k-th goal
    bool expressionLaws = false;                            // laws apply at expression foci
    std::int64_t steps = 0;                                 // compared steps in CI
    std::function<std::vector<GoalText>(Rand&)> shapes = {};  // the goals of the shapes check
};

std::vector<Name> withDashes(const std::vector<Name>& ns) {
    std::vector<Name> out = ns;
    for (const Name& n : ns) out.push_back(n + "'");
    return out;
}

GoalText directedText(const std::string& d, const std::string& law = "") {
    const std::size_t bar = d.find('|');
    return GoalText{d.substr(bar + 1), std::u32string(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(bar)), law};
}

// The k-th goal: the directed goals first, then one in four of them
// again, the others random. A directed goal is written "keys|goal": the
// keys move the focus to where the first round starts.
template <class G>
std::function<GoalText(Rand&, std::size_t)> goals(std::function<G(Rand&)> make) {
    return [make](Rand& r, std::size_t k) {
        G g = make(r);
        const std::vector<std::string> fixed = g.directed();
        if (k >= fixed.size() && !r.chance(4)) return GoalText{g.goal(), std::nullopt, ""};
        return directedText(k < fixed.size() ? fixed[k] : r.one(fixed));
    };
}

// With the wide families, from the second goal on, between the family's
// goals (its directed ones first, all of them still): one goal in three
// made from a law (half of them with a thorough first round at the part
// the law meets, half from a random focus and strategy) and one in six
// from the family's binder goals where it has them; the family's own goals
// counted apart.
std::function<GoalText(Rand&, std::size_t)> widened(std::function<GoalText(Rand&, std::size_t)> base,
                                                    std::shared_ptr<const LawGoals> laws,
                                                    std::function<std::string(Rand&)> binders) {
    auto own = std::make_shared<std::size_t>(0);  // the family's goals given so far
    return [=](Rand& r, std::size_t k) {
        if (k > 0 && !laws->empty() && r.chance(3)) {
            const LawGoalText g = laws->goal(r);
            GoalText t = directedText(g.keysAndGoal, g.law);
            if (r.chance(2)) t.startKeys.reset();
            return t;
        }
        if (k > 0 && binders && r.chance(6)) {
            const std::string b = binders(r);
            if (!b.empty()) return directedText(b);
        }
        return base(r, (*own)++);
    };
}

// ---- The shapes check's goals ------------------------------------------------------------------

std::vector<GoalText> directedTexts(const std::vector<std::string>& ds) {
    std::vector<GoalText> out;
    for (const std::string& d : ds) out.push_back(directedText(d));
    return out;
}

// The instances of the stack's laws that the models do not make TRUE, each
// with a thorough first round at the whole and once set up by law-reduce
// from its law; the substitutions of terms that may be undefined.
std::function<std::vector<GoalText>(Rand&)> mathShapes(const StackUnderTest& s, int level) {
    auto laws = std::make_shared<const LawGoals>(s.stack, s.meaning.universe, s.dependable, std::vector<Name>{});
    const StackMeaning m = s.meaning;
    return [laws, m, level](Rand& r) {
        std::vector<GoalText> out;
        for (const LawGoalText& g : laws->falseInstances(r, m)) {
            out.push_back(directedText(g.keysAndGoal, g.law));
            GoalText set = out.back();
            set.fromLaw = true;
            set.startKeys.reset();
            out.push_back(set);
        }
        for (const GoalText& g : directedTexts(MathGoals(r, level, kUndefinedTerms).substitutionGoals()))
            out.push_back(g);
        return out;
    };
}

// The pairs of each kind of definitionUseGoals in a relational family's
// shapes.
constexpr std::size_t kDefinitionUses = 1;

// With kArgumentsUnderBinders, from the second goal on, one goal in five
// an argument under the binders of an abstraction's body, over the vars;
// the base goals (their directed ones first, all of them still) between.
std::function<GoalText(Rand&, std::size_t)> underBinders(std::function<GoalText(Rand&, std::size_t)> base,
                                                         std::vector<std::string> vars, bool sets) {
    if (!kArgumentsUnderBinders) return base;
    auto own = std::make_shared<std::size_t>(0);  // the base goals given so far, directed ones first
    return [=](Rand& r, std::size_t) {
        if (*own > 0 && r.chance(5)) return directedText(argumentBinderGoal(r, vars, sets));
        return base(r, (*own)++);
    };
}

Family math(int level) {
    static const char* const names[] = {"Equality", "Arithmetic", "Sets", "Lists"};
    std::vector<Theory> ts{newPLT("c")};
    if (level >= 3) ts.push_back(theoryLists());
    if (level >= 2) ts.push_back(theorySets());
    if (level >= 1) ts.push_back(theoryArithmetic());
    ts.push_back(theoryEquality());
    ts.push_back(logicProofContext());
    ts.push_back(rootTheory());
    StackMeaning m;
    m.universe = makeUniverse(3, 2, 5);
    StackUnderTest s{names[level], TheoryStack(std::move(ts)), m, {"A", "B", "C", "P", "Q"},
                     {"b", "c", "x", "y", "z", "n", "s", "t", "xs", "ys", "x0", "n0"}, 3};
    static const std::int64_t steps[] = {1500, 1500, 2200, 2200};
    s.meaning.undefinedObservationsFalse = kUndefinedTerms;
    auto base = underBinders(goals<MathGoals>([level](Rand& r) { return MathGoals(r, level, kUndefinedTerms); }),
                             {"x", "y", "z", "n"}, level >= 2);
    if (kWideGoals) {
        auto laws = std::make_shared<LawGoals>(s.stack, s.meaning.universe, s.dependable, std::vector<Name>{});
        laws->undefinableTerms = kUndefinedTerms;
        std::function<std::string(Rand&)> applications;
        if (kUndefinedTerms)
            applications = [level](Rand& r) { return MathGoals(r, level, true).applicationGoal(); };
        base = widened(base, laws, applications);
    }
    return Family{s, base, level >= 1, steps[level], mathShapes(s, level)};
}

Family relational(RelationGoals::Family f) {
    using F = RelationGoals::Family;
    StackMeaning m;
    m.universe = makeUniverse(2, 1, 3);
    std::vector<Theory> ts{newPLT("c")};
    std::string name;
    std::vector<Name> extra;
    std::vector<Name> relations{"A", "B", "C", "P", "Q"};
    switch (f) {
        case F::Utp:
            name = "UTP";
            ts.push_back(utpProofContext());
            m.alphabet = {"b", "c", "ok"};
            extra = {"x", "x'", "y"};
            relations.insert(relations.end(), {"R", "S", "X"});
            break;
        case F::Design:
            name = "XYZDesign";
            ts.push_back(xyzProofContext());
            m.alphabet = {"ok", "x", "y", "z"};
            extra = {"xm", "n"};
            relations.insert(relations.end(), {"R", "P1", "P2", "Q1", "Q2"});
            break;
        case F::Algebra:
        case F::Reactive:
            name = f == F::Reactive ? "R" : "RAlgAxioms";
            if (f == F::Algebra) ts.push_back(rAlgAxProofContext());
            for (const Theory& t : {rProofContext(), utpProofContext(), theoryLists(), theorySets(),
                                    theoryArithmetic(), theoryEquality()})
                ts.push_back(t);
            m.alphabet = {"ok", "wait", "state", "tr", "ref"};
            extra = {"ok0", "tr0"};
            break;
    }
    ts.push_back(logicProofContext());
    ts.push_back(rootTheory());
    std::vector<std::string> values;  // variables of one sort, for argumentBinderGoal
    switch (f) {
        case F::Utp: values = {"b", "c", "ok", "b'"}; break;
        case F::Design: values = {"x", "y", "z", "n"}; break;
        case F::Algebra:
        case F::Reactive: values = {"ok", "wait", "ok'", "ok0"}; break;
    }
    std::vector<Name> dependable = withDashes(m.alphabet);
    dependable.insert(dependable.end(), extra.begin(), extra.end());
    // Read two-valued too: R2 substitutes tr0 ++ (tr' -- tr), undefined
    // where tr is no prefix of tr'.
    m.undefinedObservationsFalse = kUndefinedTerms;
    StackUnderTest s{name, TheoryStack(std::move(ts)), m, relations, dependable, 4};
    // The relational models cost more per step (an intermediate state for
    // each ";").
    const std::int64_t steps = f == F::Utp ? 900 : f == F::Design ? 750 : f == F::Reactive ? 300 : 180;
    auto base = underBinders(goals<RelationGoals>([f](Rand& r) { return RelationGoals(r, f); }), values, false);
    const std::vector<std::pair<Name, Name>> uses = kLexicalDefinitions ? namesDefinitionsUse(s.stack) : std::vector<std::pair<Name, Name>>{};
    if (kWideGoals)
        base = widened(base,
                       std::make_shared<const LawGoals>(s.stack, s.meaning.universe, s.dependable, dependable),
                       [f](Rand& r) { return RelationGoals(r, f).binderGoal(); });
    if (!uses.empty()) {
        // From the second goal on, one in three binds a name another definition uses.
        base = [base, uses](Rand& r, std::size_t k) {
            if (k > 0 && r.chance(3)) return directedText(definitionBinderGoal(r, uses));
            return base(r, k);
        };
    }
    const TheoryStack stack = s.stack;
    return Family{s, base, false, steps,
                  [stack](Rand& r) { return directedTexts(definitionUseGoals(r, stack, kDefinitionUses)); }};
}

// A theory over Arithmetic that defines the constant k and has laws about
// it, the models reading k as its value where no binder binds it: goals
// that bind k (a quantifier, comprehension, abstraction or substitution,
// around the part a law about k meets or inside it), where k is the
// binder's variable, and random goals of Arithmetic.
Family constants() {
    const TheoryStack below{theoryArithmetic(), theoryEquality(), logicProofContext(), rootTheory()};
    const Conv<Theory> defining = theoryTextParser(
        below, "Constants",
        "Constants 1\nSYNTAXFROM Arithmetic Equality Logic\nCONSTDEF\n k ^= 1\nLAWS\n \"k-one\" | k = 1 .\n"
        " \"k-least\" | (forall x @ x = k) == FALSE .\n \"k-twice\" | k + k = 2\nEND\n");
    std::vector<Theory> ts{newPLT("c")};
    if (!convFailed(defining)) ts.push_back(convVal(defining));
    ts.insert(ts.end(), below.begin(), below.end());
    StackMeaning m;
    m.universe = makeUniverse(3, 2, 5);
    if (!convFailed(defining))
        for (const auto& [n, d] : flattenTrie(convVal(defining).consts)) m.constants.emplace_back(n, d);
    StackUnderTest s{"Constants", TheoryStack(std::move(ts)), m, {"A", "B", "P", "Q"}, {"b", "c", "x", "y", "z", "n"}, 3};
    static const std::vector<std::string> directed{
        "2|forall k @ k = 1", "121|(exists k @ ~(k = 1)) == FALSE", "2111|forall k @ k + 0 = 1",
        "|forall k @ k = k", "1|(forall k @ k + k = 2) == TRUE", "|k = 1"};
    static const std::vector<std::string> binders{
        "2|forall k @ @t", "2|exists k @ @t", "1|(forall k @ @t) == (@t)", "11|(!\\ k @ @t)(0)",
        "1|(@t)[ 0//k ]", "2|forall x @ @t", "|{ k | @t @ k } = { x | x = 1 @ x }"};
    static const std::vector<std::string> parts{"k = 1", "k + 0 = 1", "~(k = 1)", "k = x", "x + k = x + 1",
                                                "(k + k = 2) /\\ P"};
    // A binder of k around a random part a law about k meets.
    auto bound = [](Rand& r, std::string t) {
        const std::string part = r.one(parts);
        for (std::size_t at = t.find("@t"); at != std::string::npos; at = t.find("@t", at + part.size()))
            t.replace(at, 2, part);
        return directedText(t);
    };
    auto goal = [bound](Rand& r, std::size_t k) {
        if (k < directed.size()) return directedText(directed[k]);
        if (r.chance(2)) return GoalText{MathGoals(r, 1).goal(), std::nullopt, ""};
        return bound(r, r.one(binders));
    };
    // The shapes: the fixed goals, and each binder around a random part.
    auto shapes = [bound](Rand& r) {
        std::vector<GoalText> out = directedTexts(directed);
        for (const std::string& b : binders) out.push_back(bound(r, b));
        return out;
    };
    return Family{s, goal, true, 600, shapes};
}

std::vector<Family> families() {
    using F = RelationGoals::Family;
    return {math(0), math(1), math(2), math(3), relational(F::Utp), relational(F::Design), relational(F::Reactive),
            relational(F::Algebra), constants()};
}

// Sometimes a side condition on a predicate variable: not free in, covering
// the free variables of, or a condition.
SideCond goalSideCondition(Rand& r, const StackUnderTest& s) {
    if (!r.chance(4) || s.relations.empty()) return SideCond::SCtrue{};
    const Name p = r.one(s.relations);
    const Name v = r.one(s.dependable);
    switch (r.pick(3)) {
        case 0: return SideCond::SCcoverTheFreeOf{MType::PredM, Names{v, r.one(s.dependable)}, p};
        case 1: return SideCond::SCisCond{MType::PredM, p};
        default: return SideCond::SCnotFreeIn{MType::PredM, Names{v}, p};
    }
}

// One goal in four, once theorems have been proved, an instance of one of
// them (its binders capturing at times), made from the stack they joined.
class TheoremGoals {
public:
    explicit TheoremGoals(const StackUnderTest& s) : s_(s) {}
    std::optional<GoalText> goal(Rand& r, const PropertyCheck& check) {
        if (check.theorems().empty() || !r.chance(4)) return std::nullopt;
        if (!laws_ || made_ != check.theorems().size()) {
            std::vector<std::string> names;
            for (const NamedLaw& t : check.theorems()) names.push_back(t.first);
            laws_ = std::make_unique<LawGoals>(check.stack(), s_.meaning.universe, s_.dependable,
                                               withDashes(s_.meaning.alphabet), names);
            made_ = check.theorems().size();
        }
        if (laws_->empty()) return std::nullopt;
        const LawGoalText g = laws_->goal(r);
        GoalText t = directedText(g.keysAndGoal, g.law);
        if (r.chance(2)) t.startKeys.reset();
        return t;
    }

private:
    const StackUnderTest& s_;
    std::unique_ptr<LawGoals> laws_;
    std::size_t made_ = 0;
};

CheckOptions checkOptions(const Family& f) {
    CheckOptions o;
    o.stepKeys = U"sxabADnNrR-<!tTucp";
    o.models = 2;
    o.maxMatches = 6;
    o.keysPerRound = 6;
    o.textCommands = true;
    o.textCommandsPerRound = 3;
    o.lawStrategies = true;
    o.deepMoves = f.expressionLaws;
    o.rounds = 5;
    o.keptFaults = 40;
    o.wide = kWideGoals;
    o.undefinedWitnesses = kUndefinedTerms;
    o.theoremsAsLaws = kTheoremLaws;
    o.exhaustive = f.expressionLaws ? 256 : 64;
    o.samples = f.expressionLaws ? 48 : 16;
#ifndef NDEBUG
    // The checked and sanitizer builds: fewer assignments, one pass of the
    // first round.
    o.thoroughPasses = 1;
    o.models = 1;
    o.exhaustive = 16;
    o.samples = 8;
#endif
    return o;
}

class ProofPropertyTheories : public ::testing::TestWithParam<int> {};

TEST_P(ProofPropertyTheories, NoStepChangesTheMeaningOfTheGoal) {
    const Family f = families()[static_cast<std::size_t>(GetParam())];
    if (!stackChosen(f.stack.name)) GTEST_SKIP() << "not among PELMORA_PROPERTY_STACKS";
#ifdef NDEBUG
    const std::int64_t dflt = f.steps;
#else
    // The checked and sanitizer builds run each step many times slower: a
    // tenth of the steps (and the lighter options of checkOptions).
    const std::int64_t dflt = f.steps / 10;
#endif
    const std::int64_t budget = envNumber("PELMORA_PROPERTY_STEPS", dflt);
    const std::uint64_t seed = static_cast<std::uint64_t>(envNumber("PELMORA_PROPERTY_SEED", 20261217));
    const CheckOptions o = checkOptions(f);
    Tally t;
    Rand r(seed);
    PropertyCheck check(r, f.stack, o, t);
    std::int64_t unread = 0, unreadLawGoals = 0;
    TheoremGoals theorems(f.stack);
    for (std::size_t k = 0; t.applied < budget && t.faultCount < 200; ++k) {
        const std::optional<GoalText> instance = theorems.goal(r, check);
        const GoalText g = instance ? *instance : f.goalText(r, k);
        const Conv<Pred> p = predTextParser(f.stack.stack, "goal", g.text);
        if (convFailed(p) && !g.law.empty()) {
            // A law instance whose replacements do not read back in place.
            ++unreadLawGoals;
            continue;
        }
        if (convFailed(p)) {
            ++unread;
            ASSERT_LT(unread, 50) << "the goals do not read in " << f.stack.name << ": " << g.text << "\n"
                                  << convMsg(p);
            continue;
        }
        check.run(Goal{convVal(p), goalSideCondition(r, f.stack), g.law}, budget, g.startKeys);
    }
    std::cout << tallyLine(f.stack.name, t) << " (seed " << seed << "; " << unreadLawGoals
              << " law instances that did not read back)" << std::endl;
    for (const std::string& fault : t.faults) ADD_FAILURE() << "seed " << seed << " " << fault;
    EXPECT_EQ(t.faultCount, 0);
    if (f.expressionLaws && t.expressionMoves >= 20) {
        EXPECT_GT(t.expressionSteps, 0) << "the focus went into expressions " << t.expressionMoves
                                        << " times, and no law was applied at an expression focus";
    }
}

INSTANTIATE_TEST_SUITE_P(Stacks, ProofPropertyTheories, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return families()[static_cast<std::size_t>(i.param)].stack.name;
                         });

// The shapes in which steps have gone wrong before, each goal of them with
// a thorough first round at the part its keys reach and a round on, in
// every family that has them (Family::shapes); once more, with other
// terms, per 2000 of PELMORA_PROPERTY_STEPS.
class ProofPropertyShapes : public ::testing::TestWithParam<int> {};

TEST_P(ProofPropertyShapes, NoStepChangesTheMeaningOfAShapesGoal) {
    const Family f = families()[static_cast<std::size_t>(GetParam())];
    if (!stackChosen(f.stack.name)) GTEST_SKIP() << "not among PELMORA_PROPERTY_STACKS";
    if (!f.shapes) GTEST_SKIP() << "no shapes";
    CheckOptions o = checkOptions(f);
    o.rounds = 2;
#ifndef NDEBUG
    // The checked and sanitizer builds: one goal in three, its first round alone.
    o.rounds = 1;
    std::size_t k = 0;
#endif
    const std::uint64_t seed = static_cast<std::uint64_t>(envNumber("PELMORA_PROPERTY_SEED", 20261217));
    Tally t;
    Rand r(seed);
    PropertyCheck check(r, f.stack, o, t);
    // With a larger budget, the shapes again with other terms.
    const std::int64_t passes = std::max<std::int64_t>(1, envNumber("PELMORA_PROPERTY_STEPS", 0) / 2000);
    for (std::int64_t pass = 0; pass < passes && t.faultCount < 200; ++pass)
        for (const GoalText& g : f.shapes(r)) {
#ifndef NDEBUG
            if (k++ % 3 != 0) continue;
#endif
            const Conv<Pred> p = predTextParser(f.stack.stack, "goal", g.text);
            ASSERT_FALSE(convFailed(p)) << g.text << "\n" << convMsg(p);
            check.run(Goal{convVal(p), SideCond::SCtrue{}, g.law, g.fromLaw}, t.applied + 400, g.startKeys);
        }
    std::cout << tallyLine(f.stack.name + " shapes", t) << " (seed " << seed << ")" << std::endl;
    for (const std::string& fault : t.faults) ADD_FAILURE() << "seed " << seed << " " << fault;
    EXPECT_EQ(t.faultCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Stacks, ProofPropertyShapes, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return families()[static_cast<std::size_t>(i.param)].stack.name;
                         });

}  // namespace
}  // namespace pel

