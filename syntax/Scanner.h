// The scanner of the text syntax: a text becomes positioned tokens.
//
// One pass over the characters with at most two characters of look-ahead;
// it never fails, and the token list always ends with exactly one TEOF. It
// yields names, numbers, string literals, symbol runs, white-space runs
// (comments included), the left quote and the definition separator; it
// knows no keywords or key symbols (see syntax/Lexicon.h).
//
// Positions: the left quote, the definition separator and a symbol run that
// begins with "." are recorded at their first character; every other token
// at the position just after its first character; TEOF after the last
// character. Tabs advance to the columns 1, 9, 17, ...
//
// Notable rules: "-" directly before a letter is the name "neg"; "-"
// directly before a digit starts a negative number; "." directly before a
// newline is the separator TSep; "!" directly after a line break starts a
// comment that runs to the end of its line; inside a string literal \" and
// \\ are the only escapes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "syntax/Tokens.h"

namespace pel {

PosTokens scanner(std::string sourceName, std::string_view text);

// The same tokens handed out run by run, for readers that never hold the
// whole list. A cursor is the byte offset reached and the position there.
struct ScanCursor {
    std::size_t offset = 0;
    SourcePos pos;
    bool ended = false;  // the end-of-input token has been given
};
ScanCursor scanStart(std::string sourceName);
// Appends the tokens of the run at the cursor to out (one, or two: a
// separator and the white space after it), or the end-of-input token when
// the text is used up, and moves the cursor past them; false, appending
// nothing, once the end-of-input token has been given. A run never reaches
// past the start of the token that follows it in the whole scan, so a
// cursor taken between two runs resumes the whole scan exactly.
bool scanStep(std::string_view text, ScanCursor& at, PosTokens& out);

// Writes the tokens of the text (source "<test>") to standard output.
void tstScan(std::string_view text);

bool isNewLine(char32_t c);
// A letter, a digit or the apostrophe (not the underscore).
bool isIdent(char32_t c);

// The (keywords, key symbols) that the constructs of the tree add to the
// syntax: the fixed tokens and separators, a text made only of symbol
// characters being a key symbol, one starting with a letter and made of
// identifier characters a keyword, others dropped; each list in the reverse
// of the order met, repeats kept.
std::pair<List<std::string>, List<std::string>> languageKeys(const LPTree& tree);

}  // namespace pel
