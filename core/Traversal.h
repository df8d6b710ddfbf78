// Generic walks over terms:
//   - one-level maps (mapP, mapE) and the maps over the small containers
//     inside terms (mapS, mapDR, mapL);
//   - queries that fold a term through an override, a combiner and a
//     default (predRec, exprRec, typeRec; foldP, foldE);
//   - accumulating one-level maps (accPseq, accEseq and their list forms);
//   - collectors: the outermost expressions of a predicate (exprsOf), the
//     outermost predicates of an expression (predsOf), the names of the
//     language constructs a term uses (predLang, exprLang, langLang);
//   - input and output alphabets.
//
// The one-level maps rebuild a node with its own constructor, applying the
// caller's functions to the immediate sub-terms only; recursion, if wanted,
// is the functions' business. They refuse a focus node with a fatal stop:
// callers remove the focus first.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Tables.h"
#include "core/TermParts.h"
#include "core/Utilities.h"

namespace pel {

// ---- Non-owning callable references -----------------------------------------------------
//
// FnRef<R(A...)> refers to any callable (function, lambda, function object)
// without owning or copying it: the callable must outlive the reference.
// Passing a lambda directly as an argument is always safe.

template <class Sig>
class FnRef;

template <class R, class... A>
class FnRef<R(A...)> {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FnRef> && std::is_invocable_r_v<R, F&, A...> &&
                 !std::is_function_v<std::remove_reference_t<F>>)
    FnRef(F&& f) noexcept  // NOLINT: implicit by design
        : obj_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call_([](Store s, A... a) -> R {
              return std::invoke(*static_cast<std::remove_reference_t<F>*>(s.obj), std::forward<A>(a)...);
          }) {}

    template <class F>
        requires std::is_function_v<F> && std::is_invocable_r_v<R, F&, A...>
    FnRef(F& f) noexcept  // NOLINT: implicit by design
        : fn_(reinterpret_cast<void (*)()>(&f)), call_([](Store s, A... a) -> R {
              return std::invoke(*reinterpret_cast<F*>(s.fn), std::forward<A>(a)...);
          }) {}

    R operator()(A... a) const { return call_(store(), std::forward<A>(a)...); }

private:
    struct Store {
        void* obj;
        void (*fn)();
    };
    Store store() const { return Store{obj_, fn_}; }
    void* obj_ = nullptr;
    void (*fn_)() = nullptr;
    R (*call_)(Store, A...);
};

using PredFn = FnRef<Pred(const Pred&)>;
using ExprFn = FnRef<Expr(const Expr&)>;

// ---- One-level maps -------------------------------------------------------------------------

// p rebuilt with onPred applied to every immediate sub-predicate and onExpr
// to every immediate sub-expression (the replacements of Sub through mapS
// with onExpr, those of Psub with onPred, the elements of Lang through
// mapL); every other field is kept. Pfocus is a fatal stop:
// "mapP cannot handle focii" followed by the node's debugPshow text.
Pred mapP(PredFn onPred, ExprFn onExpr, const Pred& p);

// The same for an expression: the predicates of Setc, Seqc, Cond and The go
// to onPred, the maplets of Map through mapDR, the replacements of Esub
// through mapS. Efocus is a fatal stop: "mapE cannot handle focii" followed
// by the node's dbgEshow text at indentation 0.
Expr mapE(PredFn onPred, ExprFn onExpr, const Expr& e);

// Each pair (a, b) becomes (f a, f b); length and order kept.
template <class F, class A>
auto mapDR(F&& f, const List<std::pair<A, A>>& xs) {
    using B = std::decay_t<std::invoke_result_t<F&, const A&>>;
    std::vector<std::pair<B, B>> out;
    out.reserve(xs.size());
    for (const auto& [a, b] : xs) {
        B fa = std::invoke(f, a);
        out.emplace_back(std::move(fa), std::invoke(f, b));
    }
    return List<std::pair<B, B>>(std::move(out));
}

