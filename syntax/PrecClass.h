// How tightly each predicate and expression form binds when it is printed.
//
// Every form has a precedence class and a precedence number. The printers
// (syntax/Print.h) place parentheses from both: a nested term at context
// precedence n is
//   - printed bare when n is 0;
//   - otherwise, when SPClosed, printed bare at n;
//   - when SPOpen, printed as "(" term-at-0 ")";
//   - when SPDependent with number p: parenthesised when p <= n, otherwise
//     printed bare at p. Equal precedences therefore parenthesise.
//
// Forms without an operator have number 1. Built-in operator forms take the
// number of their operator name in the built-in table (core/Precedences.h);
// Bin and Lang carry their own. A focus form has the class and number of the
// term it holds.
#pragma once

#include <cstdint>

#include "core/Datatypes.h"

namespace pel {

// Equality only; the classes have no order.
enum class SynPrecClass : std::uint8_t { SPClosed, SPOpen, SPDependent };

// Constructor-form text: "SPClosed", "SPOpen", "SPDependent".
const char* showSynPrecClass(SynPrecClass c);

SynPrecClass exprPrecClass(const Expr& e);
SynPrecClass predPrecClass(const Pred& p);

// Precedence numbers: App 280 ("E@"), Equal 220 ("="), Bin its own field,
// Not 90, And 80, Or 60, Imp 30, Eqv 20, NDC 60, RfdBy 40, Papp 85 ("P@"),
// Lang its own field, a focus that of its inner term, 1 for the rest.
std::int32_t ePrec(const Expr& e);
std::int32_t pPrec(const Pred& p);

bool isEClosed(const Expr& e);
bool isEOpen(const Expr& e);
bool isEDep(const Expr& e);
bool isPClosed(const Pred& p);
bool isPOpen(const Pred& p);
bool isPDep(const Pred& p);

// An infix-shaped construct: exactly two elements (of any form) and exactly
// the pieces SSNull, SSTok t, SSNull. It is written element, token, element,
// printed as an operator form and read through the precedence table.
bool isBinSpec(const List<LElem>& elems, const List<SynSpec>& syn);
bool isBinSpec(const LangSpec& spec);

}  // namespace pel
