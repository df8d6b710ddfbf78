// Building a named table in one pass gives exactly lbuild's table: the same
// values and the same trie and child-tree shapes (equality compares shapes).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "persist/ImportExport.h"
#include "persist/TableBuild.h"

namespace pel {
namespace {

using Entries = std::vector<std::pair<std::string, int>>;

Trie<int> bulk(const Entries& es) {
    std::vector<TableBuilder<int>::Entry> in;
    for (const auto& [k, v] : es) in.push_back({k, v});
    return tableOf<int>(in);
}

// Keys from a few characters: ASCII, two-, three- and four-byte ones, a byte
// that is not UTF-8 and a cut-short sequence, so keys share prefixes, repeat,
// and differ in characters of different lengths.
std::string key(std::mt19937& rng, int maxLen) {
    static const char* pieces[] = {"a", "b", "c", "z", "A", " ", "\xC3\xA9", "\xCE\xBB", "\xE2\x88\x80",
                                   "\xF0\x90\x80\x80", "\xFF", "\xC3", "0"};
    std::string k;
    const int len = std::uniform_int_distribution<int>(0, maxLen)(rng);
    for (int i = 0; i < len; ++i)
        k += pieces[std::uniform_int_distribution<int>(0, static_cast<int>(std::size(pieces)) - 1)(rng)];
    return k;
}

TEST(TableBuild, GivesLbuildsTableOverGeneratedKeySets) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 rng(seed);
        const int n = std::uniform_int_distribution<int>(0, seed % 4 == 0 ? 200 : 24)(rng);
        const int maxLen = 1 + static_cast<int>(seed % 6);
        Entries es;
        for (int i = 0; i < n; ++i) es.emplace_back(key(rng, maxLen), i);
        // In the order generated, in key order (as saved tables are written),
        // and in reverse key order.
        for (int order = 0; order < 3; ++order) {
            if (order == 1) std::sort(es.begin(), es.end());
            if (order == 2) std::reverse(es.begin(), es.end());
            const Trie<int> expected = lbuild(TrieEntries<int>(es));
            ASSERT_EQ(bulk(es), expected) << "seed " << seed << ", order " << order;
        }
    }
}

TEST(TableBuild, EdgeCases) {
    const std::vector<Entries> cases = {
        {},
        {{"", 1}},
        {{"a\xC3\xA9\xFF\xE2\x88", 1}},     // one entry: a chain, characters of every length
        {{"", 1}, {"", 2}},                      // the first entry of a key wins
        {{"abc", 1}, {"abc", 2}, {"ab", 3}},     // one chain, values along it
        {{"abcdef", 1}, {"abcdxy", 2}},          // a long shared prefix, then a branch
        {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}},  // written order: a chain to the left
        {{"d", 1}, {"c", 2}, {"b", 3}, {"a", 4}},
        {{"c", 1}, {"a", 2}, {"d", 3}, {"b", 4}, {"c", 5}},
        {{std::string(3000, 'q'), 1}, {std::string(2999, 'q') + "r", 2}},
    };
    for (const Entries& es : cases) EXPECT_EQ(bulk(es), lbuild(TrieEntries<int>(es)));
}

// Keys of any length and any number of nodes that branch along one path
// build without recursion: a key of a million characters with branches at
// both ends, and thousands of keys each a prefix of the next.
TEST(TableBuild, LongKeysAndDeepBranching) {
    const std::string k(1'000'000, 'q');
    const Entries longKeys = {{k, 1}, {k + "r", 2}, {k.substr(0, 999'999) + "s", 3}, {"p", 4}, {"", 5}};
    EXPECT_EQ(bulk(longKeys), lbuild(TrieEntries<int>(longKeys)));
    Entries prefixes;
    for (int i = 1; i <= 1000; ++i) prefixes.emplace_back(std::string(static_cast<std::size_t>(i), 'a'), i);
    prefixes.emplace_back("ab", 0);
    EXPECT_EQ(bulk(prefixes), lbuild(TrieEntries<int>(prefixes)));
}

// The reader builds its tables this way: a table written out of key order,
// with a repeated key, reads as lbuild's table of the written entries.
TEST(TableBuild, ReaderBuildsLbuildsTable) {
    const auto loaded = loadPT("v2.2\n^b ^B !PV\n^a ^A !PV\n^b !PT\n^c ^C !PV\n^a !PF\n^5 !MP\n");
    ASSERT_TRUE(loaded.r.ok) << loaded.r.msg;
    const Pred pb = Pred::Pvar{"B"}, pa = Pred::Pvar{"A"}, pc = Pred::Pvar{"C"};
    EXPECT_EQ(*loaded.v, lbuild(TrieEntries<Pred>{{"b", pb}, {"a", pa}, {"b", Pred::TRUE{}}, {"c", pc}, {"a", Pred::FALSE{}}}));
    EXPECT_EQ(*tlookup(*loaded.v, "b"), pb);
}

}  // namespace
}  // namespace pel
