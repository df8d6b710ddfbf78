// The symbols of the LaTeX notation: its fixed signs, in three groups.
//
// Positions 0..39 are the rigid symbols (punctuation, brackets, fixed
// commands), 40..45 the semi-rigid ones (phrases that announce a proof
// strategy), 46..123 the fluid ones (operators and keywords). The position
// alone decides equality and order; within each group the names are in
// character order, across groups they are not (XI < ASSUME, RHS2LHS < AND).
// Several symbols share a spelling in the symbol tables (AND and LAND, EC
// and EXTCHOICE, ...) and stay distinct symbols all the same.
#pragma once

#include <string_view>

#include "latex/NamedEnum.h"

namespace pel {

// The symbols in enumeration order.
#define PEL_SYMBOLS(X)                                                                                \
    X(ABRDEF) X(ALSO) X(BSUP) X(CLOSEBRACE) X(CLOSEBRACKET) X(CLOSEPAREN) X(CLOSESET) X(CLOSESUB)      \
    X(COLON) X(COLONCOLONEQUALS) X(COMMA) X(DBLBACKSLASH) X(DELTA) X(EQUALS) X(ESUP) X(LBLOT) X(LDATA) \
    X(LIMG) X(MATHMODE) X(OPENBRACE) X(OPENBRACKET) X(OPENPAREN) X(OPENSET) X(OPENSUB) X(PARENEND)     \
    X(PARENSTART) X(RBLOT) X(RDATA) X(RIMG) X(SETEND) X(SETSTART) X(SLASH) X(SUBEND) X(SUBSTART)       \
    X(THETA) X(UNDERSCORE) X(UNIVEND) X(UNIVSTART) X(VERT) X(XI)                                       \
    X(ASSUME) X(LAWRED) X(LHS2RHS) X(REDUCE) X(REDUCE2) X(RHS2LHS)                                     \
    X(AND) X(ASSIGN) X(AT) X(BOOL) X(CROSS) X(DEFD) X(DEFS) X(EC) X(ELAMBDA) X(ELSE) X(EQUIV)          \
    X(EXISTS) X(EXISTS1) X(EXTCHOICE) X(FORALL) X(FUN) X(GUARD) X(HASTYPE) X(HIDE) X(HOLDS) X(HYPHEN)  \
    X(IF) X(IFF) X(IMPLIES) X(IN) X(INTCHOICE) X(INTEGER) X(LAMBDA) X(LAND) X(LANGLE) X(LET) X(LHD)    \
    X(LNOT) X(LOR) X(MAP) X(MAPSTO) X(MAPSTOEND) X(MAPSTOSTART) X(MU) X(NAMES) X(NDETC) X(NEQ) X(NOT)  \
    X(NOTIN) X(OBS) X(OR) X(PAPP) X(PFALSE) X(PFUN) X(PIPE) X(PLAMBDA) X(POINT) X(PRE) X(PREQV)        \
    X(PRIMP) X(PROJECT) X(PRPMI) X(PTRUE) X(QED) X(QVARSEP) X(RANGLE) X(RFDBY) X(RHD) X(SEMICOLON)     \
    X(SEPPIPE) X(SEPSLASH) X(SEQ) X(SEQCOMP) X(SEQEND) X(SEQP) X(SEQSTART) X(SET) X(SSTPRED) X(STPRED) \
    X(TARB) X(TENV) X(THEN) X(WHERE)

// conName(s) is the symbol's name, the same in every context (never
// parenthesised): conName(Symbol::LHS2RHS) is "LHS2RHS".
PEL_NAMED_ENUM(Symbol, PEL_SYMBOLS)

inline constexpr int kSymbolCount = 124;
static_assert(static_cast<int>(Symbol::WHERE) == kSymbolCount - 1);

// The symbol's name.
inline std::string_view symbolName(Symbol s) { return conName(s); }

}  // namespace pel