// Every replacement r of both pair lists becomes f r; the variables and the
// focus marker are kept.
template <class F, class R>
auto mapS(F&& f, const Substn<R>& s) {
    using B = std::decay_t<std::invoke_result_t<F&, const R&>>;
    auto side = [&](const List<std::pair<Name, R>>& xs) {
        std::vector<std::pair<Name, B>> out;
        out.reserve(xs.size());
        for (const auto& [v, r] : xs) out.emplace_back(v, std::invoke(f, r));
        return List<std::pair<Name, B>>(std::move(out));
    };
    Substn<B> res;
    res.focus = s.focus;
    res.vsubs = side(s.vsubs);
    res.lsubs = side(s.lsubs);
    return res;
}

// LExpr and LPred elements mapped once by onExpr and onPred; LList and
// LCount mapped member by member; LVar and LType unchanged.
LElem mapL(PredFn onPred, ExprFn onExpr, const LElem& el);

// ---- Queries -----------------------------------------------------------------------------------
//
// query(combine, over, dflt, term): when over(term) gives a result that is
// the answer and nothing below is visited; otherwise a leaf gives dflt, a
// node with exactly one sub-term of the query's sort gives that sub-term's
// answer, and every other node gives combine of its sub-terms' answers in
// field order (also for one or no sub-terms). predRec sees only predicates,
// exprRec only expressions, typeRec only types; an override reaches the
// other sorts by calling the other query itself.
//
// combine: const List<Res>& -> Res; over: const Term& -> std::optional<Res>.

namespace detail {

// The combiner applied to the answers for the listed sub-terms (kept apart
// from the dispatch so that the recursive frames stay small).
template <class Res, class Query, class Combine, class T>
[[gnu::noinline]] Res recCombine(Query& query, Combine& combine, std::initializer_list<const T*> kids,
                                 const List<T>* list) {
    std::vector<Res> rs;
    rs.reserve(list ? list->size() : kids.size());
    if (list)
        for (const T& x : *list) rs.push_back(query(x));
    else
        for (const T* x : kids) rs.push_back(query(*x));
    return std::invoke(combine, List<Res>(std::move(rs)));
}

template <class Res, class Query, class Combine>
[[gnu::noinline]] Res recMap(Query& query, Combine& combine, const List<std::pair<Expr, Expr>>& ms) {
    std::vector<Res> rs;
    rs.reserve(ms.size());
    for (const auto& [d, r] : ms) {
        std::vector<Res> pair;
        pair.reserve(2);
        pair.push_back(query(d));
        pair.push_back(query(r));
        rs.push_back(std::invoke(combine, List<Res>(std::move(pair))));
    }
    return std::invoke(combine, List<Res>(std::move(rs)));
}

template <class Res, class Query, class Combine>
[[gnu::noinline]] Res recEsub(Query& query, Combine& combine, const Expr& e, const ESubst& s) {
    std::vector<Res> rs;
    rs.reserve(1 + s.vsubs.size() + s.lsubs.size());
    rs.push_back(query(e));
    for (const auto& vr : s.vsubs) rs.push_back(query(vr.second));
    for (const auto& vr : s.lsubs) rs.push_back(query(vr.second));
    return std::invoke(combine, List<Res>(std::move(rs)));
}

template <class Res, class Query, class Combine>
[[gnu::noinline]] Res recTfree(Query& query, Combine& combine, const List<Variant>& vs) {
    std::vector<Res> rs;
    for (const Variant& v : vs)
        for (const Type& x : v.args) rs.push_back(query(x));
    return std::invoke(combine, List<Res>(std::move(rs)));
}

}  // namespace detail

