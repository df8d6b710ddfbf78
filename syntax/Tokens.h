// The values shared by the reader of the text syntax: tokens, positioned
// tokens, the parse tree TEP, and the construct tree LPTree with its edge
// labels LParseSpec; their equality, ordering and constructor-form texts.
//
// Equality and ordering are structural: alternatives compare in declared
// order, equal alternatives field by field; texts by character code, lists
// element by element with a proper prefix smaller.
//
// Constructor-form text at a level d (0 at the top and inside lists and
// pairs, 11 for every field): a fieldless alternative is its name; otherwise
// the name, a blank and the fields at level 11 separated by blanks, the whole
// parenthesised when d >= 11. Integer fields print in decimal, a negative one
// parenthesised; texts in their quoted form; lists as "[a,b]"; pairs as
// "(a,b)"; syntax pieces unquoted.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "syntax/Parser.h"

namespace pel {

// ---- Tokens -----------------------------------------------------------------------

// The ten kinds of token, in order.
enum class TokKind : std::uint8_t { TEOF, TName, TKey, TNum, TStr, TSym, TKSym, TWht, TLQt, TSep };

// One token. TEOF, TLQt and TSep carry no text (theirs stays empty).
//   TName identifier; TKey keyword; TNum number as written (optional "-",
//   digits); TStr string-literal contents; TSym symbol run; TKSym key symbol;
//   TWht white space or comment, verbatim.
struct TextToken {
    TokKind kind = TokKind::TEOF;
    std::string text;

    friend bool operator==(const TextToken&, const TextToken&) = default;
    friend auto operator<=>(const TextToken&, const TextToken&) = default;
};

// A token with its source position. Ordered by position, then token.
struct PosToken {
    SourcePos pos;
    TextToken tok;

