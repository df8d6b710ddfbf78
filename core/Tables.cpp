/*
 * Supplies the parts of the tables that need no template: name sets, the loop that frees queued
 * nodes, and outline indents.
 */
#include "core/Tables.h"

namespace pel {

Trie<Unit> sbuild(const List<std::string>& keys) {
    std::vector<TrieEntry<Unit>> pairs;
    pairs.reserve(keys.size());
    for (const auto& k : keys) pairs.emplace_back(k, Unit{});
    return lbuild(TrieEntries<Unit>(std::move(pairs)));
}

namespace detail {
void drainTableRelease(TableRelease& q) {
    // While this is set, a nested releaseLater only adds to pending, so this loop frees those
    // nodes without deeper recursion.
    q.releasing = true;
    while (!q.pending.empty()) {
        // Taken off first: freeing the node queues its own parts.
        std::shared_ptr<const void> p = std::move(q.pending.back());
        q.pending.pop_back();
        p.reset();
    }
    q.releasing = false;
}
}  // namespace detail

std::string indent(std::int32_t n) {
    if (n < 0) fatal("indent: negative depth " + std::to_string(n));
    return std::string(static_cast<std::size_t>(n), '.') + " ";
}

}  // namespace pel
