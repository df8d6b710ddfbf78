// Match completion, step by step on hand-built tables.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Manipulation.h"
#include "test_manip_util.h"

namespace pel {
namespace {

using namespace mtest;

QBinds qbs(std::vector<std::pair<std::string, QVars>> es) { return lbuild(TrieEntries<QVars>(std::move(es))); }
SingleTab st(std::vector<std::pair<Name, Names>> es) { return SingleTab(std::move(es)); }
MultiTab mt(std::vector<std::pair<Name, QVars>> es) { return MultiTab(std::move(es)); }
QMatch qm(const QVars& t, const QVars& p) { return {t, p}; }

// Runs the steps after matching: feasible tables, pruning, inversion, forcing.
std::optional<QBinds> complete(const QBinds& qb, const QMatches& d) {
    const auto [s, m] = getFeasibleMatches(d);
    const auto pr = pruneSingleMatches(qb, m, s);
    if (!pr) return std::nullopt;
    const auto [si, mi] = smInvertTab(pr->first, pr->second);
    return forceMatch(qb, si, mi);
}

TEST(Completion, FeasibleTables) {
    auto [s, m] = getFeasibleMatches(QMatches{qm(qv({"x", "y"}), qv({"a"})), qm(qv({"y", "z"}), qv({"a"}))});
    EXPECT_EQ(s, st({{"a", Names{"y"}}}));
    EXPECT_TRUE(m.empty());
    // List variables: same ordinary count -> only list targets; otherwise both.
    auto [s2, m2] = getFeasibleMatches(QMatches{qm(qv({"b", "a"}, {"ls"}), qv({"x", "y"}, {"xs"}))});
    EXPECT_EQ(s2, st({{"x", Names{"a", "b"}}, {"y", Names{"a", "b"}}}));
    EXPECT_EQ(m2, mt({{"xs", qv({}, {"ls"})}}));
    auto [s3, m3] = getFeasibleMatches(QMatches{qm(qv({"c", "a", "b"}), qv({"x"}, {"xs"}))});
    EXPECT_EQ(s3, st({{"x", Names{"a", "b", "c"}}}));
    EXPECT_EQ(m3, mt({{"xs", qv({"a", "b", "c"})}}));
}

TEST(Completion, ForcingPrefersLeastContested) {
    const SingleTab s = st({{"a", Names{"x", "y"}}, {"b", Names{"x"}}});
    auto [si, mi] = smInvertTab(s, MultiTab{});
    EXPECT_EQ(si, (InvSingleTab{{"x", qv({"a", "b"})}, {"y", qv({"a"})}}));
    EXPECT_EQ(smUnInvertTab(si, mi).first, s);
    const auto r = forceMatch(QBinds{}, si, mi);
    ASSERT_TRUE(r);
    EXPECT_EQ(tlookup(*r, "a"), qv({"y"}));
    EXPECT_EQ(tlookup(*r, "b"), qv({"x"}));
    auto [si2, mi2] = smInvertTab(st({{"a", Names{"x"}}, {"b", Names{"x"}}}), MultiTab{});
    EXPECT_FALSE(forceMatch(QBinds{}, si2, mi2));
}

TEST(Completion, ListVariablesTakeTheRest) {
    // (a, b, c;) against (x; xs): x takes one, xs the rest.
    const auto r = complete(QBinds{}, QMatches{qm(qv({"a", "b", "c"}), qv({"x"}, {"xs"}))});
    ASSERT_TRUE(r);
    EXPECT_EQ(tlookup(*r, "x"), qv({"a"}));
    EXPECT_EQ(tlookup(*r, "xs"), qv({"b", "c"}));
    // Two list variables wanting the same targets: the first takes all.
    const auto r2 = complete(QBinds{}, QMatches{qm(qv({"a"}, {"ls"}), qv({}, {"xs", "ys"}))});
    ASSERT_TRUE(r2);
    EXPECT_EQ(tlookup(*r2, "xs"), qv({"a"}, {"ls"}));
    EXPECT_EQ(tlookup(*r2, "ys"), qv({}));
}

TEST(Completion, ExpressionBindingsFixThePairing) {
    // x met a (its binder's partner): it must take a, whatever the counts say.
    const Trie<Expr> eb = lbuild(TrieEntries<Expr>({{"x", V("b")}}));
    const QMatches d{qm(qv({"a", "b"}), qv({"x", "y"}))};
    const auto st1 = stripEBinds(eb, QBinds{}, d);
    ASSERT_TRUE(st1);
    EXPECT_EQ(tlookup(st1->first, "x"), qv({"b"}));
    EXPECT_EQ(st1->second, (QMatches{qm(qv({"a"}), qv({"y"}))}));
    const auto r = complete(st1->first, st1->second);
    ASSERT_TRUE(r);
    EXPECT_EQ(tlookup(*r, "y"), qv({"a"}));
    // Already bound to another list: no match.
    EXPECT_FALSE(stripEBinds(eb, qbs({{"x", qv({"a"})}}), d));

    // An expression meta-variable e that met a variable of the target list
    // (x = e against x = y under forall x,y): the pair keeps y, which the
    // list variable then takes; only x, met by the pattern's own x, leaves.
    const Trie<Expr> eb2 = lbuild(TrieEntries<Expr>({{"e", V("y")}, {"x", V("x")}}));
    const QMatches d2{qm(qv({"x", "y"}), qv({"x"}, {"xs"}))};
    const auto st2 = stripEBinds(eb2, QBinds{}, d2);
    ASSERT_TRUE(st2);
    EXPECT_EQ(st2->second, (QMatches{qm(qv({"y"}), qv({}, {"xs"}))}));
    const auto r2 = complete(st2->first, st2->second);
    ASSERT_TRUE(r2);
    EXPECT_EQ(tlookup(*r2, "xs"), qv({"y"}));
    EXPECT_TRUE(coversTargets(*r2, d2));
}

TEST(Completion, PruningChecksEarlierBindings) {
    const SingleTab s = st({{"a", Names{"x", "y"}}, {"b", Names{"x", "y"}}});
    const MultiTab m = mt({{"ls", qv({"x", "z"}, {"zs"})}});
    const auto p = pruneSingleMatches(qbs({{"a", qv({"x"})}}), m, s);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->first, st({{"b", Names{"y"}}}));
    EXPECT_EQ(p->second, mt({{"ls", qv({"z"}, {"zs"})}}));
    EXPECT_FALSE(pruneSingleMatches(qbs({{"a", qv({"w"})}}), m, s));
    EXPECT_FALSE(pruneSingleMatches(QBinds{}, m, st({{"a", Names{}}})));
    EXPECT_FALSE(pruneSingleMatches(qbs({{"a", qv({"x"})}}), m, st({{"a", Names{"x"}}, {"b", Names{"x"}}})));
}

TEST(Completion, SideConditionTranslationAndFlatten) {
    const MatchContext c = Ctx{{{"ok", Type::Z{}}}, {}, {}, {}}.build();
    const QBinds qb = qbs({{"x", qv({"b", "a"}, {"ls"})}});
    const SideCond sc = scAnd({notinP("P", Names{"x", "ok", "q"}), condP("P"), scTrue});
    EXPECT_EQ(scQVarTranslate(c, qb, sc), scAnd({notinP("P", Names{"?q", "a", "b", "ls", "ok"}), condP("P"), scTrue}));
    EXPECT_EQ(scFlatten(scAnd({scTrue, scAnd({condP("P"), notinE("e", Names{"x"})}), condP("Q")})),
              (List<SideCond>{condP("P"), notinE("e", Names{"x"}), condP("Q")}));
}

TEST(Completion, QVarSets) {
    EXPECT_EQ(qunion(qv({"b", "a"}, {"l"}), qv({"c", "a"})), qv({"a", "b", "c"}, {"l"}));
    EXPECT_EQ(qintersect(qv({"a", "b"}, {"l", "m"}), qv({"b"}, {"m"})), qv({"b"}, {"m"}));
    EXPECT_EQ(remq(qv({"a", "b"}, {"a"}), "a"), qv({"b"}));
    EXPECT_EQ(remqq(qv({"a", "b"}, {"l"}), qv({"b"}, {"l"})), qv({"a"}));
}

TEST(Completion, ForcedSingleMatchesRepeatPasses) {
    // b has one candidate; once it takes y, a is left with x only.
    const auto r = forcedSingleMatches(QBinds{}, st({{"a", Names{"x", "y"}}, {"b", Names{"y"}}}),
                                       mt({{"ls", qv({"x", "z"})}}));
    ASSERT_TRUE(r);
    EXPECT_EQ(tlookup(std::get<0>(*r), "a"), qv({"x"}));
    EXPECT_EQ(tlookup(std::get<0>(*r), "b"), qv({"y"}));
    EXPECT_TRUE(std::get<1>(*r).empty());
    EXPECT_EQ(std::get<2>(*r), mt({{"ls", qv({"z"})}}));
    EXPECT_FALSE(forcedSingleMatches(QBinds{}, st({{"a", Names{"x"}}, {"b", Names{"x"}}}), MultiTab{}));
    EXPECT_FALSE(forcedSingleMatches(qbs({{"a", qv({"y"})}}), st({{"a", Names{"x"}}}), MultiTab{}));
}

TEST(Completion, InductionVariable) {
    const Pred peabs = Pred::Peabs{"n", eqP(EV("n"), N(1))};
    const Pred p = andP({eqP(EV("n"), N(0)), peabs, eqP(EV("m"), V("n"))});
    EXPECT_EQ(forcePredInductionVar("n", p), andP({eqP(V("n"), N(0)), peabs, eqP(EV("m"), V("n"))}));
    EXPECT_EQ(forcePredInductionVar("n", Pred::Peabs{"k", obs(EV("n"))}), (Pred::Peabs{"k", obs(V("n"))}));
    EXPECT_EQ(forceExprInductionVar("n", plus(EV("n"), EV("k"))), plus(V("n"), EV("k")));
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

using namespace mtest;

// Every target variable of a deferred pair must be taken by a pattern
// variable of that pair, ordinary by ordinary part, list by list part.
TEST(Completion, CoversTargets) {
    const QMatches bx{qm(qv({"b", "x"}), qv({"b"}, {"xs"}))};
    EXPECT_FALSE(coversTargets(qbs({{"b", qv({"b"})}, {"xs", qv({})}}), bx));
    EXPECT_TRUE(coversTargets(qbs({{"b", qv({"b"})}, {"xs", qv({"x"})}}), bx));
    // Taken by a pattern variable of another pair only: not covered.
    const QMatches two{qm(qv({"x"}), qv({}, {"xs"})), qm(qv({"y"}), qv({}, {"ys"}))};
    EXPECT_FALSE(coversTargets(qbs({{"xs", qv({"x", "y"})}, {"ys", qv({})}}), two));
    EXPECT_TRUE(coversTargets(qbs({{"xs", qv({"x"})}, {"ys", qv({"y"})}}), two));
    // A list target needs a list binding.
    const QMatches lists{qm(qv({}, {"ls"}), qv({}, {"xs"}))};
    EXPECT_FALSE(coversTargets(qbs({{"xs", qv({"ls"})}}), lists));
    EXPECT_TRUE(coversTargets(qbs({{"xs", qv({}, {"ls"})}}), lists));
}

}  // namespace
}  // namespace pel
