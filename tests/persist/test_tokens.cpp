/*
 * Pins down the token layer under saved text in both directions. Small lambdas push and build
 * tokens on a TokenSink, and exportIt runs them and puts the version line in front. importParse
 * goes the other way, cutting text at white space into tokens of one command character and a
 * decoded argument. encodeString and decodeString connect the two, because escaping white space is
 * what keeps an argument in one token.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persist/TokenStream.h"

namespace pel {
namespace {

std::vector<std::pair<char32_t, std::string>> split(std::string text) {
    std::vector<std::pair<char32_t, std::string>> out;
    for (const Token& t : importParse(std::move(text))) out.emplace_back(t.cmd, std::string(t.arg));
    return out;
}

TEST(TokenLayout, NoTokensGivesTheVersionLineAlone) {
    EXPECT_EQ(exportIt([](TokenSink&, int) {}, 0), "v2.2\n");
}

// A push is followed by a space and a build by a line break, so ^c starts a fresh line and keeps
// its trailing space.
TEST(TokenLayout, BuildTokenEndsItsLine) {
    auto w = [](TokenSink& s, int) {
        s.push("a");
        s.push("b");
        s.build("X");
        s.push("c");
    };
    EXPECT_EQ(exportIt(w, 0), "v2.2\n^a ^b !X\n^c ");
}

// The pushes 0 to 25 share a line and the 26th ends it, so its separator is a line break rather
// than a space. The later ^x is again followed by a space.
TEST(TokenLayout, TwentySixPushesFillOneLine) {
    auto w = [](TokenSink& s, int) {
        for (int i = 0; i < 26; ++i) s.num(i);
        s.build("B");
        s.build("C");
        s.push("x");
    };
    std::string line;
    for (int i = 0; i < 26; ++i) line += "^" + std::to_string(i) + (i == 25 ? "\n" : " ");
    EXPECT_EQ(exportIt(w, 0), "v2.2\n" + line + "!B\n!C\n^x ");
}

TEST(TokenLayout, LeavesAndNumbers) {
    auto w = [](TokenSink& s, int) {
        s.num(0);
        s.num(17);
        s.num(-3);
        s.num(INT32_MIN);
        s.flag(true);
        s.flag(false);
        s.push("");
    };
    EXPECT_EQ(exportIt(w, 0), "v2.2\n^0 ^17 ^-3 ^-2147483648 ^$T ^$F ^ ");
}

TEST(Escapes, EncodeCases) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x&y", "x&38;y"},
        {"a b", "a&32;b"},
        {"\t\n\r", "&9;&10;&13;"},
        {";", ";"},
        {"", ""},
        {"\xC2\xA0", "&160;"},          // no-break space
        {"\xE2\x80\xA8", "&8232;"},     // line separator: not printable
        {"\x01", "&1;"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // printable beyond ASCII: unchanged
        {"\xFF", "&56575;"},            // a raw byte
    };
    // Each pair is checked both ways. A byte that is not valid UTF-8 is written as 56320 plus its
    // value: 0xFF gives 56320 + 255 = 56575, a surrogate number that no valid character uses.
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(encodeString(in), out) << in;
        EXPECT_EQ(decodeString(out), in) << out;
    }
}

// Malformed escapes still decode to something instead of failing, so these pairs go one way. The
// end of the text closes an open escape, as in &65, and an escape without digits counts as zero,
// which gives a NUL.
TEST(Escapes, DecodeCases) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"&65;", "A"},
        {"&6x;", "?;"},
        {"&&;", "&"},
        {"&65", "A"},
        {"abc&", std::string("abc") + '\0'},
        {"&;", std::string(1, '\0')},
        {"plain", "plain"},
        {"&1114112;", "?"},       // past the last character
        {"&55296;", "?"},         // a surrogate
        {"&99999999999;x", "?x"}, // overflow
        {"&56448;", "\x80"},      // byte escape back to its byte
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(decodeString(in), out) << in;
}

TEST(Escapes, EncodedTextNeverSplits) {
    const std::string nasty = "a b\tc\xE3\x80\x80" "d&e\xC2\x85" "f\xFF";  // ideographic space, NEL
    auto text = exportIt([&](TokenSink& s, int) { s.push(nasty); }, 0);
    auto toks = split(text);
    // One token for the version line and one for the pushed string; a separator left unescaped
    // would add a third.
    ASSERT_EQ(toks.size(), 2u);
    EXPECT_EQ(toks[1].first, U'^');
    EXPECT_EQ(toks[1].second, nasty);
}

TEST(Splitting, AnyWhiteSpaceSeparates) {
    auto a = split("  \t^a\r\n!PV\r\n\r\n^&32;  .");
    auto b = split("^a !PV ^&32; .");
    EXPECT_EQ(a, b);
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[2].second, " ");
    EXPECT_EQ(a[3].first, U'.');
    EXPECT_EQ(a[3].second, "");
}

// Tokens holding bytes past ASCII, control characters or escapes at any
// place: the cursor splits ASCII tokens in line and the others the whole way.
TEST(Splitting, MixedBytesSplitAlike) {
    using Toks = std::vector<std::pair<char32_t, std::string>>;
    // Some literals are broken after a hex escape because a following c or b would be read as
    // another hex digit. Strings holding a NUL pass their length, since they would otherwise end
    // at the first NUL.
    const std::vector<std::pair<std::string, Toks>> cases = {
        {"^a\xE3\x80\x80^b", {{U'^', "a"}, {U'^', "b"}}},  // ideographic space separates
        {"  \xE3\x80\x80 ^tail", {{U'^', "tail"}}},
        {"^ab\xC3\xA9" "cd ^e", {{U'^', "ab\xC3\xA9" "cd"}, {U'^', "e"}}},
        {"\xC3\xA9x ^y", {{U'\u00E9', "x"}, {U'^', "y"}}},
        {"^a\x01" "b\x7F ^c\x02", {{U'^', "a\x01" "b\x7F"}, {U'^', "c\x02"}}},
        {"^\xC3\xA9&32;x", {{U'^', "\xC3\xA9 x"}}},
        {"^x&32;\xC3\xA9 !P", {{U'^', "x \xC3\xA9"}, {U'!', "P"}}},
        {"^a\xFF" "b ^&", {{U'^', decodeString("a\xFF" "b")}, {U'^', decodeString("&")}}},
        {"^ ^", {{U'^', ""}, {U'^', ""}}},
        // A NUL inside the text is an ordinary byte; only the end stops the scan.
        {std::string("^a\0b ^c\0", 8), {{U'^', std::string("a\0b", 3)}, {U'^', std::string("c\0", 2)}}},
        {std::string("\0x ^y", 5), {{U'\0', "x"}, {U'^', "y"}}},
        {std::string("^\xC3\xA9\0 ^z", 7), {{U'^', std::string("\xC3\xA9\0", 3)}, {U'^', "z"}}},
        {"", {}},
        {" \n", {}},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(split(in), out) << in;
}

TEST(Splitting, TokensSurviveCopyingTheList) {
    TokenList copy;
    {
        // This list is gone before the checks run. The decoded "with escape" occurs nowhere in the
        // source text, so the copy has to keep storage for it as well.
        TokenList tl = importParse("^short ^with&32;escape");
        copy = tl;
    }
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[0].arg, "short");
    EXPECT_EQ(copy[1].arg, "with escape");
}

TEST(Splitting, GetArg) {
    EXPECT_EQ(getArg("ab cd ef"), (std::pair<std::string, std::string>{"ab", "cd ef"}));
    EXPECT_EQ(getArg("abc"), (std::pair<std::string, std::string>{"abc", ""}));
    EXPECT_EQ(getArg("\tx"), (std::pair<std::string, std::string>{"", "x"}));
}

// The major part must be 2 and the minor at most 2, so even 2.-1 passes. Exactly two numeric parts
// are required, which rules out 3, 2. and 2.2.1.
TEST(Version, Rule) {
    for (auto v : {"2.0", "2.1", "2.2", "2.-1"}) EXPECT_TRUE(versionCompatible(v)) << v;
    for (auto v : {"2.3", "1.9", "3.0", "3", "x.y", "", "2.", ".2", "2.2.1"}) EXPECT_FALSE(versionCompatible(v)) << v;
    EXPECT_EQ(majorVersion("12.7"), 12);
    EXPECT_EQ(minorVersion("12.7"), 7);
    EXPECT_EQ(incompatibleVersionMessage("2.3"), "importScan(2.2) failed -- incompatible version: 2.3");
}

}  // namespace
}  // namespace pel
