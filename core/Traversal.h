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
//
// All of these are built on the generic child walk of core/Walk.h, which new
// walks use directly (byForm, eachChild, mapChildren, foldChildren).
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
#include "core/Walk.h"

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

// A query's answer for a node that over() left alone: the special forms,
// then the generic fold of core/Walk.h (leaf, one sub-term, or combine).
template <class Res, class Combine, class Query>
Res queryChildren(const Pred& p, Query& q, Combine& combine, const Res& dflt) {
    return byForm(
        p,
        // Neither the replacements of Psub nor the construct elements, nor
        // the focused predicate, are reached.
        [&](const Pred::Psub& x) { return q(x.p); },
        [&](const Pred::Lang&) { return dflt; },
        [&](const Pred::Pfocus&) { return dflt; },
        [&](const auto& x) { return foldChildren(x, q, combine, dflt); });
}

template <class Res, class Combine, class Query>
Res queryChildren(const Expr& e, Query& q, Combine& combine, const Res& dflt) {
    return byForm(
        e,
        // Each maplet is combined on its own, then the maplets.
        [&](const Expr::Map& x) {
            std::vector<Res> rs;
            rs.reserve(x.maplets.size());
            for (const auto& [d, r] : x.maplets) rs.push_back(std::invoke(combine, List<Res>{q(d), q(r)}));
            return Res(std::invoke(combine, List<Res>(std::move(rs))));
        },
        [&](const Expr::Efocus&) { return dflt; },
        [&](const auto& x) { return foldChildren(x, q, combine, dflt); });
}

template <class Res, class Combine, class Query>
Res queryChildren(const Type& t, Query& q, Combine& combine, const Res& dflt) {
    return byForm(
        t,
        // The type held by an error type is not a sub-term.
        [&](const Type::Terror&) { return dflt; },
        [&](const auto& x) { return foldChildren(x, q, combine, dflt); });
}

}  // namespace detail

template <class Res, class Combine, class Over>
Res predRec(Combine&& combine, Over&& over, const Res& dflt, const Pred& p) {
    if (std::optional<Res> r = std::invoke(over, p)) return std::move(*r);
    auto q = [&](const Pred& x) { return predRec<Res>(combine, over, dflt, x); };
    return detail::queryChildren<Res>(p, q, combine, dflt);
}

template <class Res, class Combine, class Over>
Res exprRec(Combine&& combine, Over&& over, const Res& dflt, const Expr& e) {
    if (std::optional<Res> r = std::invoke(over, e)) return std::move(*r);
    auto q = [&](const Expr& x) { return exprRec<Res>(combine, over, dflt, x); };
    return detail::queryChildren<Res>(e, q, combine, dflt);
}

template <class Res, class Combine, class Over>
Res typeRec(Combine&& combine, Over&& over, const Res& dflt, const Type& t) {
    if (std::optional<Res> r = std::invoke(over, t)) return std::move(*r);
    auto q = [&](const Type& x) { return typeRec<Res>(combine, over, dflt, x); };
    return detail::queryChildren<Res>(t, q, combine, dflt);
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

namespace detail {

// The accumulator threaded through the steps while mapChildren calls them in
// field order.
template <class Steps, class A>
struct Threaded {
    const Steps& steps;
    A& acc;
    Pred operator()(const Pred& x) {
        auto [y, a] = std::invoke(steps.onPred, std::move(acc), x);
        acc = std::move(a);
        return y;
    }
    Expr operator()(const Expr& x) {
        auto [y, a] = std::invoke(steps.onExpr, std::move(acc), x);
        acc = std::move(a);
        return y;
    }
};

}  // namespace detail

template <class Steps, class A>
std::pair<Expr, A> accEseq(const Steps& steps, A acc, const Expr& e) {
    if (e.is<Expr::Efocus>()) return {e, std::move(acc)};
    Expr out = mapChildren(e, detail::Threaded<Steps, A>{steps, acc});
    return {std::move(out), std::move(acc)};
}

[[noreturn]] void accPseqLangStop();

template <class Steps, class A>
std::pair<Pred, A> accPseq(const Steps& steps, A acc, const Pred& p) {
    if (p.is<Pred::Lang>()) accPseqLangStop();
    if (p.is<Pred::Pfocus>()) return {p, std::move(acc)};
    Pred out = mapChildren(p, detail::Threaded<Steps, A>{steps, acc});
    return {std::move(out), std::move(acc)};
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
