// Free variables as name lists, per kind of variable, and the names that
// binders declare.
//
// Kinds: O observation variables (Var), E expression meta-variables (Evar),
// P predicate meta-variables (Pvar). Binders:
//   O: the ordinary variables of Forall, Exists, Exists1, Setc, Seqc, The,
//      Eabs (list variables never bind);
//   E: the variable of Peabs;
//   P: the variable of Ppabs and the variable lists of Pforall, Pexists, Psetc.
// Univ, RfdBy and Lang have no free observation variables (HidesObservations);
// in the meta-variable families the predicate and expression elements of a
// Lang are visited (its variable and type elements hold no meta-variable).
// A substitution (Sub, Psub, Esub) contributes the free names of its body
// less the substituted variables (ordinary pairs only), plus the free names
// of its ordinary replacements. Its targets bind names of their own kind
// alone: those of Sub and Esub observation variables, those of Psub
// predicate variables (P stays free in P[ 1//P ]).
//
// The public operations return names sorted and without duplicates.
//
// The traversals (pfreeovars, ...) take (bound list, gathered list, term)
// and return the gathered list with the term's free names of their kind
// that are not bound put in front (newest first); only the set of names in
// their results is meant to be relied on. Each runs over one scratch vector,
// so that a walk allocates nothing per node.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "engine/Match.h"

