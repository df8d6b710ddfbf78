/*
 * Fixes how lexer tokens are written as text and when two of them are equal. The first test covers
 * the quoting of strings alone, since the token texts that follow contain such quoted strings.
 * Token text is the constructor name followed by its arguments, in the style of Haskell's show.
 * Equality depends on both the kind of token and its contents, and numbers are kept exact at any
 * length tested here.
 */
#include <gtest/gtest.h>

#include <string>

#include "latex/read/LexToken.h"
#include "latex/TextLiteral.h"

using namespace pel;

namespace {

using T = LexToken;
using S = Symbol;

}  // namespace

TEST(TextLiteral, Escapes) {
    struct Case {
        std::string in, out;
    };
    // Non-ASCII characters become decimal code points, so the bytes C3 A9 give \233. The empty
    // escape \& is put in where the next character would be read as part of the escape: \SO before
    // H would look like \SOH, and \233 before 1 like \2331. A malformed byte shows as 56320 plus
    // its value, so FF gives 56320 + 255 = 56575. Split C++ literals such as "\xA9" "1" keep the
    // digit out of the hex escape.
    const Case cases[] = {
        {"", R"("")"},
        {"plain text ~", R"("plain text ~")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"\n\t\r\a\b\f\v", R"("\n\t\r\a\b\f\v")"},
        {std::string("\0", 1), R"("\NUL")"},
        {"\x0E", R"("\SO")"},
        {"\x0EH", R"("\SO\&H")"},
        {"\x0E" "h", R"("\SOh")"},
        {"\x0F\x1B\x1F", R"("\SI\ESC\US")"},
        {"\x7F", R"("\DEL")"},
        {"\xC3\xA9", R"("\233")"},
        {"\xC3\xA9" "1", R"("\233\&1")"},
        {"\xC3\xA9" "x", R"("\233x")"},
        {"\xE2\x88\x80", R"("\8704")"},
        {"\xF0\x9F\x98\x80", R"("\128512")"},
        // A byte that is not well-formed UTF-8 shows by the code it decodes to.
        {"\xFF", R"("\56575")"},
        {"\xC3", R"("\56515")"},
        {"\x80" "7", R"("\56448\&7")"},
    };
    for (const Case& c : cases) EXPECT_EQ(textLiteral(c.in), c.out) << c.out;
}

TEST(LexToken, Texts) {
    struct Case {
        LexToken tok;
        std::string text;
    };
    // Negative numbers get parentheses so that the minus sign cannot be taken for an operator
    // between constructor and argument.
    const Case cases[] = {
        {T::L_QVARSEP{}, "L_QVARSEP"},
        {T::L_SYM{S::LAND}, "L_SYM LAND"},
        {T::L_IN_FUN{4, "\\cup"}, R"(L_IN_FUN 4 "\\cup")"},
        {T::L_IN_FUN{-2, "x"}, R"(L_IN_FUN (-2) "x")"},
        {T::L_WORD{""}, R"(L_WORD "")"},
        {T::L_WORD{"a\"b\nc"}, R"(L_WORD "a\"b\nc")"},
        {T::L_BEGIN{"laws"}, R"(L_BEGIN "laws")"},
        {T::L_END{"laws"}, R"(L_END "laws")"},
        {T::L_PROPNAME{"x"}, R"(L_PROPNAME "x")"},
        {T::L_THEORYID{"{T}{1}"}, R"(L_THEORYID "{T}{1}")"},
        {T::L_EVARNAME{"e"}, R"(L_EVARNAME "e")"},
        {T::L_QVAR{"x"}, R"(L_QVAR "x")"},
        {T::L_QQVAR{"x"}, R"(L_QQVAR "x")"},
        {T::L_QQVARLIST{"x"}, R"(L_QQVARLIST "x")"},
        {T::L_TVARNAME{"t"}, R"(L_TVARNAME "t")"},
        {T::L_TFREENAME{"t"}, R"(L_TFREENAME "t")"},
        {T::L_INFIXOP{"+"}, R"(L_INFIXOP "+")"},
        {T::L_GIVENVAL{"v"}, R"(L_GIVENVAL "v")"},
        {T::L_IN_REL{"\\subseteq"}, R"(L_IN_REL "\\subseteq")"},
        {T::L_IN_GEN{"\\pfun"}, R"(L_IN_GEN "\\pfun")"},
        {T::L_PRE_REL{"r"}, R"(L_PRE_REL "r")"},
        {T::L_PRE_GEN{"g"}, R"(L_PRE_GEN "g")"},
        {T::L_POST_FUN{"\\inv"}, R"(L_POST_FUN "\\inv")"},
        {T::L_NUMBER{BigInt(-5)}, "L_NUMBER (-5)"},
        {T::L_NUMBER{*BigInt::fromDecimal("123456789012345678901234567890")},
         "L_NUMBER 123456789012345678901234567890"},
        {T::L_STROKE{"'"}, R"(L_STROKE "'")"},
        {T::L_ERROR{"unclosed string"}, R"(L_ERROR "unclosed string")"},
    };
    for (const Case& c : cases) EXPECT_EQ(showLexToken(c.tok), c.text);
    // As the argument of another constructor form.
    EXPECT_EQ(showLexToken(T::L_SYM{S::AND}, 11), "(L_SYM AND)");
    // The second argument is the surrounding precedence. At 11 a constructor with arguments needs
    // parentheses, while one without arguments stays bare.
    EXPECT_EQ(showLexToken(T::L_QVARSEP{}, 11), "L_QVARSEP");
}

TEST(LexToken, Equality) {
    EXPECT_EQ(LexToken(T::L_QVARSEP{}), LexToken(T::L_QVARSEP{}));
    EXPECT_NE(LexToken(T::L_QVARSEP{}), LexToken(T::L_WORD{""}));
    // Same contents, different kind: comparing the strings alone would wrongly call these equal.
    EXPECT_NE(LexToken(T::L_BEGIN{"laws"}), LexToken(T::L_END{"laws"}));
    EXPECT_NE(LexToken(T::L_IN_FUN{3, "="}), LexToken(T::L_IN_FUN{4, "="}));
    EXPECT_EQ(LexToken(T::L_IN_FUN{3, "="}), LexToken(T::L_IN_FUN{3, "="}));
    EXPECT_NE(LexToken(T::L_SYM{S::AND}), LexToken(T::L_SYM{S::LAND}));
    // Numbers compare by value, so leading zeros in the source digits are lost.
    EXPECT_EQ(LexToken(T::L_NUMBER{*BigInt::fromDecimal("00042")}), LexToken(T::L_NUMBER{BigInt(42)}));
    EXPECT_NE(LexToken(T::L_NUMBER{BigInt(42)}), LexToken(T::L_NUMBER{BigInt(-42)}));
}

TEST(LexToken, HugeNumberShowsEveryDigit) {
    std::string digits(10000, '7');
    // A first digit unlike the rest makes a text that lost or reordered its front differ visibly
    // from the expected one.
    digits[0] = '1';
    const LexToken t = T::L_NUMBER{*BigInt::fromDecimal(digits)};
    EXPECT_EQ(showLexToken(t), "L_NUMBER " + digits);
}
