// The quoted text literal: how a text field shows inside a constructor-form
// text (tokens of the LaTeX lexer, the Z syntax, message parts, the reader's
// failure texts).
//
// The text between double quotes, each character written by the one
// character-literal escaping (syntax/LitString.h) with a double quote
// escaped as well; a byte that is not well-formed UTF-8 shows by the code it
// decodes to.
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
