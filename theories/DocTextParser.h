// The theory document reader: a whole ".uttxt" text read against the
// theories in scope into a new theory, or a message. The reader is pure.
//
//     MyTheory 3
//     SYNTAXFROM Sets
//     PRECEDENCES
//      <+> 60 Left
//     LAWS
//      "L" | P <+> Q
//
// reads the header (name MyTheory, version 3), requires the root theory and
// Sets, reads the syntax sections first and then the others in document
// order. A parse failure names "<source>#<SECTION>" with the line and column
// counted over the whole document. A predicate or expression definition of a
// name that a theory in scope (other than one of the same name) already
// defines is refused, naming both theories.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "theories/SectionParser.h"

namespace pel {

Conv<Theory> theoryTextParser(const List<Theory>& ths, const std::string& source, std::string_view text);

struct TheoryHeader {
    std::string name;
    std::int32_t seqNo = 0;
    PosTokens rest;
};
// The header of the raw tokens. A number token directly followed by a name
// token is one name ("7QC52Lists").
TheoryHeader stripTheoryId(const PosTokens& ts);

// Sections of the raw tokens, split at TName tokens that are keywords.
std::vector<Section> splitTokenSections(const Trie<Unit>& keywords, const PosTokens& ts);

struct Required {
    List<Theory> found;
    bool failed = false;
    std::string message;
};
Required checkRequired(const List<Theory>& ths, std::span<const PosToken> syntaxFrom);

}  // namespace pel
