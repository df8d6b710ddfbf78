#include "latex/read/FromZPredNames.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/Walk.h"

namespace pel {

namespace {

template <class V>
bool declares(const Entries<V>& entries, const Name& n) {
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == n; });
}

// Whether the first of the document and the theories in scope to declare n
// defines it as a predicate.
bool namesPredicate(const Contexttables& ctx, const PCP& doc, const Name& n) {
    if (declares(doc.pcpTypes, n) || declares(doc.pcpObs, n) || declares(doc.pcpConsts, n) ||
        declares(doc.pcpExprs, n) || declares(doc.pcpTdefs, n))
        return false;
    if (declares(doc.pcpPreds, n)) return true;
    auto types = ctx.typetable.begin();
    auto preds = ctx.predtable.begin();
    while (types != ctx.typetable.end() || preds != ctx.predtable.end()) {
        if (types != ctx.typetable.end() && tfind(*types++, n)) return false;
        if (preds != ctx.predtable.end() && tfind(*preds++, n)) return true;
    }
    return false;
}

// The names an abstraction binds, written space-separated.
std::vector<Name> abstracted(const Name& vars) {
    std::vector<Name> out;
    std::size_t at = 0;
    while (at < vars.size()) {
        const std::size_t end = std::min(vars.find(' ', at), vars.size());
        if (end > at) out.push_back(vars.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

struct Resolve {
    const Contexttables& ctx;
    const PCP& doc;
    std::vector<Name> bound;

    template <class Sort, class Ns>
    Sort under(const Sort& t, const Ns& names) {
        const std::size_t mark = bound.size();
        bound.insert(bound.end(), names.begin(), names.end());
        Sort out = mapChildren(t, *this);
        bound.resize(mark);
        return out;
    }
    template <class Sort>
    Sort underQVars(const Sort& t, const QVars& qs) {
        std::vector<Name> ns(qs.vars.begin(), qs.vars.end());
        ns.insert(ns.end(), qs.lvars.begin(), qs.lvars.end());
        return under(t, ns);
    }

    Pred operator()(const Pred& p) {
        return byForm(
            p,
            [&](const Pred::Obs& o) -> Pred {
                const auto* v = o.e.get<Expr::Var>();
                if (v && std::find(bound.begin(), bound.end(), v->name) == bound.end() &&
                    namesPredicate(ctx, doc, v->name))
                    return Pred::Pvar{v->name};
                return mapChildren(p, *this);
            },
            [&]<BindsQVars N>(const N& q) { return underQVars(p, q.qs); },
            [&]<BindsPVars N>(const N& q) { return under(p, q.pvs); },
            [&](const Pred::Ppabs& a) { return under(p, abstracted(a.var)); },
            [&](const Pred::Peabs& a) { return under(p, abstracted(a.var)); },
            [&](const auto&) { return mapChildren(p, *this); });
    }
    Expr operator()(const Expr& e) {
        return byForm(
            e, [&]<BindsQVars N>(const N& q) { return underQVars(e, q.qs); },
            [&](const auto&) { return mapChildren(e, *this); });
    }
};

template <class V, class F>
Entries<V> mapEntries(const Entries<V>& entries, F f) {
    std::vector<std::pair<std::string, V>> all;
    for (const auto& e : entries) all.emplace_back(e.first, f(e.second));
    Entries<V> out;
    for (std::size_t k = all.size(); k-- > 0;) out = cons(std::move(all[k]), out);
    return out;
}

}  // namespace

PCP resolvePredNames(const Contexttables& ctx, const PCP& pcp) {
    auto pred = [&](const Pred& p) { return Resolve{ctx, pcp, {}}(p); };
    auto law = [&](const Law& l) { return Law{pred(l.first), l.second}; };
    PCP out = pcp;
    out.pcpPreds = mapEntries(pcp.pcpPreds, pred);
    out.pcpLaws = mapEntries(pcp.pcpLaws, law);
    out.pcpConjs = mapEntries(pcp.pcpConjs, law);
    return out;
}

}  // namespace pel
