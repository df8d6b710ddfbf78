// The theories "RAlgAxioms" and "RAlgConjs".
#include <gtest/gtest.h>

#include <algorithm>

#include "Golden.h"
#include "LawCheck.h"
#include "MathLegend.h"
#include "builtin/RAlg.h"
#include "syntax/Print.h"

namespace pel {
namespace {

using golden::lawNames;

// Sorting removes any dependence on how the golden file arranges its lines, so the caller tests
// the order of the stored table against plain name order.
std::vector<std::string> sortedGoldenNames(const golden::GoldenGroup& g) {
    std::vector<std::string> out;
    for (const golden::GoldenLine& l : g.lines) out.push_back(l.name);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(RAlgTheories, EveryEntryPrintsToItsGoldenLine) {
    golden::GoldenFile f = golden::goldenFile("ralg.txt");
    const Theory& ax = rAlgAxProofContext();
    const Theory& cj = rAlgCjProofContext();
    // One row per stored table. The two names select the golden group and label failures; the
    // entries are held as a LawTable, so a law list and a flattened conjecture trie go through the
    // same checks.
    struct Table {
        const char* theory;
        const char* table;
        LawTable stored;
        std::size_t count;
    };
    const Table tables[] = {
        {"RAlgAxioms", "laws", ax.laws, 19},
        {"RAlgAxioms", "conjectures", flattenTrie(ax.conjectures), 3},
        {"RAlgConjs", "conjectures", flattenTrie(cj.conjectures), 22},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(std::string(t.theory) + " " + t.table);
        golden::GoldenGroup g = golden::goldenGroup(f, t.theory, t.table);
        EXPECT_EQ(t.stored.size(), t.count);
        EXPECT_TRUE(golden::matchesGolden(g, golden::printedLaws(t.stored)));
        EXPECT_EQ(lawNames(t.stored), sortedGoldenNames(g));  // law order and key order are name order here
    }
    // Laws are kept in a list, which does not sort itself as a trie does, so their order is
    // checked separately; -1 reports that no entry is out of place.
    EXPECT_EQ(golden::firstDisorder(ax.laws), -1);

    std::vector<golden::Printed> defs;
    for (const auto& [n, p] : flattenTrie(ax.preds)) defs.push_back({n, predText(p), ""});
    EXPECT_TRUE(golden::matchesGolden(golden::goldenGroup(f, "RAlgAxioms", "preds"), defs));
}

TEST(RAlgTheories, RecordFields) {
    // The loop runs over pointers because an initializer list of Theory values would copy both
    // records.
    for (const Theory* t : {&rAlgAxProofContext(), &rAlgCjProofContext()}) {
        SCOPED_TRACE(t->thryName);
        EXPECT_TRUE(t->syntaxDeps.empty());
        EXPECT_EQ(t->thrySeqNo, 0);
        EXPECT_EQ(t->modified, ModLevel::Transient);
        for (bool empty : {trieDom(t->theorems).empty(), trieDom(t->langDefs).empty(), trieDom(t->lang).empty(),
                           trieDom(t->obs).empty(), trieDom(t->types).empty(), t->proofDeps.empty()})
            EXPECT_TRUE(empty);
    }
    EXPECT_EQ(rAlgAxProofContext().thryName, "RAlgAxioms");
    EXPECT_EQ(rAlgCjProofContext().thryName, "RAlgConjs");
    // The conjectures theory carries neither laws nor definitions of its own; those are in
    // "RAlgAxioms".
    EXPECT_TRUE(rAlgCjProofContext().laws.empty());
    EXPECT_TRUE(trieDom(rAlgCjProofContext().preds).empty());
    // GROW, RSTET and STET stay uninterpreted: each is defined as itself.
    for (const char* n : {"GROW", "RSTET", "STET"})
        EXPECT_EQ(predsLkp(n, rAlgAxProofContext()), std::optional<Pred>(Pred::Pvar{n})) << n;
    EXPECT_EQ(makeRAlgAxProofContext(), rAlgAxProofContext());
    EXPECT_EQ(makeRAlgCjProofContext(), rAlgCjProofContext());
}

TEST(RAlgTheories, OrdersAsStated) {
    std::vector<std::string> laws = lawNames(rAlgAxProofContext().laws);
    EXPECT_EQ(laws.front(), "D-RS:eq:D");
    EXPECT_EQ(laws.back(), "SS:eq:S");
    List<std::string> conj = trieDom(rAlgCjProofContext().conjectures);
    // Gives the position of a name in key order, or the size of the list when the name is absent.
    auto at = [&](const char* n) { return std::find(conj.begin(), conj.end(), n) - conj.begin(); };
    // After the common "II" the next character decides: ':' is 58, ';' is 59 and 'I' is 73. So
    // "II:imp:G", "II;DIV:eq:DIV" and "IIII:eq:II" must be direct neighbours in that order.
    EXPECT_EQ(at("II;DIV:eq:DIV"), at("II:imp:G") + 1);
    EXPECT_EQ(at("IIII:eq:II"), at("II;DIV:eq:DIV") + 1);
    // Small letters sort after capitals, which puts the "nok" name last.
    EXPECT_EQ(conj.back(), "nok-II:eq:DIV");
}

TEST(RAlgTheories, LegendWalk) {
    golden::MathLegend legend;
    legend.langPrecs = {{";", 50}};
    // The theory's own observation table is empty, so the types of ok and ok' are stated here for
    // the walk.
    legend.observed = {{"ok", Type::B{}}, {"ok'", Type::B{}}};
    EXPECT_EQ(golden::mathLegendProblems(legend, rAlgAxProofContext().laws), std::vector<std::string>{});
    EXPECT_EQ(golden::mathLegendProblems(legend, flattenTrie(rAlgCjProofContext().conjectures)),
              std::vector<std::string>{});
    std::vector<NamedLaw> defs;
    // Definitions have no side condition; trivSC supplies the trivial one so that they can be
    // walked like laws.
    for (const auto& [n, p] : flattenTrie(rAlgAxProofContext().preds)) defs.push_back({n, trivSC(p)});
    EXPECT_EQ(golden::mathLegendProblems(legend, LawTable(std::move(defs))), std::vector<std::string>{});
}

}  // namespace
}  // namespace pel
