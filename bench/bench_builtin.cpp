// Building the built-in theories' tables from scratch, through the uncached
// build functions. Target: every built-in theory in under 20 ms.
#include <benchmark/benchmark.h>

#include "builtin/Logic.h"
#include "builtin/QW.h"

using namespace pel;

namespace {

void BM_LogicLawTable(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(makeLogicLawTable());
}
BENCHMARK(BM_LogicLawTable)->Unit(benchmark::kMicrosecond);

void BM_QwTables(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeQwLogicLawTable());
        benchmark::DoNotOptimize(makeQwConjAsLawTable());
        benchmark::DoNotOptimize(makeQwConjTable());
        benchmark::DoNotOptimize(qwlogic::makeQwConjAsLawTable());
        benchmark::DoNotOptimize(qwlogic::makeQwConjTable());
    }
}
BENCHMARK(BM_QwTables)->Unit(benchmark::kMicrosecond);

// Everything built-in, as a cold start builds it.
void BM_AllBuiltin(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeLogicLawTable());
        benchmark::DoNotOptimize(makeQwLogicLawTable());
        benchmark::DoNotOptimize(makeQwConjAsLawTable());
        benchmark::DoNotOptimize(makeQwConjTable());
        benchmark::DoNotOptimize(qwlogic::makeQwConjAsLawTable());
        benchmark::DoNotOptimize(qwlogic::makeQwConjTable());
    }
}
BENCHMARK(BM_AllBuiltin)->Unit(benchmark::kMicrosecond);

}  // namespace
