// Manipulation speed: substitution through a large goal with quantifiers
// that need renaming, side-condition normalisation, and the join of a long
// chain of one-entry law tables (as the built-in theories declare them).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/DSL.h"
#include "engine/Manipulation.h"

namespace pel {
namespace {

using namespace pel::dsl;

Expr var(const Name& n) { return Expr::Var{n}; }

// A balanced goal of 2^depth leaves; every third level a quantifier over x.
Pred goal(int depth, int& k) {
    if (depth == 0) {
        ++k;
        return equal(plus(var("x"), var("y")), Expr::Num{k});
    }
    Pred a = goal(depth - 1, k), b = goal(depth - 1, k);
    Pred p = depth % 2 ? pand(a, b) : pimp(a, por(b, pA));
    if (depth % 3 == 0) p = mkForall(qvar("x"), p);
    return p;
}

void BM_PredOSub(benchmark::State& state) {
    int k = 0;
    const Pred p = goal(static_cast<int>(state.range(0)), k);
    const ESubst s = indSub(plus(var("x"), one), "y");
    const SideCond sc = SideCond::SCnotFreeIn{MType::PredM, Names{"y"}, "A"};
    for (auto _ : state) benchmark::DoNotOptimize(predOSub(sc, s, p));
    state.SetItemsProcessed(state.iterations() * k);
}
BENCHMARK(BM_PredOSub)->Arg(6)->Arg(10);

void BM_NormaliseSC(benchmark::State& state) {
    std::vector<SideCond> cs;
    for (int i = 0; i < state.range(0); ++i) {
        const std::string m = "M" + std::to_string(i % 7);
        cs.push_back(SideCond::SCnotFreeIn{MType::PredM, Names{"v" + std::to_string(i)}, m});
        cs.push_back(SideCond::SCcoverTheFreeOf{MType::ExprM, Names{"a", "b", "v" + std::to_string(i)}, m});
    }
    const SideCond sc = SideCond::SCAnd{List<SideCond>(std::move(cs))};
    for (auto _ : state) benchmark::DoNotOptimize(normaliseSC(sc));
}
BENCHMARK(BM_NormaliseSC)->Arg(10)->Arg(100);

void BM_LawChain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        LawTable t;
        for (int i = n; i-- > 0;) t = lawMerge(freelaw("law-" + std::to_string((i * 7919) % n), pand(pA, pB)), t);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_LawChain)->Arg(216);

}  // namespace
}  // namespace pel
