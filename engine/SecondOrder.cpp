#include "engine/SecondOrder.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/Builders.h"
#include "core/Heuristics.h"
#include "core/Traversal.h"
#include "engine/FreeVars.h"
#include "engine/SCNF.h"
#include "engine/Split.h"
#include "engine/Substitution.h"

namespace pel {

namespace {

bool member(const Name& n, const Names& ns) { return std::find(ns.begin(), ns.end(), n) != ns.end(); }

Names unionOf(std::initializer_list<Names> parts) {
    Names acc;
    for (const Names& p : parts) acc = mrgnorm(acc, lnorm(p));
    return acc;
}

// Replacing Pvar P by r.
class PSub {
public:
    PSub(const Pred& r, const Name& P) : r_(r), P_(P), rPVars_(predFreePVars(r)) {}

    Pred pred(const Pred& t) {
        auto onPred = [&](const Pred& x) { return pred(x); };
        auto onExpr = [&](const Expr& x) { return expr(x); };
        switch (t.kind()) {
            case Pred::kTRUE:
            case Pred::kFALSE:
            case Pred::kNDC:
            case Pred::kRfdBy:
            case Pred::kLang:
            case Pred::kPsub:
            case Pred::kPerror: return t;
            case Pred::kObs:
            case Pred::kDefd:
            case Pred::kTypeOf: {
                // An expression binder below that cannot be handled asks for
                // this observation to stay an explicit application.
                const bool saved = explicitAsked_;
                explicitAsked_ = false;
                Pred res = mapP(onPred, onExpr, t);
                const bool asked = explicitAsked_;
                explicitAsked_ = saved;
                return asked ? explicitApp(t) : res;
            }
            case Pred::kNot:
            case Pred::kImp:
            case Pred::kEqv:
            case Pred::kIf:
            case Pred::kPapp:
            case Pred::kUniv:
            case Pred::kPset: return mapP(onPred, onExpr, t);
            case Pred::kAnd: return mkAnd(predList(t.as<Pred::And>().ps));
            case Pred::kOr: return mkOr(predList(t.as<Pred::Or>().ps));
            case Pred::kForall: return quant(t.as<Pred::Forall>(), t);
            case Pred::kExists: return quant(t.as<Pred::Exists>(), t);
            case Pred::kExists1: return quant(t.as<Pred::Exists1>(), t);
            case Pred::kSub: {
                const auto& n = t.as<Pred::Sub>();
                return Pred::Sub{pred(n.p), n.sub};
            }
            case Pred::kPvar: return t.as<Pred::Pvar>().name == P_ ? r_ : t;
            case Pred::kPsetc: {
                const auto& n = t.as<Pred::Psetc>();
                if (member(P_, n.pvs)) return t;
                auto [vs, parts] = predNames(n.pvs, {n.rng, n.body});
                return Pred::Psetc{vs, pred(parts[0]), pred(parts[1])};
            }
            case Pred::kPforall: return pquant(t.as<Pred::Pforall>(), t);
            case Pred::kPexists: return pquant(t.as<Pred::Pexists>(), t);
            case Pred::kPeabs: {
                const auto& n = t.as<Pred::Peabs>();
                std::optional<Renamed> rn = apart(Names{n.var}, {n.body}, {});
                if (!rn) return explicitApp(t);
                return Pred::Peabs{rn->vars.front(), pred(rn->preds[0])};
            }
            case Pred::kPpabs: {
                const auto& n = t.as<Pred::Ppabs>();
                if (n.var == P_) return t;
                if (!member(n.var, rPVars_)) return Pred::Ppabs{n.var, pred(n.body)};
                const Name fresh = freshIn(unionOf({Names{P_}, rPVars_, predFreePVars(n.body)}));
                return Pred::Ppabs{fresh, pred(predPSub(Pred::Pvar{fresh}, n.var, n.body))};
            }
            case Pred::kPfocus: return errPMrk(mrkExprPSubPfocus, t);
        }
        fatal("predPSub: unknown predicate form");
    }

