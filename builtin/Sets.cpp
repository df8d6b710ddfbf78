// The theory "Sets": finite sets over "Equality" and "Arithmetic".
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
// The braces build a one-element list, so this is the literal set holding just e.
Expr sngl(const Expr& e) { return Expr::Set{List<Expr>{e}}; }

// Membership fixes the set operators, and extensionality turns equality of sets into agreement on
// each member. The three card laws are stated with equalZ because their sides are numbers. The
// union law subtracts the intersection so that shared members count once: for {1,2} and {2,3} it
// gives 2 + 2 - 1 = 3.
NamedPreds lawsSet() {
    return rows({
        {"~-in-{}", N(pmof(e1, empty))},
        {"in-singleton", peqv(pmof(e1, sngl(e2)), equal(e1, e2))},
        {"in-union", peqv(pmof(e1, unn(s1, s2)), por(pmof(e1, s1), pmof(e1, s2)))},
        {"in-intersect", peqv(pmof(e1, intsct(s1, s2)), pand(pmof(e1, s1), pmof(e1, s2)))},
        {"in-setdiff", peqv(pmof(e1, sdiff(s1, s2)), pand(pmof(e1, s1), N(pmof(e1, s2))))},
        {"set-extensionality", peqv(equalS(s1, s2), mkForall(qx, peqv(pmof(vx, s1), pmof(vx, s2))))},
        {"DEF-subseteq", peqv(psubseteq(s1, s2), mkForall(qx, pimp(pmof(vx, s1), pmof(vx, s2))))},
        {"DEF-subset", peqv(psubset(s1, s2), pand(psubseteq(s1, s2), N(equalS(s1, s2))))},
        {"DEF-card-empty", equalZ(card(empty), zero)},
        {"DEF-card-single", equalZ(card(sngl(e1)), one)},
        {"DEF-card-union", equalZ(card(unn(e1, e2)), minus(plus(card(e1), card(e2)), card(intsct(e1, e2))))},
    });
}

// These go into the theory as conjectures, apart from its laws. For sdiff-twice, take {1,2,3} with
// {1} and then {2} removed: both sides leave {3}.
NamedPreds conjsSet() {
    return rows({
        {"in-self", pmof(e1, sngl(e1))},
        {"union-idem", equalS(unn(e1, e1), e1)},
        {"union-comm", equalS(unn(e1, e2), unn(e2, e1))},
        {"union-assoc", equalS(unn(e1, unn(e2, e3)), unn(unn(e1, e2), e3))},
        {"intsct-idem", equalS(intsct(e1, e1), e1)},
        {"intsct-comm", equalS(intsct(e1, e2), intsct(e2, e1))},
        {"intsct-assoc", equalS(intsct(e1, intsct(e2, e3)), intsct(intsct(e1, e2), e3))},
        {"union-int-distr", equalS(intsct(unn(e1, e2), e3), unn(intsct(e1, e3), intsct(e2, e3)))},
        {"int-union-distr", equalS(unn(intsct(e1, e2), e3), intsct(unn(e1, e3), unn(e2, e3)))},
        {"sdiff-self", equalS(sdiff(e1, e1), empty)},
        {"union-sdiff-distr", equalS(sdiff(unn(e1, e2), e3), unn(sdiff(e1, e3), sdiff(e2, e3)))},
        {"int-sdiff-distr", equalS(sdiff(intsct(e1, e2), e3), intsct(sdiff(e1, e3), sdiff(e2, e3)))},
        {"sdiff-union-distr", equalS(sdiff(e1, unn(e2, e3)), intsct(sdiff(e1, e2), sdiff(e1, e3)))},
        {"sdiff-int-distr", equalS(sdiff(e1, intsct(e2, e3)), unn(sdiff(e1, e2), sdiff(e1, e3)))},
        {"sdiff-twice", equalS(sdiff(sdiff(e1, e2), e3), sdiff(e1, unn(e2, e3)))},
    });
}

// Binary operators take one pair, not two arguments in turn, so each type is a function from a
// product. The keys are the operators' own names; "\\" is a single backslash once the C++ escape
// is read.
TrieEntries<Type> typesSet() {
    const Type rel = fun(prod(tSet, tSet), Type::B{});
    const Type op = fun(prod(tSet, tSet), tSet);
    return TrieEntries<Type>{{"in", fun(prod(t, tSet), Type::B{})},
                             {"subset", rel},
                             {"subseteq", rel},
                             {"union", op},
                             {"intsct", op},
                             {"\\", op},
                             {"card", fun(tSet, Type::Z{})}};
}

}  // namespace

// The two names handed to mathFrame are the theories this one builds on. Laws stay a table in row
// order, while the conjectures go through lbuild into a table keyed by name.
Theory makeTheorySets() {
    Theory th = mathrows::mathFrame(setsName, {equalityName, arithmeticName});
    th.precs = lbuild(precsSet());
    th.types = lbuild(typesSet());
    th.laws = simpleLaws(lawsSet());
    th.conjectures = lbuild(simpleLaws(conjsSet()));
    return th;
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const Theory& theorySets() {
    static const Theory th = makeTheorySets();
    return th;
}

}  // namespace pel
