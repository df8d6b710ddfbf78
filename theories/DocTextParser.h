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

#include <map>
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

// The refusal of the first of the top n theories of s, from the lowest up,
// that redefines a name of a theory below it in s.
std::optional<std::string> stackRefusal(const List<Theory>& s, std::size_t n);

// The refusal of t in the place of s[at] (replacing it): t redefines a name
// of a theory below it, or a theory above it, from the lowest up, redefines
// one of t's names (redefinitionRefusal, naming both), or t declares an
// observation, declared neither by s[at] nor beneath, that the laws or
// theorems using a language construct of a theory above write plain:
//     "Theory 'T2' writes y, which theory 'XYZDesign' declares an observation, so it cannot go above it"
// None when at is past the stack.
std::optional<std::string> replacementRefusal(const List<Theory>& s, std::size_t at, const Theory& t);

// The definitions of a stack built from the bottom up, for redefinitionRefusal
// of each theory placed on it in time independent of the stack's height.
class Redefinitions {
public:
    explicit Redefinitions(const List<Theory>& below);
    // redefinitionRefusal of t over the stack so far.
    std::optional<std::string> refusal(const Theory& t) const;
    // t placed on top.
    void add(const Theory& t);

private:
    // Each defined name's definitions with their theories' names, lowest first.
    std::map<std::string, std::vector<std::pair<std::string, Pred>>> preds_;
    std::map<std::string, std::vector<std::pair<std::string, Expr>>> exprs_;
    std::map<std::string, std::vector<std::pair<std::string, Expr>>> consts_;
};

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
