/*
 * Builds the printers' operator-name lookup by joining the two symbol tables on their symbols and
 * appending the reversed rows of the operator-name table, then bundles it with the precedence
 * tables.
 */
#include "latex/export/PrettyContext.h"

#include <algorithm>
#include <vector>

namespace pel {

namespace {

// The sort is stable, so rows of the same symbol keep their table order and the first spelling can
// be picked.
std::vector<std::pair<Symbol, std::string>> sortedBySymbol(const SymTextTable& t) {
    std::vector<std::pair<Symbol, std::string>> v = t.toVector();
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return v;
}

}  // namespace

TextLookup<std::string> opMacroLookup(const LaTeXLayout& layout) {
    const auto ltx = sortedBySymbol(layout.symAltx);
    const auto asc = sortedBySymbol(layout.symAasc);
    std::vector<std::pair<std::string, std::string>> pairs;
    // Symbols in order; a symbol spelled by both tables gives its first
    // spelling of each.
    std::size_t i = 0, j = 0;
    // A merge join that needs both lists sorted. With symbols 3, 5, 5 on the left and 5, 7 on the
    // right, it yields one pair, for the first 5.
    while (i < ltx.size() && j < asc.size()) {
        if (ltx[i].first < asc[j].first) {
            ++i;
        } else if (asc[j].first < ltx[i].first) {
            ++j;
        } else {
            const Symbol s = ltx[i].first;
            pairs.emplace_back(ltx[i].second, asc[j].second);
            while (i < ltx.size() && ltx[i].first == s) ++i;
            while (j < asc.size() && asc[j].first == s) ++j;
        }
    }
    for (const auto& [latex, ascii] : layout.ascAltx) pairs.emplace_back(ascii, latex);
    return TextLookup<std::string>{lbuild(TrieEntries<std::string>(std::move(pairs)))};
}

PrintContext printContext(const List<Trie<Precs>>& precs, const LaTeXLayout& layout) {
    return PrintContext{precs, opMacroLookup(layout)};
}

}  // namespace pel
