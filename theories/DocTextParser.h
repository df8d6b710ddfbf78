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
// counted over the whole document. A document that defines a name a theory
// in scope already defines is refused (redefinitionRefusal).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "theories/SectionParser.h"

namespace pel {

Conv<Theory> theoryTextParser(const List<Theory>& ths, const std::string& source, std::string_view text);

// The refusal of a theory that defines (a predicate, expression or constant)
// a name that a theory of `below` of another name already defines otherwise,
// naming both: the lower theory's laws would read the name as the new
// definition. The same definition again, and a predicate name defined as
// itself (left open), are no redefinition.
//     "Theory 'T2' defines D, which theory 'T1' below it already defines"
std::optional<std::string> redefinitionRefusal(const List<Theory>& below, const Theory& t);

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
