// Keys of a million characters: every table operation goes down a key in a
// loop or with a stack of its own, and a table is released node by node in
// a loop, so the length of a key never reaches the thread's stack.
#include <gtest/gtest.h>

#include <string>

#include "core/Tables.h"

namespace pel {
namespace {

using T = Trie<int>;

TEST(TableLongKeys, EveryOperationGoesDownAMillionCharacters) {
    const std::string k(1'000'000, 'a');
    const std::string kb = k + "b";
    const T t = tupdate(k, 1, T());
    const T u = tupdate(kb, 2, t);

    EXPECT_EQ(tlookup(u, k), 1);
    EXPECT_EQ(tlookup(u, kb), 2);
    EXPECT_EQ(tlookup(u, k.substr(1)), std::nullopt);
    EXPECT_EQ(pfxsrchl(u, kb + "c"), (Hit<int>{2, "c"}));

    // Equality and order walk both tables node by node.
    EXPECT_EQ(lbuild(TrieEntries<int>{{k, 1}}), t);
    EXPECT_NE(tupdate(k, 3, T()), t);
    EXPECT_LT(t, tupdate(k, 3, T()));
    EXPECT_LT(t, u);

    // Merges go down the shared key; a refusal at its end fails the whole.
    EXPECT_EQ(tmerge(t, u), u);
    EXPECT_EQ(tglue(t, u), u);
    EXPECT_EQ(tglue(t, tupdate(k, 3, T())), std::nullopt);

    EXPECT_EQ(tenter([](int old, int nw) { return 10 * old + nw; }, k, 5, u), tupdate(k, 15, u));
    EXPECT_EQ(mtenter([](int, int) -> std::optional<int> { return std::nullopt; }, k, 5, u), std::nullopt);
    const T blanked = tblank(k, u);
    EXPECT_EQ(tlookup(blanked, k), std::nullopt);
    EXPECT_EQ(tlookup(blanked, kb), 2);

    const T mapped = tmap([](int v) { return v + 10; }, u);
    EXPECT_EQ(flattenTrie(mapped), (TrieEntries<int>{{k, 11}, {kb, 12}}));
    const auto flat = flattenTrieD(u);
    EXPECT_EQ(flat.first, 1'000'001);
    EXPECT_EQ(trieDom(u), (List<std::string>{k, kb}));
}

// A child tree is as deep as the characters entered at its node in
// ascending order: its walks keep their own stack too.
TEST(TableLongKeys, DeepChildTrees) {
    const char32_t first = 0x4E00;
    const int n = 200'000;
    // The chain that entering the characters in ascending order gives.
    auto chain = [&] {
        T::Children c = T::Children::leaf(first + n - 1, T(1, {}));
        for (int i = n - 2; i >= 0; --i) c = T::Children::branch(first + static_cast<char32_t>(i), T(1, {}), {}, c);
        return T(std::nullopt, c);
    };
    const T t = chain();
    EXPECT_EQ(t, chain());
    const std::string last = encodeUtf8(first + n - 1);
    EXPECT_EQ(tlookup(t, last), 1);
    const T more = tupdate(encodeUtf8(first + n), 2, t);
    EXPECT_LT(t, more);
    const auto flat = flattenTrie(more);
    ASSERT_EQ(flat.size(), static_cast<std::size_t>(n + 1));
    EXPECT_EQ(flat[static_cast<std::size_t>(n) - 1], (TrieEntry<int>{last, 1}));
    EXPECT_EQ(tmap([](int v) { return v; }, more), more);
}

}  // namespace
}  // namespace pel
