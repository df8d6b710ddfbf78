// A file size limit for the current process that makes every write past it
// fail with "File too large", as a full disk makes it fail; the old limit is
// put back at the end of the scope. The signal such a write raises is ignored.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace pel::test {

struct WriteLimit {
    explicit WriteLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = old;
        l.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    ~WriteLimit() { ::setrlimit(RLIMIT_FSIZE, &old); }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;
    rlimit old{};
};

}  // namespace pel::test
