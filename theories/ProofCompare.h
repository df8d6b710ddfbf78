// The test predicate for law matching, renaming the variable of an
// induction law, comparing predicates by matching, and the proof hash.
//
// replaceQVar old new p renames old in the places an induction law keeps
// its variable: the bound list of a universal quantifier together with every
// free occurrence of old in its range and body (any form, any depth, not
// under an inner binder of old), the targets of substitutions, and the
// variable of a type assertion, following And, Imp, Forall and Sub:
//
//     replaceQVar("x", "k", ⟨P[ 0//x ] /\ ... => (forall x | 0 <= x @ P)⟩)
//       = ⟨P[ 0//k ] /\ ... => (forall k | 0 <= k @ P)⟩
//
// A quantifier where new is already free in its range or body, or bound by
// it, is left as it is (renaming would capture).
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/Datatypes.h"
#include "engine/Focus.h"
#include "engine/Match.h"
#include "engine/PredMemo.h"
#include "engine/Types.h"
#include "theories/ProofTypes.h"

namespace pel {

// The part of a focused predicate that laws are matched against: the
// focused expression of an Obs (as an Obs of its type), the focused
// replacement of a Sub (as an Obs of Tarb), p itself otherwise; any other
// focus in it taken out (by the memo kept when one is given).
Pred getTestPredicate(const Pred& p, PredMemo* kept = nullptr);
Pred replaceQVar(const Name& oldName, const Name& newName, const Pred& p);

// An induction law (predicate, side condition) made ready for induction
// over newName in a goal whose free names are avoid: each name the side
// condition keeps out of a meta-variable that is newName or among avoid,
// bound in the law and not free in it, is renamed in the law's binders
// (predASub) and in the side condition to its root and a counter (fresh
// for the law, the condition, avoid and newName). So after replaceQVar the
// step's variables stay apart from the induction variable and the goal:
//
//     renameInductionBinders("n", [], ⟨P[0//x] /\ (forall n @ P[n//x] => ...) => ...⟩, notinP P n)
//       = (⟨P[0//x] /\ (forall n0 @ P[n0//x] => ...) => ...⟩, notinP P n0)
//
// The law comes back unchanged when nothing clashes or a binder cannot be
// renamed.
Law renameInductionBinders(const Name& newName, const Names& avoid, const Law& law);

// Comparison by matching each predicate against the other as a law pattern
// (the law's condition being the goal's own). The forms without a matcher
// use lawMatch (engine/LawMatch.h); a matcher handed in is called as
// lawMatch(x, m, sc, target, law) and gives an optional result.
//
//     alphaEquiv(m, sc, ⟨A /\ B⟩, ⟨C /\ D⟩)  true (each matches the other)
//     alphaEquiv(m, sc, ⟨A /\ B⟩, ⟨A⟩)        false (A matches A /\ B, not back)
std::optional<std::pair<Binding, Binding>> alphaCompare(const MatchContext& m, const SideCond& sc, const Pred& p1,
                                                        const Pred& p2);
bool alphaEquiv(const MatchContext& m, const SideCond& sc, const Pred& p1, const Pred& p2);
// Equal once focus marks are cleared, or alpha-equivalent.
bool proofEquiv(const MatchContext& m, const SideCond& sc, const Pred& p1, const Pred& p2);

template <class LM, class X>
auto alphaCompare(LM&& lawMatch, const X& x, const MatchContext& m, const SideCond& sc, const Pred& p1,
                  const Pred& p2) {
    using R = std::decay_t<decltype(*lawMatch(x, m, sc, p1, Law{p2, sc}))>;
    std::optional<std::pair<R, R>> out;
    auto a = lawMatch(x, m, sc, p1, Law{p2, sc});
    if (!a) return out;
    auto b = lawMatch(x, m, sc, p2, Law{p1, sc});
    if (b) out.emplace(std::move(*a), std::move(*b));
    return out;
}

template <class LM, class X>
bool alphaEquiv(LM&& lawMatch, const X& x, const MatchContext& m, const SideCond& sc, const Pred& p1,
                const Pred& p2) {
    return alphaCompare(lawMatch, x, m, sc, p1, p2).has_value();
}

template <class LM, class X>
bool proofEquiv(LM&& lawMatch, const X& x, const MatchContext& m, const SideCond& sc, const Pred& p1,
                const Pred& p2) {
    const Pred q1 = clearPFocus(p1), q2 = clearPFocus(p2);
    return ptlequiv(q1, q2) || alphaEquiv(lawMatch, x, m, sc, q1, q2);
}

// The 32-bit hash of a text, in decimal.
std::string hashText(std::string_view s);
// hashText of the printed form of the proof.
std::string hashProof(const Proof& p);

}  // namespace pel