    Expr expr(const Expr& e) {
        auto onPred = [&](const Pred& x) { return pred(x); };
        auto onExpr = [&](const Expr& x) { return expr(x); };
        switch (e.kind()) {
            case Expr::kT:
            case Expr::kF:
            case Expr::kNum:
            case Expr::kVar:
            case Expr::kThe:
            case Expr::kEvar:
            case Expr::kEsub:
            case Expr::kEerror: return e;
            case Expr::kProd:
            case Expr::kSet:
            case Expr::kSeq:
            case Expr::kBuild:
            case Expr::kApp:
            case Expr::kBin:
            case Expr::kEqual:
            case Expr::kMap:
            case Expr::kCond: return mapE(onPred, onExpr, e);
            case Expr::kSetc: return compr(e.as<Expr::Setc>(), e);
            case Expr::kSeqc: return compr(e.as<Expr::Seqc>(), e);
            case Expr::kEabs: {
                const auto& n = e.as<Expr::Eabs>();
                std::optional<Renamed> rn = apart(n.qs.vars, {}, {n.body});
                if (!rn) return askExplicit(e);
                return Expr::Eabs{QVars{rn->vars, n.qs.lvars}, expr(rn->exprs[0])};
            }
            case Expr::kEfocus: return errEMrk(mrkExprPSubEfocus, e);
        }
        fatal("exprPSub: unknown expression form");
    }

    // Whether an expression binder asked for an explicit application that no
    // enclosing observation took.
    bool explicitAsked() const { return explicitAsked_; }

private:
    struct Renamed {
        Names vars;
        List<Pred> preds;
        List<Expr> exprs;
    };

    // The bound variables and parts of an observation binder, with the bound
    // variables that would capture a free variable of r renamed apart
    // (throughout the parts, by predOSub, P itself left alone) when P occurs
    // free in the parts; absent when P sits where the renaming would leave
    // it under an explicit substitution.
    std::optional<Renamed> apart(const Names& bound, const List<Pred>& preds, const List<Expr>& exprs) {
        Renamed same{bound, preds, exprs};
        if (!rOVars_) rOVars_ = predFreeOVars(r_);
        std::vector<Name> clash;
        for (const Name& b : bound)
            if (member(b, *rOVars_)) clash.push_back(b);
        if (clash.empty() || !freeInParts(preds, exprs)) return same;
        for (const Pred& p : preds)
            if (hiddenP(p)) return std::nullopt;
        for (const Expr& e : exprs)
            if (hiddenE(e)) return std::nullopt;
        Names partsFree = unionOf({predsFreeOVars(preds), exprsFreeOVars(exprs)});
        Names avoid = extendOrdVars(partsFree, extendOrdVars(bound, *rOVars_));
        auto [vars, ren] = avoidVarCapture(*rOVars_, avoid, bound);
        const SCNF keepP = normaliseSC(SideCond::SCnotFreeIn{MType::PredM, Names(std::move(clash)), P_});
        std::vector<Pred> ps;
        for (const Pred& p : preds) ps.push_back(predOSubNF(keepP, *ren, p));
        std::vector<Expr> es;
        for (const Expr& e : exprs) es.push_back(exprOSubNF(keepP, *ren, e));
        return Renamed{vars, List<Pred>(std::move(ps)), List<Expr>(std::move(es))};
    }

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

    template <class Node>
    Pred quant(const Node& n, const Pred& t) {
        std::optional<Renamed> rn = apart(n.qs.vars, {n.rng, n.body}, {});
        if (!rn) return explicitApp(t);
        return Node{QVars{rn->vars, n.qs.lvars}, pred(rn->preds[0]), pred(rn->preds[1])};
    }

    template <class Node>
    Pred pquant(const Node& n, const Pred& t) {
        if (member(P_, n.pvs)) return t;
        auto [vs, parts] = predNames(n.pvs, {n.body});
        return Node{vs, pred(parts[0])};
    }

    template <class Node>
    Expr compr(const Node& n, const Expr& e) {
        std::optional<Renamed> rn = apart(n.qs.vars, {n.rng}, {n.body});
        if (!rn) return askExplicit(e);
        return Node{QVars{rn->vars, n.qs.lvars}, pred(rn->preds[0]), expr(rn->exprs[0])};
    }

