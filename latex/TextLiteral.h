// The quoted text literal: how a text field shows inside a constructor-form
// text (tokens of the LaTeX lexer, the Z syntax, message parts, the reader's
// failure texts).
//
// The text is decoded into characters (core/Unicode.h) and written between
// double quotes: a double quote or a backslash gets a backslash in front;
// other characters from the blank to the tilde stand as themselves; codes 7
// to 13 are "\a" "\b" "\t" "\n" "\v" "\f" "\r"; other codes below 32 are a
// backslash and the ASCII abbreviation ("\NUL", "\SO", "\US"); code 127 is
// "\DEL"; codes from 128 are a backslash and the decimal code. "\&" keeps an
// escape apart from what follows where the two would read as one: after a
// decimal code when a decimal digit follows, after "\SO" when "H" follows.
// A byte that is not well-formed UTF-8 shows by the code it decodes to.
//
//     textLiteral("a\"b")        == R"("a\"b")"
//     textLiteral("\u00e91")     == R"("\233\&1")"
//     textLiteral("\x0EH")       == R"("\SO\&H")"
//
// The result is always plain ASCII.
#pragma once

#include <string>
#include <string_view>

namespace pel {

// Appends the quoted literal of s to out.
void appendTextLiteral(std::string& out, std::string_view s);

// The quoted literal of s.
std::string textLiteral(std::string_view s);

}  // namespace pel
