// The style file that exported LaTeX needs, "pelmora-export.sty". It ships
// with the program in the data folder (as the key-help file does) and is
// written beside an exported LaTeX document (a theory or a proof) when the
// document's folder lacks it. Whatever already stands there under that name
// (the user's own copy, perhaps edited) is kept.
//
//     placeExportStyle("/home/u/.Pelmora", "/fs/Logic-12.utp")
//         // writes /fs/pelmora-export.sty from /home/u/.Pelmora/pelmora-export.sty
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gui/state/Handles.h"
#include "gui/state/LumvaleState.h"

namespace pel {

inline constexpr std::string_view exportStyleFile = "pelmora-export.sty";

// Nothing when the style file stands beside the document (already, or now);
// otherwise why it could not be put there: the data folder's copy cannot be
// read ("cannot read '<path>': <reason>") or the new copy cannot be written.
std::optional<std::string> placeExportStyle(std::string_view dataFolder, const std::string& documentPath);

// After a LaTeX export whose document was written: places the style file
// and notes done on f; when the style file cannot be placed, alerts done +
// ", but its style file is missing: " + the reason instead.
void reportLaTeXExport(StateCell& c, const StatusHandle& f, const std::string& done, const std::string& documentPath);

}  // namespace pel
