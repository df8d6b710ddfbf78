#include "core/Heuristics.h"

namespace pel {

Rank qRank(const QVars& q) { return static_cast<Rank>(q.vars.size() + 2 * q.lvars.size()); }

Rank esRank(const List<Expr>& es) {
    Rank r = 0;
    for (const Expr& e : es) r += exprRank(e);
    return r;
}

Rank psRank(const List<Pred>& ps) {
    Rank r = 0;
    for (const Pred& p : ps) r += predRank(p);
    return r;
}

Rank exprRank(const Expr& e) {
    switch (e.kind()) {
        case Expr::kT:
        case Expr::kF: return 1;
        case Expr::kNum:
        case Expr::kVar:
        case Expr::kEvar: return 2;
        case Expr::kProd: return 2 + esRank(e.as<Expr::Prod>().es);
        case Expr::kApp: return 2 + exprRank(e.as<Expr::App>().arg);
        case Expr::kBin: {
            const auto& x = e.as<Expr::Bin>();
            return 2 + exprRank(x.left) + exprRank(x.right);
        }
        case Expr::kEqual: {
            const auto& x = e.as<Expr::Equal>();
            return 2 + exprRank(x.left) + exprRank(x.right);
        }
        case Expr::kSet: return 3 + esRank(e.as<Expr::Set>().es);
        case Expr::kSetc: {
            const auto& x = e.as<Expr::Setc>();
            return 3 + qRank(x.qs) + predRank(x.rng) + exprRank(x.body);
        }
        case Expr::kSeq: return 3 + esRank(e.as<Expr::Seq>().es);
        case Expr::kSeqc: {
            const auto& x = e.as<Expr::Seqc>();
            return 3 + qRank(x.qs) + predRank(x.rng) + exprRank(x.body);
        }
        case Expr::kMap: {
            Rank r = 3;
            for (const auto& [d, v] : e.as<Expr::Map>().maplets) r += exprRank(d) + exprRank(v);
            return r;
        }
        case Expr::kCond: {
            const auto& x = e.as<Expr::Cond>();
            return 4 + predRank(x.cond) + exprRank(x.then) + exprRank(x.els);
        }
        case Expr::kBuild: return 2 + esRank(e.as<Expr::Build>().args);
        case Expr::kThe: {
            const auto& x = e.as<Expr::The>();
            return 10 + qRank(x.qs) + predRank(x.rng) + predRank(x.body);
        }
        case Expr::kEabs: {
            const auto& x = e.as<Expr::Eabs>();
            return 2 + qRank(x.qs) + exprRank(x.body);
        }
        case Expr::kEsub: {
            const auto& x = e.as<Expr::Esub>();
            return 2 + exprRank(x.e) + sRank(x.sub);
        }
        case Expr::kEerror:
        case Expr::kEfocus: return 20;
    }
    return 0;
}

Rank predRank(const Pred& p) {
    auto two = [](Rank k, const Pred& a, const Pred& b) { return k + predRank(a) + predRank(b); };
    switch (p.kind()) {
        case Pred::kTRUE:
        case Pred::kFALSE: return 0;
        case Pred::kObs: return 2;
        case Pred::kDefd: return 2 + exprRank(p.as<Pred::Defd>().e);
        case Pred::kTypeOf: return 4 + exprRank(p.as<Pred::TypeOf>().e);
        case Pred::kNot: return 2 + predRank(p.as<Pred::Not>().p);
        case Pred::kAnd: return 2 + psRank(p.as<Pred::And>().ps);
        case Pred::kOr: return 2 + psRank(p.as<Pred::Or>().ps);
        case Pred::kImp: return two(3, p.as<Pred::Imp>().left, p.as<Pred::Imp>().right);
        case Pred::kEqv: return two(6, p.as<Pred::Eqv>().left, p.as<Pred::Eqv>().right);
        case Pred::kForall: {
            const auto& x = p.as<Pred::Forall>();
            return two(10 + qRank(x.qs), x.rng, x.body);
        }
        case Pred::kExists: {
            const auto& x = p.as<Pred::Exists>();
            return two(10 + qRank(x.qs), x.rng, x.body);
        }
        case Pred::kExists1: {
            const auto& x = p.as<Pred::Exists1>();
            return two(10 + qRank(x.qs), x.rng, x.body);
        }
        case Pred::kUniv: return 7 + predRank(p.as<Pred::Univ>().p);
        case Pred::kSub: {
            const auto& x = p.as<Pred::Sub>();
            return 4 + predRank(x.p) + sRank(x.sub);
        }
        case Pred::kPvar: return 2;
        case Pred::kIf: {
            const auto& x = p.as<Pred::If>();
            return 6 + predRank(x.cond) + predRank(x.then) + predRank(x.els);
        }
        case Pred::kNDC: return two(3, p.as<Pred::NDC>().left, p.as<Pred::NDC>().right);
        case Pred::kRfdBy: return two(3, p.as<Pred::RfdBy>().left, p.as<Pred::RfdBy>().right);
        case Pred::kLang: return 1;
        case Pred::kPset: return 5 + psRank(p.as<Pred::Pset>().ps);
        case Pred::kPsetc: {
            const auto& x = p.as<Pred::Psetc>();
            return two(10 + static_cast<Rank>(x.pvs.size()), x.rng, x.body);
        }
        case Pred::kPforall: {
            const auto& x = p.as<Pred::Pforall>();
            return 10 + static_cast<Rank>(x.pvs.size()) + predRank(x.body);
        }
        case Pred::kPexists: {
            const auto& x = p.as<Pred::Pexists>();
            return 10 + static_cast<Rank>(x.pvs.size()) + predRank(x.body);
        }
        case Pred::kPsub: {
            const auto& x = p.as<Pred::Psub>();
            return 5 + predRank(x.p) + sRank(x.sub);
        }
        case Pred::kPeabs: return 2 + predRank(p.as<Pred::Peabs>().body);
        case Pred::kPpabs: return 2 + predRank(p.as<Pred::Ppabs>().body);
        case Pred::kPapp: return two(3, p.as<Pred::Papp>().fn, p.as<Pred::Papp>().arg);
        case Pred::kPerror:
        case Pred::kPfocus: return 20;
    }
    return 0;
}

Pred markP() { return Pred::Pvar{" P"}; }
Expr markE() { return Expr::Evar{" e"}; }

Expr errEMrk(const std::string& name, const Expr& e) { return Expr::App{name, e}; }
Pred errPMrk(const std::string& name, const Pred& p) { return Pred::Papp{Pred::Pvar{name}, p}; }

PredDefn mrkPDef(const std::string& name) { return {name, Pred::Ppabs{"P", Pred::Pvar{"P"}}}; }

RankedLaw mrkPLaw(const std::string& name) {
    Pred law = Pred::Eqv{Pred::Papp{Pred::Pvar{name}, markP()}, markP()};
    return {name, {badRank, {law, SideCond::SCtrue{}}}};
}

RankedLaw mrkELaw(const std::string& name) {
    Pred law = Pred::Obs{Type::Tarb{}, Expr::Equal{Expr::App{name, markE()}, markE()}};
    return {name, {badRank, {law, SideCond::SCtrue{}}}};
}

}  // namespace pel
