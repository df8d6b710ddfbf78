/*
 * Checks how results and failures are printed, ordered, chained and merged. The helpers build
 * failures that each hold one text, and the tests pass them through the combinators and compare
 * whole values or exact strings. The exact strings matter because they fix spacing, quoting,
 * parentheses and the order of message parts. Size errors come first, since a TooBig failure
 * carries one, and both its text and its rank in a merge depend on it. Operations that are defined
 * for only one kind of result are checked by the death of the process and the text it leaves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "latex/read/LaTeXAST.h"
#include "latex/read/LaTeXErrors.h"
#include "test_zsyntax_util.h"

using namespace pel;
using namespace pel::ztest;

namespace {

using M = ErrorMsgPart;
using R = ZResult<int>;
using Fn = std::function<int(int)>;

ZError undefined(const std::string& s) { return ZError::Undefined{{M::MStr{s}}}; }
ZError impossible(const std::string& s) { return ZError::Impossible{{M::MStr{s}}}; }
ZError illFormed(const std::string& s) { return ZError::IllFormed{{M::MStr{s}}}; }
// The column is fixed at 1, so expected values built by hand must use 1 as well, as the merged
// list in MergeErrors does.
ZError syntax(std::int32_t line, const std::string& s) { return ZError::SyntaxErrors{{ParseError{line, 1, s}}}; }
SizeError setSize(std::int64_t est, std::int64_t limit) {
    return SizeError::SetSizeError{SizeEstimate::Approx{BigInt(est)}, BigInt(limit)};
}
// The variable list is left empty, so the text of such an error ends right after the newline and
// tab that would introduce the variables.
SizeError search(std::int64_t est, std::int64_t limit) {
    return SizeError::SearchError{SizeEstimate::Approx{BigInt(est)}, BigInt(limit), {}};
}
ZError tooBig(const SizeError& s, const std::string& m) { return ZError::TooBig{s, {M::MStr{m}}}; }

}  // namespace

// ---------------------------------------------------------------------------
// Message parts and size errors

TEST(ZMessages, SizeTexts) {
    // An estimate may be negative, and it prints bare here, without the parentheses that
    // showZResult puts round a negative number.
    EXPECT_EQ(showSizeEstimate(SizeEstimate::Approx{BigInt(-3)}), "-3");
    EXPECT_EQ(showSizeEstimate(SizeEstimate::Huge{}), "huge");
    EXPECT_EQ(showSizeError(SizeError::SetSizeError{SizeEstimate::Approx{BigInt(-3)}, BigInt(7)}),
              "set is too big to enumerate (~ -3 but current limit=7)");
    EXPECT_EQ(showSizeError(SizeError::SetSizeError{SizeEstimate::Huge{}, BigInt(1000)}),
              "set is too big to enumerate (~ huge but current limit=1000)");
    EXPECT_EQ(showSizeError(SizeError::SearchError{SizeEstimate::Approx{BigInt(120)}, BigInt(100),
                                                   {{zv("y", {"'"}), 12}, {zv("x"), 10}}}),
              "search space is too big (~ 120, but current limit=100)\n\tx:10 y':12");
    // The newline and tab stay even when there are no variables to list. In the case before, y' is
    // given ahead of x but printed after it, so the text does not follow the order given.
    EXPECT_EQ(showSizeError(search(5, 1)), "search space is too big (~ 5, but current limit=1)\n\t");
}

TEST(ZMessages, SizeOrder) {
    const SizeError search5000 = search(5000, 0);
    const SizeError set1 = setSize(1, 0);
    const SizeError set5of10 = setSize(5, 10);
    const SizeError hugeOf1 = SizeError::SetSizeError{SizeEstimate::Huge{}, BigInt(1)};
    // The form decides before any number does: a search estimated at 5000 still sorts below a set
    // estimated at 1.
    EXPECT_LT(search5000, set1);
    // The estimate is compared before the limit, so 5 with limit 10 sorts below huge with limit 1.
    // The limit only breaks ties, as 10 against 11 does in the next check.
    EXPECT_LT(set5of10, hugeOf1);
    EXPECT_LT(set5of10, setSize(5, 11));
    // The number is too large for 64 bits, so it has to be parsed from decimal text. However large
    // an Approx is, it stays below Huge.
    EXPECT_LT(SizeEstimate(SizeEstimate::Approx{*BigInt::fromDecimal("99999999999999999999999")}),
              SizeEstimate(SizeEstimate::Huge{}));
    // With equal estimates and limits the variable lists decide, and a list that is a prefix of
    // another comes first.
    EXPECT_LT(SizeError(SizeError::SearchError{SizeEstimate::Huge{}, BigInt(1), {{zv("a"), 3}}}),
              SizeError(SizeError::SearchError{SizeEstimate::Huge{}, BigInt(1), {{zv("a"), 3}, {zv("a"), 1}}}));
    EXPECT_EQ(setSize(5, 10), setSize(5, 10));
    EXPECT_EQ(estimated(set5of10), SizeEstimate(SizeEstimate::Approx{BigInt(5)}));
    EXPECT_EQ(currlimit(search5000), BigInt(0));
}

// currsearch reads a field that only a SearchError has, so asking a SetSizeError for it ends the
// process instead of returning an empty list.
TEST(ZMessagesDeathTest, CurrsearchOfSetSize) {
    EXPECT_DEATH(currsearch(setSize(1, 2)), "No match in record selector currsearch");
}

TEST(ZMessages, PartsAndFormats) {
    const ErrorMsg parts{M::MStr{"a\"b"}, M::MNewLine{}, M::MExpr{num(-1)}, M::MPred{ztrue()},
                         M::MVars{{zv("x"), zv("y", {"'"})}}};
    EXPECT_EQ(showErrorMsg(parts),
              R"([MStr "a\"b",MNewLine,MExpr (ZInt (-1)),MPred (ZTrue {reason = []}),MVars [("x",[]),("y",["'"])]])");
    // The second argument is the precedence of the surrounding text. At 11 a part with an argument
    // gains parentheses, while a bare name such as MNewLine does not.
    EXPECT_EQ(showErrorMsgPart(M::MStr{"s"}, 11), R"((MStr "s"))");
    EXPECT_EQ(showErrorMsgPart(M::MNewLine{}, 11), "MNewLine");
    // format_msg gives the text as a reader should see it, with quotes and backslashes unescaped,
    // where showErrorMsg gives the quoted and escaped form.
    EXPECT_EQ(format_msg(M::MStr{"a\"b\\"}), "a\"b\\");
    EXPECT_EQ(format_msg(M::MNewLine{}), "\n");
    EXPECT_EQ(format_msg(M::MExpr{num(-1)}), "ZInt (-1)");
    EXPECT_EQ(format_msg(M::MPred{ztrue()}), "ZTrue {reason = []}");
    // A space goes before each variable and not between them, so an empty list gives an empty
    // string and x with y' gives " x y'".
    EXPECT_EQ(format_msg(M::MVars{{}}), "");
    EXPECT_EQ(format_msg(M::MVars{{zv("x"), zv("y", {"'"})}}), " x y'");
    EXPECT_EQ(format_syntax_error(ParseError{12, 0, ""}), "Line 12, Column 0: ");
    EXPECT_EQ(format_syntax_error(ParseError{2147483647, 0, "m"}), "Line 2147483647, Column 0: m");
    EXPECT_NE(M(M::MStr{"a"}), M(M::MStr{"b"}));
    EXPECT_EQ(M(M::MVars{{zv("x")}}), M(M::MVars{{zv("x")}}));
}

// ---------------------------------------------------------------------------
// Results

TEST(ZResults, ConstructorForms) {
    struct Case {
        std::string text, expected;
    };
    // The size error inside TooBig is printed as its plain sentence, without quotes or
    // parentheses, and the message list follows after one space. At precedence 11 the parentheses
    // go round the whole failure, and Fail, having no argument, stays bare.
    const Case cases[] = {
        {showZResult(ZResult<ZExpr>(Ok(num(1)))), "Ok (ZInt 1)"},
        {showZResult(ZResult<ZExpr>(Ok(num(1))), 11), "(Ok (ZInt 1))"},
        {showZResult(Ok(-4)), "Ok (-4)"},
        {showZResult(okUnit()), "Ok ()"},
        {showZResult(R(ZError::Fail{})), "Fail"},
        {showZResult(R(ZError::Fail{}), 11), "Fail"},
        {showZResult(R(ZError::TooBig{setSize(5, 3), {}})),
         "TooBig set is too big to enumerate (~ 5 but current limit=3) []"},
        {showZResult(R(ZError::TooBig{search(5, 3), {M::MNewLine{}}}), 11),
         "(TooBig search space is too big (~ 5, but current limit=3)\n\t [MNewLine])"},
        {showZResult(R(undefined("u"))), R"(Undefined [MStr "u"])"},
        {showZResult(R(ZError::SyntaxErrors{{ParseError{-1, 7, "m\n"}, ParseError{0, 0, "ambiguous parse!"}}})),
         R"(SyntaxErrors [(-1,7,"m\n"),(0,0,"ambiguous parse!")])"},
        {showZResult(ZResult<List<ZPara>>(Ok(List<ZPara>{ZPara::CTheory{"T"}}))), R"(Ok [CTheory "T"])"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(ZResults, ChainingAndCombinators) {
    const R ok = Ok(2);
    const R und = undefined("a");
    auto twice = [](int x) { return Ok(2 * x); };
    EXPECT_EQ(andThen(ok, twice), Ok(4));
    EXPECT_EQ(andThen(und, twice), und);
    // A failure passes to a step of another value type unchanged.
    const ZResult<std::string> s = andThen(und, [](int) { return Ok(std::string("never")); });
    // sameError carries the failure over to a result with a string value, which is needed because
    // the two result types cannot be compared directly.
    EXPECT_EQ(s, ZResult<std::string>(sameError(und)));
    EXPECT_EQ(andThen(R(ZError::Fail{}), twice), R(ZError::Fail{}));
    EXPECT_EQ(mapOk([](int x) { return x + 1; }, ok), Ok(3));
    EXPECT_EQ(mapOk([](int x) { return x + 1; }, und), und);
    EXPECT_EQ(okApplyTo(ZResult<Fn>(Ok(Fn([](int x) { return -x; }))), 5), Ok(-5));
    // The failure is returned without any function being called on 5.
    EXPECT_EQ(okApplyTo(ZResult<Fn>(impossible("p")), 5), R(impossible("p")));

    EXPECT_TRUE(isOk(ok));
    EXPECT_FALSE(notOk(ok));
    EXPECT_TRUE(notOk(und));
    EXPECT_TRUE(isUndef(und));
    EXPECT_FALSE(isUndef(R(impossible("p"))));
    EXPECT_EQ(fromOk(ok), 2);

    // orError: x when r is Ok, even when x is a failure.
    EXPECT_EQ(orError(R(illFormed("x")), ZResult<std::string>(Ok(std::string("any")))), R(illFormed("x")));
    EXPECT_EQ(orError(ok, ZResult<std::string>(tooBig(setSize(1, 0), "m"))), R(tooBig(setSize(1, 0), "m")));

    // applyOk.
    const ZResult<Fn> f = Ok(Fn([](int x) { return x * 10; }));
    EXPECT_EQ(applyOk(f, ok), Ok(20));
    EXPECT_EQ(applyOk(f, und), und);
    // When only one side has failed, its message is kept as it is. The joining text appears only
    // when both sides have failed.
    EXPECT_EQ(applyOk(ZResult<Fn>(sameError(und)), ok), und);
    const R both = applyOk(ZResult<Fn>(undefined("a")), R(undefined("b")));
    // Two failures of the same kind join their message lists, first operand first, with a newline
    // part and "and: " between them.
    EXPECT_EQ(both, R(ZError::Undefined{{M::MStr{"a"}, M::MNewLine{}, M::MStr{"and: "}, M::MStr{"b"}}}));
    EXPECT_EQ(error_message(both), "Undefined result: a\nand: b");
}

TEST(ZResults, MergeErrors) {
    const ZError s1 = syntax(1, "one"), s2 = syntax(2, "two");
    const ZError u = undefined("u"), i = impossible("i"), f = illFormed("f"), fail = ZError::Fail{};
    const ZError tSet = tooBig(setSize(1, 0), "set"), tSearch = tooBig(search(9, 0), "search");
    const R ok = Ok(1);
    // The first member is a plain ZError because mergeErrors dies when its first argument is Ok.
    // The second is a full result, since an Ok there is allowed and leaves the first failure
    // standing.
    struct Case {
        ZError e1;
        R e2;
        ZError expected;
    };
    // Syntax errors outrank IllFormed, which outranks Impossible, which outranks the rest. Among
    // Undefined, TooBig and Fail the first one given wins, except that two TooBig failures are
    // settled by the order of their size errors. So tSet with tSearch gives tSearch, while two
    // equal sizes keep the message "first".
    const Case cases[] = {
        {s1, R(s2), ZError::SyntaxErrors{{ParseError{1, 1, "one"}, ParseError{2, 1, "two"}}}},  // 1
        {s1, R(f), s1},                                                                        // 2
        {s1, ok, s1},
        {u, R(s2), s2},         // 4
        {i, R(f), f},           // 6
        {f, R(s2), s2},         // 4 before 5
        {f, R(i), f},           // 5
        {i, R(u), i},           // 7
        {tSet, R(i), i},        // 8
        {u, R(tSet), u},        // 10
        {tSet, R(u), tSet},     // 10
        {u, ok, u},             // 10
        {tSet, R(tSearch), tSearch},  // 9: every SearchError before every SetSizeError
        {tooBig(setSize(1, 0), "first"), R(tooBig(setSize(1, 0), "second")), tooBig(setSize(1, 0), "first")},
        {fail, R(u), fail},     // a Fail first is carried like any other failure
        {fail, R(s2), s2},
        {fail, R(i), i},
        {u, R(fail), u},
        {tSet, R(fail), tSet},
    };
    // A failing row prints both inputs, since the loop would otherwise not show which row it was.
    for (const Case& c : cases)
        EXPECT_EQ(mergeErrors(R(c.e1), c.e2), c.expected)
            << showZResult(R(c.e1)) << " with " << showZResult(c.e2);
}

TEST(ZResults, ContextAndMessages) {
    // New context goes after the parts already there. Syntax errors, Fail and Ok have no such
    // message list and come back unchanged.
    EXPECT_EQ(error_context(R(tooBig(setSize(5, 3), "a")), {M::MStr{"b"}}),
              R(ZError::TooBig{setSize(5, 3), {M::MStr{"a"}, M::MStr{"b"}}}));
    EXPECT_EQ(error_context(R(syntax(1, "s")), {M::MStr{"b"}}), R(syntax(1, "s")));
    EXPECT_EQ(error_context(R(Ok(3)), {M::MStr{"b"}}), Ok(3));
    EXPECT_EQ(error_context(R(ZError::Fail{}), {M::MStr{"b"}}), R(ZError::Fail{}));
    EXPECT_EQ(error_context(R(illFormed("x")), {M::MNewLine{}}), R(ZError::IllFormed{{M::MStr{"x"}, M::MNewLine{}}}));

    struct Case {
        R r;
        std::string expected;
    };
    // Some prefixes come from the constructor and some from error_message. For asserterror,
    // "Internal evaluator error: " is stored in the message and "Problem: " is added on display.
    // Several syntax errors give one line each with no newline at the end, so an empty list gives
    // an empty string.
    const Case cases[] = {
        {sameError(typecheck(false, "t")), "Type Error: Type Error: t"},
        {sameError(misccheck(false, "m")), "Type Error: m"},
        {asserterror("a"), "Problem: Internal evaluator error: a"},
        {sameError(assertcheck(false, "a")), "Problem: Internal evaluator error: a"},
        {undef(num(1)), "Undefined result: ZInt 1"},
        {zfail("f"), "Problem: f"},
        {setsizeerror(SizeEstimate::Huge{}, 1000, {}),
         "Problem: set is too big to enumerate (~ huge but current limit=1000) "},
        {searcherror(SizeEstimate::Approx{BigInt(3)}, 2, {{zv("v"), 3}}, {M::MStr{"!"}}),
         "Problem: search space is too big (~ 3, but current limit=2)\n\tv:3 !"},
        {R(ZError::SyntaxErrors{{ParseError{3, 7, "m"}, ParseError{0, 0, "ambiguous parse!"}}}),
         "Syntax Error: Line 3, Column 7: m\nSyntax Error: Line 0, Column 0: ambiguous parse!"},
        {R(ZError::SyntaxErrors{}), ""},
        {R(ZError::Fail{}), "fail"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_message(c.r), c.expected);

    EXPECT_EQ(asserterror("a"), ZError(ZError::Impossible{{M::MStr{"Internal evaluator error: a"}}}));
    // When the condition holds, the text is dropped and the result is the unit Ok.
    EXPECT_EQ(typecheck(true, "t"), okUnit());
    EXPECT_EQ(misccheck(true, "t"), okUnit());
    EXPECT_EQ(assertcheck(true, "t"), okUnit());
}

// Each of these accepts just one side: fromOk needs an Ok, and the other three need a failure,
// which for mergeErrors means its first argument.
TEST(ZResultsDeathTest, PartialOperations) {
    const R ok = Ok(1);
    EXPECT_DEATH(fromOk(R(undefined("u"))), "fromOk");
    EXPECT_DEATH(sameError(ok), "sameError applied to Ok");
    EXPECT_DEATH(mergeErrors(ok, R(undefined("u"))), "mergeErrors applied to Ok");
    EXPECT_DEATH(error_message(ok), "error_message applied to Ok");
}
