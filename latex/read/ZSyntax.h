// The abstract syntax of the Z-like notation of LaTeX theory documents:
// paragraphs, predicates (type terms among them), expressions, schema
// expressions, the small types they use and six operator enumerations.
//
// Each sort is a handle (core/Term.h) over alternatives declared in their
// fixed form order; the variant index is the form's position:
//
//     ZPred p = ZPred::ZAnd{ZPred::ZNot{ztrue()}, q};
//     if (auto* a = p.get<ZPred::ZAnd>()) ... a->lhs ...
//     switch (e.kind()) { case ZExpr::kZTuple: ... }
//
// Every alternative describes itself once (PEL_CON names it, PEL_FIELDS or
// PEL_RECORD lists its fields), and that one description drives:
//   - equality and the total order (core/Term.h): form position first, then
//     the fields in order; texts by code point, lists element by element
//     with a proper prefix first, absent before present, false before true,
//     integers by value;
//   - the constructor-form text (latex/ConForm.h), e.g.
//         CObs (ZVar ("x",[])) [(("=",[]),ZVar ("y",[]))]
//         ZPowerSet {baseset = ZUniverse, is_non_empty = False, is_finite = True}
// Comparing, printing and destroying never recurse without bound, so values
// of any depth are safe. Copying any value is O(1).
//
// A type term is a ZPred of one of the forms CtBasic .. CtFreeComp.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/List.h"
#include "core/Term.h"
#include "latex/BigInt.h"
#include "latex/ConForm.h"
#include "core/Maybe.h"
#include "latex/NamedEnum.h"

