// One walk over the children of a term, so that a walk over terms states
// only the forms it treats specially.
//
// The children of a node are the terms of the sorts Pred, Expr and Type that
// its fields hold, in field order: a field of such a sort; the members of a
// list; the replacements of a substitution (ordinary pairs, then list
// pairs); the two sides of each maplet, maplet by maplet; the LPred, LExpr
// and LType members of construct elements, nested lists in place; the
// argument types of a free type's variants. Names, numbers, quantifier
// lists, syntax pieces and the ancestors and context of a focus form are not
// children, so the one child of Pfocus (Efocus) is its focused term. The
// children are found from each alternative's PEL_FIELDS list: a new form, or
// a new field, needs nothing here.
//
// A visitor f is an overload set taking the sorts it wants to see, by name
// (`const Pred&`, ...): children of the other sorts are skipped without being
// looked at. A generic lambda must accept every sort.
//
//   byForm(t, cases...)          the case that takes t's alternative, called with
//                                it; a `const auto&` case takes every other form
//   eachChild(t, f)              f(c) for each child c, in field order
//   mapChildren(t, f)            t with each child c replaced by f(c), calling f in
//                                field order; t itself (the same node) when every
//                                f(c) is c's own node
//   withChildren(x, f)           the same on an alternative x, giving the mapped
//                                copy of x, for forms that change other fields too
//   foldChildren(t, f, comb, z)  z when no field holds a child; f(c) when exactly
//                                one field does and it is a single term c; else
//                                comb(List<R>{f(c1), f(c2), ...}) in field order
//
// Worked example: the predicate variables of a term that are not bound by a
// second-order binder. Only two kinds of form are special; eachChild walks
// the others, focus forms, constructs and substitutions included.
//
//     struct PvarWalk {
//         std::vector<Name> bound, found;
//         void operator()(const Pred& p) {
//             byForm(p,
//                 [&](const Pred::Pvar& x) {
//                     if (std::find(bound.begin(), bound.end(), x.name) == bound.end())
//                         found.push_back(x.name);
//                 },
//                 [&]<BindsPVars N>(const N& x) {  // Psetc, Pforall, Pexists
//                     const std::size_t mark = bound.size();
//                     bound.insert(bound.end(), x.pvs.begin(), x.pvs.end());
//                     eachChild(x, *this);
//                     bound.resize(mark);
//                 },
//                 [&](const auto& x) { eachChild(x, *this); });
//         }
//         void operator()(const Expr& e) { eachChild(e, *this); }
//     };
//
// For ⟨forall x @ P /\ (Pforall [Q] @ Q \/ R)⟩ it finds P and R. A rewrite
// is the same with mapChildren: the fallback case is
// `[&](const auto&) { return mapChildren(p, *this); }`, and a term that the
// walk leaves alone comes back as the very same node.
//
// The visit itself does not recurse: each visitor decides whether and how to
// go further down, so the frames of a walk are its own.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/Datatypes.h"

