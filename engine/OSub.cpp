// predOSub and exprOSub: the walk that pushes a substitution through a term.
#include <type_traits>

#include "core/Builders.h"
#include "core/Heuristics.h"
#include "core/Traversal.h"
#include "core/Walk.h"
#include "engine/FreeVars.h"
#include "engine/Split.h"
#include "engine/Substitution.h"
#include "engine/WrittenNames.h"

namespace pel {

namespace {

// One substitution as the walk uses it: as handed in, and as its
// replacement list.
struct Sb {
    ESubst s;
    ESubstPairList pairs;
    explicit Sb(ESubst sub) : s(std::move(sub)), pairs(subToAlist(s)) {}
    bool empty() const { return s.vsubs.empty() && s.lsubs.empty(); }
};

Names pairNames(const ESubstPairList& pairs) {
    std::vector<Name> out;
    out.reserve(pairs.size());
    for (const auto& pr : pairs) out.push_back(pr.first);
    return Names(std::move(out));
}

// s without its pairs for v.
ESubst without(const ESubst& s, const Name& v) {
    auto drop = [&](const ESubstPairList& xs) {
        std::vector<std::pair<Name, Expr>> out;
        for (const auto& pr : xs)
            if (pr.first != v) out.push_back(pr);
        return ESubstPairList(std::move(out));
    };
    return ESubst{0, drop(s.vsubs), drop(s.lsubs)};
}

// The forms the substitution does not go into: it stays explicit around them.
template <class N>
concept StaysExplicit =
    std::is_same_v<N, Pred::RfdBy> || std::is_same_v<N, Pred::Lang> || std::is_same_v<N, Pred::Pset> ||
    std::is_same_v<N, Pred::Psetc> || std::is_same_v<N, Pred::Pforall> || std::is_same_v<N, Pred::Pexists> ||
    std::is_same_v<N, Pred::Psub> || std::is_same_v<N, Pred::Ppabs> || std::is_same_v<N, Pred::Papp> ||
    std::is_same_v<N, Pred::Perror>;

// The meta-variables of a term, bound or free, and whether it holds a
// language construct: what the free-name walks cannot see into.
struct Opaque {
    std::vector<Name> pvars, evars;
    bool lang = false;
    void operator()(const Pred& p) {
        byForm(
            p, [&](const Pred::Pvar& x) { pvars.push_back(x.name); }, [&](const Pred::Lang&) { lang = true; },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        byForm(
            e, [&](const Expr::Evar& x) { evars.push_back(x.name); }, [&](const auto& x) { eachChild(x, *this); });
    }
};

class OSub {
public:
    explicit OSub(const SCNF& nf) : nf_(nf) {}

    // Whether some binder kept the substitution explicit (mayMention).
    bool held() const { return held_; }

    // The predicate rules; the caller lifts the result (liftE).
    Pred pred(const Sb& c, const Pred& p) {
        return byForm(
            p,
            [&](const Pred::Univ&) { return p; },  // everything inside Univ is bound
            [&](const Pred::And& x) { return mkAnd(mapList(c, x.ps)); },
            [&](const Pred::Or& x) { return mkOr(mapList(c, x.ps)); },
            [&]<BindsQVars N>(const N& x) { return quant(c, x, p); },  // Forall, Exists, Exists1
            [&](const Pred::Sub& x) { return pred(compose(c, x.sub), x.p); },
            [&](const Pred::Pvar& x) -> Pred {
                ESubstPairList kept = metaPairs(c, x.name, /*isPred=*/true);
                if (kept.empty()) return p;
                return Pred::Sub{p, ESubst{0, kept, {}}};
            },
            [&](const Pred::Peabs& x) { return abstraction(c, x, p); },
            [&](const Pred::Pfocus&) { return errPMrk(mrkPredOSubFocus, Pred::Sub{p, c.s}); },
            [&]<StaysExplicit N>(const N&) -> Pred { return Pred::Sub{p, c.s}; },
            [&](const auto&) { return mapChildren(p, Children{*this, c, false}); });
    }

