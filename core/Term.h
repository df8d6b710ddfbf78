// The machinery behind every sum type of the term model.
//
// A term value (Pred, Expr, Type, ...) is a handle of one pointer to an
// immutable node holding a reference count and a std::variant of its
// alternatives, declared in the constructor order: the variant index is the
// constructor number. Copying a handle is O(1). Fieldless alternatives are
// shared constants.
//
// Equality and the total order are structural: constructor number first, then
// the fields in declaration order (texts by code point, lists element by
// element, a proper prefix smaller). Pointer equality is only a fast path.
//
// Both comparing and destroying are iterative, so terms of any depth are safe.
#pragma once

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/ConsList.h"
#include "core/List.h"
#include "core/RefCount.h"

namespace pel {

namespace detail {

// ---- Flattening values into comparable atoms ------------------------------

struct Atom;
using Atoms = std::vector<Atom>;
using FlattenFn = void (*)(const void* node, Atoms& out);

// One comparable piece of a node: a number, a text, or a child node that is
// expanded only when the comparison reaches it.
struct Atom {
    enum Tag : std::uint8_t { Int, Str, Child } tag;
    union {
        std::int64_t i;
        const std::string* s;
        const void* node;
    };
    FlattenFn flatten = nullptr;
};

// Lists flatten as: 1 x1 1 x2 ... 0, so that atom-wise comparison is
// lexicographic with a proper prefix smaller.
inline void flat(Atoms& out, std::int64_t i) { out.push_back(Atom{Atom::Int, {.i = i}}); }
inline void flat(Atoms& out, std::int32_t i) { flat(out, static_cast<std::int64_t>(i)); }
inline void flat(Atoms& out, const std::string& s) { out.push_back(Atom{Atom::Str, {.s = &s}}); }
template <class E>
    requires std::is_enum_v<E>
void flat(Atoms& out, E e) {
    flat(out, static_cast<std::int64_t>(e));
}
template <class T>
void flat(Atoms& out, const List<T>& xs);
template <class T>
void flat(Atoms& out, const ConsList<T>& xs);
template <class A, class B>
void flat(Atoms& out, const std::pair<A, B>& p);
template <class T>
    requires requires(const T& t) { t.fields(); }
void flat(Atoms& out, const T& t);
template <class T>
    requires requires(const T& t) { t.flattenAsChild(); }
void flat(Atoms& out, const T& t) {
    out.push_back(t.flattenAsChild());
}

template <class T>
void flat(Atoms& out, const List<T>& xs) {
    for (const T& x : xs) {
        flat(out, std::int64_t{1});
        flat(out, x);
    }
    flat(out, std::int64_t{0});
}
template <class T>
void flat(Atoms& out, const ConsList<T>& xs) {
    for (const T& x : xs) {
        flat(out, std::int64_t{1});
        flat(out, x);
    }
    flat(out, std::int64_t{0});
}
template <class A, class B>
void flat(Atoms& out, const std::pair<A, B>& p) {
    flat(out, p.first);
    flat(out, p.second);
}
template <class T>
    requires requires(const T& t) { t.fields(); }
void flat(Atoms& out, const T& t) {
    std::apply([&](const auto&... f) { (flat(out, f), ...); }, t.fields());
}

// Working space of one comparison: two stacks of pending atoms (top last)
// and a buffer for flattening one node. Reused across comparisons.
struct CompareScratch {
    Atoms a, b, tmp;
    bool inUse = false;
};
CompareScratch& compareScratch();

// Three-way comparison of the two roots pushed onto the scratch stacks,
// expanding children in place (never by recursion). Leaves the stacks empty.
int runCompare(CompareScratch& s);

template <class T>
std::strong_ordering compareFlat(const T& a, const T& b) {
    CompareScratch& shared = compareScratch();
    CompareScratch local;
    CompareScratch& s = shared.inUse ? local : shared;
    s.inUse = true;
    s.tmp.clear();
    flat(s.tmp, a);
    s.a.assign(s.tmp.rbegin(), s.tmp.rend());
    s.tmp.clear();
    flat(s.tmp, b);
    s.b.assign(s.tmp.rbegin(), s.tmp.rend());
    int c = runCompare(s);
    s.inUse = false;
    return c < 0 ? std::strong_ordering::less
                 : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

// The comparison proper: recursive over the typed fields, which is fast, down
// to a fixed depth; below that a subterm is compared by the iterative
// machinery above, so no depth can exhaust the stack.
inline constexpr int kRecursiveCompareDepth = 128;

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<List<T>> : std::true_type {};
template <class T>
struct IsConsList : std::false_type {};
template <class T>
struct IsConsList<ConsList<T>> : std::true_type {};
template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

inline int sign3(std::strong_ordering o) { return o < 0 ? -1 : o > 0 ? 1 : 0; }

template <class T>
int cmpValue(const T& a, const T& b, int depth);

template <class Tup>
int cmpFields(const Tup& x, const Tup& y, int depth) {
    int c = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (void)((c = cmpValue(std::get<I>(x), std::get<I>(y), depth), c == 0) && ...);
    }(std::make_index_sequence<std::tuple_size_v<Tup>>{});
    return c;
}

template <class H>
int cmpHandle(const H& a, const H& b, int depth) {
    if (a.nodeId() == b.nodeId()) return 0;
    const std::size_t ia = a.index(), ib = b.index();
    if (ia != ib) return ia < ib ? -1 : 1;
    if (depth >= kRecursiveCompareDepth) return sign3(compareFlat(a, b));
    return std::visit(
        [&](const auto& x) {
            using A = std::decay_t<decltype(x)>;
            return cmpFields(x.fields(), b.template as<A>().fields(), depth + 1);
        },
        a.alts());
}

template <class T>
int cmpValue(const T& a, const T& b, int depth) {
    if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        return a < b ? -1 : b < a ? 1 : 0;
    } else if constexpr (std::is_same_v<T, std::string>) {
        const int c = a.compare(b);  // byte order: code-point order for UTF-8
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    } else if constexpr (IsList<T>::value) {
        if (a.sameAs(b)) return 0;
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i)
            if (int c = cmpValue(a[i], b[i], depth)) return c;
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    } else if constexpr (IsConsList<T>::value) {
        auto i = a.begin(), j = b.begin();
        for (; i != a.end() && j != b.end(); ++i, ++j) {
            if (i.sameRest(j)) return 0;  // a shared tail
            if (int c = cmpValue(*i, *j, depth)) return c;
        }
        return i != a.end() ? 1 : j != b.end() ? -1 : 0;
    } else if constexpr (IsPair<T>::value) {
        if (int c = cmpValue(a.first, b.first, depth)) return c;
        return cmpValue(a.second, b.second, depth);
    } else if constexpr (requires { a.alts(); }) {
        return cmpHandle(a, b, depth);
    } else {
        return cmpFields(a.fields(), b.fields(), depth);
    }
}

