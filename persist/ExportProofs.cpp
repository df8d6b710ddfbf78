// Writers of inferences, proofs and their parts, theories and proof bundles.
#include "core/Utilities.h"
#include "core/Walk.h"
#include "persist/Writers.h"

namespace pel {

using namespace codes;

// Starts loading the nodes a step's writer reaches first (exportList loads
// the items ahead of the one it writes).
static void prefetchValue(const Argument& a) {
    // get_if yields null for a case analysis, so only justified steps start loads here.
    if (const auto* j = std::get_if<Argument::Justify>(&a.alt)) {
        const ProofStep& st = j->step;
        prefetchValue(st.before);
        // The path and the four binding tables are what exportST reaches through exportJ and
        // exportB.
        prefetchValue(st.just.path);
        prefetchValue(st.just.binds.pbinds);
        prefetchValue(st.just.binds.ebinds);
        prefetchValue(st.just.binds.tbinds);
        prefetchValue(st.just.binds.qbinds);
    }
}

namespace {

// The count follows the numbers and tells how many of those just written belong to the list. The
// list 4, 7 gives 4, 7, 2, and an empty list gives only 0.
void wrNums(TokenSink& s, const List<std::int32_t>& ns) {
    for (std::int32_t n : ns) s.num(n);
    s.num(static_cast<std::int32_t>(ns.size()));
}
}  // namespace

void exportPR(TokenSink& s, ProofRel r) {
    switch (r) {
    case ProofRel::IMP: s.build(codeIMP); return;
    case ProofRel::EQV: s.build(codeEQV); return;
    case ProofRel::PMI: s.build(codePMI); return;
    }
    fatal("exportPR: impossible proof relation");
}

// Writes the operands of an inference, if it has some, and then its code. std::visit needs a
// handler for every alternative, so a new kind of inference without a matching lambda here fails
// to compile instead of failing at run time.
void exportIF(TokenSink& s, const Inference& i) {
    using I = Inference;
    std::visit(Overload{
                   [&](const I::NamedLaw& x) {
                       // The match type is written as a complete item with its own code, ahead of
                       // the law's name.
                       exportMT(s, x.mtype);
                       s.push(x.name);
                       s.build(codeNamedLaw);
                   },
                   [&](const I::NameReplace&) { s.build(codeNameReplace); },
                   [&](const I::NameFold& x) { s.push(x.name); s.build(codeNameFold); },
                   [&](const I::RecExpand&) { s.build(codeRecExpand); },
                   [&](const I::ISubstitute&) { s.build(codeISubstitute); },
                   [&](const I::AlphaSubs& x) { exportESubst(s, x.sub); s.build(codeAlphaSubs); },
                   [&](const I::ITidy& x) { exportTS(s, x.spec); s.build(codeITidy); },
                   [&](const I::ISimplify&) { s.build(codeISimplify); },
                   [&](const I::INorm& x) { s.push(x.form); s.build(codeINorm); },
                   [&](const I::ISplit& x) { wrNums(s, x.at); s.build(codeISplit); },
                   [&](const I::IApply&) { s.build(codeIApply); },
                   [&](const I::UName& x) { s.push(x.name); s.build(codeUName); },
                   [&](const I::Witness& x) { exportESubst(s, x.sub); s.build(codeWitness); },
                   [&](const I::BinderSplit&) { s.build(codeBinderSplit); },
                   [&](const I::AssertDefined&) { s.build(codeAssertDefined); },
                   [&](const I::ForallStrip&) { s.build(codeStripForall); },
               },
               i.alt);
}

// Relation, path, inference and bindings go out in this fixed order. The path varies in length but
// ends in its own count, and the other three end in codes of their own, so the final code needs no
// further lengths.
void exportJ(TokenSink& s, const Justification& j) {
    exportPR(s, j.rel);
    wrNums(s, j.path);
    exportIF(s, j.inf);
    exportB(s, j.binds);
    s.build(codeJustification);
}

void exportST(TokenSink& s, const ProofStep& st) {
    // The predicate is written second but its load starts first, which gives it the whole of
    // exportJ to arrive.
    prefetchValue(st.before);
    exportJ(s, st.just);
    exportPred(s, st.before);
    s.build(codeProofStep);
}

// Closes the recursion of the proof writers: exportPS writes arguments through this function, a
// case analysis goes on to exportPC, and that returns to exportPS. The call depth therefore grows
// with the nesting of case analyses.
void exportAR(TokenSink& s, const Argument& a) {
    std::visit(Overload{
                   [&](const Argument::Justify& x) {
                       exportST(s, x.step);
                       s.build(codeJustify);
                   },
                   [&](const Argument::CaseAnalysis& x) {
                       s.flag(x.open);
                       // The ring of cases is turned into a list first, and only the first part of
                       // that result is written. The open flag goes ahead of the list.
                       exportList(s, exportPC, ringToList(x.cases).first);
                       s.build(codeCaseAnalysis);
                   },
               },
               a.alt);
}

// The predicate of the case goes out before its section, which starts with a predicate of its own;
// the order alone tells the two apart.
void exportPC(TokenSink& s, const ProofCase& c) {
    prefetchValue(c.pred);
    prefetchValue(c.sect.pred);
    exportPred(s, c.pred);
    exportPS(s, c.sect);
    s.build(codeProofCase);
}

void exportPS(TokenSink& s, const ProofSection& ps) {
    prefetchValue(ps.pred);
    prefetchValue(ps.args);
    exportPred(s, ps.pred);
    exportList(s, exportAR, ps.args);
    s.build(codeProofSec);
}

// Each strategy writes its sections, and what else it holds, before its code. Reduce, Lhs2Rhs and
// Rhs2Lhs have the same operand, so only the code distinguishes them.
void exportSG(TokenSink& s, const Strategy& sg) {
    using S = Strategy;
    std::visit(Overload{
                   [&](const S::NoStrategy&) { s.build(codeNoStrategy); },
                   [&](const S::Reduce& x) { exportPS(s, x.sect); s.build(codeReduce); },
                   [&](const S::Lhs2Rhs& x) { exportPS(s, x.sect); s.build(codeLhs2Rhs); },
                   [&](const S::Rhs2Lhs& x) { exportPS(s, x.sect); s.build(codeRhs2Lhs); },
                   [&](const S::RedBoth& x) {
                       // The side number comes first, then the left section, then the right; both
                       // sections have the same form, so their order carries the meaning.
                       s.num(x.side);
                       exportPS(s, x.left);
                       exportPS(s, x.right);
                       s.build(codeRedBoth);
                   },
                   [&](const S::LawReduce& x) {
                       s.push(x.law);
                       exportSC(s, x.sc);
                       exportPS(s, x.sect);
                       s.build(codeLawReduce);
                   },
                   [&](const S::Assume& x) {
                       exportPred(s, x.cnsq);
                       // An assumption wraps another strategy, written by recursion. Around a
                       // Reduce it gives the consequent, the section, codeReduce and then
                       // codeAssume, so the inner strategy is complete before the outer code.
                       exportSG(s, x.strategy());
                       s.build(codeAssume);
                   },
               },
               sg.alt);
}

// Writes the two names, goal, side condition, strategy and done flag in a fixed order, with
// codeProof last. A field added or moved here changes the layout of each saved proof, including
// those inside a theory's theorems.
void exportPF(TokenSink& s, const Proof& p) {
    prefetchValue(p.goal);
    prefetchValue(p.side);
    s.push(p.thname);
    s.push(p.pname);
    exportPred(s, p.goal);
    exportSC(s, p.side);
    exportSG(s, p.plan);
    s.flag(p.done);
    // The zero keeps this position filled, between the done flag and the prover's name.
    s.num(0);  // the law tables, never saved
    // The prover's name is stored rotated, so the saved text has to go through twiddledown to
    // become readable again.
    s.push(twiddleup(p.prover));
    s.build(codeProof);
}

void exportTTrie(TokenSink& s, const Trie<Proof>& t) { exportTrie(s, codeTTrie, exportPF, t); }

// Writes a theory field by field and closes it with one code. The typedefs, obs and types tables
// all go through exportKTrie, and consts and exprs both through exportETrie, so position alone
// tells them apart; reordering these calls would mix tables up without changing a single code.
// Conjectures are saved as laws, theorems as whole proofs.
void exportTH(TokenSink& s, const Theory& t) {
    s.push(t.thryName);
    s.num(t.thrySeqNo);
    wrArgs(s, t.syntaxDeps);
    exportKTrie(s, t.typedefs);
    exportETrie(s, t.consts);
    exportETrie(s, t.exprs);
    exportPTrie(s, t.preds);
    exportKTrie(s, t.obs);
    exportOTrie(s, t.precs);
    exportGTrie(s, t.lang);
    exportKTrie(s, t.types);
    exportLawTable(s, t.laws);
    exportLTrie(s, t.conjectures);
    exportTTrie(s, t.theorems);
    s.build(codeTheory);
}

// The proof comes first and the list of theories second, so the theories lie directly under
// codeSPC.
void exportPLT(TokenSink& s, const ProofBundle& b) {
    exportPF(s, b.first);
    exportList(s, exportTH, b.second);
    s.build(codeSPC);
}

// The dump functions reuse the writers that serve nested values, so a change to a writer shows up
// both here and inside larger values.
std::string dumpPR(ProofRel r) { return exportIt(exportPR, r); }
std::string dumpIF(const Inference& i) { return exportIt(exportIF, i); }
std::string dumpJ(const Justification& j) { return exportIt(exportJ, j); }
std::string dumpST(const ProofStep& st) { return exportIt(exportST, st); }
std::string dumpAR(const Argument& a) { return exportIt(exportAR, a); }
std::string dumpPC(const ProofCase& c) { return exportIt(exportPC, c); }
std::string dumpPS(const ProofSection& ps) { return exportIt(exportPS, ps); }
std::string dumpSG(const Strategy& sg) { return exportIt(exportSG, sg); }
std::string dumpPF(const Proof& p) { return exportIt(exportPF, p); }
std::string dumpTT(const Trie<Proof>& t) { return exportIt(exportTTrie, t); }
std::string dumpPX(const Theory& t) { return exportIt(exportTH, t); }
std::string dumpPLT(const ProofBundle& b) { return exportIt(exportPLT, b); }

}  // namespace pel
