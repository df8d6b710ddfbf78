// Characters and UTF-8.
//
// A character is a Unicode code point (char32_t); text is a std::string
// holding UTF-8. Character classes come from the Unicode character
// database (through libutf8proc), never from the C locale.
//
// Decoding is lossless: a byte that does not start a well-formed UTF-8
// sequence (a stray continuation byte, a truncated or overlong sequence, an
// encoded surrogate, a value past U+10FFFF) decodes on its own to the code
// point U+DC00 + byte, a lone low surrogate that well-formed UTF-8 can never
// carry, and encoding such a code point writes the raw byte back. Every
// byte string therefore round-trips through decode and encode unchanged,
// and distinct texts stay distinct as character sequences.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pel {

// First and last code points used to carry undecodable bytes 0x80..0xFF.
inline constexpr char32_t kByteEscapeFirst = 0xDC80;
inline constexpr char32_t kByteEscapeLast = 0xDCFF;

// True when c stands for a raw byte that was not well-formed UTF-8.
constexpr bool isByteEscape(char32_t c) { return c >= kByteEscapeFirst && c <= kByteEscapeLast; }

// Decodes the character that starts at byte position pos of s and moves pos
// past it. Precondition: pos < s.size().
inline char32_t decodeUtf8At(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    auto cont = [&](std::size_t i) -> int {
        if (pos + i >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[pos + i]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    char32_t c = 0;
    std::size_t len = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        const int c1 = cont(1);
        if (c1 >= 0) {
            c = (char32_t(b0 & 0x1F) << 6) | char32_t(c1);
            len = 2;
        }
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        const int c1 = cont(1);
        const int c2 = c1 >= 0 ? cont(2) : -1;
        if (c2 >= 0) {
            c = (char32_t(b0 & 0x0F) << 12) | (char32_t(c1) << 6) | char32_t(c2);
            if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) len = 3;
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        const int c1 = cont(1);
        const int c2 = c1 >= 0 ? cont(2) : -1;
        const int c3 = c2 >= 0 ? cont(3) : -1;
        if (c3 >= 0) {
            c = (char32_t(b0 & 0x07) << 18) | (char32_t(c1) << 12) | (char32_t(c2) << 6) |
                char32_t(c3);
            if (c >= 0x10000 && c <= 0x10FFFF) len = 4;
        }
    }
    if (len == 0) {
        ++pos;
        return 0xDC00 + b0;
    }
    pos += len;
    return c;
}

// All characters of s, in order.
std::u32string decodeUtf8(std::string_view s);

// Appends the UTF-8 form of c to out. A byte escape writes its raw byte;
// any other value that is not a Unicode scalar value writes U+FFFD.
void appendUtf8(std::string& out, char32_t c);
std::string encodeUtf8(char32_t c);
std::string encodeUtf8(std::u32string_view s);

// Number of characters in s.
std::size_t utf8Length(std::string_view s);

// True when s is well-formed UTF-8 (decodes without byte escapes).
bool isValidUtf8(std::string_view s);

// The characters of s in reverse order (not its bytes).
std::string reverseChars(std::string_view s);

// Character classes, by Unicode general category.
bool isLetter(char32_t c);       // Lu, Ll, Lt, Lm, Lo
bool isUpper(char32_t c);        // Lu, Lt
bool isLower(char32_t c);        // Ll
bool isMark(char32_t c);         // Mn, Mc, Me
bool isNumber(char32_t c);       // Nd, Nl, No
bool isUnicodeDigit(char32_t c); // Nd (any script)
bool isAlphaNum(char32_t c);     // letters and numbers
bool isPunctuation(char32_t c);  // Pc, Pd, Ps, Pe, Pi, Pf, Po
bool isSymbol(char32_t c);       // Sm, Sc, Sk, So
bool isSpaceSeparator(char32_t c); // Zs
bool isControl(char32_t c);      // Cc
// White space: tab, line feed, vertical tab, form feed, carriage return,
// space, no-break space, and every other space separator (Zs).
bool isWhiteSpace(char32_t c);
// Printable: everything but controls, format characters, surrogates,
// private-use and unassigned code points, and line and paragraph separators.
// The space separators are printable.
bool isPrintable(char32_t c);

// ASCII digit classes, as the number readers and the scanner use them.
constexpr bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool isHexDigit(char32_t c) {
    return isDigit(c) || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}
constexpr bool isOctDigit(char32_t c) { return c >= U'0' && c <= U'7'; }

}  // namespace pel
