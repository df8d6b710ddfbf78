/*
 * Turns text into positioned character tokens and builds the ready-made character parsers on them.
 * Single-character tests are combined into words, numbers, blanks and comments by the repetition
 * and chain combinators. The wrappers made with token also swallow the blanks and comments that
 * follow, so they can be put in sequence directly, while the plain forms stop right after their
 * last character. The functions share no state: each call builds a new parser value.
 */
#include "latex/read/EParseLib.h"

#include <algorithm>
#include <functional>

namespace pel {

std::vector<Token<char32_t>> charTokens(std::string_view text) {
    std::vector<Token<char32_t>> out;
    std::int32_t line = 1;
    std::int32_t column = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Decoding moves pos past the character, which is what advances the loop.
        const char32_t c = decodeUtf8At(text, pos);
        out.push_back(Token<char32_t>{c, line, column});
        if (c == U'\n') {
            ++line;
            column = 0;
        } else if (c == U'\t') {
            // From column 3 a tab leads to 8, and from column 8 to 16.
            column = (column / 8 + 1) * 8;
        } else {
            ++column;
        }
    }
    return out;
}

std::string charText(char32_t c) {
    std::string s = "'";
    appendUtf8(s, c);
    return s + "'";
}

namespace {

std::string tokenText(const std::string& value, std::int32_t line, std::int32_t column, int prec) {
    std::string s = "Token {tokenValue = " + value + ", tokenLine = " + std::to_string(line) +
                    ", tokenColumn = " + std::to_string(column) + "}";
    return prec > 10 ? "(" + s + ")" : s;
}

using I32 = std::int32_t;
using CP = EParser<char32_t, I32>;

// Works in unsigned arithmetic because signed overflow is undefined. For 4294967296 the last step
// is 429496729 * 10 + 6, which wraps to 0.
I32 wrapAdd10(I32 m, I32 n) {
    return static_cast<I32>(static_cast<std::uint32_t>(m) * 10u + static_cast<std::uint32_t>(n));
}

}  // namespace

std::string showToken(const Token<LexToken>& t, int prec) {
    return tokenText(showLexToken(t.tokenValue, 0), t.tokenLine, t.tokenColumn, prec);
}

std::string showToken(const Token<char32_t>& t, int prec) {
    return tokenText(charText(t.tokenValue), t.tokenLine, t.tokenColumn, prec);
}

CharParser pchar(char32_t c) {
    return tok<char32_t>(charText, std::equal_to<char32_t>(), c);
}

EParser<char32_t, std::string> pstring(const std::string& s) {
    if (s.empty()) return succeed<char32_t, std::string>(std::string());
    std::u32string cs = decodeUtf8(s);
    EParser<char32_t, Unit> all = succeed<char32_t, Unit>(Unit{});
    // Built from the last character back, so the first one is read first: "ab" becomes a, then b,
    // then success. The single characters are dropped and s itself is the value.
    for (std::size_t k = cs.size(); k-- > 0;) all = then(pchar(cs[k]), all);
    return then(all, succeed<char32_t, std::string>(s));
}

CharParser digit() {
    return sat<char32_t>([](char32_t c) { return c >= U'0' && c <= U'9'; });
}
CharParser lower() {
    return sat<char32_t>([](char32_t c) { return isLower(c); });
}
CharParser upper() {
    return sat<char32_t>([](char32_t c) { return isUpper(c); });
}
CharParser letter() {
    return sat<char32_t>([](char32_t c) { return isLetter(c); });
}
CharParser alphanum() {
    return sat<char32_t>([](char32_t c) { return isLetter(c) || (c >= U'0' && c <= U'9'); });
}

// Needs at least one blank, because junk repeats this parser and many stops fatally on a
// repetition that reads nothing.
EParser<char32_t, Unit> spaces() {
    auto white = sat<char32_t>([](char32_t c) {
        return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' ||
               isSpaceSeparator(c);
    });
    return then(many1(white), succeed<char32_t, Unit>(Unit{}));
}

// Stops before the newline, which is left for spaces to read; a comment may also end with the
// input.
EParser<char32_t, Unit> comment() {
    auto notNewline = sat<char32_t>([](char32_t c) { return c != U'\n'; });
    return then(then(pstring("--"), many(notNewline)), succeed<char32_t, Unit>(Unit{}));
}

EParser<char32_t, Unit> junk() {
    return then(many(orElse(spaces(), comment())), succeed<char32_t, Unit>(Unit{}));
}

EParser<char32_t, std::string> ident() {
    auto rest = many(alphanum());
    return bind(lower(), [rest](char32_t c) {
        return bind(rest, [c](const std::vector<char32_t>& cs) {
            std::string s;
            appendUtf8(s, c);
            for (char32_t d : cs) appendUtf8(s, d);
            return succeed<char32_t, std::string>(std::move(s));
        });
    });
}

// The whole name is compared, so with "let" reserved, "letter" still passes. The test runs before
// the trailing blanks are skipped, which puts the error directly after the reserved word.
EParser<char32_t, std::string> identifier(const std::vector<std::string>& reserved) {
    return token(bind(ident(), [reserved](const std::string& x) {
        if (std::find(reserved.begin(), reserved.end(), x) == reserved.end())
            return succeed<char32_t, std::string>(x);
        return mzero<char32_t, std::string>();
    }));
}

// Digits combine as 10 m + d; past 32 bits the low 32 bits are kept.
EParser<char32_t, I32> nat() {
    auto d = bind(digit(), [](char32_t c) { return succeed<char32_t, I32>(static_cast<I32>(c - U'0')); });
    using F = I32 (*)(I32, I32);
    // The operator reads nothing and only supplies the function, so "123" folds from the left: 1,
    // 12, 123.
    return chainl1(d, succeed<char32_t, F>(&wrapAdd10));
}

// No blank may stand between the minus and the digits. Negation is unsigned too, so -2147483648
// comes out right although its digits alone already wrap to that value.
EParser<char32_t, I32> pint() {
    CP negative = then(pchar(U'-'), bind(nat(), [](I32 n) {
                           return succeed<char32_t, I32>(static_cast<I32>(0u - static_cast<std::uint32_t>(n)));
                       }));
    return orElse(negative, nat());
}

EParser<char32_t, I32> natural() {
    return token(nat());
}

EParser<char32_t, I32> integer() {
    return token(pint());
}

EParser<char32_t, std::string> symbol(const std::string& s) {
    return token(pstring(s));
}

}  // namespace pel
