/*
 * Puts the LaTeX style file beside an exported document and reports the outcome. The report calls
 * the placement first, and its answer, empty or a reason, decides between a plain note and an
 * alert.
 */
#include "gui/state/ExportStyle.h"

#include <sys/stat.h>

#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "persist/FileRead.h"
#include "persist/Files.h"

namespace pel {

std::optional<std::string> placeExportStyle(std::string_view dataFolder, const std::string& documentPath) {
    const std::size_t sep = documentPath.rfind('/');
    // The slash stays in the folder, so "/fs/Logic-12.utp" gives "/fs/"; a path without a slash
    // gives an empty folder and a target relative to the current directory.
    const std::string folder = sep == std::string::npos ? std::string() : documentPath.substr(0, sep + 1);
    const std::string target = folder + std::string(exportStyleFile);
    struct stat st {};
    // lstat does not follow links, so even a dangling symbolic link counts as present and is kept.
    if (::lstat(target.c_str(), &st) == 0) return std::nullopt;
    if (dataFolder.empty()) return "no data folder holds " + std::string(exportStyleFile);
    const TextRead shipped = readTextFile(std::string(dataFolder) + "/" + std::string(exportStyleFile));
    if (!shipped.text) return shipped.failure;
    return writeFileIfAbsent(target, *shipped.text);
}

void reportLaTeXExport(StateCell& c, const StatusHandle& f, const std::string& done, const std::string& documentPath) {
    if (std::optional<std::string> missing = placeExportStyle(getAppUser(c), documentPath))
        alert(c, f, done + ", but its style file is missing: " + *missing);
    else
        note(f, done);
}

}  // namespace pel
