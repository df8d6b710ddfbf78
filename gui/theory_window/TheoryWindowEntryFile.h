// Reading a conjecture or law from a file the user picks in a theory window.
#pragma once

#include <optional>
#include <string>

#include "gui/state/LumvaleState.h"

namespace pel {

struct PickedText {
    std::string path;
    std::string text;
};

// A file-open dialog over the window with the message, the conjecture, text
// and any-file filters, starting in the file space's folder, read-only files
// allowed and the chosen file's folder made the current directory; then the
// whole file. Cancelled: nothing, unreported. Unreadable: alerts
// failPrefix + "cannot read '<path>': <reason>" on the window's status
// field and gives nothing.
std::optional<PickedText> pickEntryFile(StateCell& c, const TW& w, const std::string& message,
                                        const std::string& failPrefix);

}  // namespace pel
