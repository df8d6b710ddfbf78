#include "latex/export/ExportPath.h"

#include <string>

namespace pel {

GuardedPath theoryExportPath(std::string_view folder, std::string_view thryName, std::int32_t version) {
    // The name itself must pass the guard; the version adds only digits and
    // a minus sign.
    GuardedPath nameCheck = guardedPath(folder, thryName, "");
    if (!nameCheck.path) return nameCheck;
    std::string base(thryName);
    base += '-';
    base += std::to_string(version);
    return guardedPath(folder, base, ".utp");
}

}  // namespace pel
