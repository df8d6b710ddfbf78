/*
 * Answers dialog requests from a queue of scripted answers. The overrides pack a request into a
 * DialogCall and pass it to take, which records it, runs onCall and then removes the front answer
 * if its kind fits; the override unpacks the one field its dialog returns. Where a dialog has a
 * result, an answer that was not given and a call without a fitting answer look the same to the
 * caller: a cancel or a "no".
 */
#include "tests/support/gui/DialogsFake.h"

#include "tests/support/gui/HandlesFake.h"

namespace pel {

std::optional<DialogAnswer> ScriptedDialogs::take(DialogCall call) {
    const DialogKind kind = call.kind;
    // Built before the call is moved into the record, because the failure text needs the kind and
    // caption afterwards.
    const std::string what = std::string(dialogKindName(kind)) + " \"" + call.caption + "\"";
    calls.push_back(std::move(call));
    if (onCall) onCall(calls.back());
    auto fail = [&](std::string m) -> std::optional<DialogAnswer> {
        failures.push_back(m);
        if (onFailure) onFailure(m);
        return std::nullopt;
    };
    // The two flags count once the queue is empty, tested after onCall, which may still queue an
    // answer. With a YesNo answer waiting, an Info box fails even when acknowledgeMessages is set.
    if (answers_.empty()) {
        if (acknowledgeMessages && (kind == DialogKind::Info || kind == DialogKind::Error))
            return DialogAnswer::ok(kind);
        if (defaultTextEntries && kind == DialogKind::TextEntry)
            return DialogAnswer::entered(calls.back().defaultText);
        return fail("unexpected dialog " + what + ": no answer scripted");
    }
    DialogAnswer a = answers_.front();
    // The unfitting answer stays at the front, so done() remains false until a call of its kind
    // takes it.
    if (a.kind != kind)
        return fail("unexpected dialog " + what + ": the next answer is for " + dialogKindName(a.kind));
    answers_.pop_front();
    return a;
}

std::optional<std::string> ScriptedDialogs::openFile(const FileRequest& r) {
    auto a = take(DialogCall{DialogKind::FileOpen, r.message, r.message, r.name, r});
    if (!a || !a->given) return std::nullopt;
    return a->text;
}

std::optional<std::string> ScriptedDialogs::saveFile(const FileRequest& r) {
    auto a = take(DialogCall{DialogKind::FileSave, r.message, r.message, r.name, r});
    if (!a || !a->given) return std::nullopt;
    return a->text;
}

std::optional<std::string> ScriptedDialogs::chooseDir(const DirRequest& r) {
    auto a = take(DialogCall{DialogKind::DirChoose, r.message, r.message, r.directory, r});
    if (!a || !a->given) return std::nullopt;
    return a->text;
}

std::optional<std::string> ScriptedDialogs::enterText(const TextRequest& r) {
    auto a = take(DialogCall{DialogKind::TextEntry, r.caption, r.message, r.defaultText, r});
    if (!a || !a->given) return std::nullopt;
    return a->text;
}

bool ScriptedDialogs::askYesNo(const YesNoRequest& r) {
    auto a = take(DialogCall{DialogKind::YesNo, r.caption, r.message, r.defaultYes ? "Yes" : "No", r});
    return a && a->given;
}

// There is no result to unpack, but take still uses up a queued Info answer, or records a failure
// when acknowledgeMessages does not cover the box.
void ScriptedDialogs::inform(const MessageRequest& r) {
    take(DialogCall{DialogKind::Info, r.caption, r.message, "", r});
}

void ScriptedDialogs::showError(const MessageRequest& r) {
    take(DialogCall{DialogKind::Error, r.caption, r.message, "", r});
}

std::optional<std::size_t> ScriptedDialogs::popupMenu(const MenuRequest& r) {
    auto a = take(DialogCall{DialogKind::PopupMenu, r.title, r.title, "", r});
    if (!a || !a->given) return std::nullopt;
    return a->index;
}

std::optional<FontDescr> ScriptedDialogs::chooseFont(const FontRequest& r) {
    auto a = take(DialogCall{DialogKind::FontChoose, "", "", r.initial.face, r});
    if (!a || !a->given) return std::nullopt;
    return a->font;
}

std::optional<Colour> ScriptedDialogs::chooseColour(const ColourRequest& r) {
    auto a = take(DialogCall{DialogKind::ColourChoose, "", "", colourText(r.initial), r});
    if (!a || !a->given) return std::nullopt;
    return a->colour;
}

}  // namespace pel
