// The type-lenient and type-indifferent structural equalities.
#include "engine/Types.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/Walk.h"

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

// One comparison for both families: Indifferent ignores the annotations of
// Obs, Defd and TypeOf; every other type compares by tlequiv in both. Two
// nodes of one form are equivalent when their fields are, field by field:
// terms by this comparison, lists member by member, substitutions pair by
// pair (the focus marker is not compared), names and everything else by
// equality. Only the forms with other rules are named.
template <bool Indifferent>
struct Equiv {
    static bool expr(const Expr& a, const Expr& b) {
        if (a.kind() != b.kind()) return false;
        return byForm(
            a,
            // Error and focus forms are never equivalent, not even to themselves.
            [](const Expr::Eerror&) { return false; }, [](const Expr::Efocus&) { return false; },
            [&](const auto& x) { return sameFields(x, b); });
    }

    static bool pred(const Pred& a, const Pred& b) {
        if (a.kind() != b.kind()) return false;
        return byForm(
            a,
            [&](const Pred::Obs& x) {
                const auto& y = b.as<Pred::Obs>();
                return annotation(x.ty, y.ty) && expr(x.e, y.e);
            },
            [&](const Pred::Defd& x) {
                const auto& y = b.as<Pred::Defd>();
                return annotation(x.ty, y.ty) && expr(x.e, y.e);
            },
            [&](const Pred::TypeOf& x) {
                const auto& y = b.as<Pred::TypeOf>();
                return annotation(x.ty, y.ty) && expr(x.e, y.e) && tlequiv(x.asserted, y.asserted);
            },
            // Nor are the second-order sets and quantifiers, errors and focus forms.
            [](const Pred::Pset&) { return false; }, [](const Pred::Psetc&) { return false; },
            [](const Pred::Pforall&) { return false; }, [](const Pred::Pexists&) { return false; },
            [](const Pred::Perror&) { return false; }, [](const Pred::Pfocus&) { return false; },
            [&](const auto& x) { return sameFields(x, b); });
    }

    // Two elements of different kinds are unequal.
    static bool lelem(const LElem& a, const LElem& b) {
        if (a.kind() != b.kind()) return false;
        return byForm(a, [&](const auto& x) { return sameFields(x, b); });
    }

    template <class T>
    static bool same(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, Pred>) return pred(a, b);
        else if constexpr (std::is_same_v<T, Expr>) return expr(a, b);
        else if constexpr (std::is_same_v<T, Type>) return tlequiv(a, b);
        else if constexpr (std::is_same_v<T, LElem>) return lelem(a, b);
        else if constexpr (walk_detail::IsList<T>::value)
            return pairwise(a, b, [](const auto& x, const auto& y) { return same(x, y); });
        else if constexpr (walk_detail::IsPair<T>::value) return same(a.first, b.first) && same(a.second, b.second);
        else if constexpr (walk_detail::IsSubstn<T>::value) return same(a.vsubs, b.vsubs) && same(a.lsubs, b.lsubs);
        else return a == b;
    }

    // x against the alternative of the same form that b holds.
    template <class A, class Sort>
    static bool sameFields(const A& x, const Sort& b) {
        const auto fx = x.fields();
        const auto fy = b.template as<A>().fields();
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return (same(std::get<I>(fx), std::get<I>(fy)) && ...);
        }(std::make_index_sequence<std::tuple_size_v<decltype(fx)>>{});
    }

    static bool annotation(const Type& a, const Type& b) { return Indifferent || tlequiv(a, b); }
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

bool estlequiv(const ESubst& a, const ESubst& b) { return Lenient::same(a, b); }
bool pstlequiv(const PSubst& a, const PSubst& b) { return Lenient::same(a, b); }
bool etlequiv(const Expr& a, const Expr& b) { return Lenient::expr(a, b); }
bool ltlequiv(const LElem& a, const LElem& b) { return Lenient::lelem(a, b); }
bool ptlequiv(const Pred& a, const Pred& b) { return Lenient::pred(a, b); }

bool ptifequiv(const Pred& a, const Pred& b) { return Indifferent::pred(a, b); }
bool etifequiv(const Expr& a, const Expr& b) { return Indifferent::expr(a, b); }
bool pstifequiv(const PSubst& a, const PSubst& b) { return Indifferent::same(a, b); }
bool estifequiv(const ESubst& a, const ESubst& b) { return Indifferent::same(a, b); }
bool ltifequiv(const LElem& a, const LElem& b) { return Indifferent::lelem(a, b); }

}  // namespace pel
