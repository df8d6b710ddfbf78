// String-keyed tables (tries), their child trees, and rings.
//
// Trie<V> is an immutable finite map from texts to values of type V. A text
// key is a sequence of characters (Unicode code points, see core/Unicode.h):
// each trie node stands for one key, its children are reached by one
// character (code point, not byte) each, and are held in a BTree keyed by
// char32_t. A node's own optional value is the value of its key; the root's
// is the value of the empty key.
//
// A Trie and a BTree are handles of one shared pointer: copying is O(1), and
// every operation returns a new value that shares all unchanged subtrees
// with its arguments. The empty table (tnil) and the empty tree (Bnil) are
// the null handle.
//
// Child trees are unbalanced binary search trees and their shapes are part
// of a table's value: equality and ordering are structural, node by node
// (Bnil < Bleaf < Bbr, then key, data, left, right; a table compares its
// optional value first, absent before present, then its child tree). A
// single entry without subtrees is always a Bleaf, never a Bbr with two
// empty subtrees. The operations below reproduce the insertion order, the
// build rule of bbuild and the merge rules exactly, so that equal histories
// give equal tables.
//
// Nothing here fails by exception: missing keys give absent results, and a
// merge or entry whose combining function refuses gives an absent table.
#pragma once

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/List.h"
#include "core/Unicode.h"
#include "core/Utilities.h"

namespace pel {

// ---------------------------------------------------------------------------
// Comparison helpers

// A type that can be ordered: by <=> or, failing that, by <.
template <class T>
concept Orderable = std::three_way_comparable<T> || requires(const T& a, const T& b) {
    { a < b } -> std::convertible_to<bool>;
};

namespace detail {

template <class T>
struct OrdOf {
    using type = std::weak_ordering;
};
template <class T>
    requires std::three_way_comparable<T>
struct OrdOf<T> {
    using type = std::compare_three_way_result_t<T>;
};

// a <=> b where the type has it, else synthesised from <.
template <class T>
typename OrdOf<T>::type compareBy(const T& a, const T& b) {
    if constexpr (std::three_way_comparable<T>) {
        return a <=> b;
    } else {
        return a < b ? std::weak_ordering::less
                     : b < a ? std::weak_ordering::greater : std::weak_ordering::equivalent;
    }
}

// A stack of plain items that keeps its first N in place and only the rest
// on the heap: the explicit stacks of the walks below, which are short for
// most tables and as deep as a key is long for some.
template <class T, std::size_t N>
class SmallStack {
public:
    SmallStack() = default;
    SmallStack(const SmallStack&) = delete;
    SmallStack& operator=(const SmallStack&) = delete;

    bool empty() const { return n_ == 0; }
    std::size_t size() const { return n_; }
    void push(const T& x) {
        if (n_ < N) local_[n_] = x;
        else more_.push_back(x);
        ++n_;
    }
    T pop() {
        --n_;
        if (n_ < N) return local_[n_];
        T x = more_.back();
        more_.pop_back();
        return x;
    }
    // Item i from the bottom.
    T& operator[](std::size_t i) { return i < N ? local_[i] : more_[i - N]; }

private:
    T local_[N];
    std::vector<T> more_;
    std::size_t n_ = 0;
};

// Releasing a table never nests destructors deeper than a fixed bound: a
// node's destructor releases the nodes it alone holds at once while fewer
// than kReleaseDepth releases are open on this thread, and past that hands
// them to this thread's queue, which the outermost queueing release empties
// in a loop. So a key of any length (a path of one node per character) is
// released safely, and a small table costs no queueing. The queue is never
// destroyed: tables held in static storage are released at exit, after
// thread-local objects are gone.
struct TableRelease {
    std::vector<std::shared_ptr<const void>> pending;
    bool releasing = false;
};
inline thread_local TableRelease* tableReleaseQueue = nullptr;
inline thread_local int tableReleaseDepth = 0;
inline constexpr int kReleaseDepth = 64;

// Frees every node queued, and those their release queues in turn.
void drainTableRelease(TableRelease& q);

// Whether dropping p would free its node.
template <class P>
bool lastRef(const std::shared_ptr<P>& p) {
    return p && p.use_count() == 1;
}

// Releases the shared pointers ps (a node's parts), at once or through the
// queue (see above).
template <class... P>
void releaseLater(std::shared_ptr<P>&... ps) {
    int& depth = tableReleaseDepth;
    if (depth < kReleaseDepth) {
        ++depth;
        (ps.reset(), ...);
        --depth;
        return;
    }
    if (!(lastRef(ps) || ...)) return;
    TableRelease*& q = tableReleaseQueue;
    if (q == nullptr) q = new TableRelease;
    ((lastRef(ps) ? void(q->pending.emplace_back(std::move(ps))) : void()), ...);
    if (!q->releasing) drainTableRelease(*q);
}

struct TableAccess;

}  // namespace detail

template <class K, class D>
class BTree;
template <class V>
class Trie;

namespace detail {
// Hand a node's parts to the release queue (see TableRelease).
template <class K, class D>
void releaseParts(BTree<K, D>& left, BTree<K, D>& right, D& data);
template <class V>
void releaseParts(BTree<char32_t, Trie<V>>& children, std::optional<V>& value);
}  // namespace detail

// ---------------------------------------------------------------------------
// Child trees

enum class BKind : std::uint8_t { Bnil = 0, Bleaf = 1, Bbr = 2 };

template <class K, class D>
class BTree {
public:
    using key_type = K;
    using data_type = D;
    using Ordering = std::common_comparison_category_t<typename detail::OrdOf<K>::type,
                                                       typename detail::OrdOf<D>::type>;

    // Bnil.
    BTree() = default;
    static BTree leaf(K k, D d) {
        return BTree(std::make_shared<const Node>(BKind::Bleaf, std::move(k), std::move(d), BTree(), BTree()));
    }
    static BTree branch(K k, D d, BTree l, BTree r) {
        return BTree(std::make_shared<const Node>(BKind::Bbr, std::move(k), std::move(d), std::move(l), std::move(r)));
    }

    BKind kind() const { return p_ ? p_->kind : BKind::Bnil; }
    bool isNil() const { return !p_; }
    bool isLeaf() const { return kind() == BKind::Bleaf; }
    bool isBranch() const { return kind() == BKind::Bbr; }

    // Key and data of a Bleaf or Bbr (not to be called on Bnil).
    const K& key() const { return p_->key; }
    const D& data() const { return p_->data; }
    // Subtrees of a Bbr; Bnil for a Bleaf or Bnil.
    const BTree& left() const { return p_ ? p_->left : nil_(); }
    const BTree& right() const { return p_ ? p_->right : nil_(); }

    // Same storage: a fast path to equality only.
    bool sameAs(const BTree& o) const { return p_ == o.p_; }

    // Node by node with an explicit stack (a tree may be as deep as it has
    // entries).
    friend bool operator==(const BTree& a, const BTree& b)
        requires std::equality_comparable<K> && std::equality_comparable<D>
    {
        detail::SmallStack<std::pair<const Node*, const Node*>, 16> todo;
        todo.push({a.p_.get(), b.p_.get()});
        while (!todo.empty()) {
            const auto [x, y] = todo.pop();
            if (x == y) continue;
            if (!x || !y || x->kind != y->kind) return false;
            if (!(x->key == y->key) || !(x->data == y->data)) return false;
            if (x->kind == BKind::Bleaf) continue;
            todo.push({x->right.p_.get(), y->right.p_.get()});
            todo.push({x->left.p_.get(), y->left.p_.get()});
        }
        return true;
    }

