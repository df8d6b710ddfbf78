// Intrusive reference counts for the shared immutable nodes behind values
// (terms, lists, ancestor paths), and the switch for checked access.
//
// A handle is one pointer to its node; the node carries the count of the
// handles that refer to it, and the handle that drops the last reference
// frees the node. Handles may be copied and dropped on any thread: the count
// is updated atomically whenever the process has more than one thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#if defined(__GLIBCXX__)
#include <ext/atomicity.h>
#endif

// Checked access: in debug and sanitizer builds (no NDEBUG, or PELMORA_CHECKED
// defined), reading a term as the wrong form, a list index out of range and
// the first or last member of an empty list are fatal stops. Release builds
// pay nothing for the checks.
#if !defined(NDEBUG) || defined(PELMORA_CHECKED)
#define PEL_CHECKED_ACCESS 1
#else
#define PEL_CHECKED_ACCESS 0
#endif

namespace pel {

[[noreturn]] void fatal(const std::string& msg);

namespace detail {

class RefCount {
public:
    RefCount() = default;
    RefCount(const RefCount&) = delete;
    RefCount& operator=(const RefCount&) = delete;

#if defined(__GLIBCXX__)
    // The standard library's own dispatch, as its shared pointers use: plain
    // arithmetic while the process has a single thread, atomic after.
    void retain() const noexcept { __gnu_cxx::__atomic_add_dispatch(&n_, 1); }
    // Drops one reference; true when it was the last, and the caller frees
    // the node. A sole owner skips the read-modify-write: nobody else holds a
    // reference through which the count could change.
    bool releaseLast() const noexcept {
        if (__atomic_load_n(&n_, __ATOMIC_ACQUIRE) == 1) return true;
        return __gnu_cxx::__exchange_and_add_dispatch(&n_, -1) == 1;
    }

private:
    mutable _Atomic_word n_ = 1;
#else
    void retain() const noexcept { n_.fetch_add(1, std::memory_order_relaxed); }
    bool releaseLast() const noexcept {
        if (n_.load(std::memory_order_acquire) == 1) return true;
        return n_.fetch_sub(1, std::memory_order_acq_rel) == 1;
    }

private:
    mutable std::atomic<std::uint32_t> n_{1};
#endif
};

}  // namespace detail
}  // namespace pel
