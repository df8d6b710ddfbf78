// Shorthands for building Z syntax in tests.
#pragma once

#include <cstdint>
#include <string>

#include "latex/read/LaTeXAST.h"

namespace pel::ztest {

// The list holds the marks after the name and is empty by default, so zv("y", {"'"}) is the
// variable that messages show as y'.
inline ZVar zv(const std::string& n, List<std::string> d = {}) { return make_zvar(n, std::move(d)); }
inline ZExpr var(const std::string& n, List<std::string> d = {}) { return ZExpr::ZVar{zv(n, std::move(d))}; }
inline ZExpr num(std::int64_t n) { return ZExpr::ZInt{BigInt(n)}; }
inline ZExpr tuple(List<ZExpr> es) { return ZExpr::ZTuple{std::move(es)}; }

}  // namespace pel::ztest
