// Whole-file writes of the windows: scripts, proof files, tables, the style
// file, the start-up script and exports all go through writeWholeFile.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pel {

// Why a whole-file write failed: the target path and the system's own
// description of the failure (strerror text, e.g. "Is a directory").
struct WriteFailure {
    std::string path;
    std::string reason;
    friend bool operator==(const WriteFailure&, const WriteFailure&) = default;
};

// Replaces the file at path with text, all or nothing, through
// writeFileAtomic (persist/Files.h): a temporary file beside the target,
// flushed, closed and renamed over it. On failure the temporary file is
// gone and an existing target is untouched. Creates no folder.
std::optional<WriteFailure> writeWholeFile(const std::string& path, std::string_view text);

}  // namespace pel
