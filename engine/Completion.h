// Match completion: sharing out the deferred quantifier-list matches.
//
// Matching leaves pairs (target list, pattern list) whose variables it could
// not pair. Completion gathers, for every pattern variable, the target
// variables it may stand for (candidate tables), removes what the bindings
// already settle, and then commits greedily, least contested targets first.
// Every step may fail (absent), and then the law does not match.
//
// Example. The deferred pairs ((x, y;), (a;)) and ((y, z;), (a;)) give the
// single table {a ↦ [y]}: a must be admissible in both. With the single
// table {a ↦ [x, y], b ↦ [x]}, x is contested by two pattern variables and y
// by one: a takes y, b takes x. With {a ↦ [x], b ↦ [x]} a takes x and b is
// left without candidates: absent (there is no backtracking).
//
// A pattern variable with an expression binding Var v (a bound variable of
// the pattern met its binder's partner v) is bound to exactly (v;) first:
// completion never pairs it with another target variable.
#pragma once

#include <optional>
#include <tuple>
#include <utility>

#include "core/Datatypes.h"
#include "core/Tables.h"
#include "engine/Match.h"

namespace pel {

using QBinds = Trie<QVars>;
// (pattern ordinary variable, target ordinary variables), sorted by name.
using SingleTab = List<std::pair<Name, Names>>;
// (pattern list variable, target variables), sorted by name.
using MultiTab = List<std::pair<Name, QVars>>;
// (target ordinary variable, (pattern ordinary variables; pattern list variables)).
using InvSingleTab = List<std::pair<Name, QVars>>;
// (target list variable, pattern list variables).
using InvMultiTab = List<std::pair<Name, Names>>;

// ---- QVars as pairs of sorted sets ----------------------------------------------------------
QVars qunion(const QVars& a, const QVars& b);
QVars qintersect(const QVars& a, const QVars& b);
QVars remq(const QVars& q, const Name& n);
QVars remqq(const QVars& q, const QVars& r);

// ---- The steps --------------------------------------------------------------------------------
// Binds every name whose expression binding is Var v to (v;) (absent when
// the name is bound to another list already) and removes those v from the
// target lists and those names from the pattern lists of the deferred pairs.
std::optional<std::pair<QBinds, QMatches>> stripEBinds(const Trie<Expr>& eb, const QBinds& qb, const QMatches& d);

std::pair<SingleTab, MultiTab> addBindTargets(const std::pair<SingleTab, MultiTab>& tabs, const QMatch& pair);
std::pair<SingleTab, MultiTab> getFeasibleMatches(const QMatches& d);

// Entries already bound must be bound to (w;) with w a candidate; they leave
// the table and w is taken from everyone else. Absent on any empty entry.
std::optional<std::pair<SingleTab, MultiTab>> pruneSingleMatches(const QBinds& qb, const MultiTab& m,
                                                                 const SingleTab& s);

std::pair<InvSingleTab, InvMultiTab> smInvertTab(const SingleTab& s, const MultiTab& m);
// Pattern variables left without candidates do not come back.
std::pair<SingleTab, MultiTab> smUnInvertTab(const InvSingleTab& si, const InvMultiTab& mi);

// The greedy commitment (no backtracking); absent when a single entry runs
// out of candidates or contradicts a binding.
std::optional<QBinds> forceMatch(const QBinds& qb, const InvSingleTab& si, const InvMultiTab& mi);

// Every variable of each deferred pair's target list is taken by some
// pattern variable of that pair under the final bindings (ordinary targets by
// the ordinary part, list targets by the list part of a pattern variable's
// binding). A target variable taken by none would drop out of its quantifier
// when the law is applied:
//     coversTargets({b ↦ (b;), xs ↦ ()}, [((b, x;), (b; xs))]) = false.
bool coversTargets(const QBinds& qb, const QMatches& d);

// Every variable list of an ExprM/PredM condition translated through the
// bindings (translateQVar with the context's observation and constant
// tables), sorted without duplicates; other conditions unchanged.
SideCond scQVarTranslate(const MatchContext& mctx, const QBinds& qb, const SideCond& sc);

// The non-trivial conditions of sc, SCAnd flattened in order.
List<SideCond> scFlatten(const SideCond& sc);

// Passes over the single table until one changes nothing: an entry left
// with exactly one candidate w is bound to (w;) and leaves the table, and w
// leaves the other entries (single and multi). Absent when an entry runs
// out of candidates or contradicts a binding.
std::optional<std::tuple<QBinds, SingleTab, MultiTab>> forcedSingleMatches(const QBinds& qb, const SingleTab& s,
                                                                           const MultiTab& m);

// Every expression meta-variable Evar v made the ordinary variable Var v,
// except under an abstraction Peabs of v. For induction over v:
//     forcePredInductionVar("n", ⟨n = 0 /\ (Peabs n @ n = 1)⟩)
//       = ⟨n = 0 /\ (Peabs n @ n = 1)⟩ with the first n a Var.
Pred forcePredInductionVar(const Name& v, const Pred& p);
Expr forceExprInductionVar(const Name& v, const Expr& e);

}  // namespace pel
