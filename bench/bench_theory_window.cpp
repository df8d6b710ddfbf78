// The theory window's LAWS page of "Logic" (216 laws): building its picture
// with every law printed (what each paint does before layout), and mapping a
// click to a law row through the stored picture (what a right click does).
// Targets: under 5 ms for the picture, under 50 us for a row lookup.
#include <benchmark/benchmark.h>

#include <memory>

#include "builtin/Logic.h"
#include "tests/support/gui/DialogsFake.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/render/RecordingCanvas.h"
#include "gui/render/RenderLayout.h"
#include "gui/theory_window/TheoryWindowLabels.h"
#include "gui/theory_window/TheoryWindowPages.h"
#include "syntax/Print.h"

namespace pel {
namespace {

std::unique_ptr<StateCell> logicState() {
    auto c = std::make_unique<StateCell>(
        initialState(rootWS("bench"), emptyFS(), setDefaultStyles(), WindowHandle(), WindowHandle(), StatusHandle()),
        std::make_shared<ScriptedDialogs>(), nullptr);
    setMstk(*c, TheoryStack{logicProofContext(), rootTheory()});
    return c;
}

void BM_LogicLawsPicture(benchmark::State& state) {
    auto c = logicState();
    for (auto _ : state) {
        ImageDescr d = lawsPagePicture(predText, showSideCond, "Logic", lawsLbl(), lawRows, *c);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_LogicLawsPicture)->Unit(benchmark::kMillisecond);

void BM_LogicLawRowLookup(benchmark::State& state) {
    auto c = logicState();
    RecordingCanvas cv;
    cv.setRecording(false);
    ImageDescr d = lawsPagePicture(predText, showSideCond, "Logic", lawsLbl(), lawRows, *c);
    d.ibb = drawSpecBB(cv, d.ispec);
    setNamedImage(theoryIDName("Logic", lawsLbl().code), d, *c);
    // The last row's side-condition cell: the longest walk over the cells.
    const auto& lb = d.ibb.as<BB::ListBB>();
    const auto& tb = lb.children[1].as<BB::TableBB>();
    std::int64_t y = d.iorigin.y + getbb(lb.children[0]).h + 3;
    for (std::size_t i = 0; i + 1 < tb.rowHeights.size(); ++i) y += tb.rowHeights[i] + 3;
    y += tb.rowHeights[tb.rowHeights.size() - 1] / 2;
    const std::int32_t x = d.iorigin.x + (lb.size.w - tb.size.w) / 2 + 3 + tb.colWidths[0] + 6;
    const Point at{x, static_cast<std::int32_t>(y)};
    if (!handleLawClick("Logic", *c, at).hit) state.SkipWithError("the point hits no law row");
    for (auto _ : state) {
        LawClick hit = handleLawClick("Logic", *c, at);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_LogicLawRowLookup)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pel