    Expr expr(const Sb& c, const Expr& e) {
        return byForm(
            e,
            [&](const Expr::Var& x) -> Expr {
                if (auto r = alookupOrd(c.pairs, x.name)) return *r;
                return e;
            },
            [&](const Expr::Setc& x) { return compr(c, x, e); }, [&](const Expr::Seqc& x) { return compr(c, x, e); },
            [&](const Expr::Eabs& x) -> Expr {
                if (!x.qs.lvars.empty()) return c.empty() ? e : Expr(Expr::Esub{e, c.s});
                Binder b = binder(c, x.qs, [&] { return exprFreeOVars(x.body); }, x.body);
                if (b.blocked) return Expr::Esub{e, c.s};
                return Expr::Eabs{b.qs, b.expr(*this, x.body)};
            },
            [&](const Expr::Evar& x) -> Expr {
                ESubstPairList kept = metaPairs(c, x.name, /*isPred=*/false);
                if (kept.empty()) return e;
                return Expr::Esub{e, ESubst{0, kept, {}}};
            },
            [&](const Expr::Esub& x) { return expr(compose(c, x.sub), x.e); },
            [&](const Expr::The&) -> Expr { return Expr::Esub{e, c.s}; },
            [&](const Expr::Eerror&) -> Expr { return Expr::Esub{e, c.s}; },
            [&](const Expr::Efocus&) { return errEMrk(mrkExprOSubFocus, Expr::Esub{e, c.s}); },
            [&](const auto&) { return mapChildren(e, Children{*this, c, true}); });
    }

private:
    // The substitution applied to the children of a node that it goes
    // through unchanged; the predicates of an expression are lifted.
    struct Children {
        OSub& w;
        const Sb& c;
        bool lift;
        Pred operator()(const Pred& x) const { return lift ? liftE(w.pred(c, x)) : w.pred(c, x); }
        Expr operator()(const Expr& x) const { return w.expr(c, x); }
    };

    // The rewritten quantifier list, and how to rewrite each part: the
    // renaming first (when there is one), then the scoped substitution.
    // blocked: the renaming is not made, since a fresh name may be free in
    // a meta-variable or construct of the parts.
    struct Binder {
        QVars qs;
        std::optional<Sb> ren;
        Sb scoped;
        bool blocked = false;
        Pred pred(OSub& w, const Pred& x) const { return w.pred(scoped, ren ? w.pred(*ren, x) : x); }
        Expr expr(OSub& w, const Expr& x) const { return w.expr(scoped, ren ? w.expr(*ren, x) : x); }
    };

    // The binder rule for an ordinary-variable list over the parts; freeOf
    // gives their free names. Fresh names also avoid every substituted
    // name, so that the scoped substitution cannot reach a renamed variable.
    template <class FreeOf, class... Parts>
    Binder binder(const Sb& c, const QVars& qs, FreeOf&& freeOf, const Parts&... parts) {
        auto avoidOf = [&](const Names& fvsAndBound) {
            return extendOrdVars(pairNames(c.pairs), extendOrdVars(freeOf(), fvsAndBound));
        };
        auto [qs2, ren, scoped] = binderSubstnBits(qs, avoidOf, c.pairs);
        std::optional<Sb> r;
        bool blocked = false;
        if (ren) {
            std::vector<Name> fresh;
            for (const auto& pr : ren->vsubs)
                if (const auto* v = pr.second.template get<Expr::Var>()) fresh.push_back(v->name);
            blocked = mayMention(Names(std::move(fresh)), parts...);
            r.emplace(*ren);
        }
        held_ = held_ || blocked;
        return Binder{qs2, std::move(r), Sb(scoped), blocked};
    }

    // Whether a part may hold one of the names free unseen by the free-name
    // walks: through a meta-variable, unless the side condition says the
    // name is not free in it, or through a language construct.
    template <class... Parts>
    bool mayMention(const Names& names, const Parts&... parts) const {
        Opaque o;
        (o(parts), ...);
        if (o.lang) return true;
        for (const Name& n : names) {
            const ESubstPairList probe{{n, Expr::Var{n}}};
            for (const Name& m : o.pvars)
                if (!keepFreeInP(probe, m, nf_).empty()) return true;
            for (const Name& m : o.evars)
                if (!keepFreeInE(probe, m, nf_).empty()) return true;
        }
        return false;
    }

    template <class Node>
    Pred quant(const Sb& c, const Node& n, const Pred& p) {
        if (!n.qs.lvars.empty()) return c.empty() ? p : Pred(Pred::Sub{p, c.s});
        Binder b = binder(
            c, n.qs, [&] { return predFreeOVars(Pred::And{List<Pred>{n.rng, n.body}}); }, n.rng, n.body);
        if (b.blocked) return Pred::Sub{p, c.s};
        return Node{b.qs, b.pred(*this, n.rng), b.pred(*this, n.body)};
    }

