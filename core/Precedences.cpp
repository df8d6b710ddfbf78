/*
 * Answers precedence lookups from two separate sources: a built-in table, built on the first call
 * and then shared, and whatever table a theory passes in. Neither lookup falls back on the other.
 */
#include "core/Precedences.h"

namespace pel {

const char* showAssoc(Assoc a) {
    switch (a) {
        case Assoc::AssocNone: return "AssocNone";
        case Assoc::AssocLeft: return "AssocLeft";
        case Assoc::AssocRight: return "AssocRight";
    }
    // Reached only when a holds a value outside the three enumerators.
    return "AssocNone";
}

std::string textOf(Assoc a) { return showAssoc(a); }

std::string textOf(const Precs& p) { return "(" + std::to_string(p.prec) + "," + showAssoc(p.assoc) + ")"; }

const Trie<std::int32_t>& hardPrecs() {
    static const Trie<std::int32_t> table = [] {
        std::vector<TrieEntry<std::int32_t>> rows;
        for (const HardPrec& row : hardPrecRows) rows.emplace_back(std::string(row.name), row.prec);
        return lbuild(TrieEntries<std::int32_t>(std::move(rows)));
    }();
    return table;
}

std::int32_t opPrec(std::int32_t dflt, std::string_view op) {
    if (const std::int32_t* p = tfind(hardPrecs(), op)) return *p;
    return dflt;
}

std::int32_t precOf(const PrecTable& table, std::string_view op) {
    if (const Precs* p = tfind(table, op)) return p->prec;
    // Distinct from 0, which a default Precs entry holds, so absence stays visible.
    return -1;
}

}  // namespace pel
