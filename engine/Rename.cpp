#include "engine/Rename.h"

#include <string>
#include <vector>

#include "core/Builders.h"
#include "core/Traversal.h"
#include "core/Utilities.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"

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

    template <class Q>
    Pred quant(const Q& q) const {
        auto [inner, qs] = bind(q.qs);
        return Q{qs, inner.pred(q.rng), inner.pred(q.body)};
    }

    Pred pred(const Pred& p) const {
        switch (p.kind()) {
            case Pred::kForall: return quant(p.as<Pred::Forall>());
            case Pred::kExists: return quant(p.as<Pred::Exists>());
            case Pred::kExists1: return quant(p.as<Pred::Exists1>());
            case Pred::kSub: {
                const auto& s = p.as<Pred::Sub>();
                return Pred::Sub{pred(s.p), subst(s.sub)};
            }
            case Pred::kPfocus: return repPFocus(pred(p.as<Pred::Pfocus>().focus), p);
            default:
                return mapP([this](const Pred& q) { return pred(q); }, [this](const Expr& e) { return expr(e); },
                            p);
        }
    }

    Expr expr(const Expr& e) const {
        switch (e.kind()) {
            case Expr::kVar: {
                const Name& n = e.as<Expr::Var>().name;
                if (const Name* m = tfind(ren, n)) return Expr::Var{*m};
                return e;
            }
            case Expr::kThe: {
                const auto& t = e.as<Expr::The>();
                auto [inner, qs] = bind(t.qs);
                return Expr::The{qs, inner.pred(t.rng), inner.pred(t.body)};
            }
            case Expr::kEabs: {
                const auto& a = e.as<Expr::Eabs>();
                auto [inner, qs] = bind(a.qs);
                return Expr::Eabs{qs, inner.expr(a.body)};
            }
            case Expr::kEsub: {
                const auto& s = e.as<Expr::Esub>();
                return Expr::Esub{expr(s.e), subst(s.sub)};
            }
            case Expr::kEfocus: return repEFocus(expr(e.as<Expr::Efocus>().focus), e);
            default:
                return mapE([this](const Pred& q) { return pred(q); }, [this](const Expr& x) { return expr(x); },
                            e);
        }
    }
};

}  // namespace

Pred freeBoundPartition(const Pred& p) { return RenameApart{predFreeOVars(p), tnil<Name>()}.pred(p); }

}  // namespace pel
