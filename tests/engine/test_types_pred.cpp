// Type inference into predicates, and the type-lenient and type-indifferent
// equalities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Focus.h"
#include "engine/Types.h"
#include "test_types_util.h"
#include "syntax/Print.h"
#include "support/TermShorthands.h"

namespace pel {
namespace {

using namespace types_test;



// Builds small predicates by hand and compares what the type machinery makes of them with an
// expected predicate, type or verdict. The first group drives the writer, which deals a list of
// types out to annotation slots and hands back the rest, and then addUType, which infers that list
// before writing it. The second runs tables of pairs through the lenient and indifferent
// equalities, in both orders. The last asks which types a set of terms fixes for given variable
// names. The helpers below keep the tables short; inputs carry arb() as their annotation and
// expected results carry the real type.
Pred obs(Type t, Expr e) { return Pred::Obs{std::move(t), std::move(e)}; }
// Gives the annotation as arb(), the state of an observation before inference. Tests use this form
// for inputs and the two-argument form for expected results.
Pred obs(Expr e) { return obs(arb(), std::move(e)); }
Pred defd(Type t, Expr e) { return Pred::Defd{std::move(t), std::move(e)}; }
// The two types play different parts: t is the annotation that inference fills in, s is the type
// being asserted. The writer replaces t and leaves s as it was.
Pred typeOf(Type t, Expr e, Type s) { return Pred::TypeOf{std::move(t), std::move(e), std::move(s)}; }
Pred andP(std::initializer_list<Pred> ps) { return Pred::And{List<Pred>(ps)}; }
using shorthand::pvar;
Pred exists(const Name& x, Pred rng, Pred body) { return Pred::Exists{QVars{Names{x}, {}}, std::move(rng), std::move(body)}; }
// Name, number and syntax piece are fixed, so two results of this helper can differ only in their
// elements. Cases that vary the other fields build Pred::Lang directly.
Pred lang(std::initializer_list<LElem> es) {
    return Pred::Lang{"L", 40, List<LElem>(es), List<SynSpec>{SynSpec::SSTok{"do"}}};
}

std::string txt(const Pred& p) { return pShow(0, p); }

// ---- Writing types back ----------------------------------------------------------------------

TEST(TypesWrite, TypesGoToTheirNodesInOrder) {
    const Expr e = var("e");
    const Type t1 = tv("t1"), t2 = tv("t2"), t3 = tv("t3");
    // An error wrapped around Z, with the message an observation gets when its expression is not
    // boolean. The rows below show that Obs stores it whole, while Defd and TypeOf store the bare
    // Z.
    const Type topZ = err(topNotBool, Z());
    // The field types is the supply handed to the writer, and left is what must remain of it once
    // in has been turned into out.
    struct Case {
        const char* what;
        List<Type> types;
        Pred in;
        Pred out;
        List<Type> left;
    };
    // Types are taken from the front, and some are taken without being stored. In the Sub row the
    // two replacements use up t1 and t2, so the body gets t3; in the Psub row the body takes t1
    // first and the replacement t2. TRUE, Pvar and Perror take nothing, which is why t1 skips past
    // Perror to the next conjunct. An expression in a Lang uses up a type that has no slot to go
    // to, and a Lang predicate that finds the supply empty keeps its old annotation.
    const Case cases[] = {
        {"TRUE", {Z()}, Pred::TRUE{}, Pred::TRUE{}, {Z()}},
        {"Pvar", {Z()}, pvar("P"), pvar("P"), {Z()}},
        {"Obs", {B(), Z()}, obs(e), obs(B(), e), {Z()}},
        {"Obs keeps the top-level error", {topZ}, obs(e), obs(topZ, e), {}},
        {"Defd drops the top-level error", {topZ}, defd(arb(), e), defd(Z(), e), {}},
        {"TypeOf drops it, keeps the assertion", {topZ}, typeOf(arb(), e, B()), typeOf(Z(), e, B()), {}},
        {"Defd keeps other errors", {err("m", Z())}, defd(arb(), e), defd(err("m", Z()), e), {}},
        {"TypeOf", {B()}, typeOf(arb(), e, Z()), typeOf(B(), e, Z()), {}},
        {"And", {t1, t2, t3}, andP({obs(e), obs(e)}), andP({obs(t1, e), obs(t2, e)}), {t3}},
        {"Forall with TRUE range", {t1}, Pred::Forall{{}, Pred::TRUE{}, obs(e)},
         Pred::Forall{{}, Pred::TRUE{}, obs(t1, e)}, {}},
        {"Exists with a range", {t1, t2}, exists("x", obs(e), obs(e)), exists("x", obs(t1, e), obs(t2, e)), {}},
        {"If", {t1, t2, t3}, Pred::If{obs(e), obs(e), obs(e)}, Pred::If{obs(t1, e), obs(t2, e), obs(t3, e)}, {}},
        {"Sub drops its replacements' types", {t1, t2, t3},
         Pred::Sub{obs(e), ESubst{0, {{"x", num(1)}}, {{"l", num(2)}}}},
         Pred::Sub{obs(t3, e), ESubst{0, {{"x", num(1)}}, {{"l", num(2)}}}}, {}},
        {"Psub body first", {t1, t2}, Pred::Psub{obs(e), PSubst{2, {{"P", obs(e)}}, {}}},
         Pred::Psub{obs(t1, e), PSubst{2, {{"P", obs(t2, e)}}, {}}}, {}},
        {"Lang", {t1, t2, t3},
         lang({LElem::LVar{"x"}, LElem::LType{Z()}, LElem::LExpr{e}, LElem::LPred{obs(e)}}),
         lang({LElem::LVar{"x"}, LElem::LType{Z()}, LElem::LExpr{e}, LElem::LPred{obs(t3, e)}}), {}},
        {"Lang runs out of types", {t1}, lang({LElem::LExpr{e}, LElem::LPred{obs(e)}}),
         lang({LElem::LExpr{e}, LElem::LPred{obs(e)}}), {}},
        {"Lang nested lists", {t1, t2}, lang({LElem::LList{List<LElem>{LElem::LExpr{e}, LElem::LPred{obs(e)}}}}),
         lang({LElem::LList{List<LElem>{LElem::LExpr{e}, LElem::LPred{obs(t2, e)}}}}), {}},
        {"Pfocus without ancestors", {t1}, Pred::Pfocus{nullCtxt, obs(e), {}}, Pred::Pfocus{nullCtxt, obs(t1, e), {}},
         {}},
        {"Perror is left as it is", {t1, t2}, andP({Pred::Perror{"bad"}, obs(e)}),
         andP({Pred::Perror{"bad"}, obs(t1, e)}), {t2}},
    };
    for (const Case& c : cases) {
        // Both halves of the result matter: a node that takes one type too many or too few can
        // still look right itself while shifting the types of everything after it.
        auto [p, left] = obsTypeReplace(c.types, c.in);
        EXPECT_EQ(p, c.out) << c.what << ": " << txt(p);
        EXPECT_EQ(left, c.left) << c.what;
    }
    EXPECT_EQ(obsReplaces({t1}, {}), (std::pair<List<Pred>, List<Type>>{{}, {t1}}));
    // The type element and the variable element together use up one type, so t2 is left.
    EXPECT_EQ(obsLListReplace({t1, t2}, {LElem::LType{Z()}, LElem::LVar{"v"}}).second, List<Type>{t2});
    // One layer is removed per call: the doubled error keeps its inner wrapper. The next check
    // shows that the message must match exactly, since a similar text leaves the error in place.
    EXPECT_EQ(boolNotRequired(err(topNotBool, err(topNotBool, Z()))), err(topNotBool, Z()));
    EXPECT_EQ(boolNotRequired(err("Top-level not B :", Z())), err("Top-level not B :", Z()));
}

TEST(TypesWriteDeathTest, ObservationWithoutATypeStops) {
    // The second argument is a regular expression matched against the error output of the dying
    // process, hence the escaped brackets in the next check. Unlike a Lang predicate, a plain Obs
    // or Defd with no type left ends the program.
    EXPECT_DEATH(obsTypeReplace({}, obs(var("e"))), "obsTypeReplace NYFI");
    EXPECT_DEATH(obsTypeReplace({}, defd(arb(), var("e"))), "obs is \\[\\]");
}

TEST(TypesAddUType, InfersAndWritesBack) {
    // x = 1 as an observation: B with operands Z, Z gives their product.
    const Pred p = andP({obs(equal(var("x"), num(1))), obs(num(2)), defd(arb(), num(3)), obs(tt())});
    const Pred q = addUType({}, p);
    // The bare 2 is a number where an observation needs a boolean, so its annotation is an error
    // around Z. The 3 under Defd has the same type but no such demand on it, and gets plain Z.
    EXPECT_EQ(q, andP({obs(prod({Z(), Z()}), equal(var("x"), num(1))), obs(err(topNotBool, Z()), num(2)),
                       defd(Z(), num(3)), obs(B(), tt())}))
        << txt(q);
    // With no annotation slots there is nothing to write, and the predicate comes back equal to
    // the input.
    EXPECT_EQ(addUType({}, Pred::TRUE{}), Pred(Pred::TRUE{}));

    // A bound x and a free x get types of their own; the names stay as given.
    const Pred bf = andP({obs(equal(var("x"), num(1))), exists("x", Pred::TRUE{}, obs(equal(var("x"), tt())))});
    // If both occurrences shared one type, Z from x = 1 would clash with B from x = true. Separate
    // types let the first equation have operands Z, Z and the second B, B.
    EXPECT_EQ(addUType({}, bf), andP({obs(prod({Z(), Z()}), equal(var("x"), num(1))),
                                       exists("x", Pred::TRUE{}, obs(prod({B(), B()}), equal(var("x"), tt())))}));

    // Declared types come from the context.
    Trie<Type> decls = tupdate("s", set(Z()), Trie<Type>());
    // Only s is declared. The equation passes its set(Z) on to y, so both operands show the same
    // type.
    EXPECT_EQ(addUType(TypeContext{decls}, obs(equal(var("s"), var("y")))),
              obs(prod({set(Z()), set(Z())}), equal(var("s"), var("y"))));
}

// Only an observation reads a bare variable at the top as boolean: the
// operand of a TypeOf or Defd and a substitution's replacement are typed by
// their other uses, here as numbers, with no error anywhere.
TEST(TypesAddUType, BareVariablesOutsideObservationsAreOperands) {
    const Pred p = andP({typeOf(arb(), var("n"), Z()), defd(arb(), var("n")),
                         Pred::Sub{obs(var("b")), ESubst{0, {{"x", var("n")}}, {}}}, obs(equal(var("n"), num(1)))});
    // The last conjunct, n = 1, is what makes n a number in the first two, so inference has to
    // look at the whole conjunction before any annotation is written. The observed b has no other
    // use and becomes B.
    const Pred want = andP({typeOf(Z(), var("n"), Z()), defd(Z(), var("n")),
                            Pred::Sub{obs(B(), var("b")), ESubst{0, {{"x", var("n")}}, {}}},
                            obs(prod({Z(), Z()}), equal(var("n"), num(1)))});
    const Pred got = addUType({}, p);
    EXPECT_EQ(got, want) << txt(got);
}

// The writer takes the types in the order in which the expressions of the
// predicate are listed for inference.
TEST(TypesAddUType, WriterFollowsTheExpressionOrder) {
    const Expr x1 = equal(var("x"), num(1));
    const Type zz = prod({Z(), Z()});
    // Neighbouring expressions mostly have different types, so a slip in the order shows. In the
    // Sub, the replacement 1 has type Z and the body B; were the body listed first, Z would be
    // written on it. In the Psub, the body's product must come before the replacement's B.
    const Pred p = andP({
        Pred::Sub{obs(tt()), ESubst{0, {{"x", num(1)}}, {}}},
        Pred::Psub{obs(x1), PSubst{0, {{"P", obs(tt())}}, {}}},
        lang({LElem::LVar{"v"}, LElem::LExpr{num(5)}, LElem::LPred{obs(tt())}}),
        Pred::If{obs(tt()), obs(x1), obs(Expr::F{})},
        exists("y", obs(equal(var("y"), num(2))), obs(tt())),
    });
    const Pred want = andP({
        Pred::Sub{obs(B(), tt()), ESubst{0, {{"x", num(1)}}, {}}},
        Pred::Psub{obs(zz, x1), PSubst{0, {{"P", obs(B(), tt())}}, {}}},
        lang({LElem::LVar{"v"}, LElem::LExpr{num(5)}, LElem::LPred{obs(B(), tt())}}),
        Pred::If{obs(B(), tt()), obs(zz, x1), obs(B(), Expr::F{})},
        exists("y", obs(zz, equal(var("y"), num(2))), obs(B(), tt())),
    });
    const Pred got = addUType({}, p);
    EXPECT_EQ(got, want) << txt(got);
}

TEST(TypesAddUType, FocusStaysInPlace) {
    const Pred p = andP({obs(equal(var("x"), num(1))), obs(tt())});
    const auto [moved, focused] = downPFocus(2, setPFocus(p));
    // The checks below need a focus that has really moved, so a failed move stops the test here.
    ASSERT_TRUE(moved);
    const Pred q = addUType({}, focused);
    EXPECT_EQ(getPFocusPath(q), getPFocusPath(focused));
    // The focus is removed before comparing, so that the annotations can be checked against a
    // plain conjunction.
    EXPECT_EQ(clearPFocus(q), andP({obs(prod({Z(), Z()}), equal(var("x"), num(1))), obs(B(), tt())}));
}

// ---- Type-lenient equality -----------------------------------------------------------------------

TEST(TypesLenient, Types) {
    struct Case {
        Type a, b;
        bool eq;
    };
    const Type seqp = Type::Tseqp{tv("a")};
    // The rows using this type change one thing at a time: the name, the order of the variants, an
    // argument's type, and the number of variants. Only the change of Z to a type variable still
    // matches.
    const Type fab = Type::Tfree{"F", List<Variant>{Variant{"a", {Z()}}, Variant{"b", {}}}};
    // A variable or an error matches whatever stands opposite it in these rows, and the leniency
    // carries down through Tset, Tseq, Tfun and Tfree. Thus Tfun from a to Z equals Tfun from B to
    // Z because a matches B, while the same pair under Tpfun is unequal.
    const Case cases[] = {
        {Z(), tv("t1"), true},
        {err("m", Z()), set(Z()), true},
        {arb(), arb(), true},
        {set(tv("a")), set(Z()), true},
        {set(Z()), Type::Tseq{Z()}, false},
        {Z(), B(), false},
        {Type::Tenv{}, Type::Tenv{}, true},
        {seqp, Type::Tseqp{Z()}, false},  // strict inside Tseqp and Tpfun
        {Type::Tseqp{Z()}, Type::Tseqp{Z()}, true},
        {Type::Tseq{tv("a")}, Type::Tseq{Z()}, true},
        {Type::Tpfun{tv("a"), Z()}, Type::Tpfun{B(), Z()}, false},
        {Type::Tfun{tv("a"), Z()}, Type::Tfun{B(), Z()}, true},
        {Type::Tmap{Z(), Z()}, Type::Tmap{Z(), B()}, false},
        {prod({}), prod({}), true},
        {prod({Z()}), prod({Z(), B()}), false},
        {fab, Type::Tfree{"G", List<Variant>{Variant{"a", {Z()}}, Variant{"b", {}}}}, false},
        {fab, Type::Tfree{"F", List<Variant>{Variant{"b", {}}, Variant{"a", {Z()}}}}, false},
        {fab, Type::Tfree{"F", List<Variant>{Variant{"a", {tv("a")}}, Variant{"b", {}}}}, true},
        {fab, Type::Tfree{"F", List<Variant>{Variant{"a", {Z()}}}}, false},
        {Type::Tfree{"F", {}}, Type::Tfree{"F", {}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tlequiv(c.a, c.b), c.eq) << tShow(0, c.a) << " ~ " << tShow(0, c.b);
        // Repeated with the sides exchanged, since a variable or error must match from either
        // side.
        EXPECT_EQ(tlequiv(c.b, c.a), c.eq) << tShow(0, c.b) << " ~ " << tShow(0, c.a);
    }
    // Not transitive.
    EXPECT_TRUE(tlequiv(Z(), tv("a")) && tlequiv(tv("a"), B()));
}

// The flag lenient is the verdict expected of ptlequiv, indifferent that of ptifequiv. Annotations
// Z and B separate the two: false for the first, true for the second.
struct PredCase {
    const char* what;
    Pred a, b;
    bool lenient, indifferent;
};

TEST(TypesLenient, PredicatesAndExpressions) {
    const Expr e = equal(var("x"), num(1));
    const Expr bin1 = Expr::Bin{"+", 10, var("a"), var("b")};
    const Expr bin2 = Expr::Bin{"+", 20, var("a"), var("b")};
    const Expr m1 = Expr::Map{{{num(1), num(2)}}};
    const Expr m2 = Expr::Map{{{num(1), num(2)}, {num(3), num(4)}}};
    const Expr sc1 = Expr::Setc{QVars{Names{"x"}, {}}, Pred::TRUE{}, var("x")};
    const Expr sc2 = Expr::Setc{QVars{Names{"y"}, {}}, Pred::TRUE{}, var("x")};
    // These three differ only in the annotation of a predicate held inside an expression: Z, a
    // variable, and B. They show that comparing expressions goes back into comparing predicates
    // under the same relation.
    const Expr ce1 = Expr::Cond{obs(Z(), tt()), num(1), num(2)};
    const Expr ce2 = Expr::Cond{obs(tv("a"), tt()), num(1), num(2)};
    const Expr ce3 = Expr::Cond{obs(B(), tt()), num(1), num(2)};
    // s1 and s2 differ in the leading focus marker, which both relations ignore. s3 swaps the
    // order of the pairs and s4 moves y to the second list; either change makes the substitutions
    // unequal.
    const ESubst s1{1, {{"x", num(1)}, {"y", num(2)}}, {}};
    const ESubst s2{0, {{"x", num(1)}, {"y", num(2)}}, {}};
    const ESubst s3{0, {{"y", num(2)}, {"x", num(1)}}, {}};
    const ESubst s4{0, {{"x", num(1)}}, {{"y", num(2)}}};
    const ESubst s5{0, {{"x", num(1)}, {"y", num(2)}}, {}};
    const LElem lx = LElem::LVar{"x"};
    // Being indifferent covers annotations only: the asserted type of a TypeOf is still compared
    // leniently, so Z against B fails and Z against a variable passes. Neither relation is
    // reflexive, as Perror, Pset, Pfocus, Pforall, Eerror and Efocus are unequal even to an
    // identical copy, and an And holding a Perror is unequal as well. Bound names are compared as
    // written, with no renaming.
    const PredCase cases[] = {
        {"annotations Tarb and Z", obs(arb(), e), obs(Z(), e), true, true},
        {"annotations Z and B", obs(Z(), e), obs(B(), e), false, true},
        {"Defd annotations Z and B", defd(Z(), e), defd(B(), e), false, true},
        {"Obs against Defd", obs(Z(), e), defd(Z(), e), false, false},
        {"TypeOf annotations differ", typeOf(Z(), e, Z()), typeOf(B(), e, Z()), false, true},
        {"TypeOf assertions Z and B", typeOf(Z(), e, Z()), typeOf(Z(), e, B()), false, false},
        {"TypeOf assertion against a variable", typeOf(Z(), e, Z()), typeOf(Z(), e, tv("a")), true, true},
        {"Perror", Pred::Perror{"m"}, Pred::Perror{"m"}, false, false},
        {"Pset of nothing", Pred::Pset{}, Pred::Pset{}, false, false},
        {"Pfocus", Pred::Pfocus{nullCtxt, Pred::TRUE{}, {}}, Pred::Pfocus{nullCtxt, Pred::TRUE{}, {}}, false, false},
        {"Pforall", Pred::Pforall{Names{"P"}, pvar("P")}, Pred::Pforall{Names{"P"}, pvar("P")}, false, false},
        {"And holding a Perror", andP({Pred::TRUE{}, Pred::Perror{"m"}}), andP({Pred::TRUE{}, Pred::Perror{"m"}}),
         false, false},
        {"And lists of different lengths", andP({pvar("P")}), andP({pvar("P"), pvar("Q")}), false, false},
        {"Eerror", obs(Z(), Expr::Eerror{"m"}), obs(Z(), Expr::Eerror{"m"}), false, false},
        {"Efocus", obs(Z(), Expr::Efocus{num(1), {}}), obs(Z(), Expr::Efocus{num(1), {}}), false, false},
        {"Var against Evar", obs(Z(), var("x")), obs(Z(), Expr::Evar{"x"}), false, false},
        {"Num", obs(Z(), num(1)), obs(Z(), num(1)), true, true},
        {"Bin precedences", obs(Z(), bin1), obs(Z(), bin2), false, false},
        {"Map sizes", obs(Z(), m1), obs(Z(), m2), false, false},
        {"Setc quantifiers", obs(Z(), sc1), obs(Z(), sc2), false, false},
        {"Cond predicate types lenient", obs(Z(), ce1), obs(Z(), ce2), true, true},
        {"Cond predicate annotations differ", obs(Z(), ce1), obs(Z(), ce3), false, true},
        {"Sub focus markers", Pred::Sub{pvar("P"), s1}, Pred::Sub{pvar("P"), s2}, true, true},
        {"Sub order", Pred::Sub{pvar("P"), s2}, Pred::Sub{pvar("P"), s3}, false, false},
        {"Sub ordinary against list", Pred::Sub{pvar("P"), s4}, Pred::Sub{pvar("P"), s5}, false, false},
        {"Psub markers", Pred::Psub{pvar("P"), PSubst{1, {{"Q", obs(Z(), e)}}, {}}},
         Pred::Psub{pvar("P"), PSubst{0, {{"Q", obs(B(), e)}}, {}}}, false, true},
        {"Lang names", Pred::Lang{"L", 1, {lx}, {}}, Pred::Lang{"M", 1, {lx}, {}}, false, false},
        {"Lang first elements differ", Pred::Lang{"L", 1, {lx, LElem::LExpr{num(1)}}, {}},
         Pred::Lang{"L", 1, {LElem::LVar{"y"}, LElem::LVar{"z"}}, {}}, false, false},
        {"Lang elements of different kinds", Pred::Lang{"L", 1, {lx, LElem::LExpr{num(1)}}, {}},
         Pred::Lang{"L", 1, {lx, LElem::LPred{pvar("P")}}, {}}, false, false},
        {"Lang types lenient", Pred::Lang{"L", 1, {LElem::LType{tv("a")}, LElem::LList{{lx}}}, {}},
         Pred::Lang{"L", 1, {LElem::LType{Z()}, LElem::LList{{lx}}}, {}}, true, true},
        {"Lang annotations inside", Pred::Lang{"L", 1, {LElem::LPred{obs(Z(), e)}}, {}},
         Pred::Lang{"L", 1, {LElem::LPred{obs(B(), e)}}, {}}, false, true},
        {"Lang syntax pieces", Pred::Lang{"L", 1, {lx}, {SynSpec::SSTok{"a"}}},
         Pred::Lang{"L", 1, {lx}, {SynSpec::SSSep{"a"}}}, false, false},
        {"quantifier lists", exists("x", Pred::TRUE{}, pvar("P")), exists("y", Pred::TRUE{}, pvar("P")), false, false},
        {"If", Pred::If{pvar("C"), obs(Z(), e), pvar("Q")}, Pred::If{pvar("C"), obs(tv("t9"), e), pvar("Q")}, true,
         true},
    };
    for (const PredCase& c : cases) {
        EXPECT_EQ(ptlequiv(c.a, c.b), c.lenient) << c.what;
        EXPECT_EQ(ptlequiv(c.b, c.a), c.lenient) << c.what << " (swapped)";
        EXPECT_EQ(ptifequiv(c.a, c.b), c.indifferent) << c.what;
        EXPECT_EQ(ptifequiv(c.b, c.a), c.indifferent) << c.what << " (swapped)";
    }
    EXPECT_TRUE(etlequiv(num(1), num(1)));
    EXPECT_FALSE(etlequiv(Expr::Eerror{"m"}, Expr::Eerror{"m"}));
    EXPECT_FALSE(etifequiv(Expr::Efocus{num(1), {}}, Expr::Efocus{num(1), {}}));
    EXPECT_TRUE(estlequiv(s1, s2) && estifequiv(s1, s2));
    // The name x as a variable element and x as an expression element are different kinds, and
    // kind is compared before content can make them equal.
    EXPECT_FALSE(ltlequiv(lx, LElem::LExpr{var("x")}));
    EXPECT_FALSE(ltifequiv(LElem::LExpr{var("x")}, lx));
    // The same pair goes through both relations. The markers 1 and 0 do not count, so the
    // annotations Z and B alone decide: equal when they are ignored, unequal when they are
    // compared.
    EXPECT_TRUE(pstifequiv(PSubst{1, {{"Q", obs(Z(), e)}}, {}}, PSubst{0, {{"Q", obs(B(), e)}}, {}}));
    EXPECT_FALSE(pstlequiv(PSubst{1, {{"Q", obs(Z(), e)}}, {}}, PSubst{0, {{"Q", obs(B(), e)}}, {}}));
}

// ---- The types of named variables --------------------------------------------------------------

Type seqOf(Type t) { return Type::Tseq{std::move(t)}; }
Type seqpOf(Type t) { return Type::Tseqp{std::move(t)}; }
Pred subP(Pred p, const Name& x, Expr r) { return Pred::Sub{std::move(p), ESubst{0, {{x, std::move(r)}}, {}}}; }
Pred forallP(const Name& x, Pred body) { return Pred::Forall{QVars{Names{x}, {}}, Pred::TRUE{}, std::move(body)}; }

// The kind of a type with its variables left out: "seq", "Z", "var", "error".
std::string shape(const Type& t) {
    // Only the outermost constructor is reported, so expectations need not mention the names of
    // type variables that inference leaves inside. A sequence of anything is just "seq".
    switch (t.kind()) {
        case Type::kTarb: return "arb";
        case Type::kTvar: return "var";
        case Type::kTset: return "set";
        case Type::kTseq: return "seq";
        case Type::kTseqp: return "seq+";
        case Type::kTprod: return "prod";
        case Type::kTfree: return "free";
        case Type::kTfun: return "fun";
        case Type::kTpfun: return "pfun";
        case Type::kTmap: return "map";
        case Type::kTenv: return "env";
        case Type::kZ: return "Z";
        case Type::kB: return "B";
        case Type::kTerror: return "error";
    }
    return "?";
}

TEST(TypesNamed, AssertionsSubstitutionsAndUseFixTypesByName) {
    const Expr ell = var("ell"), x = var("x"), y = var("y");
    // Declares len as a function from sequences of some t to Z, so that applying it to x is enough
    // to make x a sequence.
    const TypeContext len{lbuild(TrieEntries<Type>{{"len", Type::Tfun{seqOf(tv("t")), Z()}}})};
    struct Case {
        const char* what;
        TypeContext ctx;
        List<Pred> ps;
        List<Expr> es;
        const char* x;
        const char* expected;
    };
    // Unlike addUType, a bound x and a free x count as one variable here: x = x under the
    // quantifier gets Z from the free x = 1. An assertion fixes a type even under Not, and a
    // replacement passes its type to the variable it replaces. In the row with two types, the
    // assertion gives Z and the replacement an empty sequence, so the result is an error. A name
    // that nothing fixes, or that does not occur, comes back as a type variable.
    const Case cases[] = {
        {"a non-empty sequence asserted is a sequence", {}, {Pred::Not{typeOf(arb(), ell, seqpOf(tv("t")))}}, {},
         "ell", "seq"},
        {"a substitution's replacement", {}, {subP(pvar("P"), "x", num(0))}, {}, "x", "Z"},
        {"an expression substitution's replacement", {}, {obs(Expr::Esub{equal(x, x), ESubst{0, {{"x", tt()}}, {}}})},
         {}, "x", "B"},
        {"through an equation", {}, {obs(equal(y, Expr::Seq{{}})), obs(equal(x, y))}, {}, "x", "seq"},
        {"a bound and a free name are one", {}, {forallP("x", obs(equal(x, x))), obs(equal(x, num(1)))}, {}, "x", "Z"},
        {"an observed variable is boolean", {}, {obs(x)}, {}, "x", "B"},
        {"declared operators", len, {obs(equal(Expr::App{"len", x}, num(0)))}, {}, "x", "seq"},
        {"the expressions given", {}, {}, {Expr::Set{{x}}, equal(y, Expr::Set{{num(1)}})}, "y", "set"},
        {"two types are an error", {}, {subP(typeOf(arb(), x, Z()), "x", Expr::Seq{{}})}, {}, "x", "error"},
        {"nothing types it", {}, {obs(equal(x, y))}, {}, "x", "var"},
        {"not written at all", {}, {obs(y)}, {}, "x", "var"},
    };
    for (const Case& c : cases) {
        // Results follow the order of the names asked for, so the first belongs to c.x. A repeated
        // name still gets its own entry: the row asking for y passes y twice and expects two
        // types.
        const List<Type> ts = namedVariableTypes(c.ctx, c.ps, c.es, Names{c.x, "y"});
        // Stops the test on a wrong size, because the next check indexes the first element.
        ASSERT_EQ(ts.size(), 2u) << c.what;
        EXPECT_EQ(shape(ts[0]), c.expected) << c.what << ": " << tShow(0, ts[0]);
    }
    EXPECT_TRUE(namedVariableTypes({}, {obs(x)}, {}, Names{}).empty());

    // Each Tseqp becomes a Tseq, however deep, including inside a set. The third check shows the
    // exception: the contents of an error are left as they are.
    EXPECT_EQ(carrierType(seqpOf(seqpOf(Z()))), seqOf(seqOf(Z())));
    EXPECT_EQ(carrierType(set(seqpOf(tv("t")))), set(seqOf(tv("t"))));
    EXPECT_EQ(carrierType(err("m", seqpOf(Z()))), err("m", seqpOf(Z())));
}

// A term's own parts fix a variable's type, with no declarations: the
// integer induction law's x, not the one-point law's.
TEST(TypesNamed, FixedVariableTypesOfLaws) {
    const Expr x = var("x"), e = var("e"), n = var("n");
    const Pred P = pvar("P");
    // Replacing x by 0 makes x an integer. Replacing the same x by n, and by n + 1, then ties n to
    // that type, with no declaration needed.
    const Pred intInduction = Pred::Imp{
        Pred::And{{subP(P, "x", num(0)),
                   forallP("n", Pred::Imp{subP(P, "x", n), subP(P, "x", Expr::Bin{"+", 250, n, num(1)})})}},
        forallP("x", P)};
    // n is an integer as x is: both stand for the same P's variable.
    const List<std::pair<Name, Type>> both{{"n", Z()}, {"x", Z()}};
    // The result is compared as a list, so having n before x is part of what is expected.
    EXPECT_EQ(fixedVariableTypes(intInduction), both);
    const Pred onePoint = Pred::Eqv{Pred::Forall{QVars{Names{"x"}, {}}, Pred::TRUE{}, Pred::Imp{obs(equal(x, e)), pvar("A")}},
                                    subP(pvar("A"), "x", e)};
    // The equation x = e links two variables without giving either a type, so there is nothing to
    // report. Variables that stay open are left out of the list instead of being paired with a
    // type variable.
    EXPECT_TRUE(fixedVariableTypes(onePoint).empty());
}

}  // namespace
}  // namespace pel
