// Parsers of the entries of a theory document's sections: definition and
// type tables, language-construct tables, named laws with side conditions,
// the side-condition language, and the parser of one typed law.
//
// They give parse trees only. A side condition travels as a tree:
//     notinP P x, y    TEPprod [TEPname "np", TEPname "P", TEPseq [x, y]]
//     condE e          TEPprod [TEPname "be", TEPname "e"]
//     true             TEPnull
// and getSC (theories/TextParsers.h) turns it into a SideCond.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "syntax/Grammar.h"
#include "syntax/Tokens.h"

namespace pel {

// ---- Section key symbols ---------------------------------------------------------------------

std::optional<Unit> defeq(TokenState& st);  // "^="
std::optional<Unit> is(TokenState& st);     // "|"
std::optional<Unit> scsep(TokenState& st);  // ",-"

// ---- Tables ----------------------------------------------------------------------------------------

// One table entry: where its key stands, the key, the value.
template <class K, class V>
struct TableEntry {
    SourcePos pos;
    K key;
    V value;
};
template <class V>
using DefTable = std::vector<TableEntry<std::string, V>>;

// Entries separated by the definition separator, then optional white space
// and one optional separator; labelled with the table's name.
std::optional<DefTable<TEP>> dtypdef(TokenState& st);
std::optional<DefTable<TEP>> dtypes(TokenState& st);
std::optional<DefTable<TEP>> dobs(TokenState& st);
std::optional<DefTable<TEP>> dconst(TokenState& st, const SyntaxCtxt& ctx);
std::optional<DefTable<TEP>> dexpr(TokenState& st, const SyntaxCtxt& ctx);
std::optional<DefTable<TEP>> dpred(TokenState& st, const SyntaxCtxt& ctx);
std::optional<DefTable<LangSpec>> dlang(TokenState& st);

// ---- Laws -----------------------------------------------------------------------------------------

// (predicate tokens, side-condition tokens) per law entry, in order.
std::vector<std::pair<PosTokens, PosTokens>> splitPredsWithSideConds(std::span<const PosToken> ts);
// (TEPname name, predicate tree); never fails: failures become TEPperr under
// the name, or under "???" when the entry does not begin with a string and "|".
std::pair<TEP, TEP> parseNamedPredicate(const std::string& source, const SyntaxCtxt& ctx, const PosTokens& ts);
struct LawEntryTrees {
    TEP name;
    TEP pred;
    std::vector<TEP> scs;
};
LawEntryTrees parsePredSideCondPair(const std::string& source, const SyntaxCtxt& ctx,
                                    const std::pair<PosTokens, PosTokens>& entry);
// The failure of an entry written as a name, "|" and one string and nothing
// more (how the writer writes a law that failed to read), else none.
std::optional<std::string> failureEntry(const std::pair<PosTokens, PosTokens>& entry);

// ---- Side conditions ------------------------------------------------------------------------

std::optional<TEP> parseSC(TokenState& st);
std::optional<std::vector<TEP>> parseSCList(TokenState& st);
std::optional<std::vector<TEP>> parseLawSC(TokenState& st);
// The side conditions of the tokens, or none when they do not parse.
std::vector<TEP> parseSideConditions(const std::string& source, const PosTokens& ts);
// A predicate, then optionally ",-" and side conditions, which must parse
// once ",-" is read. The caller requires the end of input after it.
std::optional<std::pair<TEP, std::vector<TEP>>> lawParser(TokenState& st, const SyntaxCtxt& ctx);

}  // namespace pel

namespace pel {
// Succeeds when no token is left; otherwise the next token is unexpected and
// "end of input" is expected.
std::optional<Unit> endOfInput(TokenState& st);
}  // namespace pel
