// Small generic helpers shared by every layer:
//   - fatal stops for programming errors;
//   - standard texts of values (textOf) and the debug-text operation (dshow);
//   - debug traces (standard error) and progress lines (standard output);
//   - tuple and list helpers, fixed points, two-way unions;
//   - the fresh-number supply (UniqueSupply and Unique<A> computations);
//   - dispatch by tests; variable-name roots and decorations; trimming;
//     the short cut of a user's input that a message quotes;
//     the two decimal number readers;
//   - sets held as normalised lists, association lists and relations.
//
// All list-valued results are pel::List values; nothing here changes its
// arguments.
#pragma once

#include <algorithm>
#include <charconv>
#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/List.h"

namespace pel {

// ---------------------------------------------------------------------------
// Fatal stops

// Writes msg and a line break to standard error and aborts. Marks a
// programming error, never a user error.
[[noreturn]] void fatal(const std::string& msg);

// The unit value: the value type of a table used as a set of names.
struct Unit {
    friend constexpr bool operator==(Unit, Unit) { return true; }
    friend constexpr std::strong_ordering operator<=>(Unit, Unit) { return std::strong_ordering::equal; }
};

// ---------------------------------------------------------------------------
// Standard texts of values
//
// textOf(x) is the plain printed form of a value, used by the traces, the
// list printers and the table texts: numbers in decimal, booleans as
// "true"/"false", characters in single quotes, texts in double quotes
// (with \" \\ \n \t \r escaped), lists and vectors as "[a,b]", pairs and
// tuples as "(a,b)", optionals as "absent" or "present(x)", the unit as "()".
// Other types join by declaring a textOf overload in their own namespace
// (found by argument-dependent lookup).

std::string textOf(bool b);
std::string textOf(char c);
std::string textOf(char32_t c);
std::string textOf(const std::string& s);
std::string textOf(std::string_view s);
std::string textOf(const char* s);
std::string textOf(Unit);
std::string textOf(double d);
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char32_t> &&
             !std::is_same_v<T, char> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
             !std::is_same_v<T, wchar_t>)
std::string textOf(T n) {
    return std::to_string(n);
}
template <class A, class B>
std::string textOf(const std::pair<A, B>& p);
template <class... Ts>
std::string textOf(const std::tuple<Ts...>& t);
template <class T>
std::string textOf(const std::optional<T>& o);
template <class T>
std::string textOf(const std::vector<T>& xs);
template <class T>
std::string textOf(const List<T>& xs);

template <class A, class B>
std::string textOf(const std::pair<A, B>& p) {
    return "(" + textOf(p.first) + "," + textOf(p.second) + ")";
}
template <class... Ts>
std::string textOf(const std::tuple<Ts...>& t) {
    std::string out = "(";
    bool first = true;
    std::apply(
        [&](const auto&... xs) {
            ((out += (first ? "" : ","), out += textOf(xs), first = false), ...);
        },
        t);
    return out + ")";
}
template <class T>
std::string textOf(const std::optional<T>& o) {
    return o ? "present(" + textOf(*o) + ")" : std::string("absent");
}
template <class T>
std::string textOf(const std::vector<T>& xs) {
    std::string out = "[";
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (i) out += ",";
        out += textOf(xs[i]);
    }
    return out + "]";
}
template <class T>
std::string textOf(const List<T>& xs) {
    return textOf(xs.vec());
}

// A type whose values have a standard text.
template <class T>
concept HasText = requires(const T& x) {
    { textOf(x) } -> std::convertible_to<std::string>;
};

// ---------------------------------------------------------------------------
// Debug texts
//
// dshow(x) gives a value's debug text: a multi-line rendering of its
// internal structure. Types take part by declaring a dshow overload in their
// own namespace; pairs of such types have one here.

template <class T>
inline constexpr bool hasDshow = requires(const T& x) {
    { dshow(x) } -> std::convertible_to<std::string>;
};
template <class A, class B>
inline constexpr bool hasDshow<std::pair<A, B>> = hasDshow<A> && hasDshow<B>;

