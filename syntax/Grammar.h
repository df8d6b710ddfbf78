// The grammars of the text syntax over positioned tokens: token primitives,
// lexical parsers, fixed-token parsers, the type grammar and the grammar of
// expressions and predicates (one grammar for both), giving TEP trees.
//
// Every rule is a function `std::optional<R> rule(TokenState& st, ...)` in
// the sense of syntax/Parser.h: nullopt is a failure, consumption is read
// off the state's index, and failures carry their position, the unexpected
// token (its display text) and the expected-item labels:
//   "string", "name or symbol", "name", "lquote", "number", "any-symbol",
//   "end-of-file", "whitespace", "defn-sep." for single tokens;
//   "keysymbol.", "symbol.", "left-br.", "right-br.", "keyword.", "name.",
//   "the-token:", "op." followed by the exact text for fixed tokens;
//   "operator" where an operand is complete and an operator could follow;
//   "expressions" for a parenthesised term list.
//
// Fixed tokens and lexified tokens skip the white space after them: one TWht
// token, else the TEOF token, else nothing.
//
// Nesting is limited: a term, type or construct nested deeper than
// kMaxTermDepth levels (and a tree deeper than that) fails with the message
// kNestingMessage instead of exhausting the stack.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Datatypes.h"
#include "core/Precedences.h"
#include "syntax/Parser.h"
#include "syntax/Tokens.h"

namespace pel {

inline constexpr const char* kNestingMessage = "nesting too deep: terms may be nested at most 2000 levels";

// ---- Parse context -----------------------------------------------------------------------

// The precedence table (theories' entries and fixity declarations merged)
// and the construct tree of the user-defined constructs in scope, with the
// operator table built once from the precedence table.
class SyntaxCtxt {
public:
    SyntaxCtxt() : SyntaxCtxt(PrecTable(), LPTree()) {}
    SyntaxCtxt(PrecTable precs, LPTree lpt);

