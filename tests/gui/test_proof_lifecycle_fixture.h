// A state cell with a proof window of recording fakes ("proof" frame with
// panes "goal" and "match", status field "proofStatus"), a temporary file
// space with its "History" folder, and Main stack [Logic, _ROOT].
// Dialogs log "dialog <kind> <caption>" into the shared call log as well,
// so a test sees dialogs, window calls and status texts in one order.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "builtin/Logic.h"
#include "gui/state/LumvaleStateAccess.h"
#include "support/TestFiles.h"
#include "test_state_fixture.h"
#include "theories/Proofs.h"
#include "theories/TextParsers.h"

namespace pel::testing {

class LifecycleDialogs : public ScriptedDialogs {
public:
    explicit LifecycleDialogs(std::shared_ptr<CallLog> log) : log_(std::move(log)) {
        onFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    }
    void inform(const MessageRequest& r) override {
        log_->add("dialog Info " + r.caption);
        ScriptedDialogs::inform(r);
    }
    bool askYesNo(const YesNoRequest& r) override {
        log_->add("dialog YesNo " + r.caption);
        return ScriptedDialogs::askYesNo(r);
    }
    std::optional<std::string> enterText(const TextRequest& r) override {
        log_->add("dialog TextEntry " + r.caption);
        return ScriptedDialogs::enterText(r);
    }

private:
    std::shared_ptr<CallLog> log_;
};

struct LifecycleGui {
    LifecycleGui() {
        std::filesystem::create_directories(dir / "History");
        FileState fs = emptyFS();
        fs.currentFileSpace = FileSpace{"test", dir.string()};
        setFileState(cell, fs);
        setPrfFrm(cell, proofFrame->handle());
        setPrfSts(cell, proofStatus->handle());
        setGWin(cell, goalPane->handle());
        setMWin(cell, matchPane->handle());
        setMstk(cell, TheoryStack{logicProofContext(), rootTheory()});
    }
    Pred pred(const std::string& text) const {
        Conv<Pred> r = predTextParser(getMstk(cell), "test", text);
        if (const std::string* e = std::get_if<std::string>(&r)) {
            ADD_FAILURE() << "cannot read " << text << ": " << *e;
            return Pred(Pred::Pvar{"?"});
        }
        return std::get<Pred>(r);
    }
    // The names of the Main stack, top first.
    std::vector<std::string> mainNames() const {
        std::vector<std::string> out;
        for (const Theory& t : getMstk(cell)) out.push_back(t.thryName);
        return out;
    }
    bool logged(const std::string& line) const {
        return std::find(log->lines.begin(), log->lines.end(), line) != log->lines.end();
    }
    // Position of the first log line equal to line; -1 when none.
    long at(const std::string& line) const {
        auto it = std::find(log->lines.begin(), log->lines.end(), line);
        return it == log->lines.end() ? -1 : static_cast<long>(it - log->lines.begin());
    }

    TempFolder tmp{"pel-proof"};
    const std::filesystem::path dir = tmp.path;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<FakeWindow> frame = FakeWindow::frame("main", log);
    std::shared_ptr<FakeWindow> top = FakeWindow::pane("top", log, frame->handle());
    std::shared_ptr<FakeStatus> status = FakeStatus::make("status", log);
    std::shared_ptr<FakeWindow> proofFrame = FakeWindow::frame("proof", log);
    std::shared_ptr<FakeWindow> goalPane = FakeWindow::pane("goal", log, proofFrame->handle());
    std::shared_ptr<FakeWindow> matchPane = FakeWindow::pane("match", log, proofFrame->handle());
    std::shared_ptr<FakeStatus> proofStatus = FakeStatus::make("proofStatus", log);
    std::shared_ptr<LifecycleDialogs> dialogs = std::make_shared<LifecycleDialogs>(log);
    std::shared_ptr<RecordingSoundPlayer> sound = std::make_shared<RecordingSoundPlayer>();
    StateCell cell{initialState(rootWS("tester"), emptyFS(), setDefaultStyles(), frame->handle(), top->handle(),
                                status->handle()),
                   dialogs, sound};
};

}  // namespace pel::testing
