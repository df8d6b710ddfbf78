// The type-lenient and type-indifferent structural equalities.
#include "engine/Types.h"

namespace pel {

namespace {

bool wildcard(const Type& t) { return t.is<Type::Tarb>() || t.is<Type::Tvar>() || t.is<Type::Terror>(); }

template <class T, class F>
bool pairwise(const List<T>& xs, const List<T>& ys, F&& eq) {
    if (xs.size() != ys.size()) return false;
    for (std::size_t i = 0; i < xs.size(); ++i)
        if (!eq(xs[i], ys[i])) return false;
    return true;
}

template <class R, class F>
bool sameSubs(const List<std::pair<Name, R>>& xs, const List<std::pair<Name, R>>& ys, F&& eq) {
    return pairwise(xs, ys, [&](const auto& x, const auto& y) { return x.first == y.first && eq(x.second, y.second); });
}

// One comparison for both families: Indifferent ignores the annotations of
// Obs, Defd and TypeOf; every other type compares by tlequiv in both.
template <bool Indifferent>
struct Equiv {
    static bool esub(const ESubst& a, const ESubst& b) {
        return sameSubs(a.vsubs, b.vsubs, expr) && sameSubs(a.lsubs, b.lsubs, expr);
    }
    static bool psub(const PSubst& a, const PSubst& b) {
        return sameSubs(a.vsubs, b.vsubs, pred) && sameSubs(a.lsubs, b.lsubs, pred);
    }
    static bool exprs(const List<Expr>& a, const List<Expr>& b) { return pairwise(a, b, expr); }
    static bool preds(const List<Pred>& a, const List<Pred>& b) { return pairwise(a, b, pred); }

    static bool expr(const Expr& a, const Expr& b) {
        // Error and focus forms are never equivalent, not even to themselves.
        if (a.is<Expr::Eerror>() || a.is<Expr::Efocus>()) return false;
        if (a.kind() != b.kind()) return false;
        switch (a.kind()) {
            case Expr::kT:
            case Expr::kF: return true;
            case Expr::kNum: return a.as<Expr::Num>().n == b.as<Expr::Num>().n;
            case Expr::kVar: return a.as<Expr::Var>().name == b.as<Expr::Var>().name;
            case Expr::kEvar: return a.as<Expr::Evar>().name == b.as<Expr::Evar>().name;
            case Expr::kProd: return exprs(a.as<Expr::Prod>().es, b.as<Expr::Prod>().es);
            case Expr::kSet: return exprs(a.as<Expr::Set>().es, b.as<Expr::Set>().es);
            case Expr::kSeq: return exprs(a.as<Expr::Seq>().es, b.as<Expr::Seq>().es);
            case Expr::kApp: {
                const auto& x = a.as<Expr::App>();
                const auto& y = b.as<Expr::App>();
                return x.fn == y.fn && expr(x.arg, y.arg);
            }
            case Expr::kBin: {
                const auto& x = a.as<Expr::Bin>();
                const auto& y = b.as<Expr::Bin>();
                return x.op == y.op && x.prec == y.prec && expr(x.left, y.left) && expr(x.right, y.right);
            }
            case Expr::kEqual: {
                const auto& x = a.as<Expr::Equal>();
                const auto& y = b.as<Expr::Equal>();
                return expr(x.left, y.left) && expr(x.right, y.right);
            }
            case Expr::kSetc: {
                const auto& x = a.as<Expr::Setc>();
                const auto& y = b.as<Expr::Setc>();
                return x.qs == y.qs && pred(x.rng, y.rng) && expr(x.body, y.body);
            }
            case Expr::kSeqc: {
                const auto& x = a.as<Expr::Seqc>();
                const auto& y = b.as<Expr::Seqc>();
                return x.qs == y.qs && pred(x.rng, y.rng) && expr(x.body, y.body);
            }
            case Expr::kMap: {
                // All first components, then all second components.
                const auto& x = a.as<Expr::Map>().maplets;
                const auto& y = b.as<Expr::Map>().maplets;
                if (x.size() != y.size()) return false;
                for (std::size_t i = 0; i < x.size(); ++i)
                    if (!expr(x[i].first, y[i].first)) return false;
                for (std::size_t i = 0; i < x.size(); ++i)
                    if (!expr(x[i].second, y[i].second)) return false;
                return true;
            }
            case Expr::kCond: {
                const auto& x = a.as<Expr::Cond>();
                const auto& y = b.as<Expr::Cond>();
                return pred(x.cond, y.cond) && expr(x.then, y.then) && expr(x.els, y.els);
            }
            case Expr::kBuild: {
                const auto& x = a.as<Expr::Build>();
                const auto& y = b.as<Expr::Build>();
                return x.name == y.name && exprs(x.args, y.args);
            }
            case Expr::kThe: {
                const auto& x = a.as<Expr::The>();
                const auto& y = b.as<Expr::The>();
                return x.qs == y.qs && pred(x.rng, y.rng) && pred(x.body, y.body);
            }
            case Expr::kEabs: {
                const auto& x = a.as<Expr::Eabs>();
                const auto& y = b.as<Expr::Eabs>();
                return x.qs == y.qs && expr(x.body, y.body);
            }
            case Expr::kEsub: {
                const auto& x = a.as<Expr::Esub>();
                const auto& y = b.as<Expr::Esub>();
                return expr(x.e, y.e) && esub(x.sub, y.sub);
            }
            case Expr::kEerror:
            case Expr::kEfocus: return false;
        }
        fatal("etlequiv: no such expression form");
    }

