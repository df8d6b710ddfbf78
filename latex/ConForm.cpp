/*
 * Prints a value by a loop over an explicit stack, each value giving way to the pieces it queues.
 */
#include "latex/ConForm.h"

namespace pel {

void ConPrinter::drive() {
    // Pushed in reverse, so that the piece queued first is popped first.
    for (std::size_t i = pending_.size(); i-- > 0;) todo_.push_back(pending_[i]);
    pending_.clear();
    while (!todo_.empty()) {
        const Item it = todo_.back();
        todo_.pop_back();
        if (it.put == nullptr) {
            out_ += it.lit;
            continue;
        }
        it.put(*this, it.obj, it.prec);
        for (std::size_t i = pending_.size(); i-- > 0;) todo_.push_back(pending_[i]);
        pending_.clear();
    }
}

}  // namespace pel
