/*
 * Rewrites a document's predicates so that a free lone variable standing as an observation becomes
 * a predicate variable when its name is declared as one. A single name table, built from the
 * unmodified document, serves the definitions, laws and conjectures alike. Resolve walks each tree
 * from the top with a stack of bound names and asks the table just about names not on it. The
 * rewritten entries then replace those three lists in a copy of the document.
 */
#include "latex/read/FromZPredNames.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Walk.h"

namespace pel {

namespace {

// Whether a name is a predicate: the first of the document and the
// theories in scope to declare it decides. The document's names are
// gathered once; the theories' answers are kept as they are asked for.
class PredNameTable {
public:
    // Predicates go in first, so a declaration of the same name in one of the five other lists
    // overwrites true with false. With D in both pcpPreds and pcpConsts, isPredicate(D) is false.
    PredNameTable(const Contexttables& ctx, const PCP& doc) : ctx_(ctx) {
        for (const auto& e : doc.pcpPreds) known_[e.first] = true;
        auto other = [&](const auto& entries) {
            for (const auto& e : entries) known_[e.first] = false;
        };
        other(doc.pcpTypes);
        other(doc.pcpObs);
        other(doc.pcpConsts);
        other(doc.pcpExprs);
        other(doc.pcpTdefs);
    }

    bool isPredicate(const Name& n) {
        if (const auto it = known_.find(n); it != known_.end()) return it->second;
        return known_[n] = inScope(n);
    }

private:
    // Walks both tables in step, looking in the type entry of a level before its predicate entry.
    // A name typed at level 0 and a predicate at level 1 is thus no predicate. Either table may
    // run out first.
    bool inScope(const Name& n) const {
        auto types = ctx_.typetable.begin();
        auto preds = ctx_.predtable.begin();
        while (types != ctx_.typetable.end() || preds != ctx_.predtable.end()) {
            if (types != ctx_.typetable.end() && tfind(*types++, n)) return false;
            if (preds != ctx_.predtable.end() && tfind(*preds++, n)) return true;
        }
        return false;
    }

    const Contexttables& ctx_;
    std::unordered_map<Name, bool> known_;
};

// The names an abstraction binds, written space-separated.
std::vector<Name> abstracted(const Name& vars) {
    std::vector<Name> out;
    std::size_t at = 0;
    while (at < vars.size()) {
        // With no space left, find gives npos, which min cuts to the end of the text. Two spaces
        // in a row leave an empty piece, which the next line drops.
        const std::size_t end = std::min(vars.find(' ', at), vars.size());
        if (end > at) out.push_back(vars.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

struct Resolve {
    PredNameTable& names;
    std::vector<Name> bound;

    template <class Sort, class Ns>
    Sort under(const Sort& t, const Ns& ns) {
        // Cutting bound back to its old length drops just the names added here, so an outer
        // binding of the same name survives.
        const std::size_t mark = bound.size();
        bound.insert(bound.end(), ns.begin(), ns.end());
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
                    names.isPredicate(v->name))
                    return Pred::Pvar{v->name};
                return mapChildren(p, *this);
            },
            [&]<BindsQVars N>(const N& q) { return underQVars(p, q.qs); },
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
    // cons adds at the front, so going from last to first keeps the original order.
    for (std::size_t k = all.size(); k-- > 0;) out = cons(std::move(all[k]), out);
    return out;
}

}  // namespace

PCP resolvePredNames(const Contexttables& ctx, const PCP& pcp) {
    PredNameTable names(ctx, pcp);
    auto pred = [&](const Pred& p) { return Resolve{names, {}}(p); };
    auto law = [&](const Law& l) { return Law{pred(l.first), l.second}; };
    PCP out = pcp;
    out.pcpPreds = mapEntries(pcp.pcpPreds, pred);
    out.pcpLaws = mapEntries(pcp.pcpLaws, law);
    out.pcpConjs = mapEntries(pcp.pcpConjs, law);
    return out;
}

}  // namespace pel
