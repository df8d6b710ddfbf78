// The textbook logic: golden texts, orders, the unnumbered twins and the
// legend.
#include <gtest/gtest.h>

#include <algorithm>

#include "Golden.h"
#include "LawCheck.h"
#include "builtin/QW.h"
#include "core/Tables.h"

namespace pel {
namespace {

using golden::lawNames;

LawTable trieLaws(const Trie<Law>& t) { return flattenTrie(t); }

TEST(QwLaws, AxiomGroupsPrintToTheirGoldenLines) {
    golden::GoldenFile f = golden::goldenFile("qw.txt");
    const std::size_t counts[] = {3, 2, 5, 1, 1, 12, 2, 1, 1, 1};
    for (int g = 1; g <= 10; ++g) {
        std::string table = "qw_laws_" + std::to_string(g);
        SCOPED_TRACE(table);
        LawTable t = makeQwLaws(g);
        EXPECT_EQ(t.size(), counts[g - 1]);
        EXPECT_TRUE(golden::matchesGolden(golden::goldenGroup(f, "QW3001", table), golden::qwPrintedLaws(t)));
        EXPECT_EQ(golden::firstDisorder(t), -1);
    }
    const LawTable& all = qwLogicLawTable();
    EXPECT_EQ(all.size(), 29u);
    EXPECT_TRUE(golden::matchesGolden(golden::concatGroups(f, "QW3001", "qw_laws_", "qwLogicLawTable"),
                                      golden::qwPrintedLaws(all)));
    EXPECT_EQ(golden::firstDisorder(all), -1);
    std::vector<std::string> names = lawNames(all);
    EXPECT_EQ(names.front(), "==-Assoc");
    EXPECT_EQ(names.back(), "~-==-Distr");
    auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("==-Unit"), at("=>-Join"));
    EXPECT_LT(at("Exists-1Pt"), at("Exists-Def"));
    EXPECT_LT(at("Exists-Swap"), at("Exists1-Def"));
    EXPECT_LT(at("Univ-Def"), at(R"(\/-==-Distr)"));
}

TEST(QwLaws, TheoremsPrintToTheirGoldenLinesInNumberOrder) {
    golden::GoldenFile f = golden::goldenFile("qw.txt");
    const std::size_t counts[] = {2, 7, 4, 22, 30, 2, 9, 14, 0, 0};
    for (int g = 1; g <= 10; ++g) {
        std::string table = "qw_conj_" + std::to_string(g);
        SCOPED_TRACE(table);
        LawTable t = makeQwConjGroup(g);
        EXPECT_EQ(t.size(), counts[g - 1]);
        EXPECT_TRUE(golden::matchesGolden(golden::goldenGroup(f, "QW3001", table), golden::qwPrintedLaws(t)));
    }
    golden::GoldenGroup conj = golden::concatGroups(f, "QW3001", "qw_conj_", "conjectures");
    const LawTable& list = qwConjAsLawTable();
    ASSERT_EQ(list.size(), conj.lines.size());
    EXPECT_TRUE(golden::matchesGolden(conj, golden::qwPrintedLaws(list)));
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].first, conj.lines[i].name);  // kept exactly
    // The trie lists its keys in key order, here the number order.
    EXPECT_EQ(trieLaws(qwConjTable()), list);
    EXPECT_EQ(list.front(), (NamedLaw{"01 TRUE", Law{Pred::TRUE{}, SideCond::SCtrue{}}}));
    EXPECT_EQ(list.back().first, "90 Quant-Interchange");
    // Stored as written: no law form reduces "P == P".
    EXPECT_EQ(list[1].second.first.kind(), Pred::kEqv);
}

TEST(QwLaws, UnnumberedTwinsShareTheRows) {
    golden::GoldenFile f = golden::goldenFile("qw.txt");
    golden::GoldenDerived conj = golden::unnumbered(golden::concatGroups(f, "QW3001", "qw_conj_", "conjectures"));
    ASSERT_TRUE(conj.group) << conj.error;
    const LawTable& list = qwlogic::qwConjAsLawTable();
    EXPECT_TRUE(golden::matchesGolden(*conj.group, golden::qwPrintedLaws(list)));
    for (std::size_t i = 0; i < list.size() && i < conj.group->lines.size(); ++i)
        EXPECT_EQ(list[i].first, conj.group->lines[i].name);
    EXPECT_EQ(&qwlogic::qwLogicLawTable(), &qwLogicLawTable());

    LawTable byName = trieLaws(qwlogic::qwConjTable());
    ASSERT_EQ(byName.size(), 90u);
    EXPECT_EQ(byName.front().first, R"(/\-/\-Distr)");
    EXPECT_EQ(byName.back().first, "~-Invol");
    EXPECT_EQ(tlookup(qwlogic::qwConjTable(), "QW3.62"), std::optional<Law>(list[38].second));
    EXPECT_EQ(unnumberedName("39 QW3.62"), "QW3.62");
}

// The legend: e is a meta-variable, x and y variables, equations untyped,
// the typing of theorems 66 and 67 asserts T, substitutions focus 0.
TEST(QwLaws, LegendWalk) {
    golden::Legend legend{{"e"}, {"x", "y"}};
    EXPECT_EQ(golden::legendProblems(legend, qwLogicLawTable()), std::vector<std::string>{});
    EXPECT_EQ(golden::legendProblems(legend, qwConjAsLawTable()), std::vector<std::string>{});
    const Pred& split = qwConjAsLawTable()[65].second.first;
    ASSERT_EQ(split.kind(), Pred::kImp);
    EXPECT_EQ(split.as<Pred::Imp>().left,
              Pred(Pred::TypeOf{Type::Tvar{"T"}, Expr::Evar{"e"}, Type::Tvar{"T"}}));
}

// The mended rows: Exists1-Def guards y; theorems 80 and 81 read with exists.
TEST(QwLaws, MendedRows) {
    std::optional<Law> def = lawLookup(qwLogicLawTable(), "Exists1-Def");
    ASSERT_TRUE(def);
    EXPECT_EQ(golden::qwSideCond(def->second), "y not free in P; y not free in R");
    for (int i : {79, 80}) {
        const Pred& p = qwConjAsLawTable()[static_cast<std::size_t>(i)].second.first;
        ASSERT_EQ(p.kind(), Pred::kEqv);
        EXPECT_EQ(p.as<Pred::Eqv>().right.kind(), Pred::kExists);
    }
}

}  // namespace
}  // namespace pel