template <class T>
concept Dshow = hasDshow<T>;

template <class A, class B>
    requires Dshow<A> && Dshow<B>
std::string dshow(const std::pair<A, B>& p) {
    return "FIRST:\n" + std::string(dshow(p.first)) + "\nSECOND\n" + std::string(dshow(p.second));
}

// ---------------------------------------------------------------------------
// Traces and printers
//
// A trace writes one line to standard error, the message immediately
// followed by the value's text, and returns the value unchanged.

// Writes text and a line break to standard error (the raw trace line).
void traceLine(const std::string& text);

template <class T>
T dbg(const std::string& msg, const T& x) {
    traceLine(msg + textOf(x));
    return x;
}

template <class T>
T ddbg(const std::string& msg, const T& x) {
    traceLine(msg + std::string(dshow(x)));
    return x;
}

template <class F, class T>
T dbgsh(F&& f, const std::string& msg, const T& x) {
    traceLine(msg + std::string(std::invoke(f, x)));
    return x;
}

template <class P, class T>
T cdbg(P&& test, const std::string& msg, const T& x) {
    if (std::invoke(test, x)) traceLine(msg + textOf(x));
    return x;
}

// Writes text and a line break to standard output: progress for the user.
void toConsole(const std::string& text);

// "[[", one line per element, "]]" on standard output.
template <class T>
void shList(const List<T>& xs) {
    std::string out = "[[\n";
    for (const T& x : xs) out += textOf(x) + "\n";
    out += "]]";
    toConsole(out);
}

// As shList, each line "<number> : <element>", numbered from 0.
template <class T>
void shNList(const List<T>& xs) {
    std::string out = "[[\n";
    std::size_t i = 0;
    for (const T& x : xs) out += std::to_string(i++) + " : " + textOf(x) + "\n";
    out += "]]";
    toConsole(out);
}

// ---------------------------------------------------------------------------
// Tuples and pairs

template <class A, class B, class C>
const A& fst3(const std::tuple<A, B, C>& t) { return std::get<0>(t); }
template <class A, class B, class C>
const B& snd3(const std::tuple<A, B, C>& t) { return std::get<1>(t); }
template <class A, class B, class C>
const C& thd3(const std::tuple<A, B, C>& t) { return std::get<2>(t); }

template <class A, class B, class C, class D>
const A& fst4(const std::tuple<A, B, C, D>& t) { return std::get<0>(t); }
template <class A, class B, class C, class D>
const B& snd4(const std::tuple<A, B, C, D>& t) { return std::get<1>(t); }
template <class A, class B, class C, class D>
const C& thd4(const std::tuple<A, B, C, D>& t) { return std::get<2>(t); }
template <class A, class B, class C, class D>
const D& frt4(const std::tuple<A, B, C, D>& t) { return std::get<3>(t); }

template <class A, class B, class C, class D, class E>
const A& fst5(const std::tuple<A, B, C, D, E>& t) { return std::get<0>(t); }
template <class A, class B, class C, class D, class E>
const B& snd5(const std::tuple<A, B, C, D, E>& t) { return std::get<1>(t); }
template <class A, class B, class C, class D, class E>
const C& thd5(const std::tuple<A, B, C, D, E>& t) { return std::get<2>(t); }
template <class A, class B, class C, class D, class E>
const D& frt5(const std::tuple<A, B, C, D, E>& t) { return std::get<3>(t); }
template <class A, class B, class C, class D, class E>
const E& fth5(const std::tuple<A, B, C, D, E>& t) { return std::get<4>(t); }

template <class A, class B>
std::pair<B, A> twist(const std::pair<A, B>& p) {
    return {p.second, p.first};
}

