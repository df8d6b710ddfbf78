// A state cell with a proof window (frame "proof", panes "goal" and
// "matches", status field "pstatus") over recording fakes, a file space
// folder for the cues, and helpers to read predicates and start proofs.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "builtin/Logic.h"
#include "gui/state/LumvaleStateAccess.h"
#include "theories/Proofs.h"
#include "theories/TextParsers.h"
#include "test_state_fixture.h"

namespace pel::testing {

inline FileState commandCueFileState() {
    FileState fs = emptyFS();
    fs.currentFileSpace = FileSpace{"fs", "/cues"};
    return fs;
}

struct CommandGui : FakeGui {
    CommandGui() : FakeGui(commandCueFileState()) {
        setPrfFrm(cell, proofFrame->handle());
        setGWin(cell, goalPane->handle());
        setMWin(cell, matchPane->handle());
        setPrfSts(cell, proofStatus->handle());
        setMstk(cell, TheoryStack{logicProofContext(), rootTheory()});
        setAST(cell, false);  // a completed proof writes no file
        setAPT(cell, false);
        dialogs->acknowledgeMessages = true;
    }

    std::shared_ptr<FakeWindow> proofFrame = FakeWindow::frame("proof", log);
    std::shared_ptr<FakeWindow> goalPane = FakeWindow::pane("goal", log, proofFrame->handle());
    std::shared_ptr<FakeWindow> matchPane = FakeWindow::pane("matches", log, proofFrame->handle());
    std::shared_ptr<FakeStatus> proofStatus = FakeStatus::make("pstatus", log);

    Pred parse(const std::string& text) const {
        const Conv<Pred> c = predTextParser(getMstk(cell), "test", text);
        if (convFailed(c)) {
            ADD_FAILURE() << "cannot read " << text << ": " << convMsg(c);
            return Pred::TRUE{};
        }
        return convVal(c);
    }

    // A proof of goal in theory "T", conjecture "c", with the strategy.
    Proof start(const Pred& goal, const StrategyChoice& choice = StrategyChoice{StrategyChoice::SSRed{}},
                const SideCond& sc = SideCond{SideCond::SCtrue{}}) {
        Proof p{"T", "c", goal, sc, Strategy{}, false, "tester"};
        p = setStrategy(getMstk(cell), choice, p).first;
        setCurrprf(cell, p);
        return p;
    }

    Proof proof() const { return getCurrprf(cell).value_or(dummyProof()); }

    // The cues played, by file name.
    std::vector<std::string> cues() const {
        std::vector<std::string> out;
        for (const std::string& p : sound->played) out.push_back(p.substr(p.find_last_of('/') + 1));
        return out;
    }

    std::int64_t steps() const { return proofLength(proof()); }
};

// The newest step's justification of the current proof's active section.
inline std::optional<Justification> lastCommandStep(const Proof& p) {
    const Strategy* s = &p.plan;
    while (const auto* a = std::get_if<Strategy::Assume>(&s->alt)) s = &a->strategy();
    const ProofSection* sect = nullptr;
    if (const auto* r = std::get_if<Strategy::Reduce>(&s->alt)) sect = &r->sect;
    if (const auto* r = std::get_if<Strategy::Lhs2Rhs>(&s->alt)) sect = &r->sect;
    if (const auto* r = std::get_if<Strategy::Rhs2Lhs>(&s->alt)) sect = &r->sect;
    if (const auto* r = std::get_if<Strategy::LawReduce>(&s->alt)) sect = &r->sect;
    if (!sect || sect->args.empty()) return std::nullopt;
    const auto* j = std::get_if<Argument::Justify>(&sect->args.front().alt);
    if (!j) return std::nullopt;
    return j->step.just;
}

}  // namespace pel::testing
