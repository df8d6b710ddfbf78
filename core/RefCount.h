// Intrusive reference counts for the shared immutable nodes behind values
// (terms, lists, ancestor paths), and the switch for checked access.
//
// A handle is one pointer to its node; the node carries the count of the
// handles that refer to it. Handles may be copied and dropped on any thread,
// so the count is atomic; the handle that drops the last reference frees the
// node.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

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

    void retain() const noexcept { n_.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference; true when it was the last, and the caller frees
    // the node. A sole owner skips the read-modify-write: nobody else holds a
    // reference through which the count could change.
    bool releaseLast() const noexcept {
        if (n_.load(std::memory_order_acquire) == 1) return true;
        return n_.fetch_sub(1, std::memory_order_acq_rel) == 1;
    }

private:
    mutable std::atomic<std::uint32_t> n_{1};
};

}  // namespace detail
}  // namespace pel