    // Kind, key, data, left subtree, right subtree, node by node.
    friend Ordering operator<=>(const BTree& a, const BTree& b)
        requires Orderable<K> && Orderable<D>
    {
        detail::SmallStack<std::pair<const Node*, const Node*>, 16> todo;
        todo.push({a.p_.get(), b.p_.get()});
        while (!todo.empty()) {
            const auto [x, y] = todo.pop();
            if (x == y) continue;
            const int kx = x ? static_cast<int>(x->kind) : 0;
            const int ky = y ? static_cast<int>(y->kind) : 0;
            if (kx != ky) return kx <=> ky;
            if (auto c = detail::compareBy(x->key, y->key); c != 0) return c;
            if (auto c = detail::compareBy(x->data, y->data); c != 0) return c;
            if (x->kind == BKind::Bleaf) continue;
            todo.push({x->right.p_.get(), y->right.p_.get()});
            todo.push({x->left.p_.get(), y->left.p_.get()});
        }
        return Ordering::equivalent;
    }

private:
    struct Node;
    friend struct detail::TableAccess;
    explicit BTree(std::shared_ptr<const Node> p) : p_(std::move(p)) {}
    static const BTree& nil_() {
        static const BTree n;
        return n;
    }
    std::shared_ptr<const Node> p_;
};

template <class K, class D>
struct BTree<K, D>::Node {
    Node(BKind kd, K k, D d, BTree l, BTree r)
        : kind(kd), key(std::move(k)), data(std::move(d)), left(std::move(l)), right(std::move(r)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // The subtrees (and a table as data) are released in a loop.
    ~Node() { detail::releaseParts(left, right, data); }

    BKind kind;
    K key;
    D data;
    BTree left;
    BTree right;
};

// The three constructors, by name.
template <class K, class D>
BTree<K, D> Bnil() {
    return {};
}
template <class K, class D>
BTree<K, D> Bleaf(K k, D d) {
    return BTree<K, D>::leaf(std::move(k), std::move(d));
}
template <class K, class D>
BTree<K, D> Bbr(K k, D d, BTree<K, D> l, BTree<K, D> r) {
    return BTree<K, D>::branch(std::move(k), std::move(d), std::move(l), std::move(r));
}

// The two fixed combining functions, called (old, new): ovr keeps the new
// value, rvo the old one.
struct Ovr {
    template <class T>
    T operator()(const T&, const T& nw) const {
        return nw;
    }
};
struct Rvo {
    template <class T>
    T operator()(const T& old, const T&) const {
        return old;
    }
};
inline constexpr Ovr ovr{};
inline constexpr Rvo rvo{};

// Enters (k, d); where k is present its data becomes combine(old, d). The
// existing entry stays on top; nothing is rebalanced.
template <class F, class K, class D>
BTree<K, D> btenter(F&& combine, const std::type_identity_t<K>& k, const std::type_identity_t<D>& d,
                    const BTree<K, D>& t) {
    using B = BTree<K, D>;
    // The branches passed on the way down, each with the side taken.
    detail::SmallStack<std::pair<const B*, bool>, 16> path;
    const B* cur = &t;
    B r;
    for (;;) {
        if (cur->isNil()) {
            r = B::leaf(k, d);
            break;
        }
        if (k == cur->key()) {
            r = cur->isLeaf() ? B::leaf(cur->key(), std::invoke(combine, cur->data(), d))
                              : B::branch(cur->key(), std::invoke(combine, cur->data(), d), cur->left(), cur->right());
            break;
        }
        const bool toLeft = k < cur->key();
        if (cur->isLeaf()) {
            r = toLeft ? B::branch(cur->key(), cur->data(), B::leaf(k, d), B())
                       : B::branch(cur->key(), cur->data(), B(), B::leaf(k, d));
            break;
        }
        path.push({cur, toLeft});
        cur = toLeft ? &cur->left() : &cur->right();
    }
    while (!path.empty()) {
        const auto [n, toLeft] = path.pop();
        r = toLeft ? B::branch(n->key(), n->data(), std::move(r), n->right())
                   : B::branch(n->key(), n->data(), n->left(), std::move(r));
    }
    return r;
}

template <class K, class D>
BTree<K, D> btupdate(const std::type_identity_t<K>& k, const std::type_identity_t<D>& d, const BTree<K, D>& t) {
    return btenter(ovr, k, d, t);
}

template <class K, class D>
BTree<K, D> btdowndate(const std::type_identity_t<K>& k, const std::type_identity_t<D>& d,
                       const BTree<K, D>& t) {
    return btenter(rvo, k, d, t);
}

// The data stored under k, or null; the pointer lives as long as t.
template <class K, class D>
const D* btfind(const BTree<K, D>& t, const std::type_identity_t<K>& k) {
    const BTree<K, D>* cur = &t;
    while (!cur->isNil()) {
        if (k == cur->key()) return &cur->data();
        if (cur->isLeaf()) return nullptr;
        cur = k < cur->key() ? &cur->left() : &cur->right();
    }
    return nullptr;
}

template <class K, class D>
std::optional<D> btlookup(const BTree<K, D>& t, const std::type_identity_t<K>& k) {
    if (const D* d = btfind(t, k)) return *d;
    return std::nullopt;
}

// Calls f(key, data) for every entry in ascending key order.
template <class K, class D, class F>
void btForEach(const BTree<K, D>& t, F&& f) {
    detail::SmallStack<const BTree<K, D>*, 16> above;  // nodes whose left subtree is being walked
    const BTree<K, D>* cur = &t;
    for (;;) {
        for (; !cur->isNil(); cur = &cur->left()) above.push(cur);
        if (above.empty()) return;
        const BTree<K, D>* n = above.pop();
        std::invoke(f, n->key(), n->data());
        cur = &n->right();
    }
}

// Same shape, f applied to every data item.
template <class F, class K, class D>
auto btmap(F&& f, const BTree<K, D>& t) {
    using E = std::decay_t<std::invoke_result_t<F&, const D&>>;
    using R = BTree<K, E>;
    switch (t.kind()) {
        case BKind::Bnil:
            return R();
        case BKind::Bleaf:
            return R::leaf(t.key(), std::invoke(f, t.data()));
        case BKind::Bbr: {
            R l = btmap(f, t.left());
            E d = std::invoke(f, t.data());
            R r = btmap(f, t.right());
            return R::branch(t.key(), std::move(d), std::move(l), std::move(r));
        }
    }
    fatal("btmap: no such tree form");
}

// The (key, data) pairs in ascending key order.
template <class K, class D>
List<std::pair<K, D>> inorder(const BTree<K, D>& t) {
    std::vector<std::pair<K, D>> out;
    btForEach(t, [&](const K& k, const D& d) { out.emplace_back(k, d); });
    return List<std::pair<K, D>>(std::move(out));
}

namespace detail {
template <class K, class D>
BTree<K, D> bbuildSorted(const std::vector<std::pair<K, D>>& v, std::size_t lo, std::size_t n) {
    if (n == 0) return {};
    if (n == 1) return BTree<K, D>::leaf(v[lo].first, v[lo].second);
    const std::size_t m = n / 2 - 1;
    return BTree<K, D>::branch(v[lo + m].first, v[lo + m].second, bbuildSorted(v, lo, m),
                               bbuildSorted(v, lo + m + 1, n - m - 1));
}
}  // namespace detail

// A balanced tree of all pairs (repeated keys kept): pairs sorted by key,
// then by data; the root is the pair at position floor(n/2) - 1.
template <class K, class D>
BTree<K, D> bbuild(const List<std::pair<K, D>>& pairs) {
    std::vector<std::pair<K, D>> v = pairs.toVector();
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
        if (a.first < b.first) return true;
        if (b.first < a.first) return false;
        return a.second < b.second;
    });
    return detail::bbuildSorted(v, 0, v.size());
}

