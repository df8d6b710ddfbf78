// The theories "UTP" and "XYZDesign": golden texts, records, the legend.
#include <gtest/gtest.h>

#include "Golden.h"
#include "LawCheck.h"
#include "MathLegend.h"
#include "builtin/UTP.h"
#include "engine/DSL.h"
#include "syntax/Print.h"

namespace pel {
namespace {

using golden::lawNames;

// The names keep their file order here, unsorted, because the law lists are compared in the order
// in which they are stored.
std::vector<std::string> goldenNames(const golden::GoldenGroup& g) {
    std::vector<std::string> out;
    for (const golden::GoldenLine& l : g.lines) out.push_back(l.name);
    return out;
}

TEST(UtpTheory, LawsPrintToTheirGoldenLinesInListOrder) {
    golden::GoldenGroup g = golden::goldenGroup(golden::goldenFile("utp.txt"), "UTP", "laws");
    const LawTable& laws = utpProofContext().laws;
    EXPECT_EQ(laws.size(), 25u);
    EXPECT_TRUE(golden::matchesGolden(g, golden::printedLaws(laws)));
    // Order counts in this comparison: two laws swapped in the theory fail even though the same
    // names are present. The legend walk below picks laws by position and relies on this order.
    EXPECT_EQ(lawNames(laws), goldenNames(g));
    EXPECT_EQ(laws, utpLawTable());
}

TEST(UtpTheory, RecordFields) {
    const Theory& t = utpProofContext();
    EXPECT_EQ(t.thryName, "UTP");
    EXPECT_EQ(t.syntaxDeps, Names{std::string(rootName)});
    // Both this table and the language table have ";" as their single key, so a construct added to
    // one of them shows up here.
    EXPECT_EQ(flattenTrie(t.precs), (TrieEntries<Precs>{{";", Precs{50, Assoc::AssocRight}}}));
    EXPECT_EQ(flattenTrie(t.lang), (TrieEntries<LangSpec>{{";", compLangSpec()}}));
    EXPECT_EQ(compLangSpec().syn,
              (List<SynSpec>{SynSpec::SSNull{}, SynSpec::SSTok{";"}, SynSpec::SSNull{}}));
    // No law is named "DEF " and a construct: no definitions.
    EXPECT_TRUE(trieDom(t.langDefs).empty());
    for (bool empty : {trieDom(t.conjectures).empty(), trieDom(t.theorems).empty(), trieDom(t.obs).empty(),
                       trieDom(t.types).empty(), t.proofDeps.empty()})
        EXPECT_TRUE(empty);
    EXPECT_EQ(t.thrySeqNo, 0);
    EXPECT_EQ(t.modified, ModLevel::Transient);
    EXPECT_EQ(makeUtpProofContext(), t);
}

// Laws 16 and 17 print alike; 16's b is the observation, 17's the predicate
// variable, each a condition. 18 and 19 use the observations too.
TEST(UtpTheory, LegendWalk) {
    golden::MathLegend legend;
    legend.langPrecs = {{";", 50}};
    legend.observed = {{"b", Type::B{}}, {"b'", Type::B{}}};
    EXPECT_EQ(golden::mathLegendProblems(legend, utpProofContext().laws), std::vector<std::string>{});
    const LawTable& laws = utpProofContext().laws;
    // Indices start at 0, so laws[15] is law 16 and laws[16] is law 17. An entry is a name paired
    // with a law, and a law is a predicate paired with its side condition, hence second.first for
    // the predicate and second.second for the condition.
    const Pred& obsLeft = laws[15].second.first.as<Pred::Eqv>().right;
    const Pred& varLeft = laws[16].second.first.as<Pred::Eqv>().right;
    EXPECT_EQ(obsLeft.as<Pred::And>().ps.front(), bpre());
    EXPECT_EQ(varLeft.as<Pred::And>().ps.front(), Pred(Pred::Pvar{"b"}));
    // The side conditions name the same "b" and differ only in kind: an expression for the
    // observation, a predicate for the variable.
    EXPECT_EQ(laws[15].second.second, SideCond(SideCond::SCisCond{MType::ExprM, "b"}));
    EXPECT_EQ(laws[16].second.second, SideCond(SideCond::SCisCond{MType::PredM, "b"}));
    // Equal texts mean that the golden file cannot tell these two laws apart; the structural
    // checks above are what separates them.
    EXPECT_EQ(predText(laws[15].second.first), predText(laws[16].second.first));
    // Law 18 holds its observation as the last conjunct, not the first, and it is the dashed one.
    EXPECT_EQ(laws[17].second.first.as<Pred::Eqv>().right.as<Pred::And>().ps.back(), bpost());
    EXPECT_EQ(mkAbide(dsl::pand), laws[9].second.first);
}

TEST(XyzTheory, LawsAndConjecturesPrintToTheirGoldenLines) {
    golden::GoldenFile f = golden::goldenFile("xyzdesign.txt");
    const Theory& t = xyzProofContext();
    golden::GoldenGroup laws = golden::goldenGroup(f, "XYZDesign", "laws");
    EXPECT_TRUE(golden::matchesGolden(laws, golden::printedLaws(t.laws)));
    // Laws follow the order of the golden file, while the conjectures below come from a trie and
    // are listed in key order.
    EXPECT_EQ(lawNames(t.laws), goldenNames(laws));
    golden::GoldenGroup conj = golden::goldenGroup(f, "XYZDesign", "conjectures");
    LawTable cs = flattenTrie(t.conjectures);
    EXPECT_TRUE(golden::matchesGolden(conj, golden::printedLaws(cs)));
    EXPECT_EQ(lawNames(cs), (std::vector<std::string>{"design-cond-distr", "design-or-distr", "export-pre",
                                                      "ref-antisymm", "ref-refl", "ref-tran", "xyz-univ-TRUE"}));
}

TEST(XyzTheory, RecordFields) {
    const Theory& t = xyzProofContext();
    EXPECT_EQ(t.thryName, "XYZDesign");
    EXPECT_EQ(t.syntaxDeps, Names{std::string(rootName)});
    EXPECT_EQ(trieDom(t.obs), (List<std::string>{"ok", "ok'", "x", "x'", "y", "y'", "z", "z'"}));
    EXPECT_EQ(tlookup(t.obs, "ok'"), std::optional<Type>(Type::B{}));
    EXPECT_EQ(tlookup(t.obs, "z"), std::optional<Type>(Type::Z{}));
    // The entries are in key order, not by strength: ';' is 59 and '|' is 124, and after '|' the
    // '-' (45) comes before '=' (61). That is why the precedences read 50, 55, 40.
    EXPECT_EQ(flattenTrie(t.precs), (TrieEntries<Precs>{{";", Precs{50, Assoc::AssocRight}},
                                                       {"|-", Precs{55, Assoc::AssocNone}},
                                                       {"|=", Precs{40, Assoc::AssocNone}}}));
    EXPECT_EQ(trieDom(t.lang), (List<std::string>{";", "|-", "|="}));
    // Unlike "UTP", this theory has a definition for each of its three constructs, so the
    // definition table has the same keys as the language table.
    EXPECT_EQ(trieDom(t.langDefs), (List<std::string>{";", "|-", "|="}));
    EXPECT_TRUE(t.proofDeps.empty());
    EXPECT_TRUE(trieDom(t.theorems).empty());
    EXPECT_EQ(t.thrySeqNo, 0);
    EXPECT_EQ(t.modified, ModLevel::Transient);
    EXPECT_EQ(makeXyzProofContext(), t);
}

// ok and ok' as predicates are Boolean observations; the refinement is the
// construct "|=", not RfdBy; "3way-absorb" has one Or of three operands.
TEST(XyzTheory, LegendWalk) {
    golden::MathLegend legend;
    // These numbers repeat the theory's precedence table; a change there has to be made here as
    // well.
    legend.langPrecs = {{";", 50}, {"|-", 55}, {"|=", 40}};
    legend.observed = {{"ok", Type::B{}}, {"ok'", Type::B{}}};
    const Theory& t = xyzProofContext();
    EXPECT_EQ(golden::mathLegendProblems(legend, t.laws), std::vector<std::string>{});
    EXPECT_EQ(golden::mathLegendProblems(legend, flattenTrie(t.conjectures)), std::vector<std::string>{});
    std::optional<Law> refl = conjecturesLkp("ref-refl", t);
    // ASSERT_TRUE leaves the test when the lookup finds nothing, so the dereference that follows
    // never meets an empty optional. The two lookups below are guarded in the same way.
    ASSERT_TRUE(refl);
    EXPECT_EQ(refl->first.kind(), Pred::kLang);
    std::optional<Law> absorb = lawsLkp("3way-absorb", t);
    ASSERT_TRUE(absorb);
    // The operands must sit side by side in one Or; a nested pair of Ors would give a size of 2.
    EXPECT_EQ(absorb->first.as<Pred::Eqv>().left.as<Pred::Or>().ps.size(), 3u);
    std::optional<Law> design = lawsLkp("DEF |-", t);
    ASSERT_TRUE(design);
    // The definition's right side is an implication, and its antecedent is a conjunction that
    // starts with ok. The reference points into the local optional, which has to outlive it.
    const Pred& ante = design->first.as<Pred::Eqv>().right.as<Pred::Imp>().left;
    EXPECT_EQ(ante.as<Pred::And>().ps.front(), Pred(Pred::Obs{Type::B{}, Expr::Var{"ok"}}));
    // The composition's substitutions pair the names in position order.
    const Pred post = xyzpostsub(dsl::pP);
    const ESubst& s = post.as<Pred::Sub>().sub;
    // The size is asserted before indexing, since the last pair is read at index 3. With the names
    // ok, x, y and z, position 0 sends "ok'" to "okm" and position 3 sends "z'" to "zm".
    ASSERT_EQ(s.vsubs.size(), 4u);
    EXPECT_EQ(s.vsubs[0], (std::pair<Name, Expr>{"ok'", Expr::Var{"okm"}}));
    EXPECT_EQ(s.vsubs[3], (std::pair<Name, Expr>{"z'", Expr::Var{"zm"}}));
    EXPECT_EQ(s.focus, 0);
}

}  // namespace
}  // namespace pel
