// The focus of a proof: a place inside the goal where the next step applies.
//
//   - built on the sub-part numbering and replacement (engine/SubParts.h);
//   - the focus model: Pfocus / Efocus values, their contexts, building,
//     reading, replacing and removing a focus;
//   - the substitution focus (a marker in a Substn plus a focus on the marked
//     replacement) and getPFocus, the focused part read for matching;
//   - the moves: down, up and along paths, through predicates, observations,
//     expressions and substitutions; transformations at the focus or of the
//     whole goal with the focus kept (localPFapp, globalPFapp).
//
// A focus path lists the sub-part numbers of the ancestor entries from the
// top of the goal down.
//
// Ancestors: a focus value with ancestors is kept in step with them: the
// innermost parent holds, at the focused sub-part, the same focus without
// ancestors (same context and focused part, empty ancestor list); each outer
// parent holds the rebuilt parent inside it. So the outermost parent is the
// whole goal with the focus marked in place, and nothing refers back.
//
// Moves never fail with a message: a downward move gives (moved, value) and
// an upward move gives (number, value), the value unchanged when nothing
// moves.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/Datatypes.h"
#include "engine/ApplicationParts.h"
#include "engine/SubParts.h"

namespace pel {

using FocusPath = List<std::int32_t>;
using PSubstPairs = List<std::pair<Name, Pred>>;
using ESubstPairs = List<std::pair<Name, Expr>>;

// ---- Focus contexts ------------------------------------------------------------

FocusCtxt ctxtPush(const Names& vs, const FocusCtxt& c);  // a level of names in front
FocusCtxt ctxtDn(const FocusCtxt& c);                     // an empty level in front
FocusCtxt ctxtMxd(const FocusCtxt& c);                    // polarity Mxd
FocusCtxt ctxtNeg(const FocusCtxt& c);                    // polarity negated (Mxd stays)

// ---- The focus model ------------------------------------------------------------

// p unchanged when already a Pfocus; else Pfocus(nullCtxt, p, no ancestors).
Pred setPFocus(const Pred& p);
Expr setEFocus(const Expr& e);
// The focused sub-expression; a fatal stop on anything but an Efocus.
Expr getEFocus(const Expr& e);
// Sub-part numbers from the top down; empty without a focus.
FocusPath getPFocusPath(const Pred& p);
FocusPath getEFocusPath(const Expr& e);

// The focus with its focused part replaced, ancestors rebuilt around it.
// Anything without a focus comes back unchanged.
Pred repPFocus(const Pred& np, const Pred& p);
Expr repEFocus(const Expr& ne, const Expr& e);

// The ancestors brought in step with the value v below the innermost entry:
// working outwards, each parent gets the value below it written in at its
// sub-part (nthPReplace), numbers and contexts kept. With c0, c1 contexts:
//
//     propPUp(v, [(P /\ X, 2, c1), (A => Y, 2, c0)])
//       = [(P /\ v, 2, c1), (A => (P /\ v), 2, c0)]
PAncestors propPUp(const Pred& v, const PAncestors& as);
EAncestors propEUp(const Expr& v, const EAncestors& as);

// Builds a focus value with its ancestors in step (see the header comment):
// F = Pfocus(c, q, propPUp(Pfocus(c, q, []), as)).
Pred mkPFocus(const FocusCtxt& c, const Pred& q, const PAncestors& as);
Expr mkEFocus(const Expr& x, const EAncestors& as);

// A focus on child, one level below parent (sub-part n), parent being at
// context c; the child's context is f(c). Below, «F» stands for the new focus
// value written into its parent:
//
//     tiePFocus(2, ctxtDn, c, Q, P /\ Q, as)
//       = Pfocus(ctxtDn(c), Q, (P /\ «F», 2, c) followed by as, in step)
template <class F>
Pred tiePFocus(std::int32_t n, F&& f, const FocusCtxt& c, const Pred& child, const Pred& parent,
               const PAncestors& as) {
    return mkPFocus(f(c), child, cons(PAncestor{parent, n, c}, as));
}
Expr tieEFocus(std::int32_t n, const Expr& child, const Expr& parent, const EAncestors& as);

// The whole predicate without any focus: the top focus, an expression
// focus below it, and foci anywhere inside (also a focused replacement of a
// substitution, whose marker becomes 0). A focus move after it starts from
// a predicate without foci, so that no focus ends up inside another.
Pred clearPFocus(const Pred& p);
// The whole expression without its top focus (finer foci inside stay).
Expr clearEFocus(const Expr& e);

// Focus below the top (an expression focus inside a focused Obs counts).
bool inDeep(const Pred& p);
bool atTop(const Pred& p);

// Member n of xs, counting from 1; absent for 0, negatives and beyond the end.
template <class T>
std::optional<T> downList(std::int32_t n, const List<T>& xs) {
    if (n < 1 || static_cast<std::size_t>(n) > xs.size()) return std::nullopt;
    return xs[static_cast<std::size_t>(n) - 1];
}

// Pairs numbered i, i+1, ...: pair k gets a focus at its top, the others lose theirs.
PSubstPairs focusOnP(std::int64_t k, std::int64_t i, const PSubstPairs& pairs);
ESubstPairs focusOnE(std::int64_t k, std::int64_t i, const ESubstPairs& pairs);

// ---- Substitution focus -----------------------------------------------------------

// The focus on pair k (ordinary pairs first, then list-variable pairs);
// unchanged for k out of range or already marked.
ESubst setESFocus(std::int32_t k, const ESubst& s);
PSubst setPSFocus(std::int32_t k, const PSubst& s);
// The focused sub-term of the marked replacement (marker from 1 up).
Expr getESFocus(const ESubst& s);
Pred getPSFocus(const PSubst& s);
// Marker 0 and no focus in any replacement, edits kept.
ESubst clearESFocus(const ESubst& s);
PSubst clearPSFocus(const PSubst& s);
// The focused part of the marked replacement replaced by x.
ESubst repSFocus(const Expr& x, const ESubst& s);
// The focused sub-predicate read for matching: an expression focus in an Obs
// narrows it to Obs(t, focused expression); any other focus in it is taken
// out (one in a Defd or TypeOf, a substitution's, or a copy a step left), so
// laws see, and their side conditions weigh, the terms they replace. A fatal
// stop on a predicate without a focus.
Pred getPFocus(const Pred& p);

// The predicate variables that the binders around the focus of p bind
// (abstraction, Pforall, Pexists, predicate set comprehension), sorted,
// each once; none without a focus. A name among them at the focus stands
// for the binder's variable, not for a definition of that name.
Names pvarsBoundAtFocus(const Pred& p);
// A name that the binders around the focus of p bind, free in after but not
// in before: put in place of before, after would have it captured (a
// definition naming the theory's II under "!! II @ ..."). The first such
// name, or none.
std::optional<Name> pvarCapturedAtFocus(const Pred& p, const Pred& before, const Pred& after);

// ---- Moves ---------------------------------------------------------------------------
//
// In the examples, [ ] lists ancestor entries innermost first, «F» stands for
// the moved focus written into its parent (the ancestors are always in step),
// c is the context of the focus before the move and as its ancestors.

// ---- Expression and substitution moves -------------------------------------------

// Into sub-expression n of an expression focus (Prod, Set, Seq, Build by
// member; Bin, Equal 1 and 2; Cond 1 and 3; Setc, Seqc 2; App, Eabs, Esub any n):
//
//     downEFocus(7, Efocus(f(a), [])) = (true, Efocus(a, [(f(«F»), 7)]))
//     downEFocus(3, Efocus(x + y, [])) = (false, Efocus(x + y, []))
std::pair<bool, Expr> downEFocus(std::int32_t n, const Expr& e);
// Back to the parent, the focused part written into it at the recorded number:
//
//     upEFocus(Efocus(a, [(f(«F»), 7)])) = (7, Efocus(f(a), []))
//     upEFocus(Efocus(x, [])) = (1, the same);  upEFocus(x) = (0, x)
std::pair<std::int32_t, Expr> upEFocus(const Expr& e);
// downEFocus on the first member that is an expression focus:
//
//     downES(2, [1, Efocus(x + y, [])]) = (true, [1, Efocus(y, [(x + «F», 2)])])
std::pair<bool, List<Expr>> downES(std::int32_t n, const List<Expr>& es);

// pf is a predicate focus on Sub(body, s) (a fatal stop otherwise). Sub-part
// 1 is the body; 1 + k is replacement k (ordinary pairs first): entering it
// sets the marker of s to k, puts an expression focus at the top of the
// replacement and makes the polarity Mxd, with no ancestor entry added. With
// a marker set, n moves inside the marked replacement. With pf the focus
// Pfocus(c, Sub(P, [x := 1, y := a + b]), as):
//
//     downESFocus(1, pf) = (true, Pfocus(ctxtDn(c), P, (Sub(«F», ...), 1, c) followed by as))
//     downESFocus(3, pf) = (true, Pfocus(ctxtMxd(c), Sub(P, [x := 1, y := Efocus(a + b, [])]) marked 2, as))
//     then downESFocus(1, that) moves to a inside the marked replacement;
//     downESFocus(4, pf) = (false, pf)
std::pair<bool, Pred> downESFocus(std::int32_t n, const Pred& pf);
// pf as for downESFocus. Marker 0: the ordinary move up to the parent. A
// marker set: upESFocusPrime with the marked replacement. From the last
// example above:
//
//     upESFocus(Pfocus(ctxtMxd(c), Sub(P, [x := 1, y := Efocus(a + b, [])]) marked 2, as))
//       = (3, Pfocus(c', Sub(P, [x := 1, y := a + b]), as))
// c' being the context of the first entry of as, or nullCtxt without one.
std::pair<std::int32_t, Pred> upESFocus(const Pred& pf);
// The move inside the substitution of pf, once r, its marked replacement (an
// expression focus), is picked out: at the top of r the focus leaves the
// substitution as above; deeper it moves up within r, marker and context kept:
//
//     upESFocusPrime(pf, Efocus(a, [(«F» + b, 1)])) with pf on
//     Sub(P, [y := Efocus(a, [(«F» + b, 1)])]) marked 1 at context c
//       = (1, Pfocus(c, Sub(P, [y := Efocus(a + b, [])]) marked 1, as))
std::pair<std::int32_t, Pred> upESFocusPrime(const Pred& pf, const Expr& r);
// pf is a predicate focus on Psub(body, s) (a fatal stop otherwise, and on a
// marker set in s). A Psub is never entered: downPSFocus(n, pf) = (false, pf)
// for every n. Moving up from one returns to its parent like any predicate
// focus: with top = Pfocus(nullCtxt, C /\ Psub(A, [P := B]), []) and
// pf = downPFocus(2, top).second,
//
//     upPSFocus(pf) = (2, top)
std::pair<bool, Pred> downPSFocus(std::int32_t n, const Pred& pf);
std::pair<std::int32_t, Pred> upPSFocus(const Pred& pf);

// ---- Predicate moves -----------------------------------------------------------------

// Into sub-part n of the focused predicate, with the form's context rule
// (negation for Not, the antecedent of Imp and NDC and the right of RfdBy;
// Mxd for Eqv, the condition of If and construct elements; the quantified
// names for Forall, Exists, Exists1 and Univ; an empty level otherwise).
// Observations and substitutions hand over to downOFocus, downESFocus and
// downPSFocus. With f = Pfocus(nullCtxt, P => Q, []):
//
//     downPFocus(1, f) = (true, Pfocus((Neg, [[]]), P, [(«F» => Q, 1, nullCtxt)]))
//     downPFocus(3, f) = (false, f)
//
// An application's part that `parts` hides (engine/ApplicationParts.h) is
// not entered: the body of (!\ v @ B)(1 / x), the argument of
// (!! P @ P[1 / x // y])(A) or, with the definitions, of R2(A). Without
// `parts` every name nothing binds is read as open (the window passes its
// definitions; putting a focus back along a path it took admits the same).
std::pair<bool, Pred> downPFocus(std::int32_t n, const Pred& f);
std::pair<bool, Pred> downPFocus(std::int32_t n, const Pred& f, const ApplicationParts& parts);
// Follows the path down (sub-part numbers outermost first); stops at the last
// level reached (false). Costs time linear in the length of the path:
//
//     ddownPFocus([2, 1], Pfocus(nullCtxt, A => (B /\ C), []))
//       = (true, Pfocus((Pos, [[], []]), B, [(«F» /\ C, 1, (Pos, [[]])), (A => («F» /\ C), 2, nullCtxt)]))
//     ddownPFocus([1, 1], the same) = (false, the focus on A)
std::pair<bool, Pred> ddownPFocus(const FocusPath& path, const Pred& f);
std::pair<bool, Pred> ddownPFocus(const FocusPath& path, const Pred& f, const ApplicationParts& parts);
// Back to the parent, the focused part (with its edits) written into it; the
// number is the sub-part left. From the first example of downPFocus, after
// replacing P by R:
//
//     upPFocus(Pfocus((Neg, [[]]), R, [(«F» => Q, 1, nullCtxt)])) = (1, Pfocus(nullCtxt, R => Q, []))
//     upPFocus(Pfocus(nullCtxt, R => Q, [])) = (1, the same);  upPFocus(R) = (0, R)
std::pair<std::int32_t, Pred> upPFocus(const Pred& f);

// pf is a predicate focus on Obs(t, e), Defd(t, e) or TypeOf(t, e, t2) (a
// fatal stop otherwise). The first move down puts an expression focus at the
// top of e, whatever n (polarity Mxd, no ancestor entry added); later moves
// go down inside e. With pf = Pfocus(c, Obs(Z, x + y), as):
//
//     downOFocus(5, pf) = (true, Pfocus(ctxtMxd(c), Obs(Z, Efocus(x + y, [])), as))
//     downOFocus(2, that) = (true, Pfocus(ctxtMxd(c), Obs(Z, Efocus(y, [(x + «F», 2)])), as))
std::pair<bool, Pred> downOFocus(std::int32_t n, const Pred& pf);
// Up inside e while the expression focus is below its top; from its top the
// focus returns to the whole observation, with the context of the first entry
// of as (or nullCtxt); without an expression focus, to the parent:
//
//     upOFocus(Pfocus(ctxtMxd(c), Obs(Z, Efocus(y, [(x + «F», 2)])), as))
//       = (2, Pfocus(ctxtMxd(c), Obs(Z, Efocus(x + y, [])), as))
//     upOFocus(Pfocus(ctxtMxd(c), Obs(Z, Efocus(x + y, [])), as)) = (1, Pfocus(c', Obs(Z, x + y), as))
std::pair<std::int32_t, Pred> upOFocus(const Pred& pf);

// The n-th focusable element as a predicate (an LExpr e as Obs(Tarb, e)).
std::optional<Pred> downLEList(std::int32_t n, const List<LElem>& es);

// A transformation of predicates.
template <class F>
concept PredTransform = requires(F f, const Pred& p) {
    { f(p) } -> std::convertible_to<Pred>;
};

// f applied at the focus (to the whole of p when p has no focus).
template <PredTransform F>
Pred localPFapp(F&& f, const Pred& p) {
    if (auto* pf = p.get<Pred::Pfocus>()) return mkPFocus(pf->ctx, f(pf->focus), pf->path);
    return f(p);
}

// p is a Pfocus whose focused part holds a finer focus: the expression
// focus of a focused Obs, Defd or TypeOf, or a focused replacement of a Sub.
bool holdsFinerFocus(const Pred& p);
// The moves that make the focus of p from the top of the goal: its path,
// then the moves into the finer focus (the first enters the expression, or
// the replacement by its number; the others follow the expression focus's
// path). ddownPFocus along them makes the same focus again:
//
//     focusMoves(Pfocus(c, Obs(Z, Efocus(y, [(x + «F», 2)])), [(A /\ «F», 2, c0)])) = [2, 1, 2]
FocusPath focusMoves(const Pred& p);
// The whole predicate without its top focus and without any focus but the
// finer one of its focused part, made again by its moves from the predicate
// cleared of every focus, so that it is the only focus left and holds none
// inside it. Without a finer focus this is clearPFocus.
//
//     clearPFocusButFiner(Pfocus(c, Obs(Z, Efocus(y, [(x + «F», 2)])), [(A /\ «F», 2, c0)]))
//       = A /\ Obs(Z, Efocus(y, [(x + «F», 2)]))
Pred clearPFocusButFiner(const Pred& p);

// f applied to the whole goal; the focus is put back along the old path,
// as deep as the transformed goal allows. Where the focused part holds a
// finer focus, f sees it as the goal's only focus (clearPFocusButFiner), so
// that type inference types the focused expression; the focus is then made
// again by its moves (focusMoves) on f's result cleared of every focus, so
// that no stale focus stays behind.
template <PredTransform F>
Pred globalPFapp(F&& f, const Pred& p) {
    if (!p.is<Pred::Pfocus>()) return f(p);
    if (!holdsFinerFocus(p)) return ddownPFocus(getPFocusPath(p), setPFocus(f(clearPFocus(p)))).second;
    const Pred whole = f(clearPFocusButFiner(p));
    return ddownPFocus(focusMoves(p), setPFocus(clearPFocus(whole))).second;
}

}  // namespace pel