// ---------------------------------------------------------------------------
// Tables

template <class V>
class Trie {
public:
    using value_type = V;
    using Children = BTree<char32_t, Trie>;
    using Ordering = typename detail::OrdOf<V>::type;

    // The empty table (tnil).
    Trie() = default;
    // A node with the given value and child tree. A node without value and
    // children is the empty table itself.
    Trie(std::optional<V> value, Children children) {
        if (value || !children.isNil()) p_ = std::make_shared<const Node>(std::move(value), std::move(children));
    }

    const std::optional<V>& value() const { return p_ ? p_->value : none_(); }
    const Children& children() const { return p_ ? p_->children : noChildren_(); }

    // True for the empty node: no value and no children.
    bool isNull() const { return !p_; }
    // Same storage: a fast path to equality only.
    bool sameAs(const Trie& o) const { return p_ == o.p_; }

    // Node by node with an explicit stack, through the tables below the
    // child trees too: a key of any length compares safely.
    friend bool operator==(const Trie& a, const Trie& b)
        requires std::equality_comparable<V>
    {
        if (a.p_ == b.p_) return true;
        if (!(a.value() == b.value())) return false;
        detail::SmallStack<std::pair<const Children*, const Children*>, 16> todo;
        todo.push({&a.children(), &b.children()});
        while (!todo.empty()) {
            const auto [x, y] = todo.pop();
            if (x->sameAs(*y)) continue;
            if (x->kind() != y->kind()) return false;
            if (x->key() != y->key()) return false;
            const Trie& s = x->data();
            const Trie& t = y->data();
            if (!s.sameAs(t)) {
                if (!(s.value() == t.value())) return false;
                todo.push({&s.children(), &t.children()});
            }
            if (x->isBranch()) {
                todo.push({&x->left(), &y->left()});
                todo.push({&x->right(), &y->right()});
            }
        }
        return true;
    }

    // The optional value (absent first), then the child tree node by node:
    // kind, key, data, left subtree, right subtree.
    friend Ordering operator<=>(const Trie& a, const Trie& b)
        requires Orderable<V>
    {
        if (a.p_ == b.p_) return Ordering::equivalent;
        if (auto c = compareValues(a.value(), b.value()); c != 0) return c;
        detail::SmallStack<std::pair<const Children*, const Children*>, 16> todo;
        todo.push({&a.children(), &b.children()});
        while (!todo.empty()) {
            const auto [x, y] = todo.pop();
            if (x->sameAs(*y)) continue;
            const int kx = static_cast<int>(x->kind());
            const int ky = static_cast<int>(y->kind());
            if (kx != ky) return kx <=> ky;
            if (x->key() != y->key()) return x->key() <=> y->key();
            if (x->isBranch()) {
                todo.push({&x->right(), &y->right()});
                todo.push({&x->left(), &y->left()});
            }
            const Trie& s = x->data();
            const Trie& t = y->data();
            if (!s.sameAs(t)) {
                if (auto c = compareValues(s.value(), t.value()); c != 0) return c;
                todo.push({&s.children(), &t.children()});
            }
        }
        return Ordering::equivalent;
    }

private:
    struct Node;
    friend struct detail::TableAccess;
    explicit Trie(std::shared_ptr<const Node> p) : p_(std::move(p)) {}
    static Ordering compareValues(const std::optional<V>& va, const std::optional<V>& vb) {
        if (va.has_value() != vb.has_value()) return va.has_value() ? Ordering::greater : Ordering::less;
        if (va) return detail::compareBy(*va, *vb);
        return Ordering::equivalent;
    }
    static const std::optional<V>& none_() {
        static const std::optional<V> n;
        return n;
    }
    static const Children& noChildren_() {
        static const Children n;
        return n;
    }
    std::shared_ptr<const Node> p_;
};

template <class V>
struct Trie<V>::Node {
    Node() = default;
    Node(std::optional<V> v, Children c) : value(std::move(v)), children(std::move(c)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // The child tree (and a table as value) is released in a loop.
    ~Node() { detail::releaseParts(children, value); }

    std::optional<V> value;
    Children children;
};

namespace detail {

// The tables' storage, for their release and for the merge, which fills in
// nodes it has made before any other table refers to them.
struct TableAccess {
    template <class K, class D>
    static auto& handle(BTree<K, D>& t) {
        return t.p_;
    }
    template <class V>
    static auto& handle(Trie<V>& t) {
        return t.p_;
    }
    template <class T>
    static constexpr bool isTable = requires(T& v) { handle(v); };

