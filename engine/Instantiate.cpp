#include "engine/Instantiate.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/Builders.h"
#include "syntax/Print.h"

namespace pel {

namespace {

// Joins texts (built by appending, which keeps GCC's -Wrestrict quiet at -O3).
std::string cat(std::initializer_list<std::string_view> parts) {
    std::size_t n = 0;
    for (auto p : parts) n += p.size();
    std::string out;
    out.reserve(n);
    for (auto p : parts) out.append(p);
    return out;
}

// The name of an unbound meta-variable.
std::string unbound(const Name& n) { return cat({"?", n}); }

const char* const kBadBinder = "?Bad?Pset?Binder?";

std::string qvarsMarker(const QVars& qs) { return cat({"?", showQVars(qs), "?"}); }

template <class T, class F>
List<T> mapList(const List<T>& xs, F&& f) {
    std::vector<T> out;
    out.reserve(xs.size());
    for (const T& x : xs) out.push_back(f(x));
    return List<T>(std::move(out));
}

// A bound predicate variable: its binding when that is a Pvar, "?" + n when
// it has none, a marker when it is bound to another predicate.
Name buildPvarName(const Binding& b, const Name& n) {
    const Pred* p = tfind(b.pbinds, n);
    if (!p) return unbound(n);
    if (const auto* pv = p->get<Pred::Pvar>()) return pv->name;
    return kBadBinder;
}

Names buildBinders(const Binding& b, const Names& ns) {
    return mapList(ns, [&](const Name& n) { return buildPvarName(b, n); });
}

}  // namespace

// ---- Types --------------------------------------------------------------------------------

Type bildType(const Trie<Type>& tbinds, const Type& t) {
    auto r = [&](const Type& x) { return bildType(tbinds, x); };
    switch (t.kind()) {
        case Type::kTvar: {
            const Name& v = t.as<Type::Tvar>().name;
            if (const Type* bound = tfind(tbinds, v)) return *bound;
            return Type::Tvar{unbound(v)};
        }
        case Type::kTset:
            return Type::Tset{r(t.as<Type::Tset>().t)};
        case Type::kTseq:
            return Type::Tseq{r(t.as<Type::Tseq>().t)};
        case Type::kTseqp:
            return Type::Tseqp{r(t.as<Type::Tseqp>().t)};
        case Type::kTprod:
            return Type::Tprod{mapList(t.as<Type::Tprod>().ts, r)};
        case Type::kTfree: {
            const auto& f = t.as<Type::Tfree>();
            return Type::Tfree{f.name, mapList(f.variants, [&](const Variant& v) {
                                   return Variant{v.name, mapList(v.args, r)};
                               })};
        }
        case Type::kTfun: {
            const auto& f = t.as<Type::Tfun>();
            return Type::Tfun{r(f.dom), r(f.rng)};
        }
        case Type::kTpfun: {
            const auto& f = t.as<Type::Tpfun>();
            return Type::Tpfun{r(f.dom), r(f.rng)};
        }
        case Type::kTmap: {
            const auto& f = t.as<Type::Tmap>();
            return Type::Tmap{r(f.dom), r(f.rng)};
        }
        default:  // Tarb, Tenv, Z, B, Terror
            return t;
    }
}

// ---- Variables and quantifier lists ---------------------------------------------------------

Name buildVar(const Trie<QVars>& qbinds, const Name& v) {
    const QVars* q = tfind(qbinds, v);
    if (!q) return v;
    if (q->vars.size() == 1 && q->lvars.empty()) return q->vars[0];
    if (q->vars.empty() && q->lvars.size() == 1) return q->lvars[0];
    return qvarsMarker(*q);
}

QVars buildQ(const Trie<QVars>& qbinds, const QVars& qs) {
    std::vector<Name> ovs;
    ovs.reserve(qs.vars.size());
    for (const Name& v : qs.vars) {
        const QVars* q = tfind(qbinds, v);
        if (!q) ovs.push_back(v);
        else if (q->vars.size() == 1 && q->lvars.empty()) ovs.push_back(q->vars[0]);
        else ovs.push_back(qvarsMarker(*q));
    }
    QVars out = qvars(Names(std::move(ovs)));
    for (const Name& l : qs.lvars) {
        const QVars* q = tfind(qbinds, l);
        out = qvarmrg(out, q ? *q : qvarr(l));
    }
    return out;
}

// ---- Substitutions -----------------------------------------------------------------------------

ESubst buildESub(const Binding& b, const ESubst& s) {
    auto pair = [&](const std::pair<Name, Expr>& vr) {
        return std::pair<Name, Expr>{buildVar(b.qbinds, vr.first), buildExpr(b, vr.second)};
    };
    return ESubst{s.focus, mapList(s.vsubs, pair), mapList(s.lsubs, pair)};
}

PSubst buildPSub(const Binding& b, const PSubst& s) {
    auto pair = [&](const std::pair<Name, Pred>& vr) {
        return std::pair<Name, Pred>{buildPvarName(b, vr.first), buildPred(b, vr.second)};
    };
    return PSubst{s.focus, mapList(s.vsubs, pair), mapList(s.lsubs, pair)};
}

// ---- Expressions ------------------------------------------------------------------------------

Expr buildExpr(const Binding& b, const Expr& e) {
    auto r = [&](const Expr& x) { return buildExpr(b, x); };
    switch (e.kind()) {
        case Expr::kVar:
            if (const Expr* v = tfind(b.ebinds, e.as<Expr::Var>().name)) return *v;
            return e;
        case Expr::kEvar: {
            const Name& n = e.as<Expr::Evar>().name;
            if (const Expr* v = tfind(b.ebinds, n)) return *v;
            return Expr::Evar{unbound(n)};
        }
        case Expr::kProd:
            return Expr::Prod{mapList(e.as<Expr::Prod>().es, r)};
        case Expr::kSet:
            return Expr::Set{mapList(e.as<Expr::Set>().es, r)};
        case Expr::kSeq:
            return Expr::Seq{mapList(e.as<Expr::Seq>().es, r)};
        case Expr::kApp: {
            const auto& a = e.as<Expr::App>();
            return Expr::App{a.fn, r(a.arg)};
        }
        case Expr::kBin: {
            const auto& x = e.as<Expr::Bin>();
            return Expr::Bin{x.op, x.prec, r(x.left), r(x.right)};
        }
        case Expr::kEqual: {
            const auto& x = e.as<Expr::Equal>();
            return Expr::Equal{r(x.left), r(x.right)};
        }
        case Expr::kSetc: {
            const auto& x = e.as<Expr::Setc>();
            return Expr::Setc{buildQ(b.qbinds, x.qs), buildPred(b, x.rng), r(x.body)};
        }
        case Expr::kSeqc: {
            const auto& x = e.as<Expr::Seqc>();
            return Expr::Seqc{buildQ(b.qbinds, x.qs), buildPred(b, x.rng), r(x.body)};
        }
        case Expr::kMap:
            return Expr::Map{mapList(e.as<Expr::Map>().maplets, [&](const std::pair<Expr, Expr>& m) {
                return std::pair<Expr, Expr>{r(m.first), r(m.second)};
            })};
        case Expr::kCond: {
            const auto& x = e.as<Expr::Cond>();
            return Expr::Cond{buildPred(b, x.cond), r(x.then), r(x.els)};
        }
        case Expr::kBuild: {
            const auto& x = e.as<Expr::Build>();
            return Expr::Build{x.name, mapList(x.args, r)};
        }
        case Expr::kThe: {
            // Instantiated part by part like the comprehensions, so that no
            // meta-variable of a law survives inside it.
            const auto& x = e.as<Expr::The>();
            return Expr::The{buildQ(b.qbinds, x.qs), buildPred(b, x.rng), buildPred(b, x.body)};
        }
        case Expr::kEabs: {
            const auto& x = e.as<Expr::Eabs>();
            return Expr::Eabs{buildQ(b.qbinds, x.qs), r(x.body)};
        }
        case Expr::kEsub: {
            const auto& x = e.as<Expr::Esub>();
            return Expr::Esub{r(x.e), buildESub(b, x.sub)};
        }
        default:  // T, F, Num, Eerror, Efocus
            return e;
    }
}

// ---- Predicates -----------------------------------------------------------------------------

LElem buildLElem(const Binding& b, const LElem& el) {
    switch (el.kind()) {
        case LElem::kLVar: {
            const Name& v = el.as<LElem::LVar>().name;
            const Expr* e = tfind(b.ebinds, v);
            if (!e) return el;
            if (const auto* var = e->get<Expr::Var>()) return LElem::LVar{var->name};
            return LElem::LVar{cat({"??Lvar '", v, "' to ", exprText(*e), "??"})};
        }
        case LElem::kLType:
            return LElem::LType{bildType(b.tbinds, el.as<LElem::LType>().t)};
        case LElem::kLExpr:
            return LElem::LExpr{buildExpr(b, el.as<LElem::LExpr>().e)};
        case LElem::kLPred:
            return LElem::LPred{buildPred(b, el.as<LElem::LPred>().p)};
        case LElem::kLList:
            return LElem::LList{mapList(el.as<LElem::LList>().elems, [&](const LElem& x) { return buildLElem(b, x); })};
        case LElem::kLCount:
            return LElem::LCount{
                mapList(el.as<LElem::LCount>().elems, [&](const LElem& x) { return buildLElem(b, x); })};
    }
    return el;
}

Pred buildPred(const Binding& b, const Pred& p) {
    auto r = [&](const Pred& x) { return buildPred(b, x); };
    switch (p.kind()) {
        case Pred::kObs: {
            const auto& x = p.as<Pred::Obs>();
            return Pred::Obs{x.ty, buildExpr(b, x.e)};
        }
        case Pred::kDefd: {
            const auto& x = p.as<Pred::Defd>();
            return Pred::Defd{x.ty, buildExpr(b, x.e)};
        }
        case Pred::kTypeOf: {
            const auto& x = p.as<Pred::TypeOf>();
            return Pred::TypeOf{x.ty, buildExpr(b, x.e), bildType(b.tbinds, x.asserted)};
        }
        case Pred::kNot:
            return Pred::Not{r(p.as<Pred::Not>().p)};
        case Pred::kUniv:
            return Pred::Univ{r(p.as<Pred::Univ>().p)};
        case Pred::kAnd:
            return mkAnd(mapList(p.as<Pred::And>().ps, r));
        case Pred::kOr:
            return mkOr(mapList(p.as<Pred::Or>().ps, r));
        case Pred::kPset:
            return Pred::Pset{mapList(p.as<Pred::Pset>().ps, r)};
        case Pred::kImp: {
            const auto& x = p.as<Pred::Imp>();
            return Pred::Imp{r(x.left), r(x.right)};
        }
        case Pred::kEqv: {
            const auto& x = p.as<Pred::Eqv>();
            return Pred::Eqv{r(x.left), r(x.right)};
        }
        case Pred::kNDC: {
            const auto& x = p.as<Pred::NDC>();
            return Pred::NDC{r(x.left), r(x.right)};
        }
        case Pred::kRfdBy: {
            const auto& x = p.as<Pred::RfdBy>();
            return Pred::RfdBy{r(x.left), r(x.right)};
        }
        case Pred::kPapp: {
            const auto& x = p.as<Pred::Papp>();
            return Pred::Papp{r(x.fn), r(x.arg)};
        }
        case Pred::kIf: {
            const auto& x = p.as<Pred::If>();
            return Pred::If{r(x.cond), r(x.then), r(x.els)};
        }
        case Pred::kForall: {
            const auto& x = p.as<Pred::Forall>();
            return Pred::Forall{buildQ(b.qbinds, x.qs), r(x.rng), r(x.body)};
        }
        case Pred::kExists: {
            const auto& x = p.as<Pred::Exists>();
            return Pred::Exists{buildQ(b.qbinds, x.qs), r(x.rng), r(x.body)};
        }
        case Pred::kExists1: {
            const auto& x = p.as<Pred::Exists1>();
            return Pred::Exists1{buildQ(b.qbinds, x.qs), r(x.rng), r(x.body)};
        }
        case Pred::kSub: {
            const auto& x = p.as<Pred::Sub>();
            return Pred::Sub{r(x.p), buildESub(b, x.sub)};
        }
        case Pred::kPvar: {
            const Name& n = p.as<Pred::Pvar>().name;
            if (const Pred* v = tfind(b.pbinds, n)) return *v;
            return Pred::Pvar{unbound(n)};
        }
        case Pred::kLang: {
            const auto& x = p.as<Pred::Lang>();
            return Pred::Lang{x.name, x.prec, mapList(x.elems, [&](const LElem& el) { return buildLElem(b, el); }),
                              x.syn};
        }
        case Pred::kPsetc: {
            const auto& x = p.as<Pred::Psetc>();
            return Pred::Psetc{buildBinders(b, x.pvs), r(x.rng), r(x.body)};
        }
        case Pred::kPforall: {
            const auto& x = p.as<Pred::Pforall>();
            return Pred::Pforall{buildBinders(b, x.pvs), r(x.body)};
        }
        case Pred::kPexists: {
            const auto& x = p.as<Pred::Pexists>();
            return Pred::Pexists{buildBinders(b, x.pvs), r(x.body)};
        }
        case Pred::kPsub: {
            // Instantiated part by part like Sub, so that no meta-variable of
            // a law survives inside it.
            const auto& x = p.as<Pred::Psub>();
            return Pred::Psub{r(x.p), buildPSub(b, x.sub)};
        }
        case Pred::kPeabs: {
            const auto& x = p.as<Pred::Peabs>();
            return Pred::Peabs{x.var, r(x.body)};
        }
        case Pred::kPpabs: {
            const auto& x = p.as<Pred::Ppabs>();
            return Pred::Ppabs{x.var, r(x.body)};
        }
        default:  // TRUE, FALSE, Perror, Pfocus
            return p;
    }
}

}  // namespace pel
