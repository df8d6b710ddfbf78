// Loading saved objects: the text a writer gave back into the value.
//
// Each loadX reads one kind of value from a whole saved-object text (the
// version line, then the tokens): loadPX a theory, loadPF a proof, loadExpr
// an expression, and so on. It gives a Loaded<T>:
//
//   - ok: r is ImportOK and v holds the value;
//   - failed: r is ImportFail with the message of the first step that
//     failed, and v is empty. There is never a partial value.
//
//     loadExpr("v2.2\n^+ ^60 ^x !EV\n^1 !EN\n!EB\n").v   // Bin "+" 60 (Var x) (Num 1)
//     loadPX("v2.2\n").r.msg                            // "popPX: empty stack"
//     loadExpr("v2.2\n^a !zz\n").r.msg                  // "importScan failed: bad build code: \"zz\", stack(\nStr'a'\n)"
//
// Loading is pure and total: any text, damaged or foreign, gives one of the
// two, never an exception or a crash. Objects nested deeper than
// kMaxTermDepth are refused, so whatever loads can be walked and printed.
//
// How a text is read: it is a stack machine. A push token ("^x") puts a leaf
// on the stack; a build token ("!EV") runs the builder of its code, which
// takes its operands off the top and pushes the object built (the codes are
// in persist/BuildCodes.h, their builders in persist/BuildTable.cpp). A load
// ends with one typed read of the value expected off the top of the stack
// (the popX reads of persist/StackElem.h). The work that makes this fast is
// in persist/ReaderDetail.h.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "persist/StackElem.h"

namespace pel {

// What a load gives: the report and, only when ok, the value.
template <class T>
struct Loaded {
    ImportResult r;
    std::optional<T> v;
};

Loaded<QVars> loadQuant(std::string text);
Loaded<ESubst> loadESubst(std::string text);
Loaded<Expr> loadExpr(std::string text);
Loaded<Pred> loadPred(std::string text);
Loaded<SideCond> loadSC(std::string text);
Loaded<Law> loadLaw(std::string text);
Loaded<LawTable> loadLawTable(std::string text);
Loaded<Trie<Pred>> loadPT(std::string text);
Loaded<MatchType> loadMT(std::string text);
Loaded<TidySpec> loadTS(std::string text);
Loaded<Inference> loadIF(std::string text);
Loaded<ProofRel> loadPR(std::string text);
Loaded<Justification> loadJ(std::string text);
Loaded<ProofStep> loadST(std::string text);
Loaded<Argument> loadAR(std::string text);
Loaded<ProofCase> loadPC(std::string text);
Loaded<ProofSection> loadPS(std::string text);
Loaded<Strategy> loadSG(std::string text);
Loaded<Proof> loadPF(std::string text);
Loaded<Trie<Proof>> loadTT(std::string text);
Loaded<Trie<Law>> loadLT(std::string text);
Loaded<Theory> loadPX(std::string text);
// A proof bundle, or a bare proof with no theories.
Loaded<ProofBundle> loadPLT(std::string text);

// ---- The stack a text leaves ------------------------------------------------------------

// What the leaves of a scanned stack view: the text read, and a copy of
// each argument of it that held an escape, decoded.
struct ScanText {
    std::string text;
    std::deque<std::string> decoded;
};

// (report, stack at the end or at the failure, index of the next token),
// and what the stack's leaves view: the text, for a scan of a text; none
// for a scan of a token list, whose leaves view the list (which must then
// outlive the stack).
struct ScanResult {
    ImportResult r;
    Stack stack;
    std::size_t next = 0;
    std::unique_ptr<const ScanText> source;
};

// Runs the tokens of a text, or of a token list from index `from`, on the
// stack, in one loop. A "." token stops the scan (the report is ok).
ScanResult importScan(Stack stack, const TokenList& toks, std::size_t from = 0);
ScanResult importIt(std::string text);

// The load of any value with the typed read `pop` (popExpr, popPX, ...):
// what the loadX functions are.
template <class F>
auto loadIt(F&& pop, std::string text) -> Loaded<typename decltype(pop(StackView{}).v)::value_type> {
    ScanResult sr = importIt(std::move(text));
    if (!sr.r.ok) return {std::move(sr.r), std::nullopt};
    auto rd = pop(StackView(sr.stack));
    return {std::move(rd.r), std::move(rd.v)};
}

}  // namespace pel