    template <class V>
    using NodeOf = typename Trie<V>::Node;
    // A new table node, empty until filled; the handle refers to it.
    template <class V>
    static std::pair<Trie<V>, std::shared_ptr<NodeOf<V>>> placeholder() {
        auto n = std::make_shared<NodeOf<V>>();
        return {Trie<V>(std::shared_ptr<const NodeOf<V>>(n)), n};
    }
    template <class V>
    using NodePtr = decltype(placeholder<V>().second);
    // Fills in a node made by placeholder: never empty, as a merge of two
    // tables that are not empty.
    template <class V>
    static void fill(NodeOf<V>& n, std::optional<V> value, typename Trie<V>::Children children) {
        n.value = std::move(value);
        n.children = std::move(children);
    }
};

template <class K, class D>
void releaseParts(BTree<K, D>& left, BTree<K, D>& right, D& data) {
    if constexpr (TableAccess::isTable<D>)
        releaseLater(TableAccess::handle(left), TableAccess::handle(right), TableAccess::handle(data));
    else
        releaseLater(TableAccess::handle(left), TableAccess::handle(right));
}

template <class V>
void releaseParts(BTree<char32_t, Trie<V>>& children, std::optional<V>& value) {
    if constexpr (TableAccess::isTable<V>) {
        if (value) {
            releaseLater(TableAccess::handle(children), TableAccess::handle(*value));
            return;
        }
    }
    releaseLater(TableAccess::handle(children));
}

}  // namespace detail

template <class V>
using TrieEntry = std::pair<std::string, V>;
template <class V>
using TrieEntries = List<TrieEntry<V>>;

// The empty table.
template <class V>
Trie<V> tnil() {
    return {};
}

// True only when the root has no value and no children.
template <class V>
bool isEmptyTrie(const Trie<V>& t) {
    return t.isNull();
}

namespace detail {

// The node of key, or null; the pointer lives as long as t.
template <class V>
const Trie<V>* findNode(const Trie<V>& t, std::string_view key) {
    const Trie<V>* cur = &t;
    std::size_t pos = 0;
    while (pos < key.size()) {
        const char32_t c = decodeUtf8At(key, pos);
        cur = btfind(cur->children(), c);
        if (!cur) return nullptr;
    }
    return cur;
}

// A step down a table along a key: the node left and the character taken.
// The entering operations go down along the key in a loop, then make the new
// path from the bottom up.
template <class V>
struct TrieStep {
    const Trie<V>* node;
    char32_t c;
};
template <class V>
using TriePath = SmallStack<TrieStep<V>, 32>;

// The nodes of the path, each with its child under the step's character
// replaced, the lowest by below; the top one's result.
template <class V>
Trie<V> rebuildPath(TriePath<V>& path, Trie<V> below) {
    while (!path.empty()) {
        const TrieStep<V> s = path.pop();
        below = Trie<V>(s.node->value(), btenter(ovr, s.c, below, s.node->children()));
    }
    return below;
}

// A new path of single-child nodes for the characters of key from pos, v at
// its end.
template <class V>
Trie<V> freshPath(std::string_view key, std::size_t pos, const V& v) {
    SmallStack<char32_t, 32> cs;
    while (pos < key.size()) cs.push(decodeUtf8At(key, pos));
    Trie<V> r(v, typename Trie<V>::Children());
    while (!cs.empty()) r = Trie<V>(std::nullopt, Trie<V>::Children::leaf(cs.pop(), std::move(r)));
    return r;
}

template <class F, class V>
Trie<V> tenterAt(F& combine, std::string_view key, const V& v, const Trie<V>& t) {
    TriePath<V> path;
    const Trie<V>* cur = &t;
    std::size_t pos = 0;
    for (;;) {
        if (pos == key.size()) {
            const auto& old = cur->value();
            if (!old) return rebuildPath(path, Trie<V>(v, cur->children()));
            return rebuildPath(path, Trie<V>(V(std::invoke(combine, *old, v)), cur->children()));
        }
        const char32_t c = decodeUtf8At(key, pos);
        path.push({cur, c});
        cur = btfind(cur->children(), c);
        if (!cur) return rebuildPath(path, freshPath(key, pos, v));
    }
}

template <class F, class V>
std::optional<Trie<V>> mtenterAt(F& combine, std::string_view key, const V& v, const Trie<V>& t) {
    TriePath<V> path;
    const Trie<V>* cur = &t;
    std::size_t pos = 0;
    for (;;) {
        if (pos == key.size()) {
            const auto& old = cur->value();
            if (!old) return rebuildPath(path, Trie<V>(v, cur->children()));
            std::optional<V> w = std::invoke(combine, v, *old);
            if (!w) return std::nullopt;
            return rebuildPath(path, Trie<V>(std::move(w), cur->children()));
        }
        const char32_t c = decodeUtf8At(key, pos);
        path.push({cur, c});
        cur = btfind(cur->children(), c);
        if (!cur) return rebuildPath(path, freshPath(key, pos, v));
    }
}

template <class V>
Trie<V> tblankAt(std::string_view key, const Trie<V>& t) {
    TriePath<V> path;
    const Trie<V>* cur = &t;
    std::size_t pos = 0;
    while (pos < key.size()) {
        const char32_t c = decodeUtf8At(key, pos);
        const Trie<V>* child = btfind(cur->children(), c);
        if (!child) return t;
        path.push({cur, c});
        cur = child;
    }
    if (!cur->value()) return t;  // nothing to remove: keep the storage
    return rebuildPath(path, Trie<V>(std::nullopt, cur->children()));
}

// Calls f(key, depth, value) for every entry of t in key order (a key before
// its extensions). key holds the entry's key, extended from the text it held
// on entry (restored on return); depth counts its characters from depth0,
// t's own. The walk keeps its place on an explicit stack.
template <class V, class F>
void walkEntries(const Trie<V>& t, std::string& key, std::int32_t depth0, F&& f) {
    using Children = typename Trie<V>::Children;
    // A child-tree node whose left subtree comes first; its entry's key
    // extends the first keyLen bytes of key, and has depth characters.
    struct Frame {
        const Children* tree;
        std::size_t keyLen;
        std::int32_t depth;
    };
    SmallStack<Frame, 32> todo;
    const auto descend = [&](const Children* c, std::size_t keyLen, std::int32_t depth) {
        for (; !c->isNil(); c = &c->left()) todo.push(Frame{c, keyLen, depth});
    };
    const std::size_t base = key.size();
    if (t.value()) f(key, depth0, *t.value());
    descend(&t.children(), base, depth0 + 1);
    while (!todo.empty()) {
        const Frame fr = todo.pop();
        const Children& n = *fr.tree;
        descend(&n.right(), fr.keyLen, fr.depth);  // walked after the entry's own table
        key.resize(fr.keyLen);
        appendUtf8(key, n.key());
        const Trie<V>& sub = n.data();
        if (sub.value()) f(key, fr.depth, *sub.value());
        descend(&sub.children(), key.size(), fr.depth + 1);
    }
    key.resize(base);
}

// Appends the entries of t in key order, keys preceded by prefix (which is
// restored before returning); returns the greatest depth at which a value
// is stored, counting t itself as depth n, or 0.
template <class V>
std::int32_t flattenInto(std::int32_t n, std::string& prefix, const Trie<V>& t,
                         std::vector<TrieEntry<V>>& out) {
    std::int32_t depth = 0;
    walkEntries(t, prefix, n, [&](const std::string& k, std::int32_t d, const V& v) {
        out.emplace_back(k, v);
        depth = std::max(depth, d);
    });
    return depth;
}

}  // namespace detail

// Calls f(key, value) for every entry of t in key order (as flattenTrie
// lists them); the keys extend the text key holds, which is restored on
// return.
template <class V, class F>
void forEachEntry(const Trie<V>& t, std::string& key, F&& f) {
    detail::walkEntries(t, key, 0, [&](const std::string& k, std::int32_t, const V& v) { f(k, v); });
}

// Enters (key, v); where the key holds a value the entry becomes
// combine(old, v).
template <class F, class V>
Trie<V> tenter(F&& combine, std::string_view key, const std::type_identity_t<V>& v, const Trie<V>& t) {
    return detail::tenterAt(combine, key, v, t);
}

// The new value replaces an existing one.
template <class V>
Trie<V> tupdate(std::string_view key, const std::type_identity_t<V>& v, const Trie<V>& t) {
    return tenter(ovr, key, v, t);
}

// An existing value stays; an absent one is filled.
template <class V>
Trie<V> tdowndate(std::string_view key, const std::type_identity_t<V>& v, const Trie<V>& t) {
    return tenter(rvo, key, v, t);
}

// As tenter, but combine is called (new, old) and may refuse (absent), which
// makes the whole result absent.
template <class F, class V>
std::optional<Trie<V>> mtenter(F&& combine, std::string_view key, const std::type_identity_t<V>& v,
                               const Trie<V>& t) {
    return detail::mtenterAt(combine, key, v, t);
}

// Removes the key's value; nodes stay in place, and a missing key gives the
// table unchanged.
template <class V>
Trie<V> tblank(std::string_view key, const Trie<V>& t) {
    return detail::tblankAt(key, t);
}

template <class V>
Trie<V> mkentry(const TrieEntry<V>& kv, const Trie<V>& t) {
    return tupdate(kv.first, kv.second, t);
}

// Enters all pairs with tupdate, the last pair first: of repeated keys the
// first pair wins, and every pair wins over the table's own value.
template <class V>
Trie<V> lupdate(const Trie<V>& t, const TrieEntries<std::type_identity_t<V>>& pairs) {
    Trie<V> r = t;
    for (std::size_t i = pairs.size(); i-- > 0;) r = tupdate(pairs[i].first, pairs[i].second, r);
    return r;
}

template <class V>
Trie<V> lbuild(const TrieEntries<V>& pairs) {
    return lupdate(Trie<V>(), pairs);
}

// A set of names: every key mapped to the unit value.
Trie<Unit> sbuild(const List<std::string>& keys);

template <class V>
Trie<V> mkflipentry(const std::pair<std::type_identity_t<V>, std::string>& vk, const Trie<V>& t) {
    return tupdate(vk.second, vk.first, t);
}

template <class V>
Trie<V> lflipupdate(const Trie<V>& t, const List<std::pair<std::type_identity_t<V>, std::string>>& pairs) {
    Trie<V> r = t;
    for (std::size_t i = pairs.size(); i-- > 0;) r = tupdate(pairs[i].second, pairs[i].first, r);
    return r;
}

template <class F, class V>
Trie<V> mkrentry(F&& combine, const TrieEntry<std::type_identity_t<V>>& kv, const Trie<V>& t) {
    return tenter(combine, kv.first, kv.second, t);
}

// Enters all pairs with tenter and combine, the last pair first: for pairs
// (k, a) then (k, b) the entry becomes combine(b, a).
template <class F, class V>
Trie<V> lrenter(F&& combine, const Trie<V>& t, const TrieEntries<std::type_identity_t<V>>& pairs) {
    Trie<V> r = t;
    for (std::size_t i = pairs.size(); i-- > 0;) r = tenter(combine, pairs[i].first, pairs[i].second, r);
    return r;
}

template <class F, class V>
Trie<V> lrbuild(F&& combine, const TrieEntries<V>& pairs) {
    return lrenter(combine, Trie<V>(), pairs);
}

// A pointer to the value of key, or null; the pointer lives as long as t.
template <class V>
const V* tfind(const Trie<V>& t, std::string_view key) {
    const Trie<V>* n = detail::findNode(t, key);
    return n && n->value() ? &*n->value() : nullptr;
}

template <class V>
std::optional<V> tlookup(const Trie<V>& t, std::string_view key) {
    if (const V* v = tfind(t, key)) return *v;
    return std::nullopt;
}

// The hit of the first table in the list that holds the key.
template <class V>
std::optional<V> tslookup(const List<Trie<V>>& ts, std::string_view key) {
    for (const auto& t : ts)
        if (const V* v = tfind(t, key)) return *v;
    return std::nullopt;
}

template <class V>
bool slookup(const Trie<V>& t, std::string_view key) {
    return tfind(t, key) != nullptr;
}

template <class V>
bool sslookup(const List<Trie<V>>& ts, std::string_view key) {
    for (const auto& t : ts)
        if (tfind(t, key)) return true;
    return false;
}

// The values of all keys in key-list order; absent when any is missing.
template <class V>
std::optional<List<V>> tlookupall(const Trie<V>& t, const List<std::string>& keys) {
    std::vector<V> out;
    out.reserve(keys.size());
    for (const auto& k : keys) {
        const V* v = tfind(t, k);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return List<V>(std::move(out));
}

// Same keys and shape, f applied to every value.
template <class F, class V>
auto tmap(F&& f, const Trie<V>& t) {
    using W = std::decay_t<std::invoke_result_t<F&, const V&>>;
    using From = typename Trie<V>::Children;
    using To = typename Trie<W>::Children;
    // The new nodes are made bottom up, from an explicit stack of steps; f
    // meets the values in the order of the plain recursion (a node's value,
    // then its left subtree, its own table, its right subtree).
    enum class Step : std::uint8_t { Table, Tree, MakeTable, MakeLeaf, MakeBranch };
    struct Task {
        Step step;
        const Trie<V>* table;
        const From* tree;
    };
    detail::SmallStack<Task, 32> todo;
    std::vector<Trie<W>> tables;
    std::vector<To> trees;
    std::vector<std::optional<W>> values;
    todo.push({Step::Table, &t, nullptr});
    while (!todo.empty()) {
        const Task k = todo.pop();
        switch (k.step) {
            case Step::Table:
                if (k.table->isNull()) {
                    tables.emplace_back();
                    break;
                }
                if (k.table->value()) values.emplace_back(std::invoke(f, *k.table->value()));
                else values.emplace_back();
                todo.push({Step::MakeTable, nullptr, nullptr});
                todo.push({Step::Tree, nullptr, &k.table->children()});
                break;
            case Step::Tree:
                switch (k.tree->kind()) {
                    case BKind::Bnil:
                        trees.emplace_back();
                        break;
                    case BKind::Bleaf:
                        todo.push({Step::MakeLeaf, nullptr, k.tree});
                        todo.push({Step::Table, &k.tree->data(), nullptr});
                        break;
                    case BKind::Bbr:
                        todo.push({Step::MakeBranch, nullptr, k.tree});
                        todo.push({Step::Tree, nullptr, &k.tree->right()});
                        todo.push({Step::Table, &k.tree->data(), nullptr});
                        todo.push({Step::Tree, nullptr, &k.tree->left()});
                        break;
                }
                break;
            case Step::MakeTable: {
                To kids = std::move(trees.back());
                trees.pop_back();
                std::optional<W> v = std::move(values.back());
                values.pop_back();
                tables.emplace_back(std::move(v), std::move(kids));
                break;
            }
            case Step::MakeLeaf: {
                Trie<W> d = std::move(tables.back());
                tables.pop_back();
                trees.push_back(To::leaf(k.tree->key(), std::move(d)));
                break;
            }
            case Step::MakeBranch: {
                To r = std::move(trees.back());
                trees.pop_back();
                Trie<W> d = std::move(tables.back());
                tables.pop_back();
                To l = std::move(trees.back());
                trees.pop_back();
                trees.push_back(To::branch(k.tree->key(), std::move(d), std::move(l), std::move(r)));
                break;
            }
        }
    }
    return std::move(tables.back());
}

// The entries in key order (a key before its extensions), keys preceded by
// prefix.
template <class V>
TrieEntries<V> trieFlatten(std::string_view prefix, const Trie<V>& t) {
    std::vector<TrieEntry<V>> out;
    std::string p(prefix);
    detail::flattenInto(0, p, t, out);
    return TrieEntries<V>(std::move(out));
}

// trieFlatten of the sub-table with the prefix extended by the character.
template <class V>
TrieEntries<V> extprefix(std::string_view prefix, const std::pair<char32_t, Trie<V>>& ct) {
    std::string p(prefix);
    appendUtf8(p, ct.first);
    return trieFlatten(p, ct.second);
}

template <class V>
TrieEntries<V> flattenTrie(const Trie<V>& t) {
    return trieFlatten("", t);
}

template <class V>
List<std::string> trieDom(const Trie<V>& t) {
    std::vector<std::string> out;
    for (auto& e : flattenTrie(t)) out.push_back(e.first);
    return List<std::string>(std::move(out));
}

template <class V>
List<V> trieRng(const Trie<V>& t) {
    std::vector<V> out;
    std::string key;
    forEachEntry(t, key, [&](const std::string&, const V& v) { out.push_back(v); });
    return List<V>(std::move(out));
}

// ---------------------------------------------------------------------------
// Merging
//
// tmmerge(combine, t1, t2) unites two tables; combine(first table's value,
// second table's value) decides a shared key and may refuse (absent), which
// makes the whole merge absent. Child trees merge by fixed rules that keep
// the top of one operand and rebuild parts of the trees (btmmerge); combine
// always gets the first table's value first, however the rules exchange
// their operands on the way down.

namespace detail {

// A child tree under merge: either a tree taken whole from one of the two
// tables (shared, never copied), or a node built by the merge, each of whose
// entries records which table it came from.
template <class V>
class MergeTree {
public:
    using BT = BTree<char32_t, Trie<V>>;

    MergeTree(BT t, bool fromFirst) : plain_(std::move(t)), plainFirst_(fromFirst) {}

    static MergeTree leaf(char32_t k, Trie<V> d, bool fromFirst) {
        return MergeTree(std::make_shared<const Node>(Node{BKind::Bleaf, k, std::move(d), fromFirst,
                                                           MergeTree(BT(), true), MergeTree(BT(), true)}));
    }
    static MergeTree branch(char32_t k, Trie<V> d, bool fromFirst, MergeTree l, MergeTree r) {
        return MergeTree(std::make_shared<const Node>(
            Node{BKind::Bbr, k, std::move(d), fromFirst, std::move(l), std::move(r)}));
    }

    BKind kind() const { return node_ ? node_->kind : plain_.kind(); }
    bool isNil() const { return kind() == BKind::Bnil; }
    char32_t key() const { return node_ ? node_->key : plain_.key(); }
    const Trie<V>& data() const { return node_ ? node_->data : plain_.data(); }
    bool fromFirst() const { return node_ ? node_->fromFirst : plainFirst_; }
    MergeTree left() const { return node_ ? node_->left : MergeTree(plain_.left(), plainFirst_); }
    MergeTree right() const { return node_ ? node_->right : MergeTree(plain_.right(), plainFirst_); }

    // Both taken whole from the same storage.
    bool samePlain(const MergeTree& o) const { return !node_ && !o.node_ && plain_.sameAs(o.plain_); }

    BT toBTree() const {
        if (!node_) return plain_;
        if (node_->kind == BKind::Bleaf) return BT::leaf(node_->key, node_->data);
        return BT::branch(node_->key, node_->data, node_->left.toBTree(), node_->right.toBTree());
    }

private:
    struct Node;
    explicit MergeTree(std::shared_ptr<const Node> n) : node_(std::move(n)) {}
    BT plain_;
    bool plainFirst_ = true;
    std::shared_ptr<const Node> node_;
};

template <class V>
struct MergeTree<V>::Node {
    BKind kind;
    char32_t key;
    Trie<V> data;
    bool fromFirst;
    MergeTree left;
    MergeTree right;
};

// The merges of tables below the child trees being merged wait here: a
// merge of two tables shares one of them where it can, and otherwise gives
// a new node at once, filled in when its merge is run. So the merge goes
// down a shared key in a loop, whatever its length; it recurses only over
// the shapes of the child trees. Nothing else refers to a new node before
// it is filled, and an absent merge drops them all.
//
// idem: combine(a, a) gives a back, so operands in the same storage merge
// to themselves without a walk.
template <class V, class C>
struct MergeJobs {
    C& combine;
    bool idem;
    struct Job {
        TableAccess::NodePtr<V> target;
        Trie<V> a;  // from the first table
        Trie<V> b;  // from the second
    };
    std::vector<Job> pending;

    Trie<V> merged(const Trie<V>& a, const Trie<V>& b) {
        if (b.isNull()) return a;
        if (a.isNull()) return b;
        if (idem && a.sameAs(b)) return a;
        auto [handle, node] = TableAccess::placeholder<V>();
        pending.push_back(Job{std::move(node), a, b});
        return handle;
    }

    // Runs the waiting merges (and those they add); false as soon as
    // combine refuses.
    bool run();
};

template <class V, class C>
std::optional<MergeTree<V>> btmmergeTrees(MergeJobs<V, C>& jobs, const MergeTree<V>& x, const MergeTree<V>& y) {
    const bool idem = jobs.idem;
    using MT = MergeTree<V>;
    if (x.isNil()) return y;
    if (y.isNil()) return x;
    if (idem && x.samePlain(y)) return x;

    // The data of two entries with the same key, the first table's first.
    auto mergedData = [&]() -> std::optional<Trie<V>> {
        if (y.fromFirst() && !x.fromFirst()) return jobs.merged(y.data(), x.data());
        return jobs.merged(x.data(), y.data());
    };
    const char32_t k1 = x.key();
    const char32_t k2 = y.key();

    if (x.kind() == BKind::Bleaf && y.kind() == BKind::Bleaf) {
        if (k1 == k2) {
            auto d = mergedData();
            if (!d) return std::nullopt;
            return MT::leaf(k1, std::move(*d), true);
        }
        if (k1 < k2) return MT::branch(k2, y.data(), y.fromFirst(), x, MT(typename MT::BT(), true));
        return MT::branch(k2, y.data(), y.fromFirst(), MT(typename MT::BT(), true), x);
    }
    if (x.kind() == BKind::Bleaf) {  // y is a Bbr
        if (k1 == k2) {
            auto d = mergedData();
            if (!d) return std::nullopt;
            return MT::branch(k2, std::move(*d), true, y.left(), y.right());
        }
        if (k1 < k2) {
            auto l = btmmergeTrees(jobs, y.left(), x);
            if (!l) return std::nullopt;
            return MT::branch(k2, y.data(), y.fromFirst(), std::move(*l), y.right());
        }
        auto r = btmmergeTrees(jobs, y.right(), x);
        if (!r) return std::nullopt;
        return MT::branch(k2, y.data(), y.fromFirst(), y.left(), std::move(*r));
    }
    if (y.kind() == BKind::Bleaf) {  // x is a Bbr
        if (k1 == k2) {
            auto d = mergedData();
            if (!d) return std::nullopt;
            return MT::branch(k1, std::move(*d), true, x.left(), x.right());
        }
        if (k2 < k1) {
            auto l = btmmergeTrees(jobs, y, x.left());
            if (!l) return std::nullopt;
            return MT::branch(k1, x.data(), x.fromFirst(), std::move(*l), x.right());
        }
        auto r = btmmergeTrees(jobs, y, x.right());
        if (!r) return std::nullopt;
        return MT::branch(k1, x.data(), x.fromFirst(), x.left(), std::move(*r));
    }
    // Both are Bbr.
    if (k1 == k2) {
        auto d = mergedData();
        if (!d) return std::nullopt;
        auto l = btmmergeTrees(jobs, x.left(), y.left());
        if (!l) return std::nullopt;
        auto r = btmmergeTrees(jobs, x.right(), y.right());
        if (!r) return std::nullopt;
        return MT::branch(k1, std::move(*d), true, std::move(*l), std::move(*r));
    }
    const MT xRoot = MT::leaf(k1, x.data(), x.fromFirst());
    if (k1 < k2) {
        auto p = btmmergeTrees(jobs, xRoot, y.left());
        if (!p) return std::nullopt;
        auto q = btmmergeTrees(jobs, x.left(), *p);
        if (!q) return std::nullopt;
        return btmmergeTrees(jobs, x.right(), MT::branch(k2, y.data(), y.fromFirst(), std::move(*q), y.right()));
    }
    auto p = btmmergeTrees(jobs, xRoot, y.right());
    if (!p) return std::nullopt;
    auto q = btmmergeTrees(jobs, x.right(), *p);
    if (!q) return std::nullopt;
    return btmmergeTrees(jobs, MT::branch(k2, y.data(), y.fromFirst(), y.left(), std::move(*q)), x.left());
}

template <class V, class C>
bool MergeJobs<V, C>::run() {
    while (!pending.empty()) {
        Job j = std::move(pending.back());
        pending.pop_back();
        std::optional<V> v;
        if (j.a.value() && j.b.value()) {
            v = std::invoke(combine, *j.a.value(), *j.b.value());
            if (!v) return false;
        } else if (j.a.value()) {
            v = j.a.value();
        } else {
            v = j.b.value();
        }
        auto kids = btmmergeTrees(*this, MergeTree<V>(j.a.children(), true), MergeTree<V>(j.b.children(), false));
        if (!kids) return false;
        TableAccess::fill(*j.target, std::move(v), kids->toBTree());
    }
    return true;
}

template <class V, class C>
std::optional<Trie<V>> tmmergeNodes(C& combine, const Trie<V>& a, const Trie<V>& b, bool idem) {
    MergeJobs<V, C> jobs{combine, idem, {}};
    Trie<V> r = jobs.merged(a, b);
    if (!jobs.run()) return std::nullopt;
    return r;
}

}  // namespace detail

// The union of two tables; absent when combine(first's value, second's
// value) refuses for any shared key.
template <class C, class V>
std::optional<Trie<V>> tmmerge(C&& combine, const Trie<V>& t1, const Trie<V>& t2) {
    auto c = [&](const V& a, const V& b) -> std::optional<V> { return std::invoke(combine, a, b); };
    return detail::tmmergeNodes(c, t1, t2, false);
}

// The union of two child trees of tables, x from the first table and y from
// the second.
template <class C, class V>
std::optional<BTree<char32_t, Trie<V>>> btmmerge(C&& combine, const BTree<char32_t, Trie<V>>& x,
                                                 const BTree<char32_t, Trie<V>>& y) {
    auto c = [&](const V& a, const V& b) -> std::optional<V> { return std::invoke(combine, a, b); };
    detail::MergeJobs<V, decltype(c)> jobs{c, false, {}};
    auto r = detail::btmmergeTrees(jobs, detail::MergeTree<V>(x, true), detail::MergeTree<V>(y, false));
    if (!r || !jobs.run()) return std::nullopt;
    return r->toBTree();
}

// The union; where both hold a key, the second table's value.
template <class V>
Trie<V> tmerge(const Trie<V>& t1, const Trie<V>& t2) {
    auto c = [](const V&, const V& b) -> std::optional<V> { return b; };
    return *detail::tmmergeNodes(c, t1, t2, true);
}

template <class V>
Trie<V> toverride(const Trie<V>& t1, const Trie<V>& t2) {
    return tmerge(t1, t2);
}

// The first value when the two are equal, else absent.
template <class V>
std::optional<V> trieglue(const V& a, const V& b) {
    if (a == b) return a;
    return std::nullopt;
}

// The union when every shared key holds equal values in both tables.
template <class V>
std::optional<Trie<V>> tglue(const Trie<V>& t1, const Trie<V>& t2) {
    auto c = [](const V& a, const V& b) -> std::optional<V> { return trieglue(a, b); };
    return detail::tmmergeNodes(c, t1, t2, true);
}

// ---------------------------------------------------------------------------
// Prefix search and longest match
//
// A hit is (value, the text after the key that gave it); the single-result
// searches return the same shape with the value possibly absent. Hit lists
// are newest (longest key) first.

template <class V>
using Hit = std::pair<std::optional<V>, std::string>;
template <class V>
using Hits = List<Hit<V>>;

// The length in bytes of the longest key of t that begins text (0 when none).
template <class V>
std::size_t startMunchLength(const Trie<V>& t, std::string_view text) {
    const Trie<V>* node = &t;
    std::size_t pos = 0;
    std::size_t best = 0;
    for (;;) {
        if (node->value()) best = pos;
        if (pos == text.size()) break;
        const char32_t c = decodeUtf8At(text, pos);
        node = btfind(node->children(), c);
        if (!node) break;
    }
    return best;
}

// The longest key that text begins with, and the rest of text after it;
// ("", text) when none does (a value under the empty key changes nothing).
template <class V>
std::pair<std::string, std::string> getStartMunch(const Trie<V>& t, std::string_view text) {
    const std::size_t best = startMunchLength(t, text);
    return {std::string(text.substr(0, best)), std::string(text.substr(best))};
}

// Splits text into keys taken greedily from the left, longest first, and
// maximal runs of characters at which no key begins.
template <class V>
List<std::string> maximalMunches(const Trie<V>& t, std::string_view text) {
    std::vector<std::string> pieces;
    std::string run;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t len = startMunchLength(t, text.substr(pos));
        if (len == 0) {
            const std::size_t start = pos;
            decodeUtf8At(text, pos);
            run.append(text.substr(start, pos - start));
            continue;
        }
        if (!run.empty()) {
            pieces.push_back(std::move(run));
            run.clear();
        }
        pieces.emplace_back(text.substr(pos, len));
        pos += len;
    }
    if (!run.empty()) pieces.push_back(std::move(run));
    return List<std::string>(std::move(pieces));
}

// The sub-table under prefix (keys are the suffixes after it); tnil when
// the prefix leads out of the table.
template <class V>
Trie<V> pfxSubTrie(std::string_view prefix, const Trie<V>& t) {
    if (const Trie<V>* n = detail::findNode(t, prefix)) return *n;
    return {};
}

// All hits of the walk from t along text, put in front of hits.
template <class V>
Hits<V> psrcha(const Trie<V>& t, const Hits<V>& hits, std::string_view text) {
    std::vector<Hit<V>> found;
    const Trie<V>* node = &t;
    std::size_t pos = 0;
    while (pos < text.size()) {
        node = btfind(node->children(), decodeUtf8At(text, pos));
        if (!node) break;
        if (node->value()) found.emplace_back(node->value(), std::string(text.substr(pos)));
    }
    if (found.empty()) return hits;
    std::reverse(found.begin(), found.end());
    found.insert(found.end(), hits.begin(), hits.end());
    return Hits<V>(std::move(found));
}

// Every key that text begins with (the empty key never), longest first.
template <class V>
Hits<V> pfxsrchall(const Trie<V>& t, std::string_view text) {
    return psrcha(t, Hits<V>(), text);
}

// The longest hit of the walk from t along text, or of the earlier hits;
// without any: (no value, the text from the character without a child), or
// (t's own value, "") when the text is empty.
template <class V>
Hit<V> psrchl(const Trie<V>& t, const Hits<V>& hits, std::string_view text) {
    std::optional<Hit<V>> best;
    if (!hits.empty()) best = hits.front();
    const Trie<V>* node = &t;
    std::size_t pos = 0;
    for (;;) {
        if (pos == text.size()) {
            if (best) return *best;
            return {node->value(), std::string()};
        }
        const std::size_t at = pos;
        const Trie<V>* child = btfind(node->children(), decodeUtf8At(text, pos));
        if (!child) {
            if (best) return *best;
            return {std::nullopt, std::string(text.substr(at))};
        }
        node = child;
        if (node->value()) best = Hit<V>(node->value(), std::string(text.substr(pos)));
    }
}

template <class V>
Hit<V> pfxsrchl(const Trie<V>& t, std::string_view text) {
    return psrchl(t, Hits<V>(), text);
}

// The shortest key that text begins with: the first node entered that
// holds a value.
template <class V>
Hit<V> pfxsrchs(const Trie<V>& t, std::string_view text) {
    const Trie<V>* node = &t;
    std::size_t pos = 0;
    for (;;) {
        if (pos == text.size()) return {node->value(), std::string()};
        const std::size_t at = pos;
        const Trie<V>* child = btfind(node->children(), decodeUtf8At(text, pos));
        if (!child) return {std::nullopt, std::string(text.substr(at))};
        node = child;
        if (node->value()) return {node->value(), std::string(text.substr(pos))};
    }
}

// ---------------------------------------------------------------------------
// Text forms
//
// A table shows as one line per entry in key order: the key, blanks filling
// it to the width of the longest key, "  |->  ", the value's text (textOf),
// a line break. A table without entries shows as "{}".

// (greatest depth at which a value is stored, or 0; entries in key order,
// keys preceded by p), counting t itself as depth n.
template <class V>
std::pair<std::int32_t, TrieEntries<V>> trieFlattenD(std::int32_t n, std::string_view p, const Trie<V>& t) {
    std::vector<TrieEntry<V>> out;
    std::string prefix(p);
    const std::int32_t d = detail::flattenInto(n, prefix, t, out);
    return {d, TrieEntries<V>(std::move(out))};
}

template <class V>
std::pair<std::int32_t, TrieEntries<V>> extprefixD(std::int32_t n, std::string_view p,
                                                     const std::pair<char32_t, Trie<V>>& ct) {
    std::string prefix(p);
    appendUtf8(prefix, ct.first);
    return trieFlattenD(n + 1, prefix, ct.second);
}

// (length of the longest key, entries in key order).
template <class V>
std::pair<std::int32_t, TrieEntries<V>> flattenTrieD(const Trie<V>& t) {
    return trieFlattenD(0, "", t);
}

// One line per entry, each starting with linePrefix; keys padded to width w
// (never cut), appended to out. No entries append nothing.
template <class V>
void flatTrieShowInto(std::string& out, std::string_view linePrefix, std::int32_t w, const TrieEntries<V>& entries) {
    for (const auto& [k, v] : entries) {
        out += linePrefix;
        out += k;
        const auto len = static_cast<std::int64_t>(utf8Length(k));
        if (w > len) out.append(static_cast<std::size_t>(w - len), ' ');
        out += "  |->  ";
        out += textOf(v);
        out += '\n';
    }
}

// The same lines as a text of their own; no entries give "".
template <class V>
std::string flatTrieShow(std::string_view linePrefix, std::int32_t w, const TrieEntries<V>& entries) {
    std::string out;
    flatTrieShowInto(out, linePrefix, w, entries);
    return out;
}

template <class V>
std::string showTrie(std::string_view linePrefix, const std::pair<std::int32_t, TrieEntries<V>>& flat) {
    if (flat.second.empty()) return "{}";
    return flatTrieShow(linePrefix, flat.first, flat.second);
}

// The entries under keyPrefix, each line showing the full key.
template <class V>
std::string showSubTrie(std::string_view keyPrefix, const Trie<V>& t) {
    const auto flat = flattenTrieD(pfxSubTrie(keyPrefix, t));
    if (flat.second.empty()) return "{}";
    return flatTrieShow(keyPrefix, flat.first, flat.second);
}

// The text of a table.
template <class V>
std::string trieText(const Trie<V>& t) {
    const auto flat = flattenTrieD(t);
    if (flat.second.empty()) return "{}";
    return flatTrieShow("", flat.first, flat.second);
}

// Indented form: each entry line starts with indentation blanks (none for
// 0 or less), "{}" is never indented, and following is appended.
template <class V>
std::string trieText(std::int32_t indentation, const Trie<V>& t, std::string_view following) {
    const auto flat = flattenTrieD(t);
    std::string out;
    if (flat.second.empty()) out = "{}";
    else
        out = flatTrieShow(std::string(static_cast<std::size_t>(std::max<std::int32_t>(indentation, 0)), ' '),
                           flat.first, flat.second);
    out += following;
    return out;
}

template <class V>
std::string textOf(const Trie<V>& t) {
    return trieText(t);
}

// n full stops and a blank; a negative depth is a fatal stop.
std::string indent(std::int32_t n);

// indent n, the key's text, " -> ", the data's text, a line break.
template <class K, class D>
std::string showItem(std::int32_t n, const K& k, const D& d) {
    return indent(n) + textOf(k) + " -> " + textOf(d) + "\n";
}

// The entries in key order, each at its depth below n; Bnil gives "".
template <class K, class D>
std::string showTree(std::int32_t n, const BTree<K, D>& t) {
    switch (t.kind()) {
        case BKind::Bnil:
            return "";
        case BKind::Bleaf:
            return showItem(n, t.key(), t.data());
        case BKind::Bbr:
            return showTree(n + 1, t.left()) + showItem(n, t.key(), t.data()) + showTree(n + 1, t.right());
    }
    fatal("showTree: no such tree form");
}

// Outline of a child tree; "NIL" for the empty tree.
template <class K, class D>
std::string btreeText(const BTree<K, D>& t) {
    if (t.isNil()) return "NIL";
    return showTree(0, t);
}

// Indented form: the indentation is ignored, following is appended.
template <class K, class D>
std::string btreeText(std::int32_t, const BTree<K, D>& t, std::string_view following) {
    return btreeText(t) + std::string(following);
}

template <class K, class D>
std::string textOf(const BTree<K, D>& t) {
    return btreeText(t);
}

// ---------------------------------------------------------------------------
// Rings: a circular list with a current item. `before` holds the items
// before the current one, nearest first; `after` the current item and those
// after it, in ring order. Well-formed unless `after` is empty while
// `before` is not.

template <class T>
struct Ring {
    List<T> before;
    List<T> after;

