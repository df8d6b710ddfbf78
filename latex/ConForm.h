// The constructor-form text: the one printed form of the LaTeX lexer's
// tokens, the Z syntax, reading-step results and their message parts.
//
// A value is written the way it is built. At context precedence d (0 for a
// whole value):
//   - a form without fields is its name: `ZUniverse`, `L_QVARSEP`;
//   - a positional form is its name and, for each field, a blank and the
//     field at precedence 11; parenthesised when d >= 11;
//   - a record form is its name, " {", the fields as "name = value" at
//     precedence 0 separated by ", ", and "}"; parenthesised when d >= 11;
//   - texts are quoted literals (latex/TextLiteral.h); flags "True"/"False";
//     integers in decimal, a negative one parenthesised when d >= 7;
//   - lists "[a,b]" and pairs "(a,b)", their items at precedence 0;
//   - optional values "Nothing", or "Just " and the value at precedence 11,
//     parenthesised when d >= 11.
//
//     ZNot (ZTrue {reason = []})
//     ZTuple [ZInt (-3),ZInt 4]
//     ZIntSet (Just (-1)) Nothing
//
// The forms describe themselves: an alternative (or a record struct) names
// itself with PEL_CON and lists its fields with PEL_FIELDS; a record form
// lists them with PEL_RECORD instead, which also gives the field names. An
// enumeration prints through a conName overload. A type with a text of its
// own joins through a conPut(ConPrinter&, const T&, int) overload found by
// argument-dependent lookup.
//
// Printing never recurses: pieces wait on an explicit stack, so values of
// any depth print.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/List.h"
#include "core/Term.h"
#include "latex/BigInt.h"
#include "core/Maybe.h"
#include "latex/TextLiteral.h"

// Names the form in its constructor-form text.
#define PEL_CON(Name) static constexpr std::string_view conName = #Name;
// The fields of a record form, in order; their names are the field names.
#define PEL_RECORD(...)   \
    PEL_FIELDS(__VA_ARGS__) \
    static constexpr std::string_view recordFields = #__VA_ARGS__;

namespace pel {

class ConPrinter {
public:
    // Queues a literal piece (text that outlives the printing).
    void lit(std::string_view s) { pending_.push_back(Item{nullptr, nullptr, 0, s}); }
    // Queues a value at a context precedence; the value outlives the printing.
    template <class T>
    void val(const T& v, int prec) {
        pending_.push_back(Item{&putErased<T>, &v, prec, {}});
    }
    // Direct output, for a text of one piece. What a conPut writes here
    // comes before everything it queues.
    std::string& out() { return out_; }

    // The text of v at precedence prec.
    template <class T>
    static std::string print(const T& v, int prec) {
        ConPrinter p;
        p.val(v, prec);
        p.drive();
        return std::move(p.out_);
    }

private:
    struct Item {
        void (*put)(ConPrinter&, const void*, int);
        const void* obj;
        int prec;
        std::string_view lit;
    };
    template <class T>
    static void putErased(ConPrinter& p, const void* v, int prec);
    void drive();

    std::string out_;
    std::vector<Item> todo_;     // waiting pieces, the next one last
    std::vector<Item> pending_;  // pieces queued by the current step, in order
};

// The constructor-form text of v at precedence prec.
template <class T>
std::string conForm(const T& v, int prec = 0) {
    return ConPrinter::print(v, prec);
}

namespace detail {

template <class T>
struct IsMaybe : std::false_type {};
template <class T>
struct IsMaybe<Maybe<T>> : std::true_type {};

// The field names of a record form, split once.
template <class A>
const std::vector<std::string_view>& recordFieldNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        std::string_view s = A::recordFields;
        while (!s.empty()) {
            const std::size_t comma = s.find(',');
            std::string_view f = s.substr(0, comma);
            while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
            while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
            v.push_back(f);
            s = comma == std::string_view::npos ? std::string_view() : s.substr(comma + 1);
        }
        return v;
    }();
    return names;
}

template <class N>
void putInteger(ConPrinter& p, const N& n, bool negative, int prec) {
    std::string& out = p.out();
    if (negative && prec >= 7) out += '(';
    if constexpr (std::is_same_v<N, BigInt>) {
        n.appendTo(out);
    } else {
        out += std::to_string(n);
    }
    if (negative && prec >= 7) out += ')';
}

// A form: an alternative of a handle, or a record struct.
template <class A>
void putForm(ConPrinter& p, const A& a, int prec) {
    constexpr std::size_t n = std::tuple_size_v<decltype(a.fields())>;
    if constexpr (n == 0) {
        p.lit(A::conName);
    } else {
        const auto fields = a.fields();
        const bool parens = prec >= 11;
        if (parens) p.lit("(");
        p.lit(A::conName);
        if constexpr (requires { A::recordFields; }) {
            const auto& names = recordFieldNames<A>();
            p.lit(" {");
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                ((p.lit(I == 0 ? "" : ", "), p.lit(names[I]), p.lit(" = "), p.val(std::get<I>(fields), 0)), ...);
            }(std::make_index_sequence<n>{});
            p.lit("}");
        } else {
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                ((p.lit(" "), p.val(std::get<I>(fields), 11)), ...);
            }(std::make_index_sequence<n>{});
        }
        if (parens) p.lit(")");
        // The queued fields point into the form itself, never into a copy.
        static_assert(std::is_reference_v<std::tuple_element_t<0, std::decay_t<decltype(fields)>>>,
                      "a form must list its fields with PEL_FIELDS or PEL_RECORD");
    }
}

}  // namespace detail

template <class T>
void ConPrinter::putErased(ConPrinter& p, const void* obj, int prec) {
    const T& v = *static_cast<const T*>(obj);
    if constexpr (requires { conPut(p, v, prec); }) {
        conPut(p, v, prec);
    } else if constexpr (std::is_same_v<T, std::string>) {
        appendTextLiteral(p.out(), v);
    } else if constexpr (std::is_same_v<T, bool>) {
        p.out() += v ? "True" : "False";
    } else if constexpr (std::is_integral_v<T>) {
        detail::putInteger(p, v, v < 0, prec);
    } else if constexpr (std::is_same_v<T, BigInt>) {
        detail::putInteger(p, v, v.isNegative(), prec);
    } else if constexpr (std::is_enum_v<T>) {
        p.out() += conName(v);
    } else if constexpr (detail::IsList<T>::value) {
        p.lit("[");
        bool first = true;
        for (const auto& x : v) {
            if (!first) p.lit(",");
            first = false;
            p.val(x, 0);
        }
        p.lit("]");
    } else if constexpr (detail::IsPair<T>::value) {
        p.lit("(");
        p.val(v.first, 0);
        p.lit(",");
        p.val(v.second, 0);
        p.lit(")");
    } else if constexpr (detail::IsMaybe<T>::value) {
        if (!v) {
            p.lit("Nothing");
        } else {
            if (prec >= 11) p.lit("(");
            p.lit("Just ");
            p.val(*v, 11);
            if (prec >= 11) p.lit(")");
        }
    } else if constexpr (requires { v.alts(); }) {
        std::visit([&](const auto& a) { detail::putForm(p, a, prec); }, v.alts());
    } else {
        detail::putForm(p, v, prec);
    }
}

}  // namespace pel