template <class F, class A, class B>
auto mapsnd(F&& f, const List<std::pair<A, B>>& xs) {
    using C = std::decay_t<std::invoke_result_t<F&, const B&>>;
    std::vector<std::pair<A, C>> out;
    out.reserve(xs.size());
    for (const auto& [a, b] : xs) out.emplace_back(a, std::invoke(f, b));
    return List<std::pair<A, C>>(std::move(out));
}

template <class F, class A, class B>
auto mapfst(F&& f, const List<std::pair<A, B>>& xs) {
    using C = std::decay_t<std::invoke_result_t<F&, const A&>>;
    std::vector<std::pair<C, B>> out;
    out.reserve(xs.size());
    for (const auto& [a, b] : xs) out.emplace_back(std::invoke(f, a), b);
    return List<std::pair<C, B>>(std::move(out));
}

// ---------------------------------------------------------------------------
// Total list operations

// The elements of xs at positions [from, to).
template <class T>
List<T> sliceList(const List<T>& xs, std::size_t from, std::size_t to) {
    if (from >= to) return {};
    std::vector<T> v;
    v.reserve(to - from);
    for (std::size_t i = from; i < to; ++i) v.push_back(xs[i]);
    return List<T>(std::move(v));
}

// xs with the element at position i (< size) replaced by x.
template <class T>
List<T> replaceAt(const List<T>& xs, std::size_t i, const T& x) {
    std::vector<T> v = xs.toVector();
    v[i] = x;
    return List<T>(std::move(v));
}

// All elements but the last; empty for the empty list.
template <class T>
List<T> tinit(const List<T>& xs) {
    if (xs.size() <= 1) return {};
    return sliceList(xs, 0, xs.size() - 1);
}

// All elements but the first; empty for the empty list.
template <class T>
List<T> ttail(const List<T>& xs) {
    if (xs.size() <= 1) return {};
    return sliceList(xs, 1, xs.size());
}

// The rest of xs after prefix, or absent when xs does not start with it.
template <class T>
std::optional<List<T>> stripPrefix(const List<T>& prefix, const List<T>& xs) {
    if (prefix.empty()) return xs;
    if (prefix.size() > xs.size()) return std::nullopt;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (!(prefix[i] == xs[i])) return std::nullopt;
    return sliceList(xs, prefix.size(), xs.size());
}
std::optional<std::string> stripPrefix(std::string_view prefix, std::string_view s);

// xs without its leading ys; ys must be a prefix of xs (a fatal stop
// otherwise). Written "-*-" as an infix operator elsewhere.
template <class T>
List<T> dropPrefix(const List<T>& xs, const List<T>& ys) {
    if (ys.empty()) return xs;
    if (ys.size() > xs.size()) fatal("-*- (dropPrefix): second list is not a prefix of the first");
    for (std::size_t i = 0; i < ys.size(); ++i)
        if (!(xs[i] == ys[i])) fatal("-*- (dropPrefix): second list is not a prefix of the first");
    return sliceList(xs, ys.size(), xs.size());
}
std::string dropPrefix(std::string_view xs, std::string_view ys);

// Two-way tagged union: the first alternative is "left", the second "right".
template <class A, class B>
using Either = std::variant<A, B>;

template <class A, class B>
bool isLeft(const std::variant<A, B>& e) { return e.index() == 0; }
template <class A, class B>
bool isRight(const std::variant<A, B>& e) { return e.index() == 1; }

// Iterates v := f(v) until eq(v, f(v)) holds, and returns that last image.
template <class Eq, class F, class T>
T converge(Eq&& eq, F&& f, T v) {
    for (;;) {
        T y = std::invoke(f, v);
        if (std::invoke(eq, v, y)) return y;
        v = std::move(y);
    }
}

// ---------------------------------------------------------------------------
// Fresh numbers
//
// UniqueSupply holds a counter; next() yields the current value and advances
// it by one, so successive draws give consecutive numbers from the start
// value. Advancing past 2147483647 is a fatal stop.
//
// Unique<A> is a counter computation: a function from the current counter
// to (next counter, result). Computations chain strictly left to right with
// bindUnique; runu runs one from a start value; UniqueSupply::run runs one
// from (and advances) a supply.