    friend bool operator==(const Ring&, const Ring&) = default;
};

// The current item is the first of the list.
template <class T>
Ring<T> buildRing(const List<T>& items) {
    return {List<T>(), items};
}

// One step forward, wrapping from the last item to the first.
template <class T>
Ring<T> rotateCW(const Ring<T>& r) {
    if (r.after.empty()) return r;
    if (r.after.size() > 1) return {cons(r.after.front(), r.before), ttail(r.after)};
    std::vector<T> all = cons(r.after.front(), r.before).toVector();
    std::reverse(all.begin(), all.end());
    return {List<T>(), List<T>(std::move(all))};
}

// One step back, wrapping from the first item to the last.
template <class T>
Ring<T> rotateACW(const Ring<T>& r) {
    if (r.after.empty()) return r;
    if (!r.before.empty()) return {ttail(r.before), cons(r.before.front(), r.after)};
    // The last item becomes current; all others go before it, nearest first.
    std::vector<T> others;
    others.reserve(r.after.size() - 1);
    for (std::size_t i = r.after.size() - 1; i-- > 0;) others.push_back(r.after[i]);
    return {List<T>(std::move(others)), List<T>{r.after.back()}};
}

template <class T>
bool invRing(const Ring<T>& r) {
    return !r.after.empty() || r.before.empty();
}

// (items in ring order, 1-based position of the current item); (empty, 0)
// without a current item.
template <class T>
std::pair<List<T>, std::int32_t> ringToList(const Ring<T>& r) {
    if (r.after.empty()) return {List<T>(), 0};
    std::vector<T> all = r.before.toVector();
    std::reverse(all.begin(), all.end());
    all.insert(all.end(), r.after.begin(), r.after.end());
    return {List<T>(std::move(all)), static_cast<std::int32_t>(r.before.size() + 1)};
}

}  // namespace pel
