/*
 * Checks how names are turned into LaTeX and read back, for math mode and text mode separately.
 * Character tables drive the plain rendering, and a trie that replaces the longest match does the
 * reading back. Decorated names are handled apart: a name is split into root, subscript and
 * superscript, then written with LaTeX marks. The last tests cover latexEscape, which changes
 * fewer characters than the table-driven rendering and agrees with isLatexPlain on what needs no
 * change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "latex/export/LaTeXNames.h"

namespace pel {
namespace {

TEST(LaTeXNames, CharacterMaps) {
    EXPECT_EQ(a2lUniform().size(), 8u);
    EXPECT_EQ(a2lTextOnly().size(), 6u);
    EXPECT_EQ(a2lMathOnly().size(), 7u);
    // Each mode's table has the size of the uniform one plus its own: 8 + 6 = 14 for text and 8 +
    // 7 = 15 for math. Characters without an entry map to themselves.
    EXPECT_EQ(a2lTextMode().size(), 14u);
    EXPECT_EQ(a2lMathMode().size(), 15u);
    EXPECT_EQ(charMap(a2lMathMode(), U'~'), "\\tilde{}");
    EXPECT_EQ(charMap(a2lMathMode(), U'a'), "a");
    EXPECT_EQ(charMap(a2lTextMode(), U'\u00e9'), "\u00e9");
    EXPECT_EQ(stringMap(a2lUniform(), "a b#"), "a~b\\#");
}

TEST(LaTeXNames, Rendering) {
    struct Case {
        std::string name, math, text;
    };
    // The modes differ where a character is only at home in one of them: math puts quotes and @ in
    // an \mbox, while text puts <, > and | between dollar signs.
    const std::vector<Case> cases{
        {"", "", ""},
        {"abc12", "abc12", "abc12"},
        {"a b", "a~b", "a~b"},
        {"a_b", "a\\_b", "a\\_b"},
        {"x~y", "x\\tilde{}y", "x{$\\tilde{}$}y"},
        {"\\", "{\\backslash}", "{$\\backslash$}"},
        {"^", "\\mbox{\\^{}}", "\\^{}"},
        {"x'", "x\\mbox{'}", "x'"},
        {"@\"`", "\\mbox{@}\\mbox{\"}\\mbox{`}", "@\"`"},
        {"<>|", "<>|", "{$<$}{$>$}{$|$}"},
        {"#$%&{}", "\\#\\$\\%\\&\\{\\}", "\\#\\$\\%\\&\\{\\}"},
        {"\u03b1_1", "\u03b1\\_1", "\u03b1\\_1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(verb_AtoT_M(c.name), c.math) << c.name;
        EXPECT_EQ(verb_AtoT_T(c.name), c.text) << c.name;
    }
}

TEST(LaTeXNames, ReadingBack) {
    struct Case {
        std::string latex, math, text;
    };
    // Fragments cut short, such as "{$<", come back unchanged rather than being dropped. A
    // fragment of the other mode is read only as far as this mode knows its inner part: math turns
    // {$\tilde{}$} into {$~$}, where text gives a plain ~.
    const std::vector<Case> cases{
        {"", "", ""},
        {"abc12", "abc12", "abc12"},
        {"\\$", "$", "$"},
        {"\\{", "{", "{"},
        {"~", " ", " "},
        {"\\mbox{@}", "@", "\\mbox{@}"},
        {"\\mbox{x}", "\\mbox{x}", "\\mbox{x}"},
        {"\\mbox{@", "\\mbox{@", "\\mbox{@"},
        {"\\mbox{", "\\mbox{", "\\mbox{"},
        {"\\mbox{\\^{}}", "^", "\\mbox{^}"},
        {"\\mbox{\\x", "\\mbox{\\x", "\\mbox{\\x"},
        {"{$<$}", "{$<$}", "<"},
        {"{$x$}", "{$x$}", "{$x$}"},
        {"{$", "{$", "{$"},
        {"{$\\", "{$\\", "{$\\"},
        {"{$<", "{$<", "{$<"},
        {"{$\\t", "{$\\t", "{$\\t"},
        {"{$\\bx", "{$\\bx", "{$\\bx"},
        {"{$\\qx", "{$\\qx", "{$\\qx"},
        {"{", "{", "{"},
        {"\\theta", "\\theta", "\\theta"},
        {"\\alpha", "\\alpha", "\\alpha"},
        {"\\tilde{}", "~", "\\tilde{}"},
        {"{\\backslash}", "\\", "{\\backslash}"},
        {"{$\\backslash$}", "{$\\backslash$}", "\\"},
        {"{$\\tilde{}$}", "{$~$}", "~"},
        {"\\^{}", "\\^{}", "^"},
        {"ab\\", "ab\\", "ab\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(verb_TtoA_M(c.latex), c.math) << c.latex;
        EXPECT_EQ(verb_TtoA_T(c.latex), c.text) << c.latex;
    }
}

TEST(LaTeXNames, RoundTrip) {
    std::string all;
    // Covers the 95 printable ASCII characters. Space and ~ are the delicate pair: a space is
    // written as ~, so a real ~ must be written differently or both would read back as a space.
    for (int c = 0x20; c < 0x7F; ++c) all += static_cast<char>(c);
    all += "\u00e9\u03b1";
    EXPECT_EQ(verb_TtoA_M(verb_AtoT_M(all)), all);
    EXPECT_EQ(verb_TtoA_T(verb_AtoT_T(all)), all);
}

TEST(LaTeXNames, StripPrefix) {
    EXPECT_EQ(stripPrefix("box{", "box{x}"), "x}");
    // A text shorter than the prefix gives nullopt, not a partial match; an empty prefix leaves
    // the text whole.
    EXPECT_EQ(stripPrefix("box{", "bo"), std::nullopt);
    EXPECT_EQ(stripPrefix("", "abc"), "abc");
}

TEST(LaTeXNames, TrieReplace) {
    const Trie<std::string> t =
        lbuild(TrieEntries<std::string>{{"a", "1"}, {"ab", "2"}, {"", "never"}, {"\u03b1", "alpha"}});
    // The longest key wins at each place: "ab" gives 2, then "a" gives 1 because another "a"
    // follows, then "ab" gives 2. The empty key is never used, as it would consume no input.
    EXPECT_EQ(trie_repl(t, "abaab"), "212");
    EXPECT_EQ(trie_repl(t, "aab"), "12");
    EXPECT_EQ(trie_repl(t, "xyz"), "xyz");
    EXPECT_EQ(trie_repl(t, ""), "");
    EXPECT_EQ(trie_repl(t, "\u03b1\u03b2"), "alpha\u03b2");
    // replacements are not read again
    EXPECT_EQ(trie_repl(lbuild(TrieEntries<std::string>{{"a", "aa"}}), "aa"), "aaaa");
}

TEST(LaTeXNames, Decorations) {
    // Digits become a subscript only when they end the part before any caret: x1a2 gives x1a_2,
    // and a quote after the digits, as in x1', keeps them in place. One character stands bare and
    // longer runs get braces, counted in characters, not bytes, so the two-byte alpha has none. A
    // caret with nothing after it is dropped.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"x", "x"},
        {"x1", "x_1"},
        {"x10", "x_{10}"},
        {"x'", "x'"},
        {"x''", "x''"},
        {"x1^2", "x_1^2"},
        {"x^10", "x^{10}"},
        {"x^a^b", "x^{a^b}"},
        {"x'^2", "x'^2"},
        {"7", "_7"},
        {"42", "_{42}"},
        {"x1a", "x1a"},
        {"x1a2", "x1a_2"},
        {"x1'", "x1'"},
        {"x'1", "x'1"},
        {"x_y", "x\\_y"},
        {"x_1", "x\\__1"},
        {"x1_y", "x1_y"},
        {"ok^", "ok"},
        {"^a", "^a"},
        {"x12^ab", "x_{12}^{ab}"},
        {"x^\u03b1", "x^\u03b1"},
        {"x\"", "x\""},
    };
    for (const auto& [name, latex] : cases) EXPECT_EQ(decor_AtoT(name), latex) << name;
}

TEST(LaTeXNames, ParseAdecor) {
    // The fields are root, subscript and superscript. The first caret starts the superscript and
    // later ones belong to it, so a_b12^c^d ends in "c^d"; the root is already escaped at this
    // stage.
    EXPECT_EQ(parseAdecor("x1^2"), (ADecor{"x", "1", "2"}));
    EXPECT_EQ(parseAdecor("x'a^b"), (ADecor{"x", "'a", "b"}));
    EXPECT_EQ(parseAdecor(""), (ADecor{"", "", ""}));
    EXPECT_EQ(parseAdecor("a_b12^c^d"), (ADecor{"a\\_b", "12", "c^d"}));
    EXPECT_EQ(parseAdecor("x\"y"), (ADecor{"x", "\"y", ""}));
}

TEST(LaTeXNames, DecorationsReadBack) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"x_1", "x1"},       {"x_{10}", "x10"}, {"x_{10}^{ab}", "x10^ab"}, {"x'", "x'"},
        {"x^2", "x^2"},      {"x^{}", "x^"},    {"x^ab", "x^ab"},          {"x_", "x"},
        {"x_{1", "x1"},      {"x_{a}", "x}"},   {"x\\_y", "x"},            {"", ""},
        {"x^", "x"},         {"x^{a}b}", "x^ab"}, {"x_\u03b1y", "xy"},     {"x^\u03b1", "x^\u03b1"},
    };
    for (const auto& [latex, name] : cases) EXPECT_EQ(decor_TtoA(latex), name) << latex;
    // Not every name survives the round trip: "ok^" is written as "ok", which leaves no caret to
    // read back.
    for (const std::string n : {"x12^ab", "x'", "x1'^z", "ab3", "q''^12"}) EXPECT_EQ(decor_TtoA(decor_AtoT(n)), n);
}

// The escaping of names and messages: every kind of name each printer
// writes, in the mode of its place, with each special character.
TEST(LaTeXNames, EscapeTable) {
    struct Special {
        char c;
        std::string math, text;
    };
    // Seven of the ten characters are escaped alike in both modes; only ^, ~ and the backslash
    // need a form of their own for each.
    const std::vector<Special> specials{
        {'#', "\\#", "\\#"},
        {'$', "\\$", "\\$"},
        {'%', "\\%", "\\%"},
        {'&', "\\&", "\\&"},
        {'^', "\\mbox{\\^{}}", "\\^{}"},
        {'_', "\\_", "\\_"},
        {'{', "\\{", "\\{"},
        {'}', "\\}", "\\}"},
        {'~', "\\tilde{}", "{$\\tilde{}$}"},
        {'\\', "{\\backslash}", "{$\\backslash$}"},
    };
    // (kind of name, the mode of the place where it stands)
    const std::vector<std::pair<std::string, LaTeXMode>> kinds{
        {"theory name", LaTeXMode::Text},     {"proof name", LaTeXMode::Text},
        {"operator name", LaTeXMode::Math},   {"function name", LaTeXMode::Math},
        {"Build name", LaTeXMode::Math},      {"Lang name", LaTeXMode::Math},
        {"type variable", LaTeXMode::Math},   {"free type", LaTeXMode::Math},
        {"constant entry", LaTeXMode::Math},  {"expression entry", LaTeXMode::Math},
        {"variable root", LaTeXMode::Math},   {"superscript", LaTeXMode::Math},
        {"error message", LaTeXMode::Text},
    };
    // The kind only labels a failure; the mode alone selects the expected fragment.
    for (const auto& [kind, mode] : kinds) {
        for (const auto& s : specials) {
            // Building from std::string matters, since adding a char to a bare literal would move
            // a pointer. The letters on both sides show that the neighbours stay untouched.
            const std::string name = std::string("a") + s.c + "b";
            const std::string frag = mode == LaTeXMode::Math ? s.math : s.text;
            EXPECT_EQ(latexEscape(name, mode), "a" + frag + "b") << kind << " " << s.c;
            EXPECT_FALSE(isLatexPlain(name));
        }
    }
}

TEST(LaTeXNames, EscapeLeavesPlainTextAlone) {
    std::string printable;
    for (int c = 0x20; c < 0x7F; ++c)
        if (std::string_view("#$%&^_{}~\\").find(static_cast<char>(c)) == std::string_view::npos)
            printable += static_cast<char>(c);
    for (LaTeXMode m : {LaTeXMode::Math, LaTeXMode::Text}) {
        // Unlike verb_AtoT_M, this keeps spaces, quotes, @ and similar characters as they are, so
        // only the ten specials and control characters are altered.
        EXPECT_EQ(latexEscape(printable, m), printable);
        EXPECT_EQ(latexEscape("Logic", m), "Logic");
        EXPECT_EQ(latexEscape("\u00e9\u03b1", m), "\u00e9\u03b1");
        // Each control character becomes one space. The length 9 is given because the text
        // contains a NUL, and the literal is split so that d is not read as a hex digit of \x7f.
        EXPECT_EQ(latexEscape(std::string("a\tb\nc\x7f" "d\0e", 9), m), "a b c d e");
        EXPECT_EQ(latexEscape("", m), "");
    }
    EXPECT_TRUE(isLatexPlain(printable));
    // A newline is not plain even though it is no LaTeX special, because escaping would turn it
    // into a space.
    EXPECT_FALSE(isLatexPlain("a\nb"));
    // Quotes pass through while each backslash and the # are replaced on their own, so text that
    // is already quoted once keeps its backslashes visible.
    EXPECT_EQ(latexEscape("Error: \"App \\\"#\\\"\"", LaTeXMode::Text),
              "Error: \"App {$\\backslash$}\"\\#{$\\backslash$}\"\"");
}

}  // namespace
}  // namespace pel