template <class A>
struct UniqueComputation;

struct UniqueSupply {
    std::int32_t counter = 0;

    UniqueSupply() = default;
    explicit UniqueSupply(std::int32_t start) : counter(start) {}

    // Yields the current counter value and advances it by one.
    std::int32_t next();
    // The value the next draw will yield.
    std::int32_t peek() const { return counter; }

    template <class A>
    A run(const UniqueComputation<A>& m);

    friend bool operator==(const UniqueSupply&, const UniqueSupply&) = default;
};

template <class A>
struct UniqueComputation {
    std::function<std::pair<std::int32_t, A>(std::int32_t)> step;

    std::pair<std::int32_t, A> operator()(std::int32_t c) const { return step(c); }
};

template <class A>
using Unique = UniqueComputation<A>;

template <class A>
A UniqueSupply::run(const UniqueComputation<A>& m) {
    auto [c1, a] = m(counter);
    counter = c1;
    return std::move(a);
}

// The advance step shared by newu and UniqueSupply::next.
std::int32_t advanceUnique(std::int32_t c);

template <class A>
Unique<A> returnUnique(A x) {
    return {[x = std::move(x)](std::int32_t c) { return std::pair<std::int32_t, A>(c, x); }};
}

// Runs m, then k applied to its result, threading the counter.
template <class A, class K>
auto bindUnique(Unique<A> m, K k) {
    using MB = std::decay_t<std::invoke_result_t<K&, const A&>>;
    using B = typename std::decay_t<decltype(std::declval<MB>()(0))>::second_type;
    return Unique<B>{[m = std::move(m), k = std::move(k)](std::int32_t c) {
        auto [c1, a] = m(c);
        return std::invoke(k, a)(c1);
    }};
}

template <class F, class A>
auto mapUnique(F f, Unique<A> m) {
    using B = std::decay_t<std::invoke_result_t<F&, const A&>>;
    return Unique<B>{[f = std::move(f), m = std::move(m)](std::int32_t c) {
        auto [c1, a] = m(c);
        return std::pair<std::int32_t, B>(c1, std::invoke(f, a));
    }};
}

// Yields the current counter and advances it by one.
Unique<std::int32_t> newu();

// Runs m from start and returns its result; the final counter is dropped.
template <class A>
A runu(std::int32_t start, const Unique<A>& m) {
    return m(start).second;
}

// ---------------------------------------------------------------------------
// Dispatch by tests
//
// A case pairs a test with an action; switchOn applies the action of the
// first case whose test holds (tests after it are not evaluated), or the
// default. Written "test --> action" and "switch" elsewhere.

template <class T, class R>
struct DispatchCase {
    std::function<bool(const T&)> test;
    std::function<R(const T&)> action;
};

template <class T, class R>
DispatchCase<T, R> caseOf(std::function<bool(const T&)> test, std::function<R(const T&)> action) {
    return {std::move(test), std::move(action)};
}

template <class T, class R>
R switchOn(const T& x, const List<DispatchCase<T, R>>& cases,
           const std::type_identity_t<std::function<R(const T&)>>& dflt) {
    for (const auto& c : cases)
        if (c.test(x)) return c.action(x);
    return dflt(x);
}

// ---------------------------------------------------------------------------
// Names and text

// Root: the longest prefix of letters (Unicode categories Lu, Ll, Lt, Lm,
// Lo); decoration: everything from the first non-letter on.
std::pair<std::string, std::string> splitVarName(std::string_view name);
std::string stripDecor(std::string_view name);
std::string stripRoot(std::string_view name);

// Drops leading white space and returns the remaining characters reversed.
std::string trimtr(std::string_view s);
// Drops white space at both ends.
std::string trim(std::string_view s);

// A piece of a user's input as a message quotes it: its first kTokenShown
// characters (code points), then "..." when it is longer. Every reader
// quotes a token, name or term of its input through this, so a message
// stays short whatever the size of the input.
inline constexpr std::size_t kTokenShown = 80;
std::string shownToken(std::string_view text);

