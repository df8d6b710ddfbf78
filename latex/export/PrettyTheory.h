// The theory printer: a whole theory as a LaTeX theory document.
//
//     \begin{theoryid}
//     \theoryNameVersion{Logic}{12}
//     \end{theoryid}
//     laws
//     \begin{laws}
//     \mbox{name} & \names &predicate ...
//     \\ \mbox{name2} & \names &...
//     \end{laws}
//
// An identification block, then one environment per non-empty table, in
// this order: typedefs, consts, exprs, preds, obs, types, laws,
// conjectures. Predicates (definitions, laws, conjectures) are broken into
// continuation lines against the layout's line length less the entry name's
// length plus 4. Only the predicate of a law is written.
//
// Names that no formatting step renders (the theory name, the entry names
// of constants and expressions) are escaped where they are printed: text
// mode for the theory name, math mode for the entries. Rule names are
// escaped, then go through the word replacement (escapeRuleNames and
// renderRuleSymbols, latex/export/LaTeXEscapes.h), and are set in a \mbox with
// every special character written for text mode.
#pragma once

#include <string>
#include <utility>

#include "latex/export/LaTeXPretty.h"
#include "latex/export/PrettyContext.h"
#include "latex/export/PrettyTransforms.h"
#include "theories/Theories.h"

namespace pel {

using PrecTables = List<Trie<Precs>>;

// The whole text: proofContextToISeq, pepost, the rule names, iDisplay.
std::string pprint_proofcontext(const PrecTables& precs, const LaTeXLayout& layout, const Theory& t);

ISeq proofContextToISeq(const LaTeXLayout& layout, const PrecTables& precs, const Theory& t);

// The line length of an entry: the layout's less the name's length plus 4.
std::int32_t entryLineLength(const LaTeXLayout& layout, const std::string& name);
// The name as an entry with the tag writes it: escaped for math mode under
// AEVar (no later step formats it), else raw.
std::string entryName(Annote tag, const std::string& name);

// A value printer of a section: the entry's layout and the value.
template <class V>
using EntryPrinter = std::function<ISeq(const LaTeXLayout&, const V&)>;

// The entry: [name tagged, separator, value printed with the entry layout].
template <class V>
ISeq tupleToBranch(const LaTeXLayout& layout, Annote tag, const ISeq& sep, const EntryPrinter<V>& pv,
                   const std::pair<std::string, V>& entry) {
    LaTeXLayout entryLayout = layout;
    entryLayout.lineLength = entryLineLength(layout, entry.first);
    return ISeq::IConcat{ISeqs{ISeq::IAnnote{Annotes{tag}, ISeq::IString{entryName(tag, entry.first)}}, sep,
                               pv(entryLayout, entry.second)}};
}

// A section: INil for no entries, else the name line, the environment and
// the entries separated by a line break and "\\".
template <class V>
ISeq pcComponentToISeq(const EntryPrinter<V>& pv, const LaTeXLayout& layout, const std::string& section, Annote tag,
                       const ISeq& sep, const List<std::pair<std::string, V>>& entries) {
    if (entries.empty()) return ISeq::INil{};
    std::vector<ISeq> items;
    for (const auto& e : entries) items.push_back(tupleToBranch(layout, tag, sep, pv, e));
    std::vector<ISeq> parts{ISeq::IString{section}, ISeq::INewLn{}, ISeq::ITok{PrettyToken(P_BEGIN, section)},
                            ISeq::INewLn{}};
    for (ISeq& x : interspersel(std::vector<ISeq>{ISeq::INewLn{}, ISeq::IString{"\\\\"}}, items))
        parts.push_back(std::move(x));
    parts.push_back(ISeq::INewLn{});
    parts.push_back(ISeq::ITok{PrettyToken(P_END, section)});
    parts.push_back(ISeq::INewLn{});
    return iConcat(std::move(parts));
}

ISeq pcTypesToISeq(const std::pair<std::string, PrettyKind>& section, const PrecTables& precs,
                   const LaTeXLayout& layout, const Trie<Type>& table);
ISeq pcExprToISeq(const std::pair<std::string, PrettyKind>& section, const PrecTables& precs,
                  const LaTeXLayout& layout, const Trie<Expr>& table);
ISeq pcPredToISeq(const PrecTables& precs, const LaTeXLayout& layout, const Trie<Pred>& table);
ISeq pcLawsToISeq(const PrecTables& precs, const LaTeXLayout& layout, const LawTable& laws);
ISeq pcConjectToISeq(const PrecTables& precs, const LaTeXLayout& layout, const Trie<Law>& table);

// A predicate printed at 1000 and broken from initState of the layout.
ISeq pcpredHandler(const PrecTables& precs, const LaTeXLayout& layout, const Pred& p);
ISeq pclawHandler(const PrecTables& precs, const LaTeXLayout& layout, const Law& law);

// The hypotheses block of a proof: nothing for no law tables, else a line
// break, "Hypotheses", a line break and one "laws" section (tagged ALaw) of
// all their laws in order.
ISeqs toISeq_Hyps(const PrecTables& precs, const LaTeXLayout& layout, const List<LawTable>& hyps);

}  // namespace pel
