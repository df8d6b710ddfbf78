// Splitting predicates, duplicate removal, truth tests of constants, and the
// error markers of manipulation.
//
// Positions count from 1. A position list is expected ascending; a position
// that is out of order, repeated, zero, negative or beyond the end selects
// nothing. A quantifier list is numbered across its ordinary variables, then
// its list variables, with one counter: in (x, y; zs) position 3 is zs.
//
// Example: indicesSplit([3, 1], [a, b, c, d]) gives ([c], [a, b, d]): once 3
// is consumed at c, position 1 has been passed over and selects nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Heuristics.h"
#include "core/Utilities.h"

namespace pel {

// ---- Error markers ------------------------------------------------------------------------
//
// A part an operation cannot handle becomes Papp(Pvar text, part) (errPMrk)
// or App(text, part) (errEMrk).

inline constexpr char mrkPredOSubFocus[] = "predOSub-of-focus";         // predicate
inline constexpr char mrkExprOSubFocus[] = "exprOSub mctxt-of-Efocus";  // expression
inline constexpr char mrkExprPSubPfocus[] = "exprPSub-of-Pfocus";       // predicate
inline constexpr char mrkExprPSubEfocus[] = "exprPSub-of-Efocus";       // expression
inline constexpr char mrkCannotExpandPfocus[] = "Cannot-expand-pfocus"; // predicate
inline constexpr char mrkAlphaSubstNYI[] = "alpha-substitution-NYI";    // predicate, reserved
inline constexpr char mrkFreeCaptureNYI[] = "free-capture-problem-NYI"; // predicate, reserved

// The five predicate markers as identity abstractions (mrkPDef), in the
// order free-capture, predOSub, exprPSub, Cannot-expand, alpha-substitution.
const List<PredDefn>& manipErrPreds();

// The quantifier list without variables.
inline const QVars closed{};

// ---- Splitting by position ------------------------------------------------------------------

using Positions = List<std::int32_t>;

// (the elements at the chosen positions, the others), both in given order.
template <class T>
std::pair<List<T>, List<T>> indicesSplit(const Positions& ps, const List<T>& xs) {
    std::vector<T> chosen, others;
    std::size_t k = 0;  // the next unconsumed position
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const std::int64_t pos = static_cast<std::int64_t>(i) + 1;
        if (k == ps.size() || pos < ps[k]) {
            others.push_back(xs[i]);
        } else if (pos == ps[k]) {
            chosen.push_back(xs[i]);
            ++k;
        } else {  // a position passed over is consumed and selects nothing
            others.push_back(xs[i]);
            ++k;
        }
    }
    return {List<T>(std::move(chosen)), List<T>(std::move(others))};
}

// (QVars of the chosen variables, QVars of the others). When the positions
// run out inside the ordinary variables, the chosen ones are sorted without
// duplicates and every list variable goes to the others.
std::pair<QVars, QVars> qvarsIxSplit(const Positions& ps, const QVars& qs);

// And/Or: (c, r) by position; And(c) when r is empty, And(r) when c is
// empty, else And[group c, group r] (a group of one is that predicate, a
// larger one mkAnd of it); Or likewise. Forall/Exists over qs: the chosen
// variables outside with range TRUE, the others inside with the given range
// and body. Pforall/Pexists: the chosen names outside. Anything else,
// Exists1 and focus nodes included, unchanged.
Pred indicesSplitPred(const Positions& ps, const Pred& p);

// ys when xs is empty, xs when ys is empty, else [group xs, group ys].
List<Pred> joinsplit(const std::function<Pred(const List<Pred>&)>& mk, const List<Pred>& xs,
                     const List<Pred>& ys);

// ---- Splitting by test ----------------------------------------------------------------------

// And(ps): the components passing the test, then the others, as
// mkAnd[group yes, group no] when both groups are non-empty, else mkAnd ps;
// Or likewise with mkOr. Anything else unchanged.
Pred splitPred(const std::function<bool(const Pred&)>& test, const Pred& p);

// ---- Small helpers ----------------------------------------------------------------------------

// Obs(t, e) becomes And[Obs(t, e), Defd(t, e)]; anything else unchanged.
Pred assertDefined(const Pred& p);

List<Pred> remPred(const std::function<bool(const Pred&)>& test, const List<Pred>& ps);

// TRUE or Obs of T; FALSE or Obs of F.
bool predIsTrue(const Pred& p);
bool predIsFalse(const Pred& p);

// The worker of removeDupPreds: kept (most recent first, last == kept[0]),
// then the remaining elements, each dropped when equal to the last kept one.
// Gives every kept element in order.
template <class T>
List<T> skipDupPreds(const T& last, const List<T>& kept, const List<T>& rest) {
    std::vector<T> out(kept.vec().rbegin(), kept.vec().rend());
    std::size_t lastAt = rest.size();  // index in rest of the last kept element, or none
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const T& prev = lastAt == rest.size() ? last : rest[lastAt];
        if (rest[i] == prev) continue;
        out.push_back(rest[i]);
        lastAt = i;
    }
    return List<T>(std::move(out));
}

// Adjacent duplicates removed: [p, p, q, p] gives [p, q, p].
template <class T>
List<T> removeDupPreds(const List<T>& xs) {
    if (xs.empty()) return xs;
    return skipDupPreds(xs.front(), List<T>{xs.front()}, ttail(xs));
}

// The pairs whose first or second member is among the names.
List<std::pair<Name, Name>> alwres(const Names& ns, const List<std::pair<Name, Name>>& pairs);

}  // namespace pel
