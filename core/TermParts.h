// A uniform, read-only, one-level view of predicate and expression nodes: a
// short name for the kind of node and its immediate sub-terms grouped by
// sort. Beside it: predicate-definition tables keyed by predicate-variable
// name, the language names of a substitution, and alphabets.
//
// The view loses information (names survive only inside the node name,
// operators and precedences are dropped, a TRUE quantifier range is left
// out, Sub and Psub share one name), so nothing rebuilds a term from it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Tables.h"
#include "core/Utilities.h"

namespace pel {

// The view of a predicate node.
struct PredParts {
    std::string name;
    List<Pred> preds;
    List<Expr> exprs;
    List<QVars> qvars;
    List<Type> types;
    friend bool operator==(const PredParts&, const PredParts&) = default;
};

// The view of an expression node (expressions carry no types of their own).
struct ExprParts {
    std::string name;
    List<Pred> preds;
    List<Expr> exprs;
    List<QVars> qvars;
    friend bool operator==(const ExprParts&, const ExprParts&) = default;
};

// Node names: "TRUE", "Obs", "Pvar-P", "Lang-R", "Sub" (Sub and Psub),
// "pred" (Perror), "Pfocus", ...; "Var-x", "Evar-e", "expr" (Eerror), ...
PredParts predParts(const Pred& p);
ExprParts exprParts(const Expr& e);

// The view of a Lang node with this name and these elements. Elements are
// visited in order; LList and LCount members are visited in place, depth
// first. An LVar v contributes the expression Var v.
PredParts langParts(const Name& name, const List<LElem>& elems);

// The node name alone (cheap: builds no lists).
std::string predNPart(const Pred& p);
List<Pred> predPParts(const Pred& p);
List<Expr> predEParts(const Pred& p);
List<QVars> predQParts(const Pred& p);
List<Type> predTParts(const Pred& p);

std::string exprNPart(const Expr& e);
List<Pred> exprPParts(const Expr& e);
List<Expr> exprEParts(const Expr& e);
List<QVars> exprQParts(const Expr& e);

// ---- Predicate-definition tables -------------------------------------------------

// Enters the value under n when the entry's predicate is Pvar n (replacing a
// previous value); any other predicate leaves the table unchanged.
template <class V>
Trie<V> mkpentry(const std::pair<Pred, V>& entry, const Trie<V>& table) {
    if (const auto* pv = entry.first.template get<Pred::Pvar>()) return tupdate(pv->name, entry.second, table);
    return table;
}

// mkpentry of every entry, from the last to the first: when a name occurs in
// several entries the first wins, also over the table's own value.
template <class V>
Trie<V> plupdate(const Trie<V>& table, const List<std::pair<Pred, V>>& entries) {
    Trie<V> t = table;
    for (std::size_t i = entries.size(); i-- > 0;) t = mkpentry(entries[i], t);
    return t;
}

// ---- Language names of a substitution ----------------------------------------------

// The collector applied to the ordinary replacements and to the list
// replacements, the two sorted results merged under `less` (each item once).
template <class Less, class Collect, class R>
auto subLang(Less&& less, Collect&& collect, const Substn<R>& s) {
    std::vector<R> ord, lst;
    ord.reserve(s.vsubs.size());
    lst.reserve(s.lsubs.size());
    for (const auto& vr : s.vsubs) ord.push_back(vr.second);
    for (const auto& vr : s.lsubs) lst.push_back(vr.second);
    return mrgnormBy(less, collect(List<R>(std::move(ord))), collect(List<R>(std::move(lst))));
}

// ---- Alphabets ------------------------------------------------------------------------

// A set of names held as a table of unit values.
using Alphabet = Trie<Unit>;

Alphabet mkAlpha(const Names& names);
bool mofA(const Name& n, const Alphabet& a);

}  // namespace pel
