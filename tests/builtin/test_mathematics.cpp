// The mathematics theories: golden texts, records, the legend, the laws
// acting as patterns, and the mended list induction.
#include <gtest/gtest.h>

#include "engine/LawMatch.h"

#include "Golden.h"
#include "LawCheck.h"
#include "LawUse.h"
#include "MathLegend.h"
#include "builtin/Mathematics.h"
#include "engine/DSL.h"
#include "engine/Match.h"

namespace pel {
namespace {

using golden::lawNames;

LawTable trieLaws(const Trie<Law>& t) { return flattenTrie(t); }

// Each table holds exactly its golden lines, laws in the golden order, tries
// in key order.
TEST(MathTheories, EveryEntryPrintsToItsGoldenLine) {
    struct Table {
        const char* file;
        const char* theory;
        const char* table;
        LawTable stored;
        bool keyOrder;
        std::size_t count;
    };
    const Table tables[] = {
        {"equality.txt", "Equality", "laws", theoryEquality().laws, false, 5},
        {"arithmetic.txt", "Arithmetic", "laws", theoryArithmetic().laws, false, 52},
        {"sets.txt", "Sets", "laws", theorySets().laws, false, 11},
        {"sets.txt", "Sets", "conjectures", trieLaws(theorySets().conjectures), true, 15},
        {"lists.txt", "Lists", "laws", theoryLists().laws, false, 54},
        {"lists.txt", "Lists", "conjectures", trieLaws(theoryLists().conjectures), true, 9},
        {"lists.txt", "7QC52Lists", "conjectures", trieLaws(theory7QC52Lists().conjectures), true, 9},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(std::string(t.theory) + " " + t.table);
        golden::GoldenGroup g = golden::goldenGroup(golden::goldenFile(t.file), t.theory, t.table);
        EXPECT_EQ(t.stored.size(), t.count);
        EXPECT_TRUE(golden::matchesGolden(g, golden::printedLaws(t.stored)));
        std::vector<std::string> want;
        for (const golden::GoldenLine& l : g.lines) want.push_back(l.name);
        if (t.keyOrder) std::sort(want.begin(), want.end());
        EXPECT_EQ(lawNames(t.stored), want);
        // Only the induction laws have side conditions (checked by the lines).
        for (const auto& nl : t.stored)
            if (nl.first.rfind("induction-", 0) != 0) {
                EXPECT_EQ(nl.second.second, SideCond(SideCond::SCtrue{})) << nl.first;
            }
    }
}

TEST(MathTheories, RecordFields) {
    const std::string root(rootName);
    struct Case {
        const Theory& t;
        const char* name;
        std::vector<std::string> deps;
        std::size_t precs, types;
    };
    const Case cases[] = {
        {theoryEquality(), "Equality", {root}, 2, 2},
        {theoryArithmetic(), "Arithmetic", {root, "Equality"}, 10, 13},
        {theorySets(), "Sets", {root, "Equality", "Arithmetic"}, 6, 7},
        {theoryLists(), "Lists", {root, "Equality", "Arithmetic", "Sets"}, 5, 13},
        {theory7QC52Lists(), "7QC52Lists", {root, "Equality", "Arithmetic", "Sets"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Theory& t = c.t;
        EXPECT_EQ(t.thryName, c.name);
        EXPECT_EQ(t.syntaxDeps, Names(c.deps));
        EXPECT_EQ(flattenTrie(t.precs).size(), c.precs);
        EXPECT_EQ(flattenTrie(t.types).size(), c.types);
        EXPECT_EQ(t.thrySeqNo, 0);
        EXPECT_EQ(t.modified, ModLevel::Transient);
        for (bool empty : {trieDom(t.theorems).empty(), trieDom(t.obs).empty(), trieDom(t.lang).empty(),
                           trieDom(t.langDefs).empty(), trieDom(t.typedefs).empty(), t.proofDeps.empty()})
            EXPECT_TRUE(empty);
    }
    EXPECT_EQ(makeTheoryLists(), theoryLists());
    EXPECT_EQ(makeTheoryArithmetic(), theoryArithmetic());
    EXPECT_EQ(tlookup(theoryArithmetic().precs, "div"), std::optional<Precs>(Precs{260, Assoc::AssocLeft}));
    EXPECT_EQ(tlookup(theoryLists().precs, ":"), std::optional<Precs>(Precs{260, Assoc::AssocRight}));
    EXPECT_EQ(tlookup(theoryArithmetic().types, "neg"), std::optional<Type>(Type::Tfun{Type::Z{}, Type::Z{}}));
}

// The Parts' own edge cases.
TEST(MathTheories, EdgeCases) {
    using namespace dsl;
    const LawTable& arith = theoryArithmetic().laws;
    EXPECT_EQ(lawsLkp("minus-neg-ge", theoryArithmetic()), std::optional<Law>(arith[49].second));
    EXPECT_NE(arith[49].second, arith[51].second);
    EXPECT_EQ(arith[51].first, "minus-neg-ge");
    EXPECT_EQ(arith[17].first, "DOD-/");
    EXPECT_EQ(theoryLists().laws[30].first, "DOD---");
    const Type tt2 = Type::Tprod{List<Type>{t, t}};
    EXPECT_EQ(theoryEquality().laws[0],
              (NamedLaw{"=-refl", Law{Pred::Obs{tt2, Expr::Equal{Expr::Var{"e1"}, Expr::Var{"e1"}}},
                                      SideCond::SCtrue{}}}));
    EXPECT_EQ(theoryLists().conjectures, theory7QC52Lists().conjectures);
    EXPECT_EQ(trieDom(theoryLists().conjectures).front(), "cat-nil-r-unit");
    EXPECT_EQ(trieDom(theoryLists().conjectures).back(), "ssub-inv-cat");
    EXPECT_EQ(conjecturesLkp("union-comm", theorySets())->second, SideCond(SideCond::SCtrue{}));

    EXPECT_TRUE(simpleLaws(NamedPreds{}).empty());
    LawTable twice = simpleLaws(NamedPreds{{"b", pA}, {"a", pB}, {"b", pC}});
    EXPECT_EQ(lawNames(twice), (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_EQ(twice[2].second.first, pC.get());
}

// The legend: no meta-variable left, precedences and observation types as
// declared, and "=" typed as each Part states it.
TEST(MathTheories, LegendWalk) {
    golden::MathLegend legend = golden::mathematicsLegend();
    for (const Theory* t : {&theoryEquality(), &theoryArithmetic(), &theorySets(), &theoryLists()}) {
        EXPECT_EQ(golden::mathLegendProblems(legend, t->laws), std::vector<std::string>{}) << t->thryName;
        EXPECT_EQ(golden::mathLegendProblems(legend, trieLaws(t->conjectures)), std::vector<std::string>{})
            << t->thryName;
    }
    using namespace dsl;
    auto pr = [](const Type& a) { return Type(Type::Tprod{List<Type>{a, a}}); };
    const Type T = pr(t), Z = pr(Type::Z{}), S = pr(tSet), L = pr(tSeq);
    struct Case {
        const Theory& th;
        const char* law;
        std::vector<Type> eqs;
    };
    const Case cases[] = {
        {theoryEquality(), "=-trans", {T, T, T}},
        {theoryArithmetic(), "plus-cancel", {Z, Z}},
        {theoryArithmetic(), "le-as-lt", {T}},
        {theoryArithmetic(), "ge-as-gt", {T}},
        {theoryArithmetic(), "le-anti", {Z}},
        {theorySets(), "in-singleton", {T}},
        {theorySets(), "DEF-subset", {S}},
        {theorySets(), "DEF-card-union", {Z}},
        {theoryLists(), "cons-injective", {T, L, L}},
        {theoryLists(), "DEF-index-n", {T}},
        {theoryLists(), "DEF-len-cons", {Z}},
        {theoryLists(), "DEF-elems-cons", {S}},
        {theoryLists(), "index-one-hd", {L, T}},
    };
    for (const Case& c : cases) {
        std::optional<Law> l = lawsLkp(c.law, c.th);
        ASSERT_TRUE(l) << c.law;
        EXPECT_EQ(golden::equationTypesOf(l->first), c.eqs) << c.law;
    }
    EXPECT_EQ(golden::equationTypesOf(conjecturesLkp("union-comm", theorySets())->first), std::vector<Type>{S});
    // The range of the non-empty induction: ell|:t+:| on the variable ell.
    std::optional<Law> nonNil = lawsLkp("induction-Non-Nil", theoryLists());
    ASSERT_TRUE(nonNil);
    const Pred& all = nonNil->first.as<Pred::Imp>().right;
    EXPECT_EQ(all.as<Pred::Forall>().rng, Pred(Pred::TypeOf{tSeqp, Expr::Var{"ell"}, tSeqp}));
}

// The conditioned variables act as patterns.
TEST(MathTheories, ConditionedLawsMatchGoals) {
    using namespace dsl;
    const Expr a = Expr::Var{"a"}, b = Expr::Var{"b"};
    std::optional<Law> comm = lawsLkp("plus-comm", theoryArithmetic());
    ASSERT_TRUE(comm);
    MatchResult r = pMatch(MatchContext{}, equalZ(plus(a, b), plus(b, a)), comm->first);
    ASSERT_TRUE(r);
    EXPECT_EQ(tlookup(r->binds.ebinds, "e1"), std::optional<Expr>(a));
    EXPECT_EQ(tlookup(r->binds.ebinds, "e2"), std::optional<Expr>(b));
    // Not commuted: a + b = a + b has e1 meet both a and b.
    EXPECT_FALSE(pMatch(MatchContext{}, equalZ(plus(a, b), plus(a, b)), comm->first));
    // The type is part of the pattern: a t x t equation is no Z x Z one.
    EXPECT_FALSE(pMatch(MatchContext{}, equal(plus(a, b), plus(b, a)), comm->first));
}

// "induction-Non-Nil" first held x free in its base case, so it proved P for
// every non-empty list from P for one singleton. Its base case now binds x.
TEST(MathTheories, NonEmptyInductionNeedsEverySingleton) {
    using namespace dsl;
    std::optional<Law> ind = lawsLkp("induction-Non-Nil", theoryLists());
    ASSERT_TRUE(ind);
    const Pred& pattern = ind->first.as<Pred::Imp>().left;  // base /\ step
    const Expr x = Expr::Var{"x"}, xs = Expr::Var{"xs"};
    const QVars qxxs{Names{"x", "xs"}, Names{}};
    // P := last of ell is 0.
    const Pred Q = equal(lst(Expr::Var{"ell"}), zero);
    auto s = [&](const Expr& r) { return Pred(Pred::Sub{Q, indSub(r, "ell")}); };
    const Pred step = mkForall(qxxs, pimp(s(xs), s(cons(x, xs))));
    const Pred oneBase = s(Expr::Seq{List<Expr>{zero}});
    const Pred everyBase = mkForall(QVars{Names{"x"}, Names{}}, s(Expr::Seq{List<Expr>{x}}));
    EXPECT_FALSE(pMatch(MatchContext{}, pand(oneBase, step), pattern));
    EXPECT_FALSE(pMatch(MatchContext{}, pand(s(Expr::Seq{List<Expr>{x}}), step), pattern));
    MatchResult r = pMatch(MatchContext{}, pand(everyBase, step), pattern);
    ASSERT_TRUE(r);
    EXPECT_EQ(tlookup(r->binds.pbinds, "P"), std::optional<Pred>(Q));
}

// The induction laws keep P from mentioning the step's bound names: with
// P := x <= n \/ x = n + 1 and n free, both premises of "induction-Nat"
// hold at n = 0 and its conclusion fails at x = 2.
TEST(MathTheories, InductionRefusesAPredicateMentioningTheStepVariables) {
    using namespace dsl;
    const Expr x = Expr::Var{"x"}, n = Expr::Var{"n"}, xs = Expr::Var{"xs"}, ell = Expr::Var{"ell"};
    struct Case {
        const Theory& th;
        const char* law;
        Pred bad, good;
    };
    const Case cases[] = {
        {theoryArithmetic(), "induction-Nat", por(leq(x, n), equalZ(x, plus(n, one))), leq(zero, x)},
        {theoryArithmetic(), "induction-Int", leq(x, n), leq(x, x)},
        {theoryLists(), "induction-List", por(equalL(ell, nil), equalL(ell, cons(x, xs))), equalL(ell, ell)},
        {theoryLists(), "induction-Non-Nil", equalL(ell, xs), equalL(ell, ell)},
    };
    for (const Case& c : cases) {
        const std::optional<Law> law = lawsLkp(c.law, c.th);
        ASSERT_TRUE(law) << c.law;
        auto accepts = [&](const Pred& p) {
            Binding b;
            b.pbinds = tupdate("P", p, Trie<Pred>{});
            // The step's variables met as themselves, as a completed match has them.
            for (const char* v : {"n", "x", "xs"})
                b.qbinds = tupdate(v, QVars{Names{v}, Names{}}, b.qbinds);
            return checkCompletedMatch(MatchContext{}, SideCond::SCtrue{}, law->second, b).has_value();
        };
        EXPECT_FALSE(accepts(c.bad)) << c.law;
        EXPECT_TRUE(accepts(c.good)) << c.law;
    }
}

}  // namespace
}  // namespace pel
