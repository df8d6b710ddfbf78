// The theories "Lists" and "7QC52Lists": finite sequences over "Equality",
// "Arithmetic" and "Sets".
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
// The type goes in twice, before and after the expression, so both places hold the same type.
Pred typed(const Type& ty, const Expr& ex) { return Pred::TypeOf{ty, ex, ty}; }
Expr sset(const Expr& ex) { return Expr::Set{List<Expr>{ex}}; }
QVars qxxs() { return QVars{Names{"x", "xs"}, Names{}}; }

// The induction laws' parts; ell is the variable of the induction.
Pred listIndBase() { return sub(pP, nil, "ell"); }
Pred listIndSngl() { return sub(pP, sngll(vx), "ell"); }
// Hypothesis and conclusion of the step are built from the same vx and vxs, which qxxs() binds
// together in listIndStep.
Pred listIndHyp() { return sub(pP, vxs, "ell"); }
Pred listIndNext() { return sub(pP, cons(vx, vxs), "ell"); }
// Both induction laws use this step. It does not restrict xs to non-nil: at xs = nil it reads
// P(nil) => P(x:nil). If P fails for nil, that instance holds trivially, and the singleton case
// has to come from the base of induction-Non-Nil.
Pred listIndStep() { return mkForall(qxxs(), pimp(listIndHyp(), listIndNext())); }
Pred forAllList() { return mkForall(qell, pP); }
// The range predicate keeps nil out of the quantifier, because a base case over singletons says
// nothing about nil. forAllList needs no range since its base is nil itself.
Pred forAllNonNil() { return Pred::Forall{qell, typed(tSeqp, vell), pP}; }

// The recursive functions are given by equations that peel off one cons at a time. For the list a,
// b: len is 1 + (1 + 0) = 2, and index 1 + 1 steps to index 1 of the list b, giving b. frnt and
// lst start at the singleton, and their second equation asks for two elements, so the two never
// overlap. ssub strips equal heads: (a, b) less (a) becomes (b) less nil, which is (b).
NamedPreds lawsList() {
    const Expr &x = vx, &xs = vxs, &y = vy, &ys = vys;
    return rows({
        {"nil-is-List", typed(tSeq, nil)},
        {"cons-is-List", pimp(pand(typed(t, x), typed(tSeq, xs)), typed(tSeq, cons(x, xs)))},
        {"nil-not-cons", N(equalL(nil, cons(x, xs)))},
        {"cons-injective", peqv(pand(equal(x, y), equalL(xs, ys)), equalL(cons(x, xs), cons(y, ys)))},
        {"induction-List", pimp(pand(listIndBase(), listIndStep()), forAllList())},
        {"DEF-non-nil", peqv(N(equalL(xs, nil)), typed(tSeqp, xs))},
        {"DEF-null", peqv(plnull(xs), equalL(xs, nil))},
        {"DEF-singleton-list", equalL(sngll(x), cons(x, nil))},
        {"DEF-hd", equal(hd(cons(x, xs)), x)},
        {"DEF-tl", equalL(tl(cons(x, xs)), xs)},
        {"DEF-cat-nil", equalL(cat(nil, l2), l2)},
        {"DEF-cat-cons", equalL(cat(cons(x, l1), l2), cons(x, cat(l1, l2)))},
        {"DEF-len-nil", equalZ(len(nil), zero)},
        {"DEF-len-cons", equalZ(len(cons(x, xs)), plus(one, len(xs)))},
        {"DEF-index-one", equal(ix(cons(x, xs), one), x)},
        // Indexing counts from 1: at n = 0 the left side is x and the right
        // side undefined.
        {"DEF-index-n", pimp(leq(one, nn), equal(ix(cons(x, xs), plus(nn, one)), ix(xs, nn)))},
        {"DEF-pfx-nil", ppfx(nil, xs)},
        {"DEF-pfx-cons", peqv(ppfx(cons(x, xs), cons(y, ys)), pand(equal(x, y), ppfx(xs, ys)))},
        {"DEF-not-pfx", peqv(ppfx(cons(x, xs), nil), Pred::FALSE{})},
        {"DEF-spfx-nil", pspfx(nil, cons(x, xs))},
        {"DEF-spfx-cons", peqv(pspfx(cons(x, xs), cons(y, ys)), pand(equal(x, y), pspfx(xs, ys)))},
        {"DEF-not-spfx", peqv(pspfx(xs, nil), Pred::FALSE{})},
        {"DEF-ssub-nil", equalL(ssub(xs, nil), xs)},
        {"DEF-ssub-cons", equalL(ssub(cons(x, xs), cons(x, ys)), ssub(xs, ys))},
        {"DEF-frnt-sngl", equalL(frnt(sngll(x)), nil)},
        {"DEF-frnt-cons2", equalL(frnt(cons(x, cons(y, ys))), cons(x, frnt(cons(y, ys))))},
        {"DEF-last-sngl", equal(lst(sngll(x)), x)},
        {"DEF-last-cons2", equal(lst(cons(x, cons(y, ys))), lst(cons(y, ys)))},
        {"DEF-elems-nil", equalS(elems(nil), empty)},
        {"DEF-elems-cons", equalS(elems(cons(x, xs)), unn(sset(x), elems(xs)))},
    });
}

