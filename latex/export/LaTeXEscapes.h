// Escapes and word replacement for the words of layout documents.
//
//     pairReplace("cabab", {"ab", "X"})              == "cXX"
//     listReplace("ab", {{"a", "b"}, {"b", "c"}})   == "cc"
//     escLaTeX("a_b$c")                             == "a\\_b\\$c"
//
// insertLaTeXEscapes escapes "$" and "_" in every word of a document (the
// IString leaves and the names of P_PROOFNAME, P_EVARNAME, P_PROPNAME and
// P_THEORY_ID). stringTrans applies a replacement table to the word of one
// node. The theory and proof printers run both on rule names (the leaves
// tagged AInfRul): escapeRuleNames and renderRuleSymbols.
//
// Rule names are set in a text box, so every character that LaTeX treats
// specially must be written for text mode, including what the word
// replacement puts in (the layout's table turns "setminus" into a
// backslash). The word step of renderRuleSymbols does that, and leaves
// "$" and "_" to the escaping step, which may run before it (the theory
// printer) or after it (the proof printer): RuleEscaping says which.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "latex/LaTeXLayout.h"
#include "latex/export/PrettyDoc.h"

namespace pel {

// (pattern, replacement).
using ReplacePair = std::pair<std::string, std::string>;
// Pairs applied in list order.
using ReplaceTable = List<ReplacePair>;

// Every occurrence of the pattern replaced, leftmost first, never
// overlapping; a replacement is not read again. An empty pattern leaves the
// text unchanged.
std::string pairReplace(std::string_view text, const ReplacePair& pair);
// The pairs one after the other, each over the result of the one before.
std::string listReplace(std::string_view text, const ReplaceTable& table);

// ("$", "\$"), then ("_", "\_").
const ReplaceTable& laTeXEscapes();
// listReplace with laTeXEscapes.
std::string escLaTeX(std::string_view text);

// The document with escLaTeX applied to every word it carries: IString
// leaves, and the names of P_PROOFNAME, P_EVARNAME, P_PROPNAME and
// P_THEORY_ID tokens (the version unchanged). Any depth.
ISeq insertLaTeXEscapes(const ISeq& d);

// The table applied to the word of this one node: an IString, or the name
// of a P_PROOFNAME token; every other node unchanged.
ISeq stringTrans(const ReplaceTable& table, const ISeq& node);

// A test on annotation lists (hasInfRule and the like).
using AnnoteTest = std::function<bool(const Annotes&)>;

// insertLaTeXEscapes on the body of every annotated leaf whose tags pass the
// test (annotated leaves nested in a failing leaf are reached too).
ISeq escapeRuleNames(const AnnoteTest& test, const ISeq& d);

// Whether the escaping of "$" and "_" in rule names has run before the word
// step (Done: the theory printer) or runs after it (Pending: the proof
// printer).
enum class RuleEscaping : std::uint8_t { Done, Pending };

// A rule name's word for a text box: every character that LaTeX treats
// specially written for text mode. "$" and "_" are the escaping step's:
// with Done the escapes "\$" and "\_" it wrote stay as they are (a "$" or
// "_" that the replacement inserted is escaped here); with Pending they are
// left for it, and a backslash and a tilde are written without "$"
// ("\textbackslash{}", "\textasciitilde{}") so that the later escaping keeps
// them intact. With Done the forms are those of verb_AtoT_T. ASCII control
// characters become blanks; every other byte is unchanged.
std::string ruleTextLaTeX(std::string_view word, RuleEscaping esc);

// stringTrans whose result is written by ruleTextLaTeX.
ISeq stringTransLaTeX(const ReplaceTable& table, const ISeq& node, RuleEscaping esc);

// The transform that, on the body of every annotated leaf whose tags pass
// the test, applies stringTransLaTeX with the layout's ascAltx table and then
// boxes an IString s as "\mbox{" + s + "}".
std::function<ISeq(const ISeq&)> renderRuleSymbols(const LaTeXLayout& layout, AnnoteTest test, RuleEscaping esc);

}  // namespace pel
