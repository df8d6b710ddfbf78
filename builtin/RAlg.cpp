// The theories "RAlgAxioms" and "RAlgConjs".
#include "builtin/RAlg.h"

#include <vector>

#include "builtin/MathRows.h"
#include "builtin/Shorthands.h"
#include "core/TermParts.h"
#include "engine/DSL.h"
#include "theories/Citations.h"
#include "theories/QualNames.h"

namespace pel {

namespace {

using namespace dsl;
using mathrows::rows;
using shorthand::pv;
// Builds two theories from one set of algebraic rows about sequencing the named predicates. In
// "RAlgAxioms" the axiom rows become laws and the theorems about II are its conjectures; in
// "RAlgConjs" the same axioms and theorems are all conjectures and no law is set. A row added to
// an axiom group therefore reaches both theories. Laws go through freelaw and lawMerge,
// conjectures through lupdate with a trivial side condition.
Pred rGROW() { return pv("GROW"); }
Pred rDIV() { return pv("DIV"); }
Pred rRSTET() { return pv("RSTET"); }
Pred rSTET() { return pv("STET"); }
Pred rII() { return pv("II"); }

NamedPreds axiomsGROW() { return rows({{"GG:eq:G", peqv(pseqc(rGROW(), rGROW()), rGROW())}}); }

// DIV absorbs whatever growth follows it, while GROW followed by DIV is just GROW, so the order of
// the operands matters. The last row equates two compositions that other rows each reduce to GROW.
NamedPreds axiomsDIV() {
    return rows({
        {"DD:eq:D", peqv(pseqc(rDIV(), rDIV()), rDIV())},
        {"D:imp:G", pimp(rDIV(), rGROW())},
        {"DG:eq:D", peqv(pseqc(rDIV(), rGROW()), rDIV())},
        {"GD:eq:G", peqv(pseqc(rGROW(), rDIV()), rGROW())},
        {"GD:eq:GG", peqv(pseqc(rGROW(), rGROW()), pseqc(rGROW(), rDIV()))},
    });
}

NamedPreds axiomsRSTET() {
    return rows({
        {"RS:imp:G", pimp(rRSTET(), rGROW())},
        {"RS-RS:eq:RS", peqv(pseqc(rRSTET(), rRSTET()), rRSTET())},
        {"RS-G:eq:G", peqv(pseqc(rRSTET(), rGROW()), rGROW())},
        {"G-RS:eq:G", peqv(pseqc(rGROW(), rRSTET()), rGROW())},
        {"D-RS:eq:D", peqv(pseqc(rDIV(), rRSTET()), rDIV())},
    });
}

// STET implies RSTET, and sequencing it before or after GROW changes nothing. After DIV it is
// absorbed.
NamedPreds axiomsSTET() {
    return rows({
        {"S:imp:G", pimp(rSTET(), rGROW())},
        {"S:imp:RS", pimp(rSTET(), rRSTET())},
        {"SS:eq:S", peqv(pseqc(rSTET(), rSTET()), rSTET())},
        {"SG:eq:G", peqv(pseqc(rSTET(), rGROW()), rGROW())},
        {"GS:eq:G", peqv(pseqc(rGROW(), rSTET()), rGROW())},
        {"DS:eq:D", peqv(pseqc(rDIV(), rSTET()), rDIV())},
    });
}

NamedPreds axiomsII() {
    return rows({
        {"IIII:eq:II", peqv(pseqc(rII(), rII()), rII())},
        {"II:imp:G", pimp(rII(), rGROW())},
    });
}

NamedPreds theoremsII() {
    return rows({
        {"nok-II:eq:DIV", peqv(pand(Pred::Not{Ok::pred}, rII()), rDIV())},
        {"DIV;II:eq:DIV", peqv(pseqc(rDIV(), rII()), rDIV())},
        {"II;DIV:eq:DIV", peqv(pseqc(rII(), rDIV()), rDIV())},
    });
}

// The groups are appended in this order: 1, 5, 5, 6 and 2 rows, 19 in all. That order is also the
// merge order of the laws.
NamedPreds axioms() {
    return append(append(append(append(axiomsGROW(), axiomsDIV()), axiomsRSTET()), axiomsSTET()), axiomsII());
}

// Entered one by one with lupdate into the empty table, each with SCtrue.
Trie<Law> conjectureTable(const NamedPreds& named) {
    std::vector<TrieEntry<Law>> out;
    for (const auto& [n, p] : named) out.emplace_back(n, trivSC(p));
    return lupdate(Trie<Law>{}, TrieEntries<Law>(std::move(out)));
}

Theory finish(const Theory& t) { return buildLangDefinitions(markTheoryDeps(t)); }

}  // namespace

Theory makeRAlgAxProofContext() {
    Theory th = nmdNullPrfCtxt("RAlgAxioms");
    // GROW, RSTET and STET are defined as themselves, so they stay names without a body and are
    // known only through the laws. DIV and II have real bodies built from them.
    th.preds = plupdate(Trie<Pred>{}, List<std::pair<Pred, Pred>>{
                                          {rGROW(), rGROW()},
                                          {rDIV(), pand(Pred::Not{Ok::pred}, rGROW())},
                                          {rRSTET(), rRSTET()},
                                          {rSTET(), rSTET()},
                                          {rII(), por(rDIV(), pand(Ok::predD, rSTET()))},
                                      });
    // Joined from the left: ((l1 ~:~ l2) ~:~ l3) ~:~ ...
    LawTable laws;
    // The first law table is taken as it is, so the merge chain starts from a real law and not
    // from an empty table; 19 rows give 18 merges.
    bool first = true;
    for (const auto& np : axioms()) {
        LawTable one = freelaw(np.first, np.second);
        laws = first ? one : lawMerge(laws, one);
        first = false;
    }
    th.laws = laws;
    th.conjectures = conjectureTable(theoremsII());
    return finish(th);
}

Theory makeRAlgCjProofContext() {
    Theory th = nmdNullPrfCtxt("RAlgConjs");
    // No predicate gets a definition here, so the names in the 22 conjectures (19 axioms and 3
    // theorems) have no body in this theory.
    th.preds = plupdate(Trie<Pred>{}, List<std::pair<Pred, Pred>>{});
    th.conjectures = conjectureTable(append(axioms(), theoremsII()));
    return finish(th);
}

const Theory& rAlgAxProofContext() {
    static const Theory th = makeRAlgAxProofContext();
    return th;
}

const Theory& rAlgCjProofContext() {
    static const Theory th = makeRAlgCjProofContext();
    return th;
}

}  // namespace pel
