#include "engine/SecondOrder.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/Builders.h"
#include "core/Heuristics.h"
#include "core/TermParts.h"
#include "core/Traversal.h"
#include "core/Walk.h"
#include "engine/FreeVars.h"
#include "engine/SCNF.h"
#include "engine/Split.h"
#include "engine/Substitution.h"
#include "engine/WrittenNames.h"

namespace pel {

namespace {

bool member(const Name& n, const Names& ns) { return std::find(ns.begin(), ns.end(), n) != ns.end(); }

Names unionOf(std::initializer_list<Names> parts) {
    Names acc;
    for (const Names& p : parts) acc = mrgnorm(acc, lnorm(p));
    return acc;
}

// Every name written inside a construct of the parts (constructNames).
Names constructNames(const List<Pred>& preds, const List<Expr>& exprs = {}) {
    std::vector<Name> out;
    for (const Pred& p : preds) {
        const Names ns = pel::constructNames(p);
        out.insert(out.end(), ns.begin(), ns.end());
    }
    for (const Expr& e : exprs) {
        const Names ns = pel::constructNames(e);
        out.insert(out.end(), ns.begin(), ns.end());
    }
    return lnorm(Names(std::move(out)));
}

// Replacing Pvar P by r. A binder of observation variables (Forall, Exists,
// Exists1, Setc, Seqc, The, Eabs, Peabs) is entered as it stands: P stands
// for a predicate over every variable, so the binder reaches what is put
// for it, as it reaches P (renaming it apart would change what r sees).
class PSub {
public:
    PSub(const Pred& r, const Name& P) : r_(r), P_(P), rPVars_(predFreePVars(r)) {}

    Pred operator()(const Pred& t) { return pred(t); }
    Expr operator()(const Expr& e) { return expr(e); }

    Pred pred(const Pred& t) {
        return byForm(
            t, [&](const Pred::Lang& x) { return construct(x, t); },
            [&](const Pred::Psub& x) { return predSubst(x, t); },
            [&](const Pred::And& x) { return mkAnd(predList(x.ps)); },
            [&](const Pred::Or& x) { return mkOr(predList(x.ps)); },
            [&](const Pred::Pvar& x) { return x.name == P_ ? r_ : t; },
            [&]<BindsPVars N>(const N& x) { return pquant(x, t); },  // Psetc, Pforall, Pexists
            [&](const Pred::Ppabs& x) -> Pred {
                if (x.var == P_) return t;
                if (!member(x.var, rPVars_)) return Pred::Ppabs{x.var, pred(x.body)};
                const Name fresh = freshIn(unionOf({Names{P_}, rPVars_, predFreePVars(x.body)}));
                return Pred::Ppabs{fresh, pred(predPSub(Pred::Pvar{fresh}, x.var, x.body))};
            },
            [&](const Pred::Pfocus&) { return errPMrk(mrkExprPSubPfocus, t); },
            // Univ and RfdBy close over every variable: r goes in as it is.
            // The binders of observation variables, NDC, If and the
            // connectives: their parts.
            [&](const auto&) { return mapChildren(t, *this); });
    }

    Expr expr(const Expr& e) {
        return byForm(
            e, [&](const Expr::Efocus&) { return errEMrk(mrkExprPSubEfocus, e); },
            // Esub: its expression and its replacements alike.
            [&](const auto&) { return mapChildren(e, *this); });
    }

    // Whether some part was left as an explicit application.
    bool held() const { return held_; }

private:
    // The names of a binder of predicate names, those that would capture a
    // free predicate variable of r renamed to "n" and a counter (when P
    // occurs free in the parts).
    std::pair<Names, List<Pred>> predNames(const Names& vs, const List<Pred>& parts) {
        bool clash = false;
        for (const Name& v : vs) clash = clash || member(v, rPVars_);
        if (!clash || !member(P_, predsFreePVars(parts))) return {vs, parts};
        Names avoid = unionOf({Names{P_}, rPVars_, predsFreePVars(parts), vs});
        std::vector<Name> out;
        std::vector<Pred> ps = parts.toVector();
        for (const Name& v : vs) {
            if (!member(v, rPVars_)) {
                out.push_back(v);
                continue;
            }
            const Name fresh = freshIn(avoid);
            avoid = insnorm(fresh, avoid);
            for (Pred& p : ps) p = predPSub(Pred::Pvar{fresh}, v, p);
            out.push_back(fresh);
        }
        return {Names(std::move(out)), List<Pred>(std::move(ps))};
    }

