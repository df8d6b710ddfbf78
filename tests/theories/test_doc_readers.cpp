// Readers of single items: parse errors, conversions of names, factors,
// operators and side conditions.
#include <gtest/gtest.h>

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

TEST(DocReaders, LeftOverTokenIsUnexpectedWithEndOfInputExpected) {
    auto r = predTextParser(root(), "p", "P /\\ Q )");
    ASSERT_TRUE(convFailed(r));
    EXPECT_NE(convMsg(r).find("unexpected KS')'"), std::string::npos) << convMsg(r);
    EXPECT_NE(convMsg(r).find("end of input"), std::string::npos) << convMsg(r);
    auto l = lawTextParser(root(), "p", "P /\\ Q )");
    ASSERT_FALSE(convFailed(l));
    EXPECT_EQ(predText(convVal(l).first), "P /\\ Q");
    EXPECT_EQ(convVal(l).second, SideCond(SideCond::SCtrue{}));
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
    auto bad = lawTextParser(root(), "l", "P ,- notin P x");
    ASSERT_FALSE(convFailed(bad));
    EXPECT_EQ(convVal(bad).second, SideCond(SideCond::SCtrue{}));
    // A ";" not followed by a side condition ends the list before it.
    auto cut = lawTextParser(root(), "l", "P ,- condP P ; junk");
    EXPECT_EQ(convVal(cut).second, SideCond(SideCond::SCisCond{MType::PredM, "P"}));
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
    EXPECT_EQ(valueOf(predTextParser(root(), "f", "~ ~ P")), Pred(Pred::Not{Pred::Not{Pred::Pvar{"P"}}}));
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
