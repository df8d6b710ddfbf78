/*
 * Checks the builder functions by comparing their results, structurally, with terms written out
 * constructor by constructor. Connectives and side conditions are built first as plain values;
 * quantifier lists then supply the variables that the substitution builders pair with
 * replacements, and the substitution tests take those pairs apart and put them together again. The
 * expected values fix how much tidying each builder does, so a builder that starts to simplify,
 * sort or drop more than now fails here. The tests share no state and can run in any order.
 */
#include "core/Builders.h"

#include <gtest/gtest.h>

#include "core/Traversal.h"
#include "test_terms_util.h"

namespace pel {
namespace {

using namespace testterms;

TEST(TermsBuilders, ConnectivesAndTests) {
    const Pred a = pvar("a"), b = pvar("b"), c = pvar("c");
    EXPECT_EQ(mkAnd({}), Pred(Pred::TRUE{}));
    EXPECT_EQ(mkOr({}), Pred(Pred::FALSE{}));
    EXPECT_EQ(mkAnd(List<Pred>{a}), a);
    EXPECT_EQ(mkOr(List<Pred>{a}), a);
    // A nested And stays as one operand, so mkAnd of inner and c has two operands, not three.
    // Repeated operands and a TRUE operand are kept as well: only the empty and the one-element
    // list get special treatment.
    Pred inner = Pred::And{List<Pred>{a, b}};
    EXPECT_EQ(mkAnd(List<Pred>{inner, c}), Pred(Pred::And{List<Pred>{inner, c}}));
    EXPECT_EQ(mkOr(List<Pred>{a, a}), Pred(Pred::Or{List<Pred>{a, a}}));
    EXPECT_EQ(mkAnd(List<Pred>{Pred::TRUE{}, a}), Pred(Pred::And{List<Pred>{Pred::TRUE{}, a}}));

    // Negating a polarity twice must give it back. Mxd meets this by being its own negation, while
    // Pos and Neg swap.
    for (Polarity p : {Polarity::Pos, Polarity::Neg, Polarity::Mxd}) EXPECT_EQ(polneg(polneg(p)), p);
    EXPECT_EQ(polneg(Polarity::Pos), Polarity::Neg);
    EXPECT_EQ(polneg(Polarity::Mxd), Polarity::Mxd);

    EXPECT_TRUE(isObs(obs(var("x"))));
    EXPECT_FALSE(isObs(Pred::Defd{Type::Z{}, var("x")}));
    // The five forms marked true contain no other type; the rest are constructors, and they count
    // as such even when empty, as Tprod and Tfun are here.
    const std::vector<std::pair<Type, bool>> types = {
        {Type::Tarb{}, true}, {Type::Tvar{"t"}, true}, {Type::Tenv{}, true}, {Type::Z{}, true},
        {Type::B{}, true}, {Type::Tset{Type::Z{}}, false}, {Type::Tseq{Type::Z{}}, false},
        {Type::Tseqp{Type::Z{}}, false}, {Type::Tprod{}, false}, {Type::Tfree{"F", {}}, false},
        {Type::Tfun{}, false}, {Type::Tpfun{}, false}, {Type::Tmap{}, false}, {Type::Terror{"e", Type::Z{}}, false}};
    // The variant index is printed on failure because it tells which type form gave the wrong
    // answer.
    for (const auto& [t, want] : types) EXPECT_EQ(nonTypeCons(t), want) << t.index();
}

TEST(TermsBuilders, QuantifierLists) {
    EXPECT_EQ(qvars(Names{"y", "x", "y"}), qv({"x", "y"}));
    EXPECT_EQ(qvar("y"), qv({"y"}));
    EXPECT_EQ(qvarr("l"), qv({}, {"l"}));
    EXPECT_EQ(qvarrs(Names{"m", "l", "m"}), qv({}, {"l", "m"}));
    EXPECT_EQ(qvarsr(Names{"b", "a"}, "l"), qv({"a", "b"}, {"l"}));
    // Merging works on each half separately and leaves it sorted with duplicates removed: x with
    // a, x gives a, x, and l with l, k gives k, l.
    EXPECT_EQ(qvarmrg(qv({"x"}, {"l"}), qv({"a", "x"}, {"l", "k"})), qv({"a", "x"}, {"k", "l"}));
    EXPECT_EQ(qvarmrg(QVars{}, qv({"y", "x"}, {"m", "l"})), qv({"x", "y"}, {"l", "m"}));
    // Only the ordinary variables are sorted and made unique. The list variables m, l, m come back
    // untouched, repeat included.
    EXPECT_EQ(lqnorm(qv({"y", "x", "x"}, {"m", "l", "m"})), qv({"x", "y"}, {"m", "l", "m"}));
    // Different orders are different values until normalised.
    EXPECT_NE(qv({"y", "x"}), qv({"x", "y"}));
    EXPECT_EQ(lqnorm(qv({"y", "x"})), lqnorm(qv({"x", "y"})));
    // Code-point order: capitals first, a prefix before its extensions.
    EXPECT_EQ(qvars(Names{"x1", "x", "X", "x'"}), qv({"X", "x", "x'", "x1"}));
    // The selectors keep the stored order, so y stays before x, and getqvars puts the list
    // variables after the ordinary ones.
    EXPECT_EQ(getqvars(qv({"y", "x"}, {"l"})), (Names{"y", "x", "l"}));
    EXPECT_EQ(getqovars(qv({"y", "x"}, {"l"})), (Names{"y", "x"}));
    EXPECT_EQ(getqqvars(qv({"y", "x"}, {"l"})), Names{"l"});
}

TEST(TermsBuilders, Substitutions) {
    const Expr e1 = var("e1"), e2 = var("e2"), e3 = var("e3");
    EXPECT_EQ(mkSubs(e1, "x"), (ESubst{0, {{"x", e1}}, {}}));
    // Replacements are handed out by position, first to the ordinary variables and then to the
    // list variables: e1 to x, e2 to y, e3 to l.
    EXPECT_EQ(mkQsubst(List<Expr>{e1, e2, e3}, qv({"x", "y"}, {"l"})), (ESubst{0, {{"x", e1}, {"y", e2}}, {{"l", e3}}}));
    // Pairing stops at the shorter side. One replacement for x, y and l leaves y and l out, and in
    // the next case the surplus e2 is dropped.
    EXPECT_EQ(mkQsubst(List<Expr>{e1}, qv({"x", "y"}, {"l"})), (ESubst{0, {{"x", e1}}, {}}));
    EXPECT_EQ(mkQsubst(List<Expr>{e1, e2}, qv({}, {"l"})), (ESubst{0, {}, {{"l", e1}}}));
    EXPECT_EQ(mkQsubst(List<Expr>{}, qv({"x"}, {"l"})), ESubst{});

    ESubst s{0, {{"x", e1}, {"y", e2}}, {{"l", e3}}};
    EXPECT_EQ(mkSubQ(s), qv({"x", "y"}, {"l"}));
    EXPECT_EQ(mkSubQ(ESubst{}), QVars{});
    // Replacements then mkSubQ give a marker-0 substitution back.
    EXPECT_EQ(mkQsubst(List<Expr>{e1, e2, e3}, mkSubQ(s)), s);
    EXPECT_EQ(sublistQV(s), (List<std::pair<Expr, Name>>{{e1, "x"}, {e2, "y"}}));
    // Both sublistQV and unwrapQV look at the ordinary replacements alone, so the entry for l does
    // not appear in either result.
    EXPECT_EQ(unwrapQV(s), std::make_pair(List<Expr>{e1, e2}, Names{"x", "y"}));
    // The round trip needs a substitution with no list replacements, since sublistQV would lose
    // them, and marker 0, which packlistQV gives its result.
    ESubst ordinary{0, {{"x", e1}, {"y", e2}}, {}};
    EXPECT_EQ(packlistQV(sublistQV(ordinary)), ordinary);
    EXPECT_EQ(packflipQV(List<std::pair<Name, Expr>>{{"y", e2}, {"x", e1}}), (ESubst{0, {{"y", e2}, {"x", e1}}, {}}));

    auto wrap = [](const Expr& e) { return Expr(Expr::Set{List<Expr>{e}}); };
    // A marker other than 0 shows that mapping carries the marker over, while wrap reaches the
    // ordinary and the list replacements alike.
    ESubst marked{3, {{"x", e1}}, {{"l", e2}}};
    EXPECT_EQ(mapSub(wrap, marked), mapS(wrap, marked));
    EXPECT_EQ(mapSub(wrap, marked), (ESubst{3, {{"x", wrap(e1)}}, {{"l", wrap(e2)}}}));
    // Predicate substitutions work the same way.
    EXPECT_EQ(mkQsubst(List<Pred>{pvar("A")}, qv({"P"})), (PSubst{0, {{"P", pvar("A")}}, {}}));
}

TEST(TermsBuilders, SideConditions) {
    using SC = SideCond;
    EXPECT_EQ(isCondE("e"), SC(SC::SCisCond{MType::ExprM, "e"}));
    EXPECT_EQ(isCondP("b"), SC(SC::SCisCond{MType::PredM, "b"}));
    EXPECT_EQ(notEfree("x", "e"), SC(SC::SCnotFreeIn{MType::ExprM, Names{"x"}, "e"}));
    EXPECT_EQ(notPfree("x", "P"), SC(SC::SCnotFreeIn{MType::PredM, Names{"x"}, "P"}));
    EXPECT_EQ(areFreeOfE(Names{"x", "y"}, "e"), SC(SC::SCareTheFreeOf{MType::ExprM, Names{"x", "y"}, "e"}));
    EXPECT_EQ(areFreeOfP(Names{"x"}, "P"), SC(SC::SCareTheFreeOf{MType::PredM, Names{"x"}, "P"}));
    EXPECT_EQ(coverFreeOfE(Names{}, "e"), SC(SC::SCcoverTheFreeOf{MType::ExprM, Names{}, "e"}));
    EXPECT_EQ(coverFreeOfP(Names{"xs"}, "P"), SC(SC::SCcoverTheFreeOf{MType::PredM, Names{"xs"}, "P"}));

    const SC t = SC::SCtrue{};
    EXPECT_EQ(scand({}), SC(SC::SCAnd{}));
    // Every SCtrue is dropped, and the result is an SCAnd even when nothing remains. A single
    // condition is wrapped too, unlike mkAnd, which returns its only operand.
    EXPECT_EQ(scand(List<SC>{t, t}), SC(SC::SCAnd{}));
    const SC c1 = isCondP("b"), nested = SC::SCAnd{List<SC>{t}};
    EXPECT_EQ(scand(List<SC>{c1}), SC(SC::SCAnd{List<SC>{c1}}));
    // Only direct SCtrue members are removed. The nested SCAnd is not opened, so the SCtrue inside
    // it survives, and the order of the rest is kept.
    EXPECT_EQ(scand(List<SC>{t, nested, t, c1}), SC(SC::SCAnd{List<SC>{nested, c1}}));
}

}  // namespace
}  // namespace pel
