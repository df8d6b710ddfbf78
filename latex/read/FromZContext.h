// What a reading of a LaTeX theory document is told, and the theory it
// builds.
//
// Contexttables: the tables of the theories in scope and the layout.
// TransCtx: what the translations of terms need of it (precedences and the
// layout's LaTeX-to-ASCII lookup). PCP: the theory under construction, one
// list per table, each newest first; the name "" marks an entry still to
// be named. The updaters give a new PCP with one field changed:
//
//     addLaws(addLaws(nullPCP(), {"a", l1}), {"b", l2}).pcpLaws == [("b",l2), ("a",l1)]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/ConsList.h"
#include "core/Datatypes.h"
#include "core/Heuristics.h"
#include "core/Precedences.h"
#include "core/Tables.h"
#include "latex/LaTeXLayout.h"
#include "theories/Theories.h"

namespace pel {

struct Contexttables {
    List<Trie<Precs>> prectable;  // precedence tables, searched in order
    List<Trie<Type>> vartable;    // carried, never read
    List<Trie<Type>> typetable;   // variable types, one table per theory in scope
    List<Trie<Pred>> predtable;   // predicate definitions, one table per theory in scope
    LaTeXLayout ltxtable;
};

struct TransCtx {
    List<Trie<Precs>> prectable;
    TextLookup<std::string> ltx2asc;
};

inline TransCtx transCtx(const Contexttables& c) { return TransCtx{c.prectable, c.ltxtable.ltx2asc}; }

template <class V>
using Entries = ConsList<std::pair<std::string, V>>;

struct PCP {
    std::string pcpName;
    std::int32_t pcpSeqNo = 0;
    Entries<Type> pcpTdefs;
    Entries<Expr> pcpConsts;
    Entries<Expr> pcpExprs;
    Entries<Pred> pcpPreds;
    Entries<Type> pcpObs;
    Entries<Precs> pcpPrecs;
    Entries<Type> pcpTypes;
    Entries<std::string> pcpAlphas;  // nothing fills or reads it
    Entries<Law> pcpLaws;
    Entries<Law> pcpConjs;
    Entries<Proof> pcpThms;
};

inline PCP nullPCP() {
    PCP p;
    p.pcpName = "NoName";
    return p;
}

inline PCP addName(PCP p, std::string name) {
    p.pcpName = std::move(name);
    return p;
}
inline PCP addSeqNo(PCP p, std::int32_t n) {
    p.pcpSeqNo = n;
    return p;
}

#define PEL_PCP_ADDER(FN, FIELD, V)                                  \
    inline PCP FN(PCP p, std::pair<std::string, V> entry) {          \
        p.FIELD = cons(std::move(entry), p.FIELD);                   \
        return p;                                                    \
    }
PEL_PCP_ADDER(addTdefs, pcpTdefs, Type)
PEL_PCP_ADDER(addConsts, pcpConsts, Expr)
PEL_PCP_ADDER(addExprs, pcpExprs, Expr)
PEL_PCP_ADDER(addPreds, pcpPreds, Pred)
PEL_PCP_ADDER(addObs, pcpObs, Type)
PEL_PCP_ADDER(addPrecs, pcpPrecs, Precs)
PEL_PCP_ADDER(addTypes, pcpTypes, Type)
PEL_PCP_ADDER(addAlphas, pcpAlphas, std::string)
PEL_PCP_ADDER(addLaws, pcpLaws, Law)
PEL_PCP_ADDER(addConjs, pcpConjs, Law)
PEL_PCP_ADDER(addThms, pcpThms, Proof)
#undef PEL_PCP_ADDER

}  // namespace pel