    friend bool operator==(const PosToken&, const PosToken&) = default;
    friend std::strong_ordering operator<=>(const PosToken& a, const PosToken& b) {
        if (auto c = a.pos <=> b.pos; c != 0) return c;
        return a.tok <=> b.tok;
    }
};
using PosTokens = std::vector<PosToken>;

// Display text of a token where it is reported as unexpected:
//   EOF, 'name', K'key', (num), "str", S'sym', KS'ksym', W'white' (escaped),
//   ` for the left quote, SEP.
std::string showToken(const TextToken& t);
// The same as a message quotes it: the token's text cut by shownToken
// (core/Utilities.h), so a long token gives a short message.
std::string messageToken(const TextToken& t);

// Hooks of the parser facility (syntax/Parser.h).
inline const SourcePos& parseItemPos(const PosToken& t) { return t.pos; }
inline std::string parseItemText(const PosToken& t) { return messageToken(t.tok); }

using TokenState = ParseState<PosToken>;

// ---- Parse trees --------------------------------------------------------------------

class TEP : public SumHandle<TEP> {
public:
    using SumHandle::SumHandle;
    TEP() = default;
    struct TEPnull; struct TEPperr; struct TEPnum; struct TEPname; struct TEPprefix; struct TEPinfix;
    struct TEPpostfix; struct TEPfactor; struct TEPqvars; struct TEPbind; struct TEPsub; struct TEPuniv;
    struct TEPcond; struct TEPcomp; struct TEPlang; struct TEPllist; struct TEPeerr; struct TEPprod;
    struct TEPset; struct TEPsetc; struct TEPseq; struct TEPseqc; struct TEPmap; struct TEPtype;
    struct TEPterr; struct TEPtprod; struct TEPtfun; struct TEPtpfun; struct TEPtmap; struct TEPtset;
    struct TEPtseq; struct TEPtseqp; struct TEPtfree;
    using Alts = std::variant<TEPnull, TEPperr, TEPnum, TEPname, TEPprefix, TEPinfix, TEPpostfix, TEPfactor,
                              TEPqvars, TEPbind, TEPsub, TEPuniv, TEPcond, TEPcomp, TEPlang, TEPllist, TEPeerr,
                              TEPprod, TEPset, TEPsetc, TEPseq, TEPseqc, TEPmap, TEPtype, TEPterr, TEPtprod,
                              TEPtfun, TEPtpfun, TEPtmap, TEPtset, TEPtseq, TEPtseqp, TEPtfree>;
    enum Kind : std::uint8_t {
        kTEPnull, kTEPperr, kTEPnum, kTEPname, kTEPprefix, kTEPinfix, kTEPpostfix, kTEPfactor, kTEPqvars,
        kTEPbind, kTEPsub, kTEPuniv, kTEPcond, kTEPcomp, kTEPlang, kTEPllist, kTEPeerr, kTEPprod, kTEPset,
        kTEPsetc, kTEPseq, kTEPseqc, kTEPmap, kTEPtype, kTEPterr, kTEPtprod, kTEPtfun, kTEPtpfun, kTEPtmap,
        kTEPtset, kTEPtseq, kTEPtseqp, kTEPtfree
    };
};

using TEPs = List<TEP>;
// A parsed element of a construct use: (element name, tree).
using LangElem = std::pair<std::string, TEP>;
// A clause of a free type: (constructor name, component types).
using FreeClause = std::pair<std::string, List<TEP>>;

// An absent part (missing range or term).
struct TEP::TEPnull { PEL_NO_FIELDS };
// A parse failure carried in the tree.
struct TEP::TEPperr { std::string msg; PEL_FIELDS(msg) };
struct TEP::TEPnum { std::int32_t n; PEL_FIELDS(n) };
// A name, symbol or string; also "?", "B", "Z", "ENV" and type names in types.
struct TEP::TEPname { std::string name; PEL_FIELDS(name) };
struct TEP::TEPprefix { TEP a; TEP b; PEL_FIELDS(a, b) };
// An operator application with the precedence the table gave it.
struct TEP::TEPinfix { std::int32_t prec; std::string op; TEP left; TEP right; PEL_FIELDS(prec, op, left, right) };
struct TEP::TEPpostfix { TEP a; TEP b; PEL_FIELDS(a, b) };
// Two or more juxtaposed items in source order.
struct TEP::TEPfactor { TEPs items; PEL_FIELDS(items) };
struct TEP::TEPqvars { Names vars; Names lvars; PEL_FIELDS(vars, lvars) };
// A quantifier form: keyword, variables, list variables, range (TEPnull when
// none), body.
struct TEP::TEPbind {
    std::string quant; Names vars; Names lvars; TEP range; TEP body;
    PEL_FIELDS(quant, vars, lvars, range, body)
};
// A substitution: replacement terms and the names they replace.
struct TEP::TEPsub { TEPs repl; Names vars; PEL_FIELDS(repl, vars) };
struct TEP::TEPuniv { PEL_WRAPS(TEPuniv, TEP, body) };
struct TEP::TEPcond { TEP a; TEP b; TEP c; PEL_FIELDS(a, b, c) };
struct TEP::TEPcomp { TEP a; TEP b; PEL_FIELDS(a, b) };
// A use of a user-defined construct: name, elements in slot order, pieces.
struct TEP::TEPlang {
    std::string name; List<LangElem> elems; List<SynSpec> syn;
    PEL_FIELDS(name, elems, syn)
};
struct TEP::TEPllist { TEPs items; PEL_FIELDS(items) };
struct TEP::TEPeerr { std::string msg; PEL_FIELDS(msg) };
struct TEP::TEPprod { TEPs items; PEL_FIELDS(items) };
struct TEP::TEPset { TEPs items; PEL_FIELDS(items) };
// Set comprehension: variables, list variables, range (the name "TRUE" when
// none), term (TEPnull when none).
struct TEP::TEPsetc {
    Names vars; Names lvars; TEP range; TEP term;
    PEL_FIELDS(vars, lvars, range, term)
};
struct TEP::TEPseq { TEPs items; PEL_FIELDS(items) };
struct TEP::TEPseqc {
    Names vars; Names lvars; TEP range; TEP term;
    PEL_FIELDS(vars, lvars, range, term)
};
struct TEP::TEPmap { List<std::pair<TEP, TEP>> maplets; PEL_FIELDS(maplets) };
// A type written between "|:" and ":|" inside a term.
struct TEP::TEPtype { PEL_WRAPS(TEPtype, TEP, type) };
struct TEP::TEPterr { std::string msg; PEL_FIELDS(msg) };
struct TEP::TEPtprod { TEPs comps; PEL_FIELDS(comps) };
struct TEP::TEPtfun { TEP dom; TEP rng; PEL_FIELDS(dom, rng) };
struct TEP::TEPtpfun { TEP dom; TEP rng; PEL_FIELDS(dom, rng) };
struct TEP::TEPtmap { TEP dom; TEP rng; PEL_FIELDS(dom, rng) };
struct TEP::TEPtset { PEL_WRAPS(TEPtset, TEP, elem) };
struct TEP::TEPtseq { PEL_WRAPS(TEPtseq, TEP, elem) };
struct TEP::TEPtseqp { PEL_WRAPS(TEPtseqp, TEP, elem) };
struct TEP::TEPtfree { std::string name; List<FreeClause> clauses; PEL_FIELDS(name, clauses) };

// ---- Construct trees -------------------------------------------------------------------

// The form of the next syntax element of a construct.
class LParseSpec : public SumHandle<LParseSpec> {
public:
    using SumHandle::SumHandle;
    LParseSpec() = default;
    struct LPSTok; struct LPSVar; struct LPSType; struct LPSExpr; struct LPSPred; struct LPSList;
    struct LPSCount; struct LPSNull;
    using Alts = std::variant<LPSTok, LPSVar, LPSType, LPSExpr, LPSPred, LPSList, LPSCount, LPSNull>;
    enum Kind : std::uint8_t { kLPSTok, kLPSVar, kLPSType, kLPSExpr, kLPSPred, kLPSList, kLPSCount, kLPSNull };
};

struct LParseSpec::LPSTok { std::string tok; PEL_FIELDS(tok) };
struct LParseSpec::LPSVar { PEL_NO_FIELDS };
struct LParseSpec::LPSType { PEL_NO_FIELDS };
struct LParseSpec::LPSExpr { PEL_NO_FIELDS };
struct LParseSpec::LPSPred { PEL_NO_FIELDS };
struct LParseSpec::LPSList { LParseSpec spec; std::string sep; PEL_FIELDS(spec, sep) };
struct LParseSpec::LPSCount { LParseSpec spec; std::string sep; PEL_FIELDS(spec, sep) };
struct LParseSpec::LPSNull { PEL_NO_FIELDS };

// The prefix tree over the syntax of the constructs in scope.
class LPTree : public SumHandle<LPTree> {
public:
    using SumHandle::SumHandle;
    LPTree() = default;
    struct LPNil; struct LPLeaf; struct LPList;
    using Alts = std::variant<LPNil, LPLeaf, LPList>;
    enum Kind : std::uint8_t { kLPNil, kLPLeaf, kLPList };
};

using LPEntry = std::pair<LParseSpec, LPTree>;

struct LPTree::LPNil { PEL_NO_FIELDS };
// A construct complete here: its name and its syntax pieces.
struct LPTree::LPLeaf { std::string name; List<SynSpec> syn; PEL_FIELDS(name, syn) };
// The alternatives here, sorted by parse spec, each spec once.
struct LPTree::LPList { List<LPEntry> entries; PEL_FIELDS(entries) };

// ---- Texts ----------------------------------------------------------------------------

// "(line,column)".
std::string cShowPos(const SourcePos& p);
// The value's text, " @ ", the position.
template <class V, class F>
std::string cShowToken(const std::pair<SourcePos, V>& pv, F&& textOfValue) {
    return std::string(textOfValue(pv.second)) + " @ " + cShowPos(pv.first);
}
std::string cShowToken(const PosToken& t);
// The tokens' cShowToken texts joined by line feeds.
std::string cShowToks(const PosTokens& ts);
// Writes each token's display text and a line feed, then one more line feed,
// to standard output.
void displayToks(const PosTokens& ts);

// The quoted form of a text: double quotes around its character-literal
// escaping, with each double quote written as \".
std::string quoteText(std::string_view s);
// The text of a syntax piece: SSNull "", SSTok t and SSSep t give t.
std::string showSynSpec(const SynSpec& s);

// Constructor-form texts at level d.
std::string showTEP(int d, const TEP& t);
std::string showLParseSpec(int d, const LParseSpec& s);
// A list of trees printed by itself: "[t1,t2]".
std::string showTEPs(const TEPs& ts);
// Construct elements printed by themselves: "[("V",TEPname "x"),...]".
std::string showLangElems(const List<LangElem>& es);

// Reads "a,b;l1,l2" into QVars (each part sorted, without repeats); blanks
// belong to names, empty names are dropped.
QVars readQVars(std::string_view text);

}  // namespace pel
