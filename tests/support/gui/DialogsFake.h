// Scripted dialogs for tests: answers come from a queue, every call is
// recorded, and a call with no fitting answer is a failure that the test
// sees (through onFailure, and in failures).
//
//     ScriptedDialogs d;
//     d.onFailure = [](const std::string& m) { ADD_FAILURE() << m; };
//     d.answer(DialogAnswer::chosenColour(Colour{255, 0, 0}));
//     d.answer(DialogAnswer::cancel(DialogKind::FontChoose));
//     ... code under test ...
//     EXPECT_EQ(d.calls[0].kind, DialogKind::ColourChoose);
//     EXPECT_TRUE(d.done());            // every answer used
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "gui/state/Dialogs.h"

namespace pel {

// One scripted answer: its kind must be the kind of the call it answers.
// given false is a cancel (or "no", or a dismissed menu).
struct DialogAnswer {
    DialogKind kind = DialogKind::Info;
    bool given = false;
    std::string text;       // path, directory or entered text
    std::size_t index = 0;  // popup menu item
    FontDescr font;
    Colour colour;

    static DialogAnswer cancel(DialogKind k) { return DialogAnswer{k, false, {}, 0, {}, {}}; }
    static DialogAnswer openPath(std::string p) { return DialogAnswer{DialogKind::FileOpen, true, std::move(p), 0, {}, {}}; }
    static DialogAnswer savePath(std::string p) { return DialogAnswer{DialogKind::FileSave, true, std::move(p), 0, {}, {}}; }
    static DialogAnswer dir(std::string d) { return DialogAnswer{DialogKind::DirChoose, true, std::move(d), 0, {}, {}}; }
    static DialogAnswer entered(std::string t) { return DialogAnswer{DialogKind::TextEntry, true, std::move(t), 0, {}, {}}; }
    static DialogAnswer yes() { return DialogAnswer{DialogKind::YesNo, true, {}, 0, {}, {}}; }
    static DialogAnswer no() { return DialogAnswer{DialogKind::YesNo, false, {}, 0, {}, {}}; }
    // Acknowledges an information or error box.
    static DialogAnswer ok(DialogKind k) { return DialogAnswer{k, true, {}, 0, {}, {}}; }
    static DialogAnswer item(std::size_t i) { return DialogAnswer{DialogKind::PopupMenu, true, {}, i, {}, {}}; }
    static DialogAnswer chosenFont(FontDescr f) { return DialogAnswer{DialogKind::FontChoose, true, {}, 0, std::move(f), {}}; }
    static DialogAnswer chosenColour(Colour c) { return DialogAnswer{DialogKind::ColourChoose, true, {}, 0, {}, c}; }
};

using DialogRequest =
    std::variant<FileRequest, DirRequest, TextRequest, YesNoRequest, MessageRequest, MenuRequest, FontRequest, ColourRequest>;

// One recorded call. caption is the caption, or the message for the kinds
// without one (file, directory), or the title of a popup menu; defaultText
// is the default answer as text: the initial name, the start directory, the
// default entry, "Yes" or "No", "" for messages and menus, the font face,
// or the colour as "r,g,b".
struct DialogCall {
    DialogKind kind;
    std::string caption;
    std::string message;
    std::string defaultText;
    DialogRequest request;
};

class ScriptedDialogs : public Dialogs {
public:
    void answer(DialogAnswer a) { answers_.push_back(std::move(a)); }
    // Every scripted answer used.
    bool done() const { return answers_.empty(); }

    std::vector<DialogCall> calls;
    std::vector<std::string> failures;
    // Called with the failure text of each call that had no fitting answer.
    std::function<void(const std::string&)> onFailure;
    // Called with each call as it is made, before it is answered: what
    // stands on screen while the dialog is up.
    std::function<void(const DialogCall&)> onCall;
    // When set, information and error boxes need no scripted answer.
    bool acknowledgeMessages = false;
    // When set, a text entry with no answer left takes its default text.
    bool defaultTextEntries = false;

    std::optional<std::string> openFile(const FileRequest& r) override;
    std::optional<std::string> saveFile(const FileRequest& r) override;
    std::optional<std::string> chooseDir(const DirRequest& r) override;
    std::optional<std::string> enterText(const TextRequest& r) override;
    bool askYesNo(const YesNoRequest& r) override;
    void inform(const MessageRequest& r) override;
    void showError(const MessageRequest& r) override;
    std::optional<std::size_t> popupMenu(const MenuRequest& r) override;
    std::optional<FontDescr> chooseFont(const FontRequest& r) override;
    std::optional<Colour> chooseColour(const ColourRequest& r) override;

private:
    // Records the call and takes the next answer, which must be of the
    // call's kind; none (and a failure) otherwise.
    std::optional<DialogAnswer> take(DialogCall call);
    std::deque<DialogAnswer> answers_;
};

}  // namespace pel
