// The section parsers of a theory document: one section's tokens read into
// the theory being built (and, for PRECEDENCES and LANGUAGE, into the parse
// context). Which entry wins where a name repeats:
//   TYPEDEF, OBSVAR, TYPES, CONSTDEF: the first;
//   EXPRDEF, PREDDEF, CONJECTURES (within the section): the last;
//   an entry the theory already has is kept, except in LANGUAGE.
// LAWS puts the section's laws, in document order, in front of the laws
// already read.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "syntax/Lexicon.h"
#include "theories/ParseCtxt.h"
#include "theories/TepConvert.h"

namespace pel {

using Section = std::pair<std::string, PosTokens>;
using ContextTheory = std::pair<ParseCtxt, Theory>;

Conv<ContextTheory> parseSection(const std::string& source, const ParseCtxt& ctx, const Theory& theory,
                                 const Section& section);
// The same over the section's key and a view of its tokens.
Conv<ContextTheory> parseSection(const std::string& source, const ParseCtxt& ctx, const Theory& theory,
                                 const std::string& key, std::span<const PosToken> raw);

// A section's tokens handed out in runs: each call appends the next run to
// out; false, appending nothing, once none is left.
using TokenFeed = std::function<bool(PosTokens& out)>;
// parseSection over tokens handed out in runs: a law section is read entry
// by entry as they come, never holding the whole section. `expected` is
// room to reserve for the tokens of another section (a guess, no limit).
Conv<ContextTheory> parseSectionFed(const std::string& source, const ParseCtxt& ctx, const Theory& theory,
                                    const std::string& key, const TokenFeed& feed, std::size_t expected);

// The declarations read; the first faulty one ends the list with the entry
// "PREC-ERROR:" + message at precedence 0, AssocNone.
std::vector<PrecEntry> checkPrecs(std::span<const PosToken> ts);

}  // namespace pel
