/*
 * Asks the user for a file, reads it whole and hands back its path together with its text, or an
 * empty result when no text was obtained.
 */
#include "gui/theory_window/TheoryWindowEntryFile.h"

#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "persist/FileRead.h"
#include "persist/Files.h"

namespace pel {

std::optional<PickedText> pickEntryFile(StateCell& c, const TW& w, const std::string& message,
                                        const std::string& failPrefix) {
    FileRequest r;
    r.parent = w.twFrame;
    r.message = message;
    r.filters = {conjFiles(), txtFiles(), anyFiles()};
    r.directory = getCurrFS(c).dir;
    r.changeDir = true;
    r.readOnly = true;
    const std::optional<std::string> path = c.dialogs().openFile(r);
    // A cancelled dialog and a failed read both give nullopt, so a caller can't tell them apart
    // from the result.
    if (!path) return std::nullopt;
    TextRead file = readTextFile(*path);
    if (!file.text) {
        alert(c, w.twSts, failPrefix + file.failure);
        return std::nullopt;
    }
    return PickedText{*path, std::move(*file.text)};
}

}  // namespace pel
