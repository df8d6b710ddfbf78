// Short builders of the terms that tests write most: a variable, an
// expression meta-variable, a number, a predicate variable, an observation.
// A test file takes the ones it uses by name:
//
//     using shorthand::var;
//     using shorthand::obs;
//     obs(var("x"))        // ⟨x⟩ as an observation of arbitrary type
#pragma once

#include <cstdint>
#include <string>

#include "core/Datatypes.h"

namespace pel::shorthand {

inline Expr var(const std::string& n) { return Expr::Var{n}; }
inline Expr evar(const std::string& n) { return Expr::Evar{n}; }
inline Expr num(std::int32_t n) { return Expr::Num{n}; }
inline Pred pvar(const std::string& n) { return Pred::Pvar{n}; }
// The observation of e at the arbitrary type.
inline Pred obs(const Expr& e) { return Pred::Obs{Type::Tarb{}, e}; }

}  // namespace pel::shorthand
