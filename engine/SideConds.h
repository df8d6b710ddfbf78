// Small operations on side conditions and on the constraint lists derived
// from them: per-meta-variable tables, the kind and meta-variable of an
// atomic condition, translation of a law's variable names through match
// bindings, narrowing of candidate variable lists, and the boolean check of
// predicate bindings that are observations.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Tables.h"
#include "core/Utilities.h"
#include "engine/FVSet.h"
#include "engine/Types.h"

namespace pel {

// ---- Splitting by meta-variable -------------------------------------------------------------

// (expression-variable table, predicate-variable table): every atomic
// condition of kind ExprM or PredM entered under its meta-variable (TypeM
// dropped). A second condition c on a name holding old makes SCAnd[old, c];
// later ones go in front: c1, c2, c3 on one name give SCAnd[c3, c1, c2].
std::pair<Trie<SideCond>, Trie<SideCond>> partitionSC(const SideCond& sc);

// The kind and the meta-variable of an atomic condition; SCtrue and SCAnd
// are a fatal stop.
MType scMetaType(const SideCond& sc);
Name scMetaVar(const SideCond& sc);

// The variable list of SCnotFreeIn, SCareTheFreeOf, SCcoverTheFreeOf; empty
// for the other forms.
Names scVars(const SideCond& sc);
// Every name a side condition writes, through its conjunctions: the
// meta-variables and the variables. Sorted, each once.
Names scWrittenNames(const SideCond& sc);

// ---- Names through bindings -------------------------------------------------------------------

// "?" followed by the name: a variable without translation.
std::string query(const Name& v);

// The names v stands for: its quantifier-variable binding (ordinary, then
// list variables); else v itself when a table of k1 or else of k2 knows it;
// else [query v].
template <class A, class B>
Names translateQVar(const Trie<QVars>& qb, const List<Trie<A>>& k1, const List<Trie<B>>& k2, const Name& v) {
    if (auto q = tlookup(qb, v)) return append(q->vars, q->lvars);
    if (tslookup(k1, v) || tslookup(k2, v)) return Names{v};
    return Names{query(v)};
}

// ns without the first occurrence of n.
Names rems(const Names& ns, const Name& n);

// a when a == b, else none.
template <class T>
std::optional<T> meq(const T& a, const T& b) {
    if (a == b) return a;
    return std::nullopt;
}

// ---- Law-variable constraints -----------------------------------------------------------------
//
// A constraint list: (variable name, [(atomic condition, attached value)])
// sorted by name.

template <class X>
using LawVarConstraints = List<std::pair<Name, List<std::pair<SideCond, X>>>>;

// Every (c, x) contributes (w, [(c, x)]) for each name w of scVars c, in that
// order; contributions are merged by name from the last pair to the first,
// the lists of one name as sorted duplicate-free sequences (by condition,
// then value).
template <class X>
LawVarConstraints<X> buildLawVarConstraints(const List<std::pair<SideCond, X>>& pairs) {
    using Entry = std::pair<SideCond, X>;
    LawVarConstraints<X> acc;
    for (std::size_t i = pairs.size(); i-- > 0;) {
        const Names ws = scVars(pairs[i].first);
        if (ws.empty()) continue;
        std::vector<std::pair<Name, List<Entry>>> mine;
        mine.reserve(ws.size());
        for (const Name& w : ws) mine.emplace_back(w, List<Entry>{pairs[i]});
        acc = almrgnorm([](const List<Entry>& a, const List<Entry>& b) { return mrgnorm(a, b); },
                        LawVarConstraints<X>(std::move(mine)), acc);
    }
    return acc;
}

// Walks both name-sorted lists together: a pair without constraints stays,
// constraints without a pair are dropped; a pair (w, v) with constraints
// becomes (w, v') folding them in order: SCnotFreeIn with b gives f(v, b),
// SCareTheFreeOf with b gives g(v, b), others leave v.
template <class F, class G, class X, class V>
List<std::pair<Name, V>> applyLawConstraints(const std::pair<F, G>& fg, const LawVarConstraints<X>& cs,
                                             const List<std::pair<Name, V>>& pairs) {
    std::vector<std::pair<Name, V>> out;
    out.reserve(pairs.size());
    std::size_t i = 0, j = 0;
    while (j < pairs.size()) {
        if (i == cs.size() || pairs[j].first < cs[i].first) {
            out.push_back(pairs[j++]);
        } else if (cs[i].first < pairs[j].first) {
            ++i;
        } else {
            V v = pairs[j].second;
            for (const auto& [c, b] : cs[i].second) {
                if (c.kind() == SideCond::kSCnotFreeIn) v = std::invoke(fg.first, v, b);
                else if (c.kind() == SideCond::kSCareTheFreeOf) v = std::invoke(fg.second, v, b);
            }
            out.emplace_back(pairs[j].first, std::move(v));
            ++i;
            ++j;
        }
    }
    return List<std::pair<Name, V>>(std::move(out));
}

// The condition is not SCisCond and the names are not empty.
bool useableCondFVSetPair(const std::pair<SideCond, Names>& p);

// The names of an unconditional Enum member; [] otherwise.
Names stripCondSet(const CondSet& c);

using NameLists = List<std::pair<Name, Names>>;

// Every (k, ns) of the sequence with the targets removed from ns (the first
// occurrence of each), appended after the accepted pairs (given most recent
// first); absent as soon as one list becomes empty.
std::optional<NameLists> sstripTargetted(const Names& targets, const NameLists& accepted, const NameLists& seq);

// True when every predicate binding that is an observation has the boolean
// type B (also when there is none); bindings are taken in name order.
bool checkPBindings(const TypeContext& tc, const Trie<Pred>& pbinds);

// ---- Generic helpers -------------------------------------------------------------------------

// SCtrue for [], f x for [x], else SCAnd of the images.
template <class F, class T>
SideCond scmap(F&& f, const List<T>& xs) {
    if (xs.empty()) return SideCond::SCtrue{};
    if (xs.size() == 1) return std::invoke(f, xs.front());
    std::vector<SideCond> out;
    out.reserve(xs.size());
    for (const T& x : xs) out.push_back(std::invoke(f, x));
    return SideCond::SCAnd{List<SideCond>(std::move(out))};
}

template <class T>
bool disjoint(const List<T>& xs, const List<T>& ys) {
    for (const T& x : xs)
        if (std::find(ys.begin(), ys.end(), x) != ys.end()) return false;
    return true;
}

template <class T>
bool issubset(const List<T>& xs, const List<T>& ys) {
    for (const T& x : xs)
        if (std::find(ys.begin(), ys.end(), x) == ys.end()) return false;
    return true;
}

// Each value v becomes f(v, extra).
template <class F, class V, class A>
auto remRng(F&& f, const List<std::pair<Name, V>>& pairs, const A& extra) {
    return mapsnd([&](const V& v) { return std::invoke(f, v, extra); }, pairs);
}

// (b, a).
template <class A, class B>
std::pair<B, A> to(const A& a, const B& b) {
    return {b, a};
}

}  // namespace pel
