// The last few results of a pure function, newest first, for callers that
// ask the same question again soon (the proof window asks for the set or
// the cleared form of one unchanged predicate on every command).
//
// Each entry holds its key, so a key found by node identity
// (SumHandle::sameNode) can never be matched by another node that has come
// to live at the same address. With N = 2, after put(a), put(b), put(c):
// find sees c, then b; a is gone.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace pel {

template <class Entry, std::size_t N>
class Recent {
public:
    // The newest entry that hit(entry) accepts, or null.
    template <class Hit>
    const Entry* find(Hit&& hit) const {
        for (const auto& e : entries_)
            if (e && hit(*e)) return &*e;
        return nullptr;
    }
    // e becomes the newest entry; the oldest is dropped.
    void put(Entry e) {
        std::move_backward(entries_.begin(), entries_.end() - 1, entries_.end());
        entries_[0] = std::move(e);
    }

private:
    std::array<std::optional<Entry>, N> entries_;
};

}  // namespace pel
