#include "core/TermParts.h"

#include "core/Builders.h"

namespace pel {

namespace {

template <class R>
List<R> replacements(const Substn<R>& s) {
    std::vector<R> out;
    out.reserve(s.vsubs.size() + s.lsubs.size());
    for (const auto& vr : s.vsubs) out.push_back(vr.second);
    for (const auto& vr : s.lsubs) out.push_back(vr.second);
    return List<R>(std::move(out));
}

// Range and body, or the body alone when the range is exactly TRUE.
List<Pred> rangeBody(const Pred& rng, const Pred& body) {
    if (rng.kind() == Pred::kTRUE) return List<Pred>{body};
    return List<Pred>{rng, body};
}

struct LangCollect {
    std::vector<Pred> ps;
    std::vector<Expr> es;
    std::vector<Type> ts;

    void visit(const List<LElem>& elems) {
        for (const LElem& el : elems) {
            switch (el.kind()) {
                case LElem::kLVar: es.push_back(Expr::Var{el.as<LElem::LVar>().name}); break;
                case LElem::kLType: ts.push_back(el.as<LElem::LType>().t); break;
                case LElem::kLExpr: es.push_back(el.as<LElem::LExpr>().e); break;
                case LElem::kLPred: ps.push_back(el.as<LElem::LPred>().p); break;
                // Counted lists are visited in place like lists: every
                // predicate, expression and type of the elements shows.
                case LElem::kLList: visit(el.as<LElem::LList>().elems); break;
                case LElem::kLCount: visit(el.as<LElem::LCount>().elems); break;
            }
        }
    }
};

}  // namespace

PredParts langParts(const Name& name, const List<LElem>& elems) {
    LangCollect c;
    c.visit(elems);
    return PredParts{"Lang-" + name, List<Pred>(std::move(c.ps)), List<Expr>(std::move(c.es)), {},
                     List<Type>(std::move(c.ts))};
}

PredParts predParts(const Pred& p) {
    switch (p.kind()) {
        case Pred::kTRUE: return {"TRUE", {}, {}, {}, {}};
        case Pred::kFALSE: return {"FALSE", {}, {}, {}, {}};
        case Pred::kObs: {
            const auto& x = p.as<Pred::Obs>();
            return {"Obs", {}, {x.e}, {}, {x.ty}};
        }
        case Pred::kDefd: {
            const auto& x = p.as<Pred::Defd>();
            return {"Defd", {}, {x.e}, {}, {x.ty}};
        }
        case Pred::kTypeOf: {
            const auto& x = p.as<Pred::TypeOf>();
            return {"TypeOf", {}, {x.e}, {}, {x.ty, x.asserted}};
        }
        case Pred::kNot: return {"Not", {p.as<Pred::Not>().p}, {}, {}, {}};
        case Pred::kAnd: return {"And", p.as<Pred::And>().ps, {}, {}, {}};
        case Pred::kOr: return {"Or", p.as<Pred::Or>().ps, {}, {}, {}};
        case Pred::kImp: {
            const auto& x = p.as<Pred::Imp>();
            return {"Imp", {x.left, x.right}, {}, {}, {}};
        }
        case Pred::kEqv: {
            const auto& x = p.as<Pred::Eqv>();
            return {"Eqv", {x.left, x.right}, {}, {}, {}};
        }
        case Pred::kForall: {
            const auto& x = p.as<Pred::Forall>();
            return {"Forall", rangeBody(x.rng, x.body), {}, {x.qs}, {}};
        }
        case Pred::kExists: {
            const auto& x = p.as<Pred::Exists>();
            return {"Exists", rangeBody(x.rng, x.body), {}, {x.qs}, {}};
        }
        case Pred::kExists1: {
            const auto& x = p.as<Pred::Exists1>();
            return {"Exists1", rangeBody(x.rng, x.body), {}, {x.qs}, {}};
        }
        case Pred::kUniv: return {"Univ", {p.as<Pred::Univ>().p}, {}, {}, {}};
        case Pred::kSub: {
            const auto& x = p.as<Pred::Sub>();
            return {"Sub", {x.p}, replacements(x.sub), {mkSubQ(x.sub)}, {}};
        }
        case Pred::kPvar: return {"Pvar-" + p.as<Pred::Pvar>().name, {}, {}, {}, {}};
        case Pred::kIf: {
            const auto& x = p.as<Pred::If>();
            return {"If", {x.cond, x.then, x.els}, {}, {}, {}};
        }
        case Pred::kNDC: {
            const auto& x = p.as<Pred::NDC>();
            return {"NDC", {x.left, x.right}, {}, {}, {}};
        }
        case Pred::kRfdBy: {
            const auto& x = p.as<Pred::RfdBy>();
            return {"RfdBy", {x.left, x.right}, {}, {}, {}};
        }
        case Pred::kLang: {
            const auto& x = p.as<Pred::Lang>();
            return langParts(x.name, x.elems);
        }
        case Pred::kPset: return {"Pset", p.as<Pred::Pset>().ps, {}, {}, {}};
        case Pred::kPsetc: {
            const auto& x = p.as<Pred::Psetc>();
            return {"Psetc", {x.rng, x.body}, {}, {}, {}};
        }
        case Pred::kPforall: return {"Pforall", {p.as<Pred::Pforall>().body}, {}, {}, {}};
        case Pred::kPexists: return {"Pexists", {p.as<Pred::Pexists>().body}, {}, {}, {}};
        case Pred::kPsub: {
            const auto& x = p.as<Pred::Psub>();
            return {"Sub", cons(x.p, replacements(x.sub)), {}, {mkSubQ(x.sub)}, {}};
        }
        case Pred::kPeabs: return {"Peabs", {p.as<Pred::Peabs>().body}, {}, {}, {}};
        case Pred::kPpabs: return {"Ppabs", {p.as<Pred::Ppabs>().body}, {}, {}, {}};
        case Pred::kPapp: {
            const auto& x = p.as<Pred::Papp>();
            return {"Papp", {x.fn, x.arg}, {}, {}, {}};
        }
        case Pred::kPerror: return {"pred", {}, {}, {}, {}};
        case Pred::kPfocus: return {"Pfocus", {p.as<Pred::Pfocus>().focus}, {}, {}, {}};
    }
    return {};
}

ExprParts exprParts(const Expr& e) {
    switch (e.kind()) {
        case Expr::kT: return {"T", {}, {}, {}};
        case Expr::kF: return {"F", {}, {}, {}};
        case Expr::kNum: return {"Num", {}, {}, {}};
        case Expr::kVar: return {"Var-" + e.as<Expr::Var>().name, {}, {}, {}};
        case Expr::kProd: return {"Prod", {}, e.as<Expr::Prod>().es, {}};
        case Expr::kApp: return {"App", {}, {e.as<Expr::App>().arg}, {}};
        case Expr::kBin: {
            const auto& x = e.as<Expr::Bin>();
            return {"Bin", {}, {x.left, x.right}, {}};
        }
        case Expr::kEqual: {
            const auto& x = e.as<Expr::Equal>();
            return {"Equal", {}, {x.left, x.right}, {}};
        }
        case Expr::kSet: return {"Set", {}, e.as<Expr::Set>().es, {}};
        case Expr::kSetc: {
            const auto& x = e.as<Expr::Setc>();
            return {"Setc", {x.rng}, {x.body}, {x.qs}};
        }
        case Expr::kSeq: return {"Seq", {}, e.as<Expr::Seq>().es, {}};
        case Expr::kSeqc: {
            const auto& x = e.as<Expr::Seqc>();
            return {"Seqc", {x.rng}, {x.body}, {x.qs}};
        }
        case Expr::kMap: {
            const auto& ms = e.as<Expr::Map>().maplets;
            std::vector<Expr> es;
            es.reserve(2 * ms.size());
            for (const auto& m : ms) es.push_back(m.first);
            for (const auto& m : ms) es.push_back(m.second);
            return {"Map", {}, List<Expr>(std::move(es)), {}};
        }
        case Expr::kCond: {
            const auto& x = e.as<Expr::Cond>();
            return {"Cond", {x.cond}, {x.then, x.els}, {}};
        }
        case Expr::kBuild: return {"Build", {}, e.as<Expr::Build>().args, {}};
        case Expr::kThe: {
            const auto& x = e.as<Expr::The>();
            return {"The", {x.rng, x.body}, {}, {x.qs}};
        }
        case Expr::kEvar: return {"Evar-" + e.as<Expr::Evar>().name, {}, {}, {}};
        case Expr::kEabs: {
            const auto& x = e.as<Expr::Eabs>();
            return {"Eabs", {}, {x.body}, {x.qs}};
        }
        case Expr::kEsub: {
            const auto& x = e.as<Expr::Esub>();
            return {"Esub", {}, cons(x.e, replacements(x.sub)), {mkSubQ(x.sub)}};
        }
        case Expr::kEerror: return {"expr", {}, {}, {}};
        case Expr::kEfocus: return {"Efocus", {}, {e.as<Expr::Efocus>().focus}, {}};
    }
    return {};
}

std::string predNPart(const Pred& p) {
    switch (p.kind()) {
        case Pred::kTRUE: return "TRUE";
        case Pred::kFALSE: return "FALSE";
        case Pred::kObs: return "Obs";
        case Pred::kDefd: return "Defd";
        case Pred::kTypeOf: return "TypeOf";
        case Pred::kNot: return "Not";
        case Pred::kAnd: return "And";
        case Pred::kOr: return "Or";
        case Pred::kImp: return "Imp";
        case Pred::kEqv: return "Eqv";
        case Pred::kForall: return "Forall";
        case Pred::kExists: return "Exists";
        case Pred::kExists1: return "Exists1";
        case Pred::kUniv: return "Univ";
        case Pred::kSub: return "Sub";
        case Pred::kPvar: return "Pvar-" + p.as<Pred::Pvar>().name;
        case Pred::kIf: return "If";
        case Pred::kNDC: return "NDC";
        case Pred::kRfdBy: return "RfdBy";
        case Pred::kLang: return "Lang-" + p.as<Pred::Lang>().name;
        case Pred::kPset: return "Pset";
        case Pred::kPsetc: return "Psetc";
        case Pred::kPforall: return "Pforall";
        case Pred::kPexists: return "Pexists";
        case Pred::kPsub: return "Sub";
        case Pred::kPeabs: return "Peabs";
        case Pred::kPpabs: return "Ppabs";
        case Pred::kPapp: return "Papp";
        case Pred::kPerror: return "pred";
        case Pred::kPfocus: return "Pfocus";
    }
    return "";
}

List<Pred> predPParts(const Pred& p) { return predParts(p).preds; }
List<Expr> predEParts(const Pred& p) { return predParts(p).exprs; }
List<QVars> predQParts(const Pred& p) { return predParts(p).qvars; }
List<Type> predTParts(const Pred& p) { return predParts(p).types; }

std::string exprNPart(const Expr& e) {
    switch (e.kind()) {
        case Expr::kVar: return "Var-" + e.as<Expr::Var>().name;
        case Expr::kEvar: return "Evar-" + e.as<Expr::Evar>().name;
        default: return exprParts(e).name;
    }
}
List<Pred> exprPParts(const Expr& e) { return exprParts(e).preds; }
List<Expr> exprEParts(const Expr& e) { return exprParts(e).exprs; }
List<QVars> exprQParts(const Expr& e) { return exprParts(e).qvars; }

Alphabet mkAlpha(const Names& names) {
    std::vector<TrieEntry<Unit>> entries;
    entries.reserve(names.size());
    for (const Name& n : names) entries.emplace_back(n, Unit{});
    return lbuild(TrieEntries<Unit>(std::move(entries)));
}

bool mofA(const Name& n, const Alphabet& a) { return tfind(a, n) != nullptr; }

}  // namespace pel
