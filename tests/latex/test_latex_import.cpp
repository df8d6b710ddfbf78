/*
 * Checks the path from LaTeX text to a finished theory, and the exact failure text when there is
 * none. The reader returns either a Theory or a string, and the helpers unpack that result,
 * turning the unexpected alternative into a test failure or a telltale value. The tests then look
 * into the theory's tables for constants, predicates, laws, conjectures and types, both for a
 * fixture file and for small documents written inline. Later tests cover limits on numbers and
 * nesting, and how a lone name is resolved against the document and the theories below it.
 */
#include <gtest/gtest.h>

#include <string>

#include "latex/read/LaTeXLexer.h"
#include "latex/read/LaTeXParserIF.h"
#include "support/TestFiles.h"

using namespace pel;

namespace {

// A file that cannot be read becomes an empty text, which reads as a theory called NoName, so the
// fixture test then fails on its first expectation about the name.
std::string fixture() {
    return readTestFile(std::string(PELMORA_TEST_DATA_DIR) + "/latex/fixture.utp").value_or("");
}

// The reference points into r, so r must outlive its use. Callers that pass a temporary copy the
// theory within the same statement. On a failure text the test is marked as failed and a static
// empty theory is returned, which keeps the reference valid.
const Theory& theoryOf(const ZSpecResult& r) {
    static const Theory none;
    if (const auto* t = std::get_if<Theory>(&r)) return *t;
    ADD_FAILURE() << std::get<std::string>(r);
    return none;
}

// Returns a copy of the first law with that name, so the theory may be a temporary. A missing law
// marks the test as failed and yields the law FALSE, which lets the comparison in the caller still
// run.
Law lawNamed(const Theory& t, const std::string& name) {
    for (const auto& [n, l] : t.laws)
        if (n == name) return l;
    ADD_FAILURE() << "no law " << name;
    return Law{Pred::FALSE{}, SideCond::SCtrue{}};
}

// The counterpart of theoryOf for tests that expect a refusal: if the text was read after all, the
// returned words differ from the expected message and show up in the comparison.
std::string failureOf(const ZSpecResult& r) {
    if (const auto* s = std::get_if<std::string>(&r)) return *s;
    return "a theory";
}

}  // namespace

TEST(LaTeXImport, EmptyDocument) {
    // Text without an environment is no error. It gives a theory with default name and number,
    // empty tables and the lowest claim on being saved, Transient.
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
    // The pointer is checked with ASSERT first, because the next line takes the value as a Defd
    // without asking again.
    ASSERT_NE(p3.get<Pred::Defd>(), nullptr);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test;
    // the rest of the message may vary.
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
    // Error records follow one another without a separator, each as line, column and quoted
    // message. An unknown environment gives two records at the same token, while an error inside a
    // known one gives a single record. The raw strings need the delimiter x because the messages
    // themselves contain a closing parenthesis followed by a quote.
    const Case cases[] = {
        {"\\begin{consts}\na \\defs 1\n\\end{consts}\n\\begin{theorems}\nx\n\\end{theorems}",
         R"x((4,0,"Found L_BEGIN \"theorems\", valid syntax upto here"))x"
         R"x((4,0,"Found L_BEGIN \"theorems\", \\begin{theoryid} expected"))x"},
        {"\\begin{consts}\na \\defs 1\n", R"x((2147483647,0,"Unexpected end of input (at end of input)"))x"},
        {"\\begin{consts}\na \\defs 1\n\\end{consts}\n\\begin{exprs}\ne \\defs )\n\\end{exprs}",
         R"x((5,8,"Found L_SYM CLOSEPAREN, word expected"))x"},
    };
    for (const Case& c : cases) EXPECT_EQ(failureOf(utpParser({}, c.text)), c.failure) << c.text;
    // When reading fails, the debugging reader returns one string and not a list of lines: the
    // error records, then three hyphens, then the tokens that were found.
    EXPECT_EQ(std::get<std::string>(utpParserDebug({}, "\\begin{consts}\n")),
              R"x((2147483647,0,"Unexpected end of input (at end of input)"))x"
              "---Token {tokenValue = L_BEGIN \"consts\", tokenLine = 1, tokenColumn = 0}");
    // The two calls differ in the file name alone, so equal texts show that the name does not
    // enter the message.
    EXPECT_EQ(failureOf(latexParser({}, {}, {}, {}, "a.utp", "\\begin{consts}\n")),
              failureOf(latexParser({}, {}, {}, {}, "b.utp", "\\begin{consts}\n")));
}

