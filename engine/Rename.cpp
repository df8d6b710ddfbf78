#include "engine/Rename.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Builders.h"
#include "core/Walk.h"
#include "core/Utilities.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "engine/WrittenNames.h"

namespace pel {

std::pair<Names, Renaming> genNewV(const Names& used, const Renaming& ren, const Names& vars) {
    Names u = used;
    Renaming r = ren;
    for (const Name& x : vars) {
        // The first of x1, x2, ... not yet used.
        std::string fresh;
        for (std::uint64_t n = 1;; ++n) {
            fresh = x + std::to_string(n);
            if (!elemn(fresh, u)) break;
        }
        u = insnorm(fresh, u);
        r = tupdate(x, fresh, r);
    }
    return {u, r};
}

namespace {

// The renaming pass: the names a fresh name must avoid, and the renaming
// of the binders passed on the way down.
struct RenameApart {
    Names used;
    Renaming ren;

    Name look(const Name& n) const {
        if (const Name* m = tfind(ren, n)) return *m;
        return n;
    }

    // The scope of a binder over qs, and its new quantifier list.
    std::pair<RenameApart, QVars> bind(const QVars& qs) const {
        const Names bound = lnorm(qs.vars);
        std::vector<Name> clashing;
        for (const Name& u : used)
            if (elemn(u, bound)) clashing.push_back(u);
        auto [u1, r1] = genNewV(used, ren, Names(std::move(clashing)));
        RenameApart inner{mrgnorm(u1, bound), r1};
        std::vector<Name> vs;
        vs.reserve(qs.vars.size());
        for (const Name& v : qs.vars) vs.push_back(inner.look(v));
        return {inner, QVars{Names(std::move(vs)), qs.lvars}};
    }

    ESubst subst(const ESubst& s) const {
        std::vector<std::pair<Name, Expr>> vsubs;
        vsubs.reserve(s.vsubs.size());
        for (const auto& [v, e] : s.vsubs) vsubs.emplace_back(look(v), expr(e));
        std::vector<std::pair<Name, Expr>> lsubs;
        lsubs.reserve(s.lsubs.size());
        for (const auto& [l, e] : s.lsubs) lsubs.emplace_back(l, expr(e));
        return ESubst{s.focus, List<std::pair<Name, Expr>>(std::move(vsubs)),
                      List<std::pair<Name, Expr>>(std::move(lsubs))};
    }

    Pred operator()(const Pred& p) const { return pred(p); }
    Expr operator()(const Expr& e) const { return expr(e); }

    // A binder renamed apart: its new list, its children under the inner scope.
    template <class N>
    N rebind(const N& x) const {
        auto [inner, qs] = bind(x.qs);
        N y = withChildren(x, inner);
        y.qs = std::move(qs);
        return y;
    }

    // Forall, Exists and Exists1 rename; Sub renames its substituted
    // variables; a closure binds every variable of its body, so no renaming
    // from outside reaches in; only the focused part of a focus is
    // rewritten.
    Pred pred(const Pred& p) const {
        const auto closed = [&](const auto&) { return mapChildren(p, RenameApart{used, tnil<Name>()}); };
        return byForm(
            p, [&]<BindsQVars N>(const N& x) -> Pred { return rebind(x); },
            [&](const Pred::Sub& x) -> Pred { return Pred::Sub{pred(x.p), subst(x.sub)}; },
            [&](const Pred::Univ& x) { return closed(x); }, [&](const Pred::RfdBy& x) { return closed(x); },
            [&](const Pred::Pfocus& x) { return repPFocus(pred(x.focus), p); },
            [&](const auto&) { return mapChildren(p, *this); });
    }

    // The and Eabs rename; the comprehensions keep their names.
    Expr expr(const Expr& e) const {
        return byForm(
            e,
            [&](const Expr::Var& x) -> Expr {
                if (const Name* m = tfind(ren, x.name)) return Expr::Var{*m};
                return e;
            },
            [&]<BindsQVars N>(const N& x) -> Expr { return rebind(x); },
            [&](const Expr::Setc&) { return mapChildren(e, *this); },
            [&](const Expr::Seqc&) { return mapChildren(e, *this); },
            [&](const Expr::Esub& x) -> Expr { return Expr::Esub{expr(x.e), subst(x.sub)}; },
            [&](const Expr::Efocus& x) { return repEFocus(expr(x.focus), e); },
            [&](const auto&) { return mapChildren(e, *this); });
    }
};

}  // namespace

Pred freeBoundPartition(const Pred& p) { return RenameApart{predFreeOVars(p), tnil<Name>()}.pred(p); }

namespace {

bool holds(const Names& sorted, const Name& n) { return std::binary_search(sorted.begin(), sorted.end(), n); }

}  // namespace

Binding newBindersApart(const Binding& b, const Pred& r, const Names& fixed, std::vector<Name>* chosen) {
    std::vector<Name> fresh;
    for (const Name& v : quantifiedNames(r))
        if (!tfind(b.qbinds, v) && !holds(fixed, v)) fresh.push_back(v);
    if (fresh.empty()) return b;
    std::vector<Name> avoid;
    auto add = [&](const Names& ns) { avoid.insert(avoid.end(), ns.begin(), ns.end()); };
    for (const auto& [k, v] : flattenTrie(b.pbinds)) add(writtenNames(v));
    for (const auto& [k, v] : flattenTrie(b.ebinds)) add(writtenNames(v));
    for (const auto& [k, qs] : flattenTrie(b.qbinds)) {
        add(qs.vars);
        add(qs.lvars);
    }
    for (const Name& n : writtenNames(r))
        if (std::find(fresh.begin(), fresh.end(), n) == fresh.end()) avoid.push_back(n);
    Binding out = b;
    for (const Name& v : fresh) {
        const Name n = *freshBinderName(v, Holdings{sortedOnce(avoid), {}});
        avoid.push_back(n);
        if (chosen) chosen->push_back(n);
        out.qbinds = tupdate(v, qvar(n), out.qbinds);
        if (!tfind(out.ebinds, v)) out.ebinds = tupdate(v, Expr(Expr::Var{n}), out.ebinds);
    }
    return out;
}

}  // namespace pel
