// Focusing deep into a goal: following a recorded path down d levels
// (ddownPFocus, as a proof does when it puts the focus back after a step)
// costs time linear in d. Single moves bring every ancestor in step with the
// new focus, so each costs time linear in the depth it starts from.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/Datatypes.h"
#include "engine/Focus.h"

namespace pel {
namespace {

// A goal d levels deep along sub-part 2: A /\ (A => (A /\ (A => ... P))).
Pred deepGoal(std::int32_t d) {
    const Pred a = Pred::Pvar{"A"};
    Pred p = Pred::Pvar{"P"};
    for (std::int32_t i = 0; i < d; ++i)
        p = i % 2 ? Pred(Pred::And{List<Pred>{a, p}}) : Pred(Pred::Imp{a, p});
    return p;
}

void BM_FocusDownPath(benchmark::State& state) {
    const auto d = static_cast<std::int32_t>(state.range(0));
    const Pred top = setPFocus(deepGoal(d));
    const FocusPath path(std::vector<std::int32_t>(static_cast<std::size_t>(d), 2));
    for (auto _ : state) {
        auto r = ddownPFocus(path, top);
        benchmark::DoNotOptimize(r);
    }
    state.SetComplexityN(d);
}
BENCHMARK(BM_FocusDownPath)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// One move down from depth d, for comparison: linear in d.
void BM_FocusOneMoveAtDepth(benchmark::State& state) {
    const auto d = static_cast<std::int32_t>(state.range(0));
    const Pred top = setPFocus(deepGoal(d + 1));
    const Pred at = ddownPFocus(FocusPath(std::vector<std::int32_t>(static_cast<std::size_t>(d), 2)), top).second;
    for (auto _ : state) {
        auto r = downPFocus(2, at);
        benchmark::DoNotOptimize(r);
    }
    state.SetComplexityN(d);
}
BENCHMARK(BM_FocusOneMoveAtDepth)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// Removing a focus d levels deep rebuilds the goal once.
void BM_ClearDeepFocus(benchmark::State& state) {
    const auto d = static_cast<std::int32_t>(state.range(0));
    const Pred at =
        ddownPFocus(FocusPath(std::vector<std::int32_t>(static_cast<std::size_t>(d), 2)), setPFocus(deepGoal(d)))
            .second;
    for (auto _ : state) benchmark::DoNotOptimize(clearPFocus(at));
    state.SetComplexityN(d);
}
BENCHMARK(BM_ClearDeepFocus)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pel
