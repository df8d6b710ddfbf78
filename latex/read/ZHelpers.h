// Small operations on the Z syntax: Z variables and their decorations,
// tests on expressions and branches, the names a declaration list
// introduces, and four constant values.
//
// Decoration classes: a variable is unprimed with no decoration at all;
// primed, input or output with exactly the one decoration "'", "?" or "!".
// A variable decorated "_1" then "'" is none of the four.
//
//     show_zvar(make_zvar("a", {"_1", "'"}))  == "a_1'"
//     show_zvars({x, y'})                     == " x y'"
#pragma once

#include <string>

#include "core/List.h"
#include "latex/read/ZSyntax.h"

namespace pel {

// ---- Z variables ----------------------------------------------------------------------

ZVar make_zvar(std::string name, List<std::string> decors);
ZVar string_to_zvar(std::string name);
const std::string& get_zvar_name(const ZVar& v);
const List<std::string>& get_zvar_decor(const ZVar& v);

// The name followed by every decoration, with nothing in between.
std::string show_zvar(const ZVar& v);
// For each variable a blank and its show_zvar text; "" for no variables.
std::string show_zvars(const ZVars& vs);

bool is_unprimed_zvar(const ZVar& v);
bool is_primed_zvar(const ZVar& v);
bool is_input_zvar(const ZVar& v);
bool is_output_zvar(const ZVar& v);

// "'" appended to the decorations.
ZVar prime_zvar(const ZVar& v);
// The decorations followed by ds.
ZVar decorate_zvar(const ZVar& v, const List<std::string>& ds);
// The name without decorations; v must be primed once (a fatal stop
// otherwise).
ZVar unprime_zvar(const ZVar& v);

// ---- Expressions and branches -----------------------------------------------------------

// Numbers, given values, free-type values, finite and integer sets, given
// sets and relations are defined; tuples, set and sequence displays and
// bindings when all their parts are; nothing else.
bool isDefined(const ZExpr& e);
// Numbers, given values, free-type constants and finite sets are canonical;
// a free-type value, tuple or binding when its parts are; nothing else.
bool isCanonical(const ZExpr& e);
bool isZFSet(const ZExpr& e);
// A ZTuple of exactly two elements.
bool is_pair(const ZExpr& e);
// The elements of a pair; anything else is a fatal stop.
const ZExpr& pair_fst(const ZExpr& e);
const ZExpr& pair_snd(const ZExpr& e);
bool isBranch0(const ZBranch& b);

// The variables declared by Choose, AltChoose and Evaluate items, in order;
// Check items declare none. An Include is a fatal stop: inclusions must be
// expanded before their names are asked for.
ZVars genfilt_names(const List<ZGenFilt>& decls);

// ---- Constants --------------------------------------------------------------------------

const ZPred& zfalse();      // ZFalse with no reasons
const ZPred& ztrue();       // ZTrue with no reasons
const ZExpr& zrelations();  // ZFuncSet over ZUniverse, every flag false
const ZExpr& zemptyset();   // ZFSet []

}  // namespace pel
