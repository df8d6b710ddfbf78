// The scanner, the lexicon helpers, and the display, order and text forms
// of tokens and parse trees.
#include <gtest/gtest.h>

#include <algorithm>

#include "syntax/LangSyntax.h"
#include "test_read_util.h"

namespace pel {
namespace {

using namespace rtest;
using K = TokKind;

// Joins the tokens of one scan into a single line, so a case can compare kind, text and position
// together. Any difference in token count shows up as well, since the end token is part of the
// line.
std::string scanned(std::string_view text) {
    std::string out;
    for (const PosToken& t : scanner("s", text)) {
        if (!out.empty()) out += " | ";
        out += cShowToken(t);
    }
    return out;
}

// ---- Scanner ------------------------------------------------------------------------------

TEST(ReadScanner, TokensAndPositions) {
    struct Case {
        const char* text;
        const char* tokens;
    };
    // A name, number, string, blank run or symbol run is placed just after its first character: in
    // "ab cd" the name is at (1,2) and the blank of column 3 at (1,4). A backquote and a full stop
    // read by itself keep their own column, and EOF stands just past the last character. Columns
    // count characters, not bytes, and a tab moves to the next stop, so the blank in "\tx" is at
    // (1,9). A quote inside a symbol run does not open a string: in `+"s"` it joins the plus, and
    // the last quote then opens an empty, unclosed one.
    const Case cases[] = {
        {"", "EOF @ (1,1)"},
        {"ab cd", "'ab' @ (1,2) | W' ' @ (1,4) | 'cd' @ (1,5) | EOF @ (1,6)"},
        {"\tx", "W'\\t' @ (1,9) | 'x' @ (1,10) | EOF @ (1,10)"},
        {"a\nb", "'a' @ (1,2) | W'\\n' @ (2,1) | 'b' @ (2,2) | EOF @ (2,2)"},
        {"`x`", "` @ (1,1) | 'x' @ (1,3) | ` @ (1,3) | EOF @ (1,4)"},
        // Minus signs: a name before a letter, a number before a digit.
        {"a-b", "'a' @ (1,2) | 'neg' @ (1,3) | 'b' @ (1,4) | EOF @ (1,4)"},
        {"-x", "'neg' @ (1,2) | 'x' @ (1,3) | EOF @ (1,3)"},
        {"a - b", "'a' @ (1,2) | W' ' @ (1,3) | S'-' @ (1,4) | W' ' @ (1,5) | 'b' @ (1,6) | EOF @ (1,6)"},
        {"x-1", "'x' @ (1,2) | (-1) @ (1,3) | EOF @ (1,4)"},
        {"-", "S'-' @ (1,2) | EOF @ (1,2)"},
        {"--x", "S'--' @ (1,2) | 'x' @ (1,4) | EOF @ (1,4)"},
        // Full stops: no fractions; a separator only directly before a newline.
        {"1.5", "(1) @ (1,2) | S'.' @ (1,2) | (5) @ (1,4) | EOF @ (1,4)"},
        {"P.\nQ", "'P' @ (1,2) | SEP @ (1,2) | W'\\n' @ (2,1) | 'Q' @ (2,2) | EOF @ (2,2)"},
        {"P.\r\nQ", "'P' @ (1,2) | S'.' @ (1,2) | W'\\r\\n' @ (1,4) | 'Q' @ (2,2) | EOF @ (2,2)"},
        {"a+.\n", "'a' @ (1,2) | S'+.' @ (1,3) | W'\\n' @ (2,1) | EOF @ (2,1)"},
        {".", "S'.' @ (1,1) | EOF @ (1,2)"},
        {"f(x)", "'f' @ (1,2) | S'(' @ (1,3) | 'x' @ (1,4) | S')' @ (1,5) | EOF @ (1,5)"},
        {"((a", "S'((' @ (1,2) | 'a' @ (1,4) | EOF @ (1,4)"},
        {"+\"s\"", "S'+\"' @ (1,2) | 's' @ (1,4) | \"\" @ (1,5) | EOF @ (1,5)"},
        {"x' 'x _1 x_1", "'x'' @ (1,2) | W' ' @ (1,4) | ''x' @ (1,5) | W' ' @ (1,7) | '_1' @ (1,8) | W' ' @ (1,10) | "
                         "'x_1' @ (1,11) | EOF @ (1,13)"},
        // Comments: "!" directly after a line break, to the end of its line.
        {"a\n! note\nb", "'a' @ (1,2) | W'\\n! note\\n' @ (2,1) | 'b' @ (3,2) | EOF @ (3,2)"},
        {"a\n  ! note\nb", "'a' @ (1,2) | W'\\n  ' @ (2,1) | S'!' @ (2,4) | W' ' @ (2,5) | 'note' @ (2,6) | "
                           "W'\\n' @ (3,1) | 'b' @ (3,2) | EOF @ (3,2)"},
        {"! note", "S'!' @ (1,2) | W' ' @ (1,3) | 'note' @ (1,4) | EOF @ (1,7)"},
        // Strings.
        {"\"ab\"", "\"ab\" @ (1,2) | EOF @ (1,5)"},
        {"\"abc", "\"abc\" @ (1,2) | EOF @ (1,5)"},
        {"\"ab\\", "\"ab\" @ (1,2) | EOF @ (1,5)"},
        {"\"a\nb\"", "\"a\nb\" @ (1,2) | EOF @ (2,3)"},
        // Characters that are not printable are white space.
        {"a\x01 b", "'a' @ (1,2) | W'\\SOH ' @ (1,3) | 'b' @ (1,5) | EOF @ (1,5)"},
        // Letters and symbols beyond ASCII.
        {"\xCE\xBBx \xE2\x86\x92 y", "'\xCE\xBBx' @ (1,2) | W' ' @ (1,4) | S'\xE2\x86\x92' @ (1,5) | W' ' @ (1,6) | "
                                     "'y' @ (1,7) | EOF @ (1,7)"},
        // Runs that mix ASCII and other characters, and blanks before a tab.
        {"x\xCE\xBBy1 +\xE2\x86\x92- 12\xCE\xBB", "'x\xCE\xBBy1' @ (1,2) | W' ' @ (1,6) | S'+\xE2\x86\x92-' @ (1,7) | "
                                                 "W' ' @ (1,10) | (12) @ (1,11) | '\xCE\xBB' @ (1,13) | EOF @ (1,13)"},
        {"a  \t b", "'a' @ (1,2) | W'  \\t ' @ (1,3) | 'b' @ (1,11) | EOF @ (1,11)"},
    };
    for (const Case& c : cases) EXPECT_EQ(scanned(c.text), c.tokens) << c.text;
}

// Run by run, and resumed from a cursor kept at any run boundary, the
// scanner gives exactly the whole scan's tokens.
TEST(ReadScanner, RunByRunAndResumed) {
    // The texts cover unclosed strings, stops before both kinds of line break, a comment,
    // multi-byte characters and the empty text, places where a cursor that kept too little state
    // would resume differently.
    const char* texts[] = {"", "a", "a-b -x x-1 --x -", "P.\nQ .\n! note\n  R.\r\n.", "\"ab\\\"c\" `x` \"open",
                           "x\xCE\xBBy1 +\xE2\x86\x92- 12\xCE\xBB\t\x01b", "f(x) .\n-LAWS\n\"l\" | P"};
    for (const char* text : texts) {
        const PosTokens whole = scanner("s", text);
        PosTokens runs;
        std::vector<ScanCursor> bounds;
        ScanCursor at = scanStart("s");
        // The starting cursor is kept before the first step, and the loop's last clause keeps one
        // after each step that returns true, so bounds holds the start and every boundary between
        // runs. The step itself does all the work, hence the empty body.
        for (bounds.push_back(at); scanStep(text, at, runs); bounds.push_back(at)) {
        }
        EXPECT_EQ(runs, whole) << text;
        // A finished scan stays finished: one more step returns false and, as the size check
        // shows, adds no second end token.
        EXPECT_FALSE(scanStep(text, at, runs));
        EXPECT_EQ(runs.size(), whole.size());
        // The cursor is taken by value because stepping moves it. Nothing but the text and this
        // copy is carried over, so the resumed scan cannot lean on earlier tokens.
        for (ScanCursor b : bounds) {
            PosTokens rest;
            while (scanStep(text, b, rest)) {
            }
            // This must be an ASSERT: with more resumed tokens than whole ones, the subtraction
            // below would give an iterator before the start of the list.
            ASSERT_LE(rest.size(), whole.size()) << text;
            // Tokens read from a boundary must be the tail of the whole scan. If 3 of 8 tokens
            // remain, they are compared with the last 3.
            EXPECT_TRUE(std::equal(rest.begin(), rest.end(), whole.end() - static_cast<std::ptrdiff_t>(rest.size())))
                << text;
        }
    }
}

TEST(ReadScanner, StringEscapes) {
    // Past the C++ escaping, the scanned text holds backslash-quote, two backslashes, and a
    // backslash followed by the letter n. The first two lose their escaping backslash; the last
    // keeps both of its characters and does not become a line break.
    const PosTokens ts = scanner("s", "\"q\\\"b\\\\s\\nx\"");
    ASSERT_EQ(ts.size(), 2u);
    EXPECT_EQ(ts[0].tok, (TextToken{K::TStr, "q\"b\\s\\nx"}));
}

TEST(ReadScanner, SourceNameAndTestDump) {
    EXPECT_EQ(scanner("doc.uttxt", "x")[0].pos.sourceName(), "doc.uttxt");
    // Each capture has to be fetched before the next one starts, as gtest allows only one stdout
    // capture at a time. The dump shows tokens without positions and closes with an extra newline,
    // which is all that an empty list prints.
    testing::internal::CaptureStdout();
    tstScan("x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "'x'\nEOF\n\n");
    testing::internal::CaptureStdout();
    displayToks({});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n");
}

TEST(ReadScanner, LanguageKeys) {
    EXPECT_EQ(languageKeys(LPTree()), (std::pair<List<std::string>, List<std::string>>{}));
    // std::get throws if the text did not parse to a LangSpec, so a mistyped specification ends
    // the test here and never reaches the key lists.
    auto spec = [](const char* t) { return std::get<LangSpec>(parseLangSpec(t)); };
    const LPTree t = lptmerge(lang2tree("cond", spec("if P then P else P fi")), lang2tree("asg", spec("V := E")));
    // Word keys go in the first list and symbol keys in the second. Words come out last first: "if
    // P then P else P fi" gives fi, else, then, if. The variables P, V and E are in neither list.
    EXPECT_EQ(languageKeys(t).first, (List<std::string>{"fi", "else", "then", "if"}));
    EXPECT_EQ(languageKeys(t).second, (List<std::string>{":="}));
    const LPTree u = langList2LPTree(
        {{"a", spec("x_1 V")}, {"b", spec("2nd V")}, {"c", spec("lst V*, end")}, {"d", spec("one V* stop")}});
    // The tokens "x_1" and "2nd" are in neither list, while "lst", "end", "one" and "stop" count
    // as words. The reversed order runs across the merged specifications too, so the words of "d"
    // come before those of "c".
    EXPECT_EQ(languageKeys(u).first, (List<std::string>{"stop", "one", "end", "lst"}));
    EXPECT_EQ(languageKeys(u).second, (List<std::string>{"", ","}));
}

// ---- Lexicon helpers ------------------------------------------------------------------------

TEST(ReadLexicon, CharacterClasses) {
    for (char32_t c : {U'`', U' ', U'\t', U'\n', char32_t(1), char32_t(0x7F)}) {
        // The cast makes a failure print the character's number, which matters for the control
        // characters here.
        EXPECT_FALSE(isSymb(c)) << static_cast<int>(c);
        EXPECT_FALSE(isSymbolChar(c)) << static_cast<int>(c);
    }
    // isSymb is the wider class: it accepts letters and digits, which isSymbolChar refuses.
    for (char32_t c : {U'a', U'7'}) {
        EXPECT_TRUE(isSymb(c));
        EXPECT_FALSE(isSymbolChar(c));
    }
    for (char32_t c : {U'_', U'\'', U'(', U'!', U'"', U'\u2192'}) {
        EXPECT_TRUE(isSymb(c));
        EXPECT_TRUE(isSymbolChar(c));
    }
    // The classes overlap: an apostrophe is both an identifier character and a symbol character.
    // An underscore is not an identifier character, yet the scanner still reads "x_1" as one name,
    // so isIdent alone does not describe names.
    EXPECT_TRUE(isIdent(U'\''));
    EXPECT_FALSE(isIdent(U'_'));
}

TEST(ReadLexicon, SymbolSplitting) {
    // "|" is a prefix of "|->", so the table can tell longest match from first match. In "||->" no
    // entry starts with "||", so "|" is split off and the rest matches "|->" whole.
    const Trie<Unit> table = sbuild({"|", "|->", "//"});
    auto pieces = [&](const char* run) {
        std::vector<std::string> out;
        for (const PosToken& t : symSplit(table, tok(K::TSym, run))) out.push_back(t.tok.text);
        return out;
    };
    EXPECT_EQ(pieces("|->"), (std::vector<std::string>{"|->"}));
    EXPECT_EQ(pieces("||->"), (std::vector<std::string>{"|", "|->"}));
    // Characters that start no entry are gathered into one piece until an entry matches, which is
    // why "=" is cut off before "//" but "==" stays whole.
    EXPECT_EQ(pieces("=//"), (std::vector<std::string>{"=", "//"}));
    EXPECT_EQ(pieces("=="), (std::vector<std::string>{"=="}));

    // Each piece gets its own position, moved right by the length of the pieces before it: a run
    // at column 7 gives columns 7 and 8.
    const PosTokens two = symSplit(sbuild({"(", ")"}), tok(K::TSym, "((", 3, 7));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(cShowToken(two[0]), "S'(' @ (3,7)");
    EXPECT_EQ(cShowToken(two[1]), "S'(' @ (3,8)");

    // Only TSym tokens are split. The others pass unchanged even when their text is in the table,
    // so a string or an already marked "||" is never cut up.
    const PosTokens others{tok(K::TName, "|"), tok(K::TNum, "1"), tok(K::TStr, "|"), tok(K::TWht, " "),
                           tok(K::TLQt),       tok(K::TSep),      tok(K::TKey, "|"), tok(K::TKSym, "||"),
                           tok(K::TEOF)};
    EXPECT_EQ(symbolSplit(table, others), others);
}

// The reader's preparation: split, marked, white space dropped; inside a
// type annotation the type grammar's lexicon.
TEST(ReadLexicon, PreparedTokens) {
    auto shownToks = [](const PosTokens& ts) {
        std::string out;
        for (const PosToken& t : ts) {
            if (!out.empty()) out += " | ";
            out += cShowToken(t);
        }
        return out;
    };
    EXPECT_EQ(shownToks(termToks("forall x @ ~P")),
              "K'forall' @ (1,2) | 'x' @ (1,9) | KS'@' @ (1,11) | '~' @ (1,13) | 'P' @ (1,14) | EOF @ (1,14)");
    // "?*" is one symbol to the term lexicon, two type key symbols inside
    // the annotation; "Z" is a type keyword there and a name outside.
    EXPECT_EQ(shownToks(termToks("Z|:?*:|")),
              "'Z' @ (1,2) | KS'|:' @ (1,3) | KS'?' @ (1,5) | KS'*' @ (1,6) | KS':|' @ (1,7) | EOF @ (1,8)");
    // The annotation ends at ":|", so the "?*" after it is a single symbol of the term lexicon
    // again. The switch can fall inside one scanned run: in "|:?*:|" above, the pieces on both
    // sides of it come from the same run.
    EXPECT_EQ(shownToks(termToks("x|:Z:|?*")),
              "'x' @ (1,2) | KS'|:' @ (1,3) | K'Z' @ (1,5) | KS':|' @ (1,6) | S'?*' @ (1,8) | EOF @ (1,9)");
    // "~" stays a plain symbol inside the annotation but was turned into a name in the term read
    // first, and "fun" is no type keyword.
    EXPECT_EQ(shownToks(termToks("f|:fun -> ~:|")),
              "'f' @ (1,2) | KS'|:' @ (1,3) | 'fun' @ (1,5) | KS'->' @ (1,9) | S'~' @ (1,12) | KS':|' @ (1,13) | "
              "EOF @ (1,14)");
    // A type read alone.
    EXPECT_EQ(shownToks(typeToks("P ?*")), "K'P' @ (1,2) | KS'?' @ (1,4) | KS'*' @ (1,5) | EOF @ (1,5)");
}

TEST(ReadLexicon, TokenListFilters) {
    // The scan gives five tokens: two names, a blank after each, and EOF. removeWhite keeps EOF,
    // while chopWhiteEOF drops it too.
    const PosTokens ts = scanner("s", "a b ");
    const PosTokens noWhite = removeWhite(ts);
    ASSERT_EQ(noWhite.size(), 3u);
    EXPECT_EQ(noWhite.back().tok.kind, K::TEOF);
    EXPECT_EQ(chopWhiteEOF(ts).size(), 2u);
    EXPECT_TRUE(chopLastEOF(PosTokens{tok(K::TEOF)}).empty());
    // Only an EOF in last place is removed; one at the front is left where it is.
    EXPECT_EQ(chopLastEOF(PosTokens{tok(K::TEOF), tok(K::TName, "x")}).size(), 2u);
}

TEST(ReadLexicon, GrammarHelpers) {
    // A single factor is returned bare, without a TEPfactor around it; an empty list still gives
    // an empty TEPfactor.
    EXPECT_EQ(mkTEPfactor({TEP::TEPname{"a"}}), TEP(TEP::TEPname{"a"}));
    EXPECT_EQ(mkTEPfactor({}), TEP(TEP::TEPfactor{}));
    // checkOp pairs the given precedence with the text of a symbol token, and gives nothing for a
    // number or for an empty list.
    EXPECT_EQ(checkOp(5, PosTokens{tok(K::TNum, "3")}), std::nullopt);
    EXPECT_EQ(checkOp(5, PosTokens{tok(K::TSym, "++")}), (std::pair<std::int32_t, std::string>{5, "++"}));
    EXPECT_EQ(checkOp(5, PosTokens{}), std::nullopt);

    const List<PrecEntry> entries{{"a", {10, Assoc::AssocLeft}}, {"b", {10, Assoc::AssocNone}}, {"c", {20, Assoc::AssocRight}}};
    // Neighbouring entries of equal precedence form one level, and both the levels and their
    // members come out reversed: a(10), b(10), c(20) become {c}, {b, a}. No entries at all still
    // yield one empty level, not an empty list.
    const auto levels = segment([](std::int32_t x, std::int32_t y) { return x == y; }, {}, {}, 0, entries);
    EXPECT_EQ(levels, (List<List<PrecEntry>>{{entries[2]}, {entries[1], entries[0]}}));
    EXPECT_EQ(segment([](std::int32_t x, std::int32_t y) { return x == y; }, {}, {}, 0, {}),
              (List<List<PrecEntry>>{{}}));

    EXPECT_EQ(typeLevel(Type::Tfree{}), 1);
    EXPECT_EQ(typeLevel(Type::Tmap{}), 2);
    EXPECT_EQ(typeLevel(Type::Tset{}), 4);
    EXPECT_EQ(typeLevel(Type::Tseqp{}), 5);
}

TEST(ReadLexicon, Tables) {
    // The loop below only proves that the listed symbols are present. The count catches an extra
    // one, so it has to change whenever a key symbol is added or removed.
    EXPECT_EQ(trieDom(peKeysymbols()).size(), 22u);
    for (const std::string& s : append(pe_keysymbols(), pe_brackets())) EXPECT_TRUE(slookup(peKeysymbols(), s)) << s;
    EXPECT_FALSE(slookup(peKeysymbols(), "~"));
    EXPECT_TRUE(isEmptyTrie(nmsyms()));
    // trieDom lists its keys in character order, capitals before small letters, whatever order the
    // table was built in.
    EXPECT_EQ(trieDom(teKeywords()), (List<std::string>{"B", "ENV", "P", "Z", "x"}));
    EXPECT_EQ(trieDom(teKeysymbols()).size(), 12u);
    EXPECT_TRUE(slookup(peKeywords(), "exists1"));
}

// ---- Token display and derived forms ------------------------------------------------------------

TEST(ReadTexts, TokenDisplay) {
    struct Case {
        TextToken t;
        const char* shown;
    };
    // Blank runs are shown with escapes, but string contents are printed raw, so a quote inside a
    // string appears unescaped. Numbers are bracketed whatever their sign.
    const Case cases[] = {
        {{K::TEOF, ""}, "EOF"},         {{K::TName, "x"}, "'x'"},      {{K::TKey, "forall"}, "K'forall'"},
        {{K::TNum, "-3"}, "(-3)"},      {{K::TStr, "a\"b"}, "\"a\"b\""}, {{K::TSym, "+"}, "S'+'"},
        {{K::TKSym, "|->"}, "KS'|->'"}, {{K::TWht, "\n  "}, "W'\\n  '"}, {{K::TLQt, ""}, "`"},
        {{K::TSep, ""}, "SEP"},
    };
    for (const Case& c : cases) EXPECT_EQ(showToken(c.t), c.shown);
    EXPECT_EQ(cShowPos(tok(K::TEOF).pos), "(1,1)");
    EXPECT_EQ(cShowToken(tok(K::TEOF, "", 2, 5)), "EOF @ (2,5)");
    // This form takes any payload paired with a position, along with a function that prints the
    // payload.
    EXPECT_EQ(cShowToken(std::pair<SourcePos, int>(tok(K::TEOF, "", 3, 14).pos, 7),
                         [](int n) { return std::to_string(n); }),
              "7 @ (3,14)");
    EXPECT_EQ(cShowToks({tok(K::TName, "x")}), "'x' @ (1,1)");
    EXPECT_EQ(cShowToks({tok(K::TName, "x"), tok(K::TName, "y"), tok(K::TEOF)}), "'x' @ (1,1)\n'y' @ (1,1)\nEOF @ (1,1)");
    EXPECT_EQ(cShowToks({}), "");
}

TEST(ReadTexts, ConstructorForms) {
    const TEP a = TEP::TEPname{"a"}, b = TEP::TEPname{"b"};
    struct Case {
        TEP t;
        const char* text;
    };
    // Arguments that are themselves applied constructors are bracketed, as are negative numbers,
    // but list elements are not. Characters beyond ASCII become decimal escapes, and "\\&" is put
    // before a following digit: without it, character 200 followed by "1" would read as character
    // 2001.
    const Case cases[] = {
        {TEP::TEPnum{-3}, "TEPnum (-3)"},
        {TEP::TEPtset{TEP::TEPnum{-3}}, "TEPtset (TEPnum (-3))"},
        {TEP::TEPinfix{160, "+", a, TEP::TEPnum{1}}, "TEPinfix 160 \"+\" (TEPname \"a\") (TEPnum 1)"},
        {TEP::TEPfactor{{a, b}}, "TEPfactor [TEPname \"a\",TEPname \"b\"]"},
        {TEP::TEPbind{"forall", {"x"}, {}, TEP::TEPnull{}, a}, "TEPbind \"forall\" [\"x\"] [] TEPnull (TEPname \"a\")"},
        {TEP::TEPqvars{{"x", "y"}, {}}, "TEPqvars [\"x\",\"y\"] []"},
        {TEP::TEPname{"q\"\n"}, "TEPname \"q\\\"\\n\""},
        {TEP::TEPname{"\xC3\x88" "1"}, "TEPname \"\\200\\&1\""},
        {TEP::TEPname{"\xC2\xAB" "\xC2\xBA"}, "TEPname \"\\171\\186\""},
        {TEP::TEPmap{{{a, b}}}, "TEPmap [(TEPname \"a\",TEPname \"b\")]"},
        {TEP::TEPlang{"asg", {{"V", a}}, {SynSpec::SSNull{}, SynSpec::SSTok{":="}, SynSpec::SSNull{}}},
         "TEPlang \"asg\" [(\"V\",TEPname \"a\")] [,:=,]"},
        {TEP::TEPtfree{"T", {{"leaf", {}}}}, "TEPtfree \"T\" [(\"leaf\",[])]"},
        {TEP(), "TEPnull"},
    };
    for (const Case& c : cases) EXPECT_EQ(showTEP(0, c.t), c.text);
    // The first argument is the precedence of the surroundings: at 11, an applied constructor gets
    // brackets, while one without arguments stays bare.
    EXPECT_EQ(showTEP(11, a), "(TEPname \"a\")");
    EXPECT_EQ(showTEP(11, TEP::TEPnull{}), "TEPnull");
    EXPECT_EQ(showLParseSpec(0, LParseSpec::LPSList{LParseSpec::LPSTok{","}, ";"}), "LPSList (LPSTok \",\") \";\"");
    EXPECT_EQ(showLParseSpec(11, LParseSpec::LPSNull{}), "LPSNull");
    EXPECT_EQ(showTEPs({a, TEP::TEPnum{2}}), "[TEPname \"a\",TEPnum 2]");
    EXPECT_EQ(showSynSpec(SynSpec::SSSep{","}), ",");
    EXPECT_EQ(showSynSpec(SynSpec::SSNull{}), "");
}

TEST(ReadTexts, EqualityAndOrder) {
    EXPECT_LT((TextToken{K::TEOF, ""}), (TextToken{K::TName, ""}));
    EXPECT_LT((TextToken{K::TName, "a"}), (TextToken{K::TName, "ab"}));
    EXPECT_LT((TextToken{K::TName, "ab"}), (TextToken{K::TName, "b"}));
    EXPECT_LT(tok(K::TName, "z", 1, 1), tok(K::TName, "a", 1, 2));  // position first
    // The kind of node is compared before its contents, so a token specification sorts before a
    // variable whatever its text. Lists compare by their element first: one of variables precedes
    // one of expressions, and both precede a count.
    const LParseSpec tokZ = LParseSpec::LPSTok{"zzz"}, var = LParseSpec::LPSVar{};
    EXPECT_LT(tokZ, var);
    EXPECT_LT(var, LParseSpec(LParseSpec::LPSType{}));
    EXPECT_LT(LParseSpec(LParseSpec::LPSPred{}), LParseSpec(LParseSpec::LPSList{var, ","}));
    EXPECT_LT(LParseSpec(LParseSpec::LPSList{var, ","}), LParseSpec(LParseSpec::LPSList{LParseSpec::LPSExpr{}, ","}));
    EXPECT_LT(LParseSpec(LParseSpec::LPSList{LParseSpec::LPSExpr{}, ","}), LParseSpec(LParseSpec::LPSCount{var, ","}));
    EXPECT_LT(LParseSpec(LParseSpec::LPSCount{var, ","}), LParseSpec(LParseSpec::LPSNull{}));
    EXPECT_EQ(TEP(TEP::TEPnull{}), TEP(TEP::TEPnull{}));
    EXPECT_NE(TEP(TEP::TEPname{"x"}), TEP(TEP::TEPnum{0}));
    // A number sorts before a name for the same reason: the kinds differ, so the values 1000 and
    // "" are never compared.
    EXPECT_LT(TEP(TEP::TEPnum{1000}), TEP(TEP::TEPname{""}));
    EXPECT_LT(LPTree(LPTree::LPNil{}), LPTree(LPTree::LPLeaf{}));
}

TEST(ReadTexts, ReadingQuantifierVariableTexts) {
    struct Case {
        const char* text;
        QVars qs;
    };
    // Only the first semicolon divides the text, so "a;b;c" leaves "b;c" as one name. Each half is
    // split at commas, loses empty pieces and duplicates, and is sorted: "y,x,x" gives x, y.
    // Blanks do not separate names.
    const Case cases[] = {
        {"x,y;zs", {{"x", "y"}, {"zs"}}}, {"y,x,x", {{"x", "y"}, {}}}, {",,a,,", {{"a"}, {}}},
        {"a;b;c", {{"a"}, {"b;c"}}},     {"a b", {{"a b"}, {}}},       {"ab,cd", {{"ab", "cd"}, {}}},
        {"", {{}, {}}},                  {";s,r,s", {{}, {"r", "s"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(readQVars(c.text), c.qs) << c.text;
}

}  // namespace
}  // namespace pel