template <class Res, class Combine, class Over>
Res predRec(Combine&& combine, Over&& over, const Res& dflt, const Pred& p) {
    if (std::optional<Res> r = std::invoke(over, p)) return std::move(*r);
    auto q = [&](const Pred& x) { return predRec<Res>(combine, over, dflt, x); };
    auto many = [&](std::initializer_list<const Pred*> kids, const List<Pred>* list = nullptr) {
        return detail::recCombine<Res>(q, combine, kids, list);
    };
    switch (p.kind()) {
        case Pred::kNot: return q(p.as<Pred::Not>().p);
        case Pred::kUniv: return q(p.as<Pred::Univ>().p);
        case Pred::kSub: return q(p.as<Pred::Sub>().p);
        case Pred::kPsub: return q(p.as<Pred::Psub>().p);
        case Pred::kPforall: return q(p.as<Pred::Pforall>().body);
        case Pred::kPexists: return q(p.as<Pred::Pexists>().body);
        case Pred::kPeabs: return q(p.as<Pred::Peabs>().body);
        case Pred::kPpabs: return q(p.as<Pred::Ppabs>().body);
        case Pred::kAnd: return many({}, &p.as<Pred::And>().ps);
        case Pred::kOr: return many({}, &p.as<Pred::Or>().ps);
        case Pred::kPset: return many({}, &p.as<Pred::Pset>().ps);
        case Pred::kImp: return many({&p.as<Pred::Imp>().left, &p.as<Pred::Imp>().right});
        case Pred::kEqv: return many({&p.as<Pred::Eqv>().left, &p.as<Pred::Eqv>().right});
        case Pred::kNDC: return many({&p.as<Pred::NDC>().left, &p.as<Pred::NDC>().right});
        case Pred::kRfdBy: return many({&p.as<Pred::RfdBy>().left, &p.as<Pred::RfdBy>().right});
        case Pred::kPapp: return many({&p.as<Pred::Papp>().fn, &p.as<Pred::Papp>().arg});
        case Pred::kForall: return many({&p.as<Pred::Forall>().rng, &p.as<Pred::Forall>().body});
        case Pred::kExists: return many({&p.as<Pred::Exists>().rng, &p.as<Pred::Exists>().body});
        case Pred::kExists1: return many({&p.as<Pred::Exists1>().rng, &p.as<Pred::Exists1>().body});
        case Pred::kPsetc: return many({&p.as<Pred::Psetc>().rng, &p.as<Pred::Psetc>().body});
        case Pred::kIf: return many({&p.as<Pred::If>().cond, &p.as<Pred::If>().then, &p.as<Pred::If>().els});
        default: return dflt;
    }
}

template <class Res, class Combine, class Over>
Res exprRec(Combine&& combine, Over&& over, const Res& dflt, const Expr& e) {
    if (std::optional<Res> r = std::invoke(over, e)) return std::move(*r);
    auto q = [&](const Expr& x) { return exprRec<Res>(combine, over, dflt, x); };
    auto many = [&](std::initializer_list<const Expr*> kids, const List<Expr>* list = nullptr) {
        return detail::recCombine<Res>(q, combine, kids, list);
    };
    switch (e.kind()) {
        case Expr::kApp: return q(e.as<Expr::App>().arg);
        case Expr::kSetc: return q(e.as<Expr::Setc>().body);
        case Expr::kSeqc: return q(e.as<Expr::Seqc>().body);
        case Expr::kEabs: return q(e.as<Expr::Eabs>().body);
        case Expr::kProd: return many({}, &e.as<Expr::Prod>().es);
        case Expr::kSet: return many({}, &e.as<Expr::Set>().es);
        case Expr::kSeq: return many({}, &e.as<Expr::Seq>().es);
        case Expr::kBuild: return many({}, &e.as<Expr::Build>().args);
        case Expr::kBin: return many({&e.as<Expr::Bin>().left, &e.as<Expr::Bin>().right});
        case Expr::kEqual: return many({&e.as<Expr::Equal>().left, &e.as<Expr::Equal>().right});
        case Expr::kCond: return many({&e.as<Expr::Cond>().then, &e.as<Expr::Cond>().els});
        case Expr::kMap: return detail::recMap<Res>(q, combine, e.as<Expr::Map>().maplets);
        case Expr::kEsub: return detail::recEsub<Res>(q, combine, e.as<Expr::Esub>().e, e.as<Expr::Esub>().sub);
        default: return dflt;
    }
}

