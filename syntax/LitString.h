// The character-literal escaping of texts: the one escaper behind the
// white-space tokens' display (showLitString) and the quoted
// text literals of constructor forms (textLiteral, latex/TextLiteral.h).
//
// The text is decoded into characters (core/Unicode.h) and each is written
// as its escape: characters from the blank to the tilde stand as themselves,
// except the backslash, which is doubled (and, in a quoted literal, the
// double quote, which gets a backslash in front); codes 7 to 13 are "\a"
// "\b" "\t" "\n" "\v" "\f" "\r"; other codes below 32 are a backslash and
// the ASCII abbreviation ("\NUL", "\SO", "\US"); code 127 is "\DEL"; codes
// from 128 are a backslash and the decimal code. "\&" keeps an escape apart
// from what follows where the two would read as one: after a decimal code
// when a decimal digit follows, after "\SO" when "H" follows.
//
// A byte that is not well-formed UTF-8 shows by the code point it decodes to
// (U+DC80..U+DCFF): "\xFF" "2" gives "\56575\&2".
//
//     appendLitString(out, "\u00e91", LitQuote::Plain)    appends "\233\&1"
//     appendLitString(out, "a\"b", LitQuote::Escaped)     appends "a\"b" with the quote escaped
//
// The result is always plain ASCII.
#pragma once

#include <string>
#include <string_view>

namespace pel {

// Whether a double quote of the text stands as itself or gets a backslash.
enum class LitQuote { Plain, Escaped };

// Appends the escapes of the characters of s to out (no surrounding quotes).
void appendLitString(std::string& out, std::string_view s, LitQuote quote);

// The escapes of s with its double quotes as themselves: the white-space
// tokens' display ("\t" for a tab).
std::string showLitString(std::string_view s);

}  // namespace pel
