// Shared pieces of the mathematics theories' tables: the row list
// `NamedPreds` (the type of the theories' row lists, builtin/Mathematics.h)
// and helpers used only inside builtin/.
//
// Defined in builtin/MathRows.cpp (mathFrame).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/List.h"
#include "core/Tables.h"
#include "theories/Theories.h"

namespace pel {

// (law name, predicate) in declaration order.
using NamedPreds = List<std::pair<std::string, Pred>>;

}  // namespace pel

namespace pel::mathrows {

inline NamedPreds rows(std::initializer_list<std::pair<std::string, Pred>> rs) {
    return NamedPreds(std::vector<std::pair<std::string, Pred>>(rs));
}

inline Type prod(const Type& a, const Type& b) { return Type::Tprod{List<Type>{a, b}}; }
inline Type fun(const Type& a, const Type& b) { return Type::Tfun{a, b}; }

// The empty theory of the name with its syntax dependencies (root first).
Theory mathFrame(const std::string& name, std::initializer_list<std::string> deps);

}  // namespace pel::mathrows
