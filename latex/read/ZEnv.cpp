/*
 * Builds and queries the evaluation environment. Each change copies the given Env, replaces a
 * field or two and returns the copy, so an inner scope ends when its copy is dropped and the
 * caller's record is untouched. Lookups take the first match from the front of a list, which is
 * why pushing in front shadows older values.
 */
#include "latex/read/ZEnv.h"

#include "latex/read/ZHelpers.h"

namespace pel {

namespace {

// The pointer leads into bs and is good only while that list lives; the lookups below copy the
// value at once.
const ZExpr* findValue(const ZBindings& bs, const ZVar& v) {
    for (const auto& [w, x] : bs)
        if (w == v) return &x;
    return nullptr;
}

}  // namespace

// The initializer is positional, so it must follow the field order of Env.
Env empty_env(const ZBindings& globals) { return Env{1, {}, 100000, 1000, globals, {}}; }
Env dummy_eval_env() { return Env{1, {}, 10000, 1000, {}, {}}; }

Env envPushLocals(const ZBindings& ls, const Env& env) {
    Env r = env;
    r.local_values = append(ls, env.local_values);
    return r;
}

Env envPushLocal(const ZVar& v, const ZExpr& x, const Env& env) {
    Env r = env;
    r.local_values = cons(std::pair<ZVar, ZExpr>(v, x), env.local_values);
    return r;
}

Env set_max_set_size(const BigInt& n, const Env& env) {
    Env r = env;
    r.max_set_size = n;
    return r;
}

Env set_max_search_space(const BigInt& n, const Env& env) {
    Env r = env;
    r.max_search_space = n;
    return r;
}

ZResult<ZExpr> envLookupLocal(const ZVar& v, const Env& env) {
    if (const ZExpr* x = findValue(env.local_values, v)) return Ok(*x);
    return zfail("unknown local variable: " + show_zvar(v));
}

ZResult<ZExpr> envLookupGlobal(const ZVar& v, const Env& env) {
    if (const ZExpr* x = findValue(env.global_values, v)) return Ok(*x);
    return zfail("unknown global variable: " + show_zvar(v));
}

ZResult<ZExpr> envLookupVar(const ZVar& v, const Env& env) {
    if (const ZExpr* x = findValue(env.local_values, v)) return Ok(*x);
    if (const ZExpr* x = findValue(env.global_values, v)) return Ok(*x);
    return zfail("unknown variable: " + show_zvar(v));
}

bool envIsLocal(const Env& env, const ZVar& v) { return findValue(env.local_values, v) != nullptr; }

bool envIsSchema(const Env& env, const std::string& name) {
    // Unlike findValue, the scan goes on past a pair of that name whose value is no schema. Local
    // values are not consulted.
    for (const auto& [w, x] : env.global_values)
        if (w.first == name && w.second.empty() && x.is<ZExpr::ZESchema>()) return true;
    return false;
}

ZResult<Env> multiply_search_space(const ZVar& v, std::int32_t n, const Env& env) {
    // The product is taken in BigInt, so large counts cannot overflow. With search_space 50 and
    // limit 100, n = 2 gives 100 and passes, while n = 3 gives 150 and fails.
    const BigInt size = BigInt(n) * env.search_space;
    const SearchVars vars = cons(std::pair<ZVar, std::int32_t>(v, n), env.search_vars);
    // vars already holds (v, n), so the error also names the variable that broke the limit.
    if (size > env.max_search_space) return searcherror(SizeEstimate::Approx{size}, env.max_search_space, vars, {});
    Env r = env;
    r.search_space = size;
    r.search_vars = vars;
    return Ok(std::move(r));
}

std::string showEnv(const Env& env) { return conForm(env); }

}  // namespace pel