    Expr askExplicit(const Expr& e) {
        explicitAsked_ = true;
        return e;
    }

    Pred explicitApp(const Pred& t) const { return Pred::Papp{Pred::Ppabs{P_, t}, r_}; }

    bool freeInParts(const List<Pred>& preds, const List<Expr>& exprs) const {
        return member(P_, predsFreePVars(preds)) || member(P_, exprsFreePVars(exprs));
    }

    // Whether P occurs free inside a form that substitution leaves under an
    // explicit substitution and that the replacement then enters.
    bool hiddenP(const Pred& p) const {
        auto any = [&](const List<Pred>& ps) { return std::any_of(ps.begin(), ps.end(), [&](const Pred& q) { return hiddenP(q); }); };
        switch (p.kind()) {
            case Pred::kTRUE:
            case Pred::kFALSE:
            case Pred::kUniv:
            case Pred::kPvar:
            case Pred::kNDC:
            case Pred::kRfdBy:
            case Pred::kLang:
            case Pred::kPsub:
            case Pred::kPerror:
            case Pred::kPfocus: return false;
            case Pred::kObs: return hiddenE(p.as<Pred::Obs>().e);
            case Pred::kDefd: return hiddenE(p.as<Pred::Defd>().e);
            case Pred::kTypeOf: return hiddenE(p.as<Pred::TypeOf>().e);
            case Pred::kNot: return hiddenP(p.as<Pred::Not>().p);
            case Pred::kAnd: return any(p.as<Pred::And>().ps);
            case Pred::kOr: return any(p.as<Pred::Or>().ps);
            case Pred::kImp: return any({p.as<Pred::Imp>().left, p.as<Pred::Imp>().right});
            case Pred::kEqv: return any({p.as<Pred::Eqv>().left, p.as<Pred::Eqv>().right});
            case Pred::kIf: {
                const auto& n = p.as<Pred::If>();
                return any({n.cond, n.then, n.els});
            }
            case Pred::kForall: return hiddenQuant(p.as<Pred::Forall>(), p);
            case Pred::kExists: return hiddenQuant(p.as<Pred::Exists>(), p);
            case Pred::kExists1: return hiddenQuant(p.as<Pred::Exists1>(), p);
            case Pred::kSub: return hiddenP(p.as<Pred::Sub>().p);
            case Pred::kPeabs: return hiddenP(p.as<Pred::Peabs>().body);
            case Pred::kPset:
            case Pred::kPsetc:
            case Pred::kPforall:
            case Pred::kPexists:
            case Pred::kPpabs:
            case Pred::kPapp: return member(P_, predFreePVars(p));
        }
        fatal("predPSub: unknown predicate form");
    }

    template <class Node>
    bool hiddenQuant(const Node& n, const Pred& p) const {
        if (!n.qs.lvars.empty()) return member(P_, predFreePVars(p));
        return hiddenP(n.rng) || hiddenP(n.body);
    }

    bool hiddenE(const Expr& e) const {
        auto any = [&](const List<Expr>& es) { return std::any_of(es.begin(), es.end(), [&](const Expr& x) { return hiddenE(x); }); };
        switch (e.kind()) {
            case Expr::kT:
            case Expr::kF:
            case Expr::kNum:
            case Expr::kVar:
            case Expr::kEvar:
            case Expr::kEerror:
            case Expr::kThe:
            case Expr::kEfocus: return false;
            case Expr::kProd: return any(e.as<Expr::Prod>().es);
            case Expr::kSet: return any(e.as<Expr::Set>().es);
            case Expr::kSeq: return any(e.as<Expr::Seq>().es);
            case Expr::kBuild: return any(e.as<Expr::Build>().args);
            case Expr::kApp: return hiddenE(e.as<Expr::App>().arg);
            case Expr::kBin: return any({e.as<Expr::Bin>().left, e.as<Expr::Bin>().right});
            case Expr::kEqual: return any({e.as<Expr::Equal>().left, e.as<Expr::Equal>().right});
            case Expr::kMap: {
                for (const auto& [a, b] : e.as<Expr::Map>().maplets)
                    if (hiddenE(a) || hiddenE(b)) return true;
                return false;
            }
            case Expr::kCond: {
                const auto& n = e.as<Expr::Cond>();
                return hiddenP(n.cond) || any({n.then, n.els});
            }
            case Expr::kSetc: return hiddenCompr(e.as<Expr::Setc>(), e);
            case Expr::kSeqc: return hiddenCompr(e.as<Expr::Seqc>(), e);
            case Expr::kEabs: {
                const auto& n = e.as<Expr::Eabs>();
                if (!n.qs.lvars.empty()) return member(P_, exprFreePVars(e));
                return hiddenE(n.body);
            }
            case Expr::kEsub: return hiddenE(e.as<Expr::Esub>().e);
        }
        fatal("predPSub: unknown expression form");
    }

