// Listing the law matches of a proof environment: matchInProofEnv over a
// stack holding the built-in Logic laws (216) and the root theory, for the
// foci of a propositional goal of about 200 nodes. One iteration is the
// whole listing for one focus; the foci are taken in turn.
// Laws are found by findLaws: every candidate use, completed and its side
// condition checked.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "builtin/Logic.h"
#include "core/Builders.h"
#include "core/Walk.h"
#include "theories/MatchEnv.h"

namespace pel {
namespace {

Pred goalOf(std::mt19937& rng, int nodes) {
    auto pick = [&](unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng); };
    std::vector<Pred> pool;
    for (int i = 0; i < nodes / 2; ++i) {
        switch (pick(4)) {
            case 0: pool.push_back(Pred::TRUE{}); break;
            case 1: pool.push_back(Pred::FALSE{}); break;
            default: pool.push_back(Pred::Pvar{std::string(1, static_cast<char>('A' + pick(5)))});
        }
    }
    while (pool.size() > 1) {
        const Pred a = pool.back();
        pool.pop_back();
        const Pred b = pool.back();
        pool.pop_back();
        Pred c;
        switch (pick(5)) {
            case 0: c = mkAnd(List<Pred>{a, b}); break;
            case 1: c = mkOr(List<Pred>{a, b}); break;
            case 2: c = Pred::Imp{a, b}; break;
            case 3: c = Pred::Eqv{a, b}; break;
            default: c = Pred::Not{a}; pool.push_back(b);
        }
        pool.insert(pool.begin() + static_cast<std::ptrdiff_t>(pick(static_cast<unsigned>(pool.size()) + 1)), c);
    }
    return pool.front();
}

void subPreds(const Pred& p, std::vector<Pred>& out) {
    out.push_back(p);
    eachChild(p, [&](const Pred& c) { subPreds(c, out); });
}

void BM_MatchInProofEnv(benchmark::State& state) {
    Theory logic = nmdNullPrfCtxt("Logic");
    logic.laws = logicLawTable();
    const TheoryStack stack{logic, rootTheory()};
    std::mt19937 rng(7);
    const Pred goal = goalOf(rng, 200);
    std::vector<Pred> foci;
    subPreds(goal, foci);
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        const auto ms = matchInProofEnv(SideCond::SCtrue{}, foci[i], stack);
        found += ms.size();
        benchmark::DoNotOptimize(ms);
        i = (i + 1) % foci.size();
    }
    state.counters["foci"] = static_cast<double>(foci.size());
    state.counters["matches_per_listing"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MatchInProofEnv)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pel
