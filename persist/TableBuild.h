// Building a named table from a whole list of entries in one pass.
//
// lbuild enters the entries one at a time, the last first, each entry
// copying the path it passes; reading a saved table that way costs a copy of
// a path per key. tableOf gives the very same table (values, trie nodes and
// child-tree shapes, which equality observes) with one allocation per node:
//
//   - the value of a key is that of its first entry in the list (entered
//     last, it overrides the others);
//   - a node's child tree is the unbalanced search tree that entering its
//     characters gives, in the order of their first entry, taken from the end
//     of the list. That tree is the Cartesian tree of the characters in key
//     order, with the index of each character's last entry as its priority
//     (the greatest at the root), built here in one pass over the characters
//     in key order;
//   - a single entry, or a tree of one character, is a leaf.
//
//     tableOf<Pred>(entries)   ==   lbuild(TrieEntries<Pred>(entries))
//
// A run of nodes with one child and no value (a long key, or the shared
// prefix of a group) is built in a loop; where keys branch, the nodes open
// below wait on an explicit stack, so keys of any length and number build
// without recursion.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Tables.h"
#include "core/Unicode.h"

namespace pel {

template <class V>
class TableBuilder {
public:
    // One entry: the key (a view that outlives the build) and its value.
    struct Entry {
        std::string_view key;
        V value;
    };

    // The table lbuild gives for the entries in list order; the values are
    // moved out of them.
    Trie<V> build(std::vector<Entry>& entries) {
        if (entries.empty()) return {};
        if (entries.size() == 1) return single(entries.front());
        work_.clear();
        work_.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) work_.push_back(Item{0, i, 0});
        entries_ = &entries;
        Trie<V> t = buildNodes();
        entries_ = nullptr;
        return t;
    }

private:
    using Children = typename Trie<V>::Children;

    // An entry under the node being built: where its key is read, its index
    // in the list, and the character read at the node (valid below the key's
    // end only).
    struct Item {
        std::size_t pos;
        std::size_t index;
        char32_t c;
    };
    // The entries [begin, end) of work_ going below one character.
    struct Run {
        std::size_t begin;
        std::size_t end;
        char32_t c;
        std::size_t priority;  // the index of the character's last entry
    };
    // A node of the right spine of the child tree being built.
    struct Spine {
        char32_t c;
        std::size_t priority;
        Trie<V> sub;
        Children left;
    };

    std::string_view keyOf(const Item& it) const { return (*entries_)[it.index].key; }

    // The table of one entry: a path of single-child nodes, the value at
    // its end (what node gives for a range of one entry).
    Trie<V> single(Entry& e) {
        chain_.clear();
        for (std::size_t pos = 0; pos < e.key.size();) chain_.push_back(decodeUtf8At(e.key, pos));
        Trie<V> result(std::move(e.value), Children());
        for (std::size_t k = chain_.size(); k-- > 0;)
            result = Trie<V>(std::nullopt, Children::leaf(chain_[k], std::move(result)));
        chain_.clear();
        return result;
    }

    // A node whose children are being built: its characters are runs_[runsBase,
    // runsEnd), the next to build is runs_[next], and their tables so far are
    // subs_ from subsBase; the single-child nodes above it are chain_ from
    // chainBase.
    struct Open {
        std::size_t chainBase;
        std::optional<V> value;
        std::size_t runsBase;
        std::size_t runsEnd;
        std::size_t next;
        std::size_t subsBase;
    };

    // The table of all entries of work_.
    Trie<V> buildNodes() {
        Trie<V> result;
        if (start(0, work_.size(), result)) return result;
        while (!open_.empty()) {
            Open& o = open_.back();
            if (o.next < o.runsEnd) {
                const Run run = runs_[o.next++];
                if (start(run.begin, run.end, result)) subs_.push_back(std::move(result));
                continue;
            }
            result = Trie<V>(std::move(o.value), tree(o.runsBase, o.runsEnd, o.subsBase));
            result = wrapChain(o.chainBase, std::move(result));
            subs_.resize(o.subsBase);
            runs_.resize(o.runsBase);
            open_.pop_back();
            if (!open_.empty()) subs_.push_back(std::move(result));
        }
        return result;
    }

