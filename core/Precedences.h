// Operator precedences: the scale, the built-in operators' names and
// numbers, and the entry type of the precedence tables that theories carry.
//
// A larger number binds tighter. The built-in table holds numbers only; an
// operator's associativity comes from a theory's table or a fixity
// declaration.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Tables.h"

namespace pel {

// ---- Associativity and table entries -------------------------------------------

enum class Assoc : std::uint8_t { AssocNone, AssocLeft, AssocRight };

// "AssocNone", "AssocLeft" or "AssocRight".
const char* showAssoc(Assoc a);
std::string textOf(Assoc a);

// One entry of a theory's precedence table (a Trie<Precs> from operator name).
struct Precs {
    std::int32_t prec = 0;
    Assoc assoc = Assoc::AssocNone;
    friend bool operator==(const Precs&, const Precs&) = default;
    friend auto operator<=>(const Precs&, const Precs&) = default;
};
// "(250,AssocLeft)".
std::string textOf(const Precs& p);

// A theory's precedence table: operator name to entry.
using PrecTable = Trie<Precs>;

// ---- Names of the built-in operators --------------------------------------------

inline const std::string exprBinGen = "E@";  // function application (App)
inline const std::string equalName = "=";    // equality (Equal)
inline const std::string neqName = "/=";     // inequality
inline const std::string langBinGen = "L@";  // generic entry for language constructs
inline const std::string notName = "~";      // negation (Not)
inline const std::string predBinGen = "P@";  // predicate application (Papp)
inline const std::string andName = "/\\";    // conjunction (And)
inline const std::string lcondName = "<|";   // left bracket of the conditional (If)
inline const std::string rcondName = "|>";   // right bracket of the conditional (If)
inline const std::string orName = "\\/";     // disjunction (Or)
inline const std::string ndcName = "|~|";    // nondeterministic choice (NDC)
inline const std::string dsgnName = "|-";    // design
inline const std::string compName = ";";     // sequential composition
inline const std::string rbyName = "|=";     // refinement (RfdBy)
inline const std::string impName = "=>";     // implication (Imp)
inline const std::string equivName = "==";   // equivalence (Eqv)

// ---- Named levels of the scale ----------------------------------------------------
// Predicate operators below 100, language constructs 110..190, expression
// operators 210..290, 1000 the tightest.

inline constexpr std::int32_t precLoosest = 0;
inline constexpr std::int32_t precLoosePred = 10;
inline constexpr std::int32_t precMidPred = 50;
inline constexpr std::int32_t precTightPred = 90;
inline constexpr std::int32_t precLooseLang = 110;
inline constexpr std::int32_t precMidLang = 150;
inline constexpr std::int32_t precTightLang = 190;
inline constexpr std::int32_t precLooseExpr = 210;
inline constexpr std::int32_t precMidExpr = 250;
inline constexpr std::int32_t precTightExpr = 290;
inline constexpr std::int32_t precTightest = 1000;

// ---- The built-in table ------------------------------------------------------------

struct HardPrec {
    std::string_view name;
    std::int32_t prec;
};

// The rows of the built-in table, in the order they are entered.
inline constexpr HardPrec hardPrecRows[] = {
    {"E@", 280}, {"=", 220}, {"/=", 220}, {"L@", 150}, {"~", 90},   {"P@", 85},
    {"/\\", 80}, {"<|", 70}, {"|>", 70},  {"\\/", 60}, {"|~|", 60}, {"|-", 55},
    {";", 50},   {"|=", 40}, {"=>", 30},  {"==", 20},
};

// The built-in table: operator name to precedence, built once from the rows
// above (the first row for a key would win; none repeats).
const Trie<std::int32_t>& hardPrecs();

// The built-in precedence of op, or dflt when op is not a built-in operator.
// Never looks at a theory's table.
std::int32_t opPrec(std::int32_t dflt, std::string_view op);

// The precedence number of op's entry in a theory's table (associativity
// ignored), or -1 when op has no entry.
std::int32_t precOf(const PrecTable& table, std::string_view op);

}  // namespace pel
