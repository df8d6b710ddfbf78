// Unbounded integers read and print in time linear in their digits; deep Z
// syntax compares and prints without recursion.
#include <benchmark/benchmark.h>

#include <string>

#include "latex/BigInt.h"
#include "latex/read/ZHelpers.h"
#include "latex/read/ZSyntax.h"

using namespace pel;

namespace {

// The digits run 1 to 9 and start again, so n = 11 gives 12345678912. No zero occurs, hence no
// leading zero, and the number really has n digits.
std::string digits(std::size_t n) {
    std::string s(n, '0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('1' + i % 9);
    return s;
}

void BM_BigIntFromDecimal(benchmark::State& state) {
    const std::string s = digits(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(BigInt::fromDecimal(s));
    state.SetComplexityN(state.range(0));
}
// Sizes go up by a factor of four from 1,024 to 1,048,576 digits, and the fit to oN shows whether
// the time stays linear.
BENCHMARK(BM_BigIntFromDecimal)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

void BM_BigIntToString(benchmark::State& state) {
    // Parsing happens before the loop, so only printing is timed. The dereference relies on the
    // parse succeeding, which needs digits to yield a valid decimal string.
    const BigInt n = *BigInt::fromDecimal(digits(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(n.toString());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BigIntToString)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

// Wraps ztrue in n negations with a loop, so building needs no recursion; n = 0 gives plain ztrue.
ZPred negations(std::int64_t n) {
    ZPred p = ztrue();
    for (std::int64_t i = 0; i < n; ++i) p = ZPred::ZNot{p};
    return p;
}

void BM_ZPredCompareDeep(benchmark::State& state) {
    // The two chains come from separate calls and are equal down to the innermost ztrue, so no
    // difference can end the comparison early.
    const ZPred a = negations(state.range(0));
    const ZPred b = negations(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(a == b);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ZPredCompareDeep)->RangeMultiplier(4)->Range(1 << 8, 1 << 14)->Complexity(benchmark::oN);

void BM_ZPredShowDeep(benchmark::State& state) {
    const ZPred a = negations(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(showZPred(a));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ZPredShowDeep)->RangeMultiplier(4)->Range(1 << 8, 1 << 14)->Complexity(benchmark::oN);

}  // namespace
