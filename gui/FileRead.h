// Whole-file reading of a file the user chose (theory, conjecture, law,
// script and list files).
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
