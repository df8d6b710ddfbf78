// The writers of the saved-object format, from types up to laws, tables
// and bindings. Each writes one value's tokens into a TokenSink: the tokens
// of its operands in field order, then one build token (persist/BuildCodes.h).
// The dump* functions give the whole saved-object text of one value.
//
// Example: dumpExpr of Bin("+", 60, Var x, Num 1) is
//
//     v2.2
//     ^+ ^60 ^x !EV
//     ^1 !EN
//     !EB
//
// Focus forms are never written. exportPred and exportExpr, the entries for
// a term saved as an operand, write a focus at the top as its outermost
// ancestor (or as the focused term when it has none); a focus met further
// down is written as the term it focuses.
//
// Defined in persist/ExportBasic.cpp, persist/ExportTerms.cpp,
// persist/ExportTables.cpp and persist/ExportProofs.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Datatypes.h"
#include "core/Heuristics.h"
#include "core/Precedences.h"
#include "core/Tables.h"
#include "core/TermParts.h"
#include "core/Unicode.h"
#include "engine/Laws.h"
#include "engine/Match.h"
#include "engine/MatchTypes.h"
#include "engine/Tidy.h"
#include "persist/BuildCodes.h"
#include "persist/TokenStream.h"
#include "theories/ProofTypes.h"
#include "theories/Theories.h"