template <class Res, class Combine, class Over>
Res typeRec(Combine&& combine, Over&& over, const Res& dflt, const Type& t) {
    if (std::optional<Res> r = std::invoke(over, t)) return std::move(*r);
    auto q = [&](const Type& x) { return typeRec<Res>(combine, over, dflt, x); };
    auto many = [&](std::initializer_list<const Type*> kids, const List<Type>* list = nullptr) {
        return detail::recCombine<Res>(q, combine, kids, list);
    };
    switch (t.kind()) {
        case Type::kTset: return q(t.as<Type::Tset>().t);
        case Type::kTseq: return q(t.as<Type::Tseq>().t);
        case Type::kTseqp: return q(t.as<Type::Tseqp>().t);
        case Type::kTprod: return many({}, &t.as<Type::Tprod>().ts);
        case Type::kTfree: return detail::recTfree<Res>(q, combine, t.as<Type::Tfree>().variants);
        case Type::kTfun: return many({&t.as<Type::Tfun>().dom, &t.as<Type::Tfun>().rng});
        case Type::kTpfun: return many({&t.as<Type::Tpfun>().dom, &t.as<Type::Tpfun>().rng});
        case Type::kTmap: return many({&t.as<Type::Tmap>().dom, &t.as<Type::Tmap>().rng});
        default: return dflt;
    }
}

// A fold specification is a pair of halves (predicate half, expression
// half); each half is a pair whose first component is the function used
// here (the second is never read).
template <class Spec>
auto foldP(const Spec& spec, const Pred& p) {
    return std::invoke(spec.first.first, p);
}
template <class Spec>
auto foldE(const Spec& spec, const Expr& e) {
    return std::invoke(spec.second.first, e);
}

// ---- Accumulating one-level maps ---------------------------------------------------------------
//
// A step takes (accumulator, term) and gives (new term, new accumulator); a
// step pair holds the predicate step, then the expression step. Every
// operation visits the immediate sub-terms once each, in a fixed order,
// threads the accumulator through the steps and gives (rebuilt value, final
// accumulator). Fields that are not visited pass unchanged; the focus forms
// are leaves. accPseq does not handle Lang: "accPseq Lang NYI" (fatal).

template <class PStep, class EStep>
struct StepPair {
    PStep onPred;
    EStep onExpr;
};
template <class PStep, class EStep>
StepPair(PStep, EStep) -> StepPair<PStep, EStep>;

template <class Step, class A, class T>
std::pair<List<T>, A> accSeqsOf(Step&& step, A acc, const List<T>& xs) {
    std::vector<T> out;
    out.reserve(xs.size());
    for (const T& x : xs) {
        auto [y, a] = std::invoke(step, std::move(acc), x);
        out.push_back(std::move(y));
        acc = std::move(a);
    }
    return {List<T>(std::move(out)), std::move(acc)};
}

template <class Step, class A>
std::pair<List<Expr>, A> accEseqs(Step&& step, A acc, const List<Expr>& es) {
    return accSeqsOf(step, std::move(acc), es);
}

template <class Step, class A>
std::pair<List<Pred>, A> accPseqs(Step&& step, A acc, const List<Pred>& ps) {
    return accSeqsOf(step, std::move(acc), ps);
}

// Pairs first to last; within a pair the first component, then the second.
template <class Step, class A>
std::pair<List<std::pair<Expr, Expr>>, A> accEseqm(Step&& step, A acc, const List<std::pair<Expr, Expr>>& ms) {
    std::vector<std::pair<Expr, Expr>> out;
    out.reserve(ms.size());
    for (const auto& [d, r] : ms) {
        auto [d1, a1] = std::invoke(step, std::move(acc), d);
        auto [r1, a2] = std::invoke(step, std::move(a1), r);
        out.emplace_back(std::move(d1), std::move(r1));
        acc = std::move(a2);
    }
    return {List<std::pair<Expr, Expr>>(std::move(out)), std::move(acc)};
}

// The replacement of each pair stepped; the names stay.
template <class Step, class A, class R>
std::pair<List<std::pair<Name, R>>, A> accSseqs(Step&& step, A acc, const List<std::pair<Name, R>>& xs) {
    std::vector<std::pair<Name, R>> out;
    out.reserve(xs.size());
    for (const auto& [v, r] : xs) {
        auto [r1, a] = std::invoke(step, std::move(acc), r);
        out.emplace_back(v, std::move(r1));
        acc = std::move(a);
    }
    return {List<std::pair<Name, R>>(std::move(out)), std::move(acc)};
}

