// Sub-part numbering of every predicate and expression form, and the
// replacement of one numbered sub-part (nth*Replace): what a focus is
// rebuilt with (engine/Focus.h). Sub-parts count from 1. A sub-part number
// that a form refuses on replacement is a programming error (a fatal stop
// with the refusal text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Datatypes.h"

namespace pel {

// The parent with predicate sub-part n replaced by r. Sub, Psub, Not, Univ,
// Pforall, Pexists, Peabs, Ppabs take any n; If counts in written order
// (then, condition, else); Obs is replaced whole; Defd stays as it is.
Pred nthPReplace(std::int32_t n, const Pred& r, const Pred& parent);
// The parent with expression sub-part n replaced by r. Cond counts in written
// order and refuses 2 (its condition); Setc and Seqc replace their term (2).
Expr nthEReplace(std::int32_t n, const Expr& r, const Expr& parent);
List<Pred> nthPListRep(std::int32_t n, const Pred& r, const List<Pred>& ps);
// Only LExpr and LPred elements count; an LExpr takes the expression of an
// observation r and ignores any other r.
List<LElem> nthLEListRep(std::int32_t n, const Pred& r, const List<LElem>& es);
List<Expr> nthEListRep(std::int32_t n, const Expr& r, const List<Expr>& es);

// Texts of a refused replacement:
//   label " -- Cannot replace sub-part " n " in" NL parent NL " by " NL r
//   label " -- Cannot replace sub-part " n "in list of length " len NL " by " NL r
std::string nthRepText(const std::string& label, std::int64_t n, const Pred& r, const Pred& parent);
std::string nthRepText(const std::string& label, std::int64_t n, const Expr& r, const Expr& parent);
std::string nthRepLText(const std::string& label, std::int64_t n, const Pred& r, std::size_t len);
std::string nthRepLText(const std::string& label, std::int64_t n, const Expr& r, std::size_t len);
// Fatal stops with those texts.
[[noreturn]] void nthRepError(const std::string& label, std::int64_t n, const Pred& r, const Pred& parent);
[[noreturn]] void nthRepError(const std::string& label, std::int64_t n, const Expr& r, const Expr& parent);
[[noreturn]] void nthRepLError(const std::string& label, std::int64_t n, const Pred& r, const List<Pred>& xs);
[[noreturn]] void nthRepLError(const std::string& label, std::int64_t n, const Pred& r, const List<LElem>& xs);
[[noreturn]] void nthRepLError(const std::string& label, std::int64_t n, const Expr& r, const List<Expr>& xs);

// LExpr and LPred elements have sub-part numbers; the other kinds do not.
bool isFocussable(const LElem& e);
// The element old with the edited predicate written back, followed by rest.
List<LElem> leReplace(const LElem& old, const Pred& np, const List<LElem>& rest);

// The whole expression an expression focus stands in: its focused part
// written back into each ancestor, innermost first (a finer focus inside
// stays in place).
Expr unfocusTopE(const Expr::Efocus& f);

}  // namespace pel
