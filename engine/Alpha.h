// Alpha-equivalence: whether two terms are the same up to a consistent
// renaming of bound variables.
//
// Both terms are walked together, constructor by constructor, under a
// binding context (the names bound above the current position on each
// side). Every comparison gives either nothing (not equivalent) or the
// renaming it relies on: pairs (left name, right name) of variables bound
// outside the compared parts, sorted by left name.
//
// Soundness rules:
//   - a renaming is one-to-one both ways; every merge checks it;
//   - at a binder, a pair of the body's renaming binds its left name here
//     exactly when it binds its right name here: a name bound here on one
//     side never stands against a name bound further out on the other.
//     Pairs bound here are then dropped;
//   - a predicate variable, an expression meta-variable or a language
//     construct may stand for a term holding any name. Where the body of a
//     binder holds one, the binder must bind the same names on both sides
//     and pair each with itself;
//   - only Forall and Exists ignore variables the body does not use; the
//     other binders (Exists1, set and sequence comprehensions, The,
//     abstractions) must bind as many variables on each side.
//
//     forall x @ x = y     ==  forall z @ z = y
//     forall x,y @ x = y   =/= forall z @ z = z      (z against both x and y)
//     exists y @ forall x @ x <= y  =/=  exists y @ forall z @ y <= z
//     forall x @ P         =/= forall y @ P          (P may mention x)
//     P[e/x]               =/= P[e/y]
//
// Language constructs are compared under the current binding context.
#pragma once

#include <optional>
#include <utility>

#include "core/Datatypes.h"
#include "core/Traversal.h"

namespace pel {

// (left name, right name), sorted by left name, each name once on each side.
using Renaming = List<std::pair<Name, Name>>;

// A successful comparison: the renaming of outer names it relies on, and
// whether the compared parts hold a predicate variable, an expression
// meta-variable or a language construct.
struct Alf {
    Renaming ren;
    bool opaque = false;
    friend bool operator==(const Alf&, const Alf&) = default;
};
using AlfResult = std::optional<Alf>;

// The present, empty renaming.
inline AlfResult aok() { return Alf{}; }

// The names bound around the compared positions, one level per binder:
// the names a level binds on each side (sorted, each once), and the levels
// further out. A binder's level lives as long as the comparison of its
// body, so a context costs nothing to extend however deep the term.
struct AlfCtxt {
    Names left;
    Names right;
    const AlfCtxt* outer = nullptr;

    bool boundLeft(const Name& v) const;
    bool boundRight(const Name& w) const;
};

using PredAlf = FnRef<AlfResult(const AlfCtxt&, const Pred&, const Pred&)>;
using ExprAlf = FnRef<AlfResult(const AlfCtxt&, const Expr&, const Expr&)>;

bool predAlphaEqv(const Pred& p, const Pred& q);
bool exprAlphaEqv(const Expr& e, const Expr& f);

AlfResult palfequiv(const AlfCtxt& c, const Pred& p, const Pred& q);
AlfResult ealfequiv(const AlfCtxt& c, const Expr& e, const Expr& f);
// Both bound: the pair; both free: nothing when the names are equal; else
// not equivalent.
AlfResult valfequiv(const AlfCtxt& c, const Name& v, const Name& w);
AlfResult lalfequiv(const AlfCtxt& c, const LElem& a, const LElem& b);

// The union of two results; absent when either is, or when the union is
// not one-to-one.
AlfResult alfMerge(const AlfResult& a, const AlfResult& b);

// Element by element, merged; sequences of different lengths are never
// equivalent.
template <class T, class F>
AlfResult alflist(F&& f, const List<T>& xs, const List<T>& ys) {
    if (xs.size() != ys.size()) return std::nullopt;
    AlfResult acc = aok();
    for (std::size_t i = 0; i < xs.size() && acc; ++i) acc = alfMerge(acc, f(xs[i], ys[i]));
    return acc;
}

// The predicates ps against ps', under qs and qs' bound on their sides
// (see the binder rules above). `countsMatter` asks for as many ordinary
// and as many list variables on each side.
AlfResult qalfequiv(const AlfCtxt& c, const List<Pred>& ps, const QVars& qs, const List<Pred>& ps2,
                    const QVars& qs2, bool countsMatter);

// Substituted terms (b1, s1) against (b2, s2): the bodies by fb under the
// targets bound, the replacements by fr under c. Replacements are paired by
// the body's renaming of targets, then by search; when the bodies hold
// a meta-variable or construct, by target name.
AlfResult salfequiv(PredAlf fb, ExprAlf fr, const AlfCtxt& c, const Pred& b1, const ESubst& s1, const Pred& b2,
                    const ESubst& s2);
AlfResult salfequiv(ExprAlf fb, ExprAlf fr, const AlfCtxt& c, const Expr& b1, const ESubst& s1, const Expr& b2,
                    const ESubst& s2);

// The replacement pairing of salfequiv, given the body's result: under c,
// the renaming of the replacements and of the outer names, with the pairs
// of targets dropped.
AlfResult ralfequiv(ExprAlf fr, const AlfCtxt& c, const Alf& body, const ESubst& s1, const ESubst& s2);

}  // namespace pel
