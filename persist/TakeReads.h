// Reads for builders that take their operands off the stack.
//
// A builder runs all its reads first and drops its operands from the stack
// only when every read succeeded (a failed build leaves the stack as it
// was). Its reads therefore must not change the stack; but once they all
// have succeeded, the operands are the builder's own, so it may move the
// values out of them instead of copying them (a box or a list of handles,
// then freed with the operand; a text is a view, made a string once).
//
// So a taking read does not copy: it points at the value on the stack
// (Ref), or at a run of list items (Run), and the builder takes the value
// (take) only after the last read. It accepts exactly what the plain read
// accepts; when it refuses, it runs the plain read for the failure, so the
// messages are the plain read's:
//
//     take<Elem<se::Pelem, popPred>>   reads as popPred, without a copy
//     nl(take<TextElem>)               reads as nl(popStr), items in place
//
// Each also has a probe, probe(s, v): true, with the value in v and s moved
// below what it read, exactly when the read would succeed; no report is
// made. A builder whose reads all probe tries the probes first and runs
// the reads only when one refuses, for the failure message.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "persist/StackElem.h"

namespace pel {

// One stack element holding a value of alternative I, read by Plain.
template <std::size_t I, auto Plain>
struct Elem {
    using T = ElemType<I>;
    static const T* at(const StackElem& e) { return e.tag() == I ? &elemValue<I>(e) : nullptr; }
    static constexpr auto plain = Plain;
};

// A text: a Txt, or the text of a Count or Flag leaf, as popStr reads it.
// The value is the leaf's view; a builder takes it as a std::string.
struct TextElem {
    using T = std::string_view;
    static const std::string_view* at(const StackElem& e) { return leafText(e); }
    static constexpr auto plain = popStr;
};

// A value left on the stack.
template <class T>
struct Ref {
    const T* p;
};

// The items of a counted list left on the stack: n elements from base, in
// written order.
template <class E>
struct Run {
    const StackElem* base;
    std::size_t n;
};

// The value of one element of kind E.
template <class E>
struct Take {
    using T = typename E::T;
    bool probe(StackView& s, Ref<T>& v) const {
        if (s.empty()) return false;
        v.p = E::at(s.top());
        if (!v.p) return false;
        s = s.below();
        return true;
    }
    Read<Ref<T>> operator()(StackView s) const {
        if (!s.empty())
            if (const T* p = E::at(s.top())) return {importOK(), Ref<T>{p}, s.below()};
        auto r = E::plain(s);
        return {std::move(r.r), std::nullopt, s};
    }
};
template <class E>
inline constexpr Take<E> take{};

// A counted list of items of kind E: the count on top, the items below it.
template <class E>
struct TakeList {
    bool probe(StackView& s, Run<E>& v) const {
        if (s.empty() || s.top().tag() != se::Count) return false;
        const std::int32_t c = elemValue<se::Count>(s.top()).n;
        const StackView items = s.below();
        if (c < 0 || static_cast<std::size_t>(c) > items.n) return false;
        const std::size_t n = static_cast<std::size_t>(c);
        for (std::size_t k = 0; k < n; ++k)
            if (!E::at(items.at(k))) return false;
        v = Run<E>{items.base + (items.n - n), n};
        s = StackView{items.base, items.n - n};
        return true;
    }
    Read<Run<E>> operator()(StackView s) const {
        Run<E> v{};
        StackView rest = s;
        if (probe(rest, v)) return {importOK(), v, rest};
        auto r = popNList(E::plain, s);
        return {std::move(r.r), std::nullopt, s};
    }
};

// A number or a flag, read as popNum or popFlag reads it.
struct NumRead {
    bool probe(StackView& s, std::int32_t& v) const {
        if (s.empty() || s.top().tag() != se::Count) return false;
        v = elemValue<se::Count>(s.top()).n;
        s = s.below();
        return true;
    }
    Read<std::int32_t> operator()(StackView s) const { return popNum(s); }
};
struct FlagRead {
    bool probe(StackView& s, bool& v) const {
        if (s.empty() || s.top().tag() != se::Flag) return false;
        v = elemValue<se::Flag>(s.top()).b;
        s = s.below();
        return true;
    }
    Read<bool> operator()(StackView s) const { return popFlag(s); }
};
inline constexpr NumRead rdNum{};
inline constexpr FlagRead rdFlag{};

// Reads that have a probe.
template <class R, class V>
concept Probing = requires(const R& r, StackView& s, V& v) {
    { r.probe(s, v) } -> std::same_as<bool>;
};

template <class E>
TakeList<E> nl(Take<E>) {
    return {};
}

// The items of a counted list of kind E, passed on as they lie for the
// builder to take one by one (takeItem), with no list made of them.
template <class E>
struct InPlace {
    Run<E> run;
};
template <class E>
struct TakeInPlace {
    bool probe(StackView& s, InPlace<E>& v) const { return TakeList<E>{}.probe(s, v.run); }
    Read<InPlace<E>> operator()(StackView s) const {
        auto r = TakeList<E>{}(s);
        if (!r.r.ok) return {std::move(r.r), std::nullopt, r.rest};
        return {importOK(), InPlace<E>{*r.v}, r.rest};
    }
};
template <class E>
TakeInPlace<E> inPlace(Take<E>) {
    return {};
}

// What a builder passes on: a read's own value, or the value taken from the
// stack (which the builder is about to drop).
template <class T>
T&& taken(T& v) {
    return std::move(v);
}
template <class T>
T&& taken(Ref<T>& r) {
    return std::move(const_cast<T&>(*r.p));
}
// Item i of a run, taken.
template <class E>
typename E::T&& takeItem(const Run<E>& r, std::size_t i) {
    return std::move(const_cast<typename E::T&>(*E::at(r.base[i])));
}
template <class E>
List<typename E::T> taken(Run<E>& r) {
    std::vector<typename E::T> out;
    out.reserve(r.n);
    for (std::size_t i = 0; i < r.n; ++i) out.push_back(takeItem(r, i));
    return List<typename E::T>(std::move(out));
}
template <class E>
InPlace<E>& taken(InPlace<E>& r) {
    return r;
}
// A text taken is a string of its own.
inline std::string taken(Ref<std::string_view>& r) {
    return std::string(*r.p);
}
inline List<std::string> taken(Run<TextElem>& r) {
    std::vector<std::string> out;
    out.reserve(r.n);
    for (std::size_t i = 0; i < r.n; ++i) out.emplace_back(*TextElem::at(r.base[i]));
    return List<std::string>(std::move(out));
}

}  // namespace pel
