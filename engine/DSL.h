// The vocabulary in which the built-in theories write their laws: the
// precedence and operator-type tables, predicate combinators, quantifier and
// substitution builders, expression builders carrying their operator's
// precedence, typed relations, law helpers and named constants.
//
// The tables live in pel; everything else lives in pel::dsl, so that the
// short names (x, e, t, one, nil, lt, ...) stay out of the rest of the code.
// A theory file says `using namespace pel::dsl;` and writes one line per law:
//
//     freelaw("/\\-comm", peqv(pand(pA, pB), pand(pB, pA)))
//     mklaw("forall-1-pt", peqv(mkForall(qx, pimp(equal(eqx, e), pA)), subb(pA, e)), x_NotFreeIn_e)
//
// The combinators whose written names are not identifiers:
//     /\ pand   \/ por   ==> pimp   === peqv   a <| c |> b  pcond(a, c, b)
//     |= prfd   >>> pseqc   =| prevrfd
//
// Named constants are Const values: each is built once, on first use (a
// function-local static), and converts to its value wherever a value of its
// type is expected (`auto v = pA;` keeps the Const; write `pA.get()`).
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/Builders.h"
#include "core/Datatypes.h"
#include "core/Heuristics.h"
#include "core/Precedences.h"
#include "core/Tables.h"