// Reads an optionally negated run of decimal digits, wrapping in 32 bits;
// the empty text and any text with another character give -2147483648.
std::int32_t getint(std::string_view s);
// Reads a run of decimal digits, wrapping in 32 bits; the empty text and any
// text with another character (a sign or blank included) give -1.
std::int32_t getnum(std::string_view s);

// ---------------------------------------------------------------------------
// Sets as normalised lists (strictly ascending, no duplicates).
// Elements supply == and < that agree.

// Stable sort, then the first of every run of equal elements.
template <class T>
List<T> lnorm(const List<T>& xs) {
    std::vector<T> v = xs.toVector();
    std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return a < b; });
    auto last = std::unique(v.begin(), v.end(), [](const T& a, const T& b) { return a == b; });
    v.erase(last, v.end());
    return List<T>(std::move(v));
}

// Ordered merge under `less`; where both hold an element, the second list's
// is kept.
template <class T, class Less>
List<T> mrgnormBy(Less&& less, const List<T>& xs, const List<T>& ys) {
    if (ys.empty()) return xs;
    if (xs.empty()) return ys;
    std::vector<T> out;
    out.reserve(xs.size() + ys.size());
    std::size_t i = 0, j = 0;
    while (i < xs.size() && j < ys.size()) {
        if (less(xs[i], ys[j])) out.push_back(xs[i++]);
        else if (less(ys[j], xs[i])) out.push_back(ys[j++]);
        else {
            out.push_back(ys[j++]);
            ++i;
        }
    }
    out.insert(out.end(), xs.begin() + static_cast<std::ptrdiff_t>(i), xs.end());
    out.insert(out.end(), ys.begin() + static_cast<std::ptrdiff_t>(j), ys.end());
    return List<T>(std::move(out));
}

// Ordered merge; where both hold an element, the second list's is kept.
template <class T>
List<T> mrgnorm(const List<T>& xs, const List<T>& ys) {
    return mrgnormBy([](const T& a, const T& b) { return a < b; }, xs, ys);
}

// Adds x; an equal element already present stays and x is dropped.
template <class T>
List<T> insnorm(const T& x, const List<T>& xs) {
    std::size_t i = 0;
    for (; i < xs.size(); ++i) {
        if (x < xs[i]) break;
        if (x == xs[i]) return xs;
    }
    std::vector<T> out;
    out.reserve(xs.size() + 1);
    out.insert(out.end(), xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(i));
    out.push_back(x);
    out.insert(out.end(), xs.begin() + static_cast<std::ptrdiff_t>(i), xs.end());
    return List<T>(std::move(out));
}

template <class T>
bool subsetOf(const List<T>& xs, const List<T>& ys) {
    std::size_t i = 0, j = 0;
    while (i < xs.size()) {
        if (j == ys.size()) return false;
        if (xs[i] < ys[j]) return false;
        if (ys[j] < xs[i]) ++j;
        else {
            ++i;
            ++j;
        }
    }
    return true;
}

template <class T>
bool elemn(const T& x, const List<T>& xs) {
    for (const T& y : xs) {
        if (x < y) return false;
        if (x == y) return true;
    }
    return false;
}

// The repeated elements: an element occurring k times occurs k-1 times in
// the result, which is in descending order.
template <class T>
List<T> dupsOf(const List<T>& xs) {
    if (xs.empty()) return {};
    std::vector<T> v = xs.toVector();
    std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return a < b; });
    std::vector<T> rec;
    std::size_t prev = 0;
    for (std::size_t i = 1; i < v.size(); ++i) {
        if (v[i] == v[prev]) rec.push_back(v[prev]);
        else prev = i;
    }
    std::reverse(rec.begin(), rec.end());
    return List<T>(std::move(rec));
}