namespace pel {

// A Z variable: its name and its decorations in source order ("'", "?",
// "!", "_1", ...). Prints as ("x",["'"]).
using ZVar = std::pair<std::string, List<std::string>>;
using ZVars = List<ZVar>;

// ---- Operator enumerations -------------------------------------------------------

#define PEL_ZS1OPS(X) X(ZSPre) X(ZSNot)
#define PEL_ZS2OPS(X) X(ZSAnd) X(ZSOr) X(ZSImplies) X(ZSIff) X(ZSProject) X(ZSSemi) X(ZSPipe)
#define PEL_ZRELNOPS(X)                                                                                  \
    X(ZLessThan) X(ZLessThanEq) X(ZGreaterThan) X(ZGreaterThanEq) X(ZSubset) X(ZSubsetEq) X(ZPartition) \
    X(ZPrefix) X(ZSuffix) X(ZInSeq) X(ZNeq) X(ZNotin)
#define PEL_ZFUNC1OPS(X)                                                                                  \
    X(ZDom) X(ZRan) X(ZSizeof) X(ZBigCup) X(ZBigCap) X(ZId) X(ZRev) X(ZHead) X(ZLast) X(ZTail) X(ZFront) \
    X(ZSquash) X(ZDCat) X(ZSucc) X(ZNegate) X(ZMax) X(ZMin) X(ZInv) X(ZStar) X(ZClosure) X(ZSum)
#define PEL_ZFUNC2OPS(X)                                                                                \
    X(ZMapsto) X(ZUpto) X(ZPlus) X(ZMinus) X(ZTimes) X(ZDiv) X(ZMod) X(ZUnion) X(ZInter) X(ZSetMinus) \
    X(ZComp) X(ZCirc) X(ZDRes) X(ZRRes) X(ZNDRes) X(ZNRRes) X(ZRelImg) X(ZOPlus) X(ZCat) X(ZExtract)  \
    X(ZFilter) X(ZFirst) X(ZSecond)
#define PEL_ZSTRANGEOPS(X) X(ZIter) X(ZDisjoint)

PEL_NAMED_ENUM(ZS1Op, PEL_ZS1OPS)            // unary schema operators ("\pre", "\lnot")
PEL_NAMED_ENUM(ZS2Op, PEL_ZS2OPS)            // binary schema operators
PEL_NAMED_ENUM(ZRelnOp, PEL_ZRELNOPS)        // toolkit relations
PEL_NAMED_ENUM(ZFunc1Op, PEL_ZFUNC1OPS)      // toolkit one-operand functions
PEL_NAMED_ENUM(ZFunc2Op, PEL_ZFUNC2OPS)      // toolkit two-operand functions
PEL_NAMED_ENUM(ZStrangeOp, PEL_ZSTRANGEOPS)  // iteration and disjointness

// ---- The sorts ----------------------------------------------------------------------

// A paragraph of a document.
class ZPara : public SumHandle<ZPara> {
public:
    using SumHandle::SumHandle;
    ZPara() = default;
    struct ZGivenSetDecl; struct ZSchemaDef; struct ZAbbreviation; struct ZFreeTypeDef; struct ZPredicate;
    struct ZAxDef; struct ZGenDef; struct ZMachineDef; struct CNConst; struct CNExpr; struct CNPred;
    struct CTypedef; struct CTypes; struct CLaw; struct CConject; struct CTheory;
    using Alts = std::variant<ZGivenSetDecl, ZSchemaDef, ZAbbreviation, ZFreeTypeDef, ZPredicate, ZAxDef, ZGenDef,
                              ZMachineDef, CNConst, CNExpr, CNPred, CTypedef, CTypes, CLaw, CConject, CTheory>;
    enum Kind : std::uint8_t {
        kZGivenSetDecl, kZSchemaDef, kZAbbreviation, kZFreeTypeDef, kZPredicate, kZAxDef, kZGenDef,
        kZMachineDef, kCNConst, kCNExpr, kCNPred, kCTypedef, kCTypes, kCLaw, kCConject, kCTheory
    };
};

// A predicate, a type term or a relation chain.
class ZPred : public SumHandle<ZPred> {
public:
    using SumHandle::SumHandle;
    ZPred() = default;
    struct ZFalse; struct ZTrue; struct ZAnd; struct ZOr; struct ZImplies; struct ZIff; struct ZNot;
    struct ZExists; struct ZExists_1; struct ZForall; struct ZPLet; struct ZEqual; struct ZMember; struct ZPre;
    struct ZPSchema; struct CIntChoice; struct CExtChoice; struct CSeqComp; struct CGuard; struct CHPred;
    struct CPabs; struct CEabs; struct CIfThenElse; struct CSub; struct CUniv; struct CtBasic; struct CtSet;
    struct CtSeq; struct CtProd; struct CtFun; struct CtMap; struct CtFree; struct CtFreeComp; struct CEqu;
    struct CObs;
    using Alts = std::variant<ZFalse, ZTrue, ZAnd, ZOr, ZImplies, ZIff, ZNot, ZExists, ZExists_1, ZForall, ZPLet,
                              ZEqual, ZMember, ZPre, ZPSchema, CIntChoice, CExtChoice, CSeqComp, CGuard, CHPred,
                              CPabs, CEabs, CIfThenElse, CSub, CUniv, CtBasic, CtSet, CtSeq, CtProd, CtFun,
                              CtMap, CtFree, CtFreeComp, CEqu, CObs>;
    enum Kind : std::uint8_t {
        kZFalse, kZTrue, kZAnd, kZOr, kZImplies, kZIff, kZNot, kZExists, kZExists_1, kZForall, kZPLet,
        kZEqual, kZMember, kZPre, kZPSchema, kCIntChoice, kCExtChoice, kCSeqComp, kCGuard, kCHPred,
        kCPabs, kCEabs, kCIfThenElse, kCSub, kCUniv, kCtBasic, kCtSet, kCtSeq, kCtProd, kCtFun,
        kCtMap, kCtFree, kCtFreeComp, kCEqu, kCObs
    };
};

// An expression, a quantifier binder or a comprehension.
class ZExpr : public SumHandle<ZExpr> {
public:
    using SumHandle::SumHandle;
    ZExpr() = default;
    struct ZVar; struct ZInt; struct ZGiven; struct ZFree0; struct ZFree1; struct ZTuple; struct ZBinding;
    struct ZSetDisplay; struct ZSeqDisplay; struct ZFSet; struct ZIntSet; struct ZGenerator; struct ZCross;
    struct ZFreeType; struct ZPowerSet; struct ZFuncSet; struct ZSetComp; struct ZLambda; struct ZESchema;
    struct ZGivenSet; struct ZUniverse; struct ZCall; struct ZReln; struct ZFunc1; struct ZFunc2;
    struct ZStrange; struct ZMu; struct ZELet; struct ZIf_Then_Else; struct ZSelect; struct ZTheta;
    struct CEVarExpr; struct CEEabs; struct CESub; struct CQVar; struct CQVarlist; struct CQQVar;
    struct CQQVarlist; struct CQQPair; struct CSetComp; struct CSeqCompre;
    using Alts = std::variant<ZVar, ZInt, ZGiven, ZFree0, ZFree1, ZTuple, ZBinding, ZSetDisplay, ZSeqDisplay,
                              ZFSet, ZIntSet, ZGenerator, ZCross, ZFreeType, ZPowerSet, ZFuncSet, ZSetComp,
                              ZLambda, ZESchema, ZGivenSet, ZUniverse, ZCall, ZReln, ZFunc1, ZFunc2, ZStrange,
                              ZMu, ZELet, ZIf_Then_Else, ZSelect, ZTheta, CEVarExpr, CEEabs, CESub, CQVar,
                              CQVarlist, CQQVar, CQQVarlist, CQQPair, CSetComp, CSeqCompre>;
    enum Kind : std::uint8_t {
        kZVar, kZInt, kZGiven, kZFree0, kZFree1, kZTuple, kZBinding, kZSetDisplay, kZSeqDisplay,
        kZFSet, kZIntSet, kZGenerator, kZCross, kZFreeType, kZPowerSet, kZFuncSet, kZSetComp,
        kZLambda, kZESchema, kZGivenSet, kZUniverse, kZCall, kZReln, kZFunc1, kZFunc2, kZStrange,
        kZMu, kZELet, kZIf_Then_Else, kZSelect, kZTheta, kCEVarExpr, kCEEabs, kCESub, kCQVar,
        kCQVarlist, kCQQVar, kCQQVarlist, kCQQPair, kCSetComp, kCSeqCompre
    };
};

// A schema expression.
class ZSExpr : public SumHandle<ZSExpr> {
public:
    using SumHandle::SumHandle;
    ZSExpr() = default;
    struct ZSchema; struct ZSRef; struct ZS1; struct ZS2; struct ZSHide; struct ZSExists; struct ZSExists_1;
    struct ZSForall;
    using Alts = std::variant<ZSchema, ZSRef, ZS1, ZS2, ZSHide, ZSExists, ZSExists_1, ZSForall>;
    enum Kind : std::uint8_t { kZSchema, kZSRef, kZS1, kZS2, kZSHide, kZSExists, kZSExists_1, kZSForall };
};

// A schema name, plain or with the Delta or Xi prefix.
class ZSName : public SumHandle<ZSName> {
public:
    using SumHandle::SumHandle;
    ZSName() = default;
    struct ZSPlain; struct ZSDelta; struct ZSXi;
    using Alts = std::variant<ZSPlain, ZSDelta, ZSXi>;
    enum Kind : std::uint8_t { kZSPlain, kZSDelta, kZSXi };
};

// A replacement in a schema reference.
class ZReplacement : public SumHandle<ZReplacement> {
public:
    using SumHandle::SumHandle;
    ZReplacement() = default;
    struct ZRename; struct ZAssign;
    using Alts = std::variant<ZRename, ZAssign>;
    enum Kind : std::uint8_t { kZRename, kZAssign };
};

// An item of schema text and of definitions.
class ZGenFilt : public SumHandle<ZGenFilt> {
public:
    using SumHandle::SumHandle;
    ZGenFilt() = default;
    struct Include; struct Choose; struct AltChoose; struct Check; struct Evaluate;
    using Alts = std::variant<Include, Choose, AltChoose, Check, Evaluate>;
    enum Kind : std::uint8_t { kInclude, kChoose, kAltChoose, kCheck, kEvaluate };
};

// A branch of a free type.
class ZBranch : public SumHandle<ZBranch> {
public:
    using SumHandle::SumHandle;
    ZBranch() = default;
    struct ZBranch0; struct ZBranch1;
    using Alts = std::variant<ZBranch0, ZBranch1>;
    enum Kind : std::uint8_t { kZBranch0, kZBranch1 };
};

// The basic type of a CtBasic type term.
class ZBasicType : public SumHandle<ZBasicType> {
public:
    using SumHandle::SumHandle;
    ZBasicType() = default;
    struct TArb; struct TEnv; struct TBool; struct TInteger; struct TVar;
    using Alts = std::variant<TArb, TEnv, TBool, TInteger, TVar>;
    enum Kind : std::uint8_t { kTArb, kTEnv, kTBool, kTInteger, kTVar };
};

// Name-value pairs: local definitions, bindings, relation chains.
using ZBindings = List<std::pair<ZVar, ZExpr>>;

// ---- Paragraphs ---------------------------------------------------------------------

struct ZPara::ZGivenSetDecl { ZVar name; PEL_FIELDS(name) PEL_CON(ZGivenSetDecl) };
struct ZPara::ZSchemaDef { ZSName name; ZSExpr body; PEL_FIELDS(name, body) PEL_CON(ZSchemaDef) };
struct ZPara::ZAbbreviation { ZVar name; ZExpr def; PEL_FIELDS(name, def) PEL_CON(ZAbbreviation) };
struct ZPara::ZFreeTypeDef { ZVar name; List<ZBranch> branches; PEL_FIELDS(name, branches) PEL_CON(ZFreeTypeDef) };
struct ZPara::ZPredicate { ZPred pred; PEL_FIELDS(pred) PEL_CON(ZPredicate) };
struct ZPara::ZAxDef { List<ZGenFilt> decls; PEL_FIELDS(decls) PEL_CON(ZAxDef) };
struct ZPara::ZGenDef { List<ZGenFilt> decls; PEL_FIELDS(decls) PEL_CON(ZGenDef) };
struct ZPara::ZMachineDef {
    std::string machName, machState, machInit;
    List<std::string> machOps;
    PEL_RECORD(machName, machState, machInit, machOps)
    PEL_CON(ZMachineDef)
};
struct ZPara::CNConst { ZVar name; ZExpr def; PEL_FIELDS(name, def) PEL_CON(CNConst) };
struct ZPara::CNExpr { ZVar name; ZExpr def; PEL_FIELDS(name, def) PEL_CON(CNExpr) };
struct ZPara::CNPred { ZVar name; ZPred def; PEL_FIELDS(name, def) PEL_CON(CNPred) };
struct ZPara::CTypedef { ZVar name; ZPred type; PEL_FIELDS(name, type) PEL_CON(CTypedef) };
struct ZPara::CTypes { ZVar name; ZPred type; PEL_FIELDS(name, type) PEL_CON(CTypes) };
struct ZPara::CLaw { ZVar name; ZPred law; PEL_FIELDS(name, law) PEL_CON(CLaw) };
struct ZPara::CConject { ZVar name; ZPred conj; PEL_FIELDS(name, conj) PEL_CON(CConject) };
struct ZPara::CTheory { std::string id; PEL_FIELDS(id) PEL_CON(CTheory) };

// ---- Predicates and type terms --------------------------------------------------------

struct ZPred::ZFalse { List<ZPred> reason; PEL_RECORD(reason) PEL_CON(ZFalse) };
struct ZPred::ZTrue { List<ZPred> reason; PEL_RECORD(reason) PEL_CON(ZTrue) };
struct ZPred::ZAnd { ZPred lhs, rhs; PEL_FIELDS(lhs, rhs) PEL_CON(ZAnd) };
struct ZPred::ZOr { ZPred lhs, rhs; PEL_FIELDS(lhs, rhs) PEL_CON(ZOr) };
struct ZPred::ZImplies { ZPred lhs, rhs; PEL_FIELDS(lhs, rhs) PEL_CON(ZImplies) };
struct ZPred::ZIff { ZPred lhs, rhs; PEL_FIELDS(lhs, rhs) PEL_CON(ZIff) };
struct ZPred::ZNot { ZPred pred; PEL_FIELDS(pred) PEL_CON(ZNot) };
struct ZPred::ZExists { ZExpr binder; ZPred body; PEL_FIELDS(binder, body) PEL_CON(ZExists) };
struct ZPred::ZExists_1 { ZExpr binder; ZPred body; PEL_FIELDS(binder, body) PEL_CON(ZExists_1) };
struct ZPred::ZForall { ZExpr binder; ZPred body; PEL_FIELDS(binder, body) PEL_CON(ZForall) };
struct ZPred::ZPLet { ZBindings defs; ZPred body; PEL_FIELDS(defs, body) PEL_CON(ZPLet) };
struct ZPred::ZEqual { ZExpr lhs, rhs; PEL_FIELDS(lhs, rhs) PEL_CON(ZEqual) };
struct ZPred::ZMember { ZExpr elem, set; PEL_FIELDS(elem, set) PEL_CON(ZMember) };
struct ZPred::ZPre { ZSExpr schema; PEL_FIELDS(schema) PEL_CON(ZPre) };
struct ZPred::ZPSchema { ZSExpr schema; PEL_FIELDS(schema) PEL_CON(ZPSchema) };
struct ZPred::CIntChoice { ZPred lhs, rhs; PEL_FIELDS(lhs, rhs) PEL_CON(CIntChoice) };
struct ZPred::CExtChoice { ZPred lhs, rhs; PEL_FIELDS(lhs, rhs) PEL_CON(CExtChoice) };
struct ZPred::CSeqComp { ZPred lhs, rhs; PEL_FIELDS(lhs, rhs) PEL_CON(CSeqComp) };
struct ZPred::CGuard { ZPred lhs, rhs; PEL_FIELDS(lhs, rhs) PEL_CON(CGuard) };
struct ZPred::CHPred { ZPred fun, arg; PEL_FIELDS(fun, arg) PEL_CON(CHPred) };
struct ZPred::CPabs { ZVars vars; ZPred body; PEL_FIELDS(vars, body) PEL_CON(CPabs) };
struct ZPred::CEabs { ZVars vars; ZPred body; PEL_FIELDS(vars, body) PEL_CON(CEabs) };
struct ZPred::CIfThenElse { ZPred cond, thenP, elseP; PEL_FIELDS(cond, thenP, elseP) PEL_CON(CIfThenElse) };
// The predicate, the replacing expressions, the replaced variables.
struct ZPred::CSub { ZPred pred; List<ZExpr> repls; ZVars vars; PEL_FIELDS(pred, repls, vars) PEL_CON(CSub) };
struct ZPred::CUniv { ZPred pred; PEL_FIELDS(pred) PEL_CON(CUniv) };
struct ZPred::CtBasic { ZBasicType basic; PEL_FIELDS(basic) PEL_CON(CtBasic) };
struct ZPred::CtSet { ZPred elem; PEL_FIELDS(elem) PEL_CON(CtSet) };
struct ZPred::CtSeq { ZPred elem; PEL_FIELDS(elem) PEL_CON(CtSeq) };
struct ZPred::CtProd { List<ZPred> factors; PEL_FIELDS(factors) PEL_CON(CtProd) };
struct ZPred::CtFun { ZPred dom, ran; PEL_FIELDS(dom, ran) PEL_CON(CtFun) };
struct ZPred::CtMap { ZPred dom, ran; PEL_FIELDS(dom, ran) PEL_CON(CtMap) };
// The free type's name and its components (CtFreeComp terms).
struct ZPred::CtFree { std::string name; List<ZPred> comps; PEL_FIELDS(name, comps) PEL_CON(CtFree) };
// A constructor name and its argument types.
struct ZPred::CtFreeComp { ZVar con; List<ZPred> args; PEL_FIELDS(con, args) PEL_CON(CtFreeComp) };
struct ZPred::CEqu { ZPred lhs, rhs; PEL_FIELDS(lhs, rhs) PEL_CON(CEqu) };
// The relation chain e0 r1 e1 .. rk ek: e0, then each (ri, ei).
struct ZPred::CObs { ZExpr first; ZBindings chain; PEL_FIELDS(first, chain) PEL_CON(CObs) };

// ---- Expressions ----------------------------------------------------------------------

struct ZExpr::ZVar { pel::ZVar var; PEL_FIELDS(var) PEL_CON(ZVar) };
struct ZExpr::ZInt { BigInt value; PEL_FIELDS(value) PEL_CON(ZInt) };
struct ZExpr::ZGiven { std::string value; PEL_FIELDS(value) PEL_CON(ZGiven) };
struct ZExpr::ZFree0 { pel::ZVar con; PEL_FIELDS(con) PEL_CON(ZFree0) };
struct ZExpr::ZFree1 { pel::ZVar con; ZExpr arg; PEL_FIELDS(con, arg) PEL_CON(ZFree1) };
struct ZExpr::ZTuple { List<ZExpr> elems; PEL_FIELDS(elems) PEL_CON(ZTuple) };
struct ZExpr::ZBinding { ZBindings binds; PEL_FIELDS(binds) PEL_CON(ZBinding) };
struct ZExpr::ZSetDisplay { List<ZExpr> elems; PEL_FIELDS(elems) PEL_CON(ZSetDisplay) };
struct ZExpr::ZSeqDisplay { List<ZExpr> elems; PEL_FIELDS(elems) PEL_CON(ZSeqDisplay) };
struct ZExpr::ZFSet { List<ZExpr> elems; PEL_FIELDS(elems) PEL_CON(ZFSet) };
struct ZExpr::ZIntSet { Maybe<BigInt> lo, hi; PEL_FIELDS(lo, hi) PEL_CON(ZIntSet) };
struct ZExpr::ZGenerator { ZRelnOp op; ZExpr arg; PEL_FIELDS(op, arg) PEL_CON(ZGenerator) };
struct ZExpr::ZCross { List<ZExpr> factors; PEL_FIELDS(factors) PEL_CON(ZCross) };
struct ZExpr::ZFreeType { pel::ZVar name; List<ZBranch> branches; PEL_FIELDS(name, branches) PEL_CON(ZFreeType) };
struct ZExpr::ZPowerSet {
    ZExpr baseset;
    bool is_non_empty = false;
    bool is_finite = false;
    PEL_RECORD(baseset, is_non_empty, is_finite)
    PEL_CON(ZPowerSet)
};
// With every flag false: the set of all relations from domset to ranset.
struct ZExpr::ZFuncSet {
    ZExpr domset, ranset;
    bool is_function = false;
    bool is_total = false;
    bool is_onto = false;
    bool is_one2one = false;
    bool is_sequence = false;
    bool is_non_empty = false;
    bool is_finite = false;
    PEL_RECORD(domset, ranset, is_function, is_total, is_onto, is_one2one, is_sequence, is_non_empty, is_finite)
    PEL_CON(ZFuncSet)
};
struct ZExpr::ZSetComp { List<ZGenFilt> decls; Maybe<ZExpr> result; PEL_FIELDS(decls, result) PEL_CON(ZSetComp) };
struct ZExpr::ZLambda { List<ZGenFilt> decls; ZExpr body; PEL_FIELDS(decls, body) PEL_CON(ZLambda) };
struct ZExpr::ZESchema { ZSExpr schema; PEL_FIELDS(schema) PEL_CON(ZESchema) };
struct ZExpr::ZGivenSet { pel::ZVar name; PEL_FIELDS(name) PEL_CON(ZGivenSet) };
struct ZExpr::ZUniverse { PEL_NO_FIELDS PEL_CON(ZUniverse) };
struct ZExpr::ZCall { ZExpr fun, arg; PEL_FIELDS(fun, arg) PEL_CON(ZCall) };
struct ZExpr::ZReln { ZRelnOp op; PEL_FIELDS(op) PEL_CON(ZReln) };
struct ZExpr::ZFunc1 { ZFunc1Op op; PEL_FIELDS(op) PEL_CON(ZFunc1) };
struct ZExpr::ZFunc2 { ZFunc2Op op; PEL_FIELDS(op) PEL_CON(ZFunc2) };
struct ZExpr::ZStrange { ZStrangeOp op; PEL_FIELDS(op) PEL_CON(ZStrange) };
struct ZExpr::ZMu { List<ZGenFilt> decls; Maybe<ZExpr> result; PEL_FIELDS(decls, result) PEL_CON(ZMu) };
struct ZExpr::ZELet { ZBindings defs; ZExpr body; PEL_FIELDS(defs, body) PEL_CON(ZELet) };
struct ZExpr::ZIf_Then_Else { ZPred cond; ZExpr thenE, elseE; PEL_FIELDS(cond, thenE, elseE) PEL_CON(ZIf_Then_Else) };
struct ZExpr::ZSelect { ZExpr rec; pel::ZVar field; PEL_FIELDS(rec, field) PEL_CON(ZSelect) };
struct ZExpr::ZTheta { ZSExpr schema; PEL_FIELDS(schema) PEL_CON(ZTheta) };
struct ZExpr::CEVarExpr { pel::ZVar name; List<ZExpr> args; PEL_FIELDS(name, args) PEL_CON(CEVarExpr) };
struct ZExpr::CEEabs { ZVars vars; ZExpr body; PEL_FIELDS(vars, body) PEL_CON(CEEabs) };
// The expression, the replacing expressions, the replaced variables.
struct ZExpr::CESub { ZExpr expr; List<ZExpr> repls; ZVars vars; PEL_FIELDS(expr, repls, vars) PEL_CON(CESub) };
struct ZExpr::CQVar { std::string name; PEL_FIELDS(name) PEL_CON(CQVar) };
struct ZExpr::CQVarlist { ZVars vars; PEL_FIELDS(vars) PEL_CON(CQVarlist) };
struct ZExpr::CQQVar { std::string name; PEL_FIELDS(name) PEL_CON(CQQVar) };
struct ZExpr::CQQVarlist { std::string name; PEL_FIELDS(name) PEL_CON(CQQVarlist) };
struct ZExpr::CQQPair { ZExpr first, second; PEL_FIELDS(first, second) PEL_CON(CQQPair) };
struct ZExpr::CSetComp { ZExpr binder; ZPred pred; ZExpr result; PEL_FIELDS(binder, pred, result) PEL_CON(CSetComp) };
struct ZExpr::CSeqCompre {
    ZExpr binder;
    ZPred pred;
    ZExpr result;
    PEL_FIELDS(binder, pred, result)
    PEL_CON(CSeqCompre)
};

// ---- Schema expressions and the small types ---------------------------------------------

struct ZSExpr::ZSchema { List<ZGenFilt> decls; PEL_FIELDS(decls) PEL_CON(ZSchema) };
// Schema name, decoration texts, replacements.
struct ZSExpr::ZSRef {
    ZSName name;
    List<std::string> decors;
    List<ZReplacement> repls;
    PEL_FIELDS(name, decors, repls)
    PEL_CON(ZSRef)
};
struct ZSExpr::ZS1 { ZS1Op op; ZSExpr arg; PEL_FIELDS(op, arg) PEL_CON(ZS1) };
struct ZSExpr::ZS2 { ZS2Op op; ZSExpr lhs, rhs; PEL_FIELDS(op, lhs, rhs) PEL_CON(ZS2) };
struct ZSExpr::ZSHide { ZSExpr schema; ZVars hidden; PEL_FIELDS(schema, hidden) PEL_CON(ZSHide) };
struct ZSExpr::ZSExists { List<ZGenFilt> decls; ZSExpr body; PEL_FIELDS(decls, body) PEL_CON(ZSExists) };
struct ZSExpr::ZSExists_1 { List<ZGenFilt> decls; ZSExpr body; PEL_FIELDS(decls, body) PEL_CON(ZSExists_1) };
struct ZSExpr::ZSForall { List<ZGenFilt> decls; ZSExpr body; PEL_FIELDS(decls, body) PEL_CON(ZSForall) };

struct ZSName::ZSPlain { std::string name; PEL_FIELDS(name) PEL_CON(ZSPlain) };
struct ZSName::ZSDelta { std::string name; PEL_FIELDS(name) PEL_CON(ZSDelta) };
struct ZSName::ZSXi { std::string name; PEL_FIELDS(name) PEL_CON(ZSXi) };

// Renaming S[b/a]: first the name after the slash, then the one before it.
struct ZReplacement::ZRename { ZVar after, before; PEL_FIELDS(after, before) PEL_CON(ZRename) };
struct ZReplacement::ZAssign { ZVar var; ZExpr value; PEL_FIELDS(var, value) PEL_CON(ZAssign) };

struct ZGenFilt::Include { ZSExpr schema; PEL_FIELDS(schema) PEL_CON(Include) };
struct ZGenFilt::Choose { ZVar var; ZExpr set; PEL_FIELDS(var, set) PEL_CON(Choose) };
struct ZGenFilt::AltChoose { ZVar var; PEL_FIELDS(var) PEL_CON(AltChoose) };
struct ZGenFilt::Check { ZPred pred; PEL_FIELDS(pred) PEL_CON(Check) };
struct ZGenFilt::Evaluate { ZVar var; ZExpr e1, e2; PEL_FIELDS(var, e1, e2) PEL_CON(Evaluate) };

struct ZBranch::ZBranch0 { ZVar con; PEL_FIELDS(con) PEL_CON(ZBranch0) };
struct ZBranch::ZBranch1 { ZVar con; ZExpr dom; PEL_FIELDS(con, dom) PEL_CON(ZBranch1) };

struct ZBasicType::TArb { PEL_NO_FIELDS PEL_CON(TArb) };
struct ZBasicType::TEnv { PEL_NO_FIELDS PEL_CON(TEnv) };
struct ZBasicType::TBool { PEL_NO_FIELDS PEL_CON(TBool) };
struct ZBasicType::TInteger { PEL_NO_FIELDS PEL_CON(TInteger) };
struct ZBasicType::TVar { std::string name; PEL_FIELDS(name) PEL_CON(TVar) };

static_assert(std::variant_size_v<ZPara::Alts> == 16 && ZPara::kindOf<ZPara::CTheory>() == ZPara::kCTheory);
static_assert(std::variant_size_v<ZPred::Alts> == 35 && ZPred::kindOf<ZPred::CObs>() == ZPred::kCObs);
static_assert(std::variant_size_v<ZExpr::Alts> == 41 && ZExpr::kindOf<ZExpr::CSeqCompre>() == ZExpr::kCSeqCompre);
static_assert(std::variant_size_v<ZSExpr::Alts> == 8 && ZSExpr::kindOf<ZSExpr::ZSForall>() == ZSExpr::kZSForall);

// ---- Constructor-form texts ---------------------------------------------------------------

// The text at a context precedence; 0 gives the text of a whole value.
std::string showZPara(const ZPara& p, int prec = 0);
std::string showZPred(const ZPred& p, int prec = 0);
std::string showZExpr(const ZExpr& e, int prec = 0);
std::string showZSExpr(const ZSExpr& s, int prec = 0);

// ---- Record fields ------------------------------------------------------------------------
//
// Each reads its field from the forms that have it; any other form is a
// programming error that stops with "No match in record selector <field>".

const List<ZPred>& reason(const ZPred& p);                 // ZFalse, ZTrue
const std::string& machName(const ZPara& p);               // ZMachineDef
const std::string& machState(const ZPara& p);
const std::string& machInit(const ZPara& p);
const List<std::string>& machOps(const ZPara& p);
const ZExpr& baseset(const ZExpr& e);                      // ZPowerSet
const ZExpr& domset(const ZExpr& e);                       // ZFuncSet
const ZExpr& ranset(const ZExpr& e);
bool is_function(const ZExpr& e);
bool is_total(const ZExpr& e);
bool is_onto(const ZExpr& e);
bool is_one2one(const ZExpr& e);
bool is_sequence(const ZExpr& e);
bool is_non_empty(const ZExpr& e);                         // ZPowerSet, ZFuncSet
bool is_finite(const ZExpr& e);                            // ZPowerSet, ZFuncSet

}  // namespace pel
