#include "core/Datatypes.h"

#include <gtest/gtest.h>

namespace pel {
namespace {

Expr var(const char* n) { return Expr::Var{n}; }
Pred pvar(const char* n) { return Pred::Pvar{n}; }

TEST(Datatypes, ConstructorOrderDecides) {
    EXPECT_LT(Pred(Pred::TRUE{}), Pred(Pred::FALSE{}));
    EXPECT_LT(Pred(Pred::Obs{Type::Z{}, Expr::T{}}), Pred(Pred::Not{Pred::TRUE{}}));
    EXPECT_LT(Pred(Pred::And{}), Pred(Pred::And{List<Pred>{Pred::TRUE{}}}));
    EXPECT_LT(Pred(Pred::And{List<Pred>{Pred::TRUE{}}}), Pred(Pred::Or{List<Pred>{Pred::TRUE{}}}));
    EXPECT_NE(Pred(Pred::And{}), Pred(Pred::TRUE{}));
    EXPECT_LT(Expr(Expr::Num{-1}), Expr(Expr::Num{0}));
    EXPECT_LT(Expr(Expr::Num{1000}), var("a"));
    EXPECT_LT(Type(Type::Tenv{}), Type(Type::Z{}));
    EXPECT_LT(Type(Type::Z{}), Type(Type::B{}));
    EXPECT_LT(Type(Type::Tfun{Type::Z{}, Type::B{}}), Type(Type::Tpfun{Type::Z{}, Type::B{}}));
    Pred pf = Pred::Pfocus{nullCtxt, Pred::TRUE{}, {}};
    EXPECT_GT(pf, Pred(Pred::Perror{"zzz"}));
    EXPECT_NE(pf, Pred(Pred::TRUE{}));
    EXPECT_EQ(Pred().kind(), Pred::kTRUE);
    EXPECT_EQ(Pred(Pred::Pfocus{}).kind(), Pred::kPfocus);
    EXPECT_EQ(Expr(Expr::Efocus{}).index(), 20u);
    EXPECT_EQ(Type(Type::Terror{}).index(), 13u);
}

TEST(Datatypes, FieldsCompareInOrder) {
    EXPECT_LT(pvar("P"), pvar("P1"));
    EXPECT_LT(pvar("P1"), pvar("Q"));
    EXPECT_LT(pvar("Q"), pvar("p"));
    EXPECT_LT(pvar("x"), pvar("x'"));
    Expr b10 = Expr::Bin{"+", 10, var("a"), var("b")};
    Expr b20 = Expr::Bin{"+", 20, var("a"), var("b")};
    EXPECT_NE(b10, b20);
    EXPECT_LT(b10, b20);
    EXPECT_LT(Pred(Pred::Obs{Type::Tarb{}, var("x")}), Pred(Pred::Obs{Type::Z{}, var("x")}));
    // Texts compare by code point: "é" (U+00E9) sorts after "z".
    EXPECT_LT(var("z"), var("\xC3\xA9"));
    ESubst s0{0, {{"x", var("a")}}, {}};
    ESubst s1{1, {{"x", var("a")}}, {}};
    EXPECT_LT(s0, s1);
    EXPECT_LT((QVars{{"x"}, {"l"}}), (QVars{{"y"}, {}}));
    EXPECT_NE((QVars{{"x", "y"}, {}}), (QVars{{"y", "x"}, {}}));
    EXPECT_LT(SideCond(SideCond::SCtrue{}), SideCond(SideCond::SCisCond{MType::TypeM, "A"}));
    EXPECT_LT(SideCond(SideCond::SCisCond{MType::TypeM, "Z"}), SideCond(SideCond::SCisCond{MType::ExprM, "A"}));
    EXPECT_LT(SynSpec(SynSpec::SSNull{}), SynSpec(SynSpec::SSTok{""}));
    EXPECT_LT(SynSpec(SynSpec::SSTok{"zz"}), SynSpec(SynSpec::SSSep{""}));
    EXPECT_STREQ(showMType(MType::ExprM), "E");
    EXPECT_STREQ(showPolarity(Polarity::Mxd), "mxd");
}

TEST(Datatypes, ListsArePrefixOrdered) {
    Pred a = Pred::And{List<Pred>{pvar("P")}};
    Pred ab = Pred::And{List<Pred>{pvar("P"), pvar("Q")}};
    Pred b = Pred::And{List<Pred>{pvar("Q")}};
    EXPECT_LT(a, ab);
    EXPECT_LT(ab, b);
    // A difference deep in an earlier field decides before a later field.
    Pred f1 = Pred::Forall{QVars{{"x"}, {}}, Pred::Not{pvar("A")}, pvar("Z")};
    Pred f2 = Pred::Forall{QVars{{"x"}, {}}, Pred::Not{pvar("B")}, pvar("A")};
    EXPECT_LT(f1, f2);
    EXPECT_EQ(f1, Pred(Pred::Forall{QVars{{"x"}, {}}, Pred::Not{pvar("A")}, pvar("Z")}));
}

TEST(Datatypes, FieldlessFormsAreShared) {
    Pred a = Pred::TRUE{}, b = Pred::TRUE{};
    EXPECT_TRUE(a.sameNode(b));
    EXPECT_TRUE(Type(Type::Z{}).sameNode(Type(Type::Z{})));
}

TEST(Datatypes, DeepTermsCompareAndDestroyWithoutRecursion) {
    constexpr int depth = 300000;
    Pred p = pvar("P"), q = pvar("P");
    for (int i = 0; i < depth; ++i) {
        p = Pred::Not{p};
        q = Pred::Not{q};
    }
    EXPECT_EQ(p, q);
    Pred r = Pred::Not{Pred::Not{pvar("Q")}};
    for (int i = 0; i < depth - 2; ++i) r = Pred::Not{r};
    EXPECT_LT(p, r);
    Expr e = var("x");
    for (int i = 0; i < depth; ++i) e = Expr::Bin{"+", 250, e, Expr::Num{i}};
    Expr e2 = e;
    EXPECT_EQ(e, e2);
}

TEST(Datatypes, CopiesShareTheNode) {
    Pred p = Pred::And{List<Pred>{pvar("P"), pvar("Q")}};
    Pred c = p;
    EXPECT_TRUE(c.sameNode(p));
    ASSERT_NE(c.get<Pred::And>(), nullptr);
    EXPECT_EQ(c.get<Pred::Or>(), nullptr);
    EXPECT_EQ(c.as<Pred::And>().ps.size(), 2u);
    EXPECT_EQ(Pred::kindOf<Pred::Papp>(), Pred::kPapp);
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {
// Terms held in static storage are released at exit, after thread-local
// objects are gone; that must not touch freed memory.
const Pred staticTerm = Pred::Not{Pred::And{List<Pred>{Pred::Pvar{"P"}, Pred::Not{Pred::Pvar{"Q"}}}}};
TEST(Datatypes, StaticTermsOutliveThreadLocals) { EXPECT_EQ(staticTerm.kind(), Pred::kNot); }
}  // namespace
}  // namespace pel
