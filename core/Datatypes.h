// The core term types: predicates, expressions, types, quantifier lists,
// substitutions, side conditions, language constructs and the focus forms.
//
// Each sort is a handle (see core/Term.h) whose alternatives are nested
// structs, declared in constructor order:
//
//     Pred p = Pred::And{List<Pred>{Pred::Pvar{"P"}, Pred::TRUE{}}};
//     Pred nn = Pred::Not{Pred::Not{p}};   // two negations (PEL_WRAPS)
//     if (auto* a = p.get<Pred::And>()) ... a->ps ...
//     switch (p.kind()) { case Pred::kAnd: ... }
//
// Equality and ordering are structural: constructor number, then fields in
// order. Copying any value here is O(1).
//
// Defined in core/Datatypes.cpp (showMType, showPolarity); the rest is inline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "core/ConsList.h"
#include "core/List.h"
#include "core/Term.h"

// Toolkit headers may define TRUE and FALSE as macros; keep them out of here.
// Code that includes such headers names these forms by kind (Pred::kTRUE) or
// through truePred()/falsePred().
#pragma push_macro("TRUE")
#pragma push_macro("FALSE")
#undef TRUE
#undef FALSE

namespace pel {

using Name = std::string;
using Names = List<Name>;

// Readers refuse terms nested deeper than this, so that the recursive
// algorithms over terms (printing, matching, typing, ...) stay within the
// stack. Comparing and destroying do not recurse and have no limit.
inline constexpr int kMaxTermDepth = 2000;

// The kind of a meta-variable named in a side condition; written "T", "E", "P".
enum class MType : std::uint8_t { TypeM, ExprM, PredM };
using MetaKind = MType;
// The polarity of a focused position; written "+ve", "-ve", "mxd".
enum class Polarity : std::uint8_t { Pos, Neg, Mxd };

const char* showMType(MType k);
const char* showPolarity(Polarity p);

// ---- The sorts ----------------------------------------------------------------

class Type : public SumHandle<Type> {
public:
    using SumHandle::SumHandle;
    Type() = default;
    struct Tarb; struct Tvar; struct Tset; struct Tseq; struct Tseqp; struct Tprod; struct Tfree;
    struct Tfun; struct Tpfun; struct Tmap; struct Tenv; struct Z; struct B; struct Terror;
    using Alts = std::variant<Tarb, Tvar, Tset, Tseq, Tseqp, Tprod, Tfree, Tfun, Tpfun, Tmap, Tenv, Z, B,
                              Terror>;
    enum Kind : std::uint8_t {
        kTarb, kTvar, kTset, kTseq, kTseqp, kTprod, kTfree, kTfun, kTpfun, kTmap, kTenv, kZ, kB, kTerror
    };
};

class Expr : public SumHandle<Expr> {
public:
    using SumHandle::SumHandle;
    Expr() = default;
    struct T; struct F; struct Num; struct Var; struct Prod; struct App; struct Bin; struct Equal;
    struct Set; struct Setc; struct Seq; struct Seqc; struct Map; struct Cond; struct Build; struct The;
    struct Evar; struct Eabs; struct Esub; struct Eerror; struct Efocus;
    using Alts = std::variant<T, F, Num, Var, Prod, App, Bin, Equal, Set, Setc, Seq, Seqc, Map, Cond, Build,
                              The, Evar, Eabs, Esub, Eerror, Efocus>;
    enum Kind : std::uint8_t {
        kT, kF, kNum, kVar, kProd, kApp, kBin, kEqual, kSet, kSetc, kSeq, kSeqc, kMap, kCond, kBuild,
        kThe, kEvar, kEabs, kEsub, kEerror, kEfocus
    };
};

class Pred : public SumHandle<Pred> {
public:
    using SumHandle::SumHandle;
    Pred() = default;
    struct TRUE; struct FALSE; struct Obs; struct Defd; struct TypeOf; struct Not; struct And; struct Or;
    struct Imp; struct Eqv; struct Forall; struct Exists; struct Exists1; struct Univ; struct Sub;
    struct Pvar; struct If; struct NDC; struct RfdBy; struct Lang; struct Pset; struct Psetc;
    struct Pforall; struct Pexists; struct Psub; struct Peabs; struct Ppabs; struct Papp; struct Perror;
    struct Pfocus;
    using Alts = std::variant<TRUE, FALSE, Obs, Defd, TypeOf, Not, And, Or, Imp, Eqv, Forall, Exists, Exists1,
                              Univ, Sub, Pvar, If, NDC, RfdBy, Lang, Pset, Psetc, Pforall, Pexists, Psub,
                              Peabs, Ppabs, Papp, Perror, Pfocus>;
    enum Kind : std::uint8_t {
        kTRUE, kFALSE, kObs, kDefd, kTypeOf, kNot, kAnd, kOr, kImp, kEqv, kForall, kExists, kExists1,
        kUniv, kSub, kPvar, kIf, kNDC, kRfdBy, kLang, kPset, kPsetc, kPforall, kPexists, kPsub,
        kPeabs, kPpabs, kPapp, kPerror, kPfocus
    };
};

// An element of a language construct (a placeholder in a LangSpec, an actual
// element in a Lang predicate).
class LElem : public SumHandle<LElem> {
public:
    using SumHandle::SumHandle;
    LElem() = default;
    struct LVar; struct LType; struct LExpr; struct LPred; struct LList; struct LCount;
    using Alts = std::variant<LVar, LType, LExpr, LPred, LList, LCount>;
    enum Kind : std::uint8_t { kLVar, kLType, kLExpr, kLPred, kLList, kLCount };
};

// One piece of the concrete syntax of a language construct.
class SynSpec : public SumHandle<SynSpec> {
public:
    using SumHandle::SumHandle;
    SynSpec() = default;
    struct SSNull; struct SSTok; struct SSSep;
    using Alts = std::variant<SSNull, SSTok, SSSep>;
    enum Kind : std::uint8_t { kSSNull, kSSTok, kSSSep };
};

// The side condition of a law.
class SideCond : public SumHandle<SideCond> {
public:
    using SumHandle::SumHandle;
    SideCond() = default;
    struct SCtrue; struct SCisCond; struct SCnotFreeIn; struct SCareTheFreeOf; struct SCcoverTheFreeOf;
    struct SCAnd;
    using Alts = std::variant<SCtrue, SCisCond, SCnotFreeIn, SCareTheFreeOf, SCcoverTheFreeOf, SCAnd>;
    enum Kind : std::uint8_t { kSCtrue, kSCisCond, kSCnotFreeIn, kSCareTheFreeOf, kSCcoverTheFreeOf, kSCAnd };
};

// ---- Records ------------------------------------------------------------------

// Records holding no term compare with the defaulted operators; records that
// hold terms compare through the same iterative machinery as the sorts.
#define PEL_STRUCTURAL_ORDER(R)                                                                    \
    friend bool operator==(const R& a, const R& b) { return ::pel::detail::cmpValue(a, b, 0) == 0; } \
    friend std::strong_ordering operator<=>(const R& a, const R& b) { return ::pel::detail::compareValues(a, b); }

// The variables bound by a quantifier: ordinary variables and list variables.
struct QVars {
    Names vars;
    Names lvars;
    PEL_FIELDS(vars, lvars)
    friend bool operator==(const QVars&, const QVars&) = default;
    friend auto operator<=>(const QVars&, const QVars&) = default;
};

// A substitution: the focus marker (0 when no replacement holds the focus),
// then the ordinary-variable and the list-variable replacements.
template <class R>
struct Substn {
    std::int32_t focus = 0;
    List<std::pair<Name, R>> vsubs;
    List<std::pair<Name, R>> lsubs;
    PEL_FIELDS(focus, vsubs, lsubs)
    PEL_STRUCTURAL_ORDER(Substn)
};
using ESubst = Substn<Expr>;
using PSubst = Substn<Pred>;

// The context of a focused position: its polarity and the variables bound at
// each level on the way down, innermost level first (a cons list: a step down
// pushes its level in O(1)).
struct FocusCtxt {
    Polarity pol = Polarity::Pos;
    ConsList<Names> bound;
    PEL_FIELDS(pol, bound)
    friend bool operator==(const FocusCtxt&, const FocusCtxt&) = default;
    friend auto operator<=>(const FocusCtxt&, const FocusCtxt&) = default;
};
// The context at the top of a predicate.
inline const FocusCtxt nullCtxt{};

// One constructor of a free type: its name and argument types.
struct Variant {
    Name name;
    List<Type> args;
    PEL_FIELDS(name, args)
    PEL_STRUCTURAL_ORDER(Variant)
};

// The definition of a user-defined language construct.
struct LangSpec {
    List<LElem> elems;
    List<SynSpec> syn;
    PEL_FIELDS(elems, syn)
    PEL_STRUCTURAL_ORDER(LangSpec)
};

// Ancestor entries of the focus forms, nearest parent first. The parent is
// held as a value; nothing refers back to the focus. The paths are cons lists
// (core/ConsList.h): a step down pushes one entry in O(1), sharing the rest.
struct PAncestor {
    Pred parent;
    std::int32_t index = 0;
    FocusCtxt ctx;
    PEL_FIELDS(parent, index, ctx)
    PEL_STRUCTURAL_ORDER(PAncestor)
};
struct EAncestor {
    Expr parent;
    std::int32_t index = 0;
    PEL_FIELDS(parent, index)
    PEL_STRUCTURAL_ORDER(EAncestor)
};
using PAncestors = ConsList<PAncestor>;
using EAncestors = ConsList<EAncestor>;

// ---- Alternatives of Type -------------------------------------------------------

struct Type::Tarb { PEL_NO_FIELDS };
struct Type::Tvar { Name name; PEL_FIELDS(name) };
struct Type::Tset { PEL_WRAPS(Tset, Type, t) };
struct Type::Tseq { PEL_WRAPS(Tseq, Type, t) };
struct Type::Tseqp { PEL_WRAPS(Tseqp, Type, t) };
struct Type::Tprod { List<Type> ts; PEL_FIELDS(ts) };
struct Type::Tfree { Name name; List<Variant> variants; PEL_FIELDS(name, variants) };
struct Type::Tfun { Type dom; Type rng; PEL_FIELDS(dom, rng) };
struct Type::Tpfun { Type dom; Type rng; PEL_FIELDS(dom, rng) };
struct Type::Tmap { Type dom; Type rng; PEL_FIELDS(dom, rng) };
struct Type::Tenv { PEL_NO_FIELDS };
struct Type::Z { PEL_NO_FIELDS };
struct Type::B { PEL_NO_FIELDS };
struct Type::Terror { std::string msg; Type t; PEL_FIELDS(msg, t) };

// ---- Alternatives of Expr -------------------------------------------------------

struct Expr::T { PEL_NO_FIELDS };
struct Expr::F { PEL_NO_FIELDS };
struct Expr::Num { std::int32_t n; PEL_FIELDS(n) };
struct Expr::Var { Name name; PEL_FIELDS(name) };
struct Expr::Prod { List<Expr> es; PEL_FIELDS(es) };
struct Expr::App { Name fn; Expr arg; PEL_FIELDS(fn, arg) };
struct Expr::Bin { Name op; std::int32_t prec; Expr left; Expr right; PEL_FIELDS(op, prec, left, right) };
struct Expr::Equal { Expr left; Expr right; PEL_FIELDS(left, right) };
struct Expr::Set { List<Expr> es; PEL_FIELDS(es) };
struct Expr::Setc { QVars qs; Pred rng; Expr body; PEL_FIELDS(qs, rng, body) };
struct Expr::Seq { List<Expr> es; PEL_FIELDS(es) };
struct Expr::Seqc { QVars qs; Pred rng; Expr body; PEL_FIELDS(qs, rng, body) };
struct Expr::Map { List<std::pair<Expr, Expr>> maplets; PEL_FIELDS(maplets) };
struct Expr::Cond { Pred cond; Expr then; Expr els; PEL_FIELDS(cond, then, els) };
struct Expr::Build { Name name; List<Expr> args; PEL_FIELDS(name, args) };
struct Expr::The { QVars qs; Pred rng; Pred body; PEL_FIELDS(qs, rng, body) };
struct Expr::Evar { Name name; PEL_FIELDS(name) };
struct Expr::Eabs { QVars qs; Expr body; PEL_FIELDS(qs, body) };
struct Expr::Esub { Expr e; ESubst sub; PEL_FIELDS(e, sub) };
struct Expr::Eerror { std::string msg; PEL_FIELDS(msg) };
struct Expr::Efocus { Expr focus; EAncestors path; PEL_FIELDS(focus, path) };

// ---- Alternatives of Pred -------------------------------------------------------

struct Pred::TRUE { PEL_NO_FIELDS };
struct Pred::FALSE { PEL_NO_FIELDS };
struct Pred::Obs { Type ty; Expr e; PEL_FIELDS(ty, e) };
struct Pred::Defd { Type ty; Expr e; PEL_FIELDS(ty, e) };
struct Pred::TypeOf { Type ty; Expr e; Type asserted; PEL_FIELDS(ty, e, asserted) };
struct Pred::Not { PEL_WRAPS(Not, Pred, p) };
struct Pred::And { List<Pred> ps; PEL_FIELDS(ps) };
struct Pred::Or { List<Pred> ps; PEL_FIELDS(ps) };
struct Pred::Imp { Pred left; Pred right; PEL_FIELDS(left, right) };
struct Pred::Eqv { Pred left; Pred right; PEL_FIELDS(left, right) };
struct Pred::Forall { QVars qs; Pred rng; Pred body; PEL_FIELDS(qs, rng, body) };
struct Pred::Exists { QVars qs; Pred rng; Pred body; PEL_FIELDS(qs, rng, body) };
struct Pred::Exists1 { QVars qs; Pred rng; Pred body; PEL_FIELDS(qs, rng, body) };
struct Pred::Univ { PEL_WRAPS(Univ, Pred, p) };
struct Pred::Sub { Pred p; ESubst sub; PEL_FIELDS(p, sub) };
struct Pred::Pvar { Name name; PEL_FIELDS(name) };
struct Pred::If { Pred cond; Pred then; Pred els; PEL_FIELDS(cond, then, els) };
struct Pred::NDC { Pred left; Pred right; PEL_FIELDS(left, right) };
struct Pred::RfdBy { Pred left; Pred right; PEL_FIELDS(left, right) };
struct Pred::Lang {
    Name name; std::int32_t prec; List<LElem> elems; List<SynSpec> syn;
    PEL_FIELDS(name, prec, elems, syn)
};
struct Pred::Pset { List<Pred> ps; PEL_FIELDS(ps) };
struct Pred::Psetc { Names pvs; Pred rng; Pred body; PEL_FIELDS(pvs, rng, body) };
struct Pred::Pforall { Names pvs; Pred body; PEL_FIELDS(pvs, body) };
struct Pred::Pexists { Names pvs; Pred body; PEL_FIELDS(pvs, body) };
struct Pred::Psub { Pred p; PSubst sub; PEL_FIELDS(p, sub) };
struct Pred::Peabs { Name var; Pred body; PEL_FIELDS(var, body) };
struct Pred::Ppabs { Name var; Pred body; PEL_FIELDS(var, body) };
struct Pred::Papp { Pred fn; Pred arg; PEL_FIELDS(fn, arg) };
struct Pred::Perror { std::string msg; PEL_FIELDS(msg) };
struct Pred::Pfocus { FocusCtxt ctx; Pred focus; PAncestors path; PEL_FIELDS(ctx, focus, path) };

// ---- Alternatives of the construct and side-condition sorts ---------------------

struct LElem::LVar { Name name; PEL_FIELDS(name) };
struct LElem::LType { Type t; PEL_FIELDS(t) };
struct LElem::LExpr { Expr e; PEL_FIELDS(e) };
struct LElem::LPred { Pred p; PEL_FIELDS(p) };
struct LElem::LList { List<LElem> elems; PEL_FIELDS(elems) };
struct LElem::LCount { List<LElem> elems; PEL_FIELDS(elems) };

struct SynSpec::SSNull { PEL_NO_FIELDS };
struct SynSpec::SSTok { std::string tok; PEL_FIELDS(tok) };
struct SynSpec::SSSep { std::string sep; PEL_FIELDS(sep) };

struct SideCond::SCtrue { PEL_NO_FIELDS };
struct SideCond::SCisCond { MType kind; Name mvar; PEL_FIELDS(kind, mvar) };
struct SideCond::SCnotFreeIn { MType kind; Names vars; Name mvar; PEL_FIELDS(kind, vars, mvar) };
struct SideCond::SCareTheFreeOf { MType kind; Names vars; Name mvar; PEL_FIELDS(kind, vars, mvar) };
struct SideCond::SCcoverTheFreeOf { MType kind; Names vars; Name mvar; PEL_FIELDS(kind, vars, mvar) };
struct SideCond::SCAnd { List<SideCond> scs; PEL_FIELDS(scs) };

// ---- Shared constants -------------------------------------------------------------

inline Pred truePred() { return Pred::TRUE{}; }
inline Pred falsePred() { return Pred::FALSE{}; }

// Each sort's three hand-kept lists in step: `Kind` numbers the
// alternatives of `Alts` (the variant index is the kind), so the two have as
// many entries and end with the same form; a form declared in the class but
// left out of `Alts` cannot be built (the handle takes only the alternatives).
template <class S, auto Last, class LastForm>
inline constexpr bool kindsInStep = std::variant_size_v<typename S::Alts> == static_cast<std::size_t>(Last) + 1 &&
                                    std::is_same_v<std::variant_alternative_t<Last, typename S::Alts>, LastForm>;
static_assert(kindsInStep<Type, Type::kTerror, Type::Terror>);
static_assert(kindsInStep<Expr, Expr::kEfocus, Expr::Efocus>);
static_assert(kindsInStep<Pred, Pred::kPfocus, Pred::Pfocus>);
static_assert(kindsInStep<LElem, LElem::kLCount, LElem::LCount>);
static_assert(kindsInStep<SynSpec, SynSpec::kSSSep, SynSpec::SSSep>);
static_assert(kindsInStep<SideCond, SideCond::kSCAnd, SideCond::SCAnd>);

// Every handle of the term model, list and path is one pointer.
static_assert(sizeof(Pred) == sizeof(void*) && sizeof(Expr) == sizeof(void*) && sizeof(Type) == sizeof(void*));
static_assert(sizeof(LElem) == sizeof(void*) && sizeof(SynSpec) == sizeof(void*) &&
              sizeof(SideCond) == sizeof(void*));
static_assert(sizeof(List<Pred>) == sizeof(void*) && sizeof(PAncestors) == sizeof(void*) &&
              sizeof(EAncestors) == sizeof(void*));

}  // namespace pel

#pragma pop_macro("FALSE")
#pragma pop_macro("TRUE")
