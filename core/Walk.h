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
#include <optional>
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

namespace walk_detail {

// f called with the alternative a variant holds. A switch rather than
// std::visit, whose table of function pointers keeps the cases from being
// inlined into the walk for the larger sorts.
template <std::size_t I, class V, class F>
decltype(auto) visitCase(const V& v, F& f) {
    if constexpr (I < std::variant_size_v<V>) return f(*std::get_if<I>(&v));
    else return f(*std::get_if<0>(&v));  // not reached: no such alternative
}

#define PEL_WALK_CASE(I) \
    case I: return visitCase<I>(v, f);

template <class V, class F>
[[gnu::always_inline]] inline decltype(auto) visitAlt(const V& v, F&& f) {
    static_assert(std::variant_size_v<V> <= 32, "visitAlt handles at most 32 alternatives");
    switch (v.index()) {
        PEL_WALK_CASE(0) PEL_WALK_CASE(1) PEL_WALK_CASE(2) PEL_WALK_CASE(3) PEL_WALK_CASE(4) PEL_WALK_CASE(5)
        PEL_WALK_CASE(6) PEL_WALK_CASE(7) PEL_WALK_CASE(8) PEL_WALK_CASE(9) PEL_WALK_CASE(10) PEL_WALK_CASE(11)
        PEL_WALK_CASE(12) PEL_WALK_CASE(13) PEL_WALK_CASE(14) PEL_WALK_CASE(15) PEL_WALK_CASE(16) PEL_WALK_CASE(17)
        PEL_WALK_CASE(18) PEL_WALK_CASE(19) PEL_WALK_CASE(20) PEL_WALK_CASE(21) PEL_WALK_CASE(22) PEL_WALK_CASE(23)
        PEL_WALK_CASE(24) PEL_WALK_CASE(25) PEL_WALK_CASE(26) PEL_WALK_CASE(27) PEL_WALK_CASE(28) PEL_WALK_CASE(29)
        PEL_WALK_CASE(30) PEL_WALK_CASE(31)
        default: break;  // an index, not a kind: every node holds one of the cases above
    }
    __builtin_unreachable();
}

#undef PEL_WALK_CASE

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
        visitAlt(x.alts(), [&](const auto& a) { eachField(f, a); });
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
// mapped(f, x) is the mapped value of x, or nothing when no child in it
// changed; nothing is copied until a child does.

template <class F, class T>
std::optional<T> mapped(F& f, const T& x);

template <class F, class T>
std::optional<List<T>> mappedList(F& f, const List<T>& xs) {
    std::vector<T> out;  // filled from the first change on
    bool any = false;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        std::optional<T> m = mapped(f, xs[i]);
        if (m && !any) {
            any = true;
            out.reserve(xs.size());
            out.insert(out.end(), xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (any) out.push_back(m ? std::move(*m) : xs[i]);
    }
    if (!any) return std::nullopt;
    return List<T>(std::move(out));
}

// What became of one field: Kept when it holds no child the visitor takes;
// for a single term, f's answer and whether it is another node; otherwise
// the mapped value, or nothing when unchanged.
struct Kept {};

template <class T>
struct TermSlot {
    T value;
    bool changed;
};

template <class F, class FT>
[[gnu::always_inline]] inline auto mappedSlot(F& f, const FT& x) {
    if constexpr (!wants<F, FT>) {
        return Kept{};
    } else if constexpr (isSort<FT>) {
        TermSlot<FT> slot{std::invoke(f, x), false};
        slot.changed = !slot.value.sameNode(x);
        return slot;
    } else {
        return mapped(f, x);
    }
}

template <class Slot>
[[gnu::always_inline]] inline bool slotChanged(const Slot& slot) {
    if constexpr (std::is_same_v<Slot, Kept>) return false;
    else if constexpr (requires { slot.changed; }) return slot.changed;
    else return slot.has_value();
}

// The new value of a field. An unchanged term is f's answer, the same node.
template <class FT, class Slot>
[[gnu::always_inline]] inline FT pick(Slot& slot, const FT& old) {
    if constexpr (std::is_same_v<Slot, Kept>) return old;
    else if constexpr (requires { slot.changed; }) return std::move(slot.value);
    else return slot ? std::move(*slot) : old;
}

// done(A) when any child field of a changed, with the new value built from
// the mapped and the kept fields (PEL_FIELDS lists them in declaration
// order); same() when none did.
template <class F, class A, class Done, class Same>
[[gnu::always_inline]] inline auto mapFieldsWith(F& f, const A& a, Done&& done, Same&& same) {
    const auto fs = a.fields();
    using Tup = decltype(a.fields());
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        // Braced initialisation: the fields are mapped left to right.
        std::tuple<decltype(mappedSlot(f, std::get<I>(fs)))...> slots{mappedSlot(f, std::get<I>(fs))...};
        if (!(slotChanged(std::get<I>(slots)) || ...)) return same();
        return done(A{pick<Bare<std::tuple_element_t<I, Tup>>>(std::get<I>(slots), std::get<I>(fs))...});
    }(std::make_index_sequence<std::tuple_size_v<Tup>>{});
}

// The alternative (or record) with its child fields mapped, or nothing when
// none changed.
template <class F, class A>
[[gnu::always_inline]] inline std::optional<A> mappedFields(F& f, const A& a) {
    return mapFieldsWith(
        f, a, [](A&& y) { return std::optional<A>(std::move(y)); }, [] { return std::optional<A>(); });
}

template <class F, class T>
[[gnu::always_inline]] inline std::optional<T> mapped(F& f, const T& x) {
    if constexpr (!wants<F, T>) {
        return std::nullopt;
    } else if constexpr (isSort<T>) {
        T y = std::invoke(f, x);
        if (y.sameNode(x)) return std::nullopt;
        return y;
    } else if constexpr (IsList<T>::value) {
        return mappedList(f, x);
    } else if constexpr (IsPair<T>::value) {
        auto a = mapped(f, x.first);
        auto b = mapped(f, x.second);
        if (!a && !b) return std::nullopt;
        return T{a ? std::move(*a) : x.first, b ? std::move(*b) : x.second};
    } else if constexpr (std::is_same_v<T, LElem>) {
        return visitAlt(x.alts(), [&](const auto& a) -> std::optional<T> {
            if (auto y = mappedFields(f, a)) return T(std::move(*y));
            return std::nullopt;
        });
    } else {
        static_assert(IsSubstn<T>::value || std::is_same_v<T, Variant>);
        return mappedFields(f, x);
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
    return mapFieldsWith(
        f, a, [](A&& y) { return Sort(std::move(y)); }, [&] { return t; });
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

// Counts the children f takes.
template <class F>
struct Count {
    std::size_t& n;
    template <class S>
        requires std::is_invocable_v<F&, const S&>
    void operator()(const S&) {
        ++n;
    }
};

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
        std::size_t n = 0;
        Count<F> count{n};
        eachField(count, a);
        std::vector<R> rs;
        rs.reserve(n);
        Gather<F, R> g{f, rs};
        eachField(g, a);
        return R(std::invoke(combine, List<R>(std::move(rs))));
    }
}

template <class T>
concept Handle = requires(const T& t) { t.alts(); };

}  // namespace walk_detail

