// Immutable shared lists: the one list type held inside values.
//
// A List<T> is a handle to an immutable vector: copying is O(1), and the
// elements never change once built. Equality and ordering are element by
// element; a proper prefix is smaller.
#pragma once

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace pel {

template <class T>
class List {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    List() = default;
    List(std::initializer_list<T> xs)
        : p_(xs.size() == 0 ? nullptr : std::make_shared<const std::vector<T>>(xs)) {}
    explicit List(std::vector<T> xs)
        : p_(xs.empty() ? nullptr : std::make_shared<const std::vector<T>>(std::move(xs))) {}
    template <class It>
    List(It first, It last) : List(std::vector<T>(first, last)) {}

    std::size_t size() const { return p_ ? p_->size() : 0; }
    bool empty() const { return !p_; }
    const T& operator[](std::size_t i) const { return (*p_)[i]; }
    const T& front() const { return p_->front(); }
    const T& back() const { return p_->back(); }
    const_iterator begin() const { return p_ ? p_->begin() : empty_().begin(); }
    const_iterator end() const { return p_ ? p_->end() : empty_().end(); }

    // The elements as a vector (shared, never copied).
    const std::vector<T>& vec() const { return p_ ? *p_ : empty_(); }
    // A fresh, mutable copy of the elements, to build a new list from.
    std::vector<T> toVector() const { return vec(); }

    // Same storage: a fast path to equality only.
    bool sameAs(const List& o) const { return p_ == o.p_; }

    friend bool operator==(const List& a, const List& b) {
        return a.p_ == b.p_ || a.vec() == b.vec();
    }
    friend auto operator<=>(const List& a, const List& b)
        requires std::three_way_comparable<T>
    {
        if (a.p_ == b.p_) return std::compare_three_way_result_t<T>{std::strong_ordering::equal};
        return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static const std::vector<T>& empty_() {
        static const std::vector<T> e;
        return e;
    }
    std::shared_ptr<const std::vector<T>> p_;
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
