/*
 * Wraps the atomic writer and splits its one-string failure message into path and reason.
 */
#include "gui/state/FileWrite.h"

#include "persist/Files.h"

namespace pel {

std::optional<WriteFailure> writeWholeFile(const std::string& path, std::string_view text) {
    std::optional<std::string> message = writeFileAtomic(path, text);
    if (!message) return std::nullopt;
    // The writer's message is "cannot write \"<path>\": <reason>".
    const std::string prefix = "cannot write \"" + path + "\": ";
    // The path travels in its own field, so the prefix is cut off; a message of another form is
    // kept whole as the reason.
    std::string reason = message->compare(0, prefix.size(), prefix) == 0 ? message->substr(prefix.size()) : *message;
    return WriteFailure{path, std::move(reason)};
}

}  // namespace pel