    // A language construct binds nothing of its own: the binders of its
    // definition are renamed apart when it is expanded. The names it may
    // bind come from its elements: the variables it names (LVar) and those
    // of its expressions. Where one is free in r, the definition may bind it
    // around r: what that makes of r hangs on the definition, which this
    // walk does not read, and the construct stays an explicit application.
    Pred construct(const Pred::Lang& x, const Pred& t) {
        if (!freePIn(t)) return t;
        const Names rFree = unionOf({predFreeOVars(r_), pel::constructNames(r_)});
        for (const Name& n : exprsFreeOVars(langParts(x.name, x.elems).exprs))  // its variables and expressions
            if (member(n, rFree)) return explicitApp(t);
        return mapChildren(t, *this);
    }

    // p[ qs//Qs ]: a Pvar P among the substituted names is not free in p; r
    // goes into p only when none of its free predicate variables is one of
    // them (they would be substituted too), and into every replacement.
    Pred predSubst(const Pred::Psub& x, const Pred& t) {
        if (!freePIn(t)) return t;
        std::vector<Name> targets;
        for (const auto* side : {&x.sub.vsubs, &x.sub.lsubs})
            for (const auto& pr : *side) targets.push_back(pr.first);
        const Names ts(std::move(targets));
        Pred body = x.p;
        if (!member(P_, ts) && freePIn(x.p)) {
            for (const Name& q : rPVars_)
                if (member(q, ts)) return explicitApp(t);
            body = pred(x.p);
        }
        auto each = [&](const List<std::pair<Name, Pred>>& pairs) {
            std::vector<std::pair<Name, Pred>> out;
            out.reserve(pairs.size());
            for (const auto& [n, q] : pairs) out.emplace_back(n, pred(q));
            return List<std::pair<Name, Pred>>(std::move(out));
        };
        return Pred::Psub{body, PSubst{x.sub.focus, each(x.sub.vsubs), each(x.sub.lsubs)}};
    }

    // A second-order binder: its bound names renamed apart from r's free
    // predicate variables, then its parts (range and body) substituted.
    template <class Node>
    Pred pquant(const Node& n, const Pred& t) {
        if (member(P_, n.pvs)) return t;
        if constexpr (std::is_same_v<Node, Pred::Psetc>) {
            auto [vs, parts] = predNames(n.pvs, {n.rng, n.body});
            return Node{vs, pred(parts[0]), pred(parts[1])};
        } else {
            auto [vs, parts] = predNames(n.pvs, {n.body});
            return Node{vs, pred(parts[0])};
        }
    }

    Pred explicitApp(const Pred& t) {
        held_ = true;
        return Pred::Papp{Pred::Ppabs{P_, t}, r_};
    }

    bool freePIn(const Pred& p) const { return member(P_, predFreePVars(p)); }

    List<Pred> predList(const List<Pred>& ps) {
        std::vector<Pred> out;
        out.reserve(ps.size());
        for (const Pred& q : ps) out.push_back(pred(q));
        return List<Pred>(std::move(out));
    }

