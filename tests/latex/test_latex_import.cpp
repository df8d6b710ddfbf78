#include <gtest/gtest.h>

#include <string>

#include "latex/read/LaTeXLexer.h"
#include "latex/read/LaTeXParserIF.h"
#include "support/TestFiles.h"

using namespace pel;

namespace {

std::string fixture() {
    return readTestFile(std::string(PELMORA_TEST_DATA_DIR) + "/latex/fixture.utp").value_or("");
}

const Theory& theoryOf(const ZSpecResult& r) {
    static const Theory none;
    if (const auto* t = std::get_if<Theory>(&r)) return *t;
    ADD_FAILURE() << std::get<std::string>(r);
    return none;
}

std::string failureOf(const ZSpecResult& r) {
    if (const auto* s = std::get_if<std::string>(&r)) return *s;
    return "a theory";
}

}  // namespace

TEST(LaTeXImport, EmptyDocument) {
    const ZSpecResult r = utpParser({}, "no environments here\n");
    const Theory& t = theoryOf(r);
    EXPECT_EQ(t.thryName, "NoName");
    EXPECT_EQ(t.thrySeqNo, 0);
    EXPECT_TRUE(isEmptyTrie(t.consts) && isEmptyTrie(t.preds) && t.laws.empty() && isEmptyTrie(t.conjectures));
    EXPECT_EQ(t.modified, ModLevel::Transient);
}

TEST(LaTeXImport, FixtureDocument) {
    const std::string text = fixture();
    const ZSpecResult r = utpParser({}, text);
    const Theory& t = theoryOf(r);
    EXPECT_EQ(t.thryName, "Fixture");
    EXPECT_EQ(t.thrySeqNo, 3);
    EXPECT_EQ(tlookup(t.consts, "zero"), std::optional<Expr>(Expr::Num{0}));
    // A forward reference to a predicate defined further down.
    EXPECT_EQ(tlookup(t.preds, "Start"), std::optional<Pred>(Pred::Papp{Pred::Pvar{"Bounded"}, Pred::Pvar{"x"}}));
    // Given sets and the free type are error entries, numbered from the last.
    for (const char* n : {"_P1", "_P2", "_P3"}) ASSERT_TRUE(tlookup(t.preds, n).has_value()) << n;
    const Pred p3 = *tlookup(t.preds, "_P3");
    ASSERT_NE(p3.get<Pred::Defd>(), nullptr);
    EXPECT_EQ(p3.as<Pred::Defd>().e.as<Expr::Eerror>().msg.rfind("fromZPara: can't handle (ZGivenSetDecl", 0), 0u);
    EXPECT_NE(tlookup(t.preds, "_P1")->as<Pred::Defd>().e.as<Expr::Eerror>().msg.find("ZFreeTypeDef"),
              std::string::npos);
    ASSERT_EQ(t.laws.size(), 3u);
    EXPECT_EQ(t.laws[0].first, "lor-idem");
    EXPECT_EQ(t.laws[2].first, "andcomm");
    EXPECT_TRUE(tlookup(t.conjectures, "inv-zero").has_value());
    EXPECT_EQ(tlookup(t.types, "f"), std::optional<Type>(Type::Tfun{Type::Z{}, Type::Tset{Type::Z{}}}));
    EXPECT_EQ(tlookup(t.typedefs, "Pair"),
              std::optional<Type>(Type::Tprod{List<Type>{Type::Tvar{"NAME"}, Type::Tvar{"VALUE"}}}));

    // The debugging reader: one line per paragraph, "---", one per token.
    const auto debug = utpParserDebug({}, text);
    const auto& lines = std::get<std::vector<std::string>>(debug);
    const std::size_t tokens = zlex(defaultLaTeXLayout().ltx2sym, lexstate0(), text).size();
    ASSERT_EQ(lines.size(), 19 + 1 + tokens);
    EXPECT_EQ(lines[0], "CTheory \"{Fixture}{3}\"");
    EXPECT_EQ(lines[19], "---");
    EXPECT_EQ(lines[20], "Token {tokenValue = L_BEGIN \"theoryid\", tokenLine = 5, tokenColumn = 0}");
}

