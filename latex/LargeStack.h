// Running a deeply recursive reading on a stack of its own.
//
// The grammar of LaTeX documents recurses once per production, so text
// nested to the full nesting limit needs far more stack than a thread
// usually has. runOnLargeStack runs the work on a helper thread with a
// stack of kLargeStackBytes (reserved, committed only as it is touched)
// and waits for it; the calling thread sees an ordinary function call.
// When no such thread can be made the work runs on the caller's stack,
// whose guard then refuses deep input earlier.
#pragma once

#include <cstddef>
#include <functional>

namespace pel {

inline constexpr std::size_t kLargeStackBytes = std::size_t{512} << 20;

void runOnLargeStack(const std::function<void()>& work);

}  // namespace pel
