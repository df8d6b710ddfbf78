// Laws and law tables.
//
// A law is a predicate (read as an equivalence or implication used for
// rewriting) with its side condition (core/Heuristics.h: Law). A law table
// is a list of named laws; its order matters (lookups take the first entry
// of a name, listings follow the list) and several entries may share a name.
//
// The built-in theories declare a table as a chain of one-entry tables, each
// made by freelaw or mklaw and joined to the rest of the chain by lawMerge
// (the join written `~:~` in law declarations):
//
//     lawMerge(freelaw("b", pb), lawMerge(freelaw("a", pa), freelaw("c", pc)))
//         gives the entries a, b, c.
//
// lawMerge is an ordered merge under the order of laws (name by code point,
// then the term model's order of Pred, then of SideCond). It never sorts: an
// operand out of order keeps its order ([c, a] joined with [b] gives b, c, a),
// and equal entries all stay, the left operand's first. Chains of one-entry
// tables therefore always come out sorted.
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Heuristics.h"
#include "core/List.h"

namespace pel {

// (law name, law).
using NamedLaw = std::pair<std::string, Law>;
using LawTable = List<NamedLaw>;

// ---- Law form ---------------------------------------------------------------------------

// Strips outer universal quantification: Forall with range exactly TRUE and
// Univ are removed (repeatedly); Forall with another range r becomes
// Imp(r, body) with the body left as it is. Anything else is unchanged.
Pred remOuterForall(const Pred& p);

// Law form: Eqv(Pvar a, Pvar b) is TRUE when a and b are the same name, else
// FALSE; Eqv(Pvar a, q) with q not a Pvar is turned round to Eqv(q, Pvar a);
// anything else goes through remOuterForall.
Pred pred2law(const Pred& p);

// One-entry tables: [(name, (pred2law p, sc))] and [(name, (pred2law p, SCtrue))].
LawTable mklaw(const std::string& name, const Pred& p, const SideCond& sc);
LawTable freelaw(const std::string& name, const Pred& p);

// (p, SCtrue), p as it is.
Law trivSC(const Pred& p);

// The observations a law fixes: every name of it (free or bound: variables,
// quantified names, substituted names, construct variables) that is dashed
// (a post variable, an after-state observation), and the undashed form of
// each such name where the law names it too. In matching such a name stands
// for itself only, and a law's quantifier over it binds exactly that
// observation, never a name asked of the user. Sorted.
//
//     (P /\ b') ; Q == P ; (b /\ Q)                  fixes b, b'
//     [[ P ]] == (forall ok,ok',x,x',y,y',z,z' @ P)   fixes all eight
//     (forall x @ A) == A                             fixes nothing
Names lawObservations(const Pred& law);
// Those of the observations a law fixes that a quantifier of it binds.
Names lawObservationBinders(const Pred& law);

// ---- Merging and lookup ------------------------------------------------------------------

// The ordered merge of two lists under a three-way comparison cmp(x, y),
// whose result compares with 0 (an int or a std ordering). Walks both lists
// from the front: the smaller head goes first; of two equal heads the left
// one goes first, then the right one; nothing is dropped or sorted.
template <class T, class Cmp>
List<T> ltmerge(Cmp&& cmp, const List<T>& xs, const List<T>& ys) {
    if (xs.empty()) return ys;
    if (ys.empty()) return xs;
    std::vector<T> out;
    out.reserve(xs.size() + ys.size());
    std::size_t i = 0, j = 0;
    while (i < xs.size() && j < ys.size()) {
        const auto c = cmp(xs[i], ys[j]);
        if (c < 0) {
            out.push_back(xs[i++]);
        } else if (c > 0) {
            out.push_back(ys[j++]);
        } else {
            out.push_back(xs[i++]);
            out.push_back(ys[j++]);
        }
    }
    out.insert(out.end(), xs.begin() + static_cast<std::ptrdiff_t>(i), xs.end());
    out.insert(out.end(), ys.begin() + static_cast<std::ptrdiff_t>(j), ys.end());
    return List<T>(std::move(out));
}

// The order of laws: name by code point (a name before its extensions), then
// the predicate, then the side condition.
std::strong_ordering lawOrder(const NamedLaw& a, const NamedLaw& b);

// `~:~`: ltmerge under the order of laws.
LawTable lawMerge(const LawTable& left, const LawTable& right);

// The value of the first entry whose key equals k under eq; absent when none.
template <class Eq, class K, class V>
std::optional<V> llookup(Eq&& eq, const List<std::pair<K, V>>& xs, const K& k) {
    for (const auto& [key, v] : xs)
        if (eq(key, k)) return v;
    return std::nullopt;
}

// A law by name: the first entry of that name.
std::optional<Law> lawLookup(const LawTable& table, const std::string& name);

// Ranked laws (name, (rank, law)): the higher rank first; equal ranks by
// (name, rank, predicate, side condition).
std::strong_ordering lawCompare(const RankedLaw& a, const RankedLaw& b);

// ---- Listings ------------------------------------------------------------------------------

// Each entry as name "(" predicate "," side condition ")", a line feed and
// "      :-      "; then "-\n". The empty table gives "-\n".
std::string showLawsAsText(const LawTable& table);

// "[ " context name, its table's listing, the listing of the remaining
// groups, then " ]\n": k groups end in k copies of " ]\n". [] gives "".
std::string showLawsByContextAsText(const List<std::pair<std::string, LawTable>>& groups);

// Diagnostics on standard output: name " = (" predicate "," side condition
// ")"; displayPfxLaws shows every entry whose name starts with the prefix.
void displayLaw(const std::string& name, const Law& law);
void displayPfxLaws(const std::string& prefix, const LawTable& table);

// The marker laws of the manipulation error markers (engine/Split.h), the
// two expression markers first, each of rank badRank.
const List<RankedLaw>& manipErrLaws();

}  // namespace pel
