// Law matching speed: a few hundred law patterns (propositional, quantifier
// and equality laws) matched against every sub-predicate of a large goal.
// Reports the time per match attempt ("per_attempt", in seconds).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/Builders.h"
#include "core/Datatypes.h"
#include "core/Walk.h"
#include "engine/Instantiate.h"
#include "engine/Match.h"

namespace pel {
namespace {

Pred pv(const Name& n) { return Pred::Pvar{n}; }
Pred neg(const Pred& p) { return Pred::Not{p}; }
Pred conj(const Pred& a, const Pred& b) { return mkAnd(List<Pred>{a, b}); }
Pred disj(const Pred& a, const Pred& b) { return mkOr(List<Pred>{a, b}); }
Pred imp(const Pred& a, const Pred& b) { return Pred::Imp{a, b}; }
Pred eqv(const Pred& a, const Pred& b) { return Pred::Eqv{a, b}; }
Expr var(const Name& n) { return Expr::Var{n}; }
Expr evar(const Name& n) { return Expr::Evar{n}; }
Pred obsEq(const Expr& a, const Expr& b) { return Pred::Obs{Type::B{}, Expr::Equal{a, b}}; }
// Patterns and goals both build sums and products through add and mul. That keeps the operator
// name and number the same on both sides; changing them in one place only would change which laws
// match.
Expr add(const Expr& a, const Expr& b) { return Expr::Bin{"+", 160, a, b}; }
Expr mul(const Expr& a, const Expr& b) { return Expr::Bin{"*", 170, a, b}; }

using Bin = Pred (*)(const Pred&, const Pred&);
// Plain function pointers let the pattern loops run over the connectives. A fifth entry would
// enlarge each of those loops, and with them the number of attempts.
const Bin kBins[] = {conj, disj, imp, eqv};

// Builds the patterns by combination, 324 in all: 100 connectives over leaf pairs, 32 nested ones,
// 4 negated, 4 single forms, 124 with quantifiers and 60 from equations. The count is a factor of
// the total work, so an added pattern lengthens the whole run.
std::vector<Pred> lawPatterns() {
    std::vector<Pred> laws;
    const Pred P = pv("P"), Q = pv("Q"), R = pv("R");
    const std::vector<Pred> leaves = {P, Q, Pred::TRUE{}, Pred::FALSE{}, neg(P)};
    // Propositional: every connective over every pair of leaves, and one
    // level deeper on the right.
    for (Bin op : kBins)
        for (const Pred& a : leaves)
            for (const Pred& b : leaves) laws.push_back(op(a, b));
    // Four outer connectives, four inner ones and two left sides give 4 * 4 * 2 = 32 patterns.
    for (Bin op : kBins)
        for (Bin inner : kBins)
            for (const Pred& a : {P, neg(P)}) laws.push_back(op(a, inner(Q, R)));
    for (Bin op : kBins) laws.push_back(neg(op(P, Q)));
    laws.push_back(neg(neg(P)));
    laws.push_back(Pred::If{pv("C"), P, P});
    laws.push_back(Pred::If{Pred::TRUE{}, P, Q});
    laws.push_back(Pred::If{Pred::FALSE{}, P, Q});
    // Quantifiers, over single variables, several variables and list variables.
    const std::vector<QVars> qss = {qvar("x"), qvars(Names{"x", "y"}), qvarr("xs"), QVars{Names{"x"}, Names{"xs"}}};
    // Each variable list yields 31 patterns: seven bodies in four forms, with the range either
    // TRUE or the variable R, then three single ones.
    for (const QVars& qs : qss) {
        const Pred bodies[] = {P, conj(P, Q), disj(P, Q), imp(P, Q), neg(P), Pred::TRUE{}, obsEq(var("x"), evar("E"))};
        for (const Pred& body : bodies) {
            laws.push_back(Pred::Forall{qs, Pred::TRUE{}, body});
            laws.push_back(Pred::Exists{qs, Pred::TRUE{}, body});
            laws.push_back(Pred::Forall{qs, R, body});
            laws.push_back(Pred::Exists{qs, R, body});
        }
        laws.push_back(Pred::Exists1{qs, Pred::TRUE{}, P});
        laws.push_back(neg(Pred::Forall{qs, Pred::TRUE{}, neg(P)}));
        laws.push_back(Pred::Forall{qs, Pred::TRUE{}, Pred::Sub{P, mkSubs(evar("E"), Name("x"))}});
    }
    // Equality and arithmetic.
    const std::vector<std::pair<Expr, Expr>> eqs = {
        {evar("E"), evar("E")},
        {evar("E"), evar("F")},
        {var("x"), evar("E")},
        {add(evar("E"), Expr::Num{0}), evar("E")},
        {add(evar("E"), evar("F")), add(evar("F"), evar("E"))},
        {mul(evar("E"), Expr::Num{1}), evar("E")},
        {mul(evar("E"), add(evar("F"), evar("G"))), add(mul(evar("E"), evar("F")), mul(evar("E"), evar("G")))},
        {add(add(evar("E"), evar("F")), evar("G")), add(evar("E"), add(evar("F"), evar("G")))},
        {Expr::Cond{P, evar("E"), evar("E")}, evar("E")},
        {Expr::Esub{evar("E"), mkSubs(evar("F"), Name("x"))}, evar("G")},
    };
    // Each pair gives six patterns, with the equation written both ways round. For the pair E, E
    // both ways are the same, so the table holds a duplicate, which counts as a separate attempt.
    for (const auto& [a, b] : eqs) {
        laws.push_back(obsEq(a, b));
        laws.push_back(obsEq(b, a));
        laws.push_back(neg(obsEq(a, b)));
        laws.push_back(Pred::Defd{Type::Tarb{}, a});
        laws.push_back(conj(obsEq(a, b), P));
        laws.push_back(imp(obsEq(a, b), P));
    }
    return laws;
}

// A large goal, built from a fixed seed: connectives, quantifiers,
// substitutions and equations over arithmetic.
class GoalMaker {
public:
    // The same seed replays the same stream of picks, which keeps runs comparable. Adding,
    // removing or reordering picks changes the goal that comes out.
    explicit GoalMaker(std::uint32_t seed) : rng_(seed) {}