template <class Steps, class A>
std::pair<ESubst, A> accESseq(const Steps& steps, A acc, const ESubst& s) {
    auto [vs, a1] = accSseqs(steps.onExpr, std::move(acc), s.vsubs);
    auto [ls, a2] = accSseqs(steps.onExpr, std::move(a1), s.lsubs);
    return {ESubst{s.focus, std::move(vs), std::move(ls)}, std::move(a2)};
}

template <class Steps, class A>
std::pair<PSubst, A> accPSseq(const Steps& steps, A acc, const PSubst& s) {
    auto [vs, a1] = accSseqs(steps.onPred, std::move(acc), s.vsubs);
    auto [ls, a2] = accSseqs(steps.onPred, std::move(a1), s.lsubs);
    return {PSubst{s.focus, std::move(vs), std::move(ls)}, std::move(a2)};
}

template <class Steps, class A>
std::pair<Expr, A> accEseq(const Steps& steps, A acc, const Expr& e) {
    auto E = [&](A a, const Expr& x) { return std::invoke(steps.onExpr, std::move(a), x); };
    auto P = [&](A a, const Pred& x) { return std::invoke(steps.onPred, std::move(a), x); };
    switch (e.kind()) {
        case Expr::kProd: {
            auto [es, a] = accEseqs(steps.onExpr, std::move(acc), e.as<Expr::Prod>().es);
            return {Expr::Prod{std::move(es)}, std::move(a)};
        }
        case Expr::kSet: {
            auto [es, a] = accEseqs(steps.onExpr, std::move(acc), e.as<Expr::Set>().es);
            return {Expr::Set{std::move(es)}, std::move(a)};
        }
        case Expr::kSeq: {
            auto [es, a] = accEseqs(steps.onExpr, std::move(acc), e.as<Expr::Seq>().es);
            return {Expr::Seq{std::move(es)}, std::move(a)};
        }
        case Expr::kBuild: {
            const auto& n = e.as<Expr::Build>();
            auto [es, a] = accEseqs(steps.onExpr, std::move(acc), n.args);
            return {Expr::Build{n.name, std::move(es)}, std::move(a)};
        }
        case Expr::kApp: {
            const auto& n = e.as<Expr::App>();
            auto [x, a] = E(std::move(acc), n.arg);
            return {Expr::App{n.fn, std::move(x)}, std::move(a)};
        }
        case Expr::kBin: {
            const auto& n = e.as<Expr::Bin>();
            auto [l, a1] = E(std::move(acc), n.left);
            auto [r, a2] = E(std::move(a1), n.right);
            return {Expr::Bin{n.op, n.prec, std::move(l), std::move(r)}, std::move(a2)};
        }
        case Expr::kEqual: {
            const auto& n = e.as<Expr::Equal>();
            auto [l, a1] = E(std::move(acc), n.left);
            auto [r, a2] = E(std::move(a1), n.right);
            return {Expr::Equal{std::move(l), std::move(r)}, std::move(a2)};
        }
        case Expr::kSetc: {
            const auto& n = e.as<Expr::Setc>();
            auto [p, a1] = P(std::move(acc), n.rng);
            auto [b, a2] = E(std::move(a1), n.body);
            return {Expr::Setc{n.qs, std::move(p), std::move(b)}, std::move(a2)};
        }
        case Expr::kSeqc: {
            const auto& n = e.as<Expr::Seqc>();
            auto [p, a1] = P(std::move(acc), n.rng);
            auto [b, a2] = E(std::move(a1), n.body);
            return {Expr::Seqc{n.qs, std::move(p), std::move(b)}, std::move(a2)};
        }
        case Expr::kMap: {
            auto [ms, a] = accEseqm(steps.onExpr, std::move(acc), e.as<Expr::Map>().maplets);
            return {Expr::Map{std::move(ms)}, std::move(a)};
        }
        case Expr::kCond: {
            const auto& n = e.as<Expr::Cond>();
            auto [c, a1] = P(std::move(acc), n.cond);
            auto [t, a2] = E(std::move(a1), n.then);
            auto [f, a3] = E(std::move(a2), n.els);
            return {Expr::Cond{std::move(c), std::move(t), std::move(f)}, std::move(a3)};
        }
        case Expr::kThe: {
            const auto& n = e.as<Expr::The>();
            auto [r, a1] = P(std::move(acc), n.rng);
            auto [b, a2] = P(std::move(a1), n.body);
            return {Expr::The{n.qs, std::move(r), std::move(b)}, std::move(a2)};
        }
        case Expr::kEabs: {
            const auto& n = e.as<Expr::Eabs>();
            auto [b, a] = E(std::move(acc), n.body);
            return {Expr::Eabs{n.qs, std::move(b)}, std::move(a)};
        }
        case Expr::kEsub: {
            const auto& n = e.as<Expr::Esub>();
            auto [x, a1] = E(std::move(acc), n.e);
            auto [s, a2] = accESseq(steps, std::move(a1), n.sub);
            return {Expr::Esub{std::move(x), std::move(s)}, std::move(a2)};
        }
        default: return {e, std::move(acc)};
    }
}

