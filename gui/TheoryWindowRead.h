// Whole-file reading for the theory window's file commands.
#pragma once

#include <optional>
#include <string>

namespace pel {

// The whole file's bytes, or "cannot read '<path>': <the system's reason>"
// (missing, a directory, unreadable).
struct TextRead {
    std::optional<std::string> text;
    std::string failure;
};
TextRead readTextFile(const std::string& path);

}  // namespace pel