template <class T>
std::strong_ordering compareValues(const T& a, const T& b) {
    const int c = cmpValue(a, b, 0);
    return c < 0 ? std::strong_ordering::less
                 : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

// The node behind a term handle: the count of the handles that refer to it,
// then the alternatives.
struct TermNodeBase {
    RefCount refs;
};
template <class V>
struct TermNode : TermNodeBase {
    template <class... Args>
    explicit TermNode(Args&&... args) : alts(std::forward<Args>(args)...) {}
    const V alts;
};

// Frees a node whose last reference has gone.
using FreeNodeFn = void (*)(const TermNodeBase* node);

// Frees a node whose last reference has gone, without recursing into its
// children: releases met while freeing are queued and freed in a loop.
void reap(const TermNodeBase* node, FreeNodeFn free);

// A reading of a term as a form it does not have (checked builds only).
[[noreturn]] void wrongForm(std::size_t asked, std::size_t actual);
[[noreturn]] void movedFromTerm();

template <class A, class V>
struct IsAlt;
template <class A, class... Vs>
struct IsAlt<A, std::variant<Vs...>> : std::bool_constant<(std::is_same_v<A, Vs> || ...)> {};

// A is one of the alternatives of the sort S. A concept, so that S's
// alternatives are looked up only when a constructor is chosen, once S is
// complete (a constraint naming S::Alts directly is checked by some
// compilers as soon as the handle's base class is instantiated).
template <class A, class S>
concept AltOf = IsAlt<A, typename S::Alts>::value;

template <class A, class V>
struct AltIndex;
template <class A, class... Vs>
struct AltIndex<A, std::variant<Vs...>> {
    static constexpr std::size_t value = [] {
        constexpr bool same[] = {std::is_same_v<A, Vs>...};
        std::size_t i = 0;
        while (!same[i]) ++i;
        return i;
    }();
};

}  // namespace detail

// Generates fields() for an alternative or record: the fields in their order.
#define PEL_FIELDS(...) \
    auto fields() const { return std::tie(__VA_ARGS__); }
#define PEL_NO_FIELDS \
    auto fields() const { return std::tuple<>(); }

// The one field of a form whose only field is its own sort (Pred::Not,
// Type::Tset, ...). An aggregate brace-initialised from one value of its own
// type is that value, so as an aggregate `Pred::Not{Pred::Not{a}}` would
// quietly be not-a. These forms take a braced field through an
// initializer-list constructor instead, which a braced list always goes to
// first: whatever stands between the braces becomes the field, a form of the
// sort included, so `Pred::Not{Pred::Not{a}}` is not-not-a. Copies (`=`,
// parentheses) stay ordinary copies.
//
//     struct Pred::Not { PEL_WRAPS(Not, Pred, p) };
#define PEL_WRAPS(Form, Sort, field)                                          \
    Sort field;                                                               \
    Form() = default;                                                         \
    Form(std::initializer_list<Sort> one) : field(::pel::detail::theOne(one)) {} \
    PEL_FIELDS(field)

