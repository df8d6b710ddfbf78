/*
 * Implements the non-template helpers: fatal stops, printed forms of basic values, output lines,
 * prefix removal, fresh numbers, name splitting, trimming and decimal readers. Text is scanned by
 * character with decodeUtf8At where letters or blanks matter, and by byte where only ASCII
 * matters. Fresh numbers go through advanceUnique whether drawn from a supply or by a newu
 * computation, so both share one overflow limit.
 */
#include "core/Utilities.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/Unicode.h"

namespace pel {

void fatal(const std::string& msg) {
    // abort need not flush open streams, so pending standard output is pushed out first.
    std::fflush(stdout);
    std::fputs(msg.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}

// ---------------------------------------------------------------------------
// Standard texts

std::string textOf(bool b) { return b ? "true" : "false"; }

// Only the quote and the backslash are escaped; a line feed appears raw between the quotes.
std::string textOf(char32_t c) {
    if (c == U'\'') return "'\\''";
    if (c == U'\\') return "'\\\\'";
    return "'" + encodeUtf8(c) + "'";
}

std::string textOf(char c) {
    const auto b = static_cast<unsigned char>(c);
    // Passing 0xE9 on unchanged would print U+00E9 as two bytes; U+DCE9 prints the one byte E9.
    return textOf(b < 0x80 ? char32_t(b) : char32_t(0xDC00 + b));  // a lone byte stays that byte
}

std::string textOf(const std::string& s) { return textOf(std::string_view(s)); }

std::string textOf(std::string_view s) {
    std::string out = "\"";
    // Going byte by byte is enough because the escaped characters are ASCII, and such bytes never
    // occur inside a multi-byte sequence.
    for (char ch : s) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default: out += ch;
        }
    }
    return out + "\"";
}

// Without this overload a string literal would convert to bool and print as "true". s must not be
// null.
std::string textOf(const char* s) { return textOf(std::string(s)); }

std::string textOf(Unit) { return "()"; }

std::string textOf(double d) {
    char buf[64];
    // Writes the shortest text that reads back as the same double, so 1.0 prints as "1". No
    // terminator is written; res.ptr marks the end.
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

// ---------------------------------------------------------------------------
// Traces

void traceLine(const std::string& text) {
    std::string line = text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void toConsole(const std::string& text) {
    std::cout << text << '\n' << std::flush;
}

// ---------------------------------------------------------------------------
// Lists as texts

std::optional<std::string> stripPrefix(std::string_view prefix, std::string_view s) {
    // substr clamps its length, so an s shorter than prefix compares unequal and gives absent.
    if (s.substr(0, prefix.size()) != prefix) return std::nullopt;
    return std::string(s.substr(prefix.size()));
}

std::string dropPrefix(std::string_view xs, std::string_view ys) {
    if (xs.substr(0, ys.size()) != ys) fatal("-*- (dropPrefix): second list is not a prefix of the first");
    return std::string(xs.substr(ys.size()));
}

// ---------------------------------------------------------------------------
// Fresh numbers

std::int32_t advanceUnique(std::int32_t c) {
    // Tested before adding, since signed overflow is undefined. As a draw advances the counter
    // first, 2147483646 is the last number it can yield.
    if (c == std::numeric_limits<std::int32_t>::max())
        fatal("newu: fresh-number counter overflow past 2147483647");
    return c + 1;
}

std::int32_t UniqueSupply::next() {
    const std::int32_t c = counter;
    counter = advanceUnique(c);
    return c;
}

Unique<std::int32_t> newu() {
    // The pair is (next counter, result): started at 5 it gives (6, 5).
    return {[](std::int32_t c) { return std::pair<std::int32_t, std::int32_t>(advanceUnique(c), c); }};
}

// ---------------------------------------------------------------------------
// Names and text

std::pair<std::string, std::string> splitVarName(std::string_view name) {
    std::size_t pos = 0;
    while (pos < name.size()) {
        // Decoding moves a copy, so pos stays on the first non-letter. "x12" splits into "x" and
        // "12", and "12" into "" and "12".
        std::size_t next = pos;
        if (!isLetter(decodeUtf8At(name, next))) break;
        pos = next;
    }
    return {std::string(name.substr(0, pos)), std::string(name.substr(pos))};
}

std::string stripDecor(std::string_view name) { return splitVarName(name).first; }

std::string stripRoot(std::string_view name) { return splitVarName(name).second; }

std::string trimtr(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t next = pos;
        if (!isWhiteSpace(decodeUtf8At(s, next))) break;
        pos = next;
    }
    return reverseChars(s.substr(pos));
}

// Each pass strips the front and reverses, so the second strips the old end and restores the
// order: " ab " becomes " ba", then "ab".
std::string trim(std::string_view s) { return trimtr(trimtr(s)); }

std::string shownToken(std::string_view text) {
    std::size_t pos = 0;
    for (std::size_t k = 0; k < kTokenShown && pos < text.size(); ++k) decodeUtf8At(text, pos);
    // Text of exactly kTokenShown characters is returned whole; one more brings the dots. The cut
    // falls between characters.
    if (pos == text.size()) return std::string(text);
    return std::string(text.substr(0, pos)) + "...";
}

namespace {

// What getint returns for unreadable text. "-2147483648" yields the same value, so callers cannot
// tell them apart.
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

// The digits of s accumulated in 32-bit two's complement; absent when s
// holds anything but ASCII digits.
std::optional<std::int32_t> readDigits(std::string_view s) {
    // Unsigned arithmetic makes the wrap well defined: "4294967297" gives 1. Empty text would give
    // 0, so both callers rule it out first.
    std::uint32_t acc = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') return std::nullopt;
        acc = acc * 10u + static_cast<std::uint32_t>(ch - '0');
    }
    return static_cast<std::int32_t>(acc);
}

}  // namespace

std::int32_t getint(std::string_view s) {
    // Any number of leading minus signs is accepted and their parity decides the sign: "--5" gives
    // 5. A lone "-" counts as unreadable.
    std::size_t minuses = 0;
    while (minuses < s.size() && s[minuses] == '-') ++minuses;
    const std::string_view rest = s.substr(minuses);
    if (rest.empty()) return kMinInt;
    const auto v = readDigits(rest);
    if (!v) return kMinInt;
    if (minuses % 2 == 0) return *v;
    // Negated as unsigned, because negating the smallest int would overflow.
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(*v));
}

std::int32_t getnum(std::string_view s) {
    if (s.empty()) return -1;
    // A run that wraps to -1, such as "4294967295", looks the same as a failure.
    return readDigits(s).value_or(-1);
}

}  // namespace pel
