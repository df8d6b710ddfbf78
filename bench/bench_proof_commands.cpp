// The proof window's two busiest commands on a 200-node goal over the
// Logic theory: "m" (match every law against the focus) and "l" (complete
// and apply the first match, the answer scripted), each followed by what
// the repaint it asks for costs: the goal panel's text and the Matches
// panel's text and pictures, painted on the recording canvas. Each command
// must stay within one frame (16 ms); "m" end to end stays under 150 us at
// Logic's own laws, and grows linearly at 4x and 16x the laws (the match
// list grows with them). "m" repeated on one goal finds kept what the
// proof's last check and paint computed, as "m" does after any command;
// BM_FindMatchesAfterFocusMove times it on a goal built anew each time,
// right after a focus move.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "builtin/Logic.h"
#include "core/Datatypes.h"
#include "engine/Focus.h"
#include "engine/Laws.h"
#include "tests/support/gui/HandlesFake.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofCommands.h"
#include "gui/proof/ProofDisplay.h"
#include "gui/proof/ProofMatching.h"
#include "gui/render/RecordingCanvas.h"
#include "theories/Proofs.h"

namespace pel {
namespace {

// Answers every text entry: "1" for the match number, the offered default
// for every other question. Records nothing, so repetitions cost the same.
class AnswerOne : public Dialogs {
public:
    std::optional<std::string> openFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> chooseDir(const DirRequest&) override { return std::nullopt; }
    std::optional<std::string> enterText(const TextRequest& r) override {
        return r.defaultText.empty() ? std::string("1") : r.defaultText;
    }
    bool askYesNo(const YesNoRequest&) override { return false; }
    void inform(const MessageRequest&) override {}
    void showError(const MessageRequest&) override {}
    std::optional<std::size_t> popupMenu(const MenuRequest&) override { return std::nullopt; }
    std::optional<FontDescr> chooseFont(const FontRequest&) override { return std::nullopt; }
    std::optional<Colour> chooseColour(const ColourRequest&) override { return std::nullopt; }
};

// A balanced predicate of `nodes` nodes over the variables A, B, C.
Pred balanced(std::int32_t nodes, std::int32_t& serial) {
    if (nodes <= 1) {
        static const char* const names[] = {"A", "B", "C"};
        return Pred::Pvar{names[serial++ % 3]};
    }
    const std::int32_t left = (nodes - 1) / 2;
    const Pred l = balanced(left, serial);
    const Pred r = balanced(nodes - 1 - left, serial);
    switch (serial % 3) {
        case 0: return Pred::Imp{l, r};
        case 1: return Pred::And{List<Pred>{l, r}};
        default: return Pred::Or{List<Pred>{l, r}};
    }
}

struct Bench {
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<FakeWindow> frame = FakeWindow::frame("proof", log);
    std::shared_ptr<FakeWindow> goal = FakeWindow::pane("goal", log, frame->handle());
    std::shared_ptr<FakeWindow> matches = FakeWindow::pane("matches", log, frame->handle());
    std::shared_ptr<FakeStatus> status = FakeStatus::make("status", log);
    StateCell cell{initialState(rootWS("bench"), emptyFS(), setDefaultStyles(), frame->handle(), goal->handle(),
                                status->handle()),
                   std::make_shared<AnswerOne>(), nullptr};
    RecordingCanvas canvas;

    // Logic with its laws k times over (the copies renamed).
    static Theory logicTimes(std::int32_t k) {
        Theory t = logicProofContext();
        std::vector<NamedLaw> laws;
        for (std::int32_t i = 0; i < k; ++i)
            for (const NamedLaw& l : logicProofContext().laws)
                laws.emplace_back(i == 0 ? l.first : l.first + "." + std::to_string(i), l.second);
        t.laws = LawTable(std::move(laws));
        return t;
    }

    explicit Bench(std::int32_t nodes, std::int32_t lawCopies = 1) : nodes_(nodes) {
        setGWin(cell, goal->handle());
        setMWin(cell, matches->handle());
        setMstk(cell, TheoryStack{logicTimes(lawCopies), rootTheory()});
        Proof p = freshProof();
        p = setProofPred(ddownPFocus(FocusPath{1}, currProofPred(p)).second, p);
        setCurrprf(cell, p);
        canvas.setRecording(false);
        log->clear();
    }

    // A proof of a goal built anew (no node shared with any earlier one),
    // reducing it, the focus at the top.
    Proof freshProof() {
        std::int32_t serial = 0;
        const Pred g = balanced(nodes_, serial);
        Proof p{"Logic", "big", g, SideCond{SideCond::SCtrue{}}, Strategy{}, false, "bench"};
        return setStrategy(getMstk(cell), StrategyChoice{StrategyChoice::SSRed{}}, p).first;
    }

    std::int32_t nodes_;

    void repaint() {
        paintProof(defaultFont(), Colour{}, cell, canvas, Rect{0, 0, 1000, 550});
        paintMatches(cell, canvas, Rect{0, 0, 1000, 150});
    }
};

void BM_FindMatches(benchmark::State& state) {
    Bench b(200, static_cast<std::int32_t>(state.range(0)));
    const LumvaleState start = b.cell.read();
    for (auto _ : state) {
        b.cell.write(start);
        findMatches(b.cell);
        b.repaint();
        benchmark::DoNotOptimize(b.canvas.callCount());
    }
    state.counters["matches"] = static_cast<double>(getMatches(b.cell).size());
}
BENCHMARK(BM_FindMatches)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// "m" as a user meets it: on a goal never seen before, right after the
// focus move into its first part and the repaint that move asks for
// (neither timed). Whatever "m" finds kept, the move computed.
void BM_FindMatchesAfterFocusMove(benchmark::State& state) {
    Bench b(200, static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        setCurrprf(b.cell, b.freshProof());
        setMatches(b.cell, {});
        chgCurrPred(b.cell, [](const Pred& p) { return focusDownPred(1, p); });
        b.repaint();
        state.ResumeTiming();
        findMatches(b.cell);
        b.repaint();
        benchmark::DoNotOptimize(b.canvas.callCount());
    }
    state.counters["matches"] = static_cast<double>(getMatches(b.cell).size());
}
BENCHMARK(BM_FindMatchesAfterFocusMove)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Finding alone, without the repaint: the part of "m" that is not painting.
void BM_FindMatchesOnly(benchmark::State& state) {
    Bench b(200, static_cast<std::int32_t>(state.range(0)));
    const LumvaleState start = b.cell.read();
    for (auto _ : state) {
        b.cell.write(start);
        findMatches(b.cell);
        benchmark::DoNotOptimize(getMatches(b.cell).size());
    }
}
BENCHMARK(BM_FindMatchesOnly)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ApplyFirstMatch(benchmark::State& state) {
    Bench b(200);
    findMatches(b.cell);
    const LumvaleState listed = b.cell.read();
    for (auto _ : state) {
        b.cell.write(listed);
        applyMatches(b.cell);
        b.repaint();
        benchmark::DoNotOptimize(b.canvas.callCount());
    }
    state.counters["steps"] = static_cast<double>(proofLength(getCurrprf(b.cell).value_or(dummyProof())));
}
BENCHMARK(BM_ApplyFirstMatch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pel
