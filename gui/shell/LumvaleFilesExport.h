// Exporting a theory of the Main stack into the file-space folder: LaTeX as
// "<name>-<v>.utp", the text document of the next version as
// "<name>-<v+1>.uttxt", and the bundle "<name>-<v+1>.uttxt" with
// "<name>-<v+1>.teoric" (version v+1 inside). The theory on the stack keeps
// its version. Every path goes through the path guard; a refused name or a
// failed write is alerted on the main status field, naming the path. The
// LaTeX export also places its style file beside it (gui/state/ExportStyle.h).
// The text and bundle exports read their text document back against the
// theories below: where entries do not read back in the theory's own syntax
// the report is an alert that names them (theories/TextReadBack.h).
#pragma once

#include <cstdint>
#include <string>

#include "gui/state/LumvaleState.h"
#include "persist/Files.h"

namespace pel {

// The paths of the three exports (refusal when the name is not one path
// component). The text and bundle exports carry the next version, so a
// theory already at the highest version is refused there.
GuardedPath latexExportPath(const std::string& dir, const Theory& t);
GuardedPath textExportPath(const std::string& dir, const Theory& t);
// Without an extension.
GuardedPath bundleExportBase(const std::string& dir, const Theory& t);

void exportLaTeXTheory(const Theory& t, StateCell& c);
void exportTexTTheory(const TheoryStack& below, const Theory& t, StateCell& c);
void exportTheoryBundle(const TheoryStack& below, const Theory& t, StateCell& c);

}  // namespace pel