namespace detail {
// The one member of a braced field list; more is a programming error.
template <class Sort>
const Sort& theOne(std::initializer_list<Sort> one) {
    if (one.size() != 1) fatal("a one-field form given " + std::to_string(one.size()) + " fields");
    return *one.begin();
}
}  // namespace detail

// Base of every term handle. Self declares `Alts`, the variant of its
// alternatives in constructor order, and `Kind`, an enumeration of them.
template <class Self>
class SumHandle {
public:
    // The first alternative (a shared constant when it has no fields).
    SumHandle() : SumHandle(std::variant_alternative_t<0, typename Self::Alts>{}) {}

    // Builds a node from one alternative.
    template <class A>
        requires detail::AltOf<std::decay_t<A>, Self>
    SumHandle(A&& a) {  // NOLINT: implicit by design, e.g. Pred(Pred::Not{p})
        using D = std::decay_t<A>;
        if constexpr (std::is_empty_v<D>) {
            // Built once and never freed: the constant outlives every handle.
            static const detail::TermNodeBase* const shared = new NodeOf<>(std::in_place_type<D>);
            shared->refs.retain();
            p_ = shared;
        } else {
            p_ = new NodeOf<>(std::in_place_type<D>, std::forward<A>(a));
        }
    }

    SumHandle(const SumHandle& o) noexcept : p_(o.p_) {
        if (p_) p_->refs.retain();
    }
    SumHandle(SumHandle&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    SumHandle& operator=(const SumHandle& o) noexcept {
        if (o.p_) o.p_->refs.retain();
        drop(std::exchange(p_, o.p_));
        return *this;
    }
    SumHandle& operator=(SumHandle&& o) noexcept {
        if (this != &o) drop(std::exchange(p_, std::exchange(o.p_, nullptr)));
        return *this;
    }
    ~SumHandle() { drop(p_); }

    // The alternatives, for std::visit.
    const auto& alts() const {
#if PEL_CHECKED_ACCESS
        if (!p_) detail::movedFromTerm();
#endif
        return static_cast<const NodeOf<>*>(p_)->alts;
    }
    // Constructor number, counted from 0.
    std::size_t index() const { return alts().index(); }
    auto kind() const { return static_cast<typename Self::Kind>(index()); }

    template <class A>
    bool is() const {
        return std::holds_alternative<A>(alts());
    }
    // The alternative's fields; the caller has checked the alternative (a
    // fatal stop in checked builds when it has not).
    template <class A>
    const A& as() const {
        const A* a = std::get_if<A>(&alts());
#if PEL_CHECKED_ACCESS
        if (!a) detail::wrongForm(detail::AltIndex<A, typename Self::Alts>::value, index());
#endif
        return *a;
    }
    // The alternative's fields, or null when the node is another alternative.
    template <class A>
    const A* get() const {
        return std::get_if<A>(&alts());
    }
    template <class A>
    static constexpr auto kindOf() {
        return static_cast<typename Self::Kind>(detail::AltIndex<A, typename Self::Alts>::value);
    }

    // Same node: a fast path to equality only.
    bool sameNode(const SumHandle& o) const { return p_ == o.p_; }
    const void* nodeId() const { return p_; }

    detail::Atom flattenAsChild() const {
        return detail::Atom{detail::Atom::Child, {.node = static_cast<const void*>(p_)}, &flattenNode};
    }

    friend bool operator==(const Self& a, const Self& b) { return detail::cmpHandle(a, b, 0) == 0; }
    friend std::strong_ordering operator<=>(const Self& a, const Self& b) {
        return detail::compareValues(a, b);
    }

private:
    // Self is complete only inside member function bodies.
    template <class S = Self>
    using NodeOf = detail::TermNode<typename S::Alts>;

    static void flattenNode(const void* node, detail::Atoms& out) {
        const auto& v = static_cast<const NodeOf<>*>(static_cast<const detail::TermNodeBase*>(node))->alts;
        detail::flat(out, static_cast<std::int64_t>(v.index()));
        std::visit([&](const auto& alt) { detail::flat(out, alt); }, v);
    }
    static void freeNode(const detail::TermNodeBase* node) { delete static_cast<const NodeOf<>*>(node); }
    static void drop(const detail::TermNodeBase* p) {
        if (p && p->refs.releaseLast()) detail::reap(p, &freeNode);
    }

    const detail::TermNodeBase* p_;
};

}  // namespace pel