TEST(LaTeXImport, GeneratedNames) {
    std::string text = "\\begin{typedefs}\n[";
    for (int k = 0; k < 12; ++k) text += (k ? ", G" : "G") + std::to_string(k);
    text += "]\n\\end{typedefs}";
    const ZSpecResult r = utpParser({}, text);
    const Theory& t = theoryOf(r);
    // The digits of a generated number are written lowest first: 10 becomes _P01, 11 stays _P11
    // and 12 becomes _P21. With twelve given sets _P10 and _P12 must therefore be absent.
    for (const char* n : {"_P1", "_P9", "_P01", "_P11", "_P21"}) EXPECT_TRUE(tlookup(t.preds, n).has_value()) << n;
    for (const char* n : {"_P10", "_P12"}) EXPECT_FALSE(tlookup(t.preds, n).has_value()) << n;
    // Document order: G0 is the last to be numbered.
    EXPECT_NE(tlookup(t.preds, "_P21")->as<Pred::Defd>().e.as<Expr::Eerror>().msg.find("\"G0\""), std::string::npos);
}

TEST(LaTeXImport, FixedFaults) {
    // "\land" and "\intchoice" read.
    const ZSpecResult r = utpParser({}, "\\begin{preds}\nA \\defs P \\land Q \\\\ B \\defs P \\intchoice Q\n\\end{preds}");
    const Theory& t = theoryOf(r);
    // These lookups are dereferenced unchecked, so the point is the kind of node: a conjunction
    // for A, a Lang node for B.
    EXPECT_NE(tlookup(t.preds, "A")->get<Pred::And>(), nullptr);
    EXPECT_NE(tlookup(t.preds, "B")->get<Pred::Lang>(), nullptr);
    // Numbers outside 32 bits are refused, not wrapped.
    EXPECT_EQ(failureOf(utpParser({}, "\\begin{consts}\nk \\defs 4294967297\n\\end{consts}")),
              R"x((2,8,"Found L_NUMBER 4294967297, number 4294967297 is out of range: numbers lie between -2147483648 and 2147483647"))x");
    // Deep nesting is refused with one error.
    std::string deep = "\\begin{preds}\nD \\defs " + std::string(5000, '(') + "x" + std::string(5000, ')') + "\n\\end{preds}";
    const std::string f = failureOf(utpParser({}, deep));
    EXPECT_NE(f.find("nesting too deep: terms may be nested at most 2000 levels"), std::string::npos) << f.substr(0, 200);
    // Two records would meet as a closing and an opening parenthesis, so the absence of that pair
    // shows that a single error was reported.
    EXPECT_EQ(f.find(")("), std::string::npos);
}

// A constant named by a million characters reads, compares and is
// released (saving and loading such a name: tests/persist).
TEST(LaTeXImport, LongConstantName) {
    const std::string name(1'000'000, 'c');
    const std::string doc = "\\begin{consts}\n" + name + " \\defs 1\n\\end{consts}";
    // The theory is copied, since the parser's result is a temporary that ends with this
    // statement.
    const Theory t = theoryOf(utpParser({}, doc));
    EXPECT_EQ(trieDom(t.consts), List<std::string>{name});
    EXPECT_EQ(theoryOf(utpParser({}, doc)), t);
}

