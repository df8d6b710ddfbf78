// The vocabulary of the text syntax of types, expressions and predicates:
// keywords, key symbols and brackets, their lists and lookup tables, the
// separator, comment and focus-mark characters, the two symbol-character
// classes, and small helpers the reader and the printers share.
//
// The scanner knows none of the keywords or key symbols: the reader of a
// text splits symbol runs against a key-symbol table (symbolSplit), turns
// the names and symbols that stand in its tables into TKey and TKSym tokens,
// and drops white space (removeWhite) before the grammar reads the tokens.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Precedences.h"
#include "core/Tables.h"
#include "syntax/Tokens.h"

namespace pel {

// ---- Keywords and key symbols -------------------------------------------------------

// Quantifiers over ordinary variables, over predicate variables, and the two
// further binders.
inline constexpr std::string_view keyFORALL = "forall";
inline constexpr std::string_view keyEXISTS = "exists";
inline constexpr std::string_view keyEXISTS1 = "exists1";
inline constexpr std::string_view keyPFORALL = "Forall";
inline constexpr std::string_view keyPEXISTS = "Exists";
inline constexpr std::string_view keyFUN = "fun";
inline constexpr std::string_view keyREC = "rec";
// The printed expression constants true and false, and definedness.
inline constexpr std::string_view keyTRUE = "TRUE";
inline constexpr std::string_view keyFALSE = "FALSE";
inline constexpr std::string_view keyDEFD = "DEFD";
// Negation: the operator name of the precedence table ("~").
inline const std::string& keyLNOT = notName;
// The grave accent around a use of a user-defined construct.
inline constexpr std::string_view keyLQUOTE = "`";
// The scanner turns "-" directly before a letter into this name ("-x" reads
// as neg x).
inline constexpr std::string_view nameNEG = "neg";
// Unary minus, the function of App "-" e: printed and read as the symbol
// standing alone at the start of a factor ("- e").
inline constexpr std::string_view symUMINUS = "-";

// The predicate abstractions over an expression and a predicate variable,
// "!\\ x @ P" and "!! X @ P", as printed; read where a base item starts.
inline constexpr std::string_view symEABS = "!\\";
inline constexpr std::string_view symPABS = "!!";

inline constexpr std::string_view ksymESUB = "//";
inline constexpr std::string_view ksymPSUB = "///";
inline constexpr std::string_view ksymMAPLET = "|->";

inline constexpr std::string_view keyDLSQBR = "[[";
inline constexpr std::string_view keyDRSQBR = "]]";
inline constexpr std::string_view keyDLCBR = "{{";
inline constexpr std::string_view keyDRCBR = "}}";
inline constexpr std::string_view keySTRTYP = "|:";
inline constexpr std::string_view keyENDTYP = ":|";

// Types.
inline constexpr std::string_view tkeyBOOL = "B";
inline constexpr std::string_view tkeyINT = "Z";
inline constexpr std::string_view tkeyENV = "ENV";
inline constexpr std::string_view tkeyPOWER = "P";
inline constexpr std::string_view tkeyPROD = "x";
inline constexpr std::string_view tksymARB = "?";
inline constexpr std::string_view tksymFUN = "->";
inline constexpr std::string_view tksymPFUN = "-~>";
inline constexpr std::string_view tksymMAP = "-+>";
inline constexpr std::string_view tksymSEQ = "*";
inline constexpr std::string_view tksymSEQP = "+";
inline constexpr std::string_view tksymHASTYPE = ":";
inline constexpr std::string_view tksymAT = "@";
inline constexpr std::string_view tksymALT = "|";
inline constexpr std::string_view tksymDOT = ".";
inline constexpr std::string_view tksymLBR = "(";
inline constexpr std::string_view tksymRBR = ")";

// ---- Lists and tables -------------------------------------------------------------------

// "forall", "exists", "exists1", "Forall", "Exists", "fun", "rec".
const List<std::string>& pe_keywords();
// ":", ",", ".", "@", "//", "///", "|", "<|", "|>", "|->".
const List<std::string>& pe_keysymbols();
// The six openers, then the six closers in the same order:
// "(", "{", "[", "[[", "{{", "|:", ")", "}", "]", "]]", "}}", ":|".
const List<std::string>& pe_brackets();
// Symbols read as names rather than key symbols: "~".
const List<std::string>& pe_symasnames();
// "B", "Z", "ENV", "P", "x".
const List<std::string>& te_keywords();
// "?", "->", "-~>", "-+>", "*", "+", ":", "@", "|", ".", "(", ")".
const List<std::string>& te_keysymbols();

// Sets of texts.
const Trie<Unit>& peKeywords();    // pe_keywords
const Trie<Unit>& peKeysymbols();  // pe_keysymbols and pe_brackets
const Trie<Unit>& teKeywords();    // te_keywords
const Trie<Unit>& teKeysymbols();  // te_keysymbols
const Trie<Unit>& nmsyms();        // empty

// ---- Characters ---------------------------------------------------------------------------

// A full stop directly followed by a newline separates definitions.
inline constexpr char32_t chrSEP = U'.';
// An exclamation mark directly after a line break starts a comment line.
inline constexpr char32_t chrCMT = U'!';
// Focus marks around a focused predicate and a focused expression.
inline constexpr char32_t pFocusStart = 171;
inline constexpr char32_t pFocusEnd = 187;
inline constexpr char32_t eFocusStart = 176;
inline constexpr char32_t eFocusEnd = 186;

// Printable, not white space, not the grave accent (letters and digits
// included).
bool isSymb(char32_t c);
// isSymb, and neither a letter nor a digit: the characters that continue a
// symbol run.
bool isSymbolChar(char32_t c);

// ---- Symbol splitting ------------------------------------------------------------------------

// A TSym token split into the keys of the table by longest match (unmatched
// characters gathered into runs); every piece stays TSym, positioned at the
// token's column plus the characters before it. Other tokens are kept.
PosTokens symSplit(const Trie<Unit>& table, const PosToken& t);
PosTokens symbolSplit(const Trie<Unit>& table, std::span<const PosToken> ts);

// ---- Preparing tokens for the grammars -------------------------------------------------------

// The reader's preparation of scanned tokens: white space dropped, symbol
// runs split into the key symbols of the table (longest match), names that
// stand in the keyword table marked TKey, pieces that stand in the
// key-symbol table marked TKSym; for a term, the symbol "~" becomes a name.
//
// Inside a type annotation of a term ("|:" ... ":|") the type grammar's
// lexicon applies instead (teKeywords, teKeysymbols and the closing ":|"),
// so that an annotation reads as the same type read alone. Example: in
// "x|:?*:|" the run "|:?*:|" splits into "|:", "?", "*", ":|" (with the
// term key symbols alone, "?*" would stay one symbol).
PosTokens prepareTermTokens(std::span<const PosToken> scanned, const Trie<Unit>& keywords,
                            const Trie<Unit>& keysyms);
// The same for a type read alone, with the type grammar's lexicon.
PosTokens prepareTypeTokens(std::span<const PosToken> scanned);

// ---- Token-list filters --------------------------------------------------------------------

bool notWht(const PosToken& t);
PosTokens removeWhite(std::span<const PosToken> ts);  // keeps TEOF
bool notWhtEOF(const PosToken& t);
PosTokens chopWhiteEOF(std::span<const PosToken> ts);
PosTokens chopLastEOF(std::span<const PosToken> ts);  // drops a final TEOF

// ---- Helpers of the grammar and the printers ----------------------------------------------

// No item: TEPfactor []; one item: the item itself; more: TEPfactor items.
TEP mkTEPfactor(std::vector<TEP> items);

// Binding level of a compound type: Tfree 1; Tprod, Tfun, Tpfun, Tmap 2;
// Tset 4; Tseq, Tseqp 5. Other forms are a fatal stop.
std::int32_t typeLevel(const Type& t);

// (n, text) when the first token is TName, TSym or TKSym.
std::optional<std::pair<std::int32_t, std::string>> checkOp(std::int32_t n, std::span<const PosToken> ts);

// An entry of a precedence table.
using PrecEntry = std::pair<std::string, Precs>;

// Three-way comparison of entries: precedences by ordPrec, then names by
// ordName; the associativity is not compared.
template <class OrdPrec, class OrdName>
auto precOrd(OrdPrec ordPrec, OrdName ordName) {
    return [=](const PrecEntry& a, const PrecEntry& b) {
        std::weak_ordering c = ordPrec(a.second.prec, b.second.prec);
        if (c != 0) return c;
        return std::weak_ordering(ordName(a.first, b.first));
    };
}

// Groups entries (sorted by precOrd) into levels of equal precedence: an
// entry of the current precedence goes in front of the current level;
// otherwise a non-empty current level goes in front of the finished levels
// and the entry starts a new one. At the end the current level, empty or
// not, goes in front. Sorted ascending entries give the levels from the
// highest precedence down, each in descending order.
template <class Eq>
List<List<PrecEntry>> segment(Eq eq, List<PrecEntry> level, List<List<PrecEntry>> finished,
                              std::int32_t current, const List<PrecEntry>& entries) {
    std::vector<PrecEntry> lev = level.toVector();  // kept reversed: front = back
    std::reverse(lev.begin(), lev.end());
    std::vector<List<PrecEntry>> fin = finished.toVector();
    std::reverse(fin.begin(), fin.end());
    auto close = [&] {
        std::vector<PrecEntry> l(lev.rbegin(), lev.rend());
        fin.push_back(List<PrecEntry>(std::move(l)));
    };
    for (const PrecEntry& e : entries) {
        if (eq(e.second.prec, current)) {
            lev.push_back(e);
            continue;
        }
        if (!lev.empty()) close();
        lev.assign(1, e);
        current = e.second.prec;
    }
    close();
    std::reverse(fin.begin(), fin.end());
    return List<List<PrecEntry>>(std::move(fin));
}

// The levels of a precedence table, highest precedence first, each level in
// descending name order; an empty table gives one empty level.
List<List<PrecEntry>> precLevels(const PrecTable& precs);

}  // namespace pel
