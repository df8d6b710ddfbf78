/*
 * Holds the position arithmetic, the rendering of failures, the memo slot counter and the operator
 * table's lookup. The table's constructor gives each operator an id, its index in one flat array;
 * the level lists and the key index store these ids, and find returns one.
 */
#include "syntax/Parser.h"

#include <algorithm>
#include <atomic>


namespace pel {

const std::string& SourcePos::sourceName() const {
    // Static, so the returned reference stays valid when there is no source.
    static const std::string empty;
    return source ? *source : empty;
}

SourcePos startPos(std::string sourceName) {
    SourcePos p;
    // Copies of the position share this one string.
    p.source = std::make_shared<const std::string>(std::move(sourceName));
    return p;
}

void advancePos(SourcePos& p, char32_t c) {
    if (c == U'\n') {
        ++p.line;
        p.column = 1;
    } else if (c == U'\t') {
        // Column 3 gives 3 + 8 - 2 = 9; column 9, already on a stop, gives 17.
        p.column = p.column + 8 - ((p.column - 1) % 8);
    } else {
        ++p.column;
    }
}

SourcePos advancedPos(SourcePos p, char32_t c) {
    advancePos(p, c);
    return p;
}

SourcePos movedRight(SourcePos p, std::int32_t n) {
    p.column += n;
    return p;
}

std::string showPos(const SourcePos& p) {
    return "(" + std::to_string(p.line) + "," + std::to_string(p.column) + ")";
}

std::size_t newMemoSlot() {
    static std::atomic<std::size_t> next{0};
    // Atomic, so concurrent calls get different slots.
    return next++;
}

std::string ReadError::text() const {
    std::string out = showPos(pos) + ":";
    if (hasUnexpected) out += " unexpected " + (unexpectedEnd ? std::string("end of input") : unexpected);
    if (!expected.empty()) {
        out += hasUnexpected ? "; expecting " : " expecting ";
        for (std::size_t k = 0; k < expected.size(); ++k) {
            if (k > 0) out += k + 1 == expected.size() ? " or " : ", ";
            out += expected[k];
        }
    }
    for (const std::string& m : messages) out += "; " + m;
    return out;
}

InfixTable::InfixTable(std::vector<std::vector<Op>> levels) {
    levels_.resize(levels.size());
    for (std::size_t k = 0; k < levels.size(); ++k) {
        for (Op& o : levels[k]) {
            // Overwrites whatever level the caller set.
            o.level = static_cast<std::int32_t>(k);
            // Taken before the push, so the size is the index the operator is about to get.
            levels_[k].push_back(static_cast<int>(ops_.size()));
            ops_.push_back(std::move(o));
        }
    }
    byKey_.reserve(ops_.size());
    for (std::size_t id = 0; id < ops_.size(); ++id) byKey_.push_back(static_cast<int>(id));
    // Sorts ids, not operators, so the ids in levels_ stay valid.
    std::stable_sort(byKey_.begin(), byKey_.end(), [&](int a, int b) { return op(a).key < op(b).key; });
}

int InfixTable::find(std::string_view key) const {
    auto it = std::lower_bound(byKey_.begin(), byKey_.end(), key,
                               [&](int id, std::string_view k) { return std::string_view(op(id).key) < k; });
    // The search may land on a greater key, so equality is checked.
    if (it != byKey_.end() && op(*it).key == key) return *it;
    return -1;
}

}  // namespace pel
