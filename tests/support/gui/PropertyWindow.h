// The proof window of the property checks: the state cell over recording
// fakes, with dialogs that answer as a user would.
//
//     PropertyWindow w;
//     w.dialogs->texts["Apply Matching Law"] = "2";
//     w.dialogs->binding = [](const TextRequest& r) { return r.defaultText; };
//     w.key(U'l');
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "gui/proof/ProofKeys.h"
#include "gui/state/Dialogs.h"
#include "gui/state/LumvaleState.h"
#include "gui/state/Sound.h"
#include "tests/support/gui/HandlesFake.h"

namespace pel::property {

// A text entry gets the answer set for its caption ("User Binding" asks
// `binding`); a popup menu gets `menuItem` when it is within the menu; a
// question is answered no; a file choice gets `filePath` (none: cancelled),
// a directory choice is cancelled, and every other text entry too.
class AnsweringDialogs : public Dialogs {
public:
    std::map<std::string, std::string> texts;
    std::function<std::string(const TextRequest&)> binding;
    std::size_t menuItem = 0;
    std::size_t bindingAsks = 0;  // "User Binding" dialogs shown

    std::optional<std::string> filePath;  // the file an open or save choice gives, if any

    std::optional<std::string> openFile(const FileRequest&) override { return filePath; }
    std::optional<std::string> saveFile(const FileRequest&) override { return filePath; }
    std::optional<std::string> chooseDir(const DirRequest&) override { return std::nullopt; }
    std::optional<std::string> enterText(const TextRequest& r) override;
    bool askYesNo(const YesNoRequest&) override { return false; }
    void inform(const MessageRequest&) override {}
    void showError(const MessageRequest&) override {}
    std::optional<std::size_t> popupMenu(const MenuRequest& r) override;
    std::optional<FontDescr> chooseFont(const FontRequest&) override { return std::nullopt; }
    std::optional<Colour> chooseColour(const ColourRequest&) override { return std::nullopt; }
};

// A state cell with the proof window's handles (frame, goal and match
// panes, status field) on fakes; no theory or proof is saved.
struct PropertyWindow {
    PropertyWindow();

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<FakeWindow> frame = FakeWindow::frame("main", log);
    std::shared_ptr<FakeWindow> top = FakeWindow::pane("top", log, frame->handle());
    std::shared_ptr<FakeStatus> status = FakeStatus::make("status", log);
    std::shared_ptr<FakeWindow> proofFrame = FakeWindow::frame("proof", log);
    std::shared_ptr<FakeWindow> goalPane = FakeWindow::pane("goal", log, proofFrame->handle());
    std::shared_ptr<FakeWindow> matchPane = FakeWindow::pane("matches", log, proofFrame->handle());
    std::shared_ptr<FakeStatus> proofStatus = FakeStatus::make("pstatus", log);
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
    std::shared_ptr<RecordingSoundPlayer> sound = std::make_shared<RecordingSoundPlayer>();
    StateCell cell;

    // f with the call log emptied first (a long run would otherwise keep
    // every call) and without the commands' traces on standard output ("?"
    // writes every stage of every match).
    void quietly(const std::function<void()>& f);
    // The key's command, quietly.
    void key(const Key& k);
    void key(char32_t c) { key(Key::character(c)); }
};

}  // namespace pel::property