namespace pel {

// ---- Precedence and operator-type tables ---------------------------------------------------

// (operator name, entry) in declared order; looked up by the first entry of
// a name. A theory turns one into its precedence table with lbuild.
using PrecList = List<std::pair<std::string, Precs>>;

const PrecList& precsArithmetic1();  // + - * / div mod
const PrecList& precsArithmetic2();  // < <= > >=
const PrecList& precsSet();          // in intsct union \ subset subseteq
const PrecList& precsList();         // : ++ << <<= --
// Tables whose numbers are the built-in precedences (opPrec with default 1).
const PrecTable& precsEquality();    // = /=
const PrecTable& precsLogic();       // == => \/ /\ |~| |=
// The types of the logical operators: binary ones B x B -> B, "~" B -> B.
const Trie<Type>& boolOpTypes();

// The precedence number of op's first entry in the list, -1 when absent.
std::int32_t precIn(const PrecList& table, const std::string& op);

namespace dsl {

// A named constant of the vocabulary (see the header comment).
template <class T, T (*Make)()>
struct Const {
    const T& get() const {
        static const T value = Make();
        return value;
    }
    operator const T&() const { return get(); }  // NOLINT: implicit by design
};

#define PEL_DSL_CONST(T, name, ...)                       \
    namespace detail {                                    \
    inline T make_##name() { return __VA_ARGS__; }        \
    }                                                     \
    inline constexpr Const<T, &detail::make_##name> name {}

// ---- Predicate combinators ------------------------------------------------------------------

Pred pand(const Pred& a, const Pred& b);             // /\  : And[a, b]
Pred por(const Pred& a, const Pred& b);              // \/  : Or[a, b]
Pred pimp(const Pred& a, const Pred& b);             // ==> : Imp(a, b)
Pred peqv(const Pred& a, const Pred& b);             // === : Eqv(a, b)
Pred pcond(const Pred& a, const Pred& c, const Pred& b);  // a <| c |> b : If(c, a, b)
Pred prfd(const Pred& a, const Pred& b);             // |=  : RfdBy(b, a), operands swapped
Pred pseqc(const Pred& a, const Pred& b);            // >>> : the construct ";" at 50
Pred prevrfd(const Pred& a, const Pred& b);          // =|  : the construct "=|" at 40

// ---- Quantifiers and substitutions ------------------------------------------------------------

Pred mkForall(const QVars& qs, const Pred& p);   // Forall(qs, TRUE, p)
Pred mkExists(const QVars& qs, const Pred& p);   // Exists(qs, TRUE, p)
Pred mkExists1(const QVars& qs, const Pred& p);  // Exists1(qs, TRUE, p)
ESubst indSub(const Expr& e, const Name& v);     // [e/v]
Pred subb(const Pred& p, const Expr& e);          // Sub(p, [e/b])
// [e/v] for qs = ([v], []), [e/;lv] for qs = ([], [lv]); any other list is
// a fatal stop (built-in code only).
ESubst mkQsubs(const Expr& e, const QVars& qs);

// ---- Expressions --------------------------------------------------------------------------------
// Each binary builder makes Bin(op, precedence from its table or -1, a, b).

Expr plus(const Expr& a, const Expr& b);     // "+"
Expr minus(const Expr& a, const Expr& b);    // "-"
Expr mul(const Expr& a, const Expr& b);      // "*"
Expr divd(const Expr& a, const Expr& b);     // "/"
Expr divdiv(const Expr& a, const Expr& b);   // "div"
Expr modulo(const Expr& a, const Expr& b);   // "mod"
Expr lt(const Expr& a, const Expr& b);       // "<"
Expr le(const Expr& a, const Expr& b);       // "<="
Expr gt(const Expr& a, const Expr& b);       // ">"
Expr ge(const Expr& a, const Expr& b);       // ">="
Expr mof(const Expr& a, const Expr& b);      // "in"
Expr intsct(const Expr& a, const Expr& b);   // "intsct"
Expr unn(const Expr& a, const Expr& b);      // "union"
Expr sdiff(const Expr& a, const Expr& b);    // "\"
Expr subset(const Expr& a, const Expr& b);   // "subset"
Expr subseteq(const Expr& a, const Expr& b); // "subseteq"
Expr cons(const Expr& a, const Expr& b);     // ":"
Expr cat(const Expr& a, const Expr& b);      // "++"
Expr ssub(const Expr& a, const Expr& b);     // "--"
Expr spfx(const Expr& a, const Expr& b);     // "<<"
Expr pfx(const Expr& a, const Expr& b);      // "<<="
Expr ne(const Expr& a, const Expr& b);       // "/="

Expr eq(const Expr& a, const Expr& b);  // Equal(a, b)
Expr neg(const Expr& e);                // App("-", e)
Expr card(const Expr& e);
Expr elems(const Expr& e);
Expr len(const Expr& e);
Expr lst(const Expr& e);
Expr frnt(const Expr& e);
Expr hd(const Expr& e);
Expr tl(const Expr& e);
Expr lnull(const Expr& e);                   // App("null", e)
Expr ix(const Expr& s, const Expr& i);       // App("ix", Prod[s, i])
Expr sngll(const Expr& e);                   // Seq[e]

// ---- Typed relations: Obs(product of the operand types, relation) --------------------------

Pred equal(const Expr& a, const Expr& b);    // t x t
Pred equalZ(const Expr& a, const Expr& b);   // Z x Z
Pred equalS(const Expr& a, const Expr& b);   // P t x P t
Pred equalL(const Expr& a, const Expr& b);   // t* x t*
Pred neq(const Expr& a, const Expr& b);      // a /= b, t x t
Pred neqZ(const Expr& a, const Expr& b);     // Not equalZ
Pred neqS(const Expr& a, const Expr& b);     // Not equalS
Pred neqL(const Expr& a, const Expr& b);     // Not equalL
Pred geq(const Expr& a, const Expr& b);      // Z x Z
Pred gthan(const Expr& a, const Expr& b);
Pred leq(const Expr& a, const Expr& b);
Pred lthan(const Expr& a, const Expr& b);
Pred psubseteq(const Expr& a, const Expr& b);  // P t x P t
Pred psubset(const Expr& a, const Expr& b);
Pred pspfx(const Expr& a, const Expr& b);      // t* x t*
Pred ppfx(const Expr& a, const Expr& b);
Pred pmof(const Expr& a, const Expr& b);       // t x P t
Pred plnull(const Expr& e);                    // t*

// ---- Laws -----------------------------------------------------------------------------------------

// (name, (p, SCtrue)).
std::pair<std::string, Law> addSCtrue(const std::pair<std::string, Pred>& named);
// ("DOD-" name, Eqv(Defd(Tarb, e), And[Defd(Tarb, a1), ..., Defd(Tarb, an), p]))
// for the operands a1 ... an of e (its children): an application is defined
// exactly when its operands are and p holds. Without operands, Eqv(Defd(Tarb,
// e), p).
//     domOfDefn("/", e1 / e2, e2 /= 0): DEFD(e1 / e2) == DEFD e1 /\ DEFD e2 /\ e2 /= 0
std::pair<std::string, Pred> domOfDefn(const std::string& name, const Expr& e, const Pred& p);
// The table's entry for n when p is Pvar n; none otherwise.
template <class V>
std::optional<V> pVarLookup(const Trie<V>& table, const Pred& p) {
    if (const auto* v = p.get<Pred::Pvar>()) return tlookup(table, v->name);
    return std::nullopt;
}

// ---- Named constants --------------------------------------------------------------------------

// Names (texts).
inline constexpr char nA[] = "A", nB[] = "B", nC[] = "C", nD[] = "D", nN[] = "N", nP[] = "P", nQ[] = "Q",
                      nR[] = "R", nS[] = "S";
inline constexpr char x[] = "x", nx[] = "x", y[] = "y", ny[] = "y", nz[] = "z", xs[] = "xs", nxs[] = "xs",
                      ys[] = "ys", nys[] = "ys", bN[] = "b";
inline constexpr char n_e[] = "e", n_e1[] = "e1", n_e2[] = "e2", n_e3[] = "e3", n_ell[] = "ell";
inline constexpr char n_l1[] = "l1", n_l2[] = "l2", n_l3[] = "l3", n_s1[] = "s1", n_s2[] = "s2", n_s3[] = "s3";

// Predicate variables.
PEL_DSL_CONST(Pred, pA, Pred::Pvar{"A"});
PEL_DSL_CONST(Pred, pB, Pred::Pvar{"B"});
PEL_DSL_CONST(Pred, pC, Pred::Pvar{"C"});
PEL_DSL_CONST(Pred, pD, Pred::Pvar{"D"});
PEL_DSL_CONST(Pred, pN, Pred::Pvar{"N"});
PEL_DSL_CONST(Pred, pP, Pred::Pvar{"P"});
PEL_DSL_CONST(Pred, pQ, Pred::Pvar{"Q"});
PEL_DSL_CONST(Pred, pR, Pred::Pvar{"R"});
PEL_DSL_CONST(Pred, pS, Pred::Pvar{"S"});

// Expression meta-variables.
PEL_DSL_CONST(Expr, e, Expr::Evar{"e"});
PEL_DSL_CONST(Expr, e1, Expr::Evar{"e1"});
PEL_DSL_CONST(Expr, e2, Expr::Evar{"e2"});
PEL_DSL_CONST(Expr, e3, Expr::Evar{"e3"});
PEL_DSL_CONST(Expr, vx, Expr::Evar{"x"});
PEL_DSL_CONST(Expr, vy, Expr::Evar{"y"});
PEL_DSL_CONST(Expr, vxs, Expr::Evar{"xs"});
PEL_DSL_CONST(Expr, vys, Expr::Evar{"ys"});
PEL_DSL_CONST(Expr, ii, Expr::Evar{"i"});
PEL_DSL_CONST(Expr, uu, Expr::Evar{"u"});
PEL_DSL_CONST(Expr, tt, Expr::Evar{"t"});
PEL_DSL_CONST(Expr, ss, Expr::Evar{"s"});
PEL_DSL_CONST(Expr, mn, Expr::Evar{"m"});
PEL_DSL_CONST(Expr, nn, Expr::Evar{"n"});
PEL_DSL_CONST(Expr, l1, Expr::Evar{"l1"});
PEL_DSL_CONST(Expr, l2, Expr::Evar{"l2"});
PEL_DSL_CONST(Expr, l3, Expr::Evar{"l3"});
PEL_DSL_CONST(Expr, s1, Expr::Evar{"s1"});
PEL_DSL_CONST(Expr, s2, Expr::Evar{"s2"});
PEL_DSL_CONST(Expr, s3, Expr::Evar{"s3"});

// Ordinary variables.
PEL_DSL_CONST(Expr, eqx, Expr::Var{"x"});
PEL_DSL_CONST(Expr, eqy, Expr::Var{"y"});
PEL_DSL_CONST(Expr, eqz, Expr::Var{"z"});
PEL_DSL_CONST(Expr, vell, Expr::Var{"ell"});

// Quantifier lists.
PEL_DSL_CONST(QVars, qx, qvar("x"));
PEL_DSL_CONST(QVars, qy, qvar("y"));
PEL_DSL_CONST(QVars, qz, qvar("z"));
PEL_DSL_CONST(QVars, bv, qvar("b"));
PEL_DSL_CONST(QVars, qell, qvar("ell"));
PEL_DSL_CONST(QVars, qxs, (QVars{{}, Names{"xs"}}));
PEL_DSL_CONST(QVars, qys, (QVars{{}, Names{"ys"}}));
PEL_DSL_CONST(QVars, qxsys, (QVars{{}, Names{"xs", "ys"}}));
PEL_DSL_CONST(QVars, qxxs, (QVars{Names{"x"}, Names{"xs"}}));
PEL_DSL_CONST(QVars, qyxs, (QVars{Names{"y"}, Names{"xs"}}));
PEL_DSL_CONST(QVars, bvxs, (QVars{Names{"b"}, Names{"xs"}}));

// The boolean variable b as a predicate, and its negation.
PEL_DSL_CONST(Pred, bp, Pred::Obs{Type::B{}, Expr::Var{"b"}});
PEL_DSL_CONST(Pred, nbp, Pred::Not{bp.get()});

// Side conditions.
PEL_DSL_CONST(SideCond, x_NotFreeIn_e, (SideCond::SCnotFreeIn{MType::ExprM, Names{"x"}, "e"}));
PEL_DSL_CONST(SideCond, xNFinA, (SideCond::SCnotFreeIn{MType::PredM, Names{"x"}, "A"}));
PEL_DSL_CONST(SideCond, yNFinA, (SideCond::SCnotFreeIn{MType::PredM, Names{"y"}, "A"}));
PEL_DSL_CONST(SideCond, xyNFinA, (SideCond::SCnotFreeIn{MType::PredM, Names{"x", "y"}, "A"}));
PEL_DSL_CONST(SideCond, xNFinN, (SideCond::SCnotFreeIn{MType::PredM, Names{"x"}, "N"}));
PEL_DSL_CONST(SideCond, xsNFinN, (SideCond::SCnotFreeIn{MType::PredM, Names{"xs"}, "N"}));

// Expressions.
PEL_DSL_CONST(Expr, zero, Expr::Num{0});
PEL_DSL_CONST(Expr, one, Expr::Num{1});
PEL_DSL_CONST(Expr, nil, Expr::Seq{});
PEL_DSL_CONST(Expr, empty, Expr::Set{});

// Types.
PEL_DSL_CONST(Type, t, Type::Tvar{"t"});
PEL_DSL_CONST(Type, tSet, Type::Tset{t.get()});
PEL_DSL_CONST(Type, tSeq, Type::Tseq{t.get()});
PEL_DSL_CONST(Type, tSeqp, Type::Tseqp{t.get()});
PEL_DSL_CONST(Type, tMmbr, (Type::Tprod{List<Type>{t, tSet}}));
PEL_DSL_CONST(Type, tSetRel, (Type::Tfun{Type::Tprod{List<Type>{tSet, tSet}}, Type::B{}}));
PEL_DSL_CONST(Type, tSetBinOp, (Type::Tfun{Type::Tprod{List<Type>{tSet, tSet}}, tSet.get()}));
PEL_DSL_CONST(Type, tSeqBinRel, (Type::Tfun{Type::Tprod{List<Type>{tSeq, tSeq}}, Type::B{}}));
PEL_DSL_CONST(Type, tSeqBinOp, (Type::Tfun{Type::Tprod{List<Type>{tSeq, tSeq}}, tSeq.get()}));
PEL_DSL_CONST(Type, tArithBinOp, (Type::Tfun{Type::Tprod{List<Type>{Type::Z{}, Type::Z{}}}, Type::Z{}}));
PEL_DSL_CONST(Type, tArithRel, (Type::Tfun{Type::Tprod{List<Type>{Type::Z{}, Type::Z{}}}, Type::B{}}));
PEL_DSL_CONST(Type, tBoolBinOp, (Type::Tfun{Type::Tprod{List<Type>{Type::B{}, Type::B{}}}, Type::B{}}));
PEL_DSL_CONST(Type, tBoolOp, (Type::Tfun{Type::B{}, Type::B{}}));
PEL_DSL_CONST(Type, tEvent, Type::Tvar{"Event"});
PEL_DSL_CONST(Type, tTrace, Type::Tseq{tEvent.get()});
PEL_DSL_CONST(Type, tTrace2, (Type::Tprod{List<Type>{tTrace, tTrace}}));
PEL_DSL_CONST(Type, tRef, Type::Tset{tEvent.get()});

// ---- Observation names of the reactive theories ------------------------------------------
// Each group offers the plain form and the dashed (after-state) form, written
// with a D suffix: the name text, the variable, and for wait and ok the
// boolean observation as a predicate.

namespace Ref {
inline constexpr char name[] = "ref", nameD[] = "ref'";
PEL_DSL_CONST(Expr, var, Expr::Var{"ref"});
PEL_DSL_CONST(Expr, varD, Expr::Var{"ref'"});
}  // namespace Ref

namespace Tr {
inline constexpr char name[] = "tr", nameD[] = "tr'";
PEL_DSL_CONST(Expr, var, Expr::Var{"tr"});
PEL_DSL_CONST(Expr, varD, Expr::Var{"tr'"});
}  // namespace Tr

namespace State {
inline constexpr char name[] = "state", nameD[] = "state'";
PEL_DSL_CONST(Expr, var, Expr::Var{"state"});
PEL_DSL_CONST(Expr, varD, Expr::Var{"state'"});
}  // namespace State

namespace Wait {
inline constexpr char name[] = "wait", nameD[] = "wait'";
PEL_DSL_CONST(Expr, var, Expr::Var{"wait"});
PEL_DSL_CONST(Expr, varD, Expr::Var{"wait'"});
PEL_DSL_CONST(Pred, pred, Pred::Obs{Type::B{}, Expr::Var{"wait"}});
PEL_DSL_CONST(Pred, predD, Pred::Obs{Type::B{}, Expr::Var{"wait'"}});
}  // namespace Wait

namespace Ok {
inline constexpr char name[] = "ok", nameD[] = "ok'";
PEL_DSL_CONST(Expr, var, Expr::Var{"ok"});
PEL_DSL_CONST(Expr, varD, Expr::Var{"ok'"});
PEL_DSL_CONST(Pred, pred, Pred::Obs{Type::B{}, Expr::Var{"ok"}});
PEL_DSL_CONST(Pred, predD, Pred::Obs{Type::B{}, Expr::Var{"ok'"}});
}  // namespace Ok

}  // namespace dsl
}  // namespace pel
