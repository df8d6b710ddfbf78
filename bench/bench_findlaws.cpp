// Listing every law that matches a focus: findLaws over a table of a few
// hundred laws (propositional laws, quantifier laws with side conditions,
// typed equations) against foci at several depths of a 200-node goal, with
// completion, side-condition checks and ranking. Run at 1x, 4x and 16x the
// laws; "per_listing" is the time of one whole listing, "per_attempt" the
// time per candidate use of a law tried. BM_FailedAttempt times attempts
// that fail and counts the allocations they make ("allocs").
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "core/Builders.h"
#include "core/Datatypes.h"
#include "core/Walk.h"
#include "engine/DSL.h"
#include "engine/LawMatch.h"

namespace {
std::atomic<std::int64_t> gAllocs{0};
}  // namespace

// Every allocation counted. g++ takes the frees below for mismatches with
// its own operator new; they pair with the malloc above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace pel {
namespace {

using namespace dsl;

Pred pv(const Name& n) { return Pred::Pvar{n}; }
Pred neg(const Pred& p) { return Pred::Not{p}; }
Expr var(const Name& n) { return Expr::Var{n}; }
Expr evar(const Name& n) { return Expr::Evar{n}; }
SideCond notin(const Name& v, const Name& m) { return SideCond::SCnotFreeIn{MType::PredM, Names{v}, m}; }

// About three hundred laws written with the law-building vocabulary.
std::vector<NamedLaw> baseLaws() {
    std::vector<NamedLaw> laws;
    int n = 0;
    auto add = [&](const Pred& p, const SideCond& sc = SideCond::SCtrue{}) {
        laws.emplace_back("law-" + std::to_string(n++), Law{p, sc});
    };
    const Pred P = pv("P"), Q = pv("Q"), R = pv("R");
    using Bin = Pred (*)(const Pred&, const Pred&);
    const Bin bins[] = {pand, por, pimp, peqv};
    const std::vector<Pred> leaves = {P, Q, Pred::TRUE{}, Pred::FALSE{}, neg(P)};
    // Propositional: equivalences between connectives over the leaves.
    for (Bin op : bins)
        for (const Pred& a : leaves)
            for (const Pred& b : leaves) add(peqv(op(a, b), op(b, a)));
    for (Bin op : bins)
        for (Bin inner : bins) add(peqv(op(P, inner(Q, R)), inner(op(P, Q), op(P, R))));
    for (Bin op : bins) add(peqv(neg(op(P, Q)), op(neg(P), neg(Q))));
    add(peqv(neg(neg(P)), P));
    add(pimp(pand(P, Q), P));
    add(pimp(P, por(P, Q)));
    // Quantifiers, with the side conditions of vacuous quantification,
    // renaming and distribution.
    const std::vector<QVars> qss = {qvar("x"), qvars(Names{"x", "y"}), QVars{{}, Names{"xs"}},
                                    QVars{Names{"x"}, Names{"xs"}}};
    for (const QVars& qs : qss) {
        for (const Pred& body : {P, pand(P, Q), por(P, Q), pimp(P, Q)}) {
            add(peqv(mkForall(qs, body), body), notin("x", "P"));
            add(peqv(mkExists(qs, body), body), notin("x", "P"));
            add(peqv(mkForall(qs, pand(body, R)), pand(mkForall(qs, body), R)), notin("x", "R"));
            add(peqv(mkExists(qs, por(body, R)), por(mkExists(qs, body), R)), notin("x", "R"));
        }
        add(peqv(mkForall(qs, P), neg(mkExists(qs, neg(P)))));
        add(peqv(mkExists1(qs, P), mkExists(qs, P)));
    }
    // Typed equations over arithmetic.
    const Expr E = evar("E"), F = evar("F"), G = evar("G");
    const std::vector<std::pair<Expr, Expr>> eqs = {
        {plus(E, Expr::Num{0}), E},
        {plus(E, F), plus(F, E)},
        {mul(E, Expr::Num{1}), E},
        {mul(E, F), mul(F, E)},
        {mul(E, plus(F, G)), plus(mul(E, F), mul(E, G))},
        {plus(plus(E, F), G), plus(E, plus(F, G))},
        {mul(mul(E, F), G), mul(E, mul(F, G))},
        {minus(E, E), Expr::Num{0}},
        {Expr::Cond{P, E, E}, E},
        {dsl::neg(dsl::neg(E)), E},
    };
    for (const auto& [a, b] : eqs) {
        add(equalZ(a, b));
        add(peqv(Pred::Obs{Type::B{}, eq(a, b)}, Pred::Obs{Type::B{}, eq(b, a)}));
        add(pimp(equalZ(a, b), Pred::Obs{Type::B{}, eq(b, a)}));
    }
    return laws;
}

LawTable lawsTimes(int k) {
    const auto base = baseLaws();
    std::vector<NamedLaw> out;
    for (int i = 0; i < k; ++i)
        for (const auto& [name, law] : base) out.emplace_back(name + "." + std::to_string(i), law);
    return LawTable(std::move(out));
}

// A goal of about 200 nodes from a fixed seed.
class GoalMaker {
public:
    explicit GoalMaker(std::uint32_t seed) : rng_(seed) {}
    Pred pred(int depth) {
        if (depth == 0) return leaf();
        switch (pick(9)) {
            case 0:
            case 1: return pand(pred(depth - 1), pred(depth - 1));
            case 2: return por(pred(depth - 1), pred(depth - 1));
            case 3: return pimp(pred(depth - 1), pred(depth - 1));
            case 4: return peqv(pred(depth - 1), pred(depth - 1));
            case 5: return neg(pred(depth - 1));
            case 6: return mkForall(qvar(name()), pred(depth - 1));
            case 7: return mkExists(qvars(Names{name(), name()}), pred(depth - 1));
            default: return leaf();
        }
    }

private:
    Pred leaf() {
        switch (pick(4)) {
            case 0: return Pred::TRUE{};
            case 1: return pv(std::string(1, static_cast<char>('A' + pick(6))));
            default: return equalZ(expr(2), expr(2));
        }
    }
    Expr expr(int depth) {
        if (depth == 0 || pick(3) == 0) return pick(2) ? var(name()) : Expr::Num{static_cast<std::int32_t>(pick(3))};
        return pick(2) ? plus(expr(depth - 1), expr(depth - 1)) : mul(expr(depth - 1), expr(depth - 1));
    }
    Name name() { return std::string(1, static_cast<char>('a' + pick(8))); }
    unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }
    std::mt19937 rng_;
};