namespace pel {

// The forms in which the free-name walks find no observation variable: a
// closure ([[ ]]), a refinement and a construct. What they leave free hangs
// on their theory (the closure of XYZDesign quantifies its observations
// only, ";" its intermediate state), so every observation name counts as
// bound in them. A renaming of free names follows the same rule.
template <class N>
concept HidesObservations =
    std::is_same_v<N, Pred::Univ> || std::is_same_v<N, Pred::RfdBy> || std::is_same_v<N, Pred::Lang>;

// Whether an application's argument is read where something other than
// the goal's binders puts it, so that what binds its observations there is
// not seen around it: the argument of an applied predicate name, defined or
// open (read where the name's definition, or any transformer an open name
// stands for, puts it: R2 substitutes for tr), of an applied predicate
// abstraction whose body puts its variable where observations are bound
// (under a quantifier, a substitution, an expression abstraction, a form
// that hides observations or such an argument of another application:
// (!! Q @ R2 Q)(A), (!! Q @ TRUE ; Q)(A), (!! Q @ exists x @ Q)(A)), and of
// an application of any other function but an expression abstraction (whose
// argument is an expression, read where the application stands). For the
// renaming of a hypothesis's names, the binders at a focus and the law
// variables written there, such an argument hides observations as the forms
// above do. The free-variable walks still read it (a side condition must
// see its names).
bool argumentHidesObservations(const Pred::Papp& a);

// p beneath the focus markers around it.
const Pred& unfocused(const Pred& p);

// ---- Traversals -----------------------------------------------------------------------

Names pfreeovars(const Names& bound, const Names& gathered, const Pred& p);
Names efreeovars(const Names& bound, const Names& gathered, const Expr& e);
Names pfreeevars(const Names& bound, const Names& gathered, const Pred& p);
Names efreeevars(const Names& bound, const Names& gathered, const Expr& e);
Names pfreepvars(const Names& bound, const Names& gathered, const Pred& p);
Names efreepvars(const Names& bound, const Names& gathered, const Expr& e);

// ---- Free variables of terms and lists ------------------------------------------------------

Names predFreeOVars(const Pred& p);
Names predsFreeOVars(const List<Pred>& ps);
Names exprFreeOVars(const Expr& e);
Names exprsFreeOVars(const List<Expr>& es);
Names predFreeEVars(const Pred& p);
Names predsFreeEVars(const List<Pred>& ps);
Names exprFreeEVars(const Expr& e);
Names exprsFreeEVars(const List<Expr>& es);
Names predFreePVars(const Pred& p);
Names predsFreePVars(const List<Pred>& ps);
Names exprFreePVars(const Expr& e);
Names exprsFreePVars(const List<Expr>& es);
// Observation variables and expression meta-variables together.
Names predFreeVars(const Pred& p);
Names exprFreeVars(const Expr& e);

// ---- Names bound at the focus ------------------------------------------------------------

// The names bound where the focus of a goal is, as the free-name walks see
// them, per kind: those the binders around the focus bind (quantifiers,
// abstractions, the substituted names over a substitution's body; those an
// expression focus's own ancestors bind over it too). hidden:
// the walk of that kind does not reach the focus (inside a form that hides
// observations, every name of that kind counts as bound there); the
// argument of an application that argumentHidesObservations hides
// observations here too.
//
//     bindersAtFocus(forall y @ x = «y») = {os [y]}
//     bindersAtFocus([[ «x = 1» ]]) = {hiddenO}
//     bindersAtFocus(R2 (~«P»)) = {hiddenO}
struct FocusBinders {
    Names os, es, ps;
    bool hiddenO = false, hiddenE = false, hiddenP = false;
};
// goal: the whole predicate with its focus marked (a focus value with its
// ancestors, or a predicate holding one); a goal without a focus gives
// every kind hidden.
FocusBinders bindersAtFocus(const Pred& goal);

// ---- Helpers ------------------------------------------------------------------------

// The free names of a substituted term: the gathered list, then the body
// names less the substituted variables and the bound names, then the names
// that the traversal finds in each replacement (paired by position with the
// variables; the extra entries of the longer list are ignored), started
// from the bound list and the gathered list as passed.
template <class R, class F>
Names sfreevars(F&& traverse, const Names& bound, const Names& gathered, const Names& bodyNames,
                const std::pair<List<R>, Names>& split) {
    const auto& [reps, vars] = split;
    auto member = [](const Name& n, const Names& ns) {
        for (const Name& m : ns)
            if (m == n) return true;
        return false;
    };
    std::vector<Name> out = gathered.toVector();
    for (const Name& n : bodyNames)
        if (!member(n, vars) && !member(n, bound)) out.push_back(n);
    const std::size_t k = std::min(reps.size(), vars.size());
    for (std::size_t i = 0; i < k; ++i) {
        Names r = std::invoke(traverse, bound, gathered, reps[i]);
        out.insert(out.end(), r.begin(), r.end());
    }
    return Names(std::move(out));
}

// "User construct `" name "` " detail.
std::string langFVerr(const Name& construct, const std::string& detail);

// The sub-terms of construct elements by kind, nested lists flattened depth
// first, left to right.
List<Pred> lePreds(const LElem& e);
List<Pred> lesPreds(const List<LElem>& es);
List<Expr> leExprs(const LElem& e);
List<Expr> lesExprs(const List<LElem>& es);
List<Type> leTypes(const LElem& e);
List<Type> lesTypes(const List<LElem>& es);

// `+|+`: the bound list followed by the ordinary variables of the quantifier
// list, in stored order (nothing sorted or removed).
Names extendBound(const Names& bound, const QVars& qs);

// (a1, b1), (a2, b2), ... as a1, b1, a2, b2, ...
template <class T>
List<T> mflat(const List<std::pair<T, T>>& pairs) {
    std::vector<T> out;
    out.reserve(2 * pairs.size());
    for (const auto& [a, b] : pairs) {
        out.push_back(a);
        out.push_back(b);
    }
    return List<T>(std::move(out));
}

// f over x, then g over y, threading the gathered list.
template <class F, class X, class G, class Y>
Names seq2(const Names& bound, const Names& gathered, F&& f, const X& x, G&& g, const Y& y) {
    return std::invoke(g, bound, std::invoke(f, bound, gathered, x), y);
}

// f over each term in order, threading the gathered list.
template <class F, class T>
Names seq2s(F&& f, const Names& bound, const Names& gathered, const List<T>& terms) {
    Names acc = gathered;
    for (const T& t : terms) acc = std::invoke(f, bound, acc, t);
    return acc;
}

// ---- Names declared by binders ------------------------------------------------------

// The list variables of Forall, Exists, Exists1 and The, and the ordinary
// variables of Setc, Seqc and Eabs, over the whole term; parts joined in
// order, each later part adding only names not yet present.
Names predQVars(const Pred& p);
Names exprQVars(const Expr& e);
Names predsQVars(const List<Pred>& ps);
Names exprsQVars(const List<Expr>& es);

}  // namespace pel
