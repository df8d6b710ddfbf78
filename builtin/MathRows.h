// Shared pieces of the mathematics theories' tables (builtin/ only).
//
// Defined in builtin/Equality.cpp (mathFrame).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "builtin/Mathematics.h"
#include "core/Tables.h"

namespace pel::mathrows {

inline NamedPreds rows(std::initializer_list<std::pair<std::string, Pred>> rs) {
    return NamedPreds(std::vector<std::pair<std::string, Pred>>(rs));
}

inline Type prod(const Type& a, const Type& b) { return Type::Tprod{List<Type>{a, b}}; }
inline Type fun(const Type& a, const Type& b) { return Type::Tfun{a, b}; }

// The empty theory of the name with its syntax dependencies (root first).
Theory mathFrame(const std::string& name, std::initializer_list<std::string> deps);

}  // namespace pel::mathrows