    // Depth falls by one at each level and zero forces a leaf, so the recursion ends. Of the ten
    // picks two give a conjunction and one stops early at a leaf, so branches differ in length.
    Pred pred(int depth) {
        if (depth == 0) return leaf();
        switch (pick(10)) {
            case 0:
            case 1:
                return conj(pred(depth - 1), pred(depth - 1));
            case 2:
                return disj(pred(depth - 1), pred(depth - 1));
            case 3:
                return imp(pred(depth - 1), pred(depth - 1));
            case 4:
                return eqv(pred(depth - 1), pred(depth - 1));
            case 5:
                return neg(pred(depth - 1));
            case 6:
                return Pred::Forall{qvar(name()), Pred::TRUE{}, pred(depth - 1)};
            case 7:
                return Pred::Exists{qvars(Names{name(), name()}), leaf(), pred(depth - 1)};
            case 8:
                return Pred::Sub{pred(depth - 1), mkSubs(expr(2), name())};
            default:
                return leaf();
        }
    }

private:
    Pred leaf() {
        // Picks 3 and 4 both fall to the default, so two leaves in five are equations; the rest
        // are constants or variables A to F.
        switch (pick(5)) {
            case 0:
                return Pred::TRUE{};
            case 1:
                return Pred::FALSE{};
            case 2:
                return pv(std::string(1, static_cast<char>('A' + pick(6))));
            default:
                return obsEq(expr(3), expr(3));
        }
    }
    Expr expr(int depth) {
        // Above depth zero, one pick in three still ends the expression. Numbers are 0, 1 or 2, so
        // the 0 and 1 in the arithmetic patterns can turn up in the goal.
        if (depth == 0 || pick(3) == 0) return pick(2) ? var(name()) : Expr::Num{static_cast<std::int32_t>(pick(3))};
        return pick(2) ? add(expr(depth - 1), expr(depth - 1)) : mul(expr(depth - 1), expr(depth - 1));
    }
    Name name() { return std::string(1, static_cast<char>('a' + pick(8))); }
    // Gives a value from 0 to n - 1. n must be at least 1, since n - 1 on an unsigned zero wraps
    // round to the largest value.
    unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }

