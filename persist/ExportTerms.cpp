// Writers of predicates, expressions, substitutions, language elements and
// side conditions.
#include "core/Utilities.h"
#include "persist/Writers.h"
#include "syntax/Print.h"

namespace pel {

using namespace codes;

namespace {

// Shared by Forall, Exists and Exists1, which differ only in the code passed. Operands go out
// first and the code last, since the reader runs a code's builder on the stack that earlier tokens
// have filled. Range and body use expPredAux, so a Pfocus standing there is written as its focus
// alone.
template <class Q>
void writeBinder(TokenSink& s, const Q& q, Code code) {
    prefetchValue(q.rng);
    prefetchValue(q.body);
    exportQVars(s, q.qs);
    expPredAux(s, q.rng);
    expPredAux(s, q.body);
    s.build(code);
}

// Serves Imp, Eqv, NDC and RfdBy. Left and right are told apart only by their position in the
// token stream, so swapping the two writes would turn an implication round when it is read back.
template <class B>
void writePredPair(TokenSink& s, const B& b, Code code) {
    prefetchValue(b.left);
    prefetchValue(b.right);
    expPredAux(s, b.left);
    expPredAux(s, b.right);
    s.build(code);
}

// The substitution layout: the replacements (ordinary variables' first),
// their count, the replaced variables as a quantifier list, the code.
template <class R, class W>
void writeSubstn(TokenSink& s, const Substn<R>& sub, W&& w, Code code) {
    for (const auto& vr : sub.vsubs) prefetchValue(vr.second);
    for (const auto& vr : sub.vsubs) w(s, vr.second);
    for (const auto& vr : sub.lsubs) w(s, vr.second);
    // The count covers both lists: two entries in vsubs and one in lsubs give three replacements
    // followed by 3. An empty substitution still writes 0, its variable list and the code.
    s.num(static_cast<std::int32_t>(sub.vsubs.size() + sub.lsubs.size()));
    // Names follow the same order as the replacements, vsubs before lsubs. Nothing but position
    // ties a name to its replacement, so the loops above and this call must change together.
    exportQVarsOf(s, sub.vsubs.vec(), sub.lsubs.vec(),
                  [](const std::pair<Name, R>& vr) -> const Name& { return vr.first; });
    s.build(code);
}

// The meta-variable's kind gets no token of its own: it is folded into the choice among the three
// codes. The code parameters run E, P, T, unlike the switch, and share one type, so a caller that
// mixes them up still compiles.
template <class C>
void writeFreeCond(TokenSink& s, const C& c, Code forE, Code forP, Code forT) {
    wrArgs(s, c.vars);
    s.push(c.mvar);
    switch (c.kind) {
    case MType::TypeM: s.build(forT); return;
    case MType::ExprM: s.build(forE); return;
    case MType::PredM: s.build(forP); return;
    }
    fatal("exportSC: impossible meta-variable kind");
}

}  // namespace

// Entry point for a predicate that may be focused. With an empty path the focus itself is written;
// otherwise writing starts from the parent held in the last path entry, not from the focus.
void exportPred(TokenSink& s, const Pred& p) {
    if (const auto* f = p.get<Pred::Pfocus>()) {
        expPredAux(s, f->path.empty() ? f->focus : f->path.back().parent);
        return;
    }
    expPredAux(s, p);
}

// Writes a node in postfix order by recursion: operands first, then one build code. Every case but
// Pfocus ends in a code, and each returns, so the fatal call below the switch is met only by a
// kind with no case.
void expPredAux(TokenSink& s, const Pred& p) {
    switch (p.kind()) {
    case Pred::kTRUE: s.build(codeTRUE); return;
    case Pred::kFALSE: s.build(codeFALSE); return;
    case Pred::kObs: {
        const auto& o = p.as<Pred::Obs>();
        prefetchValue(o.ty);
        prefetchValue(o.e);
        exportType(s, o.ty);
        // An expression inside a predicate goes through exportExpr, not expExprAux, so a focused
        // one with a path is written from that path's last parent.
        exportExpr(s, o.e);
        s.build(codeObs);
        return;
    }
    case Pred::kDefd: exportExpr(s, p.as<Pred::Defd>().e); s.build(codeDefd); return;
    // Here the expression precedes the type, the reverse of Obs; each order must match the builder
    // for its code.
    case Pred::kTypeOf: {
        const auto& o = p.as<Pred::TypeOf>();
        prefetchValue(o.e);
        prefetchValue(o.asserted);
        exportExpr(s, o.e);
        exportType(s, o.asserted);
        s.build(codeTypeOf);
        return;
    }
    case Pred::kNot: expPredAux(s, p.as<Pred::Not>().p); s.build(codeNot); return;
    case Pred::kAnd: exportList(s, expPredAux, p.as<Pred::And>().ps); s.build(codeAnd); return;
    case Pred::kOr: exportList(s, expPredAux, p.as<Pred::Or>().ps); s.build(codeOr); return;
    case Pred::kImp: writePredPair(s, p.as<Pred::Imp>(), codeImp); return;
    case Pred::kEqv: writePredPair(s, p.as<Pred::Eqv>(), codeEqv); return;
    case Pred::kForall: writeBinder(s, p.as<Pred::Forall>(), codeForall); return;
    case Pred::kExists: writeBinder(s, p.as<Pred::Exists>(), codeExists); return;
    case Pred::kExists1: writeBinder(s, p.as<Pred::Exists1>(), codeExists1); return;
    case Pred::kUniv: expPredAux(s, p.as<Pred::Univ>().p); s.build(codeUniv); return;
    case Pred::kSub: {
        const auto& o = p.as<Pred::Sub>();
        prefetchValue(o.p);
        prefetchValue(o.sub.vsubs);
        expPredAux(s, o.p);
        exportESubst(s, o.sub);
        s.build(codeSub);
        return;
    }
    // The name is pushed directly before the code, which lets the reader's scan loop run the pair
    // in one step when the code's table entry allows it.
    case Pred::kPvar: s.push(p.as<Pred::Pvar>().name); s.build(codePvar); return;
    case Pred::kIf: {
        const auto& o = p.as<Pred::If>();
        prefetchValue(o.cond);
        prefetchValue(o.then);
        prefetchValue(o.els);
        expPredAux(s, o.cond);
        expPredAux(s, o.then);
        expPredAux(s, o.els);
        s.build(codeIf);
        return;
    }
    case Pred::kNDC: writePredPair(s, p.as<Pred::NDC>(), codeNDC); return;
    case Pred::kRfdBy: writePredPair(s, p.as<Pred::RfdBy>(), codeRfdBy); return;
    case Pred::kLang: {
        const auto& o = p.as<Pred::Lang>();
        s.push(o.name);
        s.num(o.prec);
        exportList(s, exportLE, o.elems);
        exportList(s, exportSS, o.syn);
        s.build(codeLang);
        return;
    }
    case Pred::kPset: exportList(s, expPredAux, p.as<Pred::Pset>().ps); s.build(codePset); return;
    // The variables go through wrArgs, not exportQVars as in the ordinary quantifiers. Of the
    // three predicate forms that do so, Psetc alone has a range to write.
    case Pred::kPsetc: {
        const auto& o = p.as<Pred::Psetc>();
        wrArgs(s, o.pvs);
        expPredAux(s, o.rng);
        expPredAux(s, o.body);
        s.build(codePsetc);
        return;
    }
    case Pred::kPforall: {
        const auto& o = p.as<Pred::Pforall>();
        wrArgs(s, o.pvs);
        expPredAux(s, o.body);
        s.build(codePforall);
        return;
    }
    case Pred::kPexists: {
        const auto& o = p.as<Pred::Pexists>();
        wrArgs(s, o.pvs);
        expPredAux(s, o.body);
        s.build(codePexists);
        return;
    }
    case Pred::kPsub: {
        const auto& o = p.as<Pred::Psub>();
        expPredAux(s, o.p);
        exportPSubst(s, o.sub);
        s.build(codePsub);
        return;
    }
    // Peabs and Ppabs put out the same sequence, one variable and a body; only the closing code
    // keeps them apart.
    case Pred::kPeabs: {
        const auto& o = p.as<Pred::Peabs>();
        s.push(o.var);
        expPredAux(s, o.body);
        s.build(codePeabs);
        return;
    }
    case Pred::kPpabs: {
        const auto& o = p.as<Pred::Ppabs>();
        s.push(o.var);
        expPredAux(s, o.body);
        s.build(codePpabs);
        return;
    }
    case Pred::kPapp: {
        const auto& o = p.as<Pred::Papp>();
        prefetchValue(o.fn);
        prefetchValue(o.arg);
        expPredAux(s, o.fn);
        expPredAux(s, o.arg);
        s.build(codePapp);
        return;
    }
    case Pred::kPerror: s.push(p.as<Pred::Perror>().msg); s.build(codePerror); return;
    // A Pfocus reached here leaves no code and no path behind, so the output is that of the plain
    // focused predicate.
    case Pred::kPfocus: expPredAux(s, p.as<Pred::Pfocus>().focus); return;
    }
    fatal("expPredAux: impossible predicate form");
}

// Does for expressions what exportPred does for predicates. It also writes the replacements of an
// ESubst, so the choice between focus and last parent applies there too.
void exportExpr(TokenSink& s, const Expr& e) {
    if (const auto* f = e.get<Expr::Efocus>()) {
        expExprAux(s, f->path.empty() ? f->focus : f->path.back().parent);
        return;
    }
    expExprAux(s, e);
}

namespace {
// Shared by Setc and Seqc. The range is a predicate inside an expression and takes exportPred,
// which follows a focus path; the body stays among expressions and takes expExprAux, which drops
// the path.
template <class C>
void writeComprehension(TokenSink& s, const C& c, Code code) {
    prefetchValue(c.rng);
    prefetchValue(c.body);
    exportQVars(s, c.qs);
    exportPred(s, c.rng);
    expExprAux(s, c.body);
    s.build(code);
}
}  // namespace

// Works as expPredAux does. The two reach each other through exportPred and exportExpr, so call
// depth grows with the nesting of the term.
void expExprAux(TokenSink& s, const Expr& e) {
    switch (e.kind()) {
    case Expr::kT: s.build(codeT); return;
    case Expr::kF: s.build(codeF); return;
    case Expr::kNum: s.num(e.as<Expr::Num>().n); s.build(codeNum); return;
    case Expr::kVar: s.push(e.as<Expr::Var>().name); s.build(codeVar); return;
    case Expr::kProd: exportList(s, expExprAux, e.as<Expr::Prod>().es); s.build(codeProd); return;
    case Expr::kApp: {
        const auto& o = e.as<Expr::App>();
        s.push(o.fn);
        expExprAux(s, o.arg);
        s.build(codeApp);
        return;
    }
    // Operator and precedence go ahead of the operands, so a + b with precedence 5 is written as
    // +, 5, a, b, codeBin. Equal is a separate form that carries neither.
    case Expr::kBin: {
        const auto& o = e.as<Expr::Bin>();
        prefetchValue(o.left);
        prefetchValue(o.right);
        s.push(o.op);
        s.num(o.prec);
        expExprAux(s, o.left);
        expExprAux(s, o.right);
        s.build(codeBin);
        return;
    }
    case Expr::kEqual: {
        const auto& o = e.as<Expr::Equal>();
        prefetchValue(o.left);
        prefetchValue(o.right);
        expExprAux(s, o.left);
        expExprAux(s, o.right);
        s.build(codeEqual);
        return;
    }
    case Expr::kSet: exportList(s, expExprAux, e.as<Expr::Set>().es); s.build(codeSet); return;
    case Expr::kSetc: writeComprehension(s, e.as<Expr::Setc>(), codeSetc); return;
    case Expr::kSeq: exportList(s, expExprAux, e.as<Expr::Seq>().es); s.build(codeSeq); return;
    case Expr::kSeqc: writeComprehension(s, e.as<Expr::Seqc>(), codeSeqc); return;
    case Expr::kMap: {
        const auto& o = e.as<Expr::Map>();
        exportAList(s, expExprAux, expExprAux, o.maplets);
        s.build(codeMapPairs);
        return;
    }
    case Expr::kCond: {
        const auto& o = e.as<Expr::Cond>();
        prefetchValue(o.cond);
        prefetchValue(o.then);
        prefetchValue(o.els);
        exportPred(s, o.cond);
        expExprAux(s, o.then);
        expExprAux(s, o.els);
        s.build(codeCond);
        return;
    }
    case Expr::kBuild: {
        const auto& o = e.as<Expr::Build>();
        s.push(o.name);
        exportList(s, expExprAux, o.args);
        s.build(codeBuild);
        return;
    }
    case Expr::kThe: {
        const auto& o = e.as<Expr::The>();
        exportQVars(s, o.qs);
        exportPred(s, o.rng);
        exportPred(s, o.body);
        s.build(codeThe);
        return;
    }
    case Expr::kEvar: s.push(e.as<Expr::Evar>().name); s.build(codeEvar); return;
    case Expr::kEabs: {
        const auto& o = e.as<Expr::Eabs>();
        exportQVars(s, o.qs);
        expExprAux(s, o.body);
        s.build(codeEabs);
        return;
    }
    case Expr::kEsub: {
        const auto& o = e.as<Expr::Esub>();
        prefetchValue(o.e);
        prefetchValue(o.sub.vsubs);
        expExprAux(s, o.e);
        exportESubst(s, o.sub);
        s.build(codeEsub);
        return;
    }
    case Expr::kEerror: s.push(e.as<Expr::Eerror>().msg); s.build(codeEerror); return;
    case Expr::kEfocus: expExprAux(s, e.as<Expr::Efocus>().focus); return;
    }
    fatal("expExprAux: impossible expression form");
}

// Both substitutions share one layout; the replacement writer and the closing code differ, which
// is how the reader can tell them apart.
void exportESubst(TokenSink& s, const ESubst& sub) { writeSubstn(s, sub, exportExpr, codeESubst); }
void exportPSubst(TokenSink& s, const PSubst& sub) { writeSubstn(s, sub, exportPred, codePSubst); }

// Lists and counts nest, so this calls itself through exportList. Expressions and predicates go
// straight to the Aux writers, so a focus here is written without its path.
void exportLE(TokenSink& s, const LElem& le) {
    switch (le.kind()) {
    case LElem::kLVar: s.push(le.as<LElem::LVar>().name); s.build(codeLVar); return;
    case LElem::kLType: exportType(s, le.as<LElem::LType>().t); s.build(codeLType); return;
    case LElem::kLExpr: expExprAux(s, le.as<LElem::LExpr>().e); s.build(codeLExpr); return;
    case LElem::kLPred: expPredAux(s, le.as<LElem::LPred>().p); s.build(codeLPred); return;
    case LElem::kLList: exportList(s, exportLE, le.as<LElem::LList>().elems); s.build(codeLList); return;
    case LElem::kLCount: exportList(s, exportLE, le.as<LElem::LCount>().elems); s.build(codeLCount); return;
    }
    fatal("exportLE: impossible language element");
}

void exportSC(TokenSink& s, const SideCond& sc) {
    switch (sc.kind()) {
    case SideCond::kSCtrue: s.build(codeSCtrue); return;
    case SideCond::kSCisCond: {
        const auto& c = sc.as<SideCond::SCisCond>();
        // No variable list here: the condition is just the meta-variable, with its kind carried by
        // the code.
        s.push(c.mvar);
        switch (c.kind) {
        case MType::TypeM: s.build(codeSCisCondT); return;
        case MType::ExprM: s.build(codeSCisCondE); return;
        case MType::PredM: s.build(codeSCisCondP); return;
        }
        fatal("exportSC: impossible meta-variable kind");
    }
    case SideCond::kSCnotFreeIn:
        writeFreeCond(s, sc.as<SideCond::SCnotFreeIn>(), codeSCnotFreeInE, codeSCnotFreeInP, codeSCnotFreeInT);
        return;
    case SideCond::kSCareTheFreeOf:
        writeFreeCond(s, sc.as<SideCond::SCareTheFreeOf>(), codeSCareTheFreeOfE, codeSCareTheFreeOfP,
                      codeSCareTheFreeOfT);
        return;
    case SideCond::kSCcoverTheFreeOf:
        writeFreeCond(s, sc.as<SideCond::SCcoverTheFreeOf>(), codeSCcoverTheFreeOfE, codeSCcoverTheFreeOfP,
                      codeSCcoverTheFreeOfT);
        return;
    case SideCond::kSCAnd: exportList(s, exportSC, sc.as<SideCond::SCAnd>().scs); s.build(codeSCAnd); return;
    }
    fatal("exportSC: impossible side condition");
}

// A language specification travels as one pushed text, made by showLangSpec, with no build code
// after it.
void exportLS(TokenSink& s, const LangSpec& ls) { s.push(showLangSpec(ls)); }

std::string dumpPred(const Pred& p) { return exportIt(exportPred, p); }
std::string dumpExpr(const Expr& e) { return exportIt(exportExpr, e); }
std::string dumpESubst(const ESubst& sub) { return exportIt(exportESubst, sub); }
std::string dumpSC(const SideCond& sc) { return exportIt(exportSC, sc); }

}  // namespace pel
