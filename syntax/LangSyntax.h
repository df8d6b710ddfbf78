// User-defined language constructs on the reading side:
//   - syntax templates ("V := E") read into a LangSpec;
//   - the construct tree (LPTree) merged from the constructs in scope.
// The parser of a construct use written between backquotes is part of the
// grammar (syntax/Grammar.h).
//
// A template is a list of words separated by white space: "V", "T", "E",
// "P" are slots (variable, type, expression, predicate); a letter of those
// followed by "*" or "#" and a separator text is a list or counted-list
// slot; every other word is a fixed token. The syntax pieces of a LangSpec
// are, for each element, its gap (SSNull or SSTok t), then for a list slot
// its SSSep s; then the final gap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Tables.h"
#include "core/Utilities.h"
#include "syntax/Tokens.h"

namespace pel {

// ---- Template vocabulary ---------------------------------------------------------------

inline constexpr char32_t lcVar = U'V', lcType = U'T', lcExpr = U'E', lcPred = U'P';
inline constexpr std::string_view lsVar = "V", lsType = "T", lsExpr = "E", lsPred = "P";
inline constexpr std::string_view lslVar = "V*", lslType = "T*", lslExpr = "E*", lslPred = "P*";
inline constexpr std::string_view lscVar = "V#", lscType = "T#", lscExpr = "E#", lscPred = "P#";
inline constexpr char32_t lcLList = U'L', lcCount = U'N';

// The element values of the four plain slots: LVar "V", LType (Tvar "T"),
// LExpr (Evar "E"), LPred (Pvar "P").
const LElem& lVarSpec();
const LElem& lTypeSpec();
const LElem& lExprSpec();
const LElem& lPredSpec();

// ---- Templates --------------------------------------------------------------------------

// A template's (elements, pieces), or the failure message (left):
// "parseSynSpec: empty spec", or "parseSynSpec: double tokens: 'a' 'b'".
Either<std::string, std::pair<List<LElem>, List<SynSpec>>> parseSynSpec(std::string_view text);
Either<std::string, LangSpec> parseLangSpec(std::string_view text);

// ---- Construct trees ------------------------------------------------------------------------

// The single-path tree of one construct; a LangSpec without the template
// layout gives an "ILLFORMED" entry or "BADSEP-" token steps.
LPTree lang2tree(const std::string& name, const LangSpec& spec);
// Merges two trees: lists by parse spec (subtrees of equal specs merged), a
// leaf meeting a list filed under LPSNull (replacing an entry there), two
// leaves one leaf named AMBIGUOUS-"a"-"b" with no pieces.
LPTree lptmerge(const LPTree& a, const LPTree& b);
// The tree of the constructs that are not infix-shaped (isBinSpec), merged
// from the right.
LPTree langList2LPTree(const List<std::pair<std::string, LangSpec>>& constructs);
LPTree langTable2LPTree(const Trie<LangSpec>& table);

// Indented texts: level n starts with indent(n) ("n full stops and a blank").
std::string showLPT(std::int32_t n, const LPTree& t);
std::string showLPL(std::int32_t n, const LPEntry& e);

// The lists joined with sep between neighbours.
template <class T>
std::vector<T> mkSepList(const T& sep, const std::vector<std::vector<T>>& lists) {
    std::vector<T> out;
    for (std::size_t k = 0; k < lists.size(); ++k) {
        if (k > 0) out.push_back(sep);
        out.insert(out.end(), lists[k].begin(), lists[k].end());
    }
    return out;
}
std::string mkSepList(char sep, const List<std::string>& texts);

}  // namespace pel
