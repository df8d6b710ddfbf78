/*
 * Exercises string-keyed tables built as tries: each node has an optional value and a binary
 * search tree of children, keyed by code point. That search tree is not rebalanced, so its shape
 * records the order of entry, and table equality compares shape as well as entries. The helpers
 * therefore offer two views: asMap compares entries alone, while shape and wellShaped look at the
 * tree itself. The tests move from entering and merging to prefix search, text output and
 * ordering, and end with the separate Ring type.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/Tables.h"
#include "core/Utilities.h"

using namespace pel;

namespace {

using T = Trie<int>;
using Kids = T::Children;

// Compact outline of a child tree's shape, keys only:
// "-" for Bnil, "a" for Bleaf a, "b(L,R)" for Bbr b L R.
std::string shape(const Kids& t) {
    switch (t.kind()) {
        case BKind::Bnil:
            return "-";
        case BKind::Bleaf:
            return encodeUtf8(t.key());
        case BKind::Bbr:
            return encodeUtf8(t.key()) + "(" + shape(t.left()) + "," + shape(t.right()) + ")";
    }
    // The switch has no default, so a kind outside the three forms lands here instead of running
    // off the end without a return value.
    fatal("shape: unknown tree form");
}

// The last pair is entered first, so the first of two equal keys wins and the tree shape is the
// reverse of what enterInOrder gives for the same list.
T build(std::initializer_list<std::pair<std::string, int>> kvs) { return lbuild(TrieEntries<int>(kvs)); }

// Enters the keys one by one with tupdate, in the order given.
T enterInOrder(const std::vector<std::string>& keys, int v = 0) {
    // Each tupdate returns a new table, so the result has to be assigned back. All keys receive
    // the same value v.
    T t;
    for (const auto& k : keys) t = tupdate(k, v, t);
    return t;
}

// A table holding only its own value: the data of a child-tree entry.
T val(int v) { return T(v, Kids()); }

// Drops the tree shape, so tables with the same entries but different histories compare equal
// through it.
std::map<std::string, int> asMap(const T& t) {
    std::map<std::string, int> m;
    for (const auto& [k, v] : flattenTrie(t)) m[k] = v;
    return m;
}

// Declared ahead because the two checks call each other: a child tree holds tables, and each table
// holds a child tree.
bool wellShapedTrie(const T& t);

// Search-tree order holds and no Bbr has two empty subtrees.
bool wellShaped(const Kids& t, std::optional<char32_t> lo = {}, std::optional<char32_t> hi = {}) {
    if (t.isNil()) return true;
    // Both bounds are exclusive, so a key repeated further down fails too. In the left subtree of
    // 'b', hi is 'b', and either 'b' or 'c' there is rejected. A missing bound, as at the root,
    // rejects nothing.
    if ((lo && t.key() <= *lo) || (hi && t.key() >= *hi)) return false;
    // A node without subtrees has to be a Bleaf, because equality tells it apart from a Bbr with
    // two empty sides.
    if (t.isBranch() && t.left().isNil() && t.right().isNil()) return false;
    // The nested table starts again without bounds, since its keys are the next characters of the
    // string and unrelated to this level.
    if (!wellShapedTrie(t.data())) return false;
    return wellShaped(t.left(), lo, t.key()) && wellShaped(t.right(), t.key(), hi);
}

}  // namespace

namespace {
bool wellShapedTrie(const T& t) { return wellShaped(t.children()); }
}  // namespace

// ---------------------------------------------------------------------------
// Entry, lookup, removal

TEST(Trie, EmptyKeyAndPrefixKeys) {
    T t;
    EXPECT_TRUE(isEmptyTrie(t));
    EXPECT_FALSE(tlookup(t, "").has_value());
    t = tupdate("abc", 3, t);
    // Entering "abc" also makes the nodes for "a" and "ab", but they carry no value, so looking
    // them up finds nothing.
    EXPECT_FALSE(tlookup(t, "ab").has_value());
    EXPECT_FALSE(tlookup(t, "abcd").has_value());
    t = tupdate("ab", 2, t);
    t = tupdate("", 0, t);
    EXPECT_EQ(tlookup(t, ""), 0);
    EXPECT_EQ(tlookup(t, "ab"), 2);
    EXPECT_EQ(tlookup(t, "abc"), 3);
    // Listing puts a key before its extensions and siblings in ascending order, whatever the order
    // of entry was.
    EXPECT_EQ(flattenTrie(t), (TrieEntries<int>{{"", 0}, {"ab", 2}, {"abc", 3}}));
    EXPECT_EQ(trieDom(t), (List<std::string>{"", "ab", "abc"}));
    EXPECT_EQ(trieRng(t), (List<int>{0, 2, 3}));
}

TEST(Trie, ListBuildsFirstPairWins) {
    EXPECT_EQ(tlookup(build({{"k", 1}, {"k", 2}}), "k"), 1);
    // The listed pairs override what the table already holds, so 5 replaces 0.
    EXPECT_EQ(tlookup(lupdate(build({{"k", 0}}), {{"k", 5}}), "k"), 5);
    // lflipupdate takes (value, key) pairs, with the same rule.
    T f = lflipupdate(T(), {{1, "k"}, {2, "k"}, {3, "j"}});
    EXPECT_EQ(asMap(f), (std::map<std::string, int>{{"j", 3}, {"k", 1}}));
    EXPECT_EQ(mkflipentry(std::pair<int, std::string>{7, "z"}, f), mkentry({"z", 7}, f));
}

TEST(Trie, ChildTreeShapesFollowInsertionOrder) {
    // lbuild enters the last pair first.
    EXPECT_EQ(shape(build({{"a", 1}, {"b", 2}, {"c", 3}}).children()), "c(b(a,-),-)");
    // Ascending entry gives a chain leaning right, with no rebalancing. Depth can therefore equal
    // the number of children.
    EXPECT_EQ(shape(enterInOrder({"a", "b", "c"}).children()), "a(-,b(-,c))");
    EXPECT_EQ(shape(enterInOrder({"b", "a", "c"}).children()), "b(a,c)");
    // Updating an existing key keeps every node in place.
    EXPECT_EQ(shape(tupdate("a", 9, enterInOrder({"b", "a", "c"})).children()), "b(a,c)");
    // Same entries, different history: unequal tables.
    EXPECT_NE(enterInOrder({"a", "b"}), enterInOrder({"b", "a"}));
    // Compared as maps, the two tables are equal again, which places the difference above in the
    // shape alone.
    EXPECT_EQ(asMap(enterInOrder({"a", "b"})), asMap(enterInOrder({"b", "a"})));
}

TEST(Trie, OneNodePerCodePoint) {
    T t = tupdate("αβ", 1, T());
    // Each letter takes two bytes in UTF-8, yet the key makes two nodes and not four. The root has
    // a single leaf child, whose data is the table for the rest of the key.
    ASSERT_TRUE(t.children().isLeaf());
    EXPECT_EQ(t.children().key(), U'α');
    EXPECT_EQ(t.children().data().children().key(), U'β');
    EXPECT_EQ(tlookup(t, "αβ"), 1);
    EXPECT_FALSE(tlookup(t, "\xCE").has_value());  // the first byte alone is no key
    // Bytes that are not UTF-8 still make distinct keys that list back unchanged.
    T b = build({{"\xFF", 1}, {"\xFE\x41", 2}});
    EXPECT_EQ(trieDom(b), (List<std::string>{"\xFE\x41", "\xFF"}));
}

TEST(Trie, CombiningEntries) {
    // Not symmetric on purpose: 12 shows that the old value 1 came first, and 21 would show that
    // the new value 2 did.
    auto tenfold = [](int a, int b) { return 10 * a + b; };
    T t = build({{"k", 1}});
    EXPECT_EQ(tlookup(tenter(tenfold, "k", 2, t), "k"), 12);
    // An existing value stays with tdowndate; the new one is used just where the key is absent, as
    // for "j".
    EXPECT_EQ(tlookup(tdowndate("k", 2, t), "k"), 1);
    EXPECT_EQ(tlookup(tdowndate("j", 2, t), "j"), 2);
    EXPECT_EQ(tlookup(mkrentry(tenfold, {"k", 2}, t), "k"), 12);
    // mtenter calls combine (new, old).
    auto m = mtenter([&](int nw, int old) -> std::optional<int> { return tenfold(nw, old); }, "k", 2, t);
    ASSERT_TRUE(m);
    EXPECT_EQ(tlookup(*m, "k"), 21);
    // lrbuild: the last pair enters first, each earlier one combines as the new value.
    EXPECT_EQ(tlookup(lrbuild(tenfold, TrieEntries<int>{{"k", 1}, {"k", 2}, {"k", 3}}), "k"), 321);
    EXPECT_EQ(tlookup(lrenter(tenfold, t, {{"k", 2}}), "k"), 12);
}

TEST(Trie, MtenterRefusal) {
    int calls = 0;
    auto refuse = [&](int, int) -> std::optional<int> {
        ++calls;
        return std::nullopt;
    };
    T t = build({{"abc", 1}});
    // The path for "ab" exists, but 'd' is new, so there is no old value to combine and the
    // refusing function is not asked.
    auto fresh = mtenter(refuse, "abd", 2, t);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tlookup(*fresh, "abd"), 2);
    auto fill = mtenter(refuse, "ab", 2, t);  // a node on the path without a value
    ASSERT_TRUE(fill);
    EXPECT_EQ(calls, 0);
    // Now an old value exists, combine refuses, and the whole call yields nothing instead of a
    // table.
    EXPECT_FALSE(mtenter(refuse, "abc", 2, t).has_value());
    EXPECT_EQ(calls, 1);
}

TEST(Trie, BlankLeavesEmptyNodes) {
    T t = build({{"ab", 1}, {"c", 2}});
    EXPECT_TRUE(tblank("x", t).sameAs(t));
    // The key runs past the stored "ab". As nothing is removed, the very same table comes back and
    // no node is copied.
    EXPECT_TRUE(tblank("abc", t).sameAs(t));
    T one = build({{"ab", 1}});
    T gone = tblank("ab", one);
    // The nodes for 'a' and 'b' stay behind without values. The table thus lists nothing and
    // prints as "{}", yet it is neither empty by isEmptyTrie nor equal to a fresh table.
    EXPECT_FALSE(isEmptyTrie(gone));
    EXPECT_TRUE(flattenTrie(gone).empty());
    EXPECT_FALSE(tlookup(gone, "ab").has_value());
    EXPECT_NE(gone, T());
    EXPECT_EQ(trieText(gone), "{}");
    // Blanking the empty key of the empty table is the empty table again.
    EXPECT_TRUE(isEmptyTrie(tblank("", T())));
}

TEST(Trie, EnteringSharesUntouchedParts) {
    T t = build({{"abc", 1}, {"xyz", 2}});
    T u = tupdate("abd", 3, t);
    const T* x0 = btfind(t.children(), U'x');
    const T* x1 = btfind(u.children(), U'x');
    // The pointers are null when the character is missing, so this has to hold before they are
    // followed below.
    ASSERT_TRUE(x0 && x1);
    // Entering "abd" rebuilds the path under 'a' alone; the table under 'x' is the same object in
    // both.
    EXPECT_TRUE(x0->sameAs(*x1));
    EXPECT_EQ(tlookup(t, "abd"), std::nullopt);  // the argument is unchanged
}

TEST(Trie, LookupsOverSeveralTables) {
    List<T> ts{build({{"a", 1}}), build({{"k", 2}}), build({{"k", 3}})};
    // The first table in the list that has the key wins, so 2 hides the 3 of the later table.
    EXPECT_EQ(tslookup(ts, "k"), 2);
    EXPECT_EQ(tslookup(List<T>(), "k"), std::nullopt);
    EXPECT_TRUE(sslookup(ts, "a"));
    EXPECT_FALSE(sslookup(ts, "z"));
    EXPECT_TRUE(slookup(ts[0], "a"));
    T t = build({{"a", 1}, {"b", 2}});
    // Asking for no keys succeeds with an empty list, which differs from the nullopt that one
    // missing key causes below. Repeated keys are answered each time.
    EXPECT_EQ(tlookupall(t, {}), List<int>{});
    EXPECT_EQ(tlookupall(t, {"b", "a", "b"}), (List<int>{2, 1, 2}));
    EXPECT_EQ(tlookupall(t, {"a", "z"}), std::nullopt);
}

TEST(Trie, MapKeepsKeysAndShape) {
    T t = tblank("ab", build({{"ab", 1}, {"b", 2}, {"", 3}}));
    auto s = tmap([](int v) { return std::to_string(v * 2); }, t);
    EXPECT_EQ(flattenTrie(s), (TrieEntries<std::string>{{"", "6"}, {"b", "4"}}));
    // Equality is structural, so this holds only if the valueless node left by tblank is rebuilt
    // as well.
    EXPECT_EQ(tmap([](int v) { return v; }, t), t);  // the blanked nodes survive too
    EXPECT_EQ(trieFlatten("p", build({{"a", 1}})), (TrieEntries<int>{{"pa", 1}}));
    // The character goes behind the prefix and before the keys of its table: the empty key becomes
    // "pq" and "r" becomes "pqr".
    EXPECT_EQ(extprefix("p", std::pair<char32_t, T>{U'q', build({{"", 1}, {"r", 2}})}),
              (TrieEntries<int>{{"pq", 1}, {"pqr", 2}}));
    Trie<Unit> names = sbuild({"x", "y"});
    EXPECT_TRUE(slookup(names, "y"));
    EXPECT_FALSE(slookup(names, "z"));
}

// ---------------------------------------------------------------------------
// Child trees

TEST(BTree, BalancedBuildShapes) {
    using B = BTree<char32_t, int>;
    auto sh = [](const B& t) {
        // A lambda cannot call itself by name, so the recursion goes through a std::function that
        // it captures by reference.
        std::function<std::string(const B&)> go = [&](const B& b) -> std::string {
            if (b.isNil()) return "-";
            if (b.isLeaf()) return encodeUtf8(b.key());
            return encodeUtf8(b.key()) + "(" + go(b.left()) + "," + go(b.right()) + ")";
        };
        return go(t);
    };
    using P = List<std::pair<char32_t, int>>;
    EXPECT_EQ(sh(bbuild(P{})), "-");
    EXPECT_EQ(sh(bbuild(P{{U'a', 1}})), "a");
    EXPECT_EQ(sh(bbuild(P{{U'b', 2}, {U'a', 1}})), "a(-,b)");
    // Three pairs give a chain with 'a' on top, not a tree around 'b'. With four pairs, 'b'
    // becomes the root and has one key on its left and two on its right.
    EXPECT_EQ(sh(bbuild(P{{U'c', 3}, {U'a', 1}, {U'b', 2}})), "a(-,b(-,c))");
    EXPECT_EQ(sh(bbuild(P{{U'd', 4}, {U'b', 2}, {U'a', 1}, {U'c', 3}})), "b(a,c(-,d))");
    // The pairs are sorted first, so with distinct keys the input order does not affect the shape.
    EXPECT_EQ(bbuild(P{{U'd', 4}, {U'b', 2}, {U'a', 1}, {U'c', 3}}),
              bbuild(P{{U'a', 1}, {U'b', 2}, {U'c', 3}, {U'd', 4}}));
    // Repeated keys stay; look-up meets the first on its path from the root.
    B rep = bbuild(P{{U'k', 2}, {U'k', 1}});
    EXPECT_EQ(inorder(rep), (P{{U'k', 1}, {U'k', 2}}));
    EXPECT_EQ(btlookup(rep, U'k'), 1);
}

TEST(BTree, EnterLookupAndMap) {
    using B = BTree<int, std::string>;
    // The calls run from the inside out: 3 is entered first, then 1, then 2.
    B t = btupdate(2, "b", btupdate(1, "a", btupdate(3, "c", B())));
    EXPECT_EQ(btlookup(t, 1), "a");
    EXPECT_EQ(btlookup(t, 4), std::nullopt);
    EXPECT_EQ(btlookup(btdowndate(1, "z", t), 1), "a");
    EXPECT_EQ(btlookup(btupdate(1, "z", t), 1), "z");
    auto lens = btmap([](const std::string& s) { return static_cast<int>(s.size()); }, t);
    EXPECT_EQ(inorder(lens), (List<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}}));
    // A leaf is never a branch with two empty subtrees.
    EXPECT_NE(Bleaf(1, std::string("a")), Bbr(1, std::string("a"), B(), B()));
    // The form decides before the key, so a leaf with key 9 is less than a branch with key 1. The
    // next line puts the empty tree below a leaf.
    EXPECT_LT(Bleaf(9, std::string("z")), Bbr(1, std::string("a"), B(), B()));
    EXPECT_LT(B(), Bleaf(1, std::string("a")));
}

// ---------------------------------------------------------------------------
// Merging

TEST(Merge, EmptyOperandsShareTheOther) {
    T t = build({{"ab", 1}, {"c", 2}});
    // Identity is checked, not just equality: with one empty operand nothing is rebuilt.
    EXPECT_TRUE(tmerge(t, T()).sameAs(t));
    EXPECT_TRUE(tmerge(T(), t).sameAs(t));
}

TEST(Merge, SecondTableWinsAndTopStays) {
    T m = tmerge(build({{"a", 1}, {"b", 2}}), build({{"a", 3}}));
    EXPECT_EQ(asMap(m), (std::map<std::string, int>{{"a", 3}, {"b", 2}}));
    // The first table has 'b' on top because its last pair was entered first. Merging in the leaf
    // 'a' replaces a value without moving a node.
    EXPECT_EQ(shape(m.children()), "b(a,-)");
    EXPECT_EQ(toverride(build({{"a", 1}}), build({{"a", 3}})), tmerge(build({{"a", 1}}), build({{"a", 3}})));
}

TEST(Merge, ChildTreeShapes) {
    const Kids nil;
    // Every key carries its own code as value, so the cases differ in shape alone.
    auto leaf = [](char32_t k) { return Kids::leaf(k, val(static_cast<int>(k))); };
    auto br = [](char32_t k, Kids l, Kids r) { return Kids::branch(k, val(static_cast<int>(k)), l, r); };
    struct Case {
        Kids x, y;
        std::string want;
    };
    // With two leaves the second one ends on top. A leaf merged with a branch goes into the
    // branch, whichever side it came from. Two branches with different roots put the second root
    // on top, as 'c' in the fifth row. Equal roots merge side by side: in the last row the right
    // halves 'c' and 'd' give d(c,-), just as the first row gives b(a,-).
    const std::vector<Case> cases = {
        {leaf('a'), leaf('b'), "b(a,-)"},
        {leaf('b'), leaf('a'), "a(-,b)"},
        {leaf('c'), br('b', leaf('a'), nil), "b(a,c)"},
        {br('b', leaf('a'), nil), leaf('c'), "b(a,c)"},
        {br('a', nil, leaf('b')), br('c', nil, leaf('d')), "c(b(a,-),d)"},
        {br('c', nil, leaf('d')), br('a', nil, leaf('b')), "a(-,b(-,d(c,-)))"},
        {leaf('a'), leaf('a'), "a"},
        {br('b', leaf('a'), leaf('c')), br('b', nil, leaf('d')), "b(a,d(c,-))"},
    };
    auto keepSecond = [](int, int b) -> std::optional<int> { return b; };
    for (const auto& c : cases) {
        auto m = btmmerge(keepSecond, c.x, c.y);
        ASSERT_TRUE(m);
        EXPECT_EQ(shape(*m), c.want) << shape(c.x) << " with " << shape(c.y);
    }
}

TEST(Merge, CombineGetsFirstTableValueFirstThroughExchangedSteps) {
    // The second table's child tree is c(b,-); the first's leaf b is merged
    // into c's left subtree with the operands exchanged.
    T t1 = build({{"b", 1}});
    T t2 = enterInOrder({"c", "b"}, 2);
    auto r = tmmerge([](int a, int b) -> std::optional<int> { return 10 * a + b; }, t1, t2);
    ASSERT_TRUE(r);
    // The first table has 1 and the second 2, so 10 * 1 + 2 = 12. A result of 21 would mean that
    // the exchange of operands had reached combine.
    EXPECT_EQ(tlookup(*r, "b"), 12);
}

TEST(Merge, RandomTablesMergeAsMaps) {
    // Values of the first table are below 1000, of the second 1000 and up;
    // every combine call must see them in that order.
    std::mt19937 rng(7);
    // Keys have zero to three letters out of six, which allows 1 + 6 + 36 + 216 = 259 of them,
    // including the empty key. So small a range makes repeated keys and shared prefixes likely.
    std::uniform_int_distribution<int> len(0, 3), ch(0, 5), n(0, 12);
    auto randomTable = [&](int base) {
        T t;
        std::map<std::string, int> m;
        const int count = n(rng);
        for (int i = 0; i < count; ++i) {
            std::string k;
            // The length is drawn once, in the loop's start, and not again for each letter.
            for (int j = len(rng); j > 0; --j) k += static_cast<char>('a' + ch(rng));
            t = tupdate(k, base + i, t);
            // The map overwrites a repeated key just as tupdate does, so it remains an exact model
            // of the table.
            m[k] = base + i;
        }
        return std::pair(t, m);
    };
    for (int round = 0; round < 300; ++round) {
        const auto r1 = randomTable(0);
        const auto r2 = randomTable(1000);
        const T& t1 = r1.first;
        const T& t2 = r2.first;
        const std::map<std::string, int>& m1 = r1.second;
        const std::map<std::string, int>& m2 = r2.second;
        bool ordered = true;
        auto r = tmmerge(
            [&](int a, int b) -> std::optional<int> {
                ordered = ordered && a < 1000 && b >= 1000;
                // Values of the first table reach at most 11 and those of the second 1011, so both
                // can be read off the result: 5 and 1003 give 51003.
                return a * 10000 + b;
            },
            t1, t2);
        ASSERT_TRUE(r);
        EXPECT_TRUE(ordered);
        // Both models start from the first table. Keys found there alone stay as they are, and the
        // loop adds or changes those of the second.
        std::map<std::string, int> combined = m1, overridden = m1;
        for (const auto& kv : m2) {
            combined[kv.first] = m1.count(kv.first) ? m1.at(kv.first) * 10000 + kv.second : kv.second;
            overridden[kv.first] = kv.second;
        }
        EXPECT_EQ(asMap(*r), combined);
        // Matching entries would not reveal a misplaced node or a Bbr without subtrees, so the
        // shape is checked separately.
        EXPECT_TRUE(wellShapedTrie(*r));
        const T plain = tmerge(t1, t2);
        EXPECT_EQ(asMap(plain), overridden);
        EXPECT_TRUE(wellShapedTrie(plain));
    }
}

TEST(Merge, Glue) {
    // Glueing accepts a shared key when both values agree, and otherwise gives no table at all.
    EXPECT_FALSE(tglue(build({{"x", 1}}), build({{"x", 2}})).has_value());
    auto g = tglue(build({{"x", 1}}), build({{"x", 1}, {"y", 2}}));
    ASSERT_TRUE(g);
    EXPECT_EQ(asMap(*g), (std::map<std::string, int>{{"x", 1}, {"y", 2}}));
    EXPECT_TRUE(tglue(build({{"p", 1}}), build({{"q", 2}})).has_value());
    EXPECT_EQ(trieglue(1, 1), 1);
    EXPECT_EQ(trieglue(1, 2), std::nullopt);
    T t = build({{"ab", 1}, {"ac", 2}});
    EXPECT_EQ(tglue(t, t), t);
}

TEST(Merge, RefusalDeepDownFailsTheWholeMerge) {
    T t1 = build({{"a", 1}, {"bcd", 2}, {"e", 3}});
    T t2 = build({{"a", 1}, {"bcd", 9}, {"f", 4}});
    int calls = 0;
    auto r = tmmerge(
        [&](int a, int b) -> std::optional<int> {
            ++calls;
            if (a != b) return std::nullopt;
            return a;
        },
        t1, t2);
    // "a" agrees and "e" and "f" have no counterpart, but 2 against 9 under "bcd" leaves no
    // partial result.
    EXPECT_FALSE(r.has_value());
    // Just a lower bound, because whether "a" is combined before the clash depends on the order of
    // the walk.
    EXPECT_GE(calls, 1);
    int none = 0;
    auto disjoint = tmmerge(
        [&](int a, int) -> std::optional<int> {
            ++none;
            return a;
        },
        build({{"a", 1}, {"bc", 2}}), build({{"b", 3}, {"bd", 4}}));
    ASSERT_TRUE(disjoint);
    // Both tables have a node for 'b', but in the first it has no value, so 3 is taken over
    // without a call.
    EXPECT_EQ(none, 0);
    EXPECT_EQ(asMap(*disjoint).size(), 4u);
}

// ---------------------------------------------------------------------------
// Prefix search and longest match

TEST(PrefixSearch, StartMunch) {
    T t = build({{"a", 1}, {"abc", 2}});
    using R = std::pair<std::string, std::string>;
    // The walk reaches "ab" and fails at 'd'. It falls back to the last node with a value, "a",
    // and returns "bd" as the rest.
    EXPECT_EQ(getStartMunch(t, "abd"), (R{"a", "bd"}));
    EXPECT_EQ(getStartMunch(t, "abcd"), (R{"abc", "d"}));
    EXPECT_EQ(getStartMunch(t, ""), (R{"", ""}));
    EXPECT_EQ(getStartMunch(t, "xa"), (R{"", "xa"}));
    // A value under the empty key does not change the answer: no character is consumed either way.
    EXPECT_EQ(getStartMunch(tupdate("", 0, t), "xa"), (R{"", "xa"}));
}

TEST(PrefixSearch, MaximalMunches) {
    T syms = build({{"<", 1}, {"<=", 2}, {"=", 3}, {"==", 4}});
    struct Case {
        T table;
        std::string text;
        List<std::string> want;
    };
    // Matching is greedy from the left: "<==" gives "<=" and then "=", not "<" and "==".
    // Characters that start no symbol are gathered into one piece, so "ab" stays whole, and so
    // does "abx", where the match for "abc" breaks off.
    const std::vector<Case> cases = {
        {syms, "", {}},
        {syms, "<==x=", {"<=", "=", "x", "="}},
        {syms, "ab", {"ab"}},
        {syms, "==", {"=="}},
        {syms, "a<b", {"a", "<", "b"}},
        {build({{"abc", 1}}), "abx", {"abx"}},
        {build({{"<", 1}, {"<=", 2}, {"=>", 3}}), "<=>", {"<=", ">"}},
        {build({{"→", 1}}), "x→→y", {"x", "→", "→", "y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(maximalMunches(c.table, c.text), c.want) << c.text;
}

TEST(PrefixSearch, AllHitsLongestFirst) {
    T t = build({{"a", 1}, {"ab", 2}, {"abc", 3}, {"", 0}});
    // The value 0 under the empty key is missing from the hits, although the table holds it.
    EXPECT_EQ(pfxsrchall(t, "abcd"), (Hits<int>{{3, "d"}, {2, "cd"}, {1, "bcd"}}));
    EXPECT_TRUE(pfxsrchall(t, "").empty());
    EXPECT_TRUE(pfxsrchall(t, "x").empty());
    // Earlier hits stay behind the new ones.
    EXPECT_EQ(psrcha(t, Hits<int>{{9, "zz"}}, "a"), (Hits<int>{{1, ""}, {9, "zz"}}));
}

TEST(PrefixSearch, LongestAndShortestHit) {
    using H = Hit<int>;
    T only = build({{"abc", 1}});
    // Without a hit, the rest starts where the walk stopped and not at the start of the text: 'a'
    // and 'b' are consumed here, so "x" is left.
    EXPECT_EQ(pfxsrchl(only, "abx"), (H{std::nullopt, "x"}));
    EXPECT_EQ(pfxsrchl(only, "ab"), (H{std::nullopt, ""}));
    EXPECT_EQ(pfxsrchl(only, "xyz"), (H{std::nullopt, "xyz"}));
    T t = build({{"a", 1}, {"abc", 3}, {"", 0}});
    EXPECT_EQ(pfxsrchl(t, "abcd"), (H{3, "d"}));
    EXPECT_EQ(pfxsrchs(t, "abcd"), (H{1, "bcd"}));
    // With a hit, the rest starts right behind it, so the 'b' that was walked past comes back.
    EXPECT_EQ(pfxsrchl(t, "abd"), (H{1, "bd"}));
    // The empty key's value only for the empty text.
    EXPECT_EQ(pfxsrchl(t, ""), (H{0, ""}));
    EXPECT_EQ(pfxsrchs(t, ""), (H{0, ""}));
    EXPECT_EQ(pfxsrchl(t, "x"), (H{std::nullopt, "x"}));
    EXPECT_EQ(pfxsrchs(t, "x"), (H{std::nullopt, "x"}));
    EXPECT_EQ(pfxsrchs(only, "abx"), (H{std::nullopt, "x"}));
    EXPECT_EQ(pfxsrchs(only, "ab"), (H{std::nullopt, ""}));
    // An earlier hit stands when the walk finds nothing longer.
    EXPECT_EQ(psrchl(only, Hits<int>{{7, "q"}}, "x"), (H{7, "q"}));
}

TEST(PrefixSearch, SubTable) {
    T t = build({{"abc", 1}, {"abd", 2}});
    // The keys of the result have lost the prefix: "abc" is found under "c".
    EXPECT_EQ(asMap(pfxSubTrie("ab", t)), (std::map<std::string, int>{{"c", 1}, {"d", 2}}));
    EXPECT_TRUE(isEmptyTrie(pfxSubTrie("x", t)));
    EXPECT_TRUE(pfxSubTrie("", t).sameAs(t));
}

// ---------------------------------------------------------------------------
// Text forms

TEST(TableText, Lines) {
    // Keys are padded to the widest one, here three characters, and two spaces follow before the
    // arrow.
    EXPECT_EQ(trieText(build({{"a", 1}, {"abc", 2}, {"b", 3}})),
              "a    |->  1\n"
              "abc  |->  2\n"
              "b    |->  3\n");
    EXPECT_EQ(trieText(T()), "{}");
    // The last argument is text to append. It follows "{}" too, which gets no indentation.
    EXPECT_EQ(trieText(4, T(), "x"), "{}x");
    EXPECT_EQ(trieText(build({{"", 7}})), "  |->  7\n");
    EXPECT_EQ(trieText(2, build({{"a", 1}, {"bb", 2}}), "!"), "  a   |->  1\n  bb  |->  2\n!");
    // A negative indentation acts like zero here, whereas indent itself stops on one.
    EXPECT_EQ(trieText(-3, build({{"a", 1}}), ""), "a  |->  1\n");
    // Width counts characters, not bytes.
    EXPECT_EQ(trieText(build({{"αβ", 1}, {"x", 2}})), "x   |->  2\nαβ  |->  1\n");
    // Nested tables and lists of tables.
    Trie<List<T>> nested = tupdate("k", List<T>{T(), build({{"a", 1}})}, Trie<List<T>>());
    // An inner table ends its line with a newline, which is why the closing bracket stands on a
    // line of its own.
    EXPECT_EQ(trieText(nested), "k  |->  [{},a  |->  1\n]\n");
    EXPECT_EQ(trieText(tupdate("s", std::string("v"), Trie<std::string>())), "s  |->  \"v\"\n");
}

TEST(TableText, FlattenWithWidths) {
    using Flat = std::pair<std::int32_t, TrieEntries<int>>;
    EXPECT_EQ(flattenTrieD(T()), (Flat{0, {}}));
    EXPECT_EQ(flattenTrieD(build({{"x", 1}, {"xyz", 2}})), (Flat{3, {{"x", 1}, {"xyz", 2}}}));
    EXPECT_EQ(flattenTrieD(build({{"", 1}})), (Flat{0, {{"", 1}}}));
    EXPECT_EQ(trieFlattenD(5, "p", build({{"", 1}})), (Flat{5, {{"p", 1}}}));
    // The number passed in is the width so far and is not measured from "p": 5 plus one each for
    // 'q' and 'r' gives 7, though "pqr" has three characters.
    EXPECT_EQ(extprefixD(5, "p", std::pair<char32_t, T>{U'q', build({{"r", 1}})}), (Flat{7, {{"pqr", 1}}}));
    // A width smaller than the key adds no padding and cuts nothing off.
    EXPECT_EQ(flatTrieShow("> ", 1, TrieEntries<int>{{"abc", 1}}), "> abc  |->  1\n");
    // No entries give no text here; the "{}" for an empty table comes from showTrie.
    EXPECT_EQ(flatTrieShow("", 3, TrieEntries<int>{}), "");
    EXPECT_EQ(showTrie("", Flat{0, {}}), "{}");
    EXPECT_EQ(showTrie("- ", Flat{2, {{"a", 1}}}), "- a   |->  1\n");
}

TEST(TableText, SubTable) {
    T t = build({{"abc", 1}, {"abde", 2}, {"x", 3}});
    // The printed keys keep the prefix, unlike those of pfxSubTrie.
    EXPECT_EQ(showSubTrie("ab", t), "abc   |->  1\nabde  |->  2\n");
    EXPECT_EQ(showSubTrie("q", t), "{}");
}

TEST(TableText, ChildTreeOutline) {
    using B = BTree<char32_t, std::string>;
    EXPECT_EQ(btreeText(B()), "NIL");
    EXPECT_EQ(btreeText(Bleaf(U'k', std::string("v"))), " 'k' -> \"v\"\n");
    // The left subtree is printed before its parent, one level deeper and so with one more dot.
    // The empty right side adds no line.
    EXPECT_EQ(btreeText(Bbr(U'b', std::string("X"), Bleaf(U'a', std::string("Y")), B())),
              ". 'a' -> \"Y\"\n 'b' -> \"X\"\n");
    EXPECT_EQ(btreeText(3, B(), "+"), "NIL+");
    EXPECT_EQ(textOf(U'\''), "'\\''");
    EXPECT_EQ(indent(0), " ");
    EXPECT_EQ(indent(3), "... ");
}

TEST(TableTextDeathTest, NegativeIndent) { EXPECT_DEATH(indent(-1), "indent"); }

// ---------------------------------------------------------------------------
// Equality and ordering

TEST(TableOrder, Structural) {
    T withRoot = build({{"", 0}});
    T big = build({{"zzz", 100}});
    EXPECT_LT(big, withRoot);  // absent root value first, whatever the children
    EXPECT_LT(build({{"", 0}}), build({{"", 1}}));
    EXPECT_LT(build({{"a", 1}}), build({{"b", 1}}));
    EXPECT_LT(build({{"a", 1}}), build({{"a", 2}}));
    EXPECT_LT(T(), build({{"a", 1}}));
    // A leaf tree is less than a branch tree.
    EXPECT_LT(enterInOrder({"b"}), enterInOrder({"b", "a"}));
    // A value-less leftover node makes a difference.
    T a = build({{"a", 1}});
    T leftover = tblank("ab", tupdate("ab", 2, a));
    EXPECT_EQ(asMap(leftover), asMap(a));
    EXPECT_NE(leftover, a);
    // Both have the value 1 at 'a', so the child trees below it decide: an empty one is less than
    // the leaf left for 'b'.
    EXPECT_LT(a, leftover);
    EXPECT_EQ(build({{"a", 1}, {"b", 2}}), build({{"a", 1}, {"b", 2}}));
    EXPECT_EQ(std::max(a, leftover), leftover);
    EXPECT_EQ(std::min(a, leftover), a);
}

// ---------------------------------------------------------------------------
// Rings

TEST(Ring, StepsAndWrapAround) {
    using R = Ring<char>;
    R r = buildRing(List<char>{'a', 'b', 'c'});
    EXPECT_EQ(r, (R{{}, {'a', 'b', 'c'}}));
    R cw1 = rotateCW(r);
    // The first list holds the items already passed, nearest first, and the second starts with the
    // current item. A step clockwise moves the current item to the front of the first list.
    EXPECT_EQ(cw1, (R{{'a'}, {'b', 'c'}}));
    // The position counts from one and is the length of the first list plus one.
    EXPECT_EQ(ringToList(cw1).second, 2);
    R cw2 = rotateCW(cw1);
    EXPECT_EQ(cw2, (R{{'b', 'a'}, {'c'}}));
    // Stepping on from the last item does not leave the second list empty but starts over with all
    // the items in it.
    EXPECT_EQ(rotateCW(cw2), r);
    R acw = rotateACW(r);
    // Going back from the first item wraps to the last one, so the other two are now behind it in
    // reverse order.
    EXPECT_EQ(acw, (R{{'b', 'a'}, {'c'}}));
    EXPECT_EQ(ringToList(acw), (std::pair<List<char>, std::int32_t>{{'a', 'b', 'c'}, 3}));
    EXPECT_EQ(rotateACW(acw), cw1);
    for (const R& x : {r, cw1, cw2}) {
        EXPECT_EQ(rotateACW(rotateCW(x)), x);
        EXPECT_EQ(rotateCW(rotateACW(x)), x);
        EXPECT_TRUE(invRing(x));
    }
}

TEST(Ring, EmptySingleAndBroken) {
    using R = Ring<char>;
    R e = buildRing(List<char>{});
    EXPECT_EQ(e, R{});
    EXPECT_EQ(ringToList(e), (std::pair<List<char>, std::int32_t>{{}, 0}));
    EXPECT_EQ(rotateCW(e), e);
    EXPECT_EQ(rotateACW(e), e);
    R one = buildRing(List<char>{'x'});
    EXPECT_EQ(rotateCW(one), one);
    EXPECT_EQ(rotateACW(one), one);
    EXPECT_EQ(ringToList(one), (std::pair<List<char>, std::int32_t>{{'x'}, 1}));
    // Items have been passed but there is no current one, which breaks the ring's rule. Rotation
    // returns such a ring unchanged, and ringToList answers as for an empty ring, with no items
    // and position 0.
    R broken{{'a'}, {}};
    EXPECT_FALSE(invRing(broken));
    EXPECT_EQ(rotateCW(broken), broken);
    EXPECT_EQ(rotateACW(broken), broken);
    EXPECT_EQ(ringToList(broken).second, 0);
    EXPECT_TRUE(ringToList(broken).first.empty());
}
