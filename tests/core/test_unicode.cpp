#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Unicode.h"

using namespace pel;

TEST(Utf8, DecodeAndEncode) {
    EXPECT_EQ(decodeUtf8("aé→𝔸"), (std::u32string{U'a', U'é', U'→', U'𝔸'}));
    EXPECT_EQ(encodeUtf8(U"aé→𝔸"), "aé→𝔸");
    EXPECT_EQ(utf8Length("aé→𝔸"), 4u);
    EXPECT_EQ(utf8Length(""), 0u);
    EXPECT_EQ(reverseChars("aé→"), "→éa");
    EXPECT_TRUE(isValidUtf8("aé→𝔸"));
    // Surrogates and values past U+10FFFF cannot be written as UTF-8.
    EXPECT_EQ(encodeUtf8(char32_t(0xD800)), "\xEF\xBF\xBD");
    EXPECT_EQ(encodeUtf8(char32_t(0x110000)), "\xEF\xBF\xBD");
}

// Long ASCII runs are counted in steps; a character of any width, or a
// malformed byte, at any place in or after such a run still counts as one.
TEST(Utf8, LengthOfLongTextsCountsEveryCharacterOnce) {
    for (const std::string piece : {"\xC3\xA9", "\xE2\x86\x92", "\xF0\x9D\x94\xB8", "\xFF", "\xE2\x86", "\x80"}) {
        for (std::size_t at = 0; at <= 20; ++at) {
            const std::string s = std::string(at, 'a') + piece + std::string(20 - at, 'b') + piece;
            EXPECT_EQ(utf8Length(s), decodeUtf8(s).size()) << at;
        }
    }
    EXPECT_EQ(utf8Length(std::string(64, 'x')), 64u);
}

TEST(Utf8, MalformedBytesRoundTrip) {
    // Each undecodable byte stands for itself.
    const std::vector<std::string> bad = {
        "\xFF",             // never valid
        "\x80x",            // stray continuation byte
        "\xC3",             // truncated two-byte sequence
        "\xE2\x86",         // truncated three-byte sequence
        "\xC0\xAF",         // overlong
        "\xED\xA0\x80",     // encoded surrogate
        "\xF4\x90\x80\x80", // past U+10FFFF
    };
    for (const auto& s : bad) {
        const std::u32string cs = decodeUtf8(s);
        EXPECT_EQ(cs.size(), s.size()) << "bytes decoded one by one";
        EXPECT_TRUE(isByteEscape(cs[0]));
        EXPECT_EQ(encodeUtf8(cs), s);
        EXPECT_FALSE(isValidUtf8(s));
    }
    EXPECT_EQ(decodeUtf8("\x80x")[1], U'x');
    // A real character in the escape range is not mistaken for a stray byte.
    EXPECT_TRUE(isValidUtf8(encodeUtf8(char32_t(0xD7FF))));
}

TEST(CharClasses, Letters) {
    for (char32_t c : {U'a', U'Z', U'é', U'Σ', U'ǅ', U'ʰ', U'中', U'א'}) EXPECT_TRUE(isLetter(c)) << int(c);
    for (char32_t c : {U'1', U'_', U'\'', U' ', U'→', U'₁', U'\u0301'}) EXPECT_FALSE(isLetter(c)) << int(c);
    EXPECT_TRUE(isUpper(U'Σ'));
    EXPECT_TRUE(isUpper(U'ǅ'));  // title case
    EXPECT_TRUE(isLower(U'σ'));
    EXPECT_FALSE(isLower(U'ʰ'));  // modifier letter
    EXPECT_TRUE(isMark(U'\u0301'));
    EXPECT_TRUE(isAlphaNum(U'₁'));
}

TEST(CharClasses, WhiteSpaceAndPrintable) {
    for (char32_t c : {U'\t', U'\n', U'\v', U'\f', U'\r', U' ', U'\u00A0', U'\u2003', U'\u3000'})
        EXPECT_TRUE(isWhiteSpace(c)) << int(c);
    for (char32_t c : {U'x', U'\u200B', U'\u2028', U'\0', U'\u0085'}) EXPECT_FALSE(isWhiteSpace(c)) << int(c);
    for (char32_t c : {U'a', U' ', U'→', U'\u00A0', U'𝔸'}) EXPECT_TRUE(isPrintable(c)) << int(c);
    for (char32_t c : {U'\n', U'\u200B', U'\u2028', char32_t(0xE000), char32_t(0xDC80), char32_t(0x110000)})
        EXPECT_FALSE(isPrintable(c)) << int(c);
    EXPECT_TRUE(isControl(U'\x07'));
    EXPECT_TRUE(isPunctuation(U'('));
    EXPECT_TRUE(isSymbol(U'→'));
    EXPECT_TRUE(isSymbol(U'+'));
}

TEST(CharClasses, Digits) {
    EXPECT_TRUE(isDigit(U'0'));
    EXPECT_TRUE(isDigit(U'9'));
    EXPECT_FALSE(isDigit(U'٣'));  // Arabic-Indic three: a digit, but not ASCII
    EXPECT_TRUE(isUnicodeDigit(U'٣'));
    EXPECT_FALSE(isUnicodeDigit(U'₁'));
    EXPECT_TRUE(isNumber(U'₁'));
    EXPECT_TRUE(isHexDigit(U'f'));
    EXPECT_FALSE(isHexDigit(U'g'));
    EXPECT_TRUE(isOctDigit(U'7'));
    EXPECT_FALSE(isOctDigit(U'8'));
}