    template <class Node>
    Expr compr(const Sb& c, const Node& n, const Expr& e) {
        if (!n.qs.lvars.empty()) return c.empty() ? e : Expr(Expr::Esub{e, c.s});
        Binder b = binder(
            c, n.qs, [&] { return append(exprFreeOVars(n.body), predFreeOVars(n.rng)); }, n.rng, n.body);
        if (b.blocked) return Expr::Esub{e, c.s};
        return Node{b.qs, liftE(b.pred(*this, n.rng)), b.expr(*this, n.body)};
    }

    Pred abstraction(const Sb& c, const Pred::Peabs& n, const Pred& p) {
        bool others = false;
        for (const auto& pr : c.s.vsubs) others = others || pr.first != n.var;
        if (!others) return p;
        // A replacement's free names, and those written in a construct of
        // it, which may be free there.
        std::vector<Name> repFree;
        for (const auto* part : {&c.s.vsubs, &c.s.lsubs})
            for (const auto& pr : *part) {
                for (const Name& v : exprFreeOVars(pr.second)) repFree.push_back(v);
                for (const Name& v : constructNames(pr.second)) repFree.push_back(v);
            }
        const Sb rest(without(c.s, n.var));
        if (std::find(repFree.begin(), repFree.end(), n.var) == repFree.end())
            return Pred::Peabs{n.var, pred(rest, n.body)};
        // The fresh name avoids every substituted name, list-variable pairs
        // included, since the replacement list treats both kinds alike.
        std::vector<Name> avoid = pairNames(c.pairs).toVector();
        avoid.insert(avoid.end(), repFree.begin(), repFree.end());
        for (const Name& v : predFreeOVars(n.body)) avoid.push_back(v);
        const Name fresh = freshIn(lnorm(Names(std::move(avoid))));
        if (mayMention(Names{fresh}, n.body)) {
            held_ = true;
            return Pred::Sub{p, c.s};
        }
        const Pred renamed = pred(Sb(mkSubs<Expr>(Expr::Var{fresh}, n.var)), n.body);
        return Pred::Peabs{fresh, pred(rest, renamed)};
    }

    Sb compose(const Sb& outer, const ESubst& inner) {
        auto applyOuter = [&](const ESubst&, const Expr& r) { return expr(outer, r); };
        return Sb(substnComp(applyOuter, eNonTrivSub, inner, outer.s));
    }

    ESubstPairList metaPairs(const Sb& c, const Name& m, bool isPred) {
        return isPred ? keepFreeInP(c.pairs, m, nf_) : keepFreeInE(c.pairs, m, nf_);
    }

    List<Pred> mapList(const Sb& c, const List<Pred>& ps) {
        std::vector<Pred> out;
        out.reserve(ps.size());
        for (const Pred& q : ps) out.push_back(pred(c, q));
        return List<Pred>(std::move(out));
    }

    const SCNF& nf_;
    bool held_ = false;
};

}  // namespace

Pred liftE(const Pred& p) {
    if (const auto* o = p.get<Pred::Obs>()) {
        if (o->e.kind() == Expr::kT) return truePred();
        if (o->e.kind() == Expr::kF) return falsePred();
        return p;
    }
    if (p.kind() == Pred::kPfocus) return p;
    return mapP(liftE, [](const Expr& e) { return e; }, p);
}

Pred predOSubNF(const SCNF& nf, const ESubst& s, const Pred& p) { return liftE(OSub(nf).pred(Sb(s), p)); }

Expr exprOSubNF(const SCNF& nf, const ESubst& s, const Expr& e) { return OSub(nf).expr(Sb(s), e); }

Pred predOSub(const SideCond& sc, const ESubst& s, const Pred& p) { return predOSubNF(normaliseSC(sc), s, p); }

OSubResult predOSubHeld(const SideCond& sc, const ESubst& s, const Pred& p) {
    const SCNF nf = normaliseSC(sc);
    OSub w(nf);
    Pred r = liftE(w.pred(Sb(s), p));
    return OSubResult{std::move(r), w.held()};
}

Expr exprOSub(const SideCond& sc, const ESubst& s, const Expr& e) { return exprOSubNF(normaliseSC(sc), s, e); }

EOSubResult exprOSubHeld(const SideCond& sc, const ESubst& s, const Expr& e) {
    const SCNF nf = normaliseSC(sc);
    OSub w(nf);
    Expr r = w.expr(Sb(s), e);
    return EOSubResult{std::move(r), w.held()};
}

}  // namespace pel
