// Small builders and accessors of the term model: conjunctions and
// disjunctions from lists, polarity negation, constructor tests, quantifier
// lists, substitutions and side conditions.
//
// A normalised name list is ascending by code point with each name once
// (lnorm). qvars, qvarrs, qvarsr, qvarmrg and lqnorm normalise; qvar, qvarr,
// mkSubQ and getqvars do not. Every substitution built here has focus
// marker 0.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Utilities.h"

namespace pel {

// ---- Connectives and tests ------------------------------------------------------------

// [] gives TRUE, [p] gives p, otherwise And of the list unchanged (nothing
// flattened, removed or reordered).
Pred mkAnd(const List<Pred>& ps);
// [] gives FALSE, [p] gives p, otherwise Or of the list unchanged.
Pred mkOr(const List<Pred>& ps);

// Pos <-> Neg; Mxd stays.
Polarity polneg(Polarity p);

bool isObs(const Pred& p);
// True for the types without component types: Tarb, Tvar, Tenv, Z, B.
bool nonTypeCons(const Type& t);

// ---- Quantifier lists ---------------------------------------------------------------------

QVars qvar(const Name& v);                    // ([v], [])
QVars qvarr(const Name& l);                   // ([], [l])
QVars qvars(const Names& vs);                 // (lnorm vs, [])
QVars qvarrs(const Names& ls);                // ([], lnorm ls)
QVars qvarsr(const Names& vs, const Name& l); // (lnorm vs, [l])
// (lnorm (vs1 ++ vs2), lnorm (ls1 ++ ls2)).
QVars qvarmrg(const QVars& a, const QVars& b);
// (lnorm vs, ls): the list part is left alone.
QVars lqnorm(const QVars& q);

Names getqvars(const QVars& q);   // vs ++ ls
Names getqovars(const QVars& q);  // vs
Names getqqvars(const QVars& q);  // ls

// ---- Substitutions --------------------------------------------------------------------------

// The substitution of r for the ordinary variable v.
template <class R>
Substn<R> mkSubs(const R& r, const Name& v) {
    return Substn<R>{0, List<std::pair<Name, R>>{{v, r}}, {}};
}

// (variable, replacement) pairs as the ordinary pairs.
template <class R>
Substn<R> packflipQV(const List<std::pair<Name, R>>& pairs) {
    return Substn<R>{0, pairs, {}};
}

// (replacement, variable) pairs, each swapped, as the ordinary pairs.
template <class R>
Substn<R> packlistQV(const List<std::pair<R, Name>>& pairs) {
    std::vector<std::pair<Name, R>> out;
    out.reserve(pairs.size());
    for (const auto& [r, v] : pairs) out.emplace_back(v, r);
    return Substn<R>{0, List<std::pair<Name, R>>(std::move(out)), {}};
}

// The ordinary variables paired with the replacements from the front, then
// the list variables with the replacements left over; pairing stops when
// either side runs out, and surplus replacements are dropped.
// The n replacements are given by at(0) .. at(n-1), each asked once, in
// order (so at may hand over a value it owns).
template <class R, class At>
Substn<R> mkQsubstFrom(std::size_t n, At&& at, const QVars& q) {
    std::vector<std::pair<Name, R>> vs, ls;
    std::size_t i = 0;
    vs.reserve(std::min(q.vars.size(), n));
    for (std::size_t k = 0; k < q.vars.size() && i < n; ++k, ++i) vs.emplace_back(q.vars[k], at(i));
    ls.reserve(std::min(q.lvars.size(), n - i));
    for (std::size_t k = 0; k < q.lvars.size() && i < n; ++k, ++i) ls.emplace_back(q.lvars[k], at(i));
    return Substn<R>{0, List<std::pair<Name, R>>(std::move(vs)), List<std::pair<Name, R>>(std::move(ls))};
}
template <class R>
Substn<R> mkQsubst(const List<R>& rs, const QVars& q) {
    return mkQsubstFrom<R>(rs.size(), [&](std::size_t i) -> const R& { return rs[i]; }, q);
}

// (the ordinary pairs' variables, the list pairs' variables), in pair order.
template <class R>
QVars mkSubQ(const Substn<R>& s) {
    std::vector<Name> vs, ls;
    vs.reserve(s.vsubs.size());
    ls.reserve(s.lsubs.size());
    for (const auto& vr : s.vsubs) vs.push_back(vr.first);
    for (const auto& vr : s.lsubs) ls.push_back(vr.first);
    return QVars{Names(std::move(vs)), Names(std::move(ls))};
}

// The ordinary pairs as (replacement, variable); list pairs left out.
template <class R>
List<std::pair<R, Name>> sublistQV(const Substn<R>& s) {
    std::vector<std::pair<R, Name>> out;
    out.reserve(s.vsubs.size());
    for (const auto& [v, r] : s.vsubs) out.emplace_back(r, v);
    return List<std::pair<R, Name>>(std::move(out));
}

// (the ordinary replacements, the ordinary variables); list pairs left out.
template <class R>
std::pair<List<R>, Names> unwrapQV(const Substn<R>& s) {
    std::vector<R> rs;
    std::vector<Name> vs;
    rs.reserve(s.vsubs.size());
    vs.reserve(s.vsubs.size());
    for (const auto& [v, r] : s.vsubs) {
        rs.push_back(r);
        vs.push_back(v);
    }
    return {List<R>(std::move(rs)), Names(std::move(vs))};
}

// Every replacement r of both pair lists becomes f r; the variables and the
// focus marker are kept.
template <class F, class R>
auto mapS(F&& f, const Substn<R>& s) {
    using B = std::decay_t<std::invoke_result_t<F&, const R&>>;
    auto side = [&](const List<std::pair<Name, R>>& xs) {
        std::vector<std::pair<Name, B>> out;
        out.reserve(xs.size());
        for (const auto& [v, r] : xs) out.emplace_back(v, std::invoke(f, r));
        return List<std::pair<Name, B>>(std::move(out));
    };
    Substn<B> res;
    res.focus = s.focus;
    res.vsubs = side(s.vsubs);
    res.lsubs = side(s.lsubs);
    return res;
}

// Every replacement r becomes f r; variables and marker kept (as mapS).
template <class F, class R>
auto mapSub(F&& f, const Substn<R>& s) {
    return mapS(std::forward<F>(f), s);
}

// ---- Side conditions ------------------------------------------------------------------------

SideCond isCondE(const Name& m);                          // SCisCond ExprM m
SideCond isCondP(const Name& m);                          // SCisCond PredM m
SideCond notEfree(const Name& v, const Name& m);          // SCnotFreeIn ExprM [v] m
SideCond notPfree(const Name& v, const Name& m);          // SCnotFreeIn PredM [v] m
SideCond areFreeOfE(const Names& vs, const Name& m);      // SCareTheFreeOf ExprM vs m
SideCond areFreeOfP(const Names& vs, const Name& m);      // SCareTheFreeOf PredM vs m
SideCond coverFreeOfE(const Names& vs, const Name& m);    // SCcoverTheFreeOf ExprM vs m
SideCond coverFreeOfP(const Names& vs, const Name& m);    // SCcoverTheFreeOf PredM vs m

// SCAnd of the list without its SCtrue members, the rest in order; nothing
// flattened or collapsed ([] and [SCtrue] give SCAnd []).
SideCond scand(const List<SideCond>& scs);

}  // namespace pel
