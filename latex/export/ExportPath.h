// Where a theory's LaTeX export is written: the file-space folder, the base
// name "<name>-<version>" and the extension ".utp", through the path guard
// of persist/Files.h, so no theory name can write outside the folder.
//
//     theoryExportPath("/fs", "Logic", 12).path == "/fs/Logic-12.utp"
//     theoryExportPath("/fs", "../../x", 1)      refused, no path
#pragma once

#include <cstdint>
#include <string_view>

#include "persist/Files.h"

namespace pel {

// The export path of the theory, or the guard's refusal of its name (empty,
// "." or "..", or holding "/", a backslash, NUL or another control
// character).
GuardedPath theoryExportPath(std::string_view folder, std::string_view thryName, std::int32_t version);

}  // namespace pel
