/*
 * Turns ranked law matches into plain text, from the name of a single match type up to a whole
 * numbered listing. Both entry printers go through one template that writes the heading line and
 * then appends the binding tables to the same string. Each table is flattened, its values are
 * rendered to text, and the trie printer lays out the result using pointers to those texts.
 * Nothing here keeps state between calls.
 */
#include "engine/MatchTypes.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Tables.h"
#include "core/Utilities.h"
#include "syntax/Print.h"

namespace pel {

const char* matchTypeName(MatchType t) {
    switch (t) {
        case MatchType::All: return "All";
        case MatchType::LEqv: return "LEqv";
        case MatchType::REqv: return "REqv";
        case MatchType::Ante: return "Ante";
        case MatchType::Cnsq: return "Cnsq";
        case MatchType::LCEqv: return "LCEqv";
        case MatchType::RCEqv: return "RCEqv";
        case MatchType::TREqv: return "TREqv";
    }
    // Reached only if t holds a value outside the enumerators, for example after a cast from an
    // integer.
    fatal("matchTypeName: not a match type");
}

// Each non-empty label starts with a blank so that it can be appended directly: "L" becomes "L
// (L-to-R)".
const char* stateMTyp(MatchType t) {
    switch (t) {
        case MatchType::All: return "";
        case MatchType::LEqv: return " (L-to-R)";
        case MatchType::REqv: return " (R-to-L)";
        case MatchType::Ante: return " (ante-by-cnsq)";
        case MatchType::Cnsq: return " (cnsq-by-ante)";
        case MatchType::LCEqv: return " (L-to-R, cond. holds)";
        case MatchType::RCEqv: return " (R-to-L, cond. holds)";
        case MatchType::TREqv: return " (R-to-L expansion)";
    }
    fatal("stateMTyp: not a match type");
}

namespace {

// A value shown through its text-syntax form inside a table listing; the
// text itself is held elsewhere.
struct Shown {
    // Not owned: the string must outlive the printing of the table.
    const std::string* text;
    friend const std::string& textOf(const Shown& s) { return *s.text; }
};

// The table's text form, its values printed by show, appended to out;
// nothing when empty. A show that hands out a reference to a text kept
// elsewhere is not copied from.
template <class V, class F>
void bindingTableInto(std::string& out, const Trie<V>& t, F&& show) {
    if (isEmptyTrie(t)) return;
    const auto [depth, entries] = flattenTrieD(t);
    std::vector<std::string> owned;  // the texts show hands back by value
    // Needed for correctness, not just speed: shown keeps addresses of these elements, and a
    // reallocation while the loop adds texts would leave them dangling.
    owned.reserve(entries.size());
    std::vector<TrieEntry<Shown>> shown;
    shown.reserve(entries.size());
    for (const auto& [k, v] : entries) {
        if constexpr (std::is_lvalue_reference_v<decltype(show(v))>) shown.emplace_back(k, Shown{&show(v)});
        else shown.emplace_back(k, Shown{&owned.emplace_back(show(v))});
    }
    // A trie that passed the emptiness test above but flattens to no entries still prints a
    // visible "{}".
    if (shown.empty()) out += "{}";
    else flatTrieShowInto(out, "", depth, TrieEntries<Shown>(std::move(shown)));
}

template <class V, class F>
std::string bindingTable(const Trie<V>& t, F&& show) {
    std::string out;
    bindingTableInto(out, t, show);
    return out;
}

}  // namespace

std::string bindsText(const Trie<Pred>& t) { return bindingTable(t, predText); }
std::string bindsText(const Trie<Expr>& t) { return bindingTable(t, exprText); }
std::string bindsText(const Trie<Type>& t) { return bindingTable(t, typeText); }
std::string bindsText(const Trie<QVars>& t) { return bindingTable(t, showQVars); }

namespace {

// The entry's text, the bound predicates shown by pred and the expressions
// by expr.
template <class P, class E>
std::string matchEntry(std::int64_t n, const RankedMatch& m, P&& pred, E&& expr) {
    std::string out = "(";
    out += std::to_string(n);
    out += ")   ";
    // Only the first replacement is printed, and with predText in both overloads; pred serves the
    // bound predicates alone.
    if (m.match.repl.empty()) out += "unavailable !!";
    else out += predText(m.match.repl.front());
    // A fixed gap, not padding to a column, so the "---" shifts with the length of the
    // replacement.
    out.append(30, ' ');
    out += "--- ";
    out += m.law;
    out += " : ";
    out += matchTypeName(m.match.mtype);
    out += "(";
    out += std::to_string(m.rank);
    out += ")\n";
    const Binding& b = m.match.binds;
    bindingTableInto(out, b.pbinds, pred);
    bindingTableInto(out, b.ebinds, expr);
    bindingTableInto(out, b.qbinds, showQVars);
    return out;
}

}  // namespace

std::string showMatchEntry(std::int64_t n, const RankedMatch& m) { return matchEntry(n, m, predText, exprText); }

std::string showMatchEntry(std::int64_t n, const RankedMatch& m,
                           const std::function<const std::string&(const Pred&)>& pred,
                           const std::function<const std::string&(const Expr&)>& expr) {
    // These callbacks return references, so bindingTableInto stores addresses: a callback that
    // reused one buffer would show its last text for every entry of a table.
    return matchEntry(n, m, pred, expr);
}

std::string showMatches(const List<RankedMatch>& ms) {
    if (ms.empty()) return "No matches\n";
    std::string out = "Law Matches:\n\n";
    std::int64_t n = 0;
    // Numbers follow the order of the list, whatever the ranks.
    for (const RankedMatch& m : ms) out += showMatchEntry(++n, m);
    return out;
}

}  // namespace pel
