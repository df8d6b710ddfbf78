/*
 * Converts between UTF-8 bytes and code points, and sorts code points into character classes. Text
 * is read through decodeUtf8At, which moves a byte position past one character per call, and
 * written through appendUtf8. Malformed bytes travel between the two as byte escapes, so both
 * sides must agree on that range. The class tests look up the general category in utf8proc, and no
 * state is kept between calls.
 */
#include "core/Unicode.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pel {

namespace {

utf8proc_category_t category(char32_t c) {
    // The bound is tested before the signed cast, so 0xFFFFFFFF counts as unassigned instead of
    // being passed on as -1.
    if (c > 0x10FFFF) return UTF8PROC_CATEGORY_CN;
    return utf8proc_category(static_cast<utf8proc_int32_t>(c));
}

}  // namespace

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    // A character takes at least one byte, so the byte count is an upper bound and the string
    // never regrows.
    out.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) out.push_back(decodeUtf8At(s, pos));
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    // This must precede the surrogate test, since byte escapes lie inside the surrogate range and
    // would become U+FFFD there. U+DCE9 writes the single byte E9.
    if (isByteEscape(c)) {
        out.push_back(static_cast<char>(c - 0xDC00));
        return;
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // U+00E9 gives C3 A9: the top bits go in the lead byte, the low six in the continuation
        // byte.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC gives E2 82 AC. A value replaced by U+FFFD above also takes this branch.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encodeUtf8(char32_t c) {
    std::string out;
    appendUtf8(out, c);
    return out;
}

std::string encodeUtf8(std::u32string_view s) {
    std::string out;
    // Only a lower bound: non-ASCII characters need more bytes, and the string then grows.
    out.reserve(s.size());
    for (char32_t c : s) appendUtf8(out, c);
    return out;
}

std::size_t utf8Length(std::string_view s) {
    std::size_t n = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        // Plain ASCII eight bytes at a time: each byte is one character.
        while (s.size() - pos >= 8) {
            std::uint64_t w = 0;
            // memcpy allows a read at any alignment, and the mask below works in either byte
            // order.
            std::memcpy(&w, s.data() + pos, 8);
            // A set high bit means a non-ASCII byte, so the slow path takes one character and the
            // block loop is then tried again.
            if (w & 0x8080808080808080ULL) break;
            pos += 8;
            n += 8;
        }
        // The block loop may end exactly at the end of s, where decodeUtf8At must not be called.
        if (pos == s.size()) break;
        decodeUtf8At(s, pos);
        ++n;
    }
    return n;
}

bool isValidUtf8(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t before = pos;
        const char32_t c = decodeUtf8At(s, pos);
        // A byte escape consumes exactly one byte of 0x80 or above; a real
        // character in the escape range would need three bytes.
        if (isByteEscape(c) && pos - before == 1) return false;
    }
    return true;
}

// Code points are reversed, not visible glyphs: a combining mark that followed its letter comes
// out before it.
std::string reverseChars(std::string_view s) {
    std::u32string cs = decodeUtf8(s);
    std::reverse(cs.begin(), cs.end());
    return encodeUtf8(cs);
}

bool isLetter(char32_t c) {
    switch (category(c)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
            return true;
        default:
            return false;
    }
}

// Titlecase letters count as upper case. Letters without case are neither upper nor lower, so this
// is not the negation of isLower.
bool isUpper(char32_t c) {
    const auto k = category(c);
    return k == UTF8PROC_CATEGORY_LU || k == UTF8PROC_CATEGORY_LT;
}

bool isLower(char32_t c) { return category(c) == UTF8PROC_CATEGORY_LL; }

bool isMark(char32_t c) {
    const auto k = category(c);
    return k == UTF8PROC_CATEGORY_MN || k == UTF8PROC_CATEGORY_MC || k == UTF8PROC_CATEGORY_ME;
}

bool isNumber(char32_t c) {
    const auto k = category(c);
    return k == UTF8PROC_CATEGORY_ND || k == UTF8PROC_CATEGORY_NL || k == UTF8PROC_CATEGORY_NO;
}

bool isUnicodeDigit(char32_t c) { return category(c) == UTF8PROC_CATEGORY_ND; }

// Combining marks are excluded, so an accent stored as its own code point fails this test.
bool isAlphaNum(char32_t c) { return isLetter(c) || isNumber(c); }

bool isPunctuation(char32_t c) {
    switch (category(c)) {
        case UTF8PROC_CATEGORY_PC:
        case UTF8PROC_CATEGORY_PD:
        case UTF8PROC_CATEGORY_PS:
        case UTF8PROC_CATEGORY_PE:
        case UTF8PROC_CATEGORY_PI:
        case UTF8PROC_CATEGORY_PF:
        case UTF8PROC_CATEGORY_PO:
            return true;
        default:
            return false;
    }
}

bool isSymbol(char32_t c) {
    const auto k = category(c);
    return k == UTF8PROC_CATEGORY_SM || k == UTF8PROC_CATEGORY_SC || k == UTF8PROC_CATEGORY_SK ||
           k == UTF8PROC_CATEGORY_SO;
}

bool isSpaceSeparator(char32_t c) { return category(c) == UTF8PROC_CATEGORY_ZS; }

bool isControl(char32_t c) { return category(c) == UTF8PROC_CATEGORY_CC; }

bool isWhiteSpace(char32_t c) {
    // Characters 9 to 13 are controls, not Zs, so they must be listed. 32 and 160 are Zs already
    // and merely skip the lookup.
    if ((c >= 9 && c <= 13) || c == 32 || c == 160) return true;
    return isSpaceSeparator(c);
}

// Byte escapes have the surrogate category, so raw undecodable bytes are not printable.
bool isPrintable(char32_t c) {
    switch (category(c)) {
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_CS:
        case UTF8PROC_CATEGORY_CO:
        case UTF8PROC_CATEGORY_CN:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
            return false;
        default:
            return true;
    }
}

}  // namespace pel
