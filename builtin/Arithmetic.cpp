// The theory "Arithmetic": the integers over "Equality".
#include "builtin/MathRows.h"
#include "builtin/Mathematics.h"
#include "builtin/Shorthands.h"
#include "engine/DSL.h"

namespace pel {

namespace {

using namespace dsl;
using mathrows::fun;
using mathrows::prod;
using mathrows::rows;

using shorthand::N;
using shorthand::sub;

// The induction laws' parts; n is an ordinary variable from the start.
Expr n() { return Expr::Var{"n"}; }
// Base, hypothesis and next case are the same P with another term put for x. With P as x >= 0 they
// read 0 >= 0, n >= 0 and n + 1 >= 0.
Pred natIndBase() { return sub(pP, zero, "x"); }
Pred natIndHyp() { return sub(pP, n(), "x"); }
Pred natIndNext() { return sub(pP, plus(n(), one), "x"); }
Pred intIndPrev() { return sub(pP, minus(n(), one), "x"); }
// The quantifier binds the n that the hypothesis and the next case both contain, which ties them
// to the same number. Both parts must go on using n() for this to hold.
Pred natIndStep() { return mkForall(qvar("n"), pimp(natIndHyp(), natIndNext())); }
// The downward step, from n to n - 1. It shares its hypothesis with the upward step, so a change
// to natIndHyp alters both induction laws.
Pred intIndStep() { return mkForall(qvar("n"), pimp(natIndHyp(), intIndPrev())); }
// The range 0 <= x is the middle field of the quantifier, not an implication in its body. Without
// it the law would claim P for negative x, which the base and upward step do not reach.
Pred forallNat() { return Pred::Forall{qx, leq(zero, vx), pP}; }
Pred forallInt() { return mkForall(qx, pP); }

// makeTheoryArithmetic attaches side conditions to these two rows by name, so a row renamed here
// must be renamed there as well.
NamedPreds lawsArithmetic3() {
    return rows({
        {"induction-Nat", pimp(pand(natIndBase(), natIndStep()), forallNat())},
        {"induction-Int", pimp(pand(pand(natIndBase(), natIndStep()), intIndStep()), forallInt())},
    });
}

NamedPreds lawsArithmetic1() {
    return rows({
        {"plus-l-unit", equalZ(plus(zero, e1), e1)},
        {"plus-r-unit", equalZ(plus(e1, zero), e1)},
        {"plus-comm", equalZ(plus(e1, e2), plus(e2, e1))},
        {"plus-assoc", equalZ(plus(e1, plus(e2, e3)), plus(plus(e1, e2), e3))},
        {"plus-inv", equalZ(plus(e1, neg(e1)), zero)},
        {"plus-cancel", peqv(equalZ(e1, e2), equalZ(plus(e3, e1), plus(e3, e2)))},
        {"minus-as-plus-neg", equalZ(minus(e1, e2), plus(e1, neg(e2)))},
        {"minus-l-unit", equalZ(minus(e1, zero), e1)},
        {"mul-l-unit", equalZ(mul(one, e1), e1)},
        {"mul-r-unit", equalZ(mul(e1, one), e1)},
        {"mul-l-zero", equalZ(mul(zero, e1), zero)},
        {"mul-r-zero", equalZ(mul(e1, zero), zero)},
        {"mul-comm", equalZ(mul(e1, e2), mul(e2, e1))},
        {"mul-assoc", equalZ(mul(e1, mul(e2, e3)), mul(mul(e1, e2), e3))},
        {"divd-l-unit", equalZ(divd(e1, one), e1)},
    });
}

// Division is given its domain of definition here: e1 / e2 is defined when e2 differs from zero.
NamedPreds dodArithmetic1() { return NamedPreds{domOfDefn("/", divd(e1, e2), neq(e2, zero))}; }

// The laws for < and <= have mirror images for > and >=, and the two swap laws connect the sides.
// A change to one order law usually calls for the same change to its mirror.
NamedPreds lawsArithmetic2() {
    return rows({
        {"lt-irr", N(lthan(e1, e1))},
        {"lt-trans", pimp(pand(lthan(e1, e2), lthan(e2, e3)), lthan(e1, e3))},
        {"lt-disj", N(pand(lthan(e1, e2), lthan(e2, e1)))},
        {"le-refl", leq(e1, e1)},
        {"le-trans", pimp(pand(leq(e1, e2), leq(e2, e3)), leq(e1, e3))},
        {"le-lt-trans", pimp(pand(leq(e1, e2), lthan(e2, e3)), leq(e1, e3))},
        {"lt-le-trans", pimp(pand(lthan(e1, e2), leq(e2, e3)), leq(e1, e3))},
        {"le-anti", pimp(pand(leq(e1, e2), leq(e2, e1)), equalZ(e1, e2))},
        {"gt-irr", N(gthan(e1, e1))},
        {"gt-trans", pimp(pand(gthan(e1, e2), gthan(e2, e3)), gthan(e1, e3))},
        {"gt-disj", N(pand(gthan(e1, e2), gthan(e2, e1)))},
        {"ge-refl", geq(e1, e1)},
        {"ge-trans", pimp(pand(geq(e1, e2), geq(e2, e3)), geq(e1, e3))},
        {"ge-gt-trans", pimp(pand(geq(e1, e2), gthan(e2, e3)), geq(e1, e3))},
        {"gt-ge-trans", pimp(pand(gthan(e1, e2), geq(e2, e3)), geq(e1, e3))},
        {"ge-anti", pimp(pand(geq(e1, e2), geq(e2, e1)), equalZ(e1, e2))},
        {"swap-le-ge", peqv(leq(e1, e2), geq(e2, e1))},
        {"swap-lt-gt", peqv(lthan(e1, e2), gthan(e2, e1))},
        {"le-as-lt", peqv(leq(e1, e2), por(lthan(e1, e2), equal(e1, e2)))},
        {"lt-as-le", peqv(lthan(e1, e2), pand(leq(e1, e2), neq(e1, e2)))},
        {"ge-as-gt", peqv(geq(e1, e2), por(gthan(e1, e2), equal(e1, e2)))},
        {"gt-as-ge", peqv(gthan(e1, e2), pand(geq(e1, e2), neq(e1, e2)))},
        {"plus-one-lt", lthan(e1, plus(e1, one))},
        {"plus-one-gt", gthan(plus(e1, one), e1)},
        {"plus-pos-ge", pimp(geq(e2, zero), geq(plus(e1, e2), e1))},
        {"plus-neg-le", pimp(leq(e2, zero), leq(plus(e1, e2), e1))},
        {"plus-pos-gt", pimp(gthan(e2, zero), gthan(plus(e1, e2), e1))},
        {"plus-neg-lt", pimp(lthan(e2, zero), lthan(plus(e1, e2), e1))},
        {"minus-one-gt", gthan(e1, minus(e1, one))},
        {"minus-one-lt", lthan(minus(e1, one), e1)},
        {"minus-pos-le", pimp(geq(e2, zero), leq(minus(e1, e2), e1))},
        {"minus-neg-ge", pimp(leq(e2, zero), geq(minus(e1, e2), e1))},
        {"minus-pos-lt", pimp(gthan(e2, zero), lthan(minus(e1, e2), e1))},
        {"minus-neg-ge", pimp(lthan(e2, zero), gthan(minus(e1, e2), e1))},
    });
}

// A binary operator is typed as a function from a pair of integers, so the six of them share one
// type and only neg takes a single integer.
TrieEntries<Type> typesArithmetic1() {
    const Type op = fun(prod(Type::Z{}, Type::Z{}), Type::Z{});
    return TrieEntries<Type>{{"neg", fun(Type::Z{}, Type::Z{})}, {"+", op},  {"-", op},  {"*", op},
                             {"/", op},                          {"div", op}, {"mod", op}};
}

// = and /= accept any two terms of one type, since t stands on both sides of the product; the four
// orderings are fixed to integers.
TrieEntries<Type> typesArithmetic2() {
    const Type rel = fun(prod(t, t), Type::B{});
    const Type zrel = fun(prod(Type::Z{}, Type::Z{}), Type::B{});
    return TrieEntries<Type>{{"=", rel},   {"/=", rel}, {"<", zrel},
                             {"<=", zrel}, {">", zrel}, {">=", zrel}};
}

}  // namespace

Theory makeTheoryArithmetic() {
    Theory th = mathrows::mathFrame(arithmeticName, {equalityName});
    th.precs = lbuild(append(precsArithmetic1(), precsArithmetic2()));
    th.types = lbuild(append(typesArithmetic1(), typesArithmetic2()));
    // The step's bound n must not be free in P: else the step's hypothesis
    // and conclusion could speak of another n than the quantified one.
    const SideCond nNotInP = SideCond::SCnotFreeIn{MType::PredM, Names{"n"}, "P"};
    // simpleLaws gives each law a trivially true condition, which withSideConds then replaces for
    // the two inductions. Without it, take P as x /= n with the outer n equal to 5: the base 0 /=
    // 5 holds, the step holds because its hypothesis n /= n is false, yet the conclusion fails at
    // x = 5.
    th.laws = withSideConds(simpleLaws(append(append(append(lawsArithmetic3(), lawsArithmetic1()), dodArithmetic1()),
                                              lawsArithmetic2())),
                            {{"induction-Nat", nNotInP}, {"induction-Int", nNotInP}});
    return th;
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const Theory& theoryArithmetic() {
    static const Theory th = makeTheoryArithmetic();
    return th;
}

}  // namespace pel
