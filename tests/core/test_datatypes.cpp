/*
 * These tests pin down how the term types Pred, Expr, Type, SideCond and SynSpec behave as values.
 * Comparison looks first at the constructor's position and then at the fields from left to right,
 * so most cases pair a decisive early difference with a contrary later one. Node sharing is
 * checked separately from equality, through sameNode. Very deep terms show that comparing and
 * destroying do not use the call stack, and the death tests match the messages that stop a wrong
 * access.
 */
#include "core/Datatypes.h"

#include <gtest/gtest.h>

#include "support/TermShorthands.h"
namespace pel {
namespace {

using shorthand::pvar;
using shorthand::var;

TEST(Datatypes, ConstructorOrderDecides) {
    EXPECT_LT(Pred(Pred::TRUE{}), Pred(Pred::FALSE{}));
    EXPECT_LT(Pred(Pred::Obs{Type::Z{}, Expr::T{}}), Pred(Pred::Not{Pred::TRUE{}}));
    // With equal constructors the lists decide, and an empty list sorts before a list of one. An
    // empty And is also kept as it stands and not turned into TRUE, as the inequality two lines
    // down shows.
    EXPECT_LT(Pred(Pred::And{}), Pred(Pred::And{List<Pred>{Pred::TRUE{}}}));
    EXPECT_LT(Pred(Pred::And{List<Pred>{Pred::TRUE{}}}), Pred(Pred::Or{List<Pred>{Pred::TRUE{}}}));
    EXPECT_NE(Pred(Pred::And{}), Pred(Pred::TRUE{}));
    EXPECT_LT(Expr(Expr::Num{-1}), Expr(Expr::Num{0}));
    EXPECT_LT(Expr(Expr::Num{1000}), var("a"));
    EXPECT_LT(Type(Type::Tenv{}), Type(Type::Z{}));
    EXPECT_LT(Type(Type::Z{}), Type(Type::B{}));
    EXPECT_LT(Type(Type::Tfun{Type::Z{}, Type::B{}}), Type(Type::Tpfun{Type::Z{}, Type::B{}}));
    Pred pf = Pred::Pfocus{nullCtxt, Pred::TRUE{}, {}};
    // The constructor's position outranks the text: "zzz" cannot lift Perror above Pfocus.
    EXPECT_GT(pf, Pred(Pred::Perror{"zzz"}));
    EXPECT_NE(pf, Pred(Pred::TRUE{}));
    EXPECT_EQ(Pred().kind(), Pred::kTRUE);
    EXPECT_EQ(Pred(Pred::Pfocus{}).kind(), Pred::kPfocus);
    // These positions feed the ordering, so a constructor inserted before Efocus or Terror shifts
    // the number here and reorders terms elsewhere.
    EXPECT_EQ(Expr(Expr::Efocus{}).index(), 20u);
    EXPECT_EQ(Type(Type::Terror{}).index(), 13u);
}

TEST(Datatypes, FieldsCompareInOrder) {
    EXPECT_LT(pvar("P"), pvar("P1"));
    EXPECT_LT(pvar("P1"), pvar("Q"));
    // Upper case sorts before lower case, because 'Q' is 0x51 and 'p' is 0x70.
    EXPECT_LT(pvar("Q"), pvar("p"));
    EXPECT_LT(pvar("x"), pvar("x'"));
    Expr b10 = Expr::Bin{"+", 10, var("a"), var("b")};
    Expr b20 = Expr::Bin{"+", 20, var("a"), var("b")};
    // The number takes part in equality, so the same operator and operands with 10 and 20 are two
    // different terms.
    EXPECT_NE(b10, b20);
    EXPECT_LT(b10, b20);
    EXPECT_LT(Pred(Pred::Obs{Type::Tarb{}, var("x")}), Pred(Pred::Obs{Type::Z{}, var("x")}));
    // Texts compare by code point: "é" (U+00E9) sorts after "z".
    EXPECT_LT(var("z"), var("\xC3\xA9"));
    ESubst s0{0, {{"x", var("a")}}, {}};
    ESubst s1{1, {{"x", var("a")}}, {}};
    EXPECT_LT(s0, s1);
    // The first list settles it, "x" before "y", although the second list of the left side is the
    // longer one.
    EXPECT_LT((QVars{{"x"}, {"l"}}), (QVars{{"y"}, {}}));
    // The names form a sequence and not a set, so swapping them gives another value.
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
    // The first elements P and Q decide before length does, so the longer list is the smaller one
    // here.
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
    // The two chains were built apart, so equality has to pass 300000 Not nodes before it reaches
    // the variables. A recursive comparison or destructor could exhaust the stack at this depth.
    EXPECT_EQ(p, q);
    Pred r = Pred::Not{Pred::Not{pvar("Q")}};
    // The chain starts with two Not nodes, so depth - 2 more make it as deep as p. At unequal
    // depths a Not would meet a Pvar and the constructors would decide, not the names P and Q.
    for (int i = 0; i < depth - 2; ++i) r = Pred::Not{r};
    EXPECT_LT(p, r);
    // Two deep expressions built apart: the comparison walks them to the leaf.
    Expr e = var("x"), e2 = var("x"), e3 = var("y");
    for (int i = 0; i < depth; ++i) {
        e = Expr::Bin{"+", 250, e, Expr::Num{i}};
        e2 = Expr::Bin{"+", 250, e2, Expr::Num{i}};
        e3 = Expr::Bin{"+", 250, e3, Expr::Num{i}};
    }
    // If both names held one node, the equality below could succeed without walking anything.
    ASSERT_FALSE(e.sameNode(e2));
    EXPECT_EQ(e, e2);
    EXPECT_LT(e, e3);
}

// A one-field form given a value of its own form wraps it; it never copies it.
TEST(Datatypes, OneFieldFormsNest) {
    const Pred a = pvar("A");
    const Pred nn = Pred::Not{Pred::Not{a}};
    // This must be an ASSERT, since the next line reads the inner term as a Not and a wrong
    // reading is not allowed.
    ASSERT_TRUE(nn.as<Pred::Not>().p.is<Pred::Not>());
    EXPECT_EQ(nn.as<Pred::Not>().p.as<Pred::Not>().p, a);
    Pred::Not inner{a};
    EXPECT_EQ(Pred(Pred::Not{inner}), nn);  // an lvalue form is wrapped too
    EXPECT_EQ(Pred(Pred::Univ{Pred::Univ{a}}).as<Pred::Univ>().p, Pred(Pred::Univ{a}));
    EXPECT_EQ(Pred(Pred::Not{Pred::Univ{a}}).as<Pred::Not>().p, Pred(Pred::Univ{a}));
    const Type z = Type::Z{};
    EXPECT_EQ(Type(Type::Tset{Type::Tset{z}}).as<Type::Tset>().t, Type(Type::Tset{z}));
    EXPECT_EQ(Type(Type::Tseq{Type::Tseq{z}}).as<Type::Tseq>().t, Type(Type::Tseq{z}));
    EXPECT_EQ(Type(Type::Tseqp{Type::Tseqp{z}}).as<Type::Tseqp>().t, Type(Type::Tseqp{z}));
    EXPECT_EQ(Type(Type::Tset{}).as<Type::Tset>().t, Type(Type::Tarb{}));
    // Copies by = or parentheses are copies: one level, not two.
    const Pred::Not& top = nn.as<Pred::Not>();
    Pred::Not copy = top;
    Pred::Not copy2(top);
    // A copy that wrapped its source would have three levels of Not and differ from nn, which has
    // two.
    EXPECT_EQ(Pred(copy), nn);
    EXPECT_EQ(Pred(std::move(copy2)), nn);
}

// Checked builds stop on a wrong reading; release builds do not check.
TEST(DatatypesDeathTest, CheckedAccess) {
    if (!PEL_CHECKED_ACCESS) GTEST_SKIP() << "access is checked in debug and sanitizer builds only";
    const Pred p = pvar("P");
    // The numbers in the message are constructor positions, so they change together with the order
    // of the constructors.
    EXPECT_DEATH((void)p.as<Pred::Not>(), "as: the term is constructor 15, not constructor 5");
    EXPECT_DEATH((void)Type(Type::Z{}).as<Type::B>(), "as: the term is constructor 11, not constructor 12");
    const List<Pred> ps{p, p};
    EXPECT_DEATH((void)ps[2], "List index 2 out of range \\(size 2\\)");
    EXPECT_DEATH((void)List<Pred>{}.front(), "front\\(\\) of an empty List");
    EXPECT_DEATH((void)List<Expr>{}.back(), "back\\(\\) of an empty List");
    // The move empties this copy alone; p keeps its node.
    Pred moved = p;
    Pred taken = std::move(moved);
    EXPECT_DEATH((void)moved.kind(), "a moved-from term was read");  // NOLINT: use after move on purpose
}

// There is no skip here, unlike in the test above, so this check is expected to stop release
// builds as well.
TEST(DatatypesDeathTest, OneFieldFormsTakeOneField) {
    const Pred p = pvar("P");
    EXPECT_DEATH((void)Pred(Pred::Not{p, p}), "a one-field form given 2 fields");
}

TEST(Datatypes, CopiesShareTheNode) {
    Pred p = Pred::And{List<Pred>{pvar("P"), pvar("Q")}};
    Pred c = p;
    EXPECT_TRUE(c.sameNode(p));
    // On another constructor get answers with a null pointer, so it can be used to probe a term
    // where as would stop.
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
// The assertion merely uses the term. The property itself is exercised when the process exits, so
// a failure would appear after the test results.
TEST(Datatypes, StaticTermsOutliveThreadLocals) { EXPECT_EQ(staticTerm.kind(), Pred::kNot); }
}  // namespace
}  // namespace pel
