/*
 * Runs a piece of work on a separately mapped stack by switching contexts within the calling
 * thread, and computes the floors that recursive code checks against. The thread-local current
 * links the two sides: runOnLargeStack sets it before the switch, and onLargeStack and
 * largeStackFloor read it.
 */
#include "core/LargeStack.h"

#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define PEL_FIBER_ANNOTATIONS 1
#endif

namespace pel {

namespace {

// Room kept below the floor for the work between two guard checks.
constexpr std::uintptr_t kReserve = 1 << 20;

struct Switch {
    const std::function<void()>* work = nullptr;
    ucontext_t caller{};
    ucontext_t callee{};
    std::uintptr_t floor = 0;
    void* fakeStack = nullptr;
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;
};

// Non-null while work runs on the separate stack, which also makes nested calls run in place. It
// carries the Switch to onLargeStack, which takes no arguments.
thread_local Switch* current = nullptr;

void onLargeStack() {
    Switch* s = current;
#ifdef PEL_FIBER_ANNOTATIONS
    __sanitizer_finish_switch_fiber(nullptr, &s->callerBottom, &s->callerSize);
#endif
    (*s->work)();
#ifdef PEL_FIBER_ANNOTATIONS
    __sanitizer_start_switch_fiber(nullptr, s->callerBottom, s->callerSize);
#endif
}

}  // namespace

std::uintptr_t largeStackFloor() { return current ? current->floor : 0; }

void runOnLargeStack(const std::function<void()>& work) {
    if (current != nullptr) {
        work();
        return;
    }
    void* stack = mmap(nullptr, kLargeStackBytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED) {
        work();
        return;
    }
    Switch s;
    s.work = &work;
    // The mapping starts at its lowest address and the stack grows down towards it, so 511 of the
    // 512 MiB lie above the floor.
    s.floor = reinterpret_cast<std::uintptr_t>(stack) + kReserve;
    if (getcontext(&s.callee) != 0) {
        munmap(stack, kLargeStackBytes);
        work();
        return;
    }
    s.callee.uc_stack.ss_sp = stack;
    s.callee.uc_stack.ss_size = kLargeStackBytes;
    // When onLargeStack returns, control resumes in the context that swapcontext saves below. The
    // link and the stack must be set before makecontext.
    s.callee.uc_link = &s.caller;
    makecontext(&s.callee, onLargeStack, 0);
    current = &s;
#ifdef PEL_FIBER_ANNOTATIONS
    __sanitizer_start_switch_fiber(&s.fakeStack, stack, kLargeStackBytes);
#endif
    swapcontext(&s.caller, &s.callee);
#ifdef PEL_FIBER_ANNOTATIONS
    __sanitizer_finish_switch_fiber(s.fakeStack, nullptr, nullptr);
#endif
    // Cleared before the unmapping, so no floor of a released stack is reported.
    current = nullptr;
    munmap(stack, kLargeStackBytes);
}

std::uintptr_t stackFloor() {
    // Room kept below the floor: a few frames of ordinary work, error
    // texts included, in any build.
    constexpr std::uintptr_t kReserve = 256 * 1024;
    // Computed once per thread, for the thread's own stack even when first asked on a large one.
    // On failure it stays 0, below any stack address.
    thread_local const std::uintptr_t floor = [] {
        std::uintptr_t f = 0;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* low = nullptr;
            std::size_t size = 0;
            if (pthread_attr_getstack(&attr, &low, &size) == 0 && low != nullptr)
                f = reinterpret_cast<std::uintptr_t>(low) + kReserve;
            pthread_attr_destroy(&attr);
        }
        return f;
    }();
    return floor;
}

}  // namespace pel