    static bool annotation(const Type& a, const Type& b) { return Indifferent || tlequiv(a, b); }

    template <class Q>
    static bool quant(const Pred& a, const Pred& b) {
        const auto& x = a.as<Q>();
        const auto& y = b.as<Q>();
        return x.qs == y.qs && pred(x.rng, y.rng) && pred(x.body, y.body);
    }
    template <class Q>
    static bool two(const Pred& a, const Pred& b) {
        const auto& x = a.as<Q>();
        const auto& y = b.as<Q>();
        return pred(x.left, y.left) && pred(x.right, y.right);
    }

    static bool pred(const Pred& a, const Pred& b) {
        // Nor are the second-order sets and quantifiers, errors and focus forms.
        if (a.is<Pred::Pset>() || a.is<Pred::Psetc>() || a.is<Pred::Pforall>() || a.is<Pred::Pexists>() ||
            a.is<Pred::Perror>() || a.is<Pred::Pfocus>())
            return false;
        if (a.kind() != b.kind()) return false;
        switch (a.kind()) {
            case Pred::kTRUE:
            case Pred::kFALSE: return true;
            case Pred::kObs: {
                const auto& x = a.as<Pred::Obs>();
                const auto& y = b.as<Pred::Obs>();
                return annotation(x.ty, y.ty) && expr(x.e, y.e);
            }
            case Pred::kDefd: {
                const auto& x = a.as<Pred::Defd>();
                const auto& y = b.as<Pred::Defd>();
                return annotation(x.ty, y.ty) && expr(x.e, y.e);
            }
            case Pred::kTypeOf: {
                const auto& x = a.as<Pred::TypeOf>();
                const auto& y = b.as<Pred::TypeOf>();
                return annotation(x.ty, y.ty) && expr(x.e, y.e) && tlequiv(x.asserted, y.asserted);
            }
            case Pred::kNot: return pred(a.as<Pred::Not>().p, b.as<Pred::Not>().p);
            case Pred::kUniv: return pred(a.as<Pred::Univ>().p, b.as<Pred::Univ>().p);
            case Pred::kAnd: return preds(a.as<Pred::And>().ps, b.as<Pred::And>().ps);
            case Pred::kOr: return preds(a.as<Pred::Or>().ps, b.as<Pred::Or>().ps);
            case Pred::kImp: return two<Pred::Imp>(a, b);
            case Pred::kEqv: return two<Pred::Eqv>(a, b);
            case Pred::kNDC: return two<Pred::NDC>(a, b);
            case Pred::kRfdBy: return two<Pred::RfdBy>(a, b);
            case Pred::kPapp: {
                const auto& x = a.as<Pred::Papp>();
                const auto& y = b.as<Pred::Papp>();
                return pred(x.fn, y.fn) && pred(x.arg, y.arg);
            }
            case Pred::kIf: {
                const auto& x = a.as<Pred::If>();
                const auto& y = b.as<Pred::If>();
                return pred(x.cond, y.cond) && pred(x.then, y.then) && pred(x.els, y.els);
            }
            case Pred::kForall: return quant<Pred::Forall>(a, b);
            case Pred::kExists: return quant<Pred::Exists>(a, b);
            case Pred::kExists1: return quant<Pred::Exists1>(a, b);
            case Pred::kSub: {
                const auto& x = a.as<Pred::Sub>();
                const auto& y = b.as<Pred::Sub>();
                return pred(x.p, y.p) && esub(x.sub, y.sub);
            }
            case Pred::kPsub: {
                const auto& x = a.as<Pred::Psub>();
                const auto& y = b.as<Pred::Psub>();
                return pred(x.p, y.p) && psub(x.sub, y.sub);
            }
            case Pred::kPvar: return a.as<Pred::Pvar>().name == b.as<Pred::Pvar>().name;
            case Pred::kPeabs: {
                const auto& x = a.as<Pred::Peabs>();
                const auto& y = b.as<Pred::Peabs>();
                return x.var == y.var && pred(x.body, y.body);
            }
            case Pred::kPpabs: {
                const auto& x = a.as<Pred::Ppabs>();
                const auto& y = b.as<Pred::Ppabs>();
                return x.var == y.var && pred(x.body, y.body);
            }
            case Pred::kLang: {
                const auto& x = a.as<Pred::Lang>();
                const auto& y = b.as<Pred::Lang>();
                return x.name == y.name && x.prec == y.prec && x.syn == y.syn && pairwise(x.elems, y.elems, lelem);
            }
            case Pred::kPset:
            case Pred::kPsetc:
            case Pred::kPforall:
            case Pred::kPexists:
            case Pred::kPerror:
            case Pred::kPfocus: return false;
        }
        fatal("ptlequiv: no such predicate form");
    }

