// Shorthands shared by the law tables of the built-in theories.
#pragma once

#include "engine/DSL.h"

namespace pel::shorthand {

// ~p
inline Pred N(const Pred& p) { return Pred::Not{p}; }
// p[ r//v ]
inline Pred sub(const Pred& p, const Expr& r, const Name& v) { return Pred::Sub{p, dsl::indSub(r, v)}; }

}  // namespace pel::shorthand
