// The LaTeX lexer of theory documents: positioned tokens of what stands
// inside the known environments, nothing of the prose around them.
//
// One loop over the text with two modes. Outside, it looks at whole lines:
// a line "\begin{name}" (after blanks or tabs, each one column) with a known
// name gives L_BEGIN and switches to the scanner, every other line is
// skipped. Inside, the scanner reads token after token across lines until
// "\end{name}" with a known name gives L_END; the rest of that line is
// dropped and the loop is outside again on the next line.
//
//     "  \begin{zed} x_1 \end{zed}"  gives
//       L_BEGIN "zed" at (1,2), L_WORD "x" at (1,14), L_STROKE "_1" at (1,15),
//       L_END "zed" at (1,18)
//
// Lines count from 1, columns from 0 in code points; inside, a tab moves to
// the next multiple of 8 and newline, vertical tab and form feed end a line.
// The lexer never fails: what it cannot use inside an environment becomes an
// L_ERROR token (an invalid UTF-8 byte among them), outside it is skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "latex/read/EParseLib.h"
#include "latex/LaTeXLayout.h"
#include "latex/read/LexToken.h"

namespace pel {

using LexTok = Token<LexToken>;
using Ltx2Sym = TextLookup<Symbol>;

// The lexer's line record: the current line and the (never consulted)
// operator strings.
struct LexState {
    std::int32_t line = 1;
    std::vector<std::string> opstrs;
    friend bool operator==(const LexState&, const LexState&) = default;
};

inline LexState lexstate0() { return LexState{}; }
inline LexState incrline(LexState s) {
    ++s.line;
    return s;
}

// The 18 environments whose content is read, in their fixed order.
const std::vector<std::string>& knownEnvs();
bool knownEnv(std::string_view name);

// A whole document, starting at the beginning of a line.
std::vector<LexTok> zlex(const Ltx2Sym& ltx2sym, const LexState& state, std::string_view text);
std::vector<LexTok> zlexc(const Ltx2Sym& ltx2sym, const LexState& state, std::string_view text);

// Math content only, starting at the given column, as if inside an
// environment ("\end{zed}" still ends it and drops the rest of its line).
std::vector<LexTok> zlexz(const Ltx2Sym& ltx2sym, std::int32_t column, const LexState& state,
                          std::string_view text);

// Character classes and small text helpers of the scanners.
bool isInfixChar(char32_t c);
bool isLawChar(char32_t c);
bool isArgChar(char32_t c);
bool isTheoryName(char32_t c);
bool isCmdChar(char32_t c);

// The longest identifier prefix (letters, digits, "\_") and the rest.
std::pair<std::string, std::string> span_ident(std::string_view text);
// Non-empty, first "{", last "}", at least two characters.
bool validLawArg(std::string_view text);
// One "{" off the front and one "}" off the end, each where present.
std::string stripCurl(std::string_view text);

}  // namespace pel