template <class Sort, class... Cases>
[[gnu::always_inline]] inline decltype(auto) byForm(const Sort& t, Cases&&... cases) {
    return walk_detail::visitAlt(t.alts(), Overload{std::forward<Cases>(cases)...});
}

// ---- The walk --------------------------------------------------------------------------

// f(c) for each child c of t (a term of any sort, or one alternative).
template <class T, class F>
[[gnu::always_inline]] inline void eachChild(const T& t, F&& f) {
    if constexpr (walk_detail::Handle<T>)
        walk_detail::visitAlt(t.alts(), [&](const auto& a) { walk_detail::eachField(f, a); });
    else
        walk_detail::eachField(f, t);
}

// t with each child c replaced by f(c); t itself when nothing changed.
template <class Sort, class F>
    requires walk_detail::Handle<Sort>
[[gnu::always_inline]] inline Sort mapChildren(const Sort& t, F&& f) {
    return walk_detail::visitAlt(t.alts(), [&](const auto& a) {
        if constexpr (walk_detail::childFields<F, walk_detail::Bare<decltype(a)>>() == 0) return t;
        else return walk_detail::mapAlt(t, a, f);
    });
}

// The alternative x with each child c replaced by f(c).
template <class A, class F>
A withChildren(const A& x, F&& f) {
    return walk_detail::mapFieldsWith(
        f, x, [](A&& y) { return std::move(y); }, [&] { return x; });
}

// z, f(c) or combine(answers), as said at the top.
template <class T, class F, class Combine, class Z>
auto foldChildren(const T& t, F&& f, Combine&& combine, const Z& z) {
    if constexpr (walk_detail::Handle<T>)
        return walk_detail::visitAlt(t.alts(), [&](const auto& a) { return walk_detail::foldAlt(a, f, combine, z); });
    else
        return walk_detail::foldAlt(t, f, combine, z);
}

}  // namespace pel