[[noreturn]] void accPseqLangStop();

template <class Steps, class A>
std::pair<Pred, A> accPseq(const Steps& steps, A acc, const Pred& p) {
    auto E = [&](A a, const Expr& x) { return std::invoke(steps.onExpr, std::move(a), x); };
    auto P = [&](A a, const Pred& x) { return std::invoke(steps.onPred, std::move(a), x); };
    auto two = [&]<class N>(const N&, const Pred& l, const Pred& r) -> std::pair<Pred, A> {
        auto [x, a1] = P(std::move(acc), l);
        auto [y, a2] = P(std::move(a1), r);
        return {N{std::move(x), std::move(y)}, std::move(a2)};
    };
    auto quant = [&]<class N>(const N& n) -> std::pair<Pred, A> {
        auto [r, a1] = P(std::move(acc), n.rng);
        auto [b, a2] = P(std::move(a1), n.body);
        return {N{n.qs, std::move(r), std::move(b)}, std::move(a2)};
    };
    switch (p.kind()) {
        case Pred::kObs: {
            const auto& n = p.as<Pred::Obs>();
            auto [x, a] = E(std::move(acc), n.e);
            return {Pred::Obs{n.ty, std::move(x)}, std::move(a)};
        }
        case Pred::kDefd: {
            const auto& n = p.as<Pred::Defd>();
            auto [x, a] = E(std::move(acc), n.e);
            return {Pred::Defd{n.ty, std::move(x)}, std::move(a)};
        }
        case Pred::kTypeOf: {
            const auto& n = p.as<Pred::TypeOf>();
            auto [x, a] = E(std::move(acc), n.e);
            return {Pred::TypeOf{n.ty, std::move(x), n.asserted}, std::move(a)};
        }
        case Pred::kNot: {
            auto [x, a] = P(std::move(acc), p.as<Pred::Not>().p);
            return {Pred::Not{std::move(x)}, std::move(a)};
        }
        case Pred::kUniv: {
            auto [x, a] = P(std::move(acc), p.as<Pred::Univ>().p);
            return {Pred::Univ{std::move(x)}, std::move(a)};
        }
        case Pred::kAnd: {
            auto [ps, a] = accPseqs(steps.onPred, std::move(acc), p.as<Pred::And>().ps);
            return {Pred::And{std::move(ps)}, std::move(a)};
        }
        case Pred::kOr: {
            auto [ps, a] = accPseqs(steps.onPred, std::move(acc), p.as<Pred::Or>().ps);
            return {Pred::Or{std::move(ps)}, std::move(a)};
        }
        case Pred::kPset: {
            auto [ps, a] = accPseqs(steps.onPred, std::move(acc), p.as<Pred::Pset>().ps);
            return {Pred::Pset{std::move(ps)}, std::move(a)};
        }
        case Pred::kImp: { const auto& n = p.as<Pred::Imp>(); return two(n, n.left, n.right); }
        case Pred::kEqv: { const auto& n = p.as<Pred::Eqv>(); return two(n, n.left, n.right); }
        case Pred::kNDC: { const auto& n = p.as<Pred::NDC>(); return two(n, n.left, n.right); }
        case Pred::kRfdBy: { const auto& n = p.as<Pred::RfdBy>(); return two(n, n.left, n.right); }
        case Pred::kPapp: { const auto& n = p.as<Pred::Papp>(); return two(n, n.fn, n.arg); }
        case Pred::kForall: return quant(p.as<Pred::Forall>());
        case Pred::kExists: return quant(p.as<Pred::Exists>());
        case Pred::kExists1: return quant(p.as<Pred::Exists1>());
        case Pred::kSub: {
            const auto& n = p.as<Pred::Sub>();
            auto [x, a1] = P(std::move(acc), n.p);
            auto [s, a2] = accESseq(steps, std::move(a1), n.sub);
            return {Pred::Sub{std::move(x), std::move(s)}, std::move(a2)};
        }
        case Pred::kIf: {
            const auto& n = p.as<Pred::If>();
            auto [c, a1] = P(std::move(acc), n.cond);
            auto [t, a2] = P(std::move(a1), n.then);
            auto [f, a3] = P(std::move(a2), n.els);
            return {Pred::If{std::move(c), std::move(t), std::move(f)}, std::move(a3)};
        }
        case Pred::kLang: accPseqLangStop();
        case Pred::kPsetc: {
            const auto& n = p.as<Pred::Psetc>();
            auto [r, a1] = P(std::move(acc), n.rng);
            auto [b, a2] = P(std::move(a1), n.body);
            return {Pred::Psetc{n.pvs, std::move(r), std::move(b)}, std::move(a2)};
        }
        case Pred::kPforall: {
            const auto& n = p.as<Pred::Pforall>();
            auto [b, a] = P(std::move(acc), n.body);
            return {Pred::Pforall{n.pvs, std::move(b)}, std::move(a)};
        }
        case Pred::kPexists: {
            const auto& n = p.as<Pred::Pexists>();
            auto [b, a] = P(std::move(acc), n.body);
            return {Pred::Pexists{n.pvs, std::move(b)}, std::move(a)};
        }
        case Pred::kPsub: {
            const auto& n = p.as<Pred::Psub>();
            auto [x, a1] = P(std::move(acc), n.p);
            auto [s, a2] = accPSseq(steps, std::move(a1), n.sub);
            return {Pred::Psub{std::move(x), std::move(s)}, std::move(a2)};
        }
        case Pred::kPeabs: {
            const auto& n = p.as<Pred::Peabs>();
            auto [b, a] = P(std::move(acc), n.body);
            return {Pred::Peabs{n.var, std::move(b)}, std::move(a)};
        }
        case Pred::kPpabs: {
            const auto& n = p.as<Pred::Ppabs>();
            auto [b, a] = P(std::move(acc), n.body);
            return {Pred::Ppabs{n.var, std::move(b)}, std::move(a)};
        }
        default: return {p, std::move(acc)};
    }
}