namespace pel {

// The overload set of the given function objects.
template <class... Fs>
struct Overload : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overload(Fs...) -> Overload<Fs...>;

// The alternatives that bind a quantifier list in their field `qs`: Forall,
// Exists, Exists1, Setc, Seqc, The, Eabs. A case taking `const N&` for a
// BindsQVars N covers them all and yields to a case naming one of them.
template <class N>
concept BindsQVars = requires(const N& n) {
    { n.qs } -> std::same_as<const QVars&>;
};

// The second-order binders, whose field `pvs` lists predicate variables:
// Psetc, Pforall, Pexists.
template <class N>
concept BindsPVars = requires(const N& n) {
    { n.pvs } -> std::same_as<const Names&>;
};

template <class Sort, class... Cases>
decltype(auto) byForm(const Sort& t, Cases&&... cases) {
    return std::visit(Overload{std::forward<Cases>(cases)...}, t.alts());
}

namespace walk_detail {

enum : unsigned { kPred = 1, kExpr = 2, kType = 4 };

// The sorts of the children a field type may hold.
template <class T>
struct Holds : std::integral_constant<unsigned, 0> {};
template <>
struct Holds<Pred> : std::integral_constant<unsigned, kPred> {};
template <>
struct Holds<Expr> : std::integral_constant<unsigned, kExpr> {};
template <>
struct Holds<Type> : std::integral_constant<unsigned, kType> {};
template <>
struct Holds<LElem> : std::integral_constant<unsigned, kPred | kExpr | kType> {};
template <>
struct Holds<Variant> : std::integral_constant<unsigned, kType> {};
template <class T>
struct Holds<List<T>> : Holds<T> {};
template <class A, class B>
struct Holds<std::pair<A, B>> : std::integral_constant<unsigned, Holds<A>::value | Holds<B>::value> {};
template <class R>
struct Holds<Substn<R>> : Holds<R> {};

template <class T>
inline constexpr bool isSort = std::is_same_v<T, Pred> || std::is_same_v<T, Expr> || std::is_same_v<T, Type>;

// The sorts a visitor takes.
template <class F>
inline constexpr unsigned accepts = (std::is_invocable_v<F&, const Pred&> ? kPred : 0u) |
                                    (std::is_invocable_v<F&, const Expr&> ? kExpr : 0u) |
                                    (std::is_invocable_v<F&, const Type&> ? kType : 0u);

template <class F, class T>
inline constexpr bool wants = (Holds<T>::value & accepts<F>) != 0;

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<List<T>> : std::true_type {};
template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};
template <class T>
struct IsSubstn : std::false_type {};
template <class R>
struct IsSubstn<Substn<R>> : std::true_type {};

template <class T>
using Bare = std::remove_cvref_t<T>;

// ---- Visiting --------------------------------------------------------------------------

template <class F, class A>
void eachField(F& f, const A& alt);

template <class F, class T>
void eachIn(F& f, const T& x) {
    if constexpr (!wants<F, T>) {
        return;
    } else if constexpr (isSort<T>) {
        std::invoke(f, x);
    } else if constexpr (IsList<T>::value) {
        for (const auto& y : x) eachIn(f, y);
    } else if constexpr (IsPair<T>::value) {
        eachIn(f, x.first);
        eachIn(f, x.second);
    } else if constexpr (IsSubstn<T>::value) {
        eachIn(f, x.vsubs);
        eachIn(f, x.lsubs);
    } else if constexpr (std::is_same_v<T, LElem>) {
        std::visit([&](const auto& a) { eachField(f, a); }, x.alts());
    } else {
        static_assert(std::is_same_v<T, Variant>);
        eachIn(f, x.args);
    }
}

template <class F, class A>
void eachField(F& f, const A& alt) {
    std::apply([&](const auto&... fs) { (eachIn(f, fs), ...); }, alt.fields());
}

// ---- Mapping ---------------------------------------------------------------------------
//
// mapIn replaces x in place by its mapped value and tells whether anything
// changed; unchanged lists and nodes are kept, not copied.

template <class F, class T>
bool mapIn(F& f, T& x);

template <class F, class A>
bool mapFields(F& f, A& alt) {
    bool changed = false;
    // The fields of a local copy: writing through them is sound.
    std::apply([&](const auto&... fs) { ((changed |= mapIn(f, const_cast<Bare<decltype(fs)>&>(fs))), ...); },
               alt.fields());
    return changed;
}

template <class F, class T>
bool mapList(F& f, List<T>& xs) {
    std::vector<T> out;  // filled from the first change on
    bool any = false;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        T y = xs[i];
        const bool c = mapIn(f, y);
        if (c && !any) {
            any = true;
            out.reserve(xs.size());
            out.insert(out.end(), xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (any) out.push_back(std::move(y));
    }
    if (any) xs = List<T>(std::move(out));
    return any;
}

template <class F, class T>
bool mapIn(F& f, T& x) {
    if constexpr (!wants<F, T>) {
        return false;
    } else if constexpr (isSort<T>) {
        T y = std::invoke(f, std::as_const(x));
        if (y.sameNode(x)) return false;
        x = std::move(y);
        return true;
    } else if constexpr (IsList<T>::value) {
        return mapList(f, x);
    } else if constexpr (IsPair<T>::value) {
        const bool a = mapIn(f, x.first);
        const bool b = mapIn(f, x.second);
        return a || b;
    } else if constexpr (IsSubstn<T>::value) {
        const bool a = mapIn(f, x.vsubs);
        const bool b = mapIn(f, x.lsubs);
        return a || b;
    } else if constexpr (std::is_same_v<T, LElem>) {
        return std::visit(
            [&](const auto& a) {
                auto y = a;
                if (!mapFields(f, y)) return false;
                x = LElem(std::move(y));
                return true;
            },
            x.alts());
    } else {
        static_assert(std::is_same_v<T, Variant>);
        return mapIn(f, x.args);
    }
}

// ---- Folding ---------------------------------------------------------------------------

// The number of fields of A that may hold a child f takes.
template <class F, class A>
constexpr std::size_t childFields() {
    using Tup = decltype(std::declval<const A&>().fields());
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (std::size_t{0} + ... + (wants<F, Bare<std::tuple_element_t<I, Tup>>> ? 1u : 0u));
    }(std::make_index_sequence<std::tuple_size_v<Tup>>{});
}

// One alternative rebuilt, apart from the dispatch so that the frames of
// recursive walks stay small.
template <class Sort, class A, class F>
[[gnu::noinline]] Sort mapAlt(const Sort& t, const A& a, F& f) {
    if constexpr (childFields<F, A>() == 0) {
        return t;
    } else {
        A y = a;
        if (!mapFields(f, y)) return t;
        return Sort(std::move(y));
    }
}

// The one child field of A, when it exists and holds a single term.
template <class F, class A>
constexpr std::size_t singleChildIndex() {
    using Tup = decltype(std::declval<const A&>().fields());
    constexpr std::size_t n = std::tuple_size_v<Tup>;
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        std::size_t found = n;
        ((found = (found == n && wants<F, Bare<std::tuple_element_t<I, Tup>>> &&
                   isSort<Bare<std::tuple_element_t<I, Tup>>>)
                      ? I
                      : found),
         ...);
        return found;
    }(std::make_index_sequence<n>{});
}

