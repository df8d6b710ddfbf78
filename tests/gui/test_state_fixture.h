// A state cell over recording fakes: main frame "main" with its pane "top"
// and status field "status", scripted dialogs that fail the test on any
// unexpected call, and a sound player that records the paths it plays.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/gui/DialogsFake.h"
#include "tests/support/gui/HandlesFake.h"
#include "gui/state/LumvaleState.h"
#include "gui/state/Sound.h"

namespace pel::testing {

inline std::shared_ptr<ScriptedDialogs> failingDialogs() {
    auto d = std::make_shared<ScriptedDialogs>();
    d->onFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    return d;
}

struct FakeGui {
    explicit FakeGui(FileState fs = emptyFS(), DrawStyles styles = setDefaultStyles())
        : cell(initialState(rootWS("tester"), std::move(fs), std::move(styles), frame->handle(), top->handle(),
                            status->handle()),
               dialogs, sound) {}

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<FakeWindow> frame = FakeWindow::frame("main", log);
    std::shared_ptr<FakeWindow> top = FakeWindow::pane("top", log, frame->handle());
    std::shared_ptr<FakeStatus> status = FakeStatus::make("status", log);
    std::shared_ptr<ScriptedDialogs> dialogs = failingDialogs();
    std::shared_ptr<RecordingSoundPlayer> sound = std::make_shared<RecordingSoundPlayer>();
    StateCell cell;
};

}  // namespace pel::testing
