/*
 * Pins down the tokens that the LaTeX lexer produces, with their lines and columns. Most tests are
 * tables of an input and its expected listing, compared as one string. Two entry points are used:
 * one starts in prose and yields tokens from environments, the other treats its whole input as if
 * it stood inside one. The closing tests check the character helpers and very large inputs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "latex/read/LaTeXLexer.h"

using namespace pel;

namespace {

// Tokens as "line:column text", joined by " | ".
std::string listing(const std::vector<LexTok>& ts) {
    // No tokens give the empty string, which is how the tables below state that an input is
    // skipped entirely.
    std::string s;
    for (const LexTok& t : ts) {
        if (!s.empty()) s += " | ";
        s += std::to_string(t.tokenLine) + ":" + std::to_string(t.tokenColumn) + " " + showLexToken(t.tokenValue);
    }
    return s;
}

// Starts outside any environment, so prose gives nothing until a known opening command is met.
std::string doc(std::string_view text) { return listing(zlex(defaultLaTeXLayout().ltx2sym, lexstate0(), text)); }
// Starts inside an environment, so the text is scanned from its first character and the cases need
// no opening command.
std::string math(std::string_view text) {
    return listing(zlexz(defaultLaTeXLayout().ltx2sym, 0, lexstate0(), text));
}

struct Case {
    std::string in, out;
};

}  // namespace

TEST(LaTeXLexer, Environments) {
    // An opening command counts when nothing but blanks precedes it on its line and its name is
    // known, written without a space or star. Outside an environment a tab is one column: the
    // command after it sits at column 1 and x at 1 + 11 = 12. What follows a closing command on
    // the same line is dropped, even another opening command.
    const Case cases[] = {
        {"", ""},
        {"just prose\n\\section{x}\n", ""},
        {"a\nb\n  \\begin{zed}", R"(3:2 L_BEGIN "zed")"},
        {"  \\begin{zed}x", R"(1:2 L_BEGIN "zed" | 1:13 L_WORD "x")"},
        {"\t\\begin{zed}x", R"(1:1 L_BEGIN "zed" | 1:12 L_WORD "x")"},
        {"\\begin{foo}x\n\\begin {zed}x\n\\begin{zed*}x\n\\begin{Zed}x\nx \\begin{zed}x\n%\\begin{zed}x", ""},
        {"\\begin{zed", ""},
        {"%%word\n%%1\n\\begin{zed}x", R"(3:0 L_BEGIN "zed" | 3:11 L_WORD "x")"},
        {"\\begin{zed}x\\end{zed} \\begin{zed} y\nz", R"(1:0 L_BEGIN "zed" | 1:11 L_WORD "x" | 1:12 L_END "zed")"},
        {"\\begin{laws}a\n\\end{laws}\nprose\n\\begin{preds}b\\end{preds}",
         R"(1:0 L_BEGIN "laws" | 1:12 L_WORD "a" | 2:0 L_END "laws" | 4:0 L_BEGIN "preds" | 4:13 L_WORD "b" | 4:14 L_END "preds")"},
        // Unknown closing names and "\begin" inside are words; the environment runs to the end.
        {"\\begin{zed}\\end{foo}\\begin", R"(1:0 L_BEGIN "zed" | 1:11 L_WORD "\\end" | 1:15 L_SYM OPENBRACE | 1:16 L_WORD "foo" | 1:19 L_SYM CLOSEBRACE | 1:20 L_WORD "\\begin")"},
        {"\\begin{zed}\\end {zed}", R"(1:0 L_BEGIN "zed" | 1:11 L_WORD "\\end" | 1:16 L_SYM OPENBRACE | 1:17 L_WORD "zed" | 1:20 L_SYM CLOSEBRACE)"},
        // Outside, a carriage return is an ordinary character of the line.
        {"\r\\begin{zed}x", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(doc(c.in), c.out) << c.in;
}

TEST(LaTeXLexer, Scanning) {
    // Inside an environment a tab moves to the next multiple of 8: after abc to column 8, after
    // abcdefgh to 16. Vertical tab and form feed start a new line as a newline does, while a
    // carriage return takes one column. An unclosed string swallows the rest of its line and
    // scanning resumes on the next. A double backslash directly followed by two ampersands gives
    // no token, but before a single one it still counts. The case with a NUL passes its length of
    // 4, since the string would otherwise end at that byte.
    const Case cases[] = {
        {" \t\n% comment\n\v\f", ""},
        {"\tx", R"(1:8 L_WORD "x")"},
        {"abc\tx", R"(1:0 L_WORD "abc" | 1:8 L_WORD "x")"},
        {"abcdefgh\tx", R"(1:0 L_WORD "abcdefgh" | 1:16 L_WORD "x")"},
        {"a\nb\vc\fd\re", R"(1:0 L_WORD "a" | 2:0 L_WORD "b" | 3:0 L_WORD "c" | 4:0 L_WORD "d" | 4:2 L_WORD "e")"},
        {"x_1", R"(1:0 L_WORD "x" | 1:1 L_STROKE "_1")"},
        {"x\\_1", R"(1:0 L_WORD "x\\_1")"},
        {"true false True truex", "1:0 L_SYM PTRUE | 1:5 L_SYM PFALSE | 1:11 L_WORD \"True\" | 1:16 L_WORD \"truex\""},
        {"007 x", "1:0 L_NUMBER 7 | 1:4 L_WORD \"x\""},
        {"12ab", "1:0 L_NUMBER 12 | 1:2 L_WORD \"ab\""},
        {"a::=b:=c:d::e", R"(1:0 L_WORD "a" | 1:1 L_SYM COLONCOLONEQUALS | 1:4 L_WORD "b" | 1:5 L_SYM ASSIGN | 1:7 L_WORD "c" | 1:8 L_SYM COLON | 1:9 L_WORD "d" | 1:10 L_SYM COLON | 1:11 L_SYM COLON | 1:12 L_WORD "e")"},
        {"    \"abc\" x", R"(1:4 L_GIVENVAL "abc" | 1:10 L_WORD "x")"},
        {"a \"bc\nd", R"(1:0 L_WORD "a" | 1:2 L_ERROR "unclosed string" | 2:0 L_WORD "d")"},
        {"\"bc", R"(1:0 L_ERROR "unclosed string")"},
        {"\\\\&&x \\\\ \\\\&x", R"(1:4 L_WORD "x" | 1:6 L_SYM DBLBACKSLASH | 1:9 L_SYM DBLBACKSLASH | 1:12 L_WORD "x")"},
        {"\\{\\}\\#", R"(1:0 L_SYM OPENSET | 1:2 L_SYM CLOSESET | 1:4 L_WORD "\\#")"},
        {"\\,\\:\\;\\!\\ x~&y", R"(1:10 L_WORD "x" | 1:13 L_WORD "y")"},
        {"#_$", R"(1:0 L_ERROR "#" | 1:1 L_ERROR "_" | 1:2 L_ERROR "$")"},
        {"x % c", R"(1:0 L_WORD "x")"},
        {"{}|@[]()/;?!'", "1:0 L_SYM OPENBRACE | 1:1 L_SYM CLOSEBRACE | 1:2 L_SYM VERT | 1:3 L_SYM AT | 1:4 L_SYM OPENBRACKET | 1:5 L_SYM CLOSEBRACKET | 1:6 L_SYM OPENPAREN | 1:7 L_SYM CLOSEPAREN | 1:8 L_SYM SLASH | 1:9 L_SYM SEMICOLON | 1:10 L_STROKE \"?\" | 1:11 L_STROKE \"!\" | 1:12 L_STROKE \"'\""},
        // Columns count code points; letters of any script make words.
        {"\xC3\xA9t\xC3\xA9 x", "1:0 L_WORD \"\\233t\\233\" | 1:4 L_WORD \"x\""},
        {"\xCE\xB1\xE2\x88\x80x", "1:0 L_WORD \"\\945\" | 1:1 L_ERROR \"\\8704\" | 1:2 L_WORD \"x\""},
        // Control characters, NUL and invalid UTF-8 are errors.
        {std::string("\x01\0\xFFx", 4), "1:0 L_ERROR \"\\SOH\" | 1:1 L_ERROR \"\\NUL\" | 1:2 L_ERROR \"\\56575\" | 1:3 L_WORD \"x\""},
    };
    for (const Case& c : cases) EXPECT_EQ(math(c.in), c.out) << c.in;
}

TEST(LaTeXLexer, InfixRuns) {
    // Neighbouring infix characters are taken as one run and looked up whole, so three equals
    // signs, or an equals sign with a hyphen, are unknown and become words instead of being split.
    // The number in L_IN_FUN is the binding level the parser uses: = at 3 is looser than + at 4
    // and * at 5. There are no decimal fractions, so 1.2 is three tokens.
    const Case cases[] = {
        {"=", R"(1:0 L_IN_FUN 3 "=")"},
        {"==", "1:0 L_SYM ABRDEF"},
        {"===", R"(1:0 L_WORD "===")"},
        {"< > <= >= << >>", R"(1:0 L_IN_REL "<" | 1:2 L_IN_REL ">" | 1:4 L_WORD "<=" | 1:7 L_WORD ">=" | 1:10 L_WORD "<<" | 1:13 L_WORD ">>")"},
        {"a-b=-c", R"(1:0 L_WORD "a" | 1:1 L_SYM HYPHEN | 1:2 L_WORD "b" | 1:3 L_WORD "=-" | 1:5 L_WORD "c")"},
        {"1.2", "1:0 L_NUMBER 1 | 1:1 L_SYM POINT | 1:2 L_NUMBER 2"},
        {"+ * ,", R"(1:0 L_IN_FUN 4 "+" | 1:2 L_IN_FUN 5 "*" | 1:4 L_SYM COMMA)"},
        {"abcde...x", R"(1:0 L_WORD "abcde" | 1:5 L_WORD "..." | 1:8 L_WORD "x")"},
    };
    for (const Case& c : cases) EXPECT_EQ(math(c.in), c.out) << c.in;
}

TEST(LaTeXLexer, Commands) {
    // A command with arguments becomes one token if its arguments are well formed and no letter
    // follows the closing brace. Otherwise it falls apart into a plain word, braces and contents,
    // as with a blank in the name or the trailing x. The spacing command \t1 vanishes, but with a
    // second digit it is a word. After the closing command the lexer is back in prose, so the y on
    // the next line gives no token.
    const Case cases[] = {
        {"\\quad x", R"(1:6 L_WORD "x")"},
        {"\\qquad x", R"(1:7 L_WORD "x")"},
        {"\\t1 x", R"(1:4 L_WORD "x")"},
        {"\\t12", R"(1:0 L_WORD "\\t12")"},
        {"a\\cup\\nrres", R"(1:0 L_WORD "a" | 1:1 L_IN_FUN 4 "\\cup" | 1:5 L_IN_FUN 7 "\\nrres")"},
        {"\\mapsto\\forall\\exists1", "1:0 L_SYM MAPSTO | 1:7 L_SYM FORALL | 1:14 L_SYM EXISTS1"},
        {"\\land \\intchoice", "1:0 L_SYM AND | 1:6 L_SYM INTCHOICE"},
        {"\\power \\power_1 \\seq_1 \\finset_1 \\nat_1",
         R"(1:0 L_SYM SET | 1:7 L_PRE_GEN "\\power_1" | 1:16 L_PRE_GEN "\\seq_1" | 1:23 L_PRE_GEN "\\finset_1" | 1:33 L_WORD "\\nat_1")"},
        {"\\inv \\subseteq \\rel \\id", R"(1:0 L_POST_FUN "\\inv" | 1:5 L_IN_REL "\\subseteq" | 1:15 L_IN_GEN "\\rel" | 1:20 L_PRE_GEN "\\id")"},
        {"\\propname{abcdef}(", R"(1:0 L_PROPNAME "{abcdef}" | 1:17 L_SYM OPENPAREN)"},
        {"\\propname{abcdef}x", R"(1:0 L_WORD "\\propname" | 1:9 L_SYM OPENBRACE | 1:10 L_WORD "abcdef" | 1:16 L_SYM CLOSEBRACE | 1:17 L_WORD "x")"},
        {"\\propname{a b}", R"(1:0 L_WORD "\\propname" | 1:9 L_SYM OPENBRACE | 1:10 L_WORD "a" | 1:12 L_WORD "b" | 1:13 L_SYM CLOSEBRACE)"},
        {"\\qvar{a}{b}", R"(1:0 L_QVAR "{a}{b}")"},
        {"\\propname{a}b", R"(1:0 L_WORD "\\propname" | 1:9 L_SYM OPENBRACE | 1:10 L_WORD "a" | 1:11 L_SYM CLOSEBRACE | 1:12 L_WORD "b")"},
        {"\\tfreename{T}\\tvarname{t}", R"(1:0 L_TFREENAME "{T}" | 1:13 L_TVARNAME "{t}")"},
        {"\\theoryNameVersion{Th}{2}", R"(1:0 L_THEORYID "{Th}{2}")"},
        {"\\cup'", R"(1:0 L_IN_FUN 4 "\\cup" | 1:4 L_STROKE "'")"},
        {"\\_ \\Cup", R"(1:0 L_WORD "\\_" | 1:3 L_WORD "\\Cup")"},
        {"\\(", R"(1:0 L_WORD "\\" | 1:1 L_SYM OPENPAREN)"},
        {"\\", R"(1:0 L_WORD "\\")"},
        {"\\end{zed} x\ny", R"(1:0 L_END "zed")"},
    };
    for (const Case& c : cases) EXPECT_EQ(math(c.in), c.out) << c.in;
}

TEST(LaTeXLexer, CharacterHelpers) {
    // The escaped underscore belongs to the identifier, while a backslash before another character
    // ends it. The pair holds the identifier and the unread rest, so joining the two gives the
    // input back.
    EXPECT_EQ(span_ident("ab\\_c d"), (std::pair<std::string, std::string>("ab\\_c", " d")));
    EXPECT_EQ(span_ident("ab\\c"), (std::pair<std::string, std::string>("ab", "\\c")));
    EXPECT_EQ(span_ident(""), (std::pair<std::string, std::string>("", "")));
    EXPECT_TRUE(validLawArg("{name}"));
    EXPECT_TRUE(validLawArg("{}"));
    for (const char* s : {"", "{", "name}", "{name"}) EXPECT_FALSE(validLawArg(s)) << s;
    // At most one brace is removed from each end, and each end is treated on its own, so
    // unbalanced input is accepted and an inner pair survives.
    EXPECT_EQ(stripCurl("{name}"), "name");
    EXPECT_EQ(stripCurl("{{name}}"), "{name}");
    EXPECT_EQ(stripCurl("{name"), "name");
    EXPECT_EQ(stripCurl("name}"), "name");
    EXPECT_EQ(stripCurl("name"), "name");
    EXPECT_EQ(stripCurl(""), "");
}

TEST(LaTeXLexer, LargeInputsRunInOneLoop) {
    // A million-digit number, a line of a million characters and 200,000
    // lines: no recursion, exact values.
    std::string digits(1000000, '9');
    auto ts = zlexz(defaultLaTeXLayout().ltx2sym, 0, lexstate0(), digits);
    // The token is indexed next, so a wrong count has to stop the test here.
    ASSERT_EQ(ts.size(), 1u);
    EXPECT_EQ(ts[0].tokenValue, LexToken(LexToken::L_NUMBER{*BigInt::fromDecimal(digits)}));
    std::string line;
    for (int k = 0; k < 250000; ++k) line += "a b ";
    // Each of the 250,000 repetitions holds two words, which makes 500,000 tokens; the blanks give
    // none.
    EXPECT_EQ(zlexz(defaultLaTeXLayout().ltx2sym, 0, lexstate0(), line).size(), 500000u);
    std::string lines = "\\begin{zed}\n";
    for (int k = 0; k < 200000; ++k) lines += "x\n";
    auto many = zlex(defaultLaTeXLayout().ltx2sym, lexstate0(), lines);
    ASSERT_EQ(many.size(), 200001u);
    EXPECT_EQ(many.back().tokenLine, 200001);
}
