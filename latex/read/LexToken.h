// The tokens of the LaTeX lexer: 24 kinds, from L_BEGIN to L_ERROR.
//
// A LexToken is a handle to an immutable node (core/Term.h); equality is
// structural (same kind, equal fields: texts by character, symbols by
// position, numbers by value), and so is the order, by kind first.
//
// Its text is the constructor form (latex/ConForm.h): the kind's name, a
// blank and the fields; texts quoted with escapes, a symbol by its name,
// numbers in decimal with a negative one in parentheses. L_QVARSEP is its
// name alone. As the argument of another constructor form the whole text
// is parenthesised (precedence 11), except L_QVARSEP.
//
//     L_SYM LAND
//     L_IN_FUN 4 "\\cup"
//     L_NUMBER (-5)
//     L_WORD ""
#pragma once

#include <cstdint>
#include <string>

#include "core/Term.h"
#include "latex/BigInt.h"
#include "latex/ConForm.h"
#include "latex/Symbol.h"

namespace pel {

class LexToken : public SumHandle<LexToken> {
public:
    using SumHandle::SumHandle;
    LexToken() = default;
    struct L_BEGIN; struct L_END; struct L_SYM; struct L_PROPNAME; struct L_THEORYID; struct L_EVARNAME;
    struct L_QVARSEP; struct L_QVAR; struct L_QQVAR; struct L_QQVARLIST; struct L_TVARNAME;
    struct L_TFREENAME; struct L_INFIXOP; struct L_WORD; struct L_GIVENVAL; struct L_IN_FUN;
    struct L_IN_REL; struct L_IN_GEN; struct L_PRE_REL; struct L_PRE_GEN; struct L_POST_FUN;
    struct L_NUMBER; struct L_STROKE; struct L_ERROR;
    using Alts = std::variant<L_BEGIN, L_END, L_SYM, L_PROPNAME, L_THEORYID, L_EVARNAME, L_QVARSEP, L_QVAR,
                              L_QQVAR, L_QQVARLIST, L_TVARNAME, L_TFREENAME, L_INFIXOP, L_WORD, L_GIVENVAL,
                              L_IN_FUN, L_IN_REL, L_IN_GEN, L_PRE_REL, L_PRE_GEN, L_POST_FUN, L_NUMBER,
                              L_STROKE, L_ERROR>;
    enum Kind : std::uint8_t {
        kL_BEGIN, kL_END, kL_SYM, kL_PROPNAME, kL_THEORYID, kL_EVARNAME, kL_QVARSEP, kL_QVAR, kL_QQVAR,
        kL_QQVARLIST, kL_TVARNAME, kL_TFREENAME, kL_INFIXOP, kL_WORD, kL_GIVENVAL, kL_IN_FUN, kL_IN_REL,
        kL_IN_GEN, kL_PRE_REL, kL_PRE_GEN, kL_POST_FUN, kL_NUMBER, kL_STROKE, kL_ERROR
    };
};

// Kinds that carry one text.
#define PEL_TEXT_TOKEN(N)      \
    struct LexToken::N {       \
        std::string text;      \
        PEL_FIELDS(text)       \
        PEL_CON(N)             \
    };
PEL_TEXT_TOKEN(L_BEGIN)      // environment name
PEL_TEXT_TOKEN(L_END)        // environment name
PEL_TEXT_TOKEN(L_PROPNAME)   // law or conjecture name
PEL_TEXT_TOKEN(L_THEORYID)   // theory identification
PEL_TEXT_TOKEN(L_EVARNAME)   // expression meta-variable
PEL_TEXT_TOKEN(L_QVAR)       // quantifier variable
PEL_TEXT_TOKEN(L_QQVAR)
PEL_TEXT_TOKEN(L_QQVARLIST)
PEL_TEXT_TOKEN(L_TVARNAME)   // type variable
PEL_TEXT_TOKEN(L_TFREENAME)  // free type
PEL_TEXT_TOKEN(L_INFIXOP)    // infix operator
PEL_TEXT_TOKEN(L_WORD)       // a word, or a command without a more specific kind
PEL_TEXT_TOKEN(L_GIVENVAL)   // a quoted literal of the document
PEL_TEXT_TOKEN(L_IN_REL)     // infix relation
PEL_TEXT_TOKEN(L_IN_GEN)     // infix generic operator
PEL_TEXT_TOKEN(L_PRE_REL)    // prefix relation
PEL_TEXT_TOKEN(L_PRE_GEN)    // prefix generic operator
PEL_TEXT_TOKEN(L_POST_FUN)   // postfix function
PEL_TEXT_TOKEN(L_STROKE)     // decoration after a name
PEL_TEXT_TOKEN(L_ERROR)      // input the lexer does not accept
#undef PEL_TEXT_TOKEN

struct LexToken::L_SYM {
    Symbol sym;
    PEL_FIELDS(sym)
    PEL_CON(L_SYM)
};
struct LexToken::L_QVARSEP {
    PEL_NO_FIELDS
    PEL_CON(L_QVARSEP)
};
// An infix function operator with its binding priority.
struct LexToken::L_IN_FUN {
    std::int32_t priority = 0;
    std::string op;
    PEL_FIELDS(priority, op)
    PEL_CON(L_IN_FUN)
};
struct LexToken::L_NUMBER {
    BigInt value;
    PEL_FIELDS(value)
    PEL_CON(L_NUMBER)
};

static_assert(std::variant_size_v<LexToken::Alts> == 24);
static_assert(LexToken::kindOf<LexToken::L_ERROR>() == LexToken::kL_ERROR);

// The token's text at a context precedence: 0 where it stands alone (every
// message and listing), 11 as the argument of another constructor form.
std::string showLexToken(const LexToken& t, int prec = 0);

}  // namespace pel