// A lone name that the document or a theory below defines as a predicate is
// that predicate, as the text reader reads it; an observation, a name a
// quantifier binds and a name declared above the definition stay as they
// were.
TEST(LaTeXImport, LoneNamesDefinedAsPredicates) {
    const Pred D = Pred::Pvar{"D"};
    // The form a lone name takes when nothing defines it as a predicate: an observation of
    // arbitrary type around a variable.
    const auto obs = [](const char* n) { return Pred(Pred::Obs{Type::Tarb{}, Expr::Var{n}}); };
    const std::string doc = "\\begin{preds}\nD \\defs true \\\\ E \\defs D \\\\ F \\defs x \\land D \\\\\n"
                            "G \\defs \\plambda D @ D \\lor x\n\\end{preds}\n"
                            "\\begin{laws}\n\\propname{D-def} \\names D \\iff true \\\\\n"
                            "\\propname{bound} \\names (\\forall D @ D) \\iff D\n\\end{laws}\n"
                            "\\begin{conjectures}\n\\propname{c} \\names E \\implies D\n\\end{conjectures}\n";
    const Theory t = theoryOf(utpParser({}, doc));
    EXPECT_EQ(tlookup(t.preds, "E"), std::optional<Pred>(D));
    // Both operands are lone names, yet x has no definition and stays an observation while D
    // becomes a predicate variable.
    EXPECT_EQ(tlookup(t.preds, "F"), std::optional<Pred>(Pred::And{List<Pred>{obs("x"), D}}));
    // A predicate abstraction's own variable is a predicate in its body.
    EXPECT_EQ(tlookup(t.preds, "G"), std::optional<Pred>(Pred::Ppabs{"D", Pred::Or{List<Pred>{D, obs("x")}}}));
    ASSERT_EQ(t.laws.size(), 2u);
    EXPECT_EQ(lawNamed(t, "D-def"), (Law{Pred::Eqv{D, Pred::TRUE{}}, SideCond::SCtrue{}}));
    const Pred bound = lawNamed(t, "bound").first;
    EXPECT_EQ(bound.as<Pred::Eqv>().right, D);
    // The same letter is read in two ways within one law: bound by the quantifier it is an
    // observation, outside the parentheses it is the defined predicate.
    EXPECT_EQ(bound.as<Pred::Eqv>().left.as<Pred::Forall>().body, obs("D"));
    EXPECT_EQ(tlookup(t.conjectures, "c")->first, (Pred::Imp{Pred::Pvar{"E"}, D}));

    // The names a theory below defines: through both ways in.
    Theory below;
    // GROW and DIV are predicates of the lower theory, while ok is merely given a type there, so
    // it must remain an observation. Its type in the expected law is still the arbitrary one, not
    // the declared boolean.
    below.thryName = "Below";
    below.preds = tupdate("GROW", Pred(Pred::TRUE{}), tupdate("DIV", Pred(Pred::FALSE{}), Trie<Pred>()));
    below.types = tupdate("ok", Type(Type::B{}), Trie<Type>());
    const std::string law = "\\begin{laws}\n\\propname{g} \\names GROW \\land DIV \\iff DIV \\land ok\n\\end{laws}\n";
    const Law grown{Pred::Eqv{Pred::And{List<Pred>{Pred::Pvar{"GROW"}, Pred::Pvar{"DIV"}}},
                              Pred::And{List<Pred>{Pred::Pvar{"DIV"}, obs("ok")}}},
                    SideCond::SCtrue{}};
    // utpParser takes whole theories, whereas latexParser takes their type and predicate tables as
    // separate lists; both must resolve the names alike.
    EXPECT_EQ(lawNamed(theoryOf(utpParser(List<Theory>{below}, law)), "g"), grown);
    EXPECT_EQ(lawNamed(theoryOf(latexParser({}, {}, List<Trie<Type>>{below.types}, List<Trie<Pred>>{below.preds},
                                           "g.utp", law)),
                       "g"),
              grown);
    // Declared in the document as a variable, DIV is the document's own.
    const Theory own = theoryOf(utpParser(List<Theory>{below}, "\\begin{types}\nDIV : \\bool\n\\end{types}\n" + law));
    // The declaration in the document's own types environment wins over the predicate DIV from
    // below, so the right side holds two observations.
    EXPECT_EQ(lawNamed(own, "g").first.as<Pred::Eqv>().right, (Pred::And{List<Pred>{obs("DIV"), obs("ok")}}));
}
