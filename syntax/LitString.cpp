/*
 * Walks the text one decoded character at a time, with the character after it decoded ahead, and
 * appends ASCII escapes to the caller's string. showLitString runs the same loop on a fresh
 * string.
 */
#include "syntax/LitString.h"

#include <cstdint>

#include "core/Unicode.h"

namespace pel {

namespace {

// ASCII abbreviations of the control codes 0..31.
constexpr const char* kControlNames[32] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

}  // namespace

void appendLitString(std::string& out, std::string_view s, LitQuote quote) {
    out.reserve(out.size() + s.size());
    std::size_t pos = 0;
    while (pos < s.size()) {
        const char32_t c = decodeUtf8At(s, pos);
        // The next character, for the separating "\&".
        char32_t next = 0;
        // At the end next stays 0, neither a digit nor "H", so a final escape gets no separator.
        // Decoding through the copy q leaves pos for the next turn.
        if (pos < s.size()) {
            std::size_t q = pos;
            next = decodeUtf8At(s, q);
        }
        // Tested before the printable range, which contains both characters and would let them
        // through unescaped.
        if (c == U'\\' || (c == U'"' && quote == LitQuote::Escaped)) {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 32 && c <= 126) {
            out += static_cast<char>(c);
        } else if (c >= 7 && c <= 13) {
            // Code 9 picks index 2, the "t".
            out += '\\';
            out += "abtnvfr"[c - 7];
        } else if (c < 32) {
            // Codes 7 to 13 were taken above, so their table names are not used.
            out += '\\';
            out += kControlNames[c];
            if (c == 14 && next == U'H') out += "\\&";
        } else if (c == 127) {
            out += "\\DEL";
        } else {
            out += '\\';
            out += std::to_string(static_cast<std::uint32_t>(c));
            if (isDigit(next)) out += "\\&";
        }
    }
}

std::string showLitString(std::string_view s) {
    std::string out;
    appendLitString(out, s, LitQuote::Plain);
    return out;
}

}  // namespace pel
