// Applying a chosen law match to the focus, and the existential-witness step.
//
// matchReplace instantiates the first replacement of the match and puts it
// where the focus value stood:
//   - a focus Obs(ty, Efocus(e, path)) with a replacement Obs(ty2, e2) keeps
//     the expression focus, now holding e2, under the replacement's type:
//         Obs(ty, Efocus(x + 0, [])) with replacement Obs(t, x)
//         gives Obs(t, Efocus(x, []));
//     a replacement of another shape replaces the whole value when path is
//     empty and changes nothing otherwise;
//   - a focus Sub(p, s) whose marker is not 0 has only its focused
//     replacement rewritten (by an Obs replacement; anything else changes
//     nothing); with marker 0 the whole value is replaced;
//   - any other focus value is replaced.
// A match with no replacement changes nothing.
#pragma once

#include "core/Datatypes.h"
#include "engine/Match.h"
#include "engine/MatchTypes.h"

namespace pel {

Pred matchReplace(const Pred& focus, const RankedMatch& m);

// For p = Exists(qs, R, B): Or[W, p] where W is the instance under the
// witness w (R and B substituted, quantified over the ordinary variables w
// does not replace; without any, B alone when R is TRUE, else And[R, B]).
// Any other p is returned as it is. sc is the goal's side condition.
Pred existentialWitness(const SideCond& sc, const ESubst& w, const Pred& p);

// The names w replaces that the existential p does not bind (ordinary
// names not among its ordinary variables, list names not among its list
// variables), in w's order; empty when p is not an existential. A witness
// for such a name instantiates nothing, and the witnessed form would not
// imply p:
//     witnessUnbound([TRUE//b], ⟨exists x @ b⟩) = [b]
Names witnessUnbound(const ESubst& w, const Pred& p);

// The quantifier list (no list variables) of the names of ws not among vs,
// in ws's order.
QVars remSubVars(const Names& vs, const Names& ws);

}  // namespace pel
