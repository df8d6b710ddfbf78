// Writers of laws, law tables, named tables, alphabets and bindings.
#include "persist/Writers.h"

namespace pel {

using namespace codes;

// Writes the two halves of a law without a closing code, so that exportLaw and exportLawTable can
// each add their own framing.
void exportLawRaw(TokenSink& s, const Law& law) {
    prefetchValue(law.first);
    prefetchValue(law.second);
    exportPred(s, law.first);
    exportSC(s, law.second);
}

void exportLaw(TokenSink& s, const Law& law) {
    exportLawRaw(s, law);
    s.build(codeLaw);
}

// Writes name, predicate and side condition for each law, then the count and the code. Two laws
// give six items, then 2 and codeLawTable; an empty table gives 0 and the code. The laws inside
// carry no codeLaw.
void exportLawTable(TokenSink& s, const LawTable& table) {
    const std::vector<NamedLaw>& laws = table.vec();
    for (std::size_t i = 0; i < laws.size(); ++i) {
        // Starts loading the next law while the current one is written. The test keeps the index
        // in range: with one law, 1 < 1 is false and nothing is loaded.
        if (i + 1 < laws.size()) {
            prefetchValue(laws[i + 1].second.first);
            prefetchValue(laws[i + 1].second.second);
        }
        s.push(laws[i].first);
        exportLawRaw(s, laws[i].second);
    }
    s.num(static_cast<std::int32_t>(table.size()));
    s.build(codeLawTable);
}

void exportAL(TokenSink& s, const Alphabet& a) {
    // wrArgs(s, trieDom(a)), the keys pushed as the table is walked.
    std::string prefix;
    std::int32_t n = 0;
    // Writes nothing for a value, so the walk leaves only the keys in the output.
    auto noValue = [](TokenSink&, const auto&) {};
    detail::writeEntries(s, noValue, prefix, a, n);
    // The count is known only once the walk has ended, so it has to follow the keys.
    s.num(n);
    s.build(codeAlphabet);
}

// Each of these wrappers ties one table code to one value writer. The two must stay matched, since
// the code is what identifies the kind of table.
void exportATrie(TokenSink& s, const Trie<Alphabet>& t) { exportTrie(s, codeATrie, exportAL, t); }
void exportKTrie(TokenSink& s, const Trie<Type>& t) { exportTrie(s, codeKTrie, exportType, t); }
void exportPTrie(TokenSink& s, const Trie<Pred>& t) { exportTrie(s, codePTrie, exportPred, t); }
void exportETrie(TokenSink& s, const Trie<Expr>& t) { exportTrie(s, codeETrie, exportExpr, t); }
void exportQTrie(TokenSink& s, const Trie<QVars>& t) { exportTrie(s, codeQTrie, exportQVars, t); }
void exportLTrie(TokenSink& s, const Trie<Law>& t) { exportTrie(s, codeLTrie, exportLaw, t); }
void exportOTrie(TokenSink& s, const Trie<Precs>& t) { exportTrie(s, codeOTrie, exportOP, t); }
void exportGTrie(TokenSink& s, const Trie<LangSpec>& t) { exportTrie(s, codeGTrie, exportLS, t); }

// Starts loading all four tables before writing the first, so the later ones can arrive meanwhile.
// Each table is written with its own code, and codeBinding4 then joins the four in this order.
void exportB(TokenSink& s, const Binding& b) {
    prefetchValue(b.pbinds);
    prefetchValue(b.ebinds);
    prefetchValue(b.tbinds);
    prefetchValue(b.qbinds);
    exportPTrie(s, b.pbinds);
    exportETrie(s, b.ebinds);
    exportKTrie(s, b.tbinds);
    exportQTrie(s, b.qbinds);
    s.build(codeBinding4);
}

// Goes through exportLaw, so a law dumped alone ends in codeLaw, unlike one inside a dumped law
// table.
std::string dumpLaw(const Law& law) { return exportIt(exportLaw, law); }
std::string dumpLawTable(const LawTable& table) { return exportIt(exportLawTable, table); }
std::string dumpPT(const Trie<Pred>& t) { return exportIt(exportPTrie, t); }
std::string dumpLT(const Trie<Law>& t) { return exportIt(exportLTrie, t); }

}  // namespace pel
