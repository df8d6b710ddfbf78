// The textbook logic: golden texts, orders, the unnumbered twins and the
// legend.
#include <gtest/gtest.h>

#include <algorithm>

#include "Golden.h"
#include "LawCheck.h"
#include "LawUse.h"
#include "builtin/QW.h"
#include "core/Tables.h"
#include "engine/DSL.h"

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

namespace pel {
namespace {

// The four textbook theories: the frame of every built-in theory of logic,
// with their own laws and conjectures.
TEST(QwTheories, RecordFields) {
    struct Case {
        const Theory& t;
        const char* name;
        std::size_t laws;
        std::size_t conjectures;
    };
    const Case cases[] = {
        {qw3001ProofContext(), "QW3001", 29, 90},
        {qwFullProofContext(), "QWFull", 119, 90},
        {qwLogicProofContext(), "QWLogic", 29, 90},
        {qwLogicAllProofContext(), "QWLogicFull", 119, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Theory& t = c.t;
        EXPECT_EQ(t.thryName, c.name);
        EXPECT_EQ(t.thrySeqNo, 0);
        EXPECT_EQ(t.modified, ModLevel::Transient);
        EXPECT_EQ(t.syntaxDeps, Names{std::string(rootName)});
        EXPECT_EQ(t.types, boolOpTypes());
        EXPECT_EQ(t.laws.size(), c.laws);
        EXPECT_EQ(flattenTrie(t.conjectures).size(), c.conjectures);
        for (bool empty : {trieDom(t.theorems).empty(), trieDom(t.precs).empty(), trieDom(t.lang).empty(),
                           trieDom(t.obs).empty(), trieDom(t.langDefs).empty(), t.proofDeps.empty()})
            EXPECT_TRUE(empty);
        // The first 29 laws are the axioms in name order.
        EXPECT_EQ(LawTable(std::vector<NamedLaw>(t.laws.begin(), t.laws.begin() + 29)), qwLogicLawTable());
    }
    EXPECT_EQ(qw3001ProofContext().conjectures, qwConjTable());
    EXPECT_EQ(qwFullProofContext().conjectures, qwConjTable());
    EXPECT_EQ(qwLogicProofContext().conjectures, qwlogic::qwConjTable());
    EXPECT_EQ(makeQwFullProofContext(), qwFullProofContext());
    EXPECT_EQ(makeQwLogicAllProofContext(), qwLogicAllProofContext());

    // The full theories append the theorems in number order, unmerged.
    const LawTable& full = qwFullProofContext().laws;
    for (std::size_t i = 0; i < 90; ++i) EXPECT_EQ(full[29 + i], qwConjAsLawTable()[i]);
    const LawTable& all = qwLogicAllProofContext().laws;
    EXPECT_EQ(all[29].first, "TRUE");
    EXPECT_EQ(all[30].first, "==-refl");
    EXPECT_EQ(all[118].first, "Quant-Interchange");
    std::vector<std::string> names = lawNames(all);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());  // no name twice

    // Every conjecture of QWFull is also its law; QWLogic lists "/\-/\-Distr" first.
    for (const auto& [n, law] : flattenTrie(qwFullProofContext().conjectures))
        EXPECT_EQ(lawsLkp(n, qwFullProofContext()), std::optional<Law>(law)) << n;
    List<std::string> conj = trieDom(qwLogicProofContext().conjectures);
    EXPECT_EQ(conj.front(), R"(/\-/\-Distr)");
    EXPECT_EQ(conj.back(), "~-Invol");
    EXPECT_EQ(conjecturesLkp("QW3.62", qwLogicProofContext()), std::optional<Law>(qwConjAsLawTable()[38].second));
}

// "Exists1-Def" binds y over P and R on its right side: a y free in P must
// stop it. With R := TRUE and P := ~(x = y) the left side is false (two
// witnesses) but the right side would be true.
TEST(QwTheories, Exists1DefNoLongerCapturesAFreeY) {
    std::optional<Law> def = lawLookup(qwLogicLawTable(), "Exists1-Def");
    ASSERT_TRUE(def);
    const Expr x = Expr::Var{"x"}, y = Expr::Var{"y"}, z = Expr::Var{"z"};
    auto eq = [](const Expr& l, const Expr& r) { return Pred(Pred::Obs{Type::Tarb{}, Expr::Equal{l, r}}); };
    auto one = [](const Pred& r, const Pred& p) {
        return Pred(Pred::Exists1{QVars{Names{"x"}, Names{}}, r, p});
    };
    struct Case {
        const char* what;
        Pred goal;
        bool rewrites;
    };
    const Case cases[] = {
        {"y free in P", one(Pred::TRUE{}, Pred::Not{eq(x, y)}), false},
        {"y free in R", one(eq(y, x), Pred::TRUE{}), false},
        {"z free in P", one(Pred::TRUE{}, Pred::Not{eq(x, z)}), true},
        {"no free variable but x", one(Pred::TRUE{}, eq(x, Expr::Num{1})), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(golden::rewriteLeft(*def, c.goal).has_value(), c.rewrites);
    }
    // The shared rows carry the mend into every theory that has the axiom.
    for (const Theory* t : {&qw3001ProofContext(), &qwFullProofContext(), &qwLogicProofContext(),
                            &qwLogicAllProofContext()})
        EXPECT_EQ(lawsLkp("Exists1-Def", *t), def) << t->thryName;
}

// Theorem 80 as a law of QWFull: exists ;xs | R @ P with xs := v, R := TRUE,
// P := v = 1 stays an existential (the written form made it a false forall).
TEST(QwTheories, ExistsTradingAsALawKeepsTheExistential) {
    const Pred v1 = Pred::Obs{Type::Tarb{}, Expr::Equal{Expr::Var{"v"}, Expr::Num{1}}};
    const QVars v{Names{"v"}, Names{}};
    std::optional<Law> trading = lawsLkp("80 Exists-Trading", qwFullProofContext());
    ASSERT_TRUE(trading);
    std::optional<Pred> r = golden::rewriteLeft(*trading, Pred::Exists{v, Pred::TRUE{}, v1});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind(), Pred::kExists);
    EXPECT_EQ(lawsLkp("Exists-Trading", qwLogicAllProofContext()), trading);
}

}  // namespace
}  // namespace pel