    std::mt19937 rng_;
};

// Adds p before its children, so the whole predicate comes first in out. It appends without
// clearing, which lets the fixture gather several parts in one vector.
void subPreds(const Pred& p, std::vector<Pred>& out) {
    out.push_back(p);
    eachChild(p, [&](const Pred& q) { subPreds(q, out); });
}

struct Fixture {
    MatchContext ctx;
    std::vector<Pred> laws = lawPatterns();
    std::vector<Pred> targets;

    Fixture() {
        // These names are longer than the single letters the goal maker uses, so no generated
        // variable coincides with a known one.
        ctx.knownObs = {lbuild(TrieEntries<Type>{{"ok", Type::B{}}, {"ok'", Type::B{}}})};
        ctx.knownPreds = {lbuild(TrieEntries<Pred>{{"II", Pred::TRUE{}}})};
        GoalMaker maker(20100823);
        std::vector<Pred> parts;
        // Here targets serves only as a running count. Whole parts are added until it reaches
        // 20,000, so the last one usually overshoots.
        while (targets.size() < 20000) {
            parts.push_back(maker.pred(9));
            subPreds(parts.back(), targets);
        }
        const Pred goal = mkAnd(List<Pred>(parts));
        // The first collection is thrown away and made again from the joined goal, so that the
        // conjunction itself is a target too.
        targets.clear();
        subPreds(goal, targets);
    }
};

// The fixture is built once, on the first call, and then shared by both benchmarks. It lives until
// the program ends, so references and pointers into it stay valid.
const Fixture& fixture() {
    static const Fixture f;
    return f;
}

void BM_MatchLawsAgainstGoal(benchmark::State& state) {
    const Fixture& f = fixture();
    const std::int64_t attempts = static_cast<std::int64_t>(f.laws.size() * f.targets.size());
    std::int64_t matched = 0;
    for (auto _ : state) {
        // Starting from zero in each iteration makes the reported count that of one pass, however
        // many iterations run.
        matched = 0;
        for (const Pred& t : f.targets)
            for (const Pred& law : f.laws)
                if (pMatch(f.ctx, t, law)) ++matched;
        benchmark::DoNotOptimize(matched);
    }
    state.counters["laws"] = static_cast<double>(f.laws.size());
    state.counters["targets"] = static_cast<double>(f.targets.size());
    state.counters["matches"] = static_cast<double>(matched);
    // The invariant rate multiplies by the iterations and divides by the time; inverting it gives
    // seconds per attempt. For example, a pass of 0.648 s over 6,480,000 attempts shows as 100 ns.
    state.counters["per_attempt"] =
        benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_MatchLawsAgainstGoal)->Unit(benchmark::kMillisecond);

// Successful matches only, each followed by instantiating the law.
void BM_MatchAndInstantiate(benchmark::State& state) {
    const Fixture& f = fixture();
    // Holds pointers into the fixture's vectors, which do not change after construction. The
    // search for hits runs before the timed loop, so failed attempts are left out of the time.
    std::vector<std::pair<const Pred*, const Pred*>> hits;
    for (const Pred& t : f.targets)
        for (const Pred& law : f.laws)
            if (pMatch(f.ctx, t, law)) hits.emplace_back(&t, &law);
    for (auto _ : state) {
        for (const auto& [t, law] : hits) {
            // The bindings are read without a test because hits holds only pairs that matched
            // before with the same context.
            MatchResult r = pMatch(f.ctx, *t, *law);
            benchmark::DoNotOptimize(buildPred(r->binds, *law));
        }
    }
    // The figure covers one match together with building its instance, not the match alone.
    state.counters["per_match"] = benchmark::Counter(static_cast<double>(hits.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_MatchAndInstantiate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pel
