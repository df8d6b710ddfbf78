// The law groups of "Logic", one row per law in declaration order.
#include "builtin/LawRows.h"
#include "builtin/Logic.h"
#include "core/Utilities.h"
#include "builtin/Shorthands.h"
#include "engine/DSL.h"
#include "syntax/LangSyntax.h"

namespace pel {

namespace {

using namespace dsl;

using shorthand::N;
using shorthand::sub;
Pred fa(const QVars& qs, const Pred& p) { return mkForall(qs, p); }
Pred ex(const QVars& qs, const Pred& p) { return mkExists(qs, p); }
// The equation l = r as a predicate, untyped.
Pred obsEq(const Expr& l, const Expr& r) { return Pred::Obs{Type::Tarb{}, Expr::Equal{l, r}}; }
// A not free in xs: the side condition the boolean-variable laws need where
// their right side no longer binds xs.
SideCond xsNFinA() { return SideCond::SCnotFreeIn{MType::PredM, Names{"xs"}, "A"}; }

}  // namespace

LawTable makeLaws_2_1() {
    const Pred &A = pA, &B = pB, &C = pC;
    // The names are raw string literals because they contain backslashes, which an ordinary
    // literal would need doubled.
    return lawGroup({
        {R"(/\-idem)", peqv(pand(A, A), A)},
        {R"(/\-comm)", peqv(pand(A, B), pand(B, A))},
        {R"(/\-assoc)", peqv(pand(A, pand(B, C)), pand(pand(A, B), C))},
        {R"(\/-idem)", peqv(por(A, A), A)},
        {R"(\/-comm)", peqv(por(A, B), por(B, A))},
        {R"(\/-assoc)", peqv(por(A, por(B, C)), por(por(A, B), C))},
        {R"(/\-\/-absorb-R.1)", peqv(pand(A, por(A, B)), A)},
        {R"(/\-\/-absorb-R.2)", peqv(pand(A, por(B, A)), A)},
        {R"(/\-\/-absorb-R.3)", peqv(pand(por(A, B), A), A)},
        {R"(/\-\/-absorb-R.4)", peqv(pand(por(B, A), A), A)},
        {R"(/\-\/-distr.1)", peqv(pand(A, por(B, C)), por(pand(A, B), pand(A, C)))},
        {R"(/\-\/-distr.1)", peqv(pand(por(B, C), A), por(pand(B, A), pand(C, A)))},
        {R"(\/-/\-absorb-R.1)", peqv(por(A, pand(A, B)), A)},
        {R"(\/-/\-absorb-R.2)", peqv(por(A, pand(B, A)), A)},
        {R"(\/-/\-absorb-R.3)", peqv(por(pand(A, B), A), A)},
        {R"(\/-/\-absorb-R.4)", peqv(por(pand(B, A), A), A)},
        {R"(\/-/\-distr.1)", peqv(por(A, pand(B, C)), pand(por(A, B), por(A, C)))},
        {R"(\/-/\-distr.2)", peqv(por(pand(B, C), A), pand(por(B, A), por(C, A)))},
    });
}

LawTable makeLaws_2_2() {
    const Pred &A = pA, &B = pB;
    const Pred T = Pred::TRUE{}, F = Pred::FALSE{};
    return lawGroup({
        {R"(/\-unit.1)", peqv(pand(A, T), A)},
        {R"(/\-unit.2)", peqv(pand(T, A), A)},
        {R"(/\-zero.1)", peqv(pand(A, F), F)},
        {R"(/\-zero.2)", peqv(pand(F, A), F)},
        {R"(\/-unit.1)", peqv(por(A, F), A)},
        {R"(\/-unit.2)", peqv(por(F, A), A)},
        {R"(\/-zero.1)", peqv(por(A, T), T)},
        {R"(\/-zero.2)", peqv(por(T, A), T)},
        {"contradiction.1", peqv(pand(A, N(A)), F)},
        {"contradiction.2", peqv(pand(N(A), A), F)},
        {"excluded-middle.1", peqv(por(A, N(A)), T)},
        {"excluded-middle.2", peqv(por(N(A), A), T)},
        {"~~-idem", peqv(N(N(A)), A)},
        {R"(/\-deMorgan)", peqv(pand(N(A), N(B)), N(por(A, B)))},
        {R"(\/-deMorgan)", peqv(por(N(A), N(B)), N(pand(A, B)))},
        {R"(\/-/\-~-absorb.1)", peqv(por(A, pand(N(A), B)), por(A, B))},
        {R"(\/-/\-~-absorb.2)", peqv(por(pand(N(A), B), A), por(A, B))},
        {R"(/\-\/-~-absorb.3)", peqv(pand(A, por(N(A), B)), pand(A, B))},
        {R"(/\-\/-~-absorb.4)", peqv(pand(por(N(A), B), A), pand(A, B))},
        {"false", peqv(F, N(T))},
        {"true", peqv(T, N(F))},
    });
}

LawTable makeLaws_2_3() {
    const Pred &A = pA, &B = pB, &C = pC;
    const Pred T = Pred::TRUE{}, F = Pred::FALSE{};
    // The =>-cases rows exchange a conjunction of implications for a disjunction of conjunctions.
    // This holds only because the guards are A and ~A, of which exactly one is true: with A true
    // both sides come down to B, with A false to C. Two unrelated guards would break it, for with
    // both false the left side is true and the right side false.
    return lawGroup({
        {"DEF-=>.1", peqv(pimp(A, B), por(N(A), B))},
        {"DEF-=>.2", peqv(pimp(A, B), por(B, N(A)))},
        {"=>-self", peqv(pimp(A, A), T)},
        {"=>-alt1", peqv(pimp(A, B), N(pand(A, N(B))))},
        {"=>-alt2", peqv(pimp(A, B), N(pand(N(B), A)))},
        {"=>-neg.1", peqv(N(pimp(A, B)), pand(A, N(B)))},
        {"=>-neg.2", peqv(N(pimp(A, B)), pand(N(B), A))},
        {"contrapositive", peqv(pimp(A, B), pimp(N(B), N(A)))},
        {"=>-true", peqv(pimp(A, T), T)},
        {"true-=>", peqv(pimp(T, A), A)},
        {"=>-false", peqv(pimp(A, F), N(A))},
        {"false-=>", peqv(pimp(F, A), T)},
        {"=>-neg", peqv(pimp(A, N(A)), N(A))},
        {"neg-=>", peqv(pimp(N(A), A), A)},
        {R"(=>-/\-distr)", peqv(pimp(C, pand(A, B)), pand(pimp(C, A), pimp(C, B)))},
        {R"(\/-=>-distr)", peqv(pimp(por(A, B), C), pand(pimp(A, C), pimp(B, C)))},
        {"bool-meet.1", peqv(por(N(A), B), peqv(pand(A, B), A))},
        {"bool-meet.2", peqv(por(B, N(A)), peqv(pand(A, B), A))},
        {"bool-meet.3", peqv(por(N(A), B), peqv(pand(B, A), A))},
        {"bool-meet.4", peqv(por(B, N(A)), peqv(pand(B, A), A))},
        {"bool-meet.5", peqv(por(N(A), B), peqv(A, pand(A, B)))},
        {"bool-meet.6", peqv(por(B, N(A)), peqv(A, pand(A, B)))},
        {"bool-meet.7", peqv(por(N(A), B), peqv(A, pand(B, A)))},
        {"bool-meet.8", peqv(por(B, N(A)), peqv(A, pand(B, A)))},
        {"bool-join.1", peqv(por(N(A), B), peqv(por(A, B), B))},
        {"bool-join.2", peqv(por(B, N(A)), peqv(por(A, B), B))},
        {"bool-join.3", peqv(por(N(A), B), peqv(por(B, A), B))},
        {"bool-join.4", peqv(por(B, N(A)), peqv(por(B, A), B))},
        {"bool-join.5", peqv(por(N(A), B), peqv(B, por(A, B)))},
        {"bool-join.6", peqv(por(B, N(A)), peqv(B, por(A, B)))},
        {"bool-join.7", peqv(por(N(A), B), peqv(B, por(B, A)))},
        {"bool-join.8", peqv(por(B, N(A)), peqv(B, por(B, A)))},
        {"=>-merge.1", peqv(pimp(A, pimp(B, C)), pimp(pand(A, B), C))},
        {"=>-merge.2", peqv(pimp(A, pimp(B, C)), pimp(B, pimp(A, C)))},
        {"=>-cases.1", peqv(pand(pimp(A, B), pimp(N(A), C)), por(pand(A, B), pand(N(A), C)))},
        {"=>-cases.2", peqv(pand(pimp(N(A), C), pimp(A, B)), por(pand(A, B), pand(N(A), C)))},
        {"=>-cases.3", peqv(pand(pimp(A, B), pimp(N(A), C)), por(pand(N(A), C), pand(A, B)))},
        {"=>-cases.4", peqv(pand(pimp(N(A), C), pimp(A, B)), por(pand(N(A), C), pand(A, B)))},
    });
}

// Laws of equivalence and of the conditional. pcond takes its condition in the middle: pcond(A, C,
// B) is A where C holds and B where it does not, as the DEF-<||> rows spell out. Exchanging the
// second and third arguments therefore gives a different predicate, not another form of the same
// one.
LawTable makeLaws_2_4() {
    const Pred &A = pA, &B = pB, &C = pC, &D = pD, &P = pP, &Q = pQ;
    const Pred T = Pred::TRUE{}, F = Pred::FALSE{};
    return lawGroup({
        {"DEF-==", peqv(peqv(A, B), pand(pimp(A, B), pimp(B, A)))},
        {"==-alt1.1", peqv(peqv(A, B), por(pand(A, B), N(por(A, B))))},
        {"==-alt1.2", peqv(peqv(A, B), por(pand(B, A), N(por(A, B))))},
        {"==-alt2", peqv(peqv(A, B), peqv(N(A), N(B)))},
        {"==-same", peqv(peqv(A, A), T)},
        {"==-diff.1", peqv(peqv(A, N(A)), F)},
        {"==-diff.2", peqv(peqv(N(A), A), F)},
        {"==-true", peqv(peqv(A, T), A)},
        {"==-false", peqv(peqv(A, F), N(A))},
        {"=>-alt2.1", peqv(pimp(A, B), peqv(A, pand(A, B)))},
        {"=>-alt2.2", peqv(pimp(A, B), peqv(A, pand(B, A)))},
        {"=>-alt2.3", peqv(pimp(A, B), peqv(pand(A, B), A))},
        {"=>-alt2.4", peqv(pimp(A, B), peqv(pand(B, A), A))},
        {"=>-alt3.1", peqv(pimp(B, A), peqv(A, por(A, B)))},
        {"=>-alt3.2", peqv(pimp(B, A), peqv(A, por(B, A)))},
        {"=>-alt3.3", peqv(pimp(B, A), peqv(por(A, B), A))},
        {"=>-alt3.4", peqv(pimp(B, A), peqv(por(B, A), A))},
        {R"(\/-==-distr.1)", peqv(por(A, peqv(B, C)), peqv(por(A, B), por(A, C)))},
        {R"(\/-==-distr.2)", peqv(por(peqv(B, C), A), peqv(por(A, B), por(A, C)))},
        {R"(\/-==-distr.3)", peqv(por(A, peqv(B, C)), peqv(por(B, A), por(C, A)))},
        {R"(\/-==-distr.4)", peqv(por(peqv(B, C), A), peqv(por(B, A), por(C, A)))},
        {"==-comm", peqv(peqv(A, B), peqv(B, A))},
        {"==-assoc", peqv(peqv(A, peqv(B, C)), peqv(peqv(A, B), C))},
        {"Golden-Rule.1", peqv(peqv(A, B), peqv(pand(A, B), por(A, B)))},
        {"Golden-Rule.2", peqv(peqv(A, B), peqv(pand(B, A), por(A, B)))},
        {"Golden-Rule.3", peqv(peqv(A, B), peqv(por(A, B), pand(A, B)))},
        {"Golden-Rule.4", peqv(peqv(A, B), peqv(por(A, B), pand(B, A)))},
        {"Golden-Rule.5", peqv(peqv(B, A), peqv(pand(A, B), por(A, B)))},
        {"Golden-Rule.6", peqv(peqv(B, A), peqv(pand(B, A), por(A, B)))},
        {"Golden-Rule.7", peqv(peqv(B, A), peqv(por(A, B), pand(A, B)))},
        {"Golden-Rule.8", peqv(peqv(B, A), peqv(por(A, B), pand(B, A)))},
        {"DEF-<||>.1", peqv(pcond(A, C, B), por(pand(C, A), pand(N(C), B)))},
        {"DEF-<||>.2", peqv(pcond(A, C, B), por(pand(A, C), pand(N(C), B)))},
        {"DEF-<||>.3", peqv(pcond(A, C, B), por(pand(C, A), pand(B, N(C))))},
        {"DEF-<||>.4", peqv(pcond(A, C, B), por(pand(A, C), pand(B, N(C))))},
        {"DEF-<||>.5", peqv(pcond(A, C, B), por(pand(N(C), B), pand(C, A)))},
        {"DEF-<||>.6", peqv(pcond(A, C, B), por(pand(N(C), B), pand(A, C)))},
        {"DEF-<||>.7", peqv(pcond(A, C, B), por(pand(B, N(C)), pand(C, A)))},
        {"DEF-<||>.8", peqv(pcond(A, C, B), por(pand(B, N(C)), pand(A, C)))},
        {"<||>-alt.1", peqv(pcond(A, C, B), pand(pimp(C, A), pimp(N(C), B)))},
        {"<||>-alt.2", peqv(pcond(A, C, B), pand(pimp(N(C), B), pimp(C, A)))},
        {"<||>-R-distr", peqv(pcond(A, P, pcond(B, Q, C)), pcond(pcond(A, P, B), Q, pcond(A, P, C)))},
        {"<||>-L-distr", peqv(pcond(pcond(A, P, B), Q, C), pcond(pcond(A, Q, C), P, pcond(B, Q, C)))},
        {"<|true|>", peqv(pcond(A, T, B), A)},
        {"<|false|>", peqv(pcond(A, F, B), B)},
        {R"(/\-as-<||>.1)", peqv(pand(A, B), pcond(A, B, B))},
        {R"(/\-as-<||>.2)", peqv(pand(B, A), pcond(A, B, B))},
        {R"(\/-as-<||>.1)", peqv(por(A, B), pcond(A, A, B))},
        {R"(\/-as-<||>.2)", peqv(por(B, A), pcond(A, A, B))},
        {"~-as-<||>", peqv(N(A), pcond(F, A, T))},
        {"P-as-<||>", peqv(pcond(T, A, F), A)},
        {"<||>-nest", peqv(pcond(A, pcond(B, P, C), D), pcond(pcond(A, B, D), P, pcond(A, C, D)))},
    });
}

// Unlike the groups before it, this one holds implications, so its rows are valid in one direction
// only: with A false and B true, A \/ B is true but A is not. The two rows of a pair share one
// name, so that name covers both the A form and the B form.
LawTable makeLaws_3() {
    const Pred &A = pA, &B = pB;
    return lawGroup({
        {R"(=>-\/-join)", pimp(A, por(A, B))},
        {R"(=>-\/-join)", pimp(B, por(A, B))},
        {R"(/\-=>-meet)", pimp(pand(A, B), A)},
        {R"(/\-=>-meet)", pimp(pand(A, B), B)},
    });
}

LawTable makeLaws_4_3() {
    const Pred& A = pA;
    // The rows also name the variable as the string "x"; that string, eqx and the x bound by qxxs
    // have to stay the same variable.
    const Expr &x = eqx, &ee = e;
    // The exists laws need four rows and the forall laws two: the equation may stand on either
    // side of /\, but in an implication it has to be the antecedent.
    return lawGroup({
        {"forall-1-pt.1", peqv(fa(qxxs, pimp(obsEq(x, ee), A)), fa(qxs, sub(A, ee, "x"))), x_NotFreeIn_e},
        {"forall-1-pt.2", peqv(fa(qxxs, pimp(obsEq(ee, x), A)), fa(qxs, sub(A, ee, "x"))), x_NotFreeIn_e},
        {"exists-1-pt.1", peqv(ex(qxxs, pand(obsEq(x, ee), A)), ex(qxs, sub(A, ee, "x"))), x_NotFreeIn_e},
        {"exists-1-pt.2", peqv(ex(qxxs, pand(obsEq(ee, x), A)), ex(qxs, sub(A, ee, "x"))), x_NotFreeIn_e},
        {"exists-1-pt.3", peqv(ex(qxxs, pand(A, obsEq(x, ee))), ex(qxs, sub(A, ee, "x"))), x_NotFreeIn_e},
        {"exists-1-pt.4", peqv(ex(qxxs, pand(A, obsEq(ee, x))), ex(qxs, sub(A, ee, "x"))), x_NotFreeIn_e},
    });
}

// In the idem rows both quantifiers bind the same x. The inner one captures every x in A, so the
// outer one has nothing left to bind and can go.
LawTable makeLaws_4_4() {
    const Pred& A = pA;
    return lawGroup({
        {"forall-idem", peqv(fa(qx, fa(qx, A)), fa(qx, A))},
        {"exists-idem", peqv(ex(qx, ex(qx, A)), ex(qx, A))},
        {"forall-deMorgan", peqv(N(fa(qxs, A)), ex(qxs, N(A)))},
        {"exists-deMorgan", peqv(N(ex(qxs, A)), fa(qxs, N(A)))},
    });
}

// Only quantifiers of the same kind commute. A mixed pair can be swapped in one direction only, as
// exists:forall-swap in makeLaws_4_6 states.
LawTable makeLaws_4_5() {
    const Pred& A = pA;
    return lawGroup({
        {"forall-comm", peqv(fa(qxs, fa(qys, A)), fa(qys, fa(qxs, A)))},
        {"exists-comm", peqv(ex(qxs, ex(qys, A)), ex(qys, ex(qxs, A)))},
    });
}

// The first five rows are equivalences, the rest one-way implications that must not be turned
// round. Every number satisfies x = 0 \/ x /= 0, yet neither part holds for all numbers; and for
// every x there is a y equal to it, but no single y equals every x.
LawTable makeLaws_4_6() {
    const Pred &A = pA, &B = pB;
    // =>-exists-distr changes the quantifier over A because an antecedent counts as negated:
    // exists of ~A \/ B splits into exists ~A, which is ~(forall A), or exists B. forall-=>-exists
    // supposes that the variables have at least one value, since over an empty range forall is
    // true and exists false.
    return lawGroup({
        {R"(/\-forall-distr.1)", peqv(fa(qxs, pand(A, B)), pand(fa(qxs, A), fa(qxs, B)))},
        {R"(/\-forall-distr.2)", peqv(fa(qxs, pand(B, A)), pand(fa(qxs, A), fa(qxs, B)))},
        {R"(\/-exists-distr.1)", peqv(ex(qxs, por(A, B)), por(ex(qxs, A), ex(qxs, B)))},
        {R"(\/-exists-distr.2)", peqv(ex(qxs, por(B, A)), por(ex(qxs, A), ex(qxs, B)))},
        {"=>-exists-distr", peqv(ex(qxs, pimp(A, B)), pimp(fa(qxs, A), ex(qxs, B)))},
        {"forall-=>-exists", pimp(fa(qxs, A), ex(qxs, A))},
        {R"(\/:forall-=>-forall:\/.1)", pimp(por(fa(qxs, A), fa(qxs, B)), fa(qxs, por(A, B)))},
        {R"(\/:forall-=>-forall:\/.2)", pimp(por(fa(qxs, A), fa(qxs, B)), fa(qxs, por(B, A)))},
        {"forall:=>-=>-=>:forall", pimp(fa(qxs, pimp(A, B)), pimp(fa(qxs, A), fa(qxs, B)))},
        {R"(exists:/\-=>-/\:exists.1)", pimp(ex(qxs, pand(A, B)), pand(ex(qxs, A), ex(qxs, B)))},
        {R"(exists:/\-=>-/\:exists.2)", pimp(ex(qxs, pand(B, A)), pand(ex(qxs, A), ex(qxs, B)))},
        {"=>:exists-=>-exists:=>", pimp(pimp(ex(qxs, A), ex(qxs, B)), ex(qxs, pimp(A, B)))},
        {"exists:forall-swap", pimp(ex(qys, fa(qxs, A)), fa(qxs, ex(qys, A)))},
    });
}

LawTable makeLaws_4_7() {
    const Pred &A = pA, &B = pB, &Nn = pN;
    // The binder on the right of the alpha laws: y takes the place of x and xs stays.
    const QVars qyxs{Names{"y"}, Names{"xs"}};
    // The free-cnsq rows exchange forall and exists, as A stands in the antecedent. The alpha rows
    // need y to be fresh: renaming x to y in forall x of x = y would give forall y of y = y, which
    // is true although the first is not in general. forall-alpha' puts x on one side and y on the
    // other for a third variable z, so neither may occur in A. forall-spec and exists-gen need no
    // condition, since they only relate A to one of its instances.
    return lawGroup({
        {"forall-vac", peqv(fa(qx, A), A), xNFinA},
        {"exists-vac", peqv(ex(qx, A), A), xNFinA},
        {"forall-vac'", peqv(fa(qxxs, A), fa(qxs, A)), xNFinA},
        {"exists-vac'", peqv(ex(qxxs, A), ex(qxs, A)), xNFinA},
        {R"(free-/\-forall-distr'.1)", peqv(fa(qxs, pand(Nn, B)), pand(Nn, fa(qxs, B))), xsNFinN},
        {R"(free-/\-forall-distr'.2)", peqv(fa(qxs, pand(B, Nn)), pand(Nn, fa(qxs, B))), xsNFinN},
        {R"(free-\/-forall-distr'.1)", peqv(fa(qxs, por(Nn, B)), por(Nn, fa(qxs, B))), xsNFinN},
        {R"(free-\/-forall-distr'.2)", peqv(fa(qxs, por(B, Nn)), por(Nn, fa(qxs, B))), xsNFinN},
        {"free-ante-forall-distr'", peqv(fa(qxs, pimp(Nn, B)), pimp(Nn, fa(qxs, B))), xsNFinN},
        {"free-cnsq-forall-distr'", peqv(fa(qxs, pimp(A, Nn)), pimp(ex(qxs, A), Nn)), xsNFinN},
        {"free-cond-forall-distr'", peqv(fa(qxs, pcond(A, Nn, B)), pcond(fa(qxs, A), Nn, fa(qxs, B))), xsNFinN},
        {R"(free-/\-exists-distr'.1)", peqv(ex(qxs, pand(Nn, B)), pand(Nn, ex(qxs, B))), xsNFinN},
        {R"(free-/\-exists-distr'.2)", peqv(ex(qxs, pand(B, Nn)), pand(Nn, ex(qxs, B))), xsNFinN},
        {R"(free-\/-exists-distr'.1)", peqv(ex(qxs, por(Nn, B)), por(Nn, ex(qxs, B))), xsNFinN},
        {R"(free-\/-exists-distr'.2)", peqv(ex(qxs, por(B, Nn)), por(Nn, ex(qxs, B))), xsNFinN},
        {"free-ante-exists-distr'", peqv(ex(qxs, pimp(Nn, B)), pimp(Nn, ex(qxs, B))), xsNFinN},
        {"free-cnsq-exists-distr'", peqv(ex(qxs, pimp(A, Nn)), pimp(fa(qxs, A), Nn)), xsNFinN},
        {"free-cond-exists-distr'", peqv(ex(qxs, pcond(A, Nn, B)), pcond(ex(qxs, A), Nn, ex(qxs, B))), xsNFinN},
        {"forall-alpha", peqv(fa(qxxs, A), fa(qyxs, sub(A, eqy, "x"))), yNFinA},
        {"exists-alpha", peqv(ex(qxxs, A), ex(qyxs, sub(A, eqy, "x"))), yNFinA},
        {"forall-alpha'", peqv(fa(qxxs, sub(A, eqx, "z")), fa(qyxs, sub(A, eqy, "z"))), xyNFinA},
        {"forall-spec", pimp(fa(qx, A), sub(A, e, "x"))},
        {"exists-gen", pimp(sub(A, e, "x"), ex(qx, A))},
    });
}

// Quantifying over a boolean variable is a check of its two values: forall is the conjunction of
// both instances and exists the disjunction. For forall of b \/ A, b true gives true and b false
// gives A at false, so aF remains. The nbv rows with ~b follow the bv rows with aT and aF
// exchanged.
LawTable makeLaws_boolvar() {
    const Pred &A = pA, &b = bp, &nb = nbp;
    const Pred T = Pred::TRUE{}, F = Pred::FALSE{};
    // A with the boolean variable set to true and to false. The substituted constants are
    // expressions, Expr::T and Expr::F, whereas T and F above are predicates.
    const Pred aT = subb(A, Expr::T{}), aF = subb(A, Expr::F{});
    const SideCond xs = xsNFinA();
    return lawGroup({
        {"exist-bv", ex(bvxs, b)},
        {"exist-nbv", ex(bvxs, nb)},
        {"forall-bv", peqv(fa(bvxs, b), F)},
        {"forall-nbv", peqv(fa(bvxs, nb), F)},
        {R"(exists-bv-/\.2)", peqv(ex(bvxs, pand(A, b)), ex(qxs, aT))},
        {R"(forall-bv-/\.1)", peqv(fa(bvxs, pand(b, A)), F)},
        {R"(forall-bv-/\.2)", peqv(fa(bvxs, pand(A, b)), F)},
        {R"(exists-bv-\/.1)", peqv(ex(bvxs, por(b, A)), T)},
        {R"(exists-bv-\/.2)", peqv(ex(bvxs, por(A, b)), T)},
        {R"(forall-bv-\/.1)", peqv(fa(bvxs, por(b, A)), aF), xs},
        {R"(forall-bv-\/.2)", peqv(fa(bvxs, por(A, b)), aF), xs},
        {"exists-bv-<==", peqv(ex(bvxs, pimp(A, b)), T)},
        {"forall-bv-<==", peqv(fa(bvxs, pimp(A, b)), N(aF)), xs},
        {"exists-bv-==>", peqv(ex(bvxs, pimp(b, A)), T)},
        {"forall-bv-==>", peqv(fa(bvxs, pimp(b, A)), aT), xs},
        {"exists-bv-===.1", peqv(ex(bvxs, peqv(b, A)), por(aT, N(aF))), xs},
        {"exists-bv-===.2", peqv(ex(bvxs, peqv(b, A)), por(N(aF), aT)), xs},
        {"forall-bv-===.1", peqv(fa(bvxs, peqv(b, A)), pand(aT, N(aF))), xs},
        {"forall-bv-===.2", peqv(fa(bvxs, peqv(b, A)), pand(N(aF), aT)), xs},
        {R"(exists-nbv-/\.1)", peqv(ex(bvxs, pand(nb, A)), ex(qxs, aF))},
        {R"(exists-nbv-/\.2)", peqv(ex(bvxs, pand(A, nb)), ex(qxs, aF))},
        {R"(forall-nbv-/\.1)", peqv(fa(bvxs, pand(nb, A)), F)},
        {R"(forall-nbv-/\.2)", peqv(fa(bvxs, pand(A, nb)), F)},
        {R"(exists-nbv-\/.1)", peqv(ex(bvxs, por(nb, A)), T)},
        {R"(exists-nbv-\/.2)", peqv(ex(bvxs, por(A, nb)), T)},
        {R"(forall-nbv-\/.1)", peqv(fa(bvxs, por(nb, A)), aT), xs},
        {R"(forall-nbv-\/.2)", peqv(fa(bvxs, por(A, nb)), aT), xs},
        {"exists-nbv-<==", peqv(ex(bvxs, pimp(A, nb)), T)},
        {"forall-nbv-<==", peqv(fa(bvxs, pimp(A, nb)), N(aT)), xs},
        {"exists-nbv-==>", peqv(ex(bvxs, pimp(nb, A)), T)},
        {"forall-nbv-==>", peqv(fa(bvxs, pimp(nb, A)), aF), xs},
        {"exists-nbv-===.1", peqv(ex(bvxs, peqv(nb, A)), por(aF, N(aT))), xs},
        {"exists-nbv-===.2", peqv(ex(bvxs, peqv(nb, A)), por(N(aT), aF)), xs},
        {"forall-nbv-===.1", peqv(fa(bvxs, peqv(nb, A)), pand(aF, N(aT))), xs},
        {"forall-nbv-===.2", peqv(fa(bvxs, peqv(nb, A)), pand(N(aT), aF)), xs},
    });
}

// Calls the uncached builders, so each call makes all groups anew and shares nothing with the
// tables behind laws_2_1 and the other accessors. A new group has to be added here as well, or
// "Logic" will lack it.
LawTable makeLogicLawTable() {
    return mergeRightNested({makeLaws_2_1(), makeLaws_2_2(), makeLaws_2_3(), makeLaws_2_4(), makeLaws_3(),
                             makeLaws_4_3(), makeLaws_4_4(), makeLaws_4_5(), makeLaws_4_6(), makeLaws_4_7(),
                             makeLaws_boolvar()});
}

Trie<LangSpec> makeLogicLang() {
    Either<std::string, LangSpec> asg = parseLangSpec("V := E");
    // The text is a constant, so a parse error means that it and the parser disagree. The std::get
    // below relies on fatal not returning: on the error alternative it would throw.
    if (const std::string* err = std::get_if<std::string>(&asg)) fatal("Logic: the assignment construct: " + *err);
    return lbuild(TrieEntries<LangSpec>{{"asg", std::get<LangSpec>(asg)}});
}

// Defines an accessor with a function-local static: the table is built on the first call, once
// even if several threads call together, and later calls return the same object.
#define PEL_CACHED_LAWS(name, make)      \
    const LawTable& name() {             \
        static const LawTable t = make(); \
        return t;                        \
    }
PEL_CACHED_LAWS(laws_2_1, makeLaws_2_1)
PEL_CACHED_LAWS(laws_2_2, makeLaws_2_2)
PEL_CACHED_LAWS(laws_2_3, makeLaws_2_3)
PEL_CACHED_LAWS(laws_2_4, makeLaws_2_4)
PEL_CACHED_LAWS(laws_3, makeLaws_3)
PEL_CACHED_LAWS(laws_4_3, makeLaws_4_3)
PEL_CACHED_LAWS(laws_4_4, makeLaws_4_4)
PEL_CACHED_LAWS(laws_4_5, makeLaws_4_5)
PEL_CACHED_LAWS(laws_4_6, makeLaws_4_6)
PEL_CACHED_LAWS(laws_4_7, makeLaws_4_7)
PEL_CACHED_LAWS(laws_boolvar, makeLaws_boolvar)
PEL_CACHED_LAWS(logicLawTable, makeLogicLawTable)
#undef PEL_CACHED_LAWS

}  // namespace pel