    // Two elements of different kinds are unequal.
    static bool lelem(const LElem& a, const LElem& b) {
        if (a.kind() != b.kind()) return false;
        switch (a.kind()) {
            case LElem::kLVar: return a.as<LElem::LVar>().name == b.as<LElem::LVar>().name;
            case LElem::kLType: return tlequiv(a.as<LElem::LType>().t, b.as<LElem::LType>().t);
            case LElem::kLExpr: return expr(a.as<LElem::LExpr>().e, b.as<LElem::LExpr>().e);
            case LElem::kLPred: return pred(a.as<LElem::LPred>().p, b.as<LElem::LPred>().p);
            case LElem::kLList: return pairwise(a.as<LElem::LList>().elems, b.as<LElem::LList>().elems, lelem);
            case LElem::kLCount: return pairwise(a.as<LElem::LCount>().elems, b.as<LElem::LCount>().elems, lelem);
        }
        fatal("ltlequiv: no such element form");
    }
};

using Lenient = Equiv<false>;
using Indifferent = Equiv<true>;

}  // namespace

bool tlequiv(const Type& a, const Type& b) {
    if (wildcard(a) || wildcard(b)) return true;
    switch (a.kind()) {
        case Type::kTset: return b.is<Type::Tset>() && tlequiv(a.as<Type::Tset>().t, b.as<Type::Tset>().t);
        case Type::kTseq: return b.is<Type::Tseq>() && tlequiv(a.as<Type::Tseq>().t, b.as<Type::Tseq>().t);
        case Type::kTprod: return b.is<Type::Tprod>() && tslequiv(a.as<Type::Tprod>().ts, b.as<Type::Tprod>().ts);
        case Type::kTfree: {
            const auto* y = b.get<Type::Tfree>();
            const auto& x = a.as<Type::Tfree>();
            return y && x.name == y->name && cslequiv(x.variants, y->variants);
        }
        case Type::kTfun: {
            const auto* y = b.get<Type::Tfun>();
            const auto& x = a.as<Type::Tfun>();
            return y && tlequiv(x.dom, y->dom) && tlequiv(x.rng, y->rng);
        }
        case Type::kTmap: {
            const auto* y = b.get<Type::Tmap>();
            const auto& x = a.as<Type::Tmap>();
            return y && tlequiv(x.dom, y->dom) && tlequiv(x.rng, y->rng);
        }
        // Tseqp and Tpfun strictly; Tenv, Z and B by form.
        case Type::kTseqp:
        case Type::kTpfun:
        case Type::kTenv:
        case Type::kZ:
        case Type::kB: return a == b;
        // The wildcards, answered above.
        case Type::kTarb:
        case Type::kTvar:
        case Type::kTerror: return true;
    }
    fatal("tlequiv: no such type form");
}

bool tslequiv(const List<Type>& as, const List<Type>& bs) {
    return pairwise(as, bs, [](const Type& a, const Type& b) { return tlequiv(a, b); });
}

bool cslequiv(const List<Variant>& vs, const List<Variant>& ws) {
    return pairwise(vs, ws, [](const Variant& v, const Variant& w) { return v.name == w.name && tslequiv(v.args, w.args); });
}

bool estlequiv(const ESubst& a, const ESubst& b) { return Lenient::esub(a, b); }
bool pstlequiv(const PSubst& a, const PSubst& b) { return Lenient::psub(a, b); }
bool etlequiv(const Expr& a, const Expr& b) { return Lenient::expr(a, b); }
bool ltlequiv(const LElem& a, const LElem& b) { return Lenient::lelem(a, b); }
bool ptlequiv(const Pred& a, const Pred& b) { return Lenient::pred(a, b); }

bool ptifequiv(const Pred& a, const Pred& b) { return Indifferent::pred(a, b); }
bool etifequiv(const Expr& a, const Expr& b) { return Indifferent::expr(a, b); }
bool pstifequiv(const PSubst& a, const PSubst& b) { return Indifferent::psub(a, b); }
bool estifequiv(const ESubst& a, const ESubst& b) { return Indifferent::esub(a, b); }
bool ltifequiv(const LElem& a, const LElem& b) { return Indifferent::lelem(a, b); }

}  // namespace pel
