/*
 * Checks how matches and definitions are gathered over a stack of theories. A fake finder takes
 * the place of real matching, so the order of the results depends only on the ranks a test puts in
 * a shared map and on the law names qualified by theory and version. The lookup tests build small
 * theories by hand and check that tables stay separate for each theory, in stack order.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/DSL.h"
#include "theories/MatchEnv.h"

namespace pel {
namespace {

using namespace dsl;

// A finder that gives one All match per law, ranked by the table below.
std::map<std::string, Rank> ranks;
// Context, side condition and predicate are ignored. The laws arrive under their plain names,
// which are the keys of the rank map; a law missing from the map is inserted there with rank 0.
List<RankedMatch> fakeFind(const MatchContext&, const SideCond&, const Pred&, const LawTable& laws) {
    std::vector<RankedMatch> out;
    for (const NamedLaw& l : laws)
        out.push_back(RankedMatch{ranks[l.first], LawMatch{MatchType::All, Binding{}, {Pred::TRUE{}}}, l.first});
    return List<RankedMatch>(std::move(out));
}

// All laws share one body and side condition, so matches differ only in name and rank. The version
// becomes the middle part of a qualified name, as the 2 in "Sets$2$x".
Theory thy(const std::string& name, std::int32_t ver, std::initializer_list<std::string> laws) {
    Theory t = nmdNullPrfCtxt(name);
    t.thrySeqNo = ver;
    std::vector<NamedLaw> ls;
    for (const std::string& l : laws) ls.push_back({l, Law{pA, SideCond::SCtrue{}}});
    t.laws = LawTable(std::move(ls));
    return t;
}

Names names(const List<RankedMatch>& ms) {
    std::vector<std::string> out;
    for (const RankedMatch& m : ms) out.push_back(m.law);
    return Names(std::move(out));
}

TEST(MatchEnv, OrderOfMatches) {
    // The map is shared by the whole file, so it is set before any matching. Ranks are compared as
    // signed numbers: -1 comes before -5, and -5 before -40.
    ranks = {{"x", 0}, {"low", -1}, {"top", -40}, {"mid", -5}};
    struct Case {
        TheoryStack stack;
        Names want;
    };
    const Case cases[] = {
        {{}, {}},
        // Equal rank and details: the qualified names decide, descending.
        {{thy("Logic", 0, {"x"}), thy("Sets", 2, {"x"})}, {"Sets$2$x", "Logic$0$x"}},
        {{thy("Sets", 2, {"x"}), thy("Logic", 0, {"x"})}, {"Sets$2$x", "Logic$0$x"}},
        // Greater rank first, whatever the theory; a theory without laws adds nothing.
        {{thy("Top", 0, {"top", "mid"}), thy("Empty", 0, {}), thy("Low", 0, {"low"})},
         {"Low$0$low", "Top$0$mid", "Top$0$top"}},
        // Negative versions print with their sign; repeated laws all stay.
        {{thy("N", -3, {"x", "x"})}, {"N$-3$x", "N$-3$x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(matchInProofEnv(fakeFind, SideCond::SCtrue{}, pA, c.stack)), c.want);
}

// B declares "x" both as an observation and as a type entry, with different types, to show that
// the two tables are not mixed.
TEST(MatchEnv, ContextAndLookups) {
    Theory a = nmdNullPrfCtxt("A"), b = nmdNullPrfCtxt("B"), c = nmdNullPrfCtxt("C");
    a.preds = lbuild(TrieEntries<Pred>{{"P", pA}});
    c.preds = lbuild(TrieEntries<Pred>{{"P", pB}});
    b.obs = lbuild(TrieEntries<Type>{{"x", Type::Z{}}});
    b.types = lbuild(TrieEntries<Type>{{"x", Type::B{}}});
    const TheoryStack s{a, b, c};
    const MatchContext m = mkMatchContext(s);
    // Each list has one entry per theory even where that theory's table is empty, so an index into
    // it is also a position in the stack.
    EXPECT_EQ(m.knownObs.size(), 3u);
    EXPECT_EQ(m.knownTypes.size(), 3u);
    EXPECT_EQ(m.knownConsts.size(), 3u);
    EXPECT_EQ(m.knownExprs.size(), 3u);
    EXPECT_EQ(m.knownPreds.size(), 3u);
    EXPECT_EQ(m.langDefns.size(), 3u);
    EXPECT_EQ(m.knownPreds[0], a.preds);
    EXPECT_EQ(tlookup(m.knownTypes[1], "x"), std::optional<Type>(Type::B{}));
    EXPECT_EQ(tlookup(m.knownObs[1], "x"), std::optional<Type>(Type::Z{}));

    auto preds = [](const Theory& t) { return t.preds; };
    // Definitions come back in stack order, and B, which has none for "P", is skipped.
    EXPECT_EQ(lkpProofEnv(preds, "P", s), (List<Pred>{pA, pB}));
    EXPECT_TRUE(lkpProofEnv(preds, "Q", s).empty());
}

}  // namespace
}  // namespace pel