namespace pel {

// ---- Basic elements ---------------------------------------------------------------------
void exportType(TokenSink& s, const Type& t);
void exportTV(TokenSink& s, const Variant& v);
// "QL", "QS" or "QP"; "QP" whenever either list is not strictly ascending,
// so that the reader gives back exactly the lists written.
void exportQVars(TokenSink& s, const QVars& q);
// The layout of exportQVars for the quantifier list of the names proj(v)
// of vs and proj(l) of ls, written without building the lists.
template <class A, class B, class Proj>
void exportQVarsOf(TokenSink& s, const std::vector<A>& vs, const std::vector<B>& ls, Proj proj) {
    auto ascending = [&](const auto& xs) {
        for (std::size_t i = 1; i < xs.size(); ++i)
            if (!(proj(xs[i - 1]) < proj(xs[i]))) return false;
        return true;
    };
    auto pushAll = [&](const auto& xs) {
        for (const auto& x : xs) s.push(proj(x));
        s.num(static_cast<std::int32_t>(xs.size()));
    };
    if (ls.empty()) {
        // "QL", or "QP" with no list variables when the names are not ascending.
        bool asc = true;
        for (std::size_t i = 0; i < vs.size(); ++i) {
            const Name& n = proj(vs[i]);
            if (i > 0 && !(proj(vs[i - 1]) < n)) asc = false;
            s.push(n);
        }
        s.num(static_cast<std::int32_t>(vs.size()));
        if (!asc) s.num(0);
        s.build(asc ? codes::codeQlist : codes::codeQqpair);
    } else if (vs.empty()) {
        const bool asc = ascending(ls);
        if (!asc) s.num(0);
        pushAll(ls);
        s.build(asc ? codes::codeQqlist : codes::codeQqpair);
    } else {
        pushAll(vs);
        pushAll(ls);
        s.build(codes::codeQqpair);
    }
}
void exportSS(TokenSink& s, const SynSpec& ss);
void exportLE(TokenSink& s, const LElem& le);
void exportOP(TokenSink& s, const Precs& p);
void exportMT(TokenSink& s, MatchType m);
void exportTS(TokenSink& s, TidySpec t);

// The prover-name scrambler: ROT13 on the ASCII letters, every other
// character unchanged. Obfuscation only; it is its own inverse.
std::string twiddleup(const std::string& name);
std::string twiddledown(const std::string& name);

// ---- Terms ---------------------------------------------------------------------------------
void exportPred(TokenSink& s, const Pred& p);
void expPredAux(TokenSink& s, const Pred& p);
void exportExpr(TokenSink& s, const Expr& e);
void expExprAux(TokenSink& s, const Expr& e);
void exportESubst(TokenSink& s, const ESubst& sub);
void exportPSubst(TokenSink& s, const PSubst& sub);
void exportSC(TokenSink& s, const SideCond& sc);
// One push of the construct's text form.
void exportLS(TokenSink& s, const LangSpec& ls);

// ---- Laws, tables, bindings ---------------------------------------------------------------
void exportLaw(TokenSink& s, const Law& law);
void exportLawRaw(TokenSink& s, const Law& law);
void exportLawTable(TokenSink& s, const LawTable& table);

namespace detail {
// Writes each entry of t in key order (a key before its extensions, as
// flattenTrie lists them), the keys extended from prefix; counts them in n.
template <class V, class W>
void writeEntries(TokenSink& s, W& w, std::string& prefix, const Trie<V>& t, std::int32_t& n) {
    forEachEntry(t, prefix, [&](const std::string& key, const V& v) {
        prefetchValue(v);
        s.push(key);
        w(s, v);
        ++n;
    });
}
}  // namespace detail

// Each entry in key order (the key pushed, then the value by w), the number
// of entries, then the table's build code.
template <class V, class W>
void exportTrie(TokenSink& s, codes::Code code, W&& w, const Trie<V>& t) {
    std::string prefix;
    std::int32_t n = 0;
    detail::writeEntries(s, w, prefix, t, n);
    s.num(n);
    s.build(code);
}

void exportAL(TokenSink& s, const Alphabet& a);
void exportATrie(TokenSink& s, const Trie<Alphabet>& t);
void exportKTrie(TokenSink& s, const Trie<Type>& t);
void exportPTrie(TokenSink& s, const Trie<Pred>& t);
void exportETrie(TokenSink& s, const Trie<Expr>& t);
void exportQTrie(TokenSink& s, const Trie<QVars>& t);
void exportLTrie(TokenSink& s, const Trie<Law>& t);
void exportOTrie(TokenSink& s, const Trie<Precs>& t);
void exportGTrie(TokenSink& s, const Trie<LangSpec>& t);
void exportB(TokenSink& s, const Binding& b);

// ---- Proofs, theories, bundles ---------------------------------------------------------
// A proof with the theories saved beside it (a proof file).
using ProofBundle = std::pair<Proof, List<Theory>>;

void exportPR(TokenSink& s, ProofRel r);
void exportIF(TokenSink& s, const Inference& i);
void exportJ(TokenSink& s, const Justification& j);
void exportST(TokenSink& s, const ProofStep& st);
// A case split writes its cases from the first, whichever is current.
void exportAR(TokenSink& s, const Argument& a);
void exportPC(TokenSink& s, const ProofCase& c);
// The free-variable set is not written.
void exportPS(TokenSink& s, const ProofSection& ps);
void exportSG(TokenSink& s, const Strategy& sg);
// The eight operands, the law tables written as an empty list, the prover's
// name scrambled, then "!!".
void exportPF(TokenSink& s, const Proof& p);
void exportTTrie(TokenSink& s, const Trie<Proof>& t);
// The first fourteen fields in field order, then "!@".
void exportTH(TokenSink& s, const Theory& t);
void exportPLT(TokenSink& s, const ProofBundle& b);

// ---- Whole texts --------------------------------------------------------------------------
std::string dumpQuant(const QVars& q);
std::string dumpMT(MatchType m);
std::string dumpTS(TidySpec t);
std::string dumpPred(const Pred& p);
std::string dumpExpr(const Expr& e);
std::string dumpESubst(const ESubst& sub);
std::string dumpSC(const SideCond& sc);
std::string dumpLaw(const Law& law);
std::string dumpLawTable(const LawTable& table);
std::string dumpPT(const Trie<Pred>& t);
std::string dumpLT(const Trie<Law>& t);
std::string dumpPR(ProofRel r);
std::string dumpIF(const Inference& i);
std::string dumpJ(const Justification& j);
std::string dumpST(const ProofStep& st);
std::string dumpAR(const Argument& a);
std::string dumpPC(const ProofCase& c);
std::string dumpPS(const ProofSection& ps);
std::string dumpSG(const Strategy& sg);
std::string dumpPF(const Proof& p);
std::string dumpTT(const Trie<Proof>& t);
std::string dumpPX(const Theory& t);
std::string dumpPLT(const ProofBundle& b);

}  // namespace pel