    Pred r_;
    Name P_;
    Names rPVars_;
    bool held_ = false;
};

// Whether meta-variable constraint c excludes w from its free variables.
bool excludes(const std::optional<SCSingle>& c, const Name& w) {
    if (!c || !c->atom) return false;
    switch (c->atom->kind()) {
        case SCAtom::kSCdisj: return member(w, c->atom->names());
        case SCAtom::kSCequal:
        case SCAtom::kSCsub: return !member(w, c->atom->names());
    }
    fatal("predASub: unknown atom form");
}

bool validRenaming(const SCNF& nf, const RenSubst& n, const QVars& qs, const List<Pred>& parts) {
    std::vector<Name> olds, news;
    for (const auto* side : {&n.vsubs, &n.lsubs})
        for (const auto& [o, w] : *side) {
            olds.push_back(o);
            news.push_back(w);
        }
    const Names oldNs(std::move(olds)), newNs(std::move(news));
    if (!dupsOf(oldNs).empty() || !dupsOf(newNs).empty()) return false;
    if (!subsetOf(oldNs, getqvars(qs))) return false;
    for (const auto& pr : n.vsubs)
        if (!member(pr.first, qs.vars)) return false;
    for (const auto& pr : n.lsubs)
        if (!member(pr.first, qs.lvars)) return false;
    const Names bound = getqvars(qs);
    const Names free = predsFreeOVars(parts);
    const Names pvs = predsFreePVars(parts);
    const Names evs = predsFreeEVars(parts);
    const Names hidden = constructNames(parts);
    for (const Name& w : newNs) {
        if (member(w, oldNs)) continue;
        if (member(w, bound) || member(w, free) || member(w, hidden)) return false;
        for (const Name& m : pvs)
            if (!excludes(pSCNFlookup(nf, m), w)) return false;
        for (const Name& m : evs)
            if (!excludes(eSCNFlookup(nf, m), w)) return false;
    }
    return true;
}

template <class Node>
Pred renameQuant(const SideCond& sc, const RenSubst& n, const Node& q, const Pred& p) {
    const SCNF nf = normaliseSC(sc);
    if (!validRenaming(nf, n, q.qs, {q.rng, q.body})) return p;
    const ESubst es = renamingSubst(n);
    return Node{qvarOSub(n, q.qs), predOSubNF(nf, es, q.rng), predOSubNF(nf, es, q.body)};
}

}  // namespace

Pred predPSub(const Pred& r, const Name& P, const Pred& t) { return PSub(r, P).pred(t); }

OSubResult predPSubHeld(const Pred& r, const Name& P, const Pred& t) {
    PSub w(r, P);
    Pred res = w.pred(t);
    return OSubResult{std::move(res), w.held()};
}

Expr exprPSub(const Pred& r, const Name& P, const Expr& e) {
    return PSub(r, P).expr(e);
}

ESubst renamingSubst(const RenSubst& n) {
    return mapS([](const Name& v) { return Expr(Expr::Var{v}); }, n);
}

Pred predASub(const SideCond& sc, const RenSubst& n, const Pred& p) {
    return byForm(
        p, [&]<BindsQVars N>(const N& q) { return renameQuant(sc, n, q, p); },  // Forall, Exists, Exists1
        [&](const Pred::Peabs& a) -> Pred {
            const SCNF nf = normaliseSC(sc);
            if (!validRenaming(nf, n, QVars{Names{a.var}, {}}, {a.body})) return p;
            return Pred::Peabs{varOSub(n, a.var), predOSubNF(nf, renamingSubst(n), a.body)};
        },
        [&](const auto&) { return p; });
}

Pred predBetaReduce(const SideCond& sc, const Pred& p) { return predBetaReduceHeld(sc, p).pred; }

OSubResult predBetaReduceHeld(const SideCond& sc, const Pred& p) {
    const auto* app = p.get<Pred::Papp>();
    if (!app) return OSubResult{p, false};
    if (const auto* f = app->fn.get<Pred::Peabs>()) {
        const auto* o = app->arg.get<Pred::Obs>();
        if (!o) return OSubResult{p, false};
        return predOSubHeld(sc, mkSubs(o->e, f->var), f->body);
    }
    if (const auto* f = app->fn.get<Pred::Ppabs>()) return predPSubHeld(app->arg, f->var, f->body);
    return OSubResult{p, false};
}

Name varOSub(const RenSubst& n, const Name& v) { return areplace(n.vsubs, v); }

QVars qvarOSub(const RenSubst& n, const QVars& qs) {
    auto each = [](const List<std::pair<Name, Name>>& pairs, const Names& vs) {
        std::vector<Name> out;
        out.reserve(vs.size());
        for (const Name& v : vs) out.push_back(areplace(pairs, v));
        return Names(std::move(out));
    };
    return QVars{each(n.vsubs, qs.vars), each(n.lsubs, qs.lvars)};
}

}  // namespace pel
