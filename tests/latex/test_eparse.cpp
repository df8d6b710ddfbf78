/*
 * Exercises the parser combinators by running small parsers through epapply and looking at the
 * three parts of the result: the parses with the index of their first unread token, the cut flag
 * and the best error. An error is kept as a token index with a text, and mkParseError turns it
 * into line, column and wording against the same input. The first tests fix the rules for choice,
 * cut and errors; the derived forms then rely on them for repetition, separated lists and operator
 * chains. papply is the shorter route, giving value and unread text pairs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "latex/read/EParseLib.h"

using namespace pel;

namespace {

using C = char32_t;
using I = std::int32_t;

// Turns text into one token per character, held by shared pointer; the indices in parses and
// errors count these tokens from 0.
ParseInput<C> input(std::string_view text) {
    return ParseInput<C>{std::make_shared<const std::vector<Token<C>>>(charTokens(text))};
}

// The input must be the one the error came from, since the error point holds an index and not a
// position.
ParseError worded(const ParseInput<C>& in, const ErrorPoint& e) { return mkParseError(charText, in, e); }

TEST(EParse, ChoiceKeepsTheFirstParseButCountsTheSecondError) {
    auto in = input("abc");
    // The second alternative reads a and b and then fails at index 2. The first succeeds without
    // reading, so z is the only parse, yet the deeper failure is still reported.
    auto p = orElse(succeed<C, C>(U'z'), then(item<C>(), then(item<C>(), fail<C, C>("m"))));
    auto r = epapply(p, in);
    ASSERT_EQ(r.parses.size(), 1u);
    EXPECT_EQ(r.parses[0].value, U'z');
    EXPECT_EQ(r.parses[0].rest, 0u);
    EXPECT_FALSE(r.seencut);
    EXPECT_EQ(worded(in, r.besterror), (ParseError{1, 2, "Found 'c', m"}));
}

TEST(EParse, BestErrorRules) {
    auto in = input("ab\n\n\n\n\n\nxyz");  // x on line 7
    struct Case {
        TokenIndex first, second;
        std::string m1, m2, expected;
    };
    const TokenIndex end = kAtEnd;
    // In this text a and b are tokens 0 and 1, the six newlines are 2 to 7 and x is token 8. The
    // later of two real tokens wins whatever the argument order, and end of input beats a real
    // token.
    std::vector<Case> cases = {
        {1, 1, "one", "two", "two"},      // same token: the later wins
        {end, end, "one", "two", "one"},  // end of input: the earlier stays
        {8, 1, "far", "near", "far"},
        {1, 8, "near", "far", "far"},
        {8, end, "tok", "end", "end"},
        {end, 8, "end", "tok", "end"},
    };
    for (const Case& c : cases) {
        ErrorPoint a = in.error(c.first, shareText(c.m1));
        ErrorPoint b = in.error(c.second, shareText(c.m2));
        EXPECT_EQ(betterError(in, a, b).text(), c.expected) << c.m1 << " " << c.m2;
    }
    // line 7 column 0 beats line 6 column 40
    auto in2 = input(std::string(5, '\n') + std::string(40, ' ') + "a\nb");
    ErrorPoint l6 = in2.error(45, shareText("six"));
    ErrorPoint l7 = in2.error(47, shareText("seven"));
    EXPECT_EQ(worded(in2, l6).column, 40);
    EXPECT_EQ(betterError(in2, l7, l6).text(), "seven");
    // A default error point means no error and loses to a real one on either side.
    ErrorPoint none;
    EXPECT_EQ(betterError(in2, none, l6).text(), "six");
    EXPECT_EQ(betterError(in2, l6, none).text(), "six");
}

TEST(EParse, SucceedThenFailKeepsTheFailure) {
    auto in = input("ab");
    // The early success leaves no parse behind: then goes on with its second parser, and the
    // failure after a is placed at b, index 1.
    auto r = epapply(then(succeed<C, I>(1), then(item<C>(), fail<C, I>("bad"))), in);
    EXPECT_TRUE(r.parses.empty());
    EXPECT_EQ(worded(in, r.besterror), (ParseError{1, 1, "Found 'b', bad"}));
}

TEST(EParse, CutCommitsAndLocalizecutUndoes) {
    auto in = input("ab");
    auto committed = then(pchar(U'a'), then(cut<C>(), pchar(U'x')));
    auto other = pchar(U'a');
    // The choice is nested so that the cut must travel out of the inner orElse: if the flag were
    // lost there, the outer alternative would match a and hide the error.
    auto r = epapply(orElse(orElse(committed, other), other), in);
    EXPECT_TRUE(r.parses.empty());
    EXPECT_TRUE(r.seencut);
    EXPECT_EQ(worded(in, r.besterror), (ParseError{1, 1, "Found 'b', expected 'x'"}));
    // localizecut clears the flag but not the failure, so the alternative runs from the start of
    // the input and reads a.
    auto r2 = epapply(orElse(localizecut(committed), other), in);
    ASSERT_EQ(r2.parses.size(), 1u);
    EXPECT_EQ(r2.parses[0].rest, 1u);
    EXPECT_FALSE(r2.seencut);
}

TEST(EParse, CutInAContinuationStopsLaterParses) {
    auto in = input("ab");
    int runs = 0;
    auto two = mplus(succeed<C, I>(1), succeed<C, I>(2));
    // The continuation would run once for each parse of two. Its cut on the value 1 commits to
    // that parse, so the value 2 is never passed on, which the counter and the missing "never"
    // error both show.
    auto p = bind(two, [&runs](I x) {
        ++runs;
        return then(cut<C>(), x == 1 ? succeed<C, I>(10) : fail<C, I>("never"));
    });
    auto r = epapply(p, in);
    ASSERT_EQ(r.parses.size(), 1u);
    EXPECT_EQ(r.parses[0].value, 10);
    EXPECT_TRUE(r.seencut);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(r.besterror.isNone());
}

TEST(EParse, TokenTestsAndWording) {
    auto empty = input("");
    auto r = epapply(pchar(U'a'), empty);
    // End of input has no token to take a position from, so the line is the largest 32-bit int and
    // the column 0, which sorts after real positions.
    EXPECT_EQ(worded(empty, r.besterror), (ParseError{2147483647, 0, "Unexpected end of input (at end of input)"}));
    auto in = input("b");
    EXPECT_EQ(epapply(sat<C>([](C c) { return c == U'a'; }), in).besterror.text(), "Syntax error");
    EXPECT_EQ(epapply(satm<C>("no a", [](C c) { return c == U'a'; }), in).besterror.text(), "no a");
    EXPECT_EQ(epapply(mzero<C, I>(), in).besterror.text(), "Syntax error");
}

TEST(EParse, LexTokenWordingAndDebugTexts) {
    std::vector<Token<LexToken>> ts = {mkToken(LexToken(LexToken::L_SYM{Symbol::COMMA}), 3, 10),
                                       mkToken(LexToken(LexToken::L_WORD{"a\"b"}), 4, 0)};
    ParseInput<LexToken> in{std::make_shared<const std::vector<Token<LexToken>>>(ts)};
    // tok is generic over the token type, so it is given how to show a token, how to compare two
    // and which one to expect.
    auto close = tok<LexToken>([](const LexToken& t) { return showLexToken(t); },
                               std::equal_to<LexToken>(), LexToken(LexToken::L_SYM{Symbol::CLOSEBRACE}));
    auto r = epapply(close, in);
    // The position comes from the token's own fields, 3 and 10, not from counting the tokens
    // before it.
    EXPECT_EQ(mkParseError([](const LexToken& t) { return showLexToken(t); }, in, r.besterror),
              (ParseError{3, 10, "Found L_SYM COMMA, expected L_SYM CLOSEBRACE"}));
    EXPECT_EQ(showToken(ts[0]), "Token {tokenValue = L_SYM COMMA, tokenLine = 3, tokenColumn = 10}");
    EXPECT_EQ(showToken(ts[1]), R"(Token {tokenValue = L_WORD "a\"b", tokenLine = 4, tokenColumn = 0})");
    // The error point is shown as the tokens from the failure onwards plus its message; the
    // failure is at token 0, so both tokens appear.
    EXPECT_EQ(showParseResult(in, r, [](const LexToken& t) { return showLexToken(t, 11); }),
              "ParseResult {parses = [], seencut = False, besterror = ([(Token {tokenValue = L_SYM COMMA, "
              "tokenLine = 3, tokenColumn = 10}),(Token {tokenValue = L_WORD \"a\\\"b\", tokenLine = 4, "
              "tokenColumn = 0})],\"expected L_SYM CLOSEBRACE\")}");
}

TEST(EParse, CharacterTokens) {
    auto ts = charTokens("a\tb\nc");
    std::vector<std::pair<int, int>> pos;
    for (auto& t : ts) pos.emplace_back(t.tokenLine, t.tokenColumn);
    // The tab sits at column 1 and moves the next character to the tab stop at column 8. The
    // newline is a token too, at column 9 of the line it ends.
    EXPECT_EQ(pos, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 8}, {1, 9}, {2, 0}}));
    auto r = papply(succeed<C, I>(5), "xy");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], (std::pair<I, std::string>{5, "xy"}));
}

// ---------------------------------------------------------------------------
// Derived forms
// ---------------------------------------------------------------------------

TEST(EParseDerived, Repetition) {
    auto in = input("aab");
    auto r = epapply(many(pchar(U'a')), in);
    ASSERT_EQ(r.parses.size(), 1u);
    EXPECT_EQ(r.parses[0].value, (std::vector<C>{U'a', U'a'}));
    EXPECT_EQ(r.parses[0].rest, 2u);
    // The list succeeds, but the failed attempt at a third item is kept, so a later failure can
    // say what would also have fitted here.
    EXPECT_EQ(worded(in, r.besterror).message, "Found 'b', expected 'a'");
    auto none = epapply(many(pchar(U'x')), in);
    ASSERT_EQ(none.parses.size(), 1u);
    EXPECT_TRUE(none.parses[0].value.empty());
    EXPECT_EQ(none.parses[0].rest, 0u);
    EXPECT_EQ(none.besterror.at, 0u);
    EXPECT_TRUE(epapply(many1(pchar(U'x')), in).parses.empty());
    // a cut passed inside the item and then a failure fails the list
    auto committed = then(pchar(U'a'), then(cut<C>(), pchar(U'a')));
    // The first round reads two a's. The second reads the third a, passes the cut and fails on b,
    // so the list may not fall back to its one finished item.
    auto rc = epapply(many(committed), input("aaab"));
    EXPECT_TRUE(rc.parses.empty());
    EXPECT_TRUE(rc.seencut);
    EXPECT_EQ(worded(input("aaab"), rc.besterror).message, "Found 'b', expected 'a'");
}

TEST(EParseDerived, ManyOfAParserWithTwoParsesFollowsTheDefinition) {
    auto in = input("aaa");
    auto two = mplus(pchar(U'a'), then(pchar(U'a'), pchar(U'a')));
    auto r = epapply(many1(two), in);
    // Ones and twos can fill aaa as 1+1+1, 1+2 or 2+1, yet only two parses are expected: many does
    // not list each possible split. The order matters too, the three-item list first.
    ASSERT_EQ(r.parses.size(), 2u);
    EXPECT_EQ(r.parses[0].value.size(), 3u);
    EXPECT_EQ(r.parses[1].value.size(), 2u);
    EXPECT_EQ(r.parses[1].rest, 3u);
}

TEST(EParseDerived, SeparatedLists) {
    auto in = input("a,a,");
    auto r = epapply(sepby1(pchar(U'a'), pchar(U',')), in);
    ASSERT_EQ(r.parses.size(), 1u);
    EXPECT_EQ(r.parses[0].value.size(), 2u);
    // The last comma has no item after it, so it is given back: reading stops at index 3, before
    // that comma, while the error comes from looking past it.
    EXPECT_EQ(r.parses[0].rest, 3u);
    EXPECT_EQ(worded(in, r.besterror).message, "Unexpected end of input (at end of input)");
    auto s = epapply(sepby(pchar(U'a'), pchar(U',')), input(",a"));
    ASSERT_EQ(s.parses.size(), 1u);
    EXPECT_TRUE(s.parses[0].value.empty());
    EXPECT_EQ(s.parses[0].rest, 0u);
}

// Subtraction is used because its result depends on the grouping, so a left chain and a right
// chain cannot be confused.
I minus(I a, I b) { return a - b; }
using F = I (*)(I, I);

TEST(EParseDerived, Chains) {
    auto num = bind(digit(), [](C c) { return succeed<C, I>(static_cast<I>(c - U'0')); });
    auto op = then(pchar(U'-'), succeed<C, F>(&minus));
    auto l = epapply(chainl1(num, op), input("1-2-3-"));
    ASSERT_EQ(l.parses.size(), 1u);
    // Grouped to the left, (1 - 2) - 3 = -4; the right chain below gives 1 - (2 - 3) = 2. Both
    // leave the dangling operator at index 5 unread.
    EXPECT_EQ(l.parses[0].value, -4);
    EXPECT_EQ(l.parses[0].rest, 5u);
    auto r = epapply(chainr1(num, op), input("1-2-3-"));
    ASSERT_EQ(r.parses.size(), 1u);
    EXPECT_EQ(r.parses[0].value, 2);
    EXPECT_EQ(r.parses[0].rest, 5u);
    EXPECT_EQ(r.besterror.text(), "Unexpected end of input");
    // With no first operand the chain yields the given default, 9, instead of failing.
    EXPECT_EQ(epapply(chainl(num, op, 9), input("x")).parses[0].value, 9);
    EXPECT_EQ(epapply(chainr(num, op, 9), input("x")).parses[0].value, 9);
    // a cut in the operand after an operator, then a failure, fails the chain
    auto committed = then(cut<C>(), num);
    auto rc = epapply(chainl1(num, then(pchar(U'-'), then(cut<C>(), succeed<C, F>(&minus)))), input("1-2-x"));
    EXPECT_TRUE(rc.parses.empty());
    EXPECT_TRUE(rc.seencut);
    auto rr = epapply(chainr1(committed, op), input("1-2-x"));
    EXPECT_TRUE(rr.parses.empty());
    EXPECT_TRUE(rr.seencut);
}

TEST(EParseDerived, LongListsAndChainsUseNoStack) {
    // Recursion per element would need a stack this deep. Keep n even: the right-grouped chain of
    // n + 1 ones alternates between 1 and 0, and gives 1 only for an odd number of ones.
    const int n = 100000;
    std::string text;
    for (int k = 0; k < n; ++k) text += "1-";
    text += "1";
    auto in = input(text);
    auto num = bind(digit(), [](C c) { return succeed<C, I>(static_cast<I>(c - U'0')); });
    auto op = then(pchar(U'-'), succeed<C, F>(&minus));
    EXPECT_EQ(epapply(chainl1(num, op), in).parses.at(0).value, 1 - n);
    EXPECT_EQ(epapply(chainr1(num, op), in).parses.at(0).value, 1);
    auto list = epapply(sepby1(num, pchar(U'-')), in);
    EXPECT_EQ(list.parses.at(0).value.size(), static_cast<std::size_t>(n + 1));
}

TEST(EParseDerived, CharacterHelpers) {
    EXPECT_EQ(epapply(pstring("--"), input("-x")).besterror.text(), "expected '-'");
    // A comment may end with the input; it needs no closing newline. When there is one, comment
    // stops in front of it and junk takes it as white space.
    EXPECT_EQ(papply(junk(), "-- all comment"), (std::vector<std::pair<Unit, std::string>>{{Unit{}, ""}}));
    EXPECT_EQ(papply(comment(), "-- c\nx").at(0).second, "\nx");
    EXPECT_EQ(papply(junk(), "-- c\nx").at(0).second, "x");
    auto in = input("let x");
    auto r = epapply(identifier({"let"}), in);
    EXPECT_TRUE(r.parses.empty());
    // The keyword is rejected after the whole word is read, so the error lies at column 3, behind
    // let, and not at its start.
    EXPECT_EQ(worded(in, r.besterror), (ParseError{1, 3, "Found ' ', Syntax error"}));
    auto minusOnly = epapply(pint(), input("-"));
    EXPECT_TRUE(minusOnly.parses.empty());
    EXPECT_TRUE(minusOnly.besterror.atEnd());
    EXPECT_EQ(papply(nat(), "007").at(0).first, 7);
    // 4294967297 is 2^32 + 1 and wraps to 1: long numbers are reduced to 32 bits, not refused.
    EXPECT_EQ(papply(nat(), "4294967297").at(0).first, 1);
    EXPECT_EQ(papply(integer(), "-12  x").at(0), (std::pair<I, std::string>{-12, "x"}));
    EXPECT_EQ(papply(symbol("ab"), "ab -- c").at(0).second, "");
    // parse skips blanks before the item only, so the one after abc1 stays; symbol and integer
    // above skip what follows them.
    EXPECT_EQ(papply(parse(ident()), "  abc1 d").at(0), (std::pair<std::string, std::string>{"abc1", " d"}));
}

TEST(EParseDerived, OpsAndBracket) {
    std::vector<std::pair<CharParser, I>> table = {{pchar(U'a'), 1}, {pchar(U'b'), 2}};
    EXPECT_EQ(papply(ops(table), "b").at(0).first, 2);
    EXPECT_EQ(papply(bracket(pchar(U'('), digit(), pchar(U')')), "(7)x").at(0),
              (std::pair<C, std::string>{U'7', "x"}));
}

TEST(EParseDerivedDeathTest, OpsWithAnEmptyTableStops) {
    // The check is made while the parser is built, before there is input; the process ends with
    // this text on standard error.
    EXPECT_DEATH(ops(std::vector<std::pair<CharParser, I>>{}), "empty table");
}

}  // namespace
