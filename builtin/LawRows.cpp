/*
 * Joins law tables, or single rows first turned into one-entry tables, from the last to the first,
 * so that a, b, c become a merged with (b merged with c); no input gives an empty table.
 */
#include "builtin/LawRows.h"

#include <vector>

namespace pel {

LawTable mergeRightNested(std::initializer_list<LawTable> tables) {
    std::vector<const LawTable*> ts;
    for (const LawTable& t : tables) ts.push_back(&t);
    LawTable acc;
    for (auto it = ts.rbegin(); it != ts.rend(); ++it) acc = it == ts.rbegin() ? **it : lawMerge(**it, acc);
    return acc;
}

LawTable lawGroup(std::initializer_list<LawRow> rows) {
    std::vector<LawTable> ones;
    ones.reserve(rows.size());
    for (const LawRow& r : rows) ones.push_back(r.sc ? mklaw(r.name, r.pred, *r.sc) : freelaw(r.name, r.pred));
    LawTable acc;
    for (auto it = ones.rbegin(); it != ones.rend(); ++it) acc = it == ones.rbegin() ? *it : lawMerge(*it, acc);
    return acc;
}

}  // namespace pel