int predSize(const Pred& p) {
    int n = 1;
    eachChild(p, Overload{[&](const Pred& c) { n += predSize(c); }, [&](const Expr&) { ++n; }});
    return n;
}

// The first goal of the seeds with size in [180, 240].
Pred goal() {
    for (std::uint32_t seed = 1;; ++seed) {
        GoalMaker g(seed);
        const Pred p = g.pred(7);
        const int n = predSize(p);
        if (n >= 180 && n <= 240) return p;
    }
}

// The sub-predicates at depths 0, 1, 2, 4 and 6 (the first of each).
std::vector<Pred> foci(const Pred& g) {
    std::vector<Pred> out;
    std::vector<int> wanted{0, 1, 2, 4, 6};
    std::vector<bool> seen(7, false);
    auto walk = [&](auto&& self, const Pred& p, int d) -> void {
        if (d < 7 && !seen[static_cast<std::size_t>(d)]) {
            for (int w : wanted)
                if (w == d) {
                    seen[static_cast<std::size_t>(d)] = true;
                    out.push_back(p);
                }
        }
        eachChild(p, Overload{[&](const Pred& c) { self(self, c, d + 1); }, [](const Expr&) {}});
    };
    walk(walk, g, 0);
    return out;
}

int candidates(const LawTable& laws) {
    int n = 0;
    for (const auto& [name, law] : laws) n += static_cast<int>(lawCandidates(law).size());
    return n;
}

void BM_FindLaws(benchmark::State& state) {
    const LawTable laws = lawsTimes(static_cast<int>(state.range(0)));
    const MatchContext mctx{};
    const std::vector<Pred> fs = foci(goal());
    const SideCond sc = SideCond::SCtrue{};
    std::int64_t found = 0;
    for (auto _ : state)
        for (const Pred& f : fs) {
            const auto ms = findLaws(mctx, sc, f, laws);
            found += static_cast<std::int64_t>(ms.size());
            benchmark::DoNotOptimize(ms);
        }
    const double listings = static_cast<double>(state.iterations()) * static_cast<double>(fs.size());
    state.counters["laws"] = static_cast<double>(laws.size());
    state.counters["matches_per_listing"] = static_cast<double>(found) / listings;
    state.counters["per_listing"] = benchmark::Counter(listings, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_attempt"] = benchmark::Counter(listings * candidates(laws),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindLaws)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// Candidate attempts that fail: at the root, and after matching part of the
// pattern.
void BM_FailedAttempt(benchmark::State& state) {
    const MatchContext mctx{};
    const SideCond sc = SideCond::SCtrue{};
    const Pred target = pand(pv("A"), por(pv("B"), Pred::TRUE{}));
    const std::vector<Law> laws = {
        {por(pv("P"), pv("Q")), SideCond::SCtrue{}},                        // root form differs
        {pand(pv("P"), pand(pv("Q"), pv("R"))), SideCond::SCtrue{}},        // differs inside
        {pand(pv("P"), por(pv("P"), pv("Q"))), SideCond::SCtrue{}},         // P bound twice
        {mkForall(qvar("x"), pv("P")), notin("x", "P")},                    // quantifier against And
    };
    std::int64_t allocs = 0, attempts = 0;
    for (auto _ : state) {
        const std::int64_t before = gAllocs.load(std::memory_order_relaxed);
        for (const Law& l : laws) benchmark::DoNotOptimize(lawMatch(mctx, sc, target, l));
        allocs += gAllocs.load(std::memory_order_relaxed) - before;
        attempts += static_cast<std::int64_t>(laws.size());
    }
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(attempts);
    state.counters["per_attempt"] = benchmark::Counter(static_cast<double>(attempts),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FailedAttempt);

}  // namespace
}  // namespace pel
