/*
 * Checks where a theory may be put on a stack of theories and how stacks are searched and updated.
 * The first element is the top, and a theory has to stand above those it cites, so insertion may
 * move theories to a reserve stack or bring them back. Most comparisons use just the names in
 * order, taken by namesOf.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "theories/TheoryStacks.h"

namespace pel {
namespace {

// The dependencies are set directly, so a case can state who cites whom without building proofs.
Theory thy(const std::string& n, Names deps = {}) {
    Theory t = nmdNullPrfCtxt(n);
    t.proofDeps = deps;
    return t;
}

Names namesOf(const TheoryStack& s) {
    std::vector<std::string> v;
    for (const Theory& t : s) v.push_back(t.thryName);
    return Names(std::move(v));
}

TEST(TheoryStacks, InsertTheoryCases) {
    struct Case {
        const char* what;
        Theory n;
        Names w, x, y;  // the proofDeps of W, X and Y
        bool placed;
        Names main, reserve;
    };
    // When Y cites N, Y must leave the main stack, and X, which stands on it, leaves first. The
    // reserve [W] then becomes [X, W] and [Y, X, W]. When nothing cites N, W is brought back to
    // the main stack before N goes on top. A name already in use reports placed as false,
    // whichever of the two stacks holds it.
    const Case cases[] = {
        {"only W cites N", thy("N"), {"N"}, {}, {}, true, {"N", "X", "Y", "_ROOT"}, {"W"}},
        {"only Y cites N", thy("N"), {}, {}, {"N"}, true, {"N", "_ROOT"}, {"Y", "X", "W"}},
        {"nothing cites N", thy("N"), {}, {}, {}, true, {"N", "W", "X", "Y", "_ROOT"}, {}},
        {"a theory named X", thy("X"), {}, {}, {}, false, {"X", "Y", "_ROOT"}, {"W"}},
        {"a theory named W", thy("W"), {}, {}, {}, false, {"W", "X", "Y", "_ROOT"}, {}},
        {"an empty name", thy(""), {}, {}, {}, true, {"", "W", "X", "Y", "_ROOT"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TheoryStack main{thy("X", c.x), thy("Y", c.y), rootTheory()};
        const TheoryStack reserve{thy("W", c.w)};
        const Placement p = insertTheory(c.n, main, reserve);
        EXPECT_EQ(p.placed, c.placed);
        EXPECT_EQ(namesOf(p.main), c.main);
        EXPECT_EQ(namesOf(p.reserve), c.reserve);
    }
}

// An empty result refuses the push. Otherwise the flag tells whether each cited theory is on the
// stack: D citing the absent E is still pushed, with false, and D citing A gives true.
TEST(TheoryStacks, PushTheory) {
    const TheoryStack s{thy("A"), thy("C", {"B"})};
    EXPECT_FALSE(pushTheory(thy("A"), s));             // already there
    EXPECT_FALSE(pushTheory(thy("B"), s));             // cited by C: would stand below it
    auto r = pushTheory(thy("D", {"E"}), s);           // cites a theory not on the stack
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->second);
    EXPECT_EQ(namesOf(r->first), (Names{"D", "A", "C"}));
    r = pushTheory(thy("D", {"A"}), s);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->second);
    EXPECT_TRUE(pushTheory(thy("_"), TheoryStack{})->second);
    // A stack holding duplicates still answers.
    EXPECT_FALSE(pushTheory(thy("A"), TheoryStack{thy("A"), thy("A")}));
}

TEST(TheoryStacks, LookupsAndUpdates) {
    Theory hi = thy("Hi");
    hi.thrySeqNo = 3;
    hi.laws = freelaw("L", Pred::Pvar{"P"});
    Theory lo = thy("Lo");
    lo.laws = freelaw("L", Pred::Pvar{"Q"});
    lo.obs = tupdate("x", Type(Type::Z{}), Trie<Type>());
    const TheoryStack s{hi, newPLT("c"), lo};
    // The result carries the name and version of the theory that answered. Hi stands above Lo, so
    // its P hides the Q of the same law name.
    const auto f = fullLawLookup("L", s);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->law.first, Pred(Pred::Pvar{"P"}));
    EXPECT_EQ(f->thryName, "Hi");
    EXPECT_EQ(f->thrySeqNo, 3);
    EXPECT_FALSE(fullLawLookup("M", s));
    EXPECT_EQ(thlookup("Lo", s)->thryName, "Lo");
    EXPECT_FALSE(thlookup("None", s));
    EXPECT_EQ(trieDom(getTheoryObservables("Lo", s)), Names{"x"});
    EXPECT_TRUE(isEmptyTrie(getTheoryObservables("None", s)));

    // The predicate goes into the proof-local theory, and its neighbours stay equal. With no such
    // theory on the stack the returned name is empty and the stack unchanged.
    const auto [name, s2] = notePLTPred("D", Pred::TRUE{}, s);
    EXPECT_EQ(name, "_PLT_c");
    EXPECT_TRUE(predsLkp("D", s2[1]));
    EXPECT_EQ(s2[0], s[0]);
    EXPECT_EQ(s2[2], s[2]);
    const auto [none, s3] = notePLTPred("D", Pred::TRUE{}, TheoryStack{hi, lo});
    EXPECT_EQ(none, "");
    EXPECT_EQ(s3, (TheoryStack{hi, lo}));

    // Only the run of special theories at the top is popped: "_PLT_b" stays because the ordinary
    // Hi stands above it. The second argument is handed through as it is.
    const auto [popped, extra] = popSPCTheories(TheoryStack{newPLT("a"), thy("_HYP_c"), hi, newPLT("b")}, 7);
    EXPECT_EQ(namesOf(popped), (Names{"Hi", "_PLT_b"}));
    EXPECT_EQ(extra, 7);
    EXPECT_TRUE(dependsOn(thy("A", {"B"}), thy("B")));
    EXPECT_FALSE(dependsOn(thy("B"), thy("A", {"B"})));
}

}  // namespace
}  // namespace pel
