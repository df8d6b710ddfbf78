/*
 * Builds the layout document of a theory and renders it to LaTeX text. Tables are turned into
 * lists of named entries and passed to pcComponentToISeq together with a printer for their value
 * type; predicates and laws also pass through brokenPred, which splits them into lines.
 * proofContextToISeq joins the sections and marks property names, then pprint_proofcontext runs
 * the transforms and iDisplay on the result. The other functions build a single section or print a
 * single predicate by the same helpers.
 */
#include "latex/export/PrettyTheory.h"

#include <limits>

#include "core/LargeStack.h"
#include "core/Unicode.h"
#include "latex/export/LaTeXEscapes.h"
#include "latex/export/PrettyBreak.h"
#include "latex/export/PrettyEscape.h"
#include "latex/export/PrettyFormat.h"
#include "latex/export/PrettyPred.h"
#include "latex/export/PrettyRender.h"

namespace pel {

namespace {

ISeq sepTok(PrettyKind k) { return ISeq::ITok{k}; }

// The parts of a document: those of a concatenation, else the document alone.
ISeqs partsOf(const ISeq& d) {
    if (const auto* c = d.get<ISeq::IConcat>()) return c->parts;
    return ISeqs{d};
}

// The predicate is first printed whole, then predSplit places the breaks among its top-level
// parts. Inside a section, layout is the entry's own with the shortened line, while ctx was made
// from the section's layout.
ISeq brokenPred(const PrintContext& ctx, const LaTeXLayout& layout, const Pred& p) {
    const ISeq d = toISeq_pred(ctx, kOutermost, p);
    return iConcat(predSplit(initState(layout), partsOf(d)));
}

// ctx is captured by value, so the printer doesn't refer to the caller's variable. The entry
// layout is ignored because types, like expressions below, are not broken into lines.
EntryPrinter<Type> typePrinter(const PrintContext& ctx) {
    return [ctx](const LaTeXLayout&, const Type& t) { return toISeq_type(ctx, kOutermost, t); };
}
EntryPrinter<Expr> exprPrinter(const PrintContext& ctx) {
    return [ctx](const LaTeXLayout&, const Expr& e) { return toISeq_expr(ctx, kOutermost, e); };
}
EntryPrinter<Pred> predPrinter(const PrintContext& ctx) {
    return [ctx](const LaTeXLayout& l, const Pred& p) { return brokenPred(ctx, l, p); };
}
EntryPrinter<Law> lawPrinter(const PrintContext& ctx) {
    return [ctx](const LaTeXLayout& l, const Law& law) { return brokenPred(ctx, l, law.first); };
}

// A LawTable is already a list of named laws, so it is passed on in its own order without
// flattenTrie.
ISeq lawsSection(const PrintContext& ctx, const LaTeXLayout& layout, const LawTable& laws) {
    return pcComponentToISeq(lawPrinter(ctx), layout, "laws", Annote::AInfRul, sepTok(P_JNAMES), laws);
}

// The block ends with a line break, as does every non-empty section. The pieces can therefore be
// joined directly, and an empty table leaves no blank line.
ISeq identification(const Theory& t) {
    return ISeq::IConcat{ISeqs{ISeq::ITok{PrettyToken(P_BEGIN, "theoryid")}, ISeq::INewLn{},
                               ISeq::ITok{PrettyToken(P_THEORY_ID, escapeText(t.thryName), t.thrySeqNo)},
                               ISeq::INewLn{}, ISeq::ITok{PrettyToken(P_END, "theoryid")}, ISeq::INewLn{}}};
}

bool lawOrConj(const Annotes& as) {
    for (Annote a : as)
        if (a == Annote::ALaw || a == Annote::AConj) return true;
    return false;
}
bool hasAName(const Annotes& as) {
    for (Annote a : as)
        if (a == Annote::AName) return true;
    return false;
}
ISeq propName(const ISeq& d) {
    // A word foo would print with a blank after it; as a token it prints \propname{foo} with none.
    // Bodies that are not words stay as they are.
    if (const auto* s = d.get<ISeq::IString>()) return ISeq::ITok{PrettyToken(P_PROPNAME, s->text)};
    return d;
}

}  // namespace

std::int32_t entryLineLength(const LaTeXLayout& layout, const std::string& name) {
    // Computed in 64 bits and then limited from below, so a very long name can't overflow. With a
    // line length of 80 and the name name2 the result is 80 - 5 - 4 = 71. It may be negative.
    // tupleToBranch passes the raw name, so characters added by escaping are not counted.
    const std::int64_t l = std::int64_t{layout.lineLength} - static_cast<std::int64_t>(utf8Length(name)) - 4;
    return static_cast<std::int32_t>(std::max<std::int64_t>(l, std::numeric_limits<std::int32_t>::min()));
}

std::string entryName(Annote tag, const std::string& name) {
    return tag == Annote::AEVar ? escapeMath(name) : name;
}

// The pair holds the environment name and the separator kind, so one function serves tables that
// use P_JDEFS and tables that use P_JHASTYPE.
ISeq pcTypesToISeq(const std::pair<std::string, PrettyKind>& section, const PrecTables& precs,
                   const LaTeXLayout& layout, const Trie<Type>& table) {
    return pcComponentToISeq(typePrinter(printContext(precs, layout)), layout, section.first, Annote::AVar,
                             sepTok(section.second), flattenTrie(table));
}

ISeq pcExprToISeq(const std::pair<std::string, PrettyKind>& section, const PrecTables& precs,
                  const LaTeXLayout& layout, const Trie<Expr>& table) {
    return pcComponentToISeq(exprPrinter(printContext(precs, layout)), layout, section.first, Annote::AEVar,
                             sepTok(section.second), flattenTrie(table));
}

ISeq pcPredToISeq(const PrecTables& precs, const LaTeXLayout& layout, const Trie<Pred>& table) {
    return pcComponentToISeq(predPrinter(printContext(precs, layout)), layout, "preds", Annote::APVar,
                             sepTok(P_JDEFS), flattenTrie(table));
}

ISeq pcLawsToISeq(const PrecTables& precs, const LaTeXLayout& layout, const LawTable& laws) {
    return lawsSection(printContext(precs, layout), layout, laws);
}

// Conjecture names carry the same AInfRul tag as law names, so the rule-name steps of
// pprint_proofcontext reach both.
ISeq pcConjectToISeq(const PrecTables& precs, const LaTeXLayout& layout, const Trie<Law>& table) {
    return pcComponentToISeq(lawPrinter(printContext(precs, layout)), layout, "conjectures", Annote::AInfRul,
                             sepTok(P_JNAMES), flattenTrie(table));
}

// There is no entry name to make room for, so the full line length of the layout applies.
ISeq pcpredHandler(const PrecTables& precs, const LaTeXLayout& layout, const Pred& p) {
    return brokenPred(printContext(precs, layout), layout, p);
}

ISeq pclawHandler(const PrecTables& precs, const LaTeXLayout& layout, const Law& law) {
    return pcpredHandler(precs, layout, law.first);
}

ISeqs toISeq_Hyps(const PrecTables& precs, const LaTeXLayout& layout, const List<LawTable>& hyps) {
    // Only the absence of tables gives an empty result. Tables that are all empty still print the
    // heading, followed by an INil section.
    if (hyps.empty()) return ISeqs();
    std::vector<NamedLaw> all;
    for (const LawTable& t : hyps)
        for (const NamedLaw& l : t) all.push_back(l);
    const ISeq section = pcLawsToISeq(precs, layout, LawTable(std::move(all)));
    return ISeqs{ISeq::INewLn{}, ISeq::IString{"Hypotheses"}, ISeq::INewLn{},
                 ISeq::IAnnote{Annotes{Annote::ALaw}, section}};
}

ISeq proofContextToISeq(const LaTeXLayout& layout, const PrecTables& precs, const Theory& t) {
    const PrintContext ctx = printContext(precs, layout);
    const ISeq doc = ISeq::IConcat{ISeqs{
        identification(t),
        pcComponentToISeq(typePrinter(ctx), layout, "typedefs", Annote::AVar, sepTok(P_JDEFS), flattenTrie(t.typedefs)),
        pcComponentToISeq(exprPrinter(ctx), layout, "consts", Annote::AEVar, sepTok(P_JDEFS), flattenTrie(t.consts)),
        pcComponentToISeq(exprPrinter(ctx), layout, "exprs", Annote::AEVar, sepTok(P_JDEFS), flattenTrie(t.exprs)),
        pcComponentToISeq(predPrinter(ctx), layout, "preds", Annote::APVar, sepTok(P_JDEFS), flattenTrie(t.preds)),
        pcComponentToISeq(typePrinter(ctx), layout, "obs", Annote::AVar, sepTok(P_JHASTYPE), flattenTrie(t.obs)),
        pcComponentToISeq(typePrinter(ctx), layout, "types", Annote::AVar, sepTok(P_JHASTYPE), flattenTrie(t.types)),
        ISeq::IAnnote{Annotes{Annote::ALaw}, lawsSection(ctx, layout, t.laws)},
        ISeq::IAnnote{Annotes{Annote::AConj},
                      pcComponentToISeq(lawPrinter(ctx), layout, "conjectures", Annote::AInfRul, sepTok(P_JNAMES),
                                        flattenTrie(t.conjectures))},
    }};
    // The outer walk finds the branches tagged ALaw or AConj, and the inner one rewrites the AName
    // leaves within them. AName leaves in other sections keep their plain word. An empty laws
    // section is a tagged INil, not a branch, and passes through unchanged.
    return cBranchMapTD(lawOrConj, [](const ISeq& b) { return cLeafMap(hasAName, propName, b); }, doc);
}

std::string pprint_proofcontext(const PrecTables& precs, const LaTeXLayout& layout, const Theory& t) {
    std::string out;
    // The lambda writes to out by reference, so the work must be finished when runOnLargeStack
    // returns. The printers and transforms recurse with the depth of the document, hence the
    // larger stack.
    runOnLargeStack([&] {
        Transforms ts = pepost();
        // Escaping has to be added before renderRuleSymbols, which is told by RuleEscaping::Done
        // that the names are already escaped.
        ts.push_back([](const ISeq& d) { return escapeRuleNames(hasInfRule, d); });
        ts.push_back(renderRuleSymbols(layout, hasInfRule, RuleEscaping::Done));
        out = iDisplay(doTransforms(ts, proofContextToISeq(layout, precs, t)));
    });
    return out;
}

}  // namespace pel
