// Tables: building, look-up, merging and maximal-munch splitting.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/Tables.h"

using namespace pel;

namespace {

// n distinct keys of a few letters each, in a scrambled order.
std::vector<std::string> keys(int n) {
    std::vector<std::string> ks;
    ks.reserve(static_cast<std::size_t>(n));
    unsigned x = 12345;
    for (int i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps on overflow, so the sequence is well defined and the keys are
        // the same on every run.
        x = x * 1103515245u + 12345u;
        std::string k = "k" + std::to_string(i);
        // The index already keeps the keys distinct. The letter is taken above the low 16 bits,
        // because the low bits of such a generator repeat after short cycles.
        k += static_cast<char>('a' + (x >> 16) % 26);
        ks.push_back(k);
    }
    return ks;
}

Trie<int> table(const std::vector<std::string>& ks) {
    Trie<int> t;
    for (std::size_t i = 0; i < ks.size(); ++i) t = tupdate(ks[i], static_cast<int>(i), t);
    return t;
}

void BM_Build(benchmark::State& state) {
    const auto ks = keys(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(table(ks));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Build)->Arg(100)->Arg(1000);

void BM_Lookup(benchmark::State& state) {
    const auto ks = keys(static_cast<int>(state.range(0)));
    const Trie<int> t = table(ks);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tfind(t, ks[i]));
        // Wraps round the keys, so each look-up is a hit; ks must not be empty, or the remainder
        // divides by zero.
        i = (i + 1) % ks.size();
    }
}
BENCHMARK(BM_Lookup)->Arg(100)->Arg(1000);

void BM_Merge(benchmark::State& state) {
    const auto ks = keys(static_cast<int>(state.range(0)));
    // The two key ranges overlap: for 100 keys a holds 0 to 49 and b holds 33 to 99, so 17 keys
    // lie in both tables with different values (key 33 maps to 33 and to 0).
    const std::vector<std::string> a(ks.begin(), ks.begin() + static_cast<std::ptrdiff_t>(ks.size() / 2));
    const std::vector<std::string> b(ks.begin() + static_cast<std::ptrdiff_t>(ks.size() / 3), ks.end());
    const Trie<int> t1 = table(a), t2 = table(b);
    for (auto _ : state) benchmark::DoNotOptimize(tmerge(t1, t2));
}
BENCHMARK(BM_Merge)->Arg(100)->Arg(1000);

void BM_MaximalMunches(benchmark::State& state) {
    const Trie<int> syms = lbuild<int>({{"<", 1}, {"<=", 2}, {"==", 3}, {"=", 4}, {"=>", 5}, {"<==>", 6}, {"/\\", 7}});
    std::string text;
    // Ten characters a round, 1000 in all. "<==" is no entry itself, so finding "<==>" means
    // reading on past it.
    for (int i = 0; i < 100; ++i) text += "<==>x/\\y=>";
    for (auto _ : state) benchmark::DoNotOptimize(maximalMunches(syms, text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_MaximalMunches);

}  // namespace
