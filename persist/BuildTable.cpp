// The build table: every build code bound to its builder.
//
// One generic builder serves every code. Its reads are listed in written
// order (the constructor's argument order); it runs them last first, from
// the top of the stack down, stops at the first that fails (leaving the
// stack as it was), and otherwise replaces the operands by the object:
//
//     "TA": buildWith<se::Telem>(st, mkTfree, popStr, nl(popTV))
//     // stack ... Txt "T", TVelem v1, TVelem v2, Count 2   ->   ... Telem (Tfree "T" [v1, v2])
#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <unordered_map>

#include "core/Builders.h"
#include "engine/DSL.h"
#include "persist/Reader.h"
#include "syntax/Grammar.h"
#include "theories/Citations.h"
#include "theories/QualNames.h"

namespace pel {

using namespace codes;

namespace {

template <class R>
using ValueOf = typename decltype(std::declval<R&>()(StackView{}).v)::value_type;

// Records that hold terms without nesting them add no level.
constexpr bool addsDepth(std::size_t w) {
    return !(w == se::LWelem || w == se::LTelem || w == se::ATelem || w == se::KTelem || w == se::PTelem ||
             w == se::ETelem || w == se::QTelem || w == se::Belem || w == se::PFelem || w == se::TTelem ||
             w == se::CTelem || w == se::THelem || w == se::OTelem || w == se::GTelem || w == se::PLTelem);
}

template <std::size_t W, class K, class... Rs>
ImportResult buildWith(Stack& st, K&& k, Rs&&... rs) {
    constexpr std::size_t N = sizeof...(Rs);
    std::tuple<std::optional<ValueOf<Rs>>...> vals;
    auto reads = std::forward_as_tuple(rs...);
    StackView cur(st);
    ImportResult failure;
    bool ok = true;
    auto one = [&]<std::size_t I>() {
        if (!ok) return;
        auto r = std::get<I>(reads)(cur);
        if (!r.r.ok) {
            ok = false;
            failure = std::move(r.r);
            return;
        }
        std::get<I>(vals) = std::move(r.v);
        cur = r.rest;
    };
    [&]<std::size_t... Is>(std::index_sequence<Is...>) {
        (one.template operator()<N - 1 - Is>(), ...);
    }(std::make_index_sequence<N>{});
    if (!ok) return failure;
    std::int32_t depth = 0;
    for (std::size_t i = cur.n; i < st.size(); ++i) depth = std::max(depth, st[i].depth);
    if constexpr (addsDepth(W)) ++depth;
    if (depth > kMaxTermDepth) return importFail(std::string("importScan failed: ") + kNestingMessage);
    ElemType<W> obj = std::apply([&](auto&... v) { return ElemType<W>(k(std::move(*v)...)); }, vals);
    st.erase(st.begin() + static_cast<std::ptrdiff_t>(cur.n), st.end());
    st.push_back(mkElem<W>(std::move(obj), depth));
    return importOK();
}

// A counted list of items.
template <class F>
auto nl(F item) {
    return [item](StackView s) { return popNList(item, s); };
}
// A counted list of (key, value) pairs.
template <class FK, class FV>
auto al(FK key, FV val) {
    return [key, val](StackView s) -> Read<List<std::pair<ValueOf<FK>, ValueOf<FV>>>> {
        auto c = popNum(s);
        if (!c.r.ok) return {std::move(c.r), std::nullopt, s};
        return popAList(key, val, *c.v, c.rest);
    };
}

using Builder = ImportResult (*)(Stack&);

#define B0(W, value) +[](Stack& st) { return buildWith<se::W>(st, [] { return value; }); }
#define BK(W, ctor, ...) +[](Stack& st) { return buildWith<se::W>(st, ctor, __VA_ARGS__); }

// Free-variable side conditions: (variables, meta-variable) of one kind.
template <class C, MType M>
SideCond freeCond(Names vs, Name m) {
    return C{M, std::move(vs), std::move(m)};
}
template <MType M>
SideCond isCond(Name m) {
    return SideCond::SCisCond{M, std::move(m)};
}

template <class V>
Trie<V> mkTable(TrieEntries<V> kvs) {
    return lbuild(kvs);
}

Pred mkSetPred(List<Pred> ps) { return Pred::Pset{std::move(ps)}; }

Theory mkTheory(std::string name, std::int32_t seq, Names deps, Trie<Type> typedefs, Trie<Expr> consts,
                Trie<Expr> exprs, Trie<Pred> preds, Trie<Type> obs, Trie<Precs> precs, Trie<LangSpec> lang,
                Trie<Type> types, LawTable laws, Trie<Law> conj, Trie<Proof> thms) {
    Theory t;
    t.thryName = std::move(name);
    t.thrySeqNo = seq;
    t.syntaxDeps = std::move(deps);
    t.typedefs = std::move(typedefs);
    t.consts = std::move(consts);
    t.exprs = std::move(exprs);
    t.preds = std::move(preds);
    t.obs = std::move(obs);
    t.precs = std::move(precs);
    t.lang = std::move(lang);
    t.types = std::move(types);
    t.laws = std::move(laws);
    t.conjectures = std::move(conj);
    t.theorems = std::move(thms);
    t.modified = ModLevel::Transient;
    return buildLangDefinitions(markTheoryDeps(t));
}

Proof mkProof(std::string th, std::string pn, Pred goal, SideCond side, Strategy plan, bool done,
              List<LawTable> /*dropped*/, std::string prover) {
    return Proof{std::move(th), std::move(pn), std::move(goal), std::move(side), std::move(plan), done,
                 twiddledown(prover)};
}

Assoc assocOf(std::int32_t n) {
    if (n == 1) return Assoc::AssocLeft;
    if (n == 2) return Assoc::AssocRight;
    return Assoc::AssocNone;
}

ImportResult mapRefused(Stack&) { return importFail("import of Map not implemented!!"); }

using Table = std::unordered_map<std::string_view, Builder>;

Table makeTable() {
    using I = Inference;
    using S = Strategy;
    Table t{
        // types
        {codeB, B0(Telem, Type(Type::B{}))},
        {codeZ, B0(Telem, Type(Type::Z{}))},
        {codeTprod, BK(Telem, [](List<Type> ts) { return Type(Type::Tprod{std::move(ts)}); }, nl(popType))},
        {codeTfun, BK(Telem, [](Type a, Type b) { return Type(Type::Tfun{a, b}); }, popType, popType)},
        {codeTpfun, BK(Telem, [](Type a, Type b) { return Type(Type::Tpfun{a, b}); }, popType, popType)},
        {codeTmap, BK(Telem, [](Type a, Type b) { return Type(Type::Tmap{a, b}); }, popType, popType)},
        {codeTset, BK(Telem, [](Type a) { return Type(Type::Tset{a}); }, popType)},
        {codeTseq, BK(Telem, [](Type a) { return Type(Type::Tseq{a}); }, popType)},
        {codeTseqp, BK(Telem, [](Type a) { return Type(Type::Tseqp{a}); }, popType)},
        {codeTfree,
         BK(Telem, [](std::string n, List<Variant> vs) { return Type(Type::Tfree{std::move(n), std::move(vs)}); },
            popStr, nl(popTV))},
        {codeTvar, BK(Telem, [](std::string n) { return Type(Type::Tvar{std::move(n)}); }, popStr)},
        {codeTenv, B0(Telem, Type(Type::Tenv{}))},
        {codeTerror, BK(Telem, [](std::string m) { return Type(Type::Terror{std::move(m), Type::Tarb{}}); }, popStr)},
        {codeTarb, B0(Telem, Type(Type::Tarb{}))},
        {codeTV, BK(TVelem, [](std::string n, List<Type> ts) { return Variant{std::move(n), std::move(ts)}; },
                    popStr, nl(popType))},
        // quantifier lists
        {codeQvar, BK(Qelem, [](std::string v) { return QVars{Names{v}, {}}; }, popStr)},
        {codeQlist, BK(Qelem, [](Names vs) { return QVars{lnorm(vs), {}}; }, nl(popStr))},
        {codeQqvar, BK(Qelem, [](std::string v) { return QVars{{}, Names{v}}; }, popStr)},
        {codeQqlist, BK(Qelem, [](Names ls) { return QVars{{}, lnorm(ls)}; }, nl(popStr))},
        {codeQqpair, BK(Qelem, [](Names vs, Names ls) { return QVars{std::move(vs), std::move(ls)}; }, nl(popStr),
                        nl(popStr))},
        // substitutions
        {codeESubst, BK(SEelem, [](List<Expr> rs, QVars q) { return mkQsubst(rs, q); }, nl(popExpr), popQVars)},
        {codePSubst, BK(SPelem, [](List<Pred> rs, QVars q) { return mkQsubst(rs, q); }, nl(popPred), popQVars)},
        // expressions
        {codeT, B0(Eelem, Expr(Expr::T{}))},
        {codeF, B0(Eelem, Expr(Expr::F{}))},
        {codeNum, BK(Eelem, [](std::int32_t n) { return Expr(Expr::Num{n}); }, popNum)},
        {codeVar, BK(Eelem, [](std::string n) { return Expr(Expr::Var{std::move(n)}); }, popStr)},
        {codeProd, BK(Eelem, [](List<Expr> es) { return Expr(Expr::Prod{std::move(es)}); }, nl(popExpr))},
        {codeApp, BK(Eelem, [](std::string f, Expr a) { return Expr(Expr::App{std::move(f), a}); }, popStr, popExpr)},
        {codeBin,
         BK(Eelem, [](std::string op, std::int32_t p, Expr l, Expr r) { return Expr(Expr::Bin{std::move(op), p, l, r}); },
            popStr, popNum, popExpr, popExpr)},
        {codeEqual, BK(Eelem, [](Expr l, Expr r) { return Expr(Expr::Equal{l, r}); }, popExpr, popExpr)},
        {codeSet, BK(Eelem, [](List<Expr> es) { return Expr(Expr::Set{std::move(es)}); }, nl(popExpr))},
        {codeSetc, BK(Eelem, [](QVars q, Pred r, Expr b) { return Expr(Expr::Setc{std::move(q), r, b}); }, popQVars,
                      popPred, popExpr)},
        {codeSeq, BK(Eelem, [](List<Expr> es) { return Expr(Expr::Seq{std::move(es)}); }, nl(popExpr))},
        {codeSeqc, BK(Eelem, [](QVars q, Pred r, Expr b) { return Expr(Expr::Seqc{std::move(q), r, b}); }, popQVars,
                      popPred, popExpr)},
        {codeMap, mapRefused},
        {codeMapPairs, BK(Eelem, [](List<std::pair<Expr, Expr>> ms) { return Expr(Expr::Map{std::move(ms)}); },
                          al(popExpr, popExpr))},
        {codeCond, BK(Eelem, [](Pred c, Expr a, Expr b) { return Expr(Expr::Cond{c, a, b}); }, popPred, popExpr, popExpr)},
        {codeBuild, BK(Eelem, [](std::string n, List<Expr> es) { return Expr(Expr::Build{std::move(n), std::move(es)}); },
                       popStr, nl(popExpr))},
        {codeThe, BK(Eelem, [](QVars q, Pred r, Pred b) { return Expr(Expr::The{std::move(q), r, b}); }, popQVars,
                     popPred, popPred)},
        {codeEvar, BK(Eelem, [](std::string n) { return Expr(Expr::Evar{std::move(n)}); }, popStr)},
        {codeEabs, BK(Eelem, [](QVars q, Expr b) { return Expr(Expr::Eabs{std::move(q), b}); }, popQVars, popExpr)},
        {codeEsub, BK(Eelem, [](Expr e, ESubst s) { return Expr(Expr::Esub{e, std::move(s)}); }, popExpr, popESubst)},
        {codeEerror, BK(Eelem, [](std::string m) { return Expr(Expr::Eerror{std::move(m)}); }, popStr)},
        // predicates
        {codeTRUE, B0(Pelem, Pred(Pred::TRUE{}))},
        {codeFALSE, B0(Pelem, Pred(Pred::FALSE{}))},
        {codeObs, BK(Pelem, [](Type t, Expr e) { return Pred(Pred::Obs{t, e}); }, popType, popExpr)},
        {codeDefd, BK(Pelem, [](Expr e) { return Pred(Pred::Defd{Type::Tarb{}, e}); }, popExpr)},
        {codeTypeOf, BK(Pelem, [](Expr e, Type t) { return Pred(Pred::TypeOf{Type::Tarb{}, e, t}); }, popExpr, popType)},
        {codeNot, BK(Pelem, [](Pred p) { return Pred(Pred::Not{p}); }, popPred)},
        {codeAnd, BK(Pelem, [](List<Pred> ps) { return mkAnd(ps); }, nl(popPred))},
        {codeOr, BK(Pelem, [](List<Pred> ps) { return mkOr(ps); }, nl(popPred))},
        {codeNDC, BK(Pelem, [](Pred a, Pred b) { return Pred(Pred::NDC{a, b}); }, popPred, popPred)},
        {codeImp, BK(Pelem, [](Pred a, Pred b) { return Pred(Pred::Imp{a, b}); }, popPred, popPred)},
        {codeRfdBy, BK(Pelem, [](Pred a, Pred b) { return Pred(Pred::RfdBy{a, b}); }, popPred, popPred)},
        {codeEqv, BK(Pelem, [](Pred a, Pred b) { return Pred(Pred::Eqv{a, b}); }, popPred, popPred)},
        {codeLang,
         BK(Pelem,
            [](std::string n, std::int32_t p, List<LElem> les, List<SynSpec> ss) {
                return Pred(Pred::Lang{std::move(n), p, std::move(les), std::move(ss)});
            },
            popStr, popNum, nl(popLE), nl(popSS))},
        {codeIf, BK(Pelem, [](Pred c, Pred a, Pred b) { return Pred(Pred::If{c, a, b}); }, popPred, popPred, popPred)},
        {codeComp, BK(Pelem, [](Pred a, Pred b) { return dsl::pseqc(a, b); }, popPred, popPred)},
        {codeForall, BK(Pelem, [](QVars q, Pred r, Pred b) { return Pred(Pred::Forall{std::move(q), r, b}); },
                        popQVars, popPred, popPred)},
        {codeExists, BK(Pelem, [](QVars q, Pred r, Pred b) { return Pred(Pred::Exists{std::move(q), r, b}); },
                        popQVars, popPred, popPred)},
        {codeExists1, BK(Pelem, [](QVars q, Pred r, Pred b) { return Pred(Pred::Exists1{std::move(q), r, b}); },
                         popQVars, popPred, popPred)},
        {codeUniv, BK(Pelem, [](Pred p) { return Pred(Pred::Univ{p}); }, popPred)},
        {codeSub, BK(Pelem, [](Pred p, ESubst s) { return Pred(Pred::Sub{p, std::move(s)}); }, popPred, popESubst)},
        {codePvar, BK(Pelem, [](std::string n) { return Pred(Pred::Pvar{std::move(n)}); }, popStr)},
        {codePeabs, BK(Pelem, [](std::string v, Pred p) { return Pred(Pred::Peabs{std::move(v), p}); }, popStr, popPred)},
        {codePpabs, BK(Pelem, [](std::string v, Pred p) { return Pred(Pred::Ppabs{std::move(v), p}); }, popStr, popPred)},
        {codePapp, BK(Pelem, [](Pred a, Pred b) { return Pred(Pred::Papp{a, b}); }, popPred, popPred)},
        {codePset, BK(Pelem, mkSetPred, nl(popPred))},
        {codePsetc, BK(Pelem, [](Names vs, Pred r, Pred b) { return Pred(Pred::Psetc{std::move(vs), r, b}); },
                       nl(popStr), popPred, popPred)},
        {codePforall, BK(Pelem, [](Names vs, Pred b) { return Pred(Pred::Pforall{std::move(vs), b}); }, nl(popStr),
                         popPred)},
        {codePexists, BK(Pelem, [](Names vs, Pred b) { return Pred(Pred::Pexists{std::move(vs), b}); }, nl(popStr),
                         popPred)},
        {codePsub, BK(Pelem, [](Pred p, PSubst s) { return Pred(Pred::Psub{p, std::move(s)}); }, popPred, popPSubst)},
        {codePerror, BK(Pelem, [](std::string m) { return Pred(Pred::Perror{std::move(m)}); }, popStr)},
        // language elements and syntax pieces
        {codeLVar, BK(LEelem, [](std::string v) { return LElem(LElem::LVar{std::move(v)}); }, popStr)},
        {codeLType, BK(LEelem, [](Type t) { return LElem(LElem::LType{t}); }, popType)},
        {codeLExpr, BK(LEelem, [](Expr e) { return LElem(LElem::LExpr{e}); }, popExpr)},
        {codeLPred, BK(LEelem, [](Pred p) { return LElem(LElem::LPred{p}); }, popPred)},
        {codeLList, BK(LEelem, [](List<LElem> es) { return LElem(LElem::LList{std::move(es)}); }, nl(popLE))},
        {codeLCount, BK(LEelem, [](List<LElem> es) { return LElem(LElem::LCount{std::move(es)}); }, nl(popLE))},
        {codeSSNull, B0(SSelem, SynSpec(SynSpec::SSNull{}))},
        {codeSSTok, BK(SSelem, [](std::string t) { return SynSpec(SynSpec::SSTok{std::move(t)}); }, popStr)},
        {codeSSSep, BK(SSelem, [](std::string t) { return SynSpec(SynSpec::SSSep{std::move(t)}); }, popStr)},
        // side conditions
        {codeSCtrue, B0(SCelem, SideCond(SideCond::SCtrue{}))},
        {codeSCisCond, BK(SCelem, isCond<MType::PredM>, popStr)},
        {codeSCisCondP, BK(SCelem, isCond<MType::PredM>, popStr)},
        {codeSCisCondE, BK(SCelem, isCond<MType::ExprM>, popStr)},
        {codeSCisCondT, BK(SCelem, isCond<MType::TypeM>, popStr)},
        {codeSCnotFreeInP, BK(SCelem, (freeCond<SideCond::SCnotFreeIn, MType::PredM>), nl(popStr), popStr)},
        {codeSCnotFreeInE, BK(SCelem, (freeCond<SideCond::SCnotFreeIn, MType::ExprM>), nl(popStr), popStr)},
        {codeSCnotFreeInT, BK(SCelem, (freeCond<SideCond::SCnotFreeIn, MType::TypeM>), nl(popStr), popStr)},
        {codeSCareTheFreeOfP, BK(SCelem, (freeCond<SideCond::SCareTheFreeOf, MType::PredM>), nl(popStr), popStr)},
        {codeSCareTheFreeOfE, BK(SCelem, (freeCond<SideCond::SCareTheFreeOf, MType::ExprM>), nl(popStr), popStr)},
        {codeSCareTheFreeOfT, BK(SCelem, (freeCond<SideCond::SCareTheFreeOf, MType::TypeM>), nl(popStr), popStr)},
        {codeSCcoverTheFreeOfP, BK(SCelem, (freeCond<SideCond::SCcoverTheFreeOf, MType::PredM>), nl(popStr), popStr)},
        {codeSCcoverTheFreeOfE, BK(SCelem, (freeCond<SideCond::SCcoverTheFreeOf, MType::ExprM>), nl(popStr), popStr)},
        {codeSCcoverTheFreeOfT, BK(SCelem, (freeCond<SideCond::SCcoverTheFreeOf, MType::TypeM>), nl(popStr), popStr)},
        {codeSCAnd, BK(SCelem, [](List<SideCond> scs) { return SideCond(SideCond::SCAnd{std::move(scs)}); }, nl(popSC))},
        // laws
        {codeLaw, BK(LWelem, [](Pred p, SideCond sc) { return Law{p, sc}; }, popPred, popSC)},
        {codeLawTable, BK(LTelem, [](LawTable lt) { return lt; }, al(popStr, popRawLaw))},
        // match types, tidy specifications, proof relations
        {codeAll, B0(MTelem, MatchType::All)},
        {codeLEqv, B0(MTelem, MatchType::LEqv)},
        {codeREqv, B0(MTelem, MatchType::REqv)},
        {codeAnte, B0(MTelem, MatchType::Ante)},
        {codeCnsq, B0(MTelem, MatchType::Cnsq)},
        {codeLCEqv, B0(MTelem, MatchType::LCEqv)},
        {codeRCEqv, B0(MTelem, MatchType::RCEqv)},
        {codeTREqv, B0(MTelem, MatchType::TREqv)},
        {codeTflt, B0(TSelem, TidySpec::Tflt)},
        {codeTsrt, B0(TSelem, TidySpec::Tsrt)},
        {codeTrdp, B0(TSelem, TidySpec::Trdp)},
        {codeTsf, B0(TSelem, TidySpec::Tsf)},
        {codeTall, B0(TSelem, TidySpec::Tall)},
        {codeIMP, B0(PRelem, ProofRel::IMP)},
        {codeEQV, B0(PRelem, ProofRel::EQV)},
        {codePMI, B0(PRelem, ProofRel::PMI)},
        // inferences
        {codeNamedLaw, BK(IFelem, [](MatchType m, std::string n) { return I{I::NamedLaw{m, std::move(n)}}; }, popMT,
                          popStr)},
        {codeNameReplace, B0(IFelem, I{I::NameReplace{}})},
        {codeNameFold, BK(IFelem, [](std::string n) { return I{I::NameFold{std::move(n)}}; }, popStr)},
        {codeRecExpand, B0(IFelem, I{I::RecExpand{}})},
        {codeISubstitute, B0(IFelem, I{I::ISubstitute{}})},
        {codeAlphaSubs, BK(IFelem, [](ESubst s) { return I{I::AlphaSubs{std::move(s)}}; }, popESubst)},
        {codeITidy, BK(IFelem, [](TidySpec t) { return I{I::ITidy{t}}; }, popTS)},
        {codeISimplify, B0(IFelem, I{I::ISimplify{}})},
        {codeINorm, BK(IFelem, [](std::string n) { return I{I::INorm{std::move(n)}}; }, popStr)},
        {codeISplit, BK(IFelem, [](List<std::int32_t> ns) { return I{I::ISplit{std::move(ns)}}; }, nl(popNum))},
        {codeIApply, B0(IFelem, I{I::IApply{}})},
        {codeUName, BK(IFelem, [](std::string n) { return I{I::UName{std::move(n)}}; }, popStr)},
        {codeWitness, BK(IFelem, [](ESubst s) { return I{I::Witness{std::move(s)}}; }, popESubst)},
        {codeBinderSplit, B0(IFelem, I{I::BinderSplit{}})},
        {codeAssertDefined, B0(IFelem, I{I::AssertDefined{}})},
        {codeStripForall, B0(IFelem, I{I::ForallStrip{}})},
        // proof parts
        {codeBinding, BK(Belem, [](Trie<Pred> p, Trie<Expr> e, Trie<QVars> q) { return Binding{p, e, {}, q}; },
                         popPTrie, popETrie, popQTrie)},
        {codeBinding4,
         BK(Belem, [](Trie<Pred> p, Trie<Expr> e, Trie<Type> t, Trie<QVars> q) { return Binding{p, e, t, q}; },
            popPTrie, popETrie, popKTrie, popQTrie)},
        {codeJustification,
         BK(Jelem,
            [](ProofRel r, List<std::int32_t> path, Inference i, Binding b) {
                return Justification{r, std::move(path), std::move(i), std::move(b)};
            },
            popPR, nl(popNum), popIF, popB)},
        {codeProofStep, BK(STelem, [](Justification j, Pred p) { return ProofStep{std::move(j), p}; }, popJ, popPred)},
        {codeJustify, BK(ARelem, [](ProofStep s) { return Argument{Argument::Justify{std::move(s)}}; }, popST)},
        {codeCaseAnalysis,
         BK(ARelem,
            [](bool open, List<ProofCase> cs) { return Argument{Argument::CaseAnalysis{open, buildRing(cs)}}; },
            popFlag, nl(popPC))},
        {codeProofCase, BK(PCelem, [](Pred p, ProofSection s) { return ProofCase{p, std::move(s), {}}; }, popPred,
                           popPS)},
        {codeProofSec,
         BK(PSelem, [](Pred p, List<Argument> as) { return ProofSection{p, fvClosed, std::move(as)}; }, popPred,
            nl(popAR))},
        {codeNoStrategy, B0(SGelem, S{S::NoStrategy{}})},
        {codeReduce, BK(SGelem, [](ProofSection s) { return S{S::Reduce{std::move(s)}}; }, popPS)},
        {codeLhs2Rhs, BK(SGelem, [](ProofSection s) { return S{S::Lhs2Rhs{std::move(s)}}; }, popPS)},
        {codeRhs2Lhs, BK(SGelem, [](ProofSection s) { return S{S::Rhs2Lhs{std::move(s)}}; }, popPS)},
        {codeRedBoth,
         BK(SGelem, [](std::int32_t n, ProofSection a, ProofSection b) { return S{S::RedBoth{n, std::move(a), std::move(b)}}; },
            popNum, popPS, popPS)},
        {codeLawReduce,
         BK(SGelem,
            [](std::string n, SideCond sc, ProofSection s) { return S{S::LawReduce{std::move(n), sc, std::move(s)}}; },
            popStr, popSC, popPS)},
        {codeAssume, BK(SGelem, [](Pred p, Strategy s) { return S{S::Assume(p, std::move(s))}; }, popPred, popSG)},
        {codeProof, BK(PFelem, mkProof, popStr, popStr, popPred, popSC, popSG, popFlag, nl(popLawTable), popStr)},
        {codeSPC, BK(PLTelem, [](Proof p, List<Theory> ts) { return ProofBundle{std::move(p), std::move(ts)}; },
                     popPF, nl(popPX))},
        {codeTheory, BK(THelem, mkTheory, popStr, popNum, nl(popStr), popKTrie, popETrie, popETrie, popPTrie,
                        popKTrie, popOTrie, popGTrie, popKTrie, popLawTable, popLTrie, popTTrie)},
        // alphabets, precedence entries, named tables
        {codeAlphabet, BK(ALelem, [](Names ns) { return mkAlpha(ns); }, nl(popStr))},
        {codePrecs, BK(OPelem, [](std::int32_t p, std::int32_t a) { return Precs{p, assocOf(a)}; }, popNum, popNum)},
        {codeATrie, BK(ATelem, mkTable<Alphabet>, al(popStr, popAL))},
        {codeKTrie, BK(KTelem, mkTable<Type>, al(popStr, popType))},
        {codePTrie, BK(PTelem, mkTable<Pred>, al(popStr, popPred))},
        {codeETrie, BK(ETelem, mkTable<Expr>, al(popStr, popExpr))},
        {codeQTrie, BK(QTelem, mkTable<QVars>, al(popStr, popQVars))},
        {codeTTrie, BK(TTelem, mkTable<Proof>, al(popStr, popPF))},
        {codeLTrie, BK(CTelem, mkTable<Law>, al(popStr, popLaw))},
        {codeOTrie, BK(OTelem, mkTable<Precs>, al(popStr, popOP))},
        {codeGTrie, BK(GTelem, mkTable<LangSpec>, al(popStr, popLS))},
    };
    return t;
}

const Table& buildTable() {
    static const Table table = makeTable();
    return table;
}

// The codes of up to three bytes (all of today's) in an open-addressed
// table keyed by their bytes and length: the reader looks one up per build
// token. Longer codes are looked up in the table itself.
class ShortCodes {
public:
    explicit ShortCodes(const Table& t) {
        for (const auto& [code, b] : t) {
            if (code.size() > kMaxLen) continue;
            std::size_t i = slot(key(code));
            while (keys_[i] != 0) i = (i + 1) % kSlots;
            keys_[i] = key(code);
            builders_[i] = b;
        }
    }
    static constexpr std::size_t kMaxLen = 3;
    // The builder of a code of at most kMaxLen bytes, or null.
    Builder find(std::string_view code) const {
        const std::uint32_t k = key(code);
        for (std::size_t i = slot(k);; i = (i + 1) % kSlots) {
            if (keys_[i] == k) return builders_[i];
            if (keys_[i] == 0) return nullptr;
        }
    }

private:
    static constexpr std::size_t kSlots = 1024;  // well above the number of codes
    static std::uint32_t key(std::string_view code) {
        std::uint32_t k = static_cast<std::uint32_t>(code.size() + 1) << 24;  // never 0, the empty slot
        for (std::size_t i = 0; i < code.size(); ++i)
            k |= static_cast<std::uint32_t>(static_cast<unsigned char>(code[i])) << (8 * i);
        return k;
    }
    static std::size_t slot(std::uint32_t k) { return (k * 2654435761u >> 8) % kSlots; }
    std::array<std::uint32_t, kSlots> keys_{};
    std::array<Builder, kSlots> builders_{};
};

const ShortCodes& shortCodes() {
    static const ShortCodes codes(buildTable());
    return codes;
}

}  // namespace

std::size_t buildTableSize() { return buildTable().size(); }

ImportResult runBuilder(std::string_view code, Stack& s, bool& found) {
    Builder b = nullptr;
    if (code.size() <= ShortCodes::kMaxLen) {
        b = shortCodes().find(code);
    } else {
        const auto& t = buildTable();
        const auto it = t.find(code);
        if (it != t.end()) b = it->second;
    }
    found = b != nullptr;
    if (!found) return importOK();
    return b(s);
}

}  // namespace pel
