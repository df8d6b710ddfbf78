// Matching law patterns against terms.
//
// A pattern (one side of a law: a predicate, expression or type holding
// meta-variables) is matched against a target taken from a proof goal. The
// result is either failure (an absent MatchResult, with no message) or the
// bindings that make the pattern equal to the target, together with the
// quantifier-list matches that were found possible but left undecided (the
// deferred list; law application decides them later).
//
// Conventions shared by every matcher here:
//   - the target comes before the pattern;
//   - the expression and predicate matchers also take the match context and
//     two bound-name lists (names bound by the binders passed on the way down,
//     one for the target, one for the pattern), empty at the top of a match;
//   - the results of the parts of a compound pattern are merged with mrgMR;
//     any failing part, or one name bound to two different values in one
//     table, makes the whole match fail;
//   - matching is purely structural: no commutativity, associativity or
//     unfolding of definitions, and no backtracking.
//
// Bound variables. A variable (Var) of the pattern that a binder of the
// pattern binds (a quantifier, comprehension, abstraction or substitution)
// stands for the variable that the corresponding binder of the target binds,
// and matches nothing else: not a free target variable, not a variable of
// another binder. Where a name holds both a quantifier-variable binding (its
// binder's pairing) and an expression binding, the expression is the Var of
// the one variable of the quantifier-variable binding, else the match fails.
// So ⟨forall x @ x = E⟩ does not match ⟨forall a @ b = a⟩, and
// ⟨forall x @ forall y @ x = y⟩ does not match ⟨forall a @ forall b @ b = a⟩.
// The bound-name lists given by a caller count as one binder around the
// whole match. A pattern variable free in the pattern (a law's meta-variable)
// still binds to whatever it meets; side conditions guard capture there.
//
// Where qMatch defers a pair of lists, the pairing is not decided here: a
// bound pattern variable is only checked to meet some variable of the
// corresponding target binder. The completion that shares out a deferred
// pair must keep the same agreement: pairing x with a requires x's
// expression binding, if any, to be Var a.
//
// The public matchers build their bindings in scratch storage and make the
// tables of the result only once, at the end of a successful match; a failing
// attempt allocates nothing.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <utility>

#include "core/Datatypes.h"
#include "core/List.h"
#include "core/Tables.h"
#include "engine/PartialNames.h"

namespace pel {

// ---- Match context -------------------------------------------------------------

// The definitions of one language construct: (pattern, defining predicate)
// pairs, tried in order.
using LangDefn = std::pair<Pred, Pred>;
using LangDefns = List<LangDefn>;

// What the theories in force declare. Every field holds one table per
// theory of the stack, top theory first; a name is looked up through the
// list and the first table that holds it decides.
struct MatchContext {
    List<Trie<Type>> knownObs;        // observation variables, name to type
    List<Trie<Type>> knownTypes;      // observation and typed variables, name to type
    List<Trie<Expr>> knownConsts;     // constant definitions
    List<Trie<Expr>> knownExprs;      // expression definitions
    List<Trie<Pred>> knownPreds;      // predicate definitions
    List<Trie<LangDefns>> langDefns;  // language-construct definitions
    // The names that the law being matched fixes (its observations,
    // lawObservations of engine/Laws.h; every name a hypothesis writes),
    // sorted; empty outside law matching. Bound or free, a pattern variable
    // of such a name matches only the target variable of that name, and so
    // does a substituted name or a quantified list variable.
    Names lawObs{};
    // The observations declared where the law being matched was written (its
    // theory and those below it), top first; none: knownObs. A free name of
    // the law is an observation only when these declare it: one declared
    // above the law's theory leaves the law's meta-variable of that name free.
    std::optional<List<Trie<Type>>> lawTheoryObs{};
    // The ordinary names that the binders around the target bind (the
    // binders around a proof's focus, bindersAtFocus of engine/FreeVars.h),
    // sorted; with allBoundAround every name (the target stands inside a
    // form that hides observations). There, as under a binder of the target
    // itself, a constant's name is the binder's variable: a law's constant
    // does not match it, nor a definition written out that writes a bound
    // name (constants and expression definitions alike).
    Names boundAround{};
    bool allBoundAround = false;
    // The names whose values may be undefined (engine/PartialNames.h), but
    // those bound around the target; the predicate names the binders
    // around the target bind, sorted.
    PartialNames partial{};
    Names pvarsAround{};
    bool isBoundAround(std::string_view n) const;
    const List<Trie<Type>>& patternObs() const { return lawTheoryObs ? *lawTheoryObs : knownObs; }
    friend bool operator==(const MatchContext&, const MatchContext&) = default;
};

// Debug text: "MatchContext" and one labelled line per field, each listing
// the keys of every table (joined by ",") with the tables joined by ";".
std::string dshow(const MatchContext& mctxt);

// ---- Bindings and results -----------------------------------------------------------

// The bindings of a match: four tables keyed by the pattern's meta-variable
// names. The tables are independent: one name may stand in several.
//
// Two bindings are equal when their tables hold the same entries, and are
// ordered by their entries in key order, table by table: how a table was
// built (and so the shape of its trie) plays no part.
struct Binding {
    Trie<Pred> pbinds;   // predicate meta-variables
    Trie<Expr> ebinds;   // expression meta-variables and pattern variables
    Trie<Type> tbinds;   // type variables
    Trie<QVars> qbinds;  // quantifier, list and substituted variables: whole target lists

