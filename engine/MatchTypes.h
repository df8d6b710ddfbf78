// How a law is used on the focus, and the plain-text listing of ranked law
// matches.
//
// A match records its use of the law (MatchType), the bindings found and
// the replacement sequence (the first element replaces the focus). A ranked
// match adds the rank and the law's name. The listing numbers the matches
// from 1; an entry reads
//
//     (1)   TRUE                              --- L : All(0)
//
// followed by the non-empty predicate, expression and quantifier tables of
// its bindings (type bindings are never shown).
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

#include "core/Datatypes.h"
#include "core/Heuristics.h"
#include "engine/Match.h"

namespace pel {

// Ordered as declared: All is the least.
enum class MatchType : std::uint8_t { All, LEqv, REqv, Ante, Cnsq, LCEqv, RCEqv, TREqv };

// The constructor name ("All", "LEqv", ...), as saved proofs store it.
const char* matchTypeName(MatchType t);
// The label appended to a law's name: "" for All, " (L-to-R)" for LEqv, ...
const char* stateMTyp(MatchType t);

// One use of a law: its match type, bindings and replacement sequence.
struct LawMatch {
    MatchType mtype = MatchType::All;
    Binding binds;
    List<Pred> repl;

    friend bool operator==(const LawMatch&, const LawMatch&) = default;
    friend std::strong_ordering operator<=>(const LawMatch&, const LawMatch&) = default;
};

// (rank, match, law name).
struct RankedMatch {
    Rank rank = 0;
    LawMatch match;
    std::string law;

    friend bool operator==(const RankedMatch&, const RankedMatch&) = default;
    friend std::strong_ordering operator<=>(const RankedMatch&, const RankedMatch&) = default;
};

// The text form of one binding table, values in the text syntax; "" when
// the table is empty.
std::string bindsText(const Trie<Pred>& t);
std::string bindsText(const Trie<Expr>& t);
std::string bindsText(const Trie<Type>& t);
std::string bindsText(const Trie<QVars>& t);

// "No matches\n" for none; otherwise "Law Matches:\n\n" and one entry per
// match (see above). A match without replacement shows "unavailable !!".
// One numbered entry of that listing: "(n)   <replacement>", 30 blanks,
// "--- <law> : <match type>(<rank>)", a line feed, then the bindings.
std::string showMatchEntry(std::int64_t n, const RankedMatch& m);
std::string showMatches(const List<RankedMatch>& ms);
// The same entry with the bound predicates and expressions shown by pred and
// expr, each handing back a text that stays where it is until the entry is
// built; a listing whose matches bind the same subterms over and over can so
// print each of them once.
std::string showMatchEntry(std::int64_t n, const RankedMatch& m,
                           const std::function<const std::string&(const Pred&)>& pred,
                           const std::function<const std::string&(const Expr&)>& expr);

}  // namespace pel