// The answer type of f: its result for the first sort it takes.
template <class F>
using Result = std::decay_t<typename std::conditional_t<
    std::is_invocable_v<F&, const Pred&>, std::invoke_result<F&, const Pred&>,
    std::conditional_t<std::is_invocable_v<F&, const Expr&>, std::invoke_result<F&, const Expr&>,
                       std::invoke_result<F&, const Type&>>>::type>;

// Gathers f's answers for the children it takes.
template <class F, class R>
struct Gather {
    F& f;
    std::vector<R>& out;
    template <class S>
        requires std::is_invocable_v<F&, const S&>
    void operator()(const S& s) {
        out.push_back(std::invoke(f, s));
    }
};

template <class A, class F, class Combine, class Z>
auto foldAlt(const A& a, F& f, Combine& combine, const Z& leaf) {
    using R = Result<F>;
    constexpr std::size_t n = childFields<F, A>();
    if constexpr (n == 0) {
        return R(leaf);
    } else if constexpr (n == 1 && singleChildIndex<F, A>() < std::tuple_size_v<decltype(a.fields())>) {
        return R(std::invoke(f, std::get<singleChildIndex<F, A>()>(a.fields())));
    } else {
        std::vector<R> rs;
        Gather<F, R> g{f, rs};
        eachField(g, a);
        return R(std::invoke(combine, List<R>(std::move(rs))));
    }
}

template <class T>
concept Handle = requires(const T& t) { t.alts(); };

}  // namespace walk_detail

// ---- The walk --------------------------------------------------------------------------

// f(c) for each child c of t (a term of any sort, or one alternative).
template <class T, class F>
void eachChild(const T& t, F&& f) {
    if constexpr (walk_detail::Handle<T>)
        std::visit([&](const auto& a) { walk_detail::eachField(f, a); }, t.alts());
    else
        walk_detail::eachField(f, t);
}

// t with each child c replaced by f(c); t itself when nothing changed.
template <class Sort, class F>
    requires walk_detail::Handle<Sort>
Sort mapChildren(const Sort& t, F&& f) {
    return std::visit([&](const auto& a) { return walk_detail::mapAlt(t, a, f); }, t.alts());
}

// The alternative x with each child c replaced by f(c).
template <class A, class F>
A withChildren(const A& x, F&& f) {
    A y = x;
    walk_detail::mapFields(f, y);
    return y;
}

// z, f(c) or combine(answers), as said at the top.
template <class T, class F, class Combine, class Z>
auto foldChildren(const T& t, F&& f, Combine&& combine, const Z& z) {
    if constexpr (walk_detail::Handle<T>)
        return std::visit([&](const auto& a) { return walk_detail::foldAlt(a, f, combine, z); }, t.alts());
    else
        return walk_detail::foldAlt(t, f, combine, z);
}

}  // namespace pel
