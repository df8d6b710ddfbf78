// The reading side of operator precedence: inline fixity declarations and
// the maplet-list parsers.
//
// A fixity declaration is the name "infix", "infixl" or "infixr" (no, left
// and right associativity), a number token and an operator token (a name,
// symbol or key symbol), anywhere in the tokens of one expression,
// predicate or law. checkInfix takes them out before parsing; the caller
// merges the entries into its precedence table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/Precedences.h"
#include "syntax/Grammar.h"
#include "syntax/Lexicon.h"
#include "syntax/Tokens.h"

namespace pel {

// (declared entries in text order, the other tokens in input order). The
// accumulators hold what was found so far, newest first; callers pass two
// empty lists and the white-space-free tokens. Never fails.
std::pair<List<PrecEntry>, PosTokens> checkInfix(List<PrecEntry> declared, PosTokens remaining,
                                                 std::span<const PosToken> toScan);
std::pair<List<PrecEntry>, PosTokens> checkInfix(std::span<const PosToken> toScan);

// (number, operator text) when the tokens begin with a number token (whose
// value fits in 32 bits) followed by a name, symbol or key-symbol token.
std::optional<std::pair<std::int32_t, std::string>> checkNum(std::span<const PosToken> ts);

// term "|->" term; label "map expression".
std::optional<std::pair<TEP, TEP>> mapExpr(TokenState& st, const SyntaxCtxt& ctx);
// One or more maplets separated by ","; label "map expressions".
std::optional<std::vector<std::pair<TEP, TEP>>> mapExprs(TokenState& st, const SyntaxCtxt& ctx);

}  // namespace pel