TEST(LaTeXImport, FailureTexts) {
    struct Case {
        std::string text, failure;
    };
    const Case cases[] = {
        {"\\begin{consts}\na \\defs 1\n\\end{consts}\n\\begin{theorems}\nx\n\\end{theorems}",
         R"x((4,0,"Found L_BEGIN \"theorems\", valid syntax upto here"))x"
         R"x((4,0,"Found L_BEGIN \"theorems\", \\begin{theoryid} expected"))x"},
        {"\\begin{consts}\na \\defs 1\n", R"x((2147483647,0,"Unexpected end of input (at end of input)"))x"},
        {"\\begin{consts}\na \\defs 1\n\\end{consts}\n\\begin{exprs}\ne \\defs )\n\\end{exprs}",
         R"x((5,8,"Found L_SYM CLOSEPAREN, word expected"))x"},
    };
    for (const Case& c : cases) EXPECT_EQ(failureOf(utpParser({}, c.text)), c.failure) << c.text;
    EXPECT_EQ(std::get<std::string>(utpParserDebug({}, "\\begin{consts}\n")),
              R"x((2147483647,0,"Unexpected end of input (at end of input)"))x"
              "---Token {tokenValue = L_BEGIN \"consts\", tokenLine = 1, tokenColumn = 0}");
    EXPECT_EQ(failureOf(latexParser({}, {}, {}, {}, "a.utp", "\\begin{consts}\n")),
              failureOf(latexParser({}, {}, {}, {}, "b.utp", "\\begin{consts}\n")));
}

TEST(LaTeXImport, GeneratedNames) {
    std::string text = "\\begin{typedefs}\n[";
    for (int k = 0; k < 12; ++k) text += (k ? ", G" : "G") + std::to_string(k);
    text += "]\n\\end{typedefs}";
    const ZSpecResult r = utpParser({}, text);
    const Theory& t = theoryOf(r);
    for (const char* n : {"_P1", "_P9", "_P01", "_P11", "_P21"}) EXPECT_TRUE(tlookup(t.preds, n).has_value()) << n;
    for (const char* n : {"_P10", "_P12"}) EXPECT_FALSE(tlookup(t.preds, n).has_value()) << n;
    // Document order: G0 is the last to be numbered.
    EXPECT_NE(tlookup(t.preds, "_P21")->as<Pred::Defd>().e.as<Expr::Eerror>().msg.find("\"G0\""), std::string::npos);
}

TEST(LaTeXImport, FixedFaults) {
    // "\land" and "\intchoice" read.
    const ZSpecResult r = utpParser({}, "\\begin{preds}\nA \\defs P \\land Q \\\\ B \\defs P \\intchoice Q\n\\end{preds}");
    const Theory& t = theoryOf(r);
    EXPECT_NE(tlookup(t.preds, "A")->get<Pred::And>(), nullptr);
    EXPECT_NE(tlookup(t.preds, "B")->get<Pred::Lang>(), nullptr);
    // Numbers outside 32 bits are refused, not wrapped.
    EXPECT_EQ(failureOf(utpParser({}, "\\begin{consts}\nk \\defs 4294967297\n\\end{consts}")),
              R"x((2,8,"Found L_NUMBER 4294967297, number 4294967297 is out of range: numbers lie between -2147483648 and 2147483647"))x");
    // Deep nesting is refused with one error.
    std::string deep = "\\begin{preds}\nD \\defs " + std::string(5000, '(') + "x" + std::string(5000, ')') + "\n\\end{preds}";
    const std::string f = failureOf(utpParser({}, deep));
    EXPECT_NE(f.find("nesting too deep: terms may be nested at most 2000 levels"), std::string::npos) << f.substr(0, 200);
    EXPECT_EQ(f.find(")("), std::string::npos);
}

// A constant named by a million characters reads, compares and is
// released (saving and loading such a name: tests/persist).
TEST(LaTeXImport, LongConstantName) {
    const std::string name(1'000'000, 'c');
    const std::string doc = "\\begin{consts}\n" + name + " \\defs 1\n\\end{consts}";
    const Theory t = theoryOf(utpParser({}, doc));
    EXPECT_EQ(trieDom(t.consts), List<std::string>{name});
    EXPECT_EQ(theoryOf(utpParser({}, doc)), t);
}
