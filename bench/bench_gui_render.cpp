// Painting a frame: the goal panel's focused predicate and a theory tab.
//
// The goal of a 200-node predicate (times 1, 4, 16), printed with its focus
// three levels down, is painted as the goal panel paints it: split into
// lines and segments, measured and drawn. A theory tab of 200 rows of three
// cells (times 1, 4, 16) is laid out, painted and hit-tested. Each must stay
// well within one frame (16 ms) and grow linearly. The recording canvas
// counts calls without keeping them, so the renderer's own cost is measured.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Datatypes.h"
#include "engine/Focus.h"
#include "gui/render/LumvaleRender.h"
#include "gui/render/RecordingCanvas.h"
#include "syntax/Print.h"

namespace pel {
namespace {

// A balanced predicate of `nodes` nodes: implications, conjunctions and
// disjunctions over predicate variables.
Pred balanced(std::int32_t nodes, std::int32_t& serial) {
    if (nodes <= 1) return Pred::Pvar{"P" + std::to_string(serial++)};
    const std::int32_t left = (nodes - 1) / 2;
    const Pred l = balanced(left, serial);
    const Pred r = balanced(nodes - 1 - left, serial);
    switch (serial % 3) {
        case 0: return Pred::Imp{l, r};
        case 1: return Pred::And{List<Pred>{l, r}};
        default: return Pred::Or{List<Pred>{l, r}};
    }
}

std::string focusedGoalText(std::int32_t nodes) {
    std::int32_t serial = 0;
    const Pred goal = setPFocus(balanced(nodes, serial));
    const auto [ok, focused] = ddownPFocus(FocusPath{1, 2, 1}, goal);
    if (!ok) fatal("bench_gui_render: the goal has no sub-part at 1, 2, 1");
    return predText(focused);
}

void BM_PaintFocusedGoal(benchmark::State& state) {
    const auto nodes = static_cast<std::int32_t>(200 * state.range(0));
    const std::string text = focusedGoalText(nodes);
    RecordingCanvas cv;
    cv.setRecording(false);
    for (auto _ : state) {
        paintText(defaultFont(), text, cv, Rect{0, 0, 800, 600});
        benchmark::DoNotOptimize(cv.callCount());
    }
    state.counters["chars"] = static_cast<double>(text.size());
    state.SetComplexityN(nodes);
}
BENCHMARK(BM_PaintFocusedGoal)
    ->Arg(1)->Arg(4)->Arg(16)
    ->Complexity(benchmark::oN)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// A theory tab: a title over a ruled table of law name, law and side
// condition, as the theory window builds it.
DrawSpec theoryTab(std::int32_t rows) {
    std::vector<List<DrawSpec>> cells;
    cells.reserve(static_cast<std::size_t>(rows));
    for (std::int32_t i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        cells.push_back(List<DrawSpec>{DrawSpec::DrawText{{}, "law_" + n},
                                       DrawSpec::DrawText{{}, "P" + n + " /\\ Q" + n + " == Q" + n + " /\\ P" + n},
                                       DrawSpec::DrawText{{}, "x" + n + " \\notin Q" + n}});
    }
    const DrawSpec table =
        drawVTable(defaultVTStyle, 3, DrawTight, DrawTight, true, List<List<DrawSpec>>(std::move(cells)));
    return DrawSpec::DrawVert{defaultVertStyle, DrawCentre,
                              List<DrawSpec>{DrawSpec::DrawChars{defaultTextStyle(), "Laws"}, table}};
}

void BM_PaintTheoryTab(benchmark::State& state) {
    const auto rows = static_cast<std::int32_t>(200 * state.range(0));
    const DrawSpec spec = theoryTab(rows);
    RecordingCanvas cv;
    cv.setRecording(false);
    const Point origin{30, 30};
    for (auto _ : state) {
        const BB bb = drawSpecBB(cv, spec);
        drawSpec(spec, bb, origin, cv, Rect{0, 0, 800, 600});
        const Size size = getbb(bb);
        // A click on the last row's law.
        auto hit = pointLookup(Point{origin.x + size.w / 2, origin.y + size.h - 8}, spec, bb, origin);
        benchmark::DoNotOptimize(hit);
    }
    state.SetComplexityN(rows);
}
BENCHMARK(BM_PaintTheoryTab)
    ->Arg(1)->Arg(4)->Arg(16)
    ->Complexity(benchmark::oN)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pel