// ---------------------------------------------------------------------------
// Association lists: lists of (key, value) pairs. The key-sorted form has
// strictly ascending keys, one entry per key.

template <class K, class V>
using AList = List<std::pair<K, V>>;

// Stable sort by key, then the first entry of every run of equal keys.
template <class K, class V>
AList<K, V> alnorm(const AList<K, V>& xs) {
    std::vector<std::pair<K, V>> v = xs.toVector();
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto last = std::unique(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first == b.first; });
    v.erase(last, v.end());
    return AList<K, V>(std::move(v));
}

// Ordered merge by key, where a shared key gets the first list's key and
// join(first value, second value); absent as soon as a join is absent.
template <class J, class K, class V>
std::optional<AList<K, V>> almrgnormJoin(J&& join, const AList<K, V>& xs, const AList<K, V>& ys) {
    if (ys.empty()) return xs;
    if (xs.empty()) return ys;
    std::vector<std::pair<K, V>> out;
    out.reserve(xs.size() + ys.size());
    std::size_t i = 0, j = 0;
    while (i < xs.size() && j < ys.size()) {
        if (xs[i].first < ys[j].first) out.push_back(xs[i++]);
        else if (ys[j].first < xs[i].first) out.push_back(ys[j++]);
        else {
            std::optional<V> v = std::invoke(join, xs[i].second, ys[j].second);
            if (!v) return std::nullopt;
            out.emplace_back(xs[i].first, std::move(*v));
            ++i;
            ++j;
        }
    }
    out.insert(out.end(), xs.begin() + static_cast<std::ptrdiff_t>(i), xs.end());
    out.insert(out.end(), ys.begin() + static_cast<std::ptrdiff_t>(j), ys.end());
    return AList<K, V>(std::move(out));
}

// Ordered merge by key; a shared key gets the first list's key and
// f(first value, second value).
template <class F, class K, class V>
AList<K, V> almrgnorm(F&& f, const AList<K, V>& xs, const AList<K, V>& ys) {
    return *almrgnormJoin([&](const V& a, const V& b) { return std::optional<V>(std::invoke(f, a, b)); }, xs, ys);
}

template <class K, class V>
AList<K, V> aloverride(const AList<K, V>& xs, const AList<K, V>& ys) {
    return almrgnorm([](const V&, const V& b) { return b; }, xs, ys);
}

// Adds (k, v); an entry with an equal key becomes (k, f(v, old value)).
template <class F, class K, class V>
AList<K, V> alinsnorm(F&& f, const K& k, const V& v, const AList<K, V>& xs) {
    std::vector<std::pair<K, V>> out;
    out.reserve(xs.size() + 1);
    std::size_t i = 0;
    for (; i < xs.size(); ++i) {
        if (k < xs[i].first) break;
        if (!(xs[i].first < k)) {
            out.emplace_back(k, std::invoke(f, v, xs[i].second));
            out.insert(out.end(), xs.begin() + static_cast<std::ptrdiff_t>(i) + 1, xs.end());
            return AList<K, V>(std::move(out));
        }
        out.push_back(xs[i]);
    }
    out.emplace_back(k, v);
    out.insert(out.end(), xs.begin() + static_cast<std::ptrdiff_t>(i), xs.end());
    return AList<K, V>(std::move(out));
}

// Ordered merge by key; absent when a shared key carries unequal values.
template <class K, class V>
std::optional<AList<K, V>> alglue(const AList<K, V>& xs, const AList<K, V>& ys) {
    return almrgnormJoin([](const V& a, const V& b) { return a == b ? std::optional<V>(a) : std::nullopt; }, xs, ys);
}

// (the key's value or absent, the list without the key's entry).
template <class K, class V>
std::pair<std::optional<V>, AList<K, V>> alkpSplit(const AList<K, V>& xs, const K& k) {
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (xs[i].first < k) continue;
        if (xs[i].first == k) {
            std::vector<std::pair<K, V>> out(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(i));
            out.insert(out.end(), xs.begin() + static_cast<std::ptrdiff_t>(i) + 1, xs.end());
            return {xs[i].second, AList<K, V>(std::move(out))};
        }
        return {std::nullopt, xs};
    }
    return {std::nullopt, xs};
}

