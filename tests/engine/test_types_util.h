// Shorthands for building types and expressions in the type-inference tests.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "core/Datatypes.h"

#include "support/TermShorthands.h"
namespace pel::types_test {

// Builds types and expressions for the type-inference tests in one short call each, so that an
// expected type nests as it is read: set(prod({Z(), B()})). Types and expressions taken by value
// are moved into the new node.
inline Type Z() { return Type::Z{}; }
inline Type B() { return Type::B{}; }
inline Type arb() { return Type::Tarb{}; }
inline Type tv(const std::string& n) { return Type::Tvar{n}; }
inline Type set(Type t) { return Type::Tset{std::move(t)}; }
inline Type prod(std::initializer_list<Type> ts) { return Type::Tprod{List<Type>(ts)}; }
// Left out, t is the same type arb() gives.
inline Type err(const std::string& m, Type t = Type::Tarb{}) { return Type::Terror{m, std::move(t)}; }

using shorthand::num;
using shorthand::var;
inline Expr tt() { return Expr::T{}; }
inline Expr equal(Expr a, Expr b) { return Expr::Equal{std::move(a), std::move(b)}; }

}  // namespace pel::types_test
