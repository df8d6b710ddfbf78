// Splitting predicates by position and by test, and the small list helpers.
#include "engine/Split.h"

#include <gtest/gtest.h>

#include "core/Builders.h"
#include "test_manip_util.h"

namespace pel {
namespace {

using namespace mtest;

using Strs = List<std::string>;

// Positions count from 1 and are matched in one pass over the list. Chosen and others together
// hold each element once, in list order, whatever order the positions come in.
TEST(Split, IndicesSplit) {
    const Strs abcd{"a", "b", "c", "d"};
    struct Row {
        Positions ps;
        Strs chosen, others;
    } rows[] = {
        {{2, 3}, {"b", "c"}, {"a", "d"}},
        {{3, 1}, {"c"}, {"a", "b", "d"}},  // 1 is passed over once 3 is consumed
        {{}, {}, abcd},
        {{1, 1, 2}, {"a"}, {"b", "c", "d"}},  // a repeated position consumes the next one
        {{0, 2}, {"b"}, {"a", "c", "d"}},  // 0 selects nothing
        {{-4, 4}, {"d"}, {"a", "b", "c"}},
        {{4, 9}, {"d"}, {"a", "b", "c"}},
        {{7}, {}, abcd},
    };
    for (const auto& r : rows) {
        auto [c, o] = indicesSplit(r.ps, abcd);
        // The rows carry no label, so the positions themselves are printed to tell which one
        // failed.
        EXPECT_EQ(c, r.chosen) << textOf(r.ps);
        EXPECT_EQ(o, r.others) << textOf(r.ps);
    }
}

TEST(Split, QVarsIxSplit) {
    // Numbering runs on from the ordinary variables into the list variables: y is 2 and zs is 3
    // here. The first of the pair holds the chosen ones.
    EXPECT_EQ(qvarsIxSplit({2, 3}, qv({"x", "y"}, {"zs"})), std::pair(qv({"y"}, {"zs"}), qv({"x"})));
    // Positions run out inside the ordinary variables: chosen ones sorted,
    // every list variable to the others.
    EXPECT_EQ(qvarsIxSplit({1, 2}, qv({"y", "x", "w"}, {"ls"})), std::pair(qv({"x", "y"}), qv({"w"}, {"ls"})));
    // Position 2 takes x, and the 1 after it is then behind the walk, so y stays with the others
    // beside w and ls.
    EXPECT_EQ(qvarsIxSplit({2, 1}, qv({"y", "x", "w"}, {"ls"})), std::pair(qv({"x"}), qv({"y", "w"}, {"ls"})));
    EXPECT_EQ(qvarsIxSplit({}, qv({"x"}, {"ls"})), std::pair(qv({}), qv({"x"}, {"ls"})));
    // With x at 1 and as at 2, position 3 reaches bs, the second list variable.
    EXPECT_EQ(qvarsIxSplit({3}, qv({"x"}, {"as", "bs"})), std::pair(qv({}, {"bs"}), qv({"x"}, {"as"})));
}

// For And and Or, each side is regrouped under the same connective, a lone component stays bare,
// and an empty side leaves the predicate as it was. A quantifier nests instead: the chosen
// variables go outside, the rest inside together with the range, and Forall does so even when
// nothing is chosen.
TEST(Split, IndicesSplitPred) {
    const Pred p = PV("p"), q = PV("q"), s = PV("s"), R = PV("R"), B = PV("B");
    const Pred pqs = andP({p, q, s});
    struct Row {
        const char* what;
        Positions ps;
        Pred in, out;
    } rows[] = {
        {"one chosen", {1}, pqs, andP({p, andP({q, s})})},
        {"all chosen", {1, 2, 3}, pqs, pqs},
        {"none chosen", {5}, pqs, pqs},
        {"or, two and one", {1, 3}, orP({p, q, s}), orP({orP({p, s}), q})},
        {"forall split", {1}, forall(qv({"x", "y"}), B, R), forall(qv({"x"}), forall(qv({"y"}), B, R))},
        {"forall, nothing chosen", {}, forall(qv({"x", "y"}), B, R), forall(qv({}), forall(qv({"x", "y"}), B, R))},
        {"exists with a list variable", {2}, exists(qv({"x"}, {"ls"}), B),
         exists(qv({}, {"ls"}), exists(qv({"x"}), B))},
        {"pforall", {2}, Pred::Pforall{Names{"P", "Q"}, B}, Pred::Pforall{Names{"Q"}, Pred(Pred::Pforall{Names{"P"}, B})}},
        {"implication unchanged", {1}, imp(p, q), imp(p, q)},
        {"exists1 unchanged", {1}, Pred::Exists1{qv({"x", "y"}), tru(), B}, Pred::Exists1{qv({"x", "y"}), tru(), B}},
    };
    for (const auto& r : rows) EXPECT_EQ(indicesSplitPred(r.ps, r.in), r.out) << r.what;
    // A focus node is returned as it is.
    const Pred focus = Pred::Pfocus{FocusCtxt{}, pqs, {}};
    // Position 1 would select p in the conjunction under the focus, so an unchanged result shows
    // that the focus is not entered.
    EXPECT_EQ(indicesSplitPred({1}, focus), focus);
}

TEST(Split, SplitPredByTest) {
    const Pred p = PV("p"), q = PV("q"), s = PV("s");
    auto isQ = [&](const Pred& x) { return x == q; };
    // The component that passes the test moves to the front, even from last place.
    EXPECT_EQ(splitPred(isQ, orP({p, q})), orP({q, p}));
    // A conjunction of one collapses to its component, although p fails the test.
    EXPECT_EQ(splitPred(isQ, andP({p})), p);
    EXPECT_EQ(splitPred(isQ, andP({p, s, q})), andP({q, andP({p, s})}));
    EXPECT_EQ(splitPred(isQ, andP({p, s})), andP({p, s}));
    EXPECT_EQ(splitPred(isQ, Pred::And{{}}), tru());
    EXPECT_EQ(splitPred(isQ, imp(q, p)), imp(q, p));
    auto mk = [](const List<Pred>& ps) { return mkAnd(ps); };
    // Each side is built with mk only when both hold something. If one is empty, the other list
    // comes back ungrouped, as the next two checks show.
    EXPECT_EQ(joinsplit(mk, {p}, {q, s}), (List<Pred>{p, andP({q, s})}));
    EXPECT_EQ(joinsplit(mk, {}, {q, s}), (List<Pred>{q, s}));
    EXPECT_EQ(joinsplit(mk, {q, s}, {}), (List<Pred>{q, s}));
}

TEST(Split, Helpers) {
    const Pred o = obsB(V("b"));
    EXPECT_EQ(assertDefined(o), andP({o, Pred::Defd{Type::B{}, V("b")}}));
    EXPECT_EQ(assertDefined(PV("P")), PV("P"));
    EXPECT_TRUE(predIsTrue(obsB(Expr::T{})));
    EXPECT_TRUE(predIsTrue(tru()));
    // The test looks at the form only and does not simplify, so the negation of false is not
    // recognised as true.
    EXPECT_FALSE(predIsTrue(notP(fls())));
    EXPECT_TRUE(predIsFalse(obs(Expr::F{})));
    EXPECT_FALSE(predIsFalse(tru()));
    const Pred p = PV("p"), q = PV("q");
    // Only neighbours are compared: the second p goes, but the p after q stays.
    EXPECT_EQ(removeDupPreds(List<Pred>{p, p, q, p}), (List<Pred>{p, q, p}));
    EXPECT_EQ(removeDupPreds(List<Pred>{}), List<Pred>{});
    // The second argument holds the results so far, latest first. Reversed it gives p, q; the two
    // leading q equal the current predicate and are skipped, then p follows.
    EXPECT_EQ(skipDupPreds(q, List<Pred>{q, p}, List<Pred>{q, q, p}), (List<Pred>{p, q, p}));
    EXPECT_EQ(remPred([&](const Pred& x) { return x == p; }, {p, q, p}), List<Pred>{q});
    using NP = List<std::pair<Name, Name>>;
    // A pair is kept when either of its names is in the set, so only c, d goes.
    EXPECT_EQ(alwres(Names{"x"}, NP{{"x", "a"}, {"b", "x"}, {"c", "d"}}), (NP{{"x", "a"}, {"b", "x"}}));
}

TEST(Split, MarkersAsDefinitions) {
    std::vector<std::string> ns;
    for (const auto& [n, def] : manipErrPreds()) {
        ns.push_back(n);
        // Each marker is defined as the identity abstraction, which returns the predicate it is
        // applied to.
        EXPECT_EQ(def, Pred(Pred::Ppabs{"P", Pred::Pvar{"P"}}));
    }
    EXPECT_EQ(ns, (std::vector<std::string>{"free-capture-problem-NYI", "predOSub-of-focus", "exprPSub-of-Pfocus",
                                            "Cannot-expand-pfocus", "alpha-substitution-NYI"}));
    EXPECT_EQ(closed, (QVars{}));
}

}  // namespace
}  // namespace pel
