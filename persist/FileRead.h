// Whole-file reading of every file the user names or the program keeps for
// the user: theory, conjecture, law, proof, script and list files, the
// unfinished-proof file and the style file.
#pragma once

#include <optional>
#include <string>

namespace pel {

// The whole file's bytes, or "cannot read '<path>': <the system's reason>"
// (missing, unreadable, a directory or another file that is not a regular
// file: a pipe or a device is never waited on).
struct TextRead {
    std::optional<std::string> text;
    std::string failure;
};
TextRead readTextFile(const std::string& path);

}  // namespace pel
