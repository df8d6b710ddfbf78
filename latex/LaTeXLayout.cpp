#include "latex/LaTeXLayout.h"

#include <algorithm>
#include <vector>

namespace pel {

namespace {

// The pairs with their two parts swapped, in the same order.
template <class A, class B>
List<std::pair<B, A>> swapped(const List<std::pair<A, B>>& xs) {
    std::vector<std::pair<B, A>> v;
    v.reserve(xs.size());
    for (const auto& [a, b] : xs) v.emplace_back(b, a);
    return List<std::pair<B, A>>(std::move(v));
}

std::vector<std::pair<Symbol, std::string>> sortedBySymbol(const SymTextTable& t) {
    std::vector<std::pair<Symbol, std::string>> v = t.toVector();
    std::sort(v.begin(), v.end());  // by symbol, then by text
    return v;
}

// The (ASCII text, LaTeX text) pairs: one for each symbol met at the fronts
// of both sorted symbol tables together, then the operator-name rows.
TextTextTable asciiLaTeXPairs(const SymTextTable& symLtx, const SymTextTable& symAsc,
                              const TextTextTable& ltxAsc) {
    const auto asc = sortedBySymbol(symAsc);
    const auto ltx = sortedBySymbol(symLtx);
    std::vector<std::pair<std::string, std::string>> p;
    std::size_t i = 0, j = 0;
    while (i < asc.size() && j < ltx.size()) {
        if (asc[i].first < ltx[j].first) {
            ++i;
        } else if (ltx[j].first < asc[i].first) {
            ++j;
        } else {
            p.emplace_back(asc[i].second, ltx[j].second);
            ++i;
            ++j;
        }
    }
    for (const auto& [latex, ascii] : ltxAsc) p.emplace_back(ascii, latex);
    return TextTextTable(std::move(p));
}

}  // namespace

LaTeXLayout mkLaTeXLayout(std::int32_t lineLength, std::int32_t indentLength, bool wantBindings,
                          const SymTextTable& symLtx, const SymTextTable& symAsc, const TextTextTable& ltxAsc) {
    const TextTextTable p = asciiLaTeXPairs(symLtx, symAsc, ltxAsc);
    return LaTeXLayout{
        lineLength,
        indentLength,
        wantBindings,
        {lbuild(swapped(symLtx))},
        {bbuild(symLtx)},
        {lbuild(swapped(symAsc))},
        {bbuild(symAsc)},
        {lbuild(p)},
        {lbuild(swapped(p))},
        symLtx,
        symAsc,
        ltxAsc,
    };
}

const LaTeXLayout& defaultLaTeXLayout() {
    static const LaTeXLayout layout =
        mkLaTeXLayout(45, 4, false, fuzzSymLTXTbl(), lmvlSymASCTbl(), asciiLaTeXMapping());
    return layout;
}

}  // namespace pel
