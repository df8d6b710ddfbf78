// Token primitives, fixed-token parsers, the type grammar and the term
// grammar: results, failure positions and expected-item labels.
#include <gtest/gtest.h>

#include <cstring>

#include "syntax/Infix.h"
#include "test_read_util.h"

namespace pel {
namespace {

using namespace rtest;
using K = TokKind;

// Drives the token, type, term and fixity readers and compares what comes back with exact trees,
// positions and messages. Text is cut by termToks or typeToks into positioned tokens, a parser
// runs over them, and its result is turned into text for comparison. whole and wholeType insist
// that the input is used up, while runOn lets a parser stop early and reports how many tokens it
// took. Term tests share one constant context, built from testPrecs on the first call, and the
// level numbers in the expected trees depend on it. The nesting tests generate their input by
// repetition around kMaxTermDepth.
const SyntaxCtxt& ctx() {
    static const SyntaxCtxt c(testPrecs(), LPTree());
    return c;
}

// A whole term: parseTEP, then the end of the input.
std::string whole(std::string_view text, const SyntaxCtxt& c = ctx()) {
    // The span below refers to this list without owning it, so the list has to outlive the run.
    const PosTokens ts = termToks(text);
    auto r = runParser(std::span<const PosToken>(ts), SourcePos(), [&](TokenState& st) -> std::optional<TEP> {
        auto t = parseTEP(st, c);
        if (!t) return std::nullopt;
        // Both checks are needed. A name takes the end token that follows it, so the input may
        // already be used up, and eofile would then fail; in other cases the end token is still
        // waiting.
        if (!st.atEnd() && !eofile(st)) return std::nullopt;
        return t;
    });
    // Success and failure both become text here, a failure starting with "FAIL" and its position,
    // so that one string comparison covers either.
    return shown(r);
}

std::string wholeType(std::string_view text) {
    const PosTokens ts = typeToks(text);
    auto r = runParser(std::span<const PosToken>(ts), SourcePos(), [&](TokenState& st) -> std::optional<TEP> {
        auto t = tepType(st);
        if (!t) return std::nullopt;
        // The same two-way end check as in whole, for the same reason.
        if (!st.atEnd() && !eofile(st)) return std::nullopt;
        return t;
    });
    return shown(r);
}

// ---- Token primitives --------------------------------------------------------------------

TEST(ReadPrimitives, NameRefusesKeywordWithItsDisplayText) {
    const PosTokens ts{tok(K::TKey, "forall", 1, 7), tok(K::TEOF, "", 1, 13)};
    auto o = runOn(ts, p_name);
    EXPECT_FALSE(o.value);
    EXPECT_EQ(o.consumed, 0u);
    const ReadError e = o.error;
    // The kind is shown ahead of the quoted text: K for a keyword here, S and KS for the two
    // symbol kinds further down, and no letter for a name.
    EXPECT_EQ(e.unexpected, "K'forall'");
    EXPECT_EQ(e.expected, std::vector<std::string>{"name"});
    EXPECT_EQ(cShowPos(e.pos), "(1,7)");
}

TEST(ReadPrimitives, TokenKindsAcceptedByEachPrimitive) {
    struct Case {
        // The flags say which of the three primitives takes the token. p_namesym covers names,
        // keywords and both symbol kinds; p_name is limited to names and p_asym to symbols.
        TextToken t;
        bool namesym, name, asym;
    };
    const Case cases[] = {
        {{K::TName, "x"}, true, true, false},    {{K::TKey, "forall"}, true, false, false},
        {{K::TSym, "+"}, true, false, true},     {{K::TKSym, "|->"}, true, false, true},
        {{K::TStr, "s"}, false, false, false},   {{K::TNum, "1"}, false, false, false},
        {{K::TWht, " "}, false, false, false},   {{K::TLQt, ""}, false, false, false},
        {{K::TSep, ""}, false, false, false},    {{K::TEOF, ""}, false, false, false},
    };
    for (const Case& c : cases) {
        const PosTokens ts{PosToken{SourcePos(), c.t}};
        // Each primitive gets its own run over the one-token list, so an earlier acceptance cannot
        // use up the token.
        EXPECT_EQ(runOn(ts, p_namesym).value.has_value(), c.namesym) << showToken(c.t);
        EXPECT_EQ(runOn(ts, p_name).value.has_value(), c.name) << showToken(c.t);
        EXPECT_EQ(runOn(ts, p_asym).value.has_value(), c.asym) << showToken(c.t);
        if (c.namesym) {
            EXPECT_EQ(*runOn(ts, p_namesym).value, c.t.text);
        }
    }
    EXPECT_EQ(runOn(PosTokens{tok(K::TLQt)}, p_lquote).value, Unit{});
    // A string token yields the same TEPname node as a name, with its blank kept, so the tree
    // alone does not tell the two apart.
    EXPECT_EQ(*runOn(PosTokens{tok(K::TStr, "a b")}, strng).value, TEP(TEP::TEPname{"a b"}));
}

TEST(ReadPrimitives, NumbersAndTheirRange) {
    // Gives an optional, so a refused number would compare unequal instead of stopping the test.
    auto numOf = [](const char* text) { return runOn(PosTokens{tok(K::TNum, text)}, p_num).value; };
    EXPECT_EQ(numOf("-12"), -12);
    EXPECT_EQ(numOf("007"), 7);
    EXPECT_EQ(numOf("2147483647"), 2147483647);
    // INT32_MIN is written here because 2147483648 does not fit an int, so the negated literal
    // would have a wider type.
    EXPECT_EQ(numOf("-2147483648"), INT32_MIN);
    EXPECT_EQ(*runOn(PosTokens{tok(K::TNum, "-12")}, num).value, TEP(TEP::TEPnum{-12}));

    // Out of range: refused, nothing consumed, a message saying why.
    for (const char* big : {"4294967297", "2147483648", "-2147483649", "99999999999999999999999"}) {
        // The samples catch different shortcuts. 4294967297 is 2^32 + 1 and would turn into 1 if
        // it were cut to 32 bits, the next two lie one past either end of the range, and the last
        // one does not fit 64 bits either.
        auto o = runOn(PosTokens{tok(K::TNum, big), tok(K::TEOF)}, p_num);
        EXPECT_FALSE(o.value) << big;
        EXPECT_EQ(o.consumed, 0u);
        const ReadError e = o.error;
        ASSERT_EQ(e.messages.size(), 1u);
        EXPECT_EQ(e.messages[0],
                  std::string("number ") + big + " is out of range: numbers lie between -2147483648 and 2147483647");
    }
    // In a term the message reaches the caller.
    EXPECT_EQ(whole("x 4294967297"),
              "FAIL (1,4): unexpected (4294967297); expecting whitespace, end-of-file, invalid lang. syntax, "
              "left-br.(, left-br.[[, left-br.{, left-br.[, keyword.forall, keyword.exists, keyword.exists1, "
              "keyword.Forall, keyword.Exists, keyword.fun, keyword.rec, left-br.|:, name or operator; "
              "number 4294967297 is out of range: numbers lie between -2147483648 and 2147483647");
}

TEST(ReadPrimitives, EndOfInputAndWhiteSpaceSkip) {
    const PosTokens ts{tok(K::TEOF, "", 2, 5)};
    // One state is kept for both calls, because the second must see what the first left behind.
    TokenState st(ts, SourcePos());
    EXPECT_TRUE(eofile(st));
    EXPECT_EQ(st.position().line, 2);
    // No token is left now, so the failure is an unexpected end, reported at the position of the
    // last token taken.
    EXPECT_FALSE(eofile(st));
    const ReadError e = st.error();
    EXPECT_TRUE(e.unexpectedEnd);
    EXPECT_EQ(cShowPos(e.pos), "(2,5)");

    // name takes a following TEOF, or one white-space token (leaving TEOF).
    EXPECT_EQ(runOn(PosTokens{tok(K::TName, "x"), tok(K::TEOF)}, name).consumed, 2u);
    EXPECT_EQ(runOn(PosTokens{tok(K::TName, "x"), tok(K::TWht, " "), tok(K::TEOF)}, name).consumed, 2u);
}

// ---- Fixed-token parsers -------------------------------------------------------------------

TEST(ReadFixedTokens, KindsAndLabels) {
    // The two tokens have the right text but the wrong kind: colon wants a key symbol and
    // semicolon a plain symbol. The label names the wanted kind, which is how a reader of the
    // message can tell.
    const PosTokens colonSym{tok(K::TSym, ":")}, semiKSym{tok(K::TKSym, ";")};
    EXPECT_FALSE(runOn(colonSym, colon).value);
    EXPECT_EQ(runOn(colonSym, colon).error.expected, std::vector<std::string>{"keysymbol.:"});
    EXPECT_FALSE(runOn(semiKSym, semicolon).value);
    EXPECT_EQ(runOn(semiKSym, semicolon).error.expected, std::vector<std::string>{"symbol.;"});
    // tcolon, used for comparison with colon above, goes by the text and accepts these four kinds
    // alike.
    for (K k : {K::TSym, K::TKSym, K::TName, K::TKey}) EXPECT_TRUE(runOn(PosTokens{tok(k, ":")}, tcolon).value);
    // The product sign is the letter x, which arrives as a name, so a type variable of that name
    // would be taken for the sign here.
    EXPECT_TRUE(runOn(PosTokens{tok(K::TName, "x")}, tprod).value);
    EXPECT_EQ(runOn(PosTokens{tok(K::TName, "y")}, tprod).error.expected,
              std::vector<std::string>{"the-token:x"});
    EXPECT_EQ(runOn(PosTokens{tok(K::TKSym, "(")}, rbr).error.expected, std::vector<std::string>{"right-br.)"});
    // Negation is matched as a name token; the same character as a symbol token is refused.
    EXPECT_TRUE(runOn(PosTokens{tok(K::TName, "~")}, lnot).value);
    EXPECT_FALSE(runOn(PosTokens{tok(K::TSym, "~")}, lnot).value);
}

TEST(ReadFixedTokens, Quantifiers) {
    EXPECT_EQ(runOn(PosTokens{tok(K::TKey, "exists1")}, quant).value, "exists1");
    // The text is right but the kind is not: a plain name spelled like a quantifier is refused
    // without being consumed.
    auto o = runOn(PosTokens{tok(K::TName, "forall")}, quant);
    EXPECT_FALSE(o.value);
    EXPECT_EQ(o.consumed, 0u);
    EXPECT_EQ(o.error.expected,
              (std::vector<std::string>{"keyword.forall", "keyword.exists", "keyword.exists1", "keyword.Forall",
                                        "keyword.Exists", "keyword.fun", "keyword.rec"}));
}

TEST(ReadFixedTokens, QuantifierVariableLists) {
    struct Case {
        const char* text;
        const char* vars;
        // Counts tokens and not characters: "x, y; xs, ys" has seven, and the end token makes
        // eight.
        std::size_t consumed;
    };
    // A list that breaks off is given back whole. In "x, 3" the comma has no name after it, so
    // even x is returned and nothing is consumed. In "x; 3" the first list was complete, so x
    // stays and reading stops before the semicolon.
    const Case cases[] = {
        {"x, y; xs, ys", "TEPqvars [\"x\",\"y\"] [\"xs\",\"ys\"]", 8},  // the end token too
        {"; s", "TEPqvars [] [\"s\"]", 3},
        {"@", "TEPqvars [] []", 0},
        {"x, 3", "TEPqvars [] []", 0},
        {"x; 3", "TEPqvars [\"x\"] []", 1},
    };
    for (const Case& c : cases) {
        const PosTokens ts = termToks(c.text);
        auto o = runOn(ts, [](TokenState& s) { return parseQVars(s, ctx()); });
        // The parser succeeds in all five rows, with empty lists where no names can be read, so
        // the consumed count is what shows how far it got.
        ASSERT_TRUE(o.value) << c.text;
        EXPECT_EQ(showTEP(0, *o.value), c.vars) << c.text;
        EXPECT_EQ(o.consumed, c.consumed) << c.text;
    }
}

TEST(ReadFixedTokens, OperatorTableLevels) {
    // The five operators have four different numbers, with "+" and "-" sharing 250, so four levels
    // must come out.
    const PrecTable t = lbuild(TrieEntries<Precs>{{"+", {250, Assoc::AssocLeft}},
                                                  {"-", {250, Assoc::AssocLeft}},
                                                  {"*", {260, Assoc::AssocLeft}},
                                                  {"==", {20, Assoc::AssocNone}},
                                                  {"!", {0, Assoc::AssocNone}}});
    // Levels run from the tightest number to the loosest: 260, 250, 20, 0. An operator with number
    // 0 keeps a level of its own.
    const InfixTable ops = tepOperators(t);
    std::vector<std::vector<std::string>> levels;
    for (int k = 0; k < ops.levelCount(); ++k) {
        levels.emplace_back();
        // A level holds ids, which are turned back into operator texts for the comparison.
        for (int id : ops.level(k)) levels.back().push_back(ops.op(id).key);
    }
    EXPECT_EQ(levels, (std::vector<std::vector<std::string>>{{"*"}, {"-", "+"}, {"=="}, {"!"}}));
    // An empty table still gives one level, so code that walks the levels cannot count on finding
    // an operator in them.
    EXPECT_EQ(tepOperators(PrecTable()).levelCount(), 1);
}

// ---- Types -------------------------------------------------------------------------------

TEST(ReadTypes, Forms) {
    struct Case {
        const char* text;
        const char* tree;
    };
    // Arrows group to the right and bind more loosely than the product. A product without brackets
    // is one flat list, so "A x B x Z" has three parts, while "(A x B) x Z" has two. The suffixes
    // bind tighter than P, which makes "P A*" a set of sequences, and they stack outwards, so in
    // "A*+" the plus wraps the star. A free type ends at its full stop, and a constructor's
    // argument may be an arrow type without brackets.
    const Case cases[] = {
        {"B", "TEPname \"B\""},
        {"A", "TEPname \"A\""},
        {"?", "TEPname \"?\""},
        {"A -> B -> Z", "TEPtfun (TEPname \"A\") (TEPtfun (TEPname \"B\") (TEPname \"Z\"))"},
        {"(A -> B) -> Z", "TEPtfun (TEPtfun (TEPname \"A\") (TEPname \"B\")) (TEPname \"Z\")"},
        {"A -+> B -> Z", "TEPtmap (TEPname \"A\") (TEPtfun (TEPname \"B\") (TEPname \"Z\"))"},
        {"A -~> B", "TEPtpfun (TEPname \"A\") (TEPname \"B\")"},
        {"A x B x Z", "TEPtprod [TEPname \"A\",TEPname \"B\",TEPname \"Z\"]"},
        {"(A x B) x Z", "TEPtprod [TEPtprod [TEPname \"A\",TEPname \"B\"],TEPname \"Z\"]"},
        {"A x B -> Z", "TEPtfun (TEPtprod [TEPname \"A\",TEPname \"B\"]) (TEPname \"Z\")"},
        {"P P A", "TEPtset (TEPtset (TEPname \"A\"))"},
        {"P A*", "TEPtset (TEPtseq (TEPname \"A\"))"},
        {"A*+", "TEPtseqp (TEPtseq (TEPname \"A\"))"},
        {"T @ leaf | node T Z T.",
         "TEPtfree \"T\" [(\"leaf\",[]),(\"node\",[TEPname \"T\",TEPname \"Z\",TEPname \"T\"])]"},
        {"T @ .", "TEPtfree \"T\" []"},
        {"T @ cons A -> C.", "TEPtfree \"T\" [(\"cons\",[TEPtfun (TEPname \"A\") (TEPname \"C\")])]"},
        // The environment type, as keyword or as name.
        {"ENV", "TEPname \"ENV\""},
        {"P ENV -> ENV", "TEPtfun (TEPtset (TEPname \"ENV\")) (TEPname \"ENV\")"},
    };
    for (const Case& c : cases) EXPECT_EQ(wholeType(c.text), c.tree) << c.text;
    // "ENV" arriving as a plain name (inside a term) reads the same way.
    EXPECT_EQ(shown(readType(termToks("ENV"))), "TEPname \"ENV\"");
}

TEST(ReadTypes, Failures) {
    // Inside a free type's clauses: reported at the type's name.
    EXPECT_EQ(wholeType("T @ leaf | node").substr(0, 13), "FAIL (1,2): u");
    // An arrow without a right side is left unread.
    const PosTokens ts = typeToks("A ->");
    // runOn is used here to see where the type itself ends, which wholeType would hide behind its
    // demand for the end of input.
    auto o = runOn(ts, tepType);
    ASSERT_TRUE(o.value);
    EXPECT_EQ(showTEP(0, *o.value), "TEPname \"A\"");
    EXPECT_EQ(o.consumed, 1u);
    // The type stops after A, so it is the end check that refuses the arrow, and the position is
    // the arrow's.
    EXPECT_EQ(wholeType("A ->").substr(0, 12), "FAIL (1,4): ");
    EXPECT_EQ(wholeType("()").substr(0, 12), "FAIL (1,2): ");
    // A product sign behaves differently from the arrow: it is not given back, so the failure lies
    // at the end of the text and lists what can start a type.
    EXPECT_EQ(wholeType("A x"), "FAIL (1,4): unexpected end of input; expecting the-token:P, the-token:?, "
                                "the-token:B, the-token:Z, the-token:ENV, the-token:( or name");
}

// ---- Terms ---------------------------------------------------------------------------------

TEST(ReadTerms, Forms) {
    struct Case {
        const char* text;
        // Parts left out of the text show up here. "{x @ e}" gets the predicate TRUE, "{x | P}"
        // gets TEPnull for its expression, and a quantifier without a range gets TEPnull for that
        // range.
        const char* tree;
    };
    // Neighbouring factors form one TEPfactor list, and this binds tighter than the infix
    // operators, so "f x + g y" adds two applications. Blanks decide how a minus is read: "x - 1"
    // is a subtraction, "x -1" has the number -1 as a second factor, and "a-b" yields the name neg
    // between a and b. A quantifier's body runs as far right as it can, so brackets are needed to
    // end it before an operator. Brackets around one term leave no node, whereas a comma makes a
    // TEPprod.
    const Case cases[] = {
        {"a", "TEPname \"a\""},
        {"a b c", "TEPfactor [TEPname \"a\",TEPname \"b\",TEPname \"c\"]"},
        {"(a)", "TEPname \"a\""},
        {"(a, b)", "TEPprod [TEPname \"a\",TEPname \"b\"]"},
        {"a + b * c", "TEPinfix 250 \"+\" (TEPname \"a\") (TEPinfix 260 \"*\" (TEPname \"b\") (TEPname \"c\"))"},
        {"a * b + c", "TEPinfix 250 \"+\" (TEPinfix 260 \"*\" (TEPname \"a\") (TEPname \"b\")) (TEPname \"c\")"},
        {"a + b + c", "TEPinfix 250 \"+\" (TEPinfix 250 \"+\" (TEPname \"a\") (TEPname \"b\")) (TEPname \"c\")"},
        {"a ^ b ^ c", "TEPinfix 270 \"^\" (TEPname \"a\") (TEPinfix 270 \"^\" (TEPname \"b\") (TEPname \"c\"))"},
        {"a - b + c", "TEPinfix 250 \"+\" (TEPinfix 250 \"-\" (TEPname \"a\") (TEPname \"b\")) (TEPname \"c\")"},
        {"a + b ^ c ^ d + e",
         "TEPinfix 250 \"+\" (TEPinfix 250 \"+\" (TEPname \"a\") (TEPinfix 270 \"^\" (TEPname \"b\") "
         "(TEPinfix 270 \"^\" (TEPname \"c\") (TEPname \"d\")))) (TEPname \"e\")"},
        {"P => Q => R",
         "TEPinfix 30 \"=>\" (TEPname \"P\") (TEPinfix 30 \"=>\" (TEPname \"Q\") (TEPname \"R\"))"},
        {"f x + g y",
         "TEPinfix 250 \"+\" (TEPfactor [TEPname \"f\",TEPname \"x\"]) (TEPfactor [TEPname \"g\",TEPname \"y\"])"},
        {"x -1", "TEPfactor [TEPname \"x\",TEPnum (-1)]"},
        {"x - 1", "TEPinfix 250 \"-\" (TEPname \"x\") (TEPnum 1)"},
        {"a-b", "TEPfactor [TEPname \"a\",TEPname \"neg\",TEPname \"b\"]"},
        // A lone "-" where a factor starts is the function of unary minus.
        {"- x", "TEPfactor [TEPname \"-\",TEPname \"x\"]"},
        {"-x", "TEPfactor [TEPname \"neg\",TEPname \"x\"]"},
        {"- 5", "TEPfactor [TEPname \"-\",TEPnum 5]"},
        {"- x * y", "TEPinfix 260 \"*\" (TEPfactor [TEPname \"-\",TEPname \"x\"]) (TEPname \"y\")"},
        {"a - - b", "TEPinfix 250 \"-\" (TEPname \"a\") (TEPfactor [TEPname \"-\",TEPname \"b\"])"},
        {"- (a + b)", "TEPfactor [TEPname \"-\",TEPinfix 250 \"+\" (TEPname \"a\") (TEPname \"b\")]"},
        {"{}", "TEPset []"},
        {"{a}", "TEPset [TEPname \"a\"]"},
        {"{a, b, c}", "TEPset [TEPname \"a\",TEPname \"b\",TEPname \"c\"]"},
        {"{a |-> b, c |-> d}", "TEPmap [(TEPname \"a\",TEPname \"b\"),(TEPname \"c\",TEPname \"d\")]"},
        {"{x, y; s | P @ e}", "TEPsetc [\"x\",\"y\"] [\"s\"] (TEPname \"P\") (TEPname \"e\")"},
        {"{x @ e}", "TEPsetc [\"x\"] [] (TEPname \"TRUE\") (TEPname \"e\")"},
        {"{x | P}", "TEPsetc [\"x\"] [] (TEPname \"P\") TEPnull"},
        {"{ | P }", "TEPsetc [] [] (TEPname \"P\") TEPnull"},
        {"[]", "TEPseq []"},
        {"[a, b]", "TEPseq [TEPname \"a\",TEPname \"b\"]"},
        {"[e, f // x, y]", "TEPsub [TEPname \"e\",TEPname \"f\"] [\"x\",\"y\"]"},
        {"[e // x, y]", "TEPsub [TEPname \"e\"] [\"x\",\"y\"]"},
        {"P [e // x]", "TEPfactor [TEPname \"P\",TEPsub [TEPname \"e\"] [\"x\"]]"},
        {"[[P]]", "TEPuniv (TEPname \"P\")"},
        {"[ [a] ]", "TEPseq [TEPseq [TEPname \"a\"]]"},
        {"forall x @ P", "TEPbind \"forall\" [\"x\"] [] TEPnull (TEPname \"P\")"},
        {"exists x, y; s | R @ P", "TEPbind \"exists\" [\"x\",\"y\"] [\"s\"] (TEPname \"R\") (TEPname \"P\")"},
        {"forall @ P", "TEPbind \"forall\" [] [] TEPnull (TEPname \"P\")"},
        {"forall x @ P /\\ Q",
         "TEPbind \"forall\" [\"x\"] [] TEPnull (TEPinfix 80 \"/\\\\\" (TEPname \"P\") (TEPname \"Q\"))"},
        {"(forall x @ P) /\\ Q",
         "TEPinfix 80 \"/\\\\\" (TEPbind \"forall\" [\"x\"] [] TEPnull (TEPname \"P\")) (TEPname \"Q\")"},
        {"x |: Z :|", "TEPfactor [TEPname \"x\",TEPtype (TEPname \"Z\")]"},
        {"~ P \\/ Q", "TEPinfix 60 \"\\\\/\" (TEPfactor [TEPname \"~\",TEPname \"P\"]) (TEPname \"Q\")"},
    };
    for (const Case& c : cases) EXPECT_EQ(whole(c.text), c.tree) << c.text;
}

// A token's column in these failures is one more than its place in the line counted from 1. In "a
// + )" the bracket is the fifth character and the failure is at 6. A form that fails inside its
// brackets or after its quantifier is reported at its opening token, hence the many rows at (1,2).
TEST(ReadTerms, FailurePositions) {
    struct Case {
        const char* text;
        const char* at;  // the position the failure is reported at
    };
    const Case cases[] = {
        {"()", "(1,2)"},
        {"{a |-> b, c}", "(1,2)"},     // at "{"
        {"[ // x]", "(1,2)"},          // at "["
        {"[P /// x]", "(1,2)"},
        {"[x | P @ e]", "(1,2)"},
        {"{{ a }}", "(1,2)"},
        {"[[a], b]", "(1,2)"},         // "[[" is one token
        {"forall x P", "(1,2)"},       // at "forall"
        {"\"s\"", "(1,2)"},
        {"", "(1,1)"},
        {"a +", "(1,4)"},              // a missing operand: where it occurs
        {"a + )", "(1,6)"},
        {"(a + b", "(1,2)"},
    };
    for (const Case& c : cases) {
        const std::string r = whole(c.text);
        // Five is the length of "FAIL ". The closing bracket belongs to the compared part, so
        // (1,2) cannot match (1,20) by accident.
        EXPECT_EQ(r.substr(0, 5 + std::strlen(c.at)), std::string("FAIL ") + c.at) << c.text << ": " << r;
    }
}

TEST(ReadTerms, ExpectedItemsAfterAnOperand) {
    EXPECT_EQ(whole("a )"),
              "FAIL (1,4): unexpected KS')'; expecting whitespace, end-of-file, invalid lang. syntax, left-br.(, "
              "left-br.[[, left-br.{, left-br.[, keyword.forall, keyword.exists, keyword.exists1, keyword.Forall, "
              "keyword.Exists, keyword.fun, keyword.rec, left-br.|:, name, number or operator");
    // Inside a bracket form the failure moves to the bracket but names the
    // token where reading stopped.
    const std::string r = whole("{a |-> b, c}");
    // Position and token come from different places: column 2 is the opening brace, while the
    // closing brace is where c was found to have no arrow after it.
    EXPECT_EQ(r.substr(0, 32), "FAIL (1,2): unexpected KS'}'; ex") << r;
    EXPECT_NE(r.find("keysymbol.|->"), std::string::npos) << r;
}

TEST(ReadTerms, AmbiguousAssociativity) {
    struct Case {
        const char* text;
        const char* at;
        const char* msg;
    };
    // The operators in a row share a level but cannot be grouped together. The position is that of
    // the second operator, and the message names the associativity of that operator: in "a + b <+
    // c" it is the right associative "<+" at the seventh character, so column 8.
    const Case cases[] = {
        {"a + b <+ c", "(1,8)", "ambiguous use of a right associative operator"},
        {"a <+ b + c", "(1,9)", "ambiguous use of a left associative operator"},
        {"a <> b <> c", "(1,9)", "ambiguous use of a non associative operator"},
        {"a <> b + c", "(1,9)", "ambiguous use of a left associative operator"},
        {"a + b <> c", "(1,8)", "ambiguous use of a non associative operator"},
        {"a = b = c", "(1,8)", "ambiguous use of a non associative operator"},
    };
    for (const Case& c : cases) {
        const std::string r = whole(c.text);
        EXPECT_EQ(r.substr(0, 5 + std::strlen(c.at)), std::string("FAIL ") + c.at) << c.text << ": " << r;
        // The message is compared from the end of the string, since the list of expected items
        // stands before it.
        EXPECT_EQ(r.substr(r.size() - std::strlen(c.msg)), c.msg) << c.text << ": " << r;
    }
    // The term itself ends before the operator left unread.
    const PosTokens ts = termToks("a + b <+ c");
    // parseTEP itself succeeds here with three tokens, a, + and b. The failure in the table above
    // arises when whole then asks for the end of the input.
    auto o = runOn(ts, [](TokenState& s) { return parseTEP(s, ctx()); });
    ASSERT_TRUE(o.value);
    EXPECT_EQ(showTEP(0, *o.value), "TEPinfix 250 \"+\" (TEPname \"a\") (TEPname \"b\")");
    EXPECT_EQ(o.consumed, 3u);
    // Mixed operators of different levels are no conflict.
    EXPECT_EQ(whole("a + b = c <> d").substr(0, 9), "TEPinfix ");
    // The equals sign occurs once, and the sums on its two sides are read separately, so neither
    // counts as a second use.
    EXPECT_EQ(whole("a + b = c + d").substr(0, 9), "TEPinfix ");
}

TEST(ReadTerms, EmptyPrecedenceTableHasNoOperators) {
    // A default context has no operator table, so the plus below is just a symbol that cannot
    // continue the term.
    const SyntaxCtxt none;
    EXPECT_EQ(whole("a", none), "TEPname \"a\"");
    const std::string r = whole("a + b", none);
    EXPECT_EQ(r.substr(0, 30), "FAIL (1,4): unexpected S'+'; e");
    // The label must go too: offering an operator in the message would mislead when none is
    // defined.
    EXPECT_EQ(r.find("operator"), std::string::npos) << r;
}

// ---- Nesting limits: a clear failure, never a stack overflow ----------------------------------

std::string nested(const std::string& open, const std::string& inner, const std::string& close, int n) {
    // The opening and closing strings are repeated equally often, and a caller can pass an empty
    // one to get an unclosed or a one-sided form.
    std::string s;
    for (int k = 0; k < n; ++k) s += open;
    s += inner;
    for (int k = 0; k < n; ++k) s += close;
    return s;
}

bool failsWithNesting(const std::string& r) {
    // rfind with position 0 tests for a prefix without searching the rest of the string, which can
    // be very long here.
    return r.rfind("FAIL", 0) == 0 && r.find(kNestingMessage) != std::string::npos;
}

TEST(ReadNesting, BracketsUpToTheLimitAndBeyond) {
    // The term outside the brackets counts as one level itself, so kMaxTermDepth - 1 brackets
    // reach the limit exactly and one more passes it.
    EXPECT_EQ(whole(nested("( ", "a", " )", kMaxTermDepth - 1)), "TEPname \"a\"");
    EXPECT_TRUE(failsWithNesting(whole(nested("( ", "a", " )", kMaxTermDepth))));
    EXPECT_TRUE(failsWithNesting(whole(nested("( ", "a", " )", 20000))));
    EXPECT_TRUE(failsWithNesting(whole(nested("{ ", "a", " }", 20000))));
    // The blank after the bracket matters: without it two brackets would join into the "[[" token
    // and a different form would be tested.
    EXPECT_TRUE(failsWithNesting(whole(nested("[ ", "a", " ]", 20000))));
    EXPECT_TRUE(failsWithNesting(whole(nested("forall x @ ", "P", "", 20000))));
    // Types inside a term are limited as well, and their failure has to come out through the term
    // reader.
    EXPECT_TRUE(failsWithNesting(whole("x |: " + nested("( ", "Z", " )", 20000) + " :|")));
}

TEST(ReadNesting, LongOperatorChainsBuildNoTooDeepTree) {
    // Builds n operators and n + 1 operands. There are no brackets, yet the tree grows one level
    // per operator.
    auto chain = [](const char* op, int n) {
        std::string s = "a";
        for (int k = 0; k < n; ++k) s += std::string(" ") + op + " a";
        return s;
    };
    // With kMaxTermDepth - 1 operators the tree, its innermost operand included, is exactly as
    // deep as allowed; the next line adds one operator and is refused.
    EXPECT_EQ(whole(chain("+", kMaxTermDepth - 1)).substr(0, 9), "TEPinfix ");
    EXPECT_TRUE(failsWithNesting(whole(chain("+", kMaxTermDepth))));
    // Right associative chains nest on the other side, so they are tried separately from the left
    // associative plus.
    EXPECT_TRUE(failsWithNesting(whole(chain("^", 20000))));
    EXPECT_TRUE(failsWithNesting(whole(chain("=>", 20000))));
    // Flat forms are not nesting.
    std::string set = "{a";
    // Makes 10001 elements side by side. They are read one after another at the same depth, so the
    // count must not run into the limit.
    for (int k = 0; k < 10000; ++k) set += ", a";
    EXPECT_EQ(whole(set + "}").substr(0, 7), "TEPset ");
}

// Unclosed forms that every enclosing factor tries again: each level once
// doubled the work. The failure is the one of two levels; at 1000 levels
// (2000 nested terms and the innermost one) the text passes the limit and
// fails at the same place with the nesting message.
TEST(ReadNesting, UnclosedFormsFailAsUsualAtAnyDepth) {
    for (const char* head : {"f(forall x @ ", "f(fun @ ", "0{fun @ ", "f[fun @ "}) {
        auto unclosed = [&](int n) { return nested(head, "x", "", n); };
        // The failure of two levels is taken as the model, so the test does not repeat the long
        // list of expected items.
        const std::string usual = whole(unclosed(2));
        ASSERT_EQ(usual.substr(0, 36), "FAIL (1,3): unexpected end of input;") << usual;
        EXPECT_EQ(whole(unclosed(20)), usual) << head;
        // With work doubling at each level, forty levels would cost about 2^40 steps, so this line
        // would in effect not finish if that growth came back.
        EXPECT_EQ(whole(unclosed(40)), usual) << head;
        const std::string deep = whole(unclosed(1000));
        // The place stays at the first bracket, the second character of each head, even when the
        // reason changes to nesting.
        EXPECT_EQ(deep.substr(0, 11), "FAIL (1,3):") << head;
        EXPECT_TRUE(failsWithNesting(deep)) << head << ": " << deep;
    }
}

// A text nested past the limit is refused, even where another reading
// nested one level less exists: the brackets after "f" belong to the body
// of the quantifier, not to "g".
TEST(ReadNesting, NoOtherReadingOfATooDeepText) {
    auto text = [](int n) { return "g forall x @ f " + nested("( ", "a", " )", n); };
    // The quantifier's body adds a level to that of the outer term, so two are subtracted from the
    // limit here where the plain bracket test subtracts one. The brackets themselves leave no
    // nodes, so the tree is small.
    EXPECT_EQ(whole(text(kMaxTermDepth - 2)),
              "TEPfactor [TEPname \"g\",TEPbind \"forall\" [\"x\"] [] TEPnull (TEPfactor [TEPname \"f\",TEPname "
              "\"a\"])]");
    // One bracket more must fail as a whole; a result in which g takes part of the text would mean
    // the reader had backed up and tried again.
    const std::string r = whole(text(kMaxTermDepth - 1));
    EXPECT_TRUE(failsWithNesting(r)) << r;
}

TEST(ReadNesting, DeepTypes) {
    auto arrows = [](int n) {
        std::string s = "A";
        for (int k = 0; k < n; ++k) s += " -> A";
        return s;
    };
    // This pins a depth close to the limit that must still be read. The refusals below use 20000
    // and say nothing about the exact border.
    EXPECT_EQ(wholeType(arrows(kMaxTermDepth - 2)).substr(0, 8), "TEPtfun ");
    EXPECT_TRUE(failsWithNesting(wholeType(arrows(20000))));
    EXPECT_TRUE(failsWithNesting(wholeType(nested("( ", "A", " )", 20000))));
    EXPECT_TRUE(failsWithNesting(wholeType(nested("P ", "A", "", 20000))));
    // A run of suffixes opens no brackets, but each star wraps the type before it, so the tree
    // deepens just as with the prefix P.
    EXPECT_TRUE(failsWithNesting(wholeType(nested("", "A", " *", 20000))));
}

// ---- Fixity declarations and maplets ------------------------------------------------------------

TEST(ReadInfix, DeclarationsAreTakenOut) {
    // Reduces the remaining tokens to their kind and text, so that positions need not be spelled
    // out.
    auto names = [](const PosTokens& ts) {
        std::vector<std::string> out;
        for (const PosToken& t : ts) out.push_back(showToken(t.tok));
        return out;
    };
    {
        // The end token is removed first; otherwise it would stay among the remaining tokens and
        // add one to the counts.
        const PosTokens ts = chopLastEOF(termToks("infixl 5 + a + b"));
        auto [decl, rest] = checkInfix(ts);
        EXPECT_EQ(decl, (List<PrecEntry>{{"+", {5, Assoc::AssocLeft}}}));
        EXPECT_EQ(names(rest), (std::vector<std::string>{"'a'", "S'+'", "'b'"}));
        // The remaining tokens keep their places in the source. The declaration takes three
        // tokens, so the first one left is the fourth of the input.
        EXPECT_EQ(rest[0].pos, ts[3].pos);
    }
    {
        // Two declarations may follow one another directly, an operator may be a name, and the
        // entries come out in the order of the text.
        auto [decl, rest] = checkInfix(chopLastEOF(termToks("infix 3 op infixr 7 ^")));
        EXPECT_EQ(decl, (List<PrecEntry>{{"op", {3, Assoc::AssocNone}}, {"^", {7, Assoc::AssocRight}}}));
        EXPECT_TRUE(rest.empty());
    }
    struct Case {
        const char* text;
        std::size_t entries, rest;
    };
    // A sequence that does not form a full declaration stays among the tokens and is no error:
    // "infix 5 7" keeps its three tokens because a number cannot be the operator. In "infix 5
    // infixl a" the second word is taken as the operator's name, which leaves just a. A number out
    // of range also prevents a declaration.
    const Case cases[] = {
        {"", 0, 0},
        {"a infix 5", 0, 3},
        {"infix x y", 0, 3},
        {"infix 5 7", 0, 3},
        {"infix 5 infixl a", 1, 1},
        {"infix 99999999999 +", 0, 3},
        {"infixes 5 +", 0, 3},
    };
    for (const Case& c : cases) {
        auto [decl, rest] = checkInfix(chopLastEOF(termToks(c.text)));
        EXPECT_EQ(decl.size(), c.entries) << c.text;
        EXPECT_EQ(rest.size(), c.rest) << c.text;
    }
    auto [neg, rest] = checkInfix(chopLastEOF(termToks("infixr -4 ++")));
    // A negative level is accepted and kept as it is.
    EXPECT_EQ(neg, (List<PrecEntry>{{"++", {-4, Assoc::AssocRight}}}));
    // The accumulators hold earlier findings, newest first.
    auto [acc, rest2] = checkInfix(List<PrecEntry>{{"b", {2, Assoc::AssocNone}}, {"a", {1, Assoc::AssocNone}}},
                                   PosTokens{tok(K::TName, "y"), tok(K::TName, "x")},
                                   chopLastEOF(termToks("z infix 3 c")));
    // The result is in source order, so the given entries are reversed and the new one follows: b,
    // a becomes a, b and then c.
    EXPECT_EQ(acc, (List<PrecEntry>{{"a", {1, Assoc::AssocNone}}, {"b", {2, Assoc::AssocNone}}, {"c", {3, Assoc::AssocNone}}}));
    // The tokens are treated the same way: y, x turns into x, y before z is added.
    EXPECT_EQ(names(rest2), (std::vector<std::string>{"'x'", "'y'", "'z'"}));
}

TEST(ReadInfix, MapletLists) {
    const PosTokens ts = termToks("a |-> b, c + d |-> e");
    auto o = runOn(ts, [](TokenState& s) { return mapExprs(s, ctx()); });
    ASSERT_TRUE(o.value);
    ASSERT_EQ(o.value->size(), 2u);
    // The left side of a maplet is a full term, so the sum is read before the arrow is looked for.
    EXPECT_EQ(showTEP(0, (*o.value)[1].first), "TEPinfix 250 \"+\" (TEPname \"c\") (TEPname \"d\")");
    auto bad = runOn(termToks(")"), [](TokenState& s) { return mapExprs(s, ctx()); });
    EXPECT_FALSE(bad.value);
    // When not even the first pair can be read, one label for the whole list replaces the labels
    // of what could start a term.
    EXPECT_EQ(bad.error.expected, std::vector<std::string>{"map expressions"});
}

}  // namespace
}  // namespace pel
