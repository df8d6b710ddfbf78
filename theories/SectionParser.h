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
// The laws and conjectures of a document's law sections, gathered as they
// are read and entered into the theory once at the end: entering each
// section as it comes would copy every earlier law (or merge every earlier
// conjecture) once per section.
class LawSections {
public:
    void addLaws(std::vector<NamedLaw> sectionLaws);         // one LAWS section, document order
    void addConjectures(const std::vector<NamedLaw>& entries);  // one CONJECTURES section, document order
    // The theory as reading the sections one after another leaves it.
    Theory enter(Theory th) const;

private:
    std::vector<std::vector<NamedLaw>> laws_;  // per section, document order
    std::vector<NamedLaw> conjectures_;        // each section's entries last first, sections in order
};

// parseSection over tokens handed out in runs: a law section is read entry
// by entry as they come, never holding the whole section. `expected` is
// room to reserve for the tokens of another section (a guess, no limit).
// With `gathered`, a law section's entries go there and the theory is given
// back unchanged.
Conv<ContextTheory> parseSectionFed(const std::string& source, const ParseCtxt& ctx, const Theory& theory,
                                    const std::string& key, const TokenFeed& feed, std::size_t expected,
                                    LawSections* gathered = nullptr);

// The declarations read; the first faulty one ends the list with the entry
// "PREC-ERROR:" + message at precedence 0, AssocNone.
std::vector<PrecEntry> checkPrecs(std::span<const PosToken> ts);

}  // namespace pel
