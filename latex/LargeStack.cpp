/*
 * Passes the work by address to a helper thread and joins it before returning, so the caller's
 * function object stays alive throughout; the direct call runs only when setting up the
 * attributes, stack size or thread failed.
 */
#include "latex/LargeStack.h"

#include <pthread.h>

namespace pel {

namespace {

void* runWork(void* arg) {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
}

}  // namespace

void runOnLargeStack(const std::function<void()>& work) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) == 0) {
        pthread_t thread;
        const bool made = pthread_attr_setstacksize(&attr, kLargeStackBytes) == 0 &&
                          pthread_create(&thread, &attr, runWork, const_cast<std::function<void()>*>(&work)) == 0;
        pthread_attr_destroy(&attr);
        if (made) {
            pthread_join(thread, nullptr);
            return;
        }
    }
    work();
}

}  // namespace pel