template <class K, class V>
std::optional<V> alookupOrd(const AList<K, V>& xs, const K& k) {
    for (const auto& [key, v] : xs) {
        if (key < k) continue;
        if (key == k) return v;
        return std::nullopt;
    }
    return std::nullopt;
}

// The value of the first entry with key k, in any association list.
template <class K, class V>
std::optional<V> alookup(const AList<K, V>& xs, const K& k) {
    for (const auto& [key, v] : xs)
        if (key == k) return v;
    return std::nullopt;
}

template <class K, class V>
std::optional<V> aslookup(const List<AList<K, V>>& xss, const K& k) {
    for (const auto& xs : xss)
        if (auto v = alookup(xs, k)) return v;
    return std::nullopt;
}

// The image of x when x is a key, else x itself.
template <class T>
T areplace(const AList<T, T>& xs, const T& x) {
    if (auto v = alookup(xs, x)) return *v;
    return x;
}

template <class F, class K, class V>
auto maparng(F&& f, const AList<K, V>& xs) {
    return mapsnd(std::forward<F>(f), xs);
}

template <class Eq, class K, class V>
bool samealist(Eq&& eq, const AList<K, V>& xs, const AList<K, V>& ys) {
    if (xs.size() != ys.size()) return false;
    for (std::size_t i = 0; i < xs.size(); ++i)
        if (!(xs[i].first == ys[i].first) || !std::invoke(eq, xs[i].second, ys[i].second)) return false;
    return true;
}

