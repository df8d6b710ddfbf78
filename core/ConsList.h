// Persistent cons lists: O(1) push in front, tails shared between lists.
//
// A ConsList<T> is a handle of one pointer to its first cell; each cell holds
// one element, the length from it to the end, and the rest of the list. The
// ancestor paths of the focus forms are ConsLists, so a step down pushes one
// entry without copying the path:
//
//     PAncestors as = ...;                       // d entries
//     PAncestors bs = cons(PAncestor{p, 2, c}, as);   // O(1); bs.tail() is as
//
// Equality and ordering are those of List: element by element, a proper
// prefix smaller; a shared tail is equal without being walked. Releasing a
// list frees its cells in a loop, so a list of any length is safe to drop.
// size() is O(1); back() and operator[] walk the cells.
#pragma once

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/List.h"
#include "core/RefCount.h"

namespace pel {

template <class T>
class ConsList {
    struct Cell {
        Cell(T h, const Cell* t) : head(std::move(h)), tail(t), size(t ? t->size + 1 : 1) {}
        Cell(T h, std::size_t n) : head(std::move(h)), size(n) {}
        detail::RefCount refs;
        const T head;
        const Cell* tail = nullptr;  // owns one reference; set once, while the list is built
        std::size_t size;            // elements from this cell to the end
    };

public:
    using value_type = T;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const T& operator*() const { return c_->head; }
        const T* operator->() const { return &c_->head; }
        const_iterator& operator++() {
            c_ = c_->tail;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            c_ = c_->tail;
            return old;
        }
        friend bool operator==(const_iterator a, const_iterator b) { return a.c_ == b.c_; }
        // The rest of the list from here is the same cells as from o.
        bool sameRest(const_iterator o) const { return c_ == o.c_; }

    private:
        friend class ConsList;
        explicit const_iterator(const Cell* c) : c_(c) {}
        const Cell* c_ = nullptr;
    };
    using iterator = const_iterator;

    ConsList() = default;
    ConsList(std::initializer_list<T> xs) : ConsList(xs.begin(), xs.end()) {}
    // A List converts (in order), so values are also built from list literals.
    ConsList(const List<T>& xs) : ConsList(xs.begin(), xs.end()) {}  // NOLINT: implicit by design
    template <class It>
    ConsList(It first, It last) {
        std::vector<T> v(first, last);
        for (auto it = v.rbegin(); it != v.rend(); ++it) p_ = new Cell(std::move(*it), p_);
    }

    ConsList(const ConsList& o) noexcept : p_(o.p_) {
        if (p_) p_->refs.retain();
    }
    ConsList(ConsList&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ConsList& operator=(const ConsList& o) noexcept {
        if (o.p_) o.p_->refs.retain();
        drop(std::exchange(p_, o.p_));
        return *this;
    }
    ConsList& operator=(ConsList&& o) noexcept {
        if (this != &o) drop(std::exchange(p_, std::exchange(o.p_, nullptr)));
        return *this;
    }
    ~ConsList() { drop(p_); }

    // The list of n elements make(0), make(1), ..., made in that order and
    // linked front to back without an intermediate copy.
    template <class Make>
    static ConsList generate(std::size_t n, Make&& make) {
        ConsList out;
        Cell* last = nullptr;
        for (std::size_t i = 0; i < n; ++i) {
            Cell* c = new Cell(make(i), n - i);
            if (last) last->tail = c;
            else out.p_ = c;
            last = c;
        }
        return out;
    }

    // x in front of xs, sharing xs.
    friend ConsList cons(T x, const ConsList& xs) {
        if (xs.p_) xs.p_->refs.retain();
        return ConsList(new Cell(std::move(x), xs.p_));
    }

    std::size_t size() const { return p_ ? p_->size : 0; }
    bool empty() const { return !p_; }
    const T& front() const {
#if PEL_CHECKED_ACCESS
        if (empty()) fatal("front() of an empty ConsList");
#endif
        return p_->head;
    }
    // Everything after the first element (shared); empty for an empty list.
    ConsList tail() const {
        if (!p_ || !p_->tail) return {};
        p_->tail->refs.retain();
        return ConsList(p_->tail);
    }
    const T& back() const {
#if PEL_CHECKED_ACCESS
        if (empty()) fatal("back() of an empty ConsList");
#endif
        const Cell* c = p_;
        while (c->tail) c = c->tail;
        return c->head;
    }
    const T& operator[](std::size_t i) const {
#if PEL_CHECKED_ACCESS
        if (i >= size())
            fatal("ConsList index " + std::to_string(i) + " out of range (size " + std::to_string(size()) + ")");
#endif
        const Cell* c = p_;
        for (; i > 0; --i) c = c->tail;
        return c->head;
    }
    const_iterator begin() const { return const_iterator(p_); }
    const_iterator end() const { return const_iterator(); }

    // The elements in order, as a List.
    List<T> toList() const { return List<T>(begin(), end()); }

    // Same cells: a fast path to equality only.
    bool sameAs(const ConsList& o) const { return p_ == o.p_; }

    friend bool operator==(const ConsList& a, const ConsList& b) {
        if (a.size() != b.size()) return false;
        for (const Cell *x = a.p_, *y = b.p_; x != y; x = x->tail, y = y->tail)
            if (!(x->head == y->head)) return false;
        return true;
    }
    friend auto operator<=>(const ConsList& a, const ConsList& b)
        requires std::three_way_comparable<T>
    {
        using R = std::compare_three_way_result_t<T>;
        const Cell *x = a.p_, *y = b.p_;
        for (; x != y && x && y; x = x->tail, y = y->tail)
            if (auto c = x->head <=> y->head; c != 0) return R(c);
        if (x == y) return R(std::strong_ordering::equal);
        return R(x ? std::strong_ordering::greater : std::strong_ordering::less);
    }

private:
    explicit ConsList(const Cell* c) : p_(c) {}
    // Frees the cells no longer referred to, front to back, in a loop.
    static void drop(const Cell* c) {
        while (c && c->refs.releaseLast()) {
            const Cell* next = c->tail;
            delete c;
            c = next;
        }
    }
    const Cell* p_ = nullptr;
};

}  // namespace pel
