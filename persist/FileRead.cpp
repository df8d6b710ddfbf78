/*
 * Reads a whole regular file into memory and returns either its bytes or a message, closing the
 * descriptor on each way out after a successful open.
 */
#include "persist/FileRead.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pel {

namespace {
TextRead refused(const std::string& path, int err) {
    return {std::nullopt, "cannot read '" + path + "': " + std::strerror(err)};
}
}  // namespace

TextRead readTextFile(const std::string& path) {
    // Without O_NONBLOCK, opening a pipe for reading would wait for a writer before fstat could
    // reject it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return refused(path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // close may change errno, so the reason is kept first.
        const int err = errno;
        ::close(fd);
        return refused(path, err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        if (S_ISDIR(st.st_mode)) return refused(path, EISDIR);
        return {std::nullopt, "cannot read '" + path + "': not a regular file"};
    }
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // An empty file gives empty text, not a failure.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return refused(path, err);
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {std::move(text), std::string()};
}

}  // namespace pel