template <class Eq, class T>
bool samelist(Eq&& eq, const List<T>& xs, const List<T>& ys) {
    if (xs.size() != ys.size()) return false;
    for (std::size_t i = 0; i < xs.size(); ++i)
        if (!std::invoke(eq, xs[i], ys[i])) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Relations: entries (element, normalised list of related elements), sorted
// by element, one entry per element.

template <class T>
using ERel = List<std::pair<T, List<T>>>;

// Three-way comparison of elements: <=> where the type has it, else <.
template <class T>
int compare3(const T& a, const T& b) {
    if constexpr (std::three_way_comparable<T>) {
        const auto c = a <=> b;
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    } else {
        return a < b ? -1 : b < a ? 1 : 0;
    }
}

template <class T>
ERel<T> mterel() {
    return {};
}

template <class T>
ERel<T> snglerel(const T& a, const T& b) {
    return ERel<T>{{a, List<T>{b}}};
}

template <class T>
ERel<T> snglerelrefl(const T& a) {
    return snglerel(a, a);
}

template <class T>
ERel<T> smerel(const T& a, const List<T>& bs) {
    return ERel<T>{{a, lnorm(bs)}};
}

template <class T>
List<T> ereldom(const ERel<T>& r) {
    std::vector<T> out;
    out.reserve(r.size());
    for (const auto& e : r) out.push_back(e.first);
    return List<T>(std::move(out));
}

// mrgnorm folded from the right over the related lists, starting from init.
template <class T>
List<T> erelFoldRelated(const ERel<T>& r, List<T> acc) {
    for (std::size_t i = r.size(); i-- > 0;) acc = mrgnorm(r[i].second, acc);
    return acc;
}

template <class T>
List<T> erelrng(const ERel<T>& r) {
    return erelFoldRelated(r, List<T>{});
}

template <class T>
List<T> erelelems(const ERel<T>& r) {
    return erelFoldRelated(r, ereldom(r));
}

template <class T>
List<T> erelrkernel(const ERel<T>& r) {
    std::vector<T> out;
    for (const auto& [a, bs] : r)
        if (std::find(bs.begin(), bs.end(), a) != bs.end()) out.push_back(a);
    return List<T>(std::move(out));
}

template <class T>
List<T> erlookup(const ERel<T>& r, const T& a) {
    for (const auto& [x, bs] : r)
        if (x == a) return bs;
    return {};
}

// Adds the pair a to b.
template <class T>
ERel<T> inserel(const T& a, const T& b, const ERel<T>& r) {
    std::vector<std::pair<T, List<T>>> out;
    out.reserve(r.size() + 1);
    std::size_t i = 0;
    for (; i < r.size(); ++i) {
        const int c = compare3(a, r[i].first);
        if (c < 0) break;
        if (c == 0) {
            out.emplace_back(r[i].first, insnorm(b, r[i].second));
            out.insert(out.end(), r.begin() + static_cast<std::ptrdiff_t>(i) + 1, r.end());
            return ERel<T>(std::move(out));
        }
        out.push_back(r[i]);
    }
    out.emplace_back(a, List<T>{b});
    out.insert(out.end(), r.begin() + static_cast<std::ptrdiff_t>(i), r.end());
    return ERel<T>(std::move(out));
}

template <class T>
ERel<T> mrgerel(const ERel<T>& r1, const ERel<T>& r2) {
    if (r1.empty()) return r2;
    if (r2.empty()) return r1;
    std::vector<std::pair<T, List<T>>> out;
    out.reserve(r1.size() + r2.size());
    std::size_t i = 0, j = 0;
    while (i < r1.size() && j < r2.size()) {
        const int c = compare3(r1[i].first, r2[j].first);
        if (c < 0) out.push_back(r1[i++]);
        else if (c > 0) out.push_back(r2[j++]);
        else {
            out.emplace_back(r1[i].first, mrgnorm(r1[i].second, r2[j].second));
            ++i;
            ++j;
        }
    }
    out.insert(out.end(), r1.begin() + static_cast<std::ptrdiff_t>(i), r1.end());
    out.insert(out.end(), r2.begin() + static_cast<std::ptrdiff_t>(j), r2.end());
    return ERel<T>(std::move(out));
}

template <class F, class T>
ERel<T> erelrmap(F&& f, const ERel<T>& r) {
    std::vector<std::pair<T, List<T>>> out;
    out.reserve(r.size());
    for (const auto& [a, bs] : r) {
        std::vector<T> img;
        img.reserve(bs.size());
        for (const T& b : bs) img.push_back(std::invoke(f, b));
        out.emplace_back(a, lnorm(List<T>(std::move(img))));
    }
    return ERel<T>(std::move(out));
}

template <class F, class T>
ERel<T> ereldmap(F&& f, const ERel<T>& r) {
    ERel<T> acc;
    for (std::size_t i = r.size(); i-- > 0;) acc = mrgerel(smerel(T(std::invoke(f, r[i].first)), r[i].second), acc);
    return acc;
}

// First a step of r1, then a step of r2.
template <class T>
ERel<T> erelcomp(const ERel<T>& r1, const ERel<T>& r2) {
    std::vector<std::pair<T, List<T>>> out;
    out.reserve(r1.size());
    for (const auto& [a, bs] : r1) {
        List<T> acc;
        for (std::size_t i = bs.size(); i-- > 0;) acc = mrgnorm(erlookup(r2, bs[i]), acc);
        out.emplace_back(a, acc);
    }
    return ERel<T>(std::move(out));
}

template <class T>
ERel<T> erelstep(const ERel<T>& r) {
    return mrgerel(r, erelcomp(r, r));
}

template <class T>
ERel<T> ereltclose(const ERel<T>& r) {
    return converge([](const ERel<T>& a, const ERel<T>& b) { return a == b; },
                    [](const ERel<T>& x) { return erelstep(x); }, r);
}

template <class T>
ERel<T> erelrclose(const ERel<T>& r) {
    std::vector<std::pair<T, List<T>>> id;
    for (const T& x : erelelems(r)) id.emplace_back(x, List<T>{x});
    return mrgerel(r, ERel<T>(std::move(id)));
}

}  // namespace pel
