// Immutable shared lists: the one list type held inside values.
//
// A List<T> is a handle of one pointer to an immutable vector: copying is
// O(1), and the elements never change once built. Equality and ordering are
// element by element; a proper prefix is smaller. In checked builds an index
// out of range and front()/back() of an empty list are fatal stops.
#pragma once

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/RefCount.h"

namespace pel {

template <class T>
class List {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    List() = default;
    List(std::initializer_list<T> xs) : p_(xs.size() == 0 ? nullptr : new Node(std::vector<T>(xs))) {}
    explicit List(std::vector<T> xs) : p_(xs.empty() ? nullptr : new Node(std::move(xs))) {}
    template <class It>
    List(It first, It last) : List(std::vector<T>(first, last)) {}

    List(const List& o) noexcept : p_(o.p_) {
        if (p_) p_->refs.retain();
    }
    List(List&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    List& operator=(const List& o) noexcept {
        if (o.p_) o.p_->refs.retain();
        drop(std::exchange(p_, o.p_));
        return *this;
    }
    List& operator=(List&& o) noexcept {
        if (this != &o) drop(std::exchange(p_, std::exchange(o.p_, nullptr)));
        return *this;
    }
    ~List() { drop(p_); }

    std::size_t size() const { return p_ ? p_->v.size() : 0; }
    bool empty() const { return !p_; }
    const T& operator[](std::size_t i) const {
#if PEL_CHECKED_ACCESS
        if (i >= size())
            fatal("List index " + std::to_string(i) + " out of range (size " + std::to_string(size()) + ")");
#endif
        return p_->v[i];
    }
    const T& front() const {
#if PEL_CHECKED_ACCESS
        if (empty()) fatal("front() of an empty List");
#endif
        return p_->v.front();
    }
    const T& back() const {
#if PEL_CHECKED_ACCESS
        if (empty()) fatal("back() of an empty List");
#endif
        return p_->v.back();
    }
    const_iterator begin() const { return vec().begin(); }
    const_iterator end() const { return vec().end(); }

    // The elements as a vector (shared, never copied).
    const std::vector<T>& vec() const { return p_ ? p_->v : empty_(); }
    // A fresh, mutable copy of the elements, to build a new list from.
    std::vector<T> toVector() const { return vec(); }

    // Same storage: a fast path to equality only.
    bool sameAs(const List& o) const { return p_ == o.p_; }

    friend bool operator==(const List& a, const List& b) { return a.p_ == b.p_ || a.vec() == b.vec(); }
    friend auto operator<=>(const List& a, const List& b)
        requires std::three_way_comparable<T>
    {
        if (a.p_ == b.p_) return std::compare_three_way_result_t<T>{std::strong_ordering::equal};
        return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    struct Node {
        explicit Node(std::vector<T> xs) : v(std::move(xs)) {}
        detail::RefCount refs;
        const std::vector<T> v;
    };
    static void drop(const Node* p) {
        if (p && p->refs.releaseLast()) delete p;
    }
    static const std::vector<T>& empty_() {
        static const std::vector<T> e;
        return e;
    }
    const Node* p_ = nullptr;
};

// Helpers to build lists.
template <class T>
List<T> cons(const T& x, const List<T>& xs) {
    std::vector<T> v;
    v.reserve(xs.size() + 1);
    v.push_back(x);
    v.insert(v.end(), xs.begin(), xs.end());
    return List<T>(std::move(v));
}

template <class T>
List<T> append(const List<T>& xs, const List<T>& ys) {
    if (xs.empty()) return ys;
    if (ys.empty()) return xs;
    std::vector<T> v = xs.toVector();
    v.insert(v.end(), ys.begin(), ys.end());
    return List<T>(std::move(v));
}

template <class T>
List<T> snoc(const List<T>& xs, const T& x) {
    std::vector<T> v = xs.toVector();
    v.push_back(x);
    return List<T>(std::move(v));
}

}  // namespace pel
