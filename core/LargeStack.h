// Running deeply recursive work on a stack of its own.
//
// Work that recurses once per level of nesting (the LaTeX reader's grammar,
// the LaTeX printers) needs far more stack, on terms nested to the full
// nesting limit, than a thread usually has. runOnLargeStack runs the work
// on the calling thread, but on a separate stack of kLargeStackBytes
// (reserved, committed only as it is touched), and returns when the work is
// done. largeStackFloor() is the lowest address recursive code may reach
// while the work runs there (0 outside), for the readers' stack guards.
// When no such stack can be made, or the work is already on one, it runs
// on the current stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace pel {

inline constexpr std::size_t kLargeStackBytes = std::size_t{512} << 20;

void runOnLargeStack(const std::function<void()>& work);
std::uintptr_t largeStackFloor();

// The lowest stack address this thread's recursive parsers may reach: the
// end of its stack, plus a reserve for the work done between two checks and
// after the last (0 when the stack cannot be found).
std::uintptr_t stackFloor();

}  // namespace pel
