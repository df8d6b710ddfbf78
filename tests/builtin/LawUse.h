// Using a built-in law left to right on a goal, side condition included.
//
// The tests need to know whether a law rewrites a goal, not just whether its
// left side matches: a side condition that blocks capture only shows when it
// is checked. This helper runs the steps law application takes with the
// engine's own pieces (the LEqv candidate, pMatch, completion of the
// deferred quantifier lists, instantiation) and checks the not-free-in
// conditions against the bound predicates and expressions itself:
//
//     rewriteLeft(forall-bv-==>, ⟨forall b,y @ b => y = 0⟩)  is absent:
//     xs takes y, A takes y = 0, and "xs not free in A" fails.
//
// A condition variable the match leaves unbound stands for itself, as
// instantiation leaves it (y of "Exists1-Def"). Conditions of other kinds
// make the helper report no rewrite.
#pragma once

#include <optional>

#include "core/Heuristics.h"

namespace pel::golden {

// The goal rewritten by the law's left-to-right use, or absent when the left
// side does not match or the side condition does not hold.
std::optional<Pred> rewriteLeft(const Law& law, const Pred& goal);

}  // namespace pel::golden
