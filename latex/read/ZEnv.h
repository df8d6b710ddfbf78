// The evaluation environment of the Z syntax: search limits and the values
// of global and local names, and the search-space accounting.
//
// Env is an immutable record; each operation returns a new one. It prints
// in record form and has no equality:
//     Env {search_space = 1, search_vars = [], max_search_space = 100000,
//          max_set_size = 1000, global_values = [], local_values = []}
// (on one line). search_vars and local_values are most recent first.
#pragma once

#include <string>

#include "latex/BigInt.h"
#include "latex/ConForm.h"
#include "latex/read/ZMessages.h"
#include "latex/read/ZResult.h"
#include "latex/read/ZSyntax.h"

namespace pel {

struct Env {
    BigInt search_space;          // the product of the counts in search_vars and the start value
    SearchVars search_vars;       // the variables searched over, most recent first
    BigInt max_search_space;      // the limit on search_space
    BigInt max_set_size;          // the limit on the size of an enumerated set
    ZBindings global_values;      // values of global names
    ZBindings local_values;       // values of local names, most recently pushed first
    PEL_RECORD(search_space, search_vars, max_search_space, max_set_size, global_values, local_values)
    PEL_CON(Env)
};

// Search space 1, limit 100000, set size limit 1000, the given globals.
Env empty_env(const ZBindings& globals);
// Search space 1, limit 10000, set size limit 1000, no values.
Env dummy_eval_env();

// ls in front of the local values.
Env envPushLocals(const ZBindings& ls, const Env& env);
// (v, x) in front of the local values.
Env envPushLocal(const ZVar& v, const ZExpr& x, const Env& env);
Env set_max_set_size(const BigInt& n, const Env& env);
Env set_max_search_space(const BigInt& n, const Env& env);

// The value of the first local pair of v; else Impossible with
// "unknown local variable: " and the variable's text.
ZResult<ZExpr> envLookupLocal(const ZVar& v, const Env& env);
// The same on the globals: "unknown global variable: ".
ZResult<ZExpr> envLookupGlobal(const ZVar& v, const Env& env);
// The local value, else the global one; else "unknown variable: ".
ZResult<ZExpr> envLookupVar(const ZVar& v, const Env& env);
// Whether v has a local value.
bool envIsLocal(const Env& env, const ZVar& v);
// Whether the undecorated variable of that name has a global ZESchema value.
bool envIsSchema(const Env& env, const std::string& name);

// The environment with n values more for v to search: the new size is n
// times search_space, and (v, n) goes in front of search_vars. A new size
// above max_search_space gives TooBig (SearchError (Approx size)
// max_search_space ((v, n) : search_vars)) with no message; a size equal
// to the limit is accepted.
ZResult<Env> multiply_search_space(const ZVar& v, std::int32_t n, const Env& env);

std::string showEnv(const Env& env);

}  // namespace pel