    const PrecTable& precs() const { return precs_; }
    const LPTree& lpt() const { return lpt_; }
    const InfixTable& ops() const { return *ops_; }

private:
    PrecTable precs_;
    LPTree lpt_;
    std::shared_ptr<const InfixTable> ops_;
};

// ---- Token primitives ---------------------------------------------------------------------

// The generic token parser: takes the next token when test gives a result.
template <class Test>
auto ptoken(TokenState& st, Test&& test) {
    return st.token([&](const PosToken& t) { return test(t.tok); });
}

std::optional<std::string> p_string(TokenState& st);   // TStr
std::optional<std::string> p_namesym(TokenState& st);  // TName, TKey, TSym, TKSym
std::optional<std::string> p_name(TokenState& st);     // TName
std::optional<Unit> p_lquote(TokenState& st);          // TLQt
// TNum as a signed 32-bit integer. A number outside that range is refused
// (nothing consumed) with a message saying so.
std::optional<std::int32_t> p_num(TokenState& st);
std::optional<std::string> p_asym(TokenState& st);  // TSym, TKSym
std::optional<Unit> eofile(TokenState& st);          // TEOF
std::optional<Unit> whitesp(TokenState& st);         // TWht
std::optional<Unit> defn_sep(TokenState& st);        // TSep

// The number a TNum text stands for, when it fits in 32 bits.
std::optional<std::int32_t> readNumText(std::string_view text);

// ---- Lexical parsers -----------------------------------------------------------------------

// One TWht token, else the TEOF token, else nothing; never fails.
std::optional<Unit> skipWhite(TokenState& st);
// p, then skipWhite.
template <class P>
auto lexify(TokenState& st, P&& p) {
    auto r = p(st);
    if (r) skipWhite(st);
    return r;
}
std::optional<std::string> nametxt(TokenState& st);
std::optional<TEP> name(TokenState& st);
std::optional<TEP> strng(TokenState& st);
std::optional<TEP> nameOrKey(TokenState& st);
std::optional<TEP> asym(TokenState& st);
std::optional<Unit> lquote(TokenState& st);
std::optional<TEP> num(TokenState& st);

// ---- Fixed tokens -------------------------------------------------------------------------
// Each accepts one token with exactly the text t; the second form of each
// pair also skips white space after it. The text must outlive the parse.

std::optional<Unit> p_ksym(TokenState& st, std::string_view t);  // TKSym, "keysymbol."
std::optional<Unit> keysym(TokenState& st, std::string_view t);
std::optional<Unit> p_sym(TokenState& st, std::string_view t);  // TSym, "symbol."
std::optional<Unit> sym(TokenState& st, std::string_view t);
std::optional<Unit> p_lbr(TokenState& st, std::string_view t);  // TKSym, "left-br."
std::optional<Unit> lbracket(TokenState& st, std::string_view t);
std::optional<Unit> p_rbr(TokenState& st, std::string_view t);  // TKSym, "right-br."
std::optional<Unit> rbracket(TokenState& st, std::string_view t);
std::optional<Unit> p_keyword(TokenState& st, std::string_view t);  // TKey, "keyword."
std::optional<Unit> keyword(TokenState& st, std::string_view t);
std::optional<Unit> p_thename(TokenState& st, std::string_view t);  // TName, "name."
std::optional<Unit> thename(TokenState& st, std::string_view t);
// TName, TKey, TSym or TKSym, "the-token:".
std::optional<Unit> p_thenamesym(TokenState& st, std::string_view t);
std::optional<Unit> thenamesym(TokenState& st, std::string_view t);
std::optional<Unit> defnsep(TokenState& st);

// Key symbols.
std::optional<Unit> colon(TokenState& st);     // ":"
std::optional<Unit> cmma(TokenState& st);      // ","
std::optional<Unit> dot(TokenState& st);       // "."
std::optional<Unit> atsign(TokenState& st);    // "@"
std::optional<Unit> esubsep(TokenState& st);   // "//"
std::optional<Unit> psubsep(TokenState& st);   // "///"
std::optional<Unit> pipesign(TokenState& st);  // "|"
std::optional<Unit> lcond(TokenState& st);     // "<|"
std::optional<Unit> rcond(TokenState& st);     // "|>"
std::optional<Unit> maplet(TokenState& st);    // "|->"
// Brackets.
std::optional<Unit> lbr(TokenState& st);        // "("
std::optional<Unit> rbr(TokenState& st);        // ")"
std::optional<Unit> lsqbr(TokenState& st);      // "["
std::optional<Unit> rsqbr(TokenState& st);      // "]"
std::optional<Unit> lcbr(TokenState& st);       // "{"
std::optional<Unit> rcbr(TokenState& st);       // "}"
std::optional<Unit> ldsqbr(TokenState& st);     // "[["
std::optional<Unit> rdsqbr(TokenState& st);     // "]]"
std::optional<Unit> ldcbr(TokenState& st);      // "{{"
std::optional<Unit> rdcbr(TokenState& st);      // "}}"
std::optional<Unit> starttype(TokenState& st);  // "|:"
std::optional<Unit> endtype(TokenState& st);    // ":|"
// Keywords.
std::optional<Unit> keyForall(TokenState& st);
std::optional<Unit> keyExists(TokenState& st);
std::optional<Unit> keyExists1(TokenState& st);
std::optional<Unit> keyPforall(TokenState& st);
std::optional<Unit> keyPexists(TokenState& st);
std::optional<Unit> keyFun(TokenState& st);
std::optional<Unit> keyRec(TokenState& st);
// Type syntax (name, keyword, symbol or key symbol with the text).
std::optional<Unit> tbool(TokenState& st);    // "B"
std::optional<Unit> tint(TokenState& st);     // "Z"
std::optional<Unit> tenv(TokenState& st);     // "ENV"
std::optional<Unit> tpower(TokenState& st);   // "P"
std::optional<Unit> tprod(TokenState& st);    // "x"
std::optional<Unit> tarb(TokenState& st);     // "?"
std::optional<Unit> tfunc(TokenState& st);    // "->"
std::optional<Unit> tpfunc(TokenState& st);   // "-~>"
std::optional<Unit> tmapsym(TokenState& st);  // "-+>"
std::optional<Unit> tseqm(TokenState& st);    // "*"
std::optional<Unit> tseqpp(TokenState& st);   // "+"
std::optional<Unit> tcolon(TokenState& st);   // ":"
std::optional<Unit> tat(TokenState& st);      // "@"
std::optional<Unit> talt(TokenState& st);     // "|"
std::optional<Unit> tdot(TokenState& st);     // "."
std::optional<Unit> tlbr(TokenState& st);     // "("
std::optional<Unit> trbr(TokenState& st);     // ")"
// ";" as a plain symbol; "~" as a name.
std::optional<Unit> semicolon(TokenState& st);
std::optional<Unit> lnot(TokenState& st);

// ---- Compound token parsers -------------------------------------------------------------

// A quantifier keyword; gives its text.
std::optional<std::string> quant(TokenState& st);
// name ("," name)*.
std::optional<std::vector<std::string>> parseQVS(TokenState& st);
// ";" name ("," name)*.
std::optional<std::vector<std::string>> parseQVRest(TokenState& st);
// Variables, then optionally ";" and list variables; each list is read
// whole or not at all. Never fails; gives TEPqvars.
std::optional<TEP> parseQVars(TokenState& st, const SyntaxCtxt& ctx);

// A postfix type sign: "*" (sequence) or "+" (non-empty sequence).
enum class PostTCons : std::uint8_t { Seq, SeqP };
std::optional<PostTCons> tepPostTCons(TokenState& st);

// The operator of one precedence-table row: a TSym token with its name (and
// the white space after it), labelled "op." and the name; it builds
// TEPinfix (precedence, name, left, right).
InfixTable::Op tepOperator(const std::string& name, const Precs& precs);
// The operator table of a precedence table: levels tightest first, each in
// descending name order.
InfixTable tepOperators(const PrecTable& precs);

// ---- Type grammar ---------------------------------------------------------------------------

std::optional<TEP> tepType(TokenState& st);
std::optional<TEP> tepFunType(TokenState& st);
std::optional<TEP> tepFunTypeRest(TokenState& st, const TEP& l);
std::optional<TEP> tepProdType(TokenState& st);
std::optional<TEP> tepPreType(TokenState& st);
std::optional<TEP> tepPostType(TokenState& st);
std::optional<TEP> tepBaseType(TokenState& st);
std::optional<TEP> tepFreeType(TokenState& st);
std::optional<List<FreeClause>> tepFreeClauses(TokenState& st);
std::optional<FreeClause> tepFreeClause(TokenState& st);
// The arrow, then a function type r: ctor(l, r).
std::optional<TEP> tepFunTypeArrow(TokenState& st, std::optional<Unit> (*arrow)(TokenState&), TEP (*ctor)(TEP, TEP),
                                   const TEP& l);

// ---- Terms (expressions and predicates) -------------------------------------------------------

std::optional<TEP> parseTEP(TokenState& st, const SyntaxCtxt& ctx);
std::optional<TEP> tepFactor(TokenState& st, const SyntaxCtxt& ctx);
std::optional<TEP> tepBase(TokenState& st, const SyntaxCtxt& ctx);
std::optional<std::vector<TEP>> tepExprs(TokenState& st, const SyntaxCtxt& ctx);
std::optional<TEP> tepBrExprs(TokenState& st, const SyntaxCtxt& ctx);
std::optional<TEP> parseUniv(TokenState& st, const SyntaxCtxt& ctx);
std::optional<TEP> parseSetMap(TokenState& st, const SyntaxCtxt& ctx);
std::optional<TEP> parseListSubs(TokenState& st, const SyntaxCtxt& ctx);
std::optional<TEP> parseQuant(TokenState& st, const SyntaxCtxt& ctx);
std::optional<TEP> parseRange(TokenState& st, const SyntaxCtxt& ctx);
std::optional<TEP> parseType(TokenState& st);

// Runs parseTEP over a whole token list (no end of input demanded).
ReadResult<TEP> readTEP(const SyntaxCtxt& ctx, std::span<const PosToken> toks, SourcePos start = SourcePos());
// Runs tepType over a whole token list (no end of input demanded).
ReadResult<TEP> readType(std::span<const PosToken> toks, SourcePos start = SourcePos());

// ---- Depth-aware forms ------------------------------------------------------------------------
// The grammar keeps the depth of every tree it builds (a leaf has depth 1)
// so that it can refuse trees deeper than kMaxTermDepth.

struct SizedTEP {
    TEP tep;
    std::int32_t depth = 1;
};

namespace grammar {
std::optional<SizedTEP> term(TokenState& st, const SyntaxCtxt& ctx);     // parseTEP
std::optional<SizedTEP> funType(TokenState& st);                         // tepFunType
std::optional<SizedTEP> base(TokenState& st, const SyntaxCtxt& ctx);     // tepBase
// A node over children of depth childDepth; refuses (with the nesting
// message) a node deeper than kMaxTermDepth.
std::optional<SizedTEP> node(TokenState& st, TEP t, std::int32_t childDepth);
// A construct use, "`" construct "`" (syntax/GrammarLang.cpp).
std::optional<SizedTEP> lang(TokenState& st, const SyntaxCtxt& ctx, const LPTree& tree);
}  // namespace grammar

// ---- Parsing a construct use -------------------------------------------------------------------

// "`" construct "`" walked through the tree; gives TEPlang (name, elements
// in slot order, pieces). Label "invalid lang. syntax". Messages:
// "No User-Specified Language Constructs", "langParse fails after [...]",
// "invalid LParseSpec:<spec>".
std::optional<TEP> langParse(TokenState& st, const SyntaxCtxt& ctx, const LPTree& tree);

}  // namespace pel
