#include "engine/Instantiate.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/Builders.h"
#include "core/Walk.h"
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
    return byForm(
        t,
        [&](const Type::Tvar& x) -> Type {
            if (const Type* bound = tfind(tbinds, x.name)) return *bound;
            return Type::Tvar{unbound(x.name)};
        },
        [&](const Type::Terror&) { return t; }, [&](const auto&) { return mapChildren(t, r); });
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

// ---- Expressions and predicates ----------------------------------------------------------------
//
// Each meta-variable and each binder is replaced; every other node is
// rebuilt from its instantiated children (kept when none changed). The
// focus forms are left as they stand.

namespace {

struct Instantiation {
    const Binding& b;

    Expr operator()(const Expr& e) const;
    Pred operator()(const Pred& p) const;

    // A binder's children instantiated and its quantified variables
    // rebuilt. Defined before its first use in the walks below, so that
    // every compiler instantiates it with a body.
    template <class N>
    N rebind(const N& x) const {
        N y = withChildren(x, *this);
        y.qs = buildQ(b.qbinds, x.qs);
        return y;
    }

    // And and Or through mkAnd and mkOr: fewer than two members give the
    // one member, or TRUE (FALSE).
    Pred connective(const Pred& p) const {
        Pred q = mapChildren(p, *this);
        if (const auto* a = q.get<Pred::And>(); a && a->ps.size() < 2) return mkAnd(a->ps);
        if (const auto* o = q.get<Pred::Or>(); o && o->ps.size() < 2) return mkOr(o->ps);
        return q;
    }
};

Expr Instantiation::operator()(const Expr& e) const {
    return byForm(
        e,
        [&](const Expr::Var& x) -> Expr {
            if (const Expr* v = tfind(b.ebinds, x.name)) return *v;
            return e;
        },
        [&](const Expr::Evar& x) -> Expr {
            if (const Expr* v = tfind(b.ebinds, x.name)) return *v;
            return Expr::Evar{unbound(x.name)};
        },
        // Setc, Seqc, The (so that no meta-variable of a law survives
        // inside it) and Eabs.
        [&]<BindsQVars N>(const N& x) -> Expr { return rebind(x); },
        [&](const Expr::Esub& x) -> Expr { return Expr::Esub{(*this)(x.e), buildESub(b, x.sub)}; },
        [&](const Expr::Efocus&) { return e; }, [&](const auto&) { return mapChildren(e, *this); });
}

Pred Instantiation::operator()(const Pred& p) const {
    return byForm(
        p,
        [&](const Pred::Pvar& x) -> Pred {
            if (const Pred* v = tfind(b.pbinds, x.name)) return *v;
            return Pred::Pvar{unbound(x.name)};
        },
        [&](const Pred::And&) { return connective(p); }, [&](const Pred::Or&) { return connective(p); },
        [&](const Pred::TypeOf& x) -> Pred {
            return Pred::TypeOf{x.ty, (*this)(x.e), bildType(b.tbinds, x.asserted)};
        },
        [&]<BindsQVars N>(const N& x) -> Pred { return rebind(x); },
        [&]<BindsPVars N>(const N& x) -> Pred {
            N y = withChildren(x, *this);
            y.pvs = buildBinders(b, x.pvs);
            return y;
        },
        [&](const Pred::Sub& x) -> Pred { return Pred::Sub{(*this)(x.p), buildESub(b, x.sub)}; },
        // Instantiated part by part like Sub, so that no meta-variable of
        // a law survives inside it.
        [&](const Pred::Psub& x) -> Pred { return Pred::Psub{(*this)(x.p), buildPSub(b, x.sub)}; },
        [&](const Pred::Lang& x) -> Pred {
            return Pred::Lang{x.name, x.prec, mapList(x.elems, [&](const LElem& el) { return buildLElem(b, el); }),
                              x.syn};
        },
        [&](const Pred::Pfocus&) { return p; }, [&](const auto&) { return mapChildren(p, *this); });
}

}  // namespace

Expr buildExpr(const Binding& b, const Expr& e) { return Instantiation{b}(e); }
Pred buildPred(const Binding& b, const Pred& p) { return Instantiation{b}(p); }

// ---- Construct elements ---------------------------------------------------------------------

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
    fatal("buildLElem: no such element form");
}

}  // namespace pel
