// The parser facility on its own, over a list of characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "syntax/Parser.h"

namespace pel::ptest {
namespace {

struct Ch {
    char c;
    SourcePos pos;
};
const SourcePos& parseItemPos(const Ch& x) { return x.pos; }
std::string parseItemText(const Ch& x) { return std::string("'") + x.c + "'"; }

using St = ParseState<Ch>;

std::vector<Ch> chars(std::string_view s) {
    std::vector<Ch> out;
    SourcePos p = startPos("t");
    for (char c : s) {
        out.push_back(Ch{c, p});
        advancePos(p, static_cast<char32_t>(c));
    }
    return out;
}

// One given character, labelled with itself.
auto is(char c) {
    return [c](St& st) {
        return st.token([c](const Ch& x) -> std::optional<char> { return x.c == c ? std::optional<char>(c) : std::nullopt; },
                        "", c == 'a' ? "a" : c == 'b' ? "b" : c == 'c' ? "c" : c == '(' ? "(" : c == ')' ? ")" : "?");
    };
}
// Two characters in a row.
auto two(char a, char b) {
    return [a, b](St& st) -> std::optional<char> {
        if (!is(a)(st)) return std::nullopt;
        return is(b)(st);
    };
}

template <class P>
ReadResult<ParserValue<P, St>> run(std::string_view text, P&& p) {
    const std::vector<Ch> items = chars(text);
    return runParser(std::span<const Ch>(items), startPos("t"), p);
}

TEST(ReadParser, ChoiceAndBacktracking) {
    // An alternative that consumed is not left for the next one...
    auto noTry = run("ac", [](St& st) { return choice(st, two('a', 'b'), two('a', 'c')); });
    EXPECT_FALSE(noTry.ok());
    EXPECT_EQ(noTry.error.text(), "(1,2): unexpected 'c'; expecting b");
    // ...unless it is tried with backtracking.
    auto withTry = run("ac", [](St& st) {
        return choice(st, [](St& s) { return attempt(s, two('a', 'b')); }, two('a', 'c'));
    });
    EXPECT_EQ(withTry.value, 'c');
    // Both fail: reported where the first began, naming the token where
    // reading stopped furthest, with the labels of both.
    auto both = run("ac", [](St& st) {
        return choice(st, [](St& s) { return attempt(s, two('a', 'b')); }, [](St& s) { return attempt(s, is('b')); });
    });
    EXPECT_EQ(both.error.text(), "(1,1): unexpected 'c'; expecting b");
    auto merged = run("x", [](St& st) { return choice(st, is('a'), is('b'), is('c')); });
    EXPECT_EQ(merged.error.text(), "(1,1): unexpected 'x'; expecting a, b or c");
}

TEST(ReadParser, Labels) {
    auto empty = run("x", [](St& st) { return label(st, "", "letter", is('a')); });
    EXPECT_EQ(empty.error.expected, std::vector<std::string>{"letter"});
    // After consuming, the inner labels stay.
    auto consumed = run("ax", [](St& st) { return label(st, "", "pair", two('a', 'b')); });
    EXPECT_EQ(consumed.error.expected, std::vector<std::string>{"b"});
    // Messages survive a label.
    auto msg = run("x", [](St& st) {
        return label(st, "", "thing", [](St& s) { return failWith<St, char>(s, "no good"); });
    });
    EXPECT_EQ(msg.error.text(), "(1,1): expecting thing; no good");
}

TEST(ReadParser, RepetitionAndOptionalParts) {
    EXPECT_EQ(run("aaab", [](St& st) { return many(st, is('a')); }).value->size(), 3u);
    EXPECT_TRUE(run("b", [](St& st) { return many(st, is('a')); }).value->empty());
    EXPECT_FALSE(run("b", [](St& st) { return many1(st, is('a')); }).ok());
    // A repeated part that fails after consuming fails the whole.
    EXPECT_FALSE(run("abac", [](St& st) { return many(st, two('a', 'b')); }).ok());
    EXPECT_EQ(run("a,a,a", [](St& st) { return sepBy1(st, is('a'), is(',')); }).value->size(), 3u);
    EXPECT_FALSE(run("a,a,", [](St& st) { return sepBy1(st, is('a'), is(',')); }).ok());
    EXPECT_TRUE(run("", [](St& st) { return sepBy(st, is('a'), is(',')); }).value->empty());
    auto absent = run("b", [](St& st) { return maybe(st, is('a')); });
    ASSERT_TRUE(absent.ok());
    EXPECT_FALSE(absent.value->has_value());
    EXPECT_FALSE(run("ac", [](St& st) { return maybe(st, two('a', 'b')); }).ok());
}

TEST(ReadParser, Positions) {
    SourcePos p = startPos("f");
    for (char32_t c : {U'a', U'\t'}) advancePos(p, c);
    EXPECT_EQ(showPos(p), "(1,9)");
    advancePos(p, U'\t');
    EXPECT_EQ(showPos(p), "(1,17)");
    advancePos(p, U'\n');
    EXPECT_EQ(showPos(p), "(2,1)");
    EXPECT_EQ(showPos(movedRight(p, 3)), "(2,4)");
    EXPECT_EQ(p.sourceName(), "f");
    // After the last item the position is that item's; with none, the start.
    auto end = run("ab", [](St& st) -> std::optional<char> {
        if (!two('a', 'b')(st)) return std::nullopt;
        return is('c')(st);
    });
    EXPECT_EQ(end.error.text(), "(1,2): unexpected end of input; expecting c");
    EXPECT_EQ(run("", is('a')).error.text(), "(1,1): unexpected end of input; expecting a");
}

// Operands are digits; operators + (left) and ^ (right) on one level, * (left)
// tighter, = (none) looser.
ReadResult<std::string> expr(std::string_view text) {
    static const InfixTable ops({{{"*", OpAssoc::Left, "*"}},
                                 {{"+", OpAssoc::Left, "+"}, {"^", OpAssoc::Right, "^"}},
                                 {{"=", OpAssoc::None, "="}}});
    return run(text, [](St& st) -> std::optional<std::string> {
        auto r = buildInfix(
            st, ops, "op.",
            [](St& s) {
                return s.token([](const Ch& x) -> std::optional<std::string> {
                    if (x.c >= '0' && x.c <= '9') return std::string(1, x.c);
                    return std::nullopt;
                }, "", "digit");
            },
            [](St& s) -> std::optional<std::string_view> {
                static const std::string keys[] = {"*", "+", "^", "="};
                if (s.atEnd()) return std::nullopt;
                for (const std::string& k : keys)
                    if (k[0] == s.peek().c) return std::string_view(k);
                return std::nullopt;
            },
            [](St& s, int) {
                s.consume();
                return true;
            },
            [](St&, int id, std::string l, std::string r) -> std::optional<std::string> {
                return "(" + l + ops.op(id).key + r + ")";
            });
        if (!r) return std::nullopt;
        if (!st.atEnd()) return failWith<St, std::string>(st, "trailing input");
        return r;
    });
}

TEST(ReadParser, InfixExpressions) {
    struct Case {
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        {"1", "1"},
        {"1+2+3", "((1+2)+3)"},
        {"1^2^3", "(1^(2^3))"},
        {"1+2*3+4", "((1+(2*3))+4)"},
        {"1=2+3", "(1=(2+3))"},
        {"1*2^3*4", "((1*2)^(3*4))"},
        // The chain left open expects its own operators; the conflicting
        // one is left unread.
        {"1+2^3", "FAIL (1,4): unexpected '^'; expecting operator or op.+; "
                  "ambiguous use of a right associative operator; trailing input"},
        {"1^2+3", "FAIL (1,4): unexpected '+'; expecting operator or op.^; "
                  "ambiguous use of a left associative operator; trailing input"},
        {"1=2=3", "FAIL (1,4): unexpected '='; expecting operator; "
                  "ambiguous use of a non associative operator; trailing input"},
        {"1+", "FAIL (1,2): unexpected end of input; expecting digit"},
    };
    for (const Case& c : cases) {
        auto r = expr(c.text);
        EXPECT_EQ(r.ok() ? *r.value : "FAIL " + r.error.text(), c.result) << c.text;
    }
}

// A rule tried again at the same index by backtracking: "(" R ")" where R
// is "a" or a bracketed R, followed by "x", "y" or anything. Memoised, the
// rule runs once per index, and the outcome (value, failure text) is the
// one of running it every time.
struct Brackets {
    bool memo;
    int* runs;
    std::optional<int> operator()(St& st) const {
        static const std::size_t slot = newMemoSlot();
        auto body = [this](St& s) -> std::optional<int> {
            ++*runs;
            if (!s.enter(50, "too deep")) return std::nullopt;
            std::optional<int> r;
            if (is('a')(s)) r = 0;
            else if (is('(')(s)) {
                r = attempt(s, *this);
                if (r && !is(')')(s)) r.reset();
                if (r) ++*r;
            }
            s.leave();
            return r;
        };
        return memo ? memoized(st, slot, nullptr, body) : body(st);
    }
};

TEST(ReadParser, MemoisedRulesReadOnceWithTheSameOutcome) {
    auto grammar = [](bool memo, int* runs) {
        return [=](St& st) -> std::optional<int> {
            const Brackets r{memo, runs};
            return choice(
                st, [&](St& s) { return attempt(s, [&](St& s2) { return r(s2) && is('x')(s2) ? r(s2) : std::nullopt; }); },
                [&](St& s) { return attempt(s, [&](St& s2) { return r(s2) && is('y')(s2) ? std::optional<int>(1) : std::nullopt; }); },
                r);
        };
    };
    for (const char* text : {"((a))x", "((a))y", "((a))", "((a)", "((b))", "(", "", "((a))xa", "((a))x((a))"}) {
        int plain = 0, memo = 0;
        const auto a = run(text, grammar(false, &plain));
        const auto b = run(text, grammar(true, &memo));
        EXPECT_EQ(a.value, b.value) << text;
        EXPECT_EQ(a.error.text(), b.error.text()) << text;
        EXPECT_LE(memo, plain) << text;
    }
    int plain = 0, memo = 0;
    run("((((a))))", grammar(false, &plain));
    run("((((a))))", grammar(true, &memo));
    EXPECT_EQ(memo, 5);   // one run per bracket level
    EXPECT_EQ(plain, 15);  // three tries of the whole nest
}

TEST(ReadParser, NestingRefusalStopsTheParse) {
    int runs = 0;
    const Brackets r{true, &runs};
    const std::string deep = std::string(60, '(') + "a" + std::string(60, ')');
    // The refusal inside the nest is not backtracked over: no other reading
    // is tried, and the whole parse fails with the message.
    auto res = run(deep, [&](St& st) { return choice(st, [&](St& s) { return attempt(s, r); }, is('(')); });
    EXPECT_FALSE(res.ok());
    EXPECT_EQ(res.error.pos.column, 1);
    EXPECT_EQ(res.error.messages, std::vector<std::string>{"too deep"});
    // Within the limit, outcomes recorded deep are replayed shallower.
    runs = 0;
    auto ok = run(std::string(49, '(') + "a" + std::string(49, ')'), r);
    EXPECT_EQ(ok.value, 49);
}

}  // namespace
}  // namespace pel::ptest
