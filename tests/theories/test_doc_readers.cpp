// Readers of single items: parse errors, conversions of names, factors,
// operators and side conditions.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/DSL.h"
#include "syntax/Print.h"
#include "theories/TextParsers.h"

namespace pel {
namespace {

List<Theory> root() { return List<Theory>{rootTheory()}; }

// A theory that types "+" over integers and knows a few names.
Theory typedTheory() {
    Theory t = nmdNullPrfCtxt("Arith");
    t.precs = tupdate("=", Precs{150, Assoc::AssocNone}, tupdate("+", Precs{200, Assoc::AssocLeft}, Trie<Precs>()));
    const Type zz = Type::Tfun{Type::Tprod{List<Type>{Type::Z{}, Type::Z{}}}, Type::Z{}};
    t.types = tupdate("+", zz, tupdate("n", Type(Type::Z{}), Trie<Type>()));
    t.exprs = tupdate("ee", Expr(Expr::Num{1}), Trie<Expr>());
    return t;
}

// The value, or a failed check naming the message.
template <class T>
T valueOf(const Conv<T>& r) {
    EXPECT_FALSE(convFailed(r)) << convMsg(r);
    return convFailed(r) ? T() : convVal(r);
}

TEST(DocReaders, EmptyTextFailsAtTheStartOfTheSource) {
    for (auto* f : {+[](std::string_view s) { auto r = predTextParser(root(), "src", s); return convFailed(r) ? convMsg(r) : ""; },
                    +[](std::string_view s) { auto r = exprTextParser(root(), "src", s); return convFailed(r) ? convMsg(r) : ""; },
                    +[](std::string_view s) { auto r = typeTextParser(root(), "src", s); return convFailed(r) ? convMsg(r) : ""; },
                    +[](std::string_view s) { auto r = lawTextParser(root(), "src", s); return convFailed(r) ? convMsg(r) : ""; }})
        EXPECT_EQ(f("").rfind("\"src\" (line 1, column 1):", 0), 0u) << f("");
}

// Every reader reads its whole text: a token left over after the item is
// unexpected, with "end of input" among the expected items. The law reader
// too: a law cut short at a token it cannot read, or whose side condition
// does not parse, would be a different law (a dropped side condition makes
// a conditional law unconditional).
TEST(DocReaders, LeftOverTokenIsUnexpectedWithEndOfInputExpected) {
    using Reader = std::string (*)(std::string_view);
    const Reader pred = [](std::string_view s) { auto r = predTextParser(root(), "p", s); return convFailed(r) ? convMsg(r) : ""; };
    const Reader expr = [](std::string_view s) { auto r = exprTextParser(root(), "p", s); return convFailed(r) ? convMsg(r) : ""; };
    const Reader type = [](std::string_view s) { auto r = typeTextParser(root(), "p", s); return convFailed(r) ? convMsg(r) : ""; };
    const Reader law = [](std::string_view s) { auto r = lawTextParser(root(), "p", s); return convFailed(r) ? convMsg(r) : ""; };
    struct Case {
        Reader read;
        const char* text;
        const char* at;          // the position of the failure
        const char* unexpected;  // what it names
        bool endExpected;        // "end of input" among the expected items
    };
    const Case cases[] = {
        {pred, "P /\\ Q )", "(line 1, column 9)", "unexpected KS')'", true},
        {expr, "a b )", "(line 1, column 6)", "unexpected KS')'", true},
        {type, "Z Z", "(line 1, column 4)", "unexpected K'Z'", true},
        {law, "P /\\ Q )", "(line 1, column 9)", "unexpected KS')'", true},
        {law, "P <<= Q", "(line 1, column 4)", "unexpected S'<<='", true},
        {law, "P ,- condP P )", "(line 1, column 15)", "unexpected KS')'", true},
        // A side condition that does not parse fails the law, where it stands.
        {law, "P ,- notin P x", "(line 1, column 7)", "unexpected 'notin'", false},
        {law, "P ,- condP P ; junk", "(line 1, column 15)", "unexpected 'junk'", true},
        {law, "P ,-", "(line 1, column 5)", "unexpected end of input", false},
    };
    for (const Case& c : cases) {
        const std::string m = c.read(c.text);
        EXPECT_EQ(m.rfind(std::string("\"p\" ") + c.at + ":", 0), 0u) << c.text << "\n" << m;
        EXPECT_NE(m.find(c.unexpected), std::string::npos) << c.text << "\n" << m;
        const std::string expecting = m.substr(std::min(m.find("\nexpecting"), m.size()));
        EXPECT_EQ(expecting.find("end of input") != std::string::npos, c.endExpected) << c.text << "\n" << m;
    }
}

TEST(DocReaders, LawSideConditionsComeLastWrittenFirst) {
    auto r = lawTextParser(root(), "l", "P ,- notinP P x, y ; freeE e z");
    ASSERT_FALSE(convFailed(r));
    const SideCond want = SideCond::SCAnd{List<SideCond>{
        SideCond::SCareTheFreeOf{MType::ExprM, Names{"z"}, "e"},
        SideCond::SCnotFreeIn{MType::PredM, Names{"x", "y"}, "P"}}};
    EXPECT_EQ(convVal(r).second, want);
    auto one = lawTextParser(root(), "l", "P ,- condE e");
    EXPECT_EQ(convVal(one).second, SideCond(SideCond::SCisCond{MType::ExprM, "e"}));
    auto tru = lawTextParser(root(), "l", "P ,- true");
    EXPECT_EQ(convVal(tru).second, SideCond(SideCond::SCtrue{}));
}

// The predicate abstractions read as they are printed: "!\\ x @ P" binds x
// as an observation in P, "!! X @ P" names a predicate variable; the body
// reaches as far as a quantifier's body does.
TEST(DocReaders, AbstractionsReadAsPrinted) {
    const Pred P = Pred::Pvar{"P"}, Q = Pred::Pvar{"Q"};
    const Pred x = Pred::Obs{Type::Tarb{}, Expr::Var{"x"}};
    struct Case {
        const char* text;
        Pred want;
    };
    const Case cases[] = {
        {"!! P @ P", Pred::Ppabs{"P", P}},
        {"!! P @ P /\\ Q", Pred::Ppabs{"P", Pred::And{List<Pred>{P, Q}}}},
        {"!\\ x @ x", Pred::Peabs{"x", x}},
        {"(!\\ x @ x) Q", Pred::Papp{Pred::Peabs{"x", x}, Q}},
        {"(!! P @ (Forall Q @ Q)) (P \\/ Q)",
         Pred::Papp{Pred::Ppabs{"P", Pred::Pforall{Names{"Q"}, Q}}, Pred::Or{List<Pred>{P, Q}}}},
    };
    for (const Case& c : cases) {
        auto r = predTextParser(root(), "a", c.text);
        ASSERT_FALSE(convFailed(r)) << c.text << "\n" << convMsg(r);
        EXPECT_EQ(predText(convVal(r)), predText(c.want)) << c.text;
        EXPECT_EQ(predText(convVal(r)), c.text);
    }
    // An operator "\\" in scope does not split "!\\".
    Theory diff = nmdNullPrfCtxt("Diff");
    diff.precs = tupdate("\\", Precs{200, Assoc::AssocLeft}, Trie<Precs>());
    auto r = predTextParser(List<Theory>{diff, rootTheory()}, "a", "!\\ a @ a \\ b");
    ASSERT_FALSE(convFailed(r)) << convMsg(r);
    EXPECT_EQ(convVal(r).kind(), Pred::kPeabs);
    EXPECT_EQ(convVal(r).as<Pred::Peabs>().body.kind(), Pred::kLang);  // "\\" has no type here
    // Malformed: no variable, two variables, no "@".
    for (const char* bad : {"!! @ P", "!! P, Q @ P", "!\\ x P"}) EXPECT_TRUE(convFailed(predTextParser(root(), "a", bad))) << bad;
}

TEST(DocReaders, GetSCShapes) {
    auto prod = [](std::vector<TEP> xs) { return TEP(TEP::TEPprod{TEPs(std::move(xs))}); };
    auto nm = [](const char* s) { return TEP(TEP::TEPname{s}); };
    EXPECT_EQ(getSC(prod({nm("np"), nm("P")})), SideCond(SideCond::SCtrue{}));
    EXPECT_EQ(getSC(TEP(TEP::TEPnull{})), SideCond(SideCond::SCtrue{}));
    EXPECT_EQ(getSC(prod({nm("np"), nm("P"), TEP(TEP::TEPseq{TEPs{nm("x"), TEP(TEP::TEPnum{1})}})})),
              SideCond(SideCond::SCnotFreeIn{MType::PredM, Names{"x"}, "P"}));
    EXPECT_EQ(getSC(prod({nm("zz"), nm("P")})), SideCond(SideCond::SCtrue{}));
}

TEST(DocReaders, Factors) {
    EXPECT_EQ(valueOf(predTextParser(root(), "f", "~ ~ P")), Pred(Pred::Not{Pred(Pred::Not{Pred::Pvar{"P"}})}));
    auto dangling = predTextParser(root(), "f", "P ~");
    ASSERT_FALSE(convFailed(dangling));
    const auto& app = convVal(dangling).as<Pred::Papp>();
    EXPECT_EQ(app.arg, Pred(Pred::Perror{"dangling NOT at end"}));
    auto defd = predTextParser(root(), "f", "DEFD x");
    EXPECT_EQ(convVal(defd).kind(), Pred::kDefd);
    auto defd2 = predTextParser(root(), "f", "DEFD x y");
    EXPECT_NE(convVal(defd2).kind(), Pred::kDefd);
    auto typed = predTextParser(root(), "f", "x |:Z:|");
    ASSERT_FALSE(convFailed(typed)) << convMsg(typed);
    const auto& to = convVal(typed).as<Pred::TypeOf>();
    EXPECT_EQ(to.asserted, Type(Type::Z{}));
    EXPECT_EQ(to.e, Expr(Expr::Var{"x"}));
}

TEST(DocReaders, TypedAndUntypedOperators) {
    const List<Theory> typed{typedTheory(), rootTheory()};
    auto r = predTextParser(typed, "o", "a + b");
    ASSERT_FALSE(convFailed(r));
    const auto& o = convVal(r).as<Pred::Obs>();
    EXPECT_EQ(o.e, Expr(Expr::Bin{"+", 200, Expr::Var{"a"}, Expr::Var{"b"}}));
    // The same text with no type for "+": a generic construct.
    Theory untyped = typedTheory();
    untyped.types = Trie<Type>();
    auto u = predTextParser(List<Theory>{untyped, rootTheory()}, "o", "a + b");
    ASSERT_FALSE(convFailed(u));
    const auto& l = convVal(u).as<Pred::Lang>();
    EXPECT_EQ(l.name, "+");
    EXPECT_EQ(l.prec, 200);
    // Typed, but one operand a predicate variable: the generic construct.
    auto pv = predTextParser(typed, "o", "P + b");
    EXPECT_EQ(convVal(pv).kind(), Pred::kLang);
    // A connective with no type still is a connective.
    Theory precsOnly = nmdNullPrfCtxt("PrecsOnly");
    precsOnly.precs = rootTheory().precs;
    EXPECT_EQ(valueOf(predTextParser(List<Theory>{precsOnly}, "o", "P /\\ Q")).kind(), Pred::kAnd);
}

TEST(DocReaders, NamesResolve) {
    const List<Theory> ths{typedTheory(), rootTheory()};
    EXPECT_EQ(valueOf(exprTextParser(ths, "e", "ee")), Expr(Expr::Evar{"ee"}));
    EXPECT_EQ(valueOf(exprTextParser(ths, "e", "X")), Expr(Expr::Var{"X"}));
    EXPECT_EQ(valueOf(exprTextParser(ths, "e", "a = b")), Expr(Expr::Equal{Expr::Var{"a"}, Expr::Var{"b"}}));
    // A comprehension binds: ee is a variable there.
    auto c = exprTextParser(ths, "e", "{ ee | TRUE @ ee }");
    ASSERT_FALSE(convFailed(c)) << convMsg(c);
    EXPECT_EQ(convVal(c).as<Expr::Setc>().body, Expr(Expr::Var{"ee"}));
    auto tuple = exprTextParser(ths, "e", "(a, P /\\ Q)");
    ASSERT_FALSE(convFailed(tuple)) << convMsg(tuple);
    EXPECT_EQ(convVal(tuple).as<Expr::Prod>().es[1], Expr(Expr::Eerror{"Pred-not-Expr:P /\\ Q"}));
    auto q = exprTextParser(ths, "e", "forall x @ P");
    ASSERT_TRUE(convFailed(q));
    EXPECT_EQ(convMsg(q).rfind("t2e NYI - TEPbind", 0), 0u) << convMsg(q);
    auto noTerm = exprTextParser(ths, "e", "{ x | x }");
    EXPECT_TRUE(convFailed(noTerm));
}

TEST(DocReaders, Quantifiers) {
    EXPECT_EQ(valueOf(predTextParser(root(), "q", "forall x @ P")).as<Pred::Forall>().rng, Pred(Pred::TRUE{}));
    EXPECT_EQ(valueOf(predTextParser(root(), "q", "Forall P @ P")).kind(), Pred::kPforall);
    auto bad = predTextParser(root(), "q", "Forall P | R @ P");
    ASSERT_TRUE(convFailed(bad));
    EXPECT_EQ(convMsg(bad), "t2p bind---unknown quantifier: Forall");
    auto tyAlone = predTextParser(root(), "q", "|:Z:|");
    ASSERT_TRUE(convFailed(tyAlone));
    EXPECT_EQ(convMsg(tyAlone), "Type assertion without expression");
}

TEST(DocReaders, Types) {
    struct Case { const char* text; Type want; };
    const Case cases[] = {
        {"B", Type::B{}}, {"Z", Type::Z{}}, {"?", Type::Tarb{}}, {"T", Type::Tvar{"T"}},
        {"Z -> B", Type::Tfun{Type::Z{}, Type::B{}}},
        {"P Z", Type::Tset{Type::Z{}}},
    };
    for (const Case& c : cases) {
        auto r = typeTextParser(root(), "t", c.text);
        ASSERT_FALSE(convFailed(r)) << c.text << ": " << convMsg(r);
        EXPECT_EQ(convVal(r), c.want) << c.text;
    }
    EXPECT_EQ(convMsg(tep2type(root(), TEP(TEP::TEPnum{3}))), "Expected type, not TEPnum 3");
}

TEST(DocReaders, InlineFixityOverridesTheories) {
    Theory a = nmdNullPrfCtxt("A");
    a.precs = tupdate("<+>", Precs{300, Assoc::AssocLeft}, Trie<Precs>());
    Theory b = nmdNullPrfCtxt("B");
    b.precs = tupdate("<+>", Precs{100, Assoc::AssocLeft}, Trie<Precs>());
    auto prec = [](const List<Theory>& ths, std::string_view text) {
        auto r = predTextParser(ths, "i", text);
        if (convFailed(r)) return -1;
        return convVal(r).as<Pred::Lang>().prec;
    };
    EXPECT_EQ(prec(List<Theory>{a, b}, "x <+> y"), 100);  // the deeper theory wins
    EXPECT_EQ(prec(List<Theory>{a, b}, "infixl 7 <+> x <+> y"), 7);
    EXPECT_EQ(prec(List<Theory>{a, b}, "infixl 7 <+> infixl 9 <+> x <+> y"), 7);
}

}  // namespace
}  // namespace pel
