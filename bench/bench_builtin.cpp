// Building the built-in theories from scratch, through the uncached build
// functions. Target: every built-in theory in under 20 ms.
#include <benchmark/benchmark.h>

#include "builtin/Logic.h"
#include "builtin/Mathematics.h"
#include "builtin/QW.h"
#include "builtin/R.h"
#include "builtin/RAlg.h"
#include "builtin/UTP.h"

using namespace pel;

namespace {

// Each pass of the loop builds the context anew. DoNotOptimize makes the result count as used, so
// the compiler cannot drop the build as dead work.
void BM_LogicProofContext(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(makeLogicProofContext());
}
// Times are shown in microseconds, so the 20 ms target reads as 20,000 in the report.
BENCHMARK(BM_LogicProofContext)->Unit(benchmark::kMicrosecond);

void BM_QwTheories(benchmark::State& state) {
    // One iteration makes all four contexts, so the reported time is their sum. Divide by four for
    // an average; a single slow build does not show up by itself here.
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeQw3001ProofContext());
        benchmark::DoNotOptimize(makeQwFullProofContext());
        benchmark::DoNotOptimize(makeQwLogicProofContext());
        benchmark::DoNotOptimize(makeQwLogicAllProofContext());
    }
}
BENCHMARK(BM_QwTheories)->Unit(benchmark::kMicrosecond);

void BM_MathTheories(benchmark::State& state) {
    // Five builds make up one iteration. A change to the list changes what the figure means, so
    // results from before and after it cannot be compared.
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeTheoryEquality());
        benchmark::DoNotOptimize(makeTheoryArithmetic());
        benchmark::DoNotOptimize(makeTheorySets());
        benchmark::DoNotOptimize(makeTheoryLists());
        benchmark::DoNotOptimize(makeTheory7QC52Lists());
    }
}
BENCHMARK(BM_MathTheories)->Unit(benchmark::kMicrosecond);

void BM_UtpTheories(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeUtpProofContext());
        benchmark::DoNotOptimize(makeXyzProofContext());
        benchmark::DoNotOptimize(makeRProofContext());
        benchmark::DoNotOptimize(makeRAlgAxProofContext());
        benchmark::DoNotOptimize(makeRAlgCjProofContext());
    }
}
BENCHMARK(BM_UtpTheories)->Unit(benchmark::kMicrosecond);

// Everything built-in, as a cold start builds it.
void BM_AllBuiltin(benchmark::State& state) {
    // One iteration runs the fifteen builders timed in the groups above: five mathematical, five
    // from the UTP group, then logic and the four QW ones. The list is kept by hand, so a new
    // builder has to be added both here and in its group, or the total falls short of a cold
    // start.
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeTheoryEquality());
        benchmark::DoNotOptimize(makeTheoryArithmetic());
        benchmark::DoNotOptimize(makeTheorySets());
        benchmark::DoNotOptimize(makeTheoryLists());
        benchmark::DoNotOptimize(makeTheory7QC52Lists());
        benchmark::DoNotOptimize(makeUtpProofContext());
        benchmark::DoNotOptimize(makeXyzProofContext());
        benchmark::DoNotOptimize(makeRProofContext());
        benchmark::DoNotOptimize(makeRAlgAxProofContext());
        benchmark::DoNotOptimize(makeRAlgCjProofContext());
        benchmark::DoNotOptimize(makeLogicProofContext());
        benchmark::DoNotOptimize(makeQw3001ProofContext());
        benchmark::DoNotOptimize(makeQwFullProofContext());
        benchmark::DoNotOptimize(makeQwLogicProofContext());
        benchmark::DoNotOptimize(makeQwLogicAllProofContext());
    }
}
BENCHMARK(BM_AllBuiltin)->Unit(benchmark::kMicrosecond);

}  // namespace