    friend bool operator==(const Binding& a, const Binding& b);
    friend std::strong_ordering operator<=>(const Binding& a, const Binding& b);
};

std::string dshow(const Binding& b);

// A deferred quantifier-list match: (target list, pattern list).
using QMatch = std::pair<QVars, QVars>;
using QMatches = List<QMatch>;

// A successful match: its bindings and its deferred quantifier-list matches
// (sorted, without duplicates, when produced by mrgMR or a matcher).
struct MatchOutcome {
    Binding binds;
    QMatches deferred;

    friend bool operator==(const MatchOutcome&, const MatchOutcome&) = default;
};

// Failure (absent) or a MatchOutcome.
using MatchResult = std::optional<MatchOutcome>;

inline const Binding nullBinds{};
inline const MatchOutcome noBinding{};
inline const MatchResult okNoBinding{MatchOutcome{}};

// A Binding holding the one entry in the named table.
Binding bindP(const Name& n, const Pred& p);
Binding bindE(const Name& n, const Expr& e);
Binding bindT(const Name& n, const Type& t);
Binding bindQ(const Name& n, const QVars& qs);
// The successful results holding those bindings and no deferred matches.
MatchResult okBindP(const Name& n, const Pred& p);
MatchResult okBindE(const Name& n, const Expr& e);
MatchResult okBindT(const Name& n, const Type& t);
MatchResult okBindQ(const Name& n, const QVars& qs);

// Type pairs as type matching gives them.
using TypeBinds = List<std::pair<Name, Type>>;
using QVarBinds = List<std::pair<Name, QVars>>;

// Outcomes with only a type (resp. quantifier-variable) table, built from
// the pairs; of two pairs for one name the first wins.
MatchOutcome injTbind(const TypeBinds& pairs);
MatchOutcome injQbind(const QVarBinds& pairs);
// nullBinds with the single deferred match (target, pattern).
MatchOutcome deferQMatch(const QVars& target, const QVars& pattern);

// r when x equals y, else failure.
template <class T>
MatchResult matchIfEq(const T& x, const T& y, const MatchResult& r) {
    if (x == y) return r;
    return std::nullopt;
}

// The union of two bindings, table by table; absent when one table of each
// binds one name to different values.
std::optional<Binding> mrgB(const Binding& b1, const Binding& b2);
// The merged bindings with the deferred lists joined, sorted and without
// duplicates; absent when mrgB fails.
MatchResult mrgMR(const MatchOutcome& r1, const MatchOutcome& r2);
// The same on results: absent when either is absent.
MatchResult mrgMR(const MatchResult& r1, const MatchResult& r2);

// The variables of the lists holding exactly one ordinary variable and no
// list variables, in order; other lists are skipped.
Names stripqvar(const List<QVars>& qss);

// (values of the pairs whose key is in keys, last matched first; keys that
// no pair matched, with one occurrence removed per matched pair).
//
// Example: keysExtract([a, b], [(a, 1), (c, 2), (a, 3)]) = ([3, 1], [b]).
// (a, 1) and (a, 3) have keys in the list, c is passed over; the values come
// last-matched first; a is removed from the keys (once per matched pair, as
// far as it occurs), b is left.
template <class K, class V>
std::pair<List<V>, List<K>> keysExtract(const List<K>& keys, const List<std::pair<K, V>>& pairs) {
    std::vector<V> vals;
    std::vector<K> left = keys.toVector();
    std::vector<K> matched;
    for (const auto& [k, v] : pairs) {
        bool isKey = false;
        for (const K& x : keys)
            if (x == k) {
                isKey = true;
                break;
            }
        if (!isKey) continue;
        vals.insert(vals.begin(), v);
        matched.push_back(k);
    }
    for (const K& m : matched)
        for (auto it = left.begin(); it != left.end(); ++it)
            if (*it == m) {
                left.erase(it);
                break;
            }
    return {List<V>(std::move(vals)), List<K>(std::move(left))};
}

// ---- Bound-name lists -------------------------------------------------------------------

// `+<`: the names followed by every variable of the quantifier list
// (ordinary, then list variables), sorted and without duplicates.
Names addKnown(const Names& bound, const QVars& qs);

// `+<<`: the names followed by the substituted variables (ordinary, then
// list-variable pairs), sorted and without duplicates.
Names addKnownNames(const Names& bound, const Names& more);
template <class R>
Names addKnownPairs(const Names& bound, const Substn<R>& s) {
    std::vector<Name> more;
    more.reserve(s.vsubs.size() + s.lsubs.size());
    for (const auto& pr : s.vsubs) more.push_back(pr.first);
    for (const auto& pr : s.lsubs) more.push_back(pr.first);
    return addKnownNames(bound, Names(std::move(more)));
}

// ---- Quantifier lists, defined names, types -------------------------------------------------

// Binds a lone pattern variable (ordinary against a lone ordinary target
// variable, or a lone list variable against anything) to the whole target
// list; otherwise checks the counts and defers (target, pattern).
//
// Example, writing a list as (ordinary variables; list variables):
//   qMatch((a;),     (x;))     = okBindQ(x, (a;))
//   qMatch((a, b;),  (x;))     = absent: one variable never takes two
//   qMatch((a, b; ls), (; xs)) = okBindQ(xs, (a, b; ls)): the whole list
//   qMatch((a, b, c;), (x; xs)) = deferQMatch((a, b, c;), (x; xs)): at least
//                                one ordinary variable for x, the rest for xs,
//                                shared out later
//   qMatch((a;),     (x, y;))  = absent: too few ordinary variables
MatchResult qMatch(const QVars& target, const QVars& pattern);

// A pattern meta-variable whose name has a definition: it matches the same
// meta-variable, or a target structurally equal to the definition, without
// binding anything.
MatchResult pNameMatch(const Pred& target, const std::pair<Name, Pred>& defn);
MatchResult eNameMatch(const Expr& target, const std::pair<Name, Expr>& defn);

// The type-variable pairs that make the pattern equal to the target, one per
// type variable met in the pattern (no consistency check); for lists, the
// pairs of later positions come first. Absent when the types cannot match.
std::optional<TypeBinds> tMatch(const Type& target, const Type& pattern);
std::optional<TypeBinds> tMatchs(const List<Type>& targets, const List<Type>& patterns);
std::optional<TypeBinds> tMatchVs(const List<Variant>& targets, const List<Variant>& patterns);

// ---- Expressions and predicates ------------------------------------------------------------

// Example (no known names, both bound lists empty):
//   eMatch(⟨\y.y + 1⟩, ⟨\x.x + E⟩)
//     = {expressions x: y, E: 1; quantifier variables x: (y;)}
// The bodies are matched with y bound in the target and x in the pattern:
// Var y meets Var x, both bound by the corresponding binders, so x binds to
// Var y; E binds to 1; qMatch pairs the binders, x with (y;), which agrees.
// Against ⟨\y.z + 1⟩ it is absent: the bound x meets the free z. Against
// ⟨\y.1⟩ it is absent: a bound pattern variable meets only variables.
MatchResult eMatch(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const Expr& target,
                   const Expr& pattern);
MatchResult eMList(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const List<Expr>& targets,
                   const List<Expr>& patterns);
MatchResult esMatch(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const ESubst& target,
                    const ESubst& pattern);
// Pairs each pattern variable, by position, with the list holding just the
// target variable there; absent when the lengths differ.
std::optional<QVarBinds> tgtMatch(const Names& targets, const Names& patterns);

// Example (no known names, both bound lists empty), pattern
// ⟨forall x @ x = E /\ P⟩:
//   against ⟨forall a @ a = 1 /\ Q⟩ it gives predicates {P: Q},
//   expressions {E: 1, x: a}, quantifier variables {x: (a;)};
//   against ⟨forall a @ b = 1 /\ Q⟩ it is absent: x is bound by the
//   quantifier, whose partner is a, and meets b.
// A pattern Pvar comes first: unless its name is a defined predicate it
// binds the whole target, whatever its form.
MatchResult pMatch(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const Pred& target,
                   const Pred& pattern);
MatchResult pMList(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const List<Pred>& targets,
                   const List<Pred>& patterns);
MatchResult leMatch(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const LElem& target,
                    const LElem& pattern);
MatchResult lesMatch(const MatchContext& mctxt, const Names& tbound, const Names& pbound,
                     const List<LElem>& targets, const List<LElem>& patterns);

// A law match from the top: both bound-name lists empty.
inline MatchResult pMatch(const MatchContext& mctxt, const Pred& target, const Pred& pattern) {
    return pMatch(mctxt, Names{}, Names{}, target, pattern);
}
inline MatchResult eMatch(const MatchContext& mctxt, const Expr& target, const Expr& pattern) {
    return eMatch(mctxt, Names{}, Names{}, target, pattern);
}

}  // namespace pel