    // Starts the table of the entries work_[begin, end), all sharing the key
    // bytes before their pos, in list order: true with the table in result
    // when it has no branching node; else false, the node opened.
    bool start(std::size_t begin, std::size_t end, Trie<V>& result) {
        // The characters of the single-child nodes above, outermost first.
        const std::size_t chainBase = chain_.size();
        for (;;) {
            // The node's own value: the first entry whose key ends here. The
            // entries that go on are moved to the front of the range.
            std::optional<V> value;
            std::size_t out = begin;
            for (std::size_t i = begin; i < end; ++i) {
                Item it = work_[i];
                const std::string_view key = keyOf(it);
                if (it.pos == key.size()) {
                    if (!value) value = std::move((*entries_)[it.index].value);
                    continue;
                }
                it.c = decodeUtf8At(key, it.pos);
                work_[out++] = it;
            }
            end = out;
            if (begin == end) {
                result = wrapChain(chainBase, Trie<V>(std::move(value), Children()));
                return true;
            }
            if (!value && sameCharacter(begin, end)) {
                chain_.push_back(work_[begin].c);
                continue;
            }
            const std::size_t runsBase = runs_.size();
            groupRuns(begin, end);
            open_.push_back(Open{chainBase, std::move(value), runsBase, runs_.size(), runsBase, subs_.size()});
            return false;
        }
    }

    // The single-child nodes chain_[chainBase, ...) above below.
    Trie<V> wrapChain(std::size_t chainBase, Trie<V> below) {
        for (std::size_t k = chain_.size(); k-- > chainBase;)
            below = Trie<V>(std::nullopt, Children::leaf(chain_[k], std::move(below)));
        chain_.resize(chainBase);
        return below;
    }

    bool sameCharacter(std::size_t begin, std::size_t end) const {
        for (std::size_t i = begin + 1; i < end; ++i)
            if (work_[i].c != work_[begin].c) return false;
        return true;
    }

    // The runs of the entries work_[begin, end), each past its node's
    // character, one per character in key order, pushed on runs_.
    void groupRuns(std::size_t begin, std::size_t end) {
        // Group by character, each group in list order. Saved tables are
        // written in key order, so the range is usually sorted already.
        auto byChar = [](const Item& a, const Item& b) { return a.c != b.c ? a.c < b.c : a.index < b.index; };
        const auto first = work_.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto last = work_.begin() + static_cast<std::ptrdiff_t>(end);
        if (!std::is_sorted(first, last, byChar)) std::sort(first, last, byChar);
        for (std::size_t i = begin; i < end;) {
            std::size_t j = i + 1;
            while (j < end && work_[j].c == work_[i].c) ++j;
            runs_.push_back(Run{i, j, work_[i].c, work_[j - 1].index});
            i = j;
        }
    }

    // The child tree of the runs runs_[runsBase, runsEnd), whose tables are
    // subs_ from subsBase.
    Children tree(std::size_t runsBase, std::size_t runsEnd, std::size_t subsBase) {
        // The Cartesian tree, characters in key order: the spine holds the
        // right edge; a node leaving it is complete.
        const std::size_t spineBase = spine_.size();
        auto close = [&](Spine& s, Children right) {
            if (s.left.isNil() && right.isNil()) return Children::leaf(s.c, std::move(s.sub));
            return Children::branch(s.c, std::move(s.sub), std::move(s.left), std::move(right));
        };
        for (std::size_t r = runsBase; r < runsEnd; ++r) {
            Children carry;
            while (spine_.size() > spineBase && spine_.back().priority < runs_[r].priority) {
                carry = close(spine_.back(), std::move(carry));
                spine_.pop_back();
            }
            spine_.push_back(Spine{runs_[r].c, runs_[r].priority, std::move(subs_[subsBase + (r - runsBase)]),
                                   std::move(carry)});
        }
        Children carry;
        while (spine_.size() > spineBase) {
            carry = close(spine_.back(), std::move(carry));
            spine_.pop_back();
        }
        return carry;
    }

    std::vector<Entry>* entries_ = nullptr;
    std::vector<Item> work_;
    std::vector<Run> runs_;
    std::vector<Trie<V>> subs_;
    std::vector<Spine> spine_;
    std::vector<char32_t> chain_;
    std::vector<Open> open_;
};

// The table lbuild gives for the entries (in list order), built in one pass;
// the values are moved out of the entries.
// Each thread keeps one builder per value type, so its working lists are
// reused from table to table.
template <class V>
Trie<V> tableOf(std::vector<typename TableBuilder<V>::Entry>& entries) {
    static thread_local TableBuilder<V> shared;
    static thread_local bool busy = false;
    if (busy) {
        TableBuilder<V> b;
        return b.build(entries);
    }
    busy = true;
    struct Release {
        ~Release() { busy = false; }
    } release;
    return shared.build(entries);
}

}  // namespace pel