// The conditions under which the partial operations are defined. They match the equations in
// lawsList: hd, tl, frnt and lst have no equation for nil, and ssub gets on only while the heads
// agree, so ys has to be a prefix of xs.
NamedPreds dodList() {
    const Expr &xs = vxs, &ys = vys;
    const Pred nonEmpty = N(plnull(xs));
    return NamedPreds{domOfDefn("--", ssub(xs, ys), ppfx(ys, xs)), domOfDefn("hd", hd(xs), nonEmpty),
                      domOfDefn("tl", tl(xs), nonEmpty), domOfDefn("frnt", frnt(xs), nonEmpty),
                      domOfDefn("lst", lst(xs), nonEmpty)};
}

// These rows join the laws of "Lists", not its conjectures, so a proof can use them without
// proving them first and a false row would make the theory unsound. That is why the guards matter:
// cat-inv-ssub needs the prefix condition, as with l1 = (a) and l2 = (a, b), where the difference
// (b) put back after (a) gives l2 again. frnt-len excludes nil, for which frnt is not defined.
NamedPreds conjsAsLawsList() {
    const Expr &x = vx, &xs = vxs, &ys = vys;
    return rows({
        {"index-sngl", equal(ix(sngll(x), one), x)},
        // The base case holds for every singleton: x is bound there, not
        // free (a free x would establish P for one singleton only).
        {"induction-Non-Nil", pimp(pand(mkForall(qx, listIndSngl()), listIndStep()), forAllNonNil())},
        {"non-nil-is-List", pimp(typed(tSeqp, xs), typed(tSeq, xs))},
        {"non-nil-hd-tl", pimp(typed(tSeqp, xs), equalL(xs, cons(hd(xs), tl(xs))))},
        {"cons-not-nil", peqv(equalL(xs, cons(hd(xs), tl(xs))), N(equalL(xs, nil)))},
        {"cat-assoc", equalL(cat(l1, cat(l2, l3)), cat(cat(l1, l2), l3))},
        {"seq-imp-pfx.1", pimp(equalL(l1, l2), ppfx(l1, l2))},
        {"seq-imp-pfx.2", pimp(equalL(l1, l2), ppfx(l2, l1))},
        {"spfx-trans", pimp(pand(pspfx(l1, l2), pspfx(l2, e3)), pspfx(l1, e3))},
        {"spfx-disj", N(pand(pspfx(l1, l2), pspfx(l2, l1)))},
        {"spfx-=>-pfx", pimp(pspfx(xs, ys), ppfx(xs, ys))},
        {"cat-inv-ssub", pimp(ppfx(l1, l2), equalL(cat(l1, ssub(l2, l1)), l2))},
        {"last-snoc", equal(lst(cat(xs, sngll(x))), x)},
        {"last-alt-def", equal(lst(xs), hd(ssub(xs, frnt(xs))))},
        {"index-one-hd", pimp(N(equalL(xs, nil)), equal(ix(xs, one), hd(xs)))},
        {"pfx-trans", pimp(pand(ppfx(l1, l2), ppfx(l2, l3)), ppfx(l1, l3))},
        {"pfx-anti", pimp(pand(ppfx(l1, l2), ppfx(l2, l1)), equalL(l1, l2))},
        {"frnt-snoc", equalL(frnt(cat(xs, sngll(x))), xs)},
        {"frnt-len", pimp(neq(xs, nil), equalZ(len(xs), plus(len(frnt(xs)), one)))},
    });
}