// ---- Collectors ------------------------------------------------------------------------------

// The outermost expressions of p: its own expressions, then those of its
// sub-predicates in the order of predParts (for Lang: element by element,
// an LVar v giving Var v). Duplicates stay.
List<Expr> exprsOf(const Pred& p);

// The outermost predicates of e: its own, then those of its
// sub-expressions in the order of exprParts. Duplicates stay.
List<Pred> predsOf(const Expr& e);

// The names of the language constructs used anywhere in a term (inside
// expressions, substitutions and construct elements too), ascending, each
// once.
Names predLang(const Pred& p);
Names exprLang(const Expr& e);
Names langLang(const LElem& el);
Names predsLang(const List<Pred>& ps);
Names exprsLang(const List<Expr>& es);
Names langsLang(const List<LElem>& els);

// ---- Alphabets -------------------------------------------------------------------------------

// Output names end in a prime; input names end in anything else. The empty
// name is in neither.
bool isInA(const Name& n);
bool isOutA(const Name& n);

// The alphabet of the table's keys that are input (output) names.
template <class V>
Alphabet inAlpha(const Trie<V>& t) {
    std::vector<Name> ns;
    for (const Name& n : trieDom(t))
        if (isInA(n)) ns.push_back(n);
    return mkAlpha(Names(std::move(ns)));
}
template <class V>
Alphabet outAlpha(const Trie<V>& t) {
    std::vector<Name> ns;
    for (const Name& n : trieDom(t))
        if (isOutA(n)) ns.push_back(n);
    return mkAlpha(Names(std::move(ns)));
}

}  // namespace pel
