// Shorthands shared by the law tables of the built-in theories.
#pragma once

#include "engine/DSL.h"

namespace pel::shorthand {

// The predicate variable of the name.
inline Pred pv(const char* n) { return Pred::Pvar{n}; }
// [[ p ]]
inline Pred U(const Pred& p) { return Pred::Univ{p}; }
// p <| b |> q
inline Pred cond(const Pred& p, const Pred& b, const Pred& q) { return Pred::If{b, p, q}; }
// ~p
inline Pred N(const Pred& p) { return Pred::Not{p}; }
// p[ r//v ]
inline Pred sub(const Pred& p, const Expr& r, const Name& v) { return Pred::Sub{p, dsl::indSub(r, v)}; }

}  // namespace pel::shorthand