// The conjectures of both theories here, so a change shows up in each. ssub-inv-cat needs no
// prefix condition because l1 is a prefix of l1 ++ l2 in any case, which is what pfx-cat states.
NamedPreds conjsList() {
    const Expr &x = vx, &xs = vxs;
    return rows({
        {"nil-is-null", plnull(nil)},
        {"cons-not-null", N(plnull(cons(x, xs)))},
        {"sngl-not-nil", N(equalL(sngll(x), nil))},
        {"len-sngl", equalZ(len(sngll(x)), one)},
        {"len-cat-morphism", equalZ(len(cat(l1, l2)), plus(len(l1), len(l2)))},
        {"ssub-inv-cat", equalL(ssub(cat(l1, l2), l1), l2)},
        {"cat-nil-r-unit", equalL(cat(l1, nil), l1)},
        {"pfx-refl", ppfx(l1, l1)},
        {"pfx-cat", ppfx(l1, cat(l1, l2))},
    });
}

// Operators with two operands take one product as argument. The keys are the operators' names as
// used elsewhere, for example "--" in dodList.
TrieEntries<Type> typesList() {
    const Type B = Type::B{};
    const Type seq2 = prod(tSeq, tSeq);
    return TrieEntries<Type>{
        {":", fun(prod(t, tSeq), tSeq)},  {"null", fun(tSeq, B)},        {"hd", fun(tSeq, t)},
        {"tl", fun(tSeq, tSeq)},          {"frnt", fun(tSeq, tSeq)},     {"lst", fun(tSeq, t)},
        {"len", fun(tSeq, Type::Z{})},    {"++", fun(seq2, tSeq)},       {"<<", fun(seq2, B)},
        {"<<=", fun(seq2, B)},            {"--", fun(seq2, tSeq)},       {"ix", fun(prod(tSeq, Type::Z{}), t)},
        {"elems", fun(tSeq, tSet)},
    };
}

// The laws use numbers for len and ix and set union for elems, hence the dependencies.
Theory listsFrame(const std::string& name) {
    return mathrows::mathFrame(name, {equalityName, arithmeticName, setsName});
}

}  // namespace

Theory makeTheoryLists() {
    Theory th = listsFrame(listsName);
    th.precs = lbuild(precsList());
    th.types = lbuild(typesList());
    // The step's bound x and xs must not be free in P (as n in the number
    // induction laws).
    const SideCond xxsNotInP = SideCond::SCnotFreeIn{MType::PredM, Names{"x", "xs"}, "P"};
    // The side conditions are attached by law name, so renaming either induction row means
    // changing the name here too.
    th.laws = withSideConds(simpleLaws(append(append(lawsList(), dodList()), conjsAsLawsList())),
                            {{"induction-List", xxsNotInP}, {"induction-Non-Nil", xxsNotInP}});
    th.conjectures = lbuild(simpleLaws(conjsList()));
    return th;
}

// Carries conjectures only: the laws, types and precedences are set in "Lists" alone.
Theory makeTheory7QC52Lists() {
    Theory th = listsFrame("7QC52Lists");
    th.conjectures = lbuild(simpleLaws(conjsList()));
    return th;
}

// Built on the first call; the reference stays valid until the program ends.
const Theory& theoryLists() {
    static const Theory th = makeTheoryLists();
    return th;
}

const Theory& theory7QC52Lists() {
    static const Theory th = makeTheory7QC52Lists();
    return th;
}

}  // namespace pel
