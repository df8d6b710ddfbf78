// Parse contexts of the theory-document readers: the fixed token tables of
// each kind of text (syntax sections, document sections, types, typed
// expressions), the context built from them and the theories in scope, the
// two token-preparation steps (symbol splitting, classification), and the
// small helpers the tree conversions share.
//
// The classifying tables are fixed when a context is built: a section that
// adds precedences or constructs later changes precTable and langTable (so
// symbol splitting sees the new operators) but not how names and symbols
// are classified. Example: after a PRECEDENCES section declares "<+>", the
// run "a<+>b" splits into "a", "<+>", "b", yet "<+>" is classified TSym
// only because symMap gives every unknown symbol TSym.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Precedences.h"
#include "core/Tables.h"
#include "syntax/Parser.h"
#include "syntax/Tokens.h"
#include "theories/Theories.h"

namespace pel {

// ---- Fixed vocabulary -----------------------------------------------------------------

inline constexpr std::string_view keySYNTAXFROM = "SYNTAXFROM", keyENDSYNTAX = "ENDSYNTAX", keyOBSVAR = "OBSVAR",
                                  keyLANGUAGE = "LANGUAGE", keyPRECEDENCES = "PRECEDENCES", keyTYPEDEF = "TYPEDEF",
                                  keyCONSTDEF = "CONSTDEF", keyEXPRDEF = "EXPRDEF", keyPREDDEF = "PREDDEF",
                                  keyTYPES = "TYPES", keyCONJECTURES = "CONJECTURES", keyTHEOREMS = "THEOREMS",
                                  keyLAWS = "LAWS", keyEND = "END";
inline constexpr std::string_view ksymDEFEQ = "^=", ksymIS = "|", ksymSCSEP = ",-";

const List<std::string>& sec_keywords();     // the fourteen, in the order above
const List<std::string>& sec_keysymbols();   // "^=", "|", ",-"
const Trie<Unit>& secKeysymbols();

using TokTable = Trie<TextToken>;
TokTable mkTokTable(TokKind kind, const List<std::string>& words);

const TokTable& synNameToks();  // empty
const TokTable& synSymToks();   // "|"
const TokTable& teNameToks();
const TokTable& teSymToks();
const TokTable& peNameToks();
const TokTable& peSymToks();    // "~" a name
const TokTable& docNameToks();  // peNameToks with the section keywords
const TokTable& docSymToks();   // peSymToks with "^=", "|", ",-"
const Trie<Unit>& docKeySyms();
const Trie<Unit>& typeKeySyms();

// ---- Contexts ------------------------------------------------------------------------------

struct ParseCtxt {
    PrecTable precTable;
    LPTree langTable;
    TokTable nameTable;  // merged: name table, construct keywords, operators
    TokTable symTable;   // merged: symbol table, construct key symbols, operators
    List<Theory> theoryCtxt;

    TextToken nameMap(const std::string& text) const;
    TextToken symMap(const std::string& text) const;
};

// Every binary construct's operator token (its first fixed token, "?????"
// when none) entered at (130, AssocNone) where the table holds none.
PrecTable precDownDate(const PrecTable& table, const std::vector<std::pair<std::string, LangSpec>>& constructs);

// The precedences and constructs of the theories merged in list order (a
// later theory wins), with the operators of their binary constructs added
// by precDownDate.
ParseCtxt buildParseContext(const TokTable& names, const TokTable& syms, const List<Theory>& theories);

// The precedences a term is read with: the given table laid over the
// built-in precedences (no associativity) of the infix operators that the
// printers write for built-in forms: "=" of an equality, ";" of a
// sequential composition and the six binary connectives. So a printed
// equality or composition reads back in a stack whose theories give
// those operators no precedence.
PrecTable readingPrecs(const PrecTable& table);

// Splits symbol runs over docKeySyms, the construct key symbols of
// langTable and the operators of precTable.
PosTokens contextScan(const ParseCtxt& ctx, std::span<const PosToken> ts);
// Stamps every token with the source name; TName through nameMap, TSym
// through symMap.
PosTokens contextClassify(const ParseCtxt& ctx, const std::string& source, std::span<const PosToken> ts);
void contextClassifyInPlace(const ParseCtxt& ctx, const std::string& source, PosTokens& ts);
// The key-symbol set that contextScan splits over.
Trie<Unit> contextKeySyms(const ParseCtxt& ctx);
// contextClassify of contextScan (over keys, the context's contextKeySyms),
// less the white space when dropWhite, in one pass.
PosTokens contextPrepare(const ParseCtxt& ctx, const Trie<Unit>& keys, const std::string& source,
                         std::span<const PosToken> ts, bool dropWhite);
// contextPrepare appending to out, every token stamped with src.
void contextPrepareInto(const ParseCtxt& ctx, const Trie<Unit>& keys, const std::shared_ptr<const std::string>& src,
                        std::span<const PosToken> ts, bool dropWhite, PosTokens& out);

// ---- Names ------------------------------------------------------------------------------------

enum class SynClass : std::uint8_t { SynValu, SynType, SynExpr, SynPred };
using BoundNames = List<std::pair<std::string, SynClass>>;

std::optional<SynClass> blookup(const Theory& t, const std::string& n);
// Ordinary variables of q as SynValu, in front of bound.
BoundNames qcat(const QVars& q, const BoundNames& bound);

// ---- Small helpers -------------------------------------------------------------------------

Pred apply2p(const Pred& p, const Pred& q);
Type tapp(const Type& t1, const Type& t2);
SideCond mkSC(const List<SideCond>& scs);

// A parse failure as the readers give it: the source name in double quotes
// (left out when empty), "(line L, column C):", then a line each for what
// was unexpected, what was expected and every message.
std::string renderParseError(const ReadError& e);
// The same for a failure raised after parsing: no source, line 0, column 0.
std::string renderCheckFailure(const std::string& message);

}  // namespace pel