    template <class Node>
    bool hiddenCompr(const Node& n, const Expr& e) const {
        if (!n.qs.lvars.empty()) return member(P_, exprFreePVars(e));
        return hiddenP(n.rng) || hiddenE(n.body);
    }

    List<Pred> predList(const List<Pred>& ps) {
        std::vector<Pred> out;
        out.reserve(ps.size());
        for (const Pred& q : ps) out.push_back(pred(q));
        return List<Pred>(std::move(out));
    }

    Pred r_;
    Name P_;
    Names rPVars_;
    std::optional<Names> rOVars_;
    bool explicitAsked_ = false;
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
    for (const Name& w : newNs) {
        if (member(w, oldNs)) continue;
        if (member(w, bound) || member(w, free)) return false;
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

Expr exprPSub(const Pred& r, const Name& P, const Expr& e) {
    PSub w(r, P);
    Expr res = w.expr(e);
    return w.explicitAsked() ? e : res;
}

ESubst renamingSubst(const RenSubst& n) {
    return mapS([](const Name& v) { return Expr(Expr::Var{v}); }, n);
}

Pred predASub(const SideCond& sc, const RenSubst& n, const Pred& p) {
    switch (p.kind()) {
        case Pred::kForall: return renameQuant(sc, n, p.as<Pred::Forall>(), p);
        case Pred::kExists: return renameQuant(sc, n, p.as<Pred::Exists>(), p);
        case Pred::kExists1: return renameQuant(sc, n, p.as<Pred::Exists1>(), p);
        case Pred::kPeabs: {
            const auto& a = p.as<Pred::Peabs>();
            const SCNF nf = normaliseSC(sc);
            if (!validRenaming(nf, n, QVars{Names{a.var}, {}}, {a.body})) return p;
            return Pred::Peabs{varOSub(n, a.var), predOSubNF(nf, renamingSubst(n), a.body)};
        }
        case Pred::kTRUE: case Pred::kFALSE: case Pred::kObs: case Pred::kDefd: case Pred::kTypeOf:
        case Pred::kNot: case Pred::kAnd: case Pred::kOr: case Pred::kImp: case Pred::kEqv:
        case Pred::kUniv: case Pred::kSub: case Pred::kPvar: case Pred::kIf: case Pred::kNDC:
        case Pred::kRfdBy: case Pred::kLang: case Pred::kPset: case Pred::kPsetc: case Pred::kPforall:
        case Pred::kPexists: case Pred::kPsub: case Pred::kPpabs: case Pred::kPapp: case Pred::kPerror:
        case Pred::kPfocus: return p;
    }
    fatal("predASub: unknown predicate form");
}

Pred predBetaReduce(const SideCond& sc, const Pred& p) {
    const auto* app = p.get<Pred::Papp>();
    if (!app) return p;
    if (const auto* f = app->fn.get<Pred::Peabs>()) {
        const auto* o = app->arg.get<Pred::Obs>();
        if (!o) return p;
        return predOSub(sc, mkSubs(o->e, f->var), f->body);
    }
    if (const auto* f = app->fn.get<Pred::Ppabs>()) return predPSub(app->arg, f->var, f->body);
    return p;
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
