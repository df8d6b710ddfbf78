// The theory "R" of reactive processes.
#include <gtest/gtest.h>

#include <algorithm>

#include "Golden.h"
#include "LawCheck.h"
#include "MathLegend.h"
#include "builtin/R.h"
#include "engine/DSL.h"
#include "syntax/Print.h"

namespace pel {
namespace {

using golden::lawNames;

// Golden lines stand in file order, while the names they are compared with come from tries in key
// order, so the names are sorted first. Repeated names are kept: a golden name listed twice makes
// the comparison fail.
std::vector<std::string> sortedGoldenNames(const golden::GoldenGroup& g) {
    std::vector<std::string> out;
    for (const golden::GoldenLine& l : g.lines) out.push_back(l.name);
    std::sort(out.begin(), out.end());
    return out;
}

// The legend walker takes a LawTable, so each definition is wrapped as a law with the trivial side
// condition from trivSC. The entries keep their names and the key order of the flattened trie.
LawTable defsAsLaws(const Trie<Pred>& defs) {
    std::vector<NamedLaw> out;
    for (const auto& [n, p] : flattenTrie(defs)) out.push_back({n, trivSC(p)});
    return LawTable(std::move(out));
}

TEST(RTheory, EveryEntryPrintsToItsGoldenLine) {
    golden::GoldenFile f = golden::goldenFile("r.txt");
    const Theory& t = rProofContext();
    golden::GoldenGroup preds = golden::goldenGroup(f, "R", "preds");
    std::vector<golden::Printed> defs;
    // A definition is a bare predicate without a side condition, so the third field stays empty.
    for (const auto& [n, p] : flattenTrie(t.preds)) defs.push_back({n, predText(p), ""});
    EXPECT_EQ(defs.size(), 21u);
    EXPECT_TRUE(golden::matchesGolden(preds, defs));
    // The names are compared apart from the texts, which ties the trie's domain to the golden
    // group exactly: an entry added on one side only fails here.
    EXPECT_EQ(trieDom(t.preds).toVector(), sortedGoldenNames(preds));

    golden::GoldenGroup laws = golden::goldenGroup(f, "R", "laws");
    EXPECT_EQ(t.laws.size(), 1u);
    EXPECT_TRUE(golden::matchesGolden(laws, golden::printedLaws(t.laws)));

    golden::GoldenGroup conj = golden::goldenGroup(f, "R", "conjectures");
    LawTable cs = flattenTrie(t.conjectures);
    EXPECT_EQ(cs.size(), 11u);
    EXPECT_TRUE(golden::matchesGolden(conj, golden::printedLaws(cs)));
    EXPECT_EQ(lawNames(cs), sortedGoldenNames(conj));
    // Names sort by character code, so capitals come before small letters: "R1-R2-comm" leads and
    // "tr0-existence" ends the list.
    EXPECT_EQ(lawNames(cs).front(), "R1-R2-comm");
    EXPECT_EQ(lawNames(cs).back(), "tr0-existence");
}

TEST(RTheory, RecordFields) {
    const Theory& t = rProofContext();
    EXPECT_EQ(t.thryName, "R");
    EXPECT_EQ(t.syntaxDeps,
              (Names{std::string(rootName), "Equality", "Arithmetic", "Sets", "Lists", "UTP"}));
    EXPECT_EQ(flattenTrie(t.typedefs), (TrieEntries<Type>{{"Event", Type::Tvar{"Event"}}}));
    // A dashed name directly follows its plain form, because a string sorts before any longer
    // string that it begins.
    EXPECT_EQ(trieDom(t.obs), (List<std::string>{"ok", "ok'", "ref", "ref'", "state", "state'", "tr", "tr'",
                                                 "wait", "wait'"}));
    // The lookup gives an optional, so the expected type is wrapped too; a name that is absent
    // would compare unequal instead of passing unnoticed.
    EXPECT_EQ(tlookup(t.obs, "state'"), std::optional<Type>(Type::Tenv{}));
    EXPECT_EQ(tlookup(t.obs, "ref"), std::optional<Type>(dsl::tRef.get()));
    for (bool empty : {trieDom(t.theorems).empty(), trieDom(t.langDefs).empty(), trieDom(t.lang).empty(),
                       trieDom(t.precs).empty(), trieDom(t.types).empty(), t.proofDeps.empty()})
        EXPECT_TRUE(empty);
    EXPECT_EQ(t.thrySeqNo, 0);
    EXPECT_EQ(t.modified, ModLevel::Transient);
    EXPECT_EQ(makeRProofContext(), t);
    // CHAOS applies "R", which has no definition.
    EXPECT_FALSE(predsLkp("R", t));
    EXPECT_EQ(predsLkp("CHAOS", t), std::optional<Pred>(Pred::Papp{Pred::Pvar{"R"}, Pred::TRUE{}}));
}

// The composition maps an observation and its dashed form to one
// intermediate name, pairs ordered by the replaced name.
TEST(RTheory, CompositionOverIntermediateNames) {
    // The number becomes the suffix of the intermediate names: 0 gives "ok0", and 3 gives "ok3" at
    // the end of this test. The two arguments are plain predicate variables, so the substitutions
    // around them stay visible in the result.
    const Pred c = rComp(0, Pred::Pvar{" P"}, Pred::Pvar{" Q"});
    const auto& ex = c.as<Pred::Exists>();
    EXPECT_EQ(ex.qs, (QVars{Names{"ok0", "ref0", "state0", "tr0", "wait0"}, Names{}}));
    const List<Pred>& parts = ex.body.as<Pred::And>().ps;
    const ESubst& post = parts[0].as<Pred::Sub>().sub;
    const ESubst& pre = parts[1].as<Pred::Sub>().sub;
    // Both sides must meet in the same bound name: the first part sends "ref'" to "ref0" and the
    // second sends "ref" to "ref0". Index 1 is "ref" and index 4 is "wait" in the order ok, ref,
    // state, tr, wait.
    EXPECT_EQ(post.vsubs[1], (std::pair<Name, Expr>{"ref'", Expr::Var{"ref0"}}));
    EXPECT_EQ(pre.vsubs[1], (std::pair<Name, Expr>{"ref", Expr::Var{"ref0"}}));
    EXPECT_EQ(post.vsubs[4], (std::pair<Name, Expr>{"wait'", Expr::Var{"wait0"}}));
    EXPECT_EQ(pre.vsubs[4], (std::pair<Name, Expr>{"wait", Expr::Var{"wait0"}}));
    EXPECT_EQ(post.focus, 0);
    EXPECT_EQ(rComp(3, dsl::pP, dsl::pQ).as<Pred::Exists>().qs.vars.front(), "ok3");
}

// The annotations the printer does not show.
TEST(RTheory, LegendWalk) {
    using namespace dsl;
    // The legend holds the precedences and types expected in the terms. mathLegendProblems answers
    // with a list of complaints, so an empty vector is the passing result in each check below.
    golden::MathLegend legend;
    legend.langPrecs = {{";", 50}};
    legend.binPrecs = {{"<<=", 240}, {"<<", 240}, {"++", 250}, {"--", 250}, {"in", 280}};
    legend.equationTypes = {tTrace, tRef, Type::Tenv{}, Type::B{}};
    legend.relations = {{"<<=", tTrace2}, {"<<", tTrace2}, {"in", Type::Tprod{List<Type>{tEvent, tRef}}}};
    legend.observed = {{"ok", Type::B{}}, {"ok'", Type::B{}}, {"wait", Type::B{}}, {"wait'", Type::B{}},
                       {"a", tEvent}};
    const Theory& th = rProofContext();
    EXPECT_EQ(golden::mathLegendProblems(legend, defsAsLaws(th.preds)), std::vector<std::string>{});
    EXPECT_EQ(golden::mathLegendProblems(legend, th.laws), std::vector<std::string>{});
    // "offset-pfx" is made by ppfx: its prefix relations carry t* x t*.
    std::vector<NamedLaw> others;
    for (const auto& nl : flattenTrie(th.conjectures))
        if (nl.first != "offset-pfx") others.push_back(nl);
    EXPECT_EQ(golden::mathLegendProblems(legend, LawTable(std::move(others))), std::vector<std::string>{});
    // This overwrites the entry for "<<=" and leaves "<<" as it was. It has to follow the walk
    // over the other conjectures, which expect the pair type tTrace2 for the same operator.
    legend.relations["<<="] = Type::Tprod{List<Type>{tSeq, tSeq}};
    EXPECT_EQ(golden::mathLegendProblems(legend, LawTable{{"offset-pfx", *conjecturesLkp("offset-pfx", th)}}),
              std::vector<std::string>{});
    // The first conjunct of RSTET is the wait equation, typed B.
    const Pred rstet = predsLkp("RSTET", th).value_or(Pred(Pred::TRUE{}));
    EXPECT_EQ(rstet.as<Pred::And>().ps.size(), 3u);
    // The comparison covers the annotation as well as the equation, so the same equation under
    // another type would fail.
    EXPECT_EQ(rstet.as<Pred::And>().ps.front(),
              Pred(Pred::Obs{Type::B{}, Expr::Equal{Expr::Var{"wait'"}, Expr::Var{"wait"}}}));
}

// The second argument is already a Boolean observation, so the first one has to trigger the abort.
// The death test runs the call in a child process and requires "eqbool" in its error output; a
// crash without that word does not pass.
TEST(RTheoryDeathTest, EqboolNeedsTwoObservations) {
    EXPECT_DEATH(eqbool(dsl::pP, Pred(Pred::Obs{Type::B{}, Expr::Var{"ok"}})), "eqbool");
}

}  // namespace
}  // namespace pel
