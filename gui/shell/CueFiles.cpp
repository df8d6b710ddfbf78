/*
 * Places the sound files built into the program in a folder, skipping each name already taken
 * there. placeCueFiles looks at the name first and createWith then opens it exclusively, so a file
 * that appears between the two steps is still not overwritten. A failed write is kept as a text,
 * and the loop goes on to the next file.
 */
#include "gui/shell/CueFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "gui/state/Sound.h"

namespace pel {

namespace {

// Creates the file exclusively and writes the bytes; the reason on failure.
std::optional<std::string> createWith(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return std::string(std::strerror(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write stored nothing, so the same range is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Copied before close and unlink, since both can change errno.
            const std::string reason = n < 0 ? std::strerror(errno) : "nothing written";
            ::close(fd);
            ::unlink(path.c_str());
            return reason;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(path.c_str());
        return reason;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> placeCueFiles(const std::string& dir) {
    std::vector<std::string> failures;
    for (const ShippedFile& f : shippedCueFiles()) {
        const std::optional<std::string> path = cuePath(dir, f.name);
        if (!path) return failures;
        std::error_code ec;
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // taken.
        const auto st = std::filesystem::symlink_status(*path, ec);
        if (!ec && st.type() != std::filesystem::file_type::not_found) continue;  // taken: kept as it is
        if (std::optional<std::string> why = createWith(*path, f.bytes)) {
            if (*why == std::strerror(EEXIST)) continue;  // made meanwhile by someone else
            failures.push_back("cannot place " + *path + " : " + *why);
        }
    }
    return failures;
}

}  // namespace pel
