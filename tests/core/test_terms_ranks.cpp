/*
 * Checks the exact integers that predRank, exprRank and their helpers give for small terms, then
 * the marker terms and marker laws built on badRank. A rank is found by recursion: a form has a
 * constant, and the ranks of its counted parts are added to it. Sums written out, such as 2 + 9,
 * name the constant first and the parts after it. Changing one constant therefore breaks the lines
 * for that form and also those where it is nested.
 */
#include "core/Heuristics.h"

#include <gtest/gtest.h>

#include "test_terms_util.h"

namespace pel {
namespace {

using namespace testterms;

TEST(TermsRanks, Predicates) {
    // A predicate variable ranks 2, so the constants can be read off below: Eqv gives 6 + 2 + 2 =
    // 10 and Imp gives 3 + 2 + 2 = 7.
    const Pred P = pvar("P"), Q = pvar("Q");
    EXPECT_EQ(predRank(Pred::TRUE{}), 0);
    EXPECT_EQ(predRank(Pred::FALSE{}), 0);
    EXPECT_EQ(predRank(Pred::And{}), 2);
    EXPECT_EQ(predRank(P), 2);
    EXPECT_EQ(predRank(Pred::Eqv{P, Q}), 10);
    EXPECT_EQ(predRank(Pred::Imp{P, Q}), 7);
    // Here the constant is 10, the bound variable adds 1, the range TRUE adds 0 and the body 2. A
    // list variable weighs 2 instead of 1, which lifts the next result to 15.
    EXPECT_EQ(predRank(Pred::Forall{qv({"x"}), Pred::TRUE{}, P}), 13);
    EXPECT_EQ(predRank(Pred::Forall{qv({"x"}, {"l"}), Pred::TRUE{}, P}), 15);
    // Contents of Obs and Lang do not count; focus and error forms are 20.
    const Expr big = Expr::Set{List<Expr>{var("a"), var("b"), var("c")}};
    EXPECT_EQ(predRank(obs(big)), 2);
    EXPECT_EQ(predRank(Pred::Lang{"L", 1, List<LElem>{LElem::LPred{Pred::Eqv{P, Q}}}, {}}), 1);
    EXPECT_EQ(predRank(Pred::Pfocus{nullCtxt, Pred::Eqv{P, Q}, {}}), 20);
    EXPECT_EQ(predRank(Pred::Perror{"m"}), 20);
    // Everything else adds its listed parts to its constant.
    EXPECT_EQ(predRank(Pred::Defd{Type::Z{}, big}), 2 + 9);
    EXPECT_EQ(predRank(Pred::TypeOf{Type::Z{}, big, Type::B{}}), 4 + 9);
    EXPECT_EQ(predRank(Pred::Not{P}), 4);
    EXPECT_EQ(predRank(Pred::Or{List<Pred>{P, Q, P}}), 8);
    EXPECT_EQ(predRank(Pred::Exists1{qv({"x", "y"}), P, Q}), 16);
    EXPECT_EQ(predRank(Pred::Univ{P}), 9);
    // A substitution counts its pairs and not what they hold: three pairs add 3, although big
    // alone ranks 9.
    EXPECT_EQ(predRank(Pred::Sub{P, ESubst{1, {{"x", big}, {"y", big}}, {{"l", big}}}}), 4 + 2 + 3);
    EXPECT_EQ(predRank(Pred::If{P, Q, P}), 12);
    EXPECT_EQ(predRank(Pred::NDC{P, Q}), 7);
    EXPECT_EQ(predRank(Pred::RfdBy{P, Q}), 7);
    EXPECT_EQ(predRank(Pred::Pset{List<Pred>{P}}), 7);
    // Bound predicate names cost 1 each on top of 10: Psetc is 10 + 2 + 2 + 2, Pforall 10 + 1 + 2,
    // and Pexists with no names 10 + 0 + 2.
    EXPECT_EQ(predRank(Pred::Psetc{Names{"A", "B"}, P, Q}), 16);
    EXPECT_EQ(predRank(Pred::Pforall{Names{"A"}, P}), 13);
    EXPECT_EQ(predRank(Pred::Pexists{Names{}, P}), 12);
    EXPECT_EQ(predRank(Pred::Psub{P, PSubst{0, {{"A", Pred::Eqv{P, Q}}}, {}}}), 5 + 2 + 1);
    EXPECT_EQ(predRank(Pred::Peabs{"x", P}), 4);
    EXPECT_EQ(predRank(Pred::Ppabs{"X", P}), 4);
    EXPECT_EQ(predRank(Pred::Papp{P, Q}), 7);
    EXPECT_EQ(psRank({}), 0);
    EXPECT_EQ(psRank(List<Pred>{P, Pred::TRUE{}, Q}), 4);
}

TEST(TermsRanks, Expressions) {
    const Expr x = var("x"), y = var("y");
    EXPECT_EQ(exprRank(Expr::T{}), 1);
    EXPECT_EQ(exprRank(num(-5)), 2);
    EXPECT_EQ(exprRank(Expr::App{"anything", x}), 4);
    EXPECT_EQ(exprRank(Expr::Equal{x, y}), 6);
    EXPECT_EQ(exprRank(Expr::Map{List<std::pair<Expr, Expr>>{{x, y}, {y, x}}}), 11);
    EXPECT_EQ(exprRank(Expr::Efocus{Expr::Map{}, {}}), 20);
    EXPECT_EQ(exprRank(Expr::Eerror{"m"}), 20);
    EXPECT_EQ(exprRank(Expr::Prod{List<Expr>{x, y}}), 6);
    // Neither the operator nor its number counts, so this is 2 + 2 + 1.
    EXPECT_EQ(exprRank(Expr::Bin{"+", 250, x, Expr::F{}}), 5);
    EXPECT_EQ(exprRank(Expr::Set{}), 3);
    EXPECT_EQ(exprRank(Expr::Setc{qv({"x"}, {"l"}), pvar("P"), x}), 3 + 3 + 2 + 2);
    EXPECT_EQ(exprRank(Expr::Seq{List<Expr>{x}}), 5);
    EXPECT_EQ(exprRank(Expr::Seqc{qv({"i"}), Pred::TRUE{}, x}), 3 + 1 + 0 + 2);
    EXPECT_EQ(exprRank(Expr::Cond{pvar("P"), x, y}), 10);
    EXPECT_EQ(exprRank(Expr::Build{"mk", List<Expr>{x, y}}), 6);
    EXPECT_EQ(exprRank(Expr::The{qv({"t"}), pvar("P"), pvar("Q")}), 15);
    EXPECT_EQ(exprRank(evar("e")), 2);
    EXPECT_EQ(exprRank(Expr::Eabs{qv({}, {"l"}), x}), 6);
    EXPECT_EQ(exprRank(Expr::Esub{x, ESubst{0, {{"a", x}, {"b", x}, {"c", x}}, {{"l", x}}}}), 2 + 2 + 4);
    EXPECT_EQ(esRank({}), 0);
    // Two variables and one list variable give 2 + 2 = 4 here, while sRank on the next line
    // reaches 4 as 3 + 1, since it gives each pair the same weight.
    EXPECT_EQ(qRank(qv({"a", "b"}, {"l"})), 4);
    EXPECT_EQ(sRank(ESubst{9, {{"a", x}, {"b", x}, {"c", x}}, {{"l", Expr::Map{}}}}), 4);
    EXPECT_EQ(sRank(PSubst{}), 0);
}

TEST(TermsRanks, Markers) {
    // The leading space belongs to the name, so the marker is not equal to an ordinary variable P.
    EXPECT_EQ(markP(), pvar(" P"));
    EXPECT_EQ(markE(), evar(" e"));
    EXPECT_EQ(errEMrk("bad", var("x")), Expr(Expr::App{"bad", var("x")}));
    EXPECT_EQ(errPMrk("bad", pvar("Q")), Pred(Pred::Papp{pvar("bad"), pvar("Q")}));
    EXPECT_EQ(mrkPDef("m"), (PredDefn{"m", Pred::Ppabs{"P", pvar("P")}}));
    // A marker law says that the marker applied to a term equals the term. It carries badRank,
    // which is below every rank checked above.
    EXPECT_EQ(mrkPLaw("m"),
              (RankedLaw{"m", {-666, {Pred::Eqv{Pred::Papp{pvar("m"), markP()}, markP()}, SideCond::SCtrue{}}}}));
    EXPECT_EQ(mrkELaw("m"),
              (RankedLaw{"m", {badRank, {Pred::Obs{Type::Tarb{}, Expr::Equal{Expr::App{"m", markE()}, markE()}},
                                         SideCond::SCtrue{}}}}));
    EXPECT_EQ(badRank, -666);
}

}  // namespace
}  // namespace pel
