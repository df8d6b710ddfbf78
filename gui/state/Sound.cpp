/*
 * Joins a cue name to a folder, adding a slash only where needed.
 */
#include "gui/state/Sound.h"

namespace pel {

std::optional<std::string> cuePath(std::string_view dir, std::string_view cue) {
    if (dir.empty()) return std::nullopt;
    std::string p(dir);
    if (p.back() != '/') p += '/';
    p += cue;
    return p;
}

}  // namespace pel
