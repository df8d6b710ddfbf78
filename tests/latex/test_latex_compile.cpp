// The exported LaTeX compiles with pdflatex and the export's style file.
#include <gtest/gtest.h>

#include "ExportFixtures.h"
#include "PdfLaTeX.h"
#include "builtin/Logic.h"
#include "builtin/Mathematics.h"
#include "builtin/QW.h"
#include "builtin/R.h"
#include "builtin/RAlg.h"
#include "builtin/UTP.h"
#include "latex/export/LaTeXTest.h"
#include "latex/export/PrettyContext.h"
#include "latex/export/PrettyProof.h"
#include "latex/export/PrettyTheory.h"

namespace pel {
namespace {

using namespace ptest;

// A failed compilation is recorded with EXPECT, not ASSERT, so a caller that loops over several
// theories still reaches the later ones. The label in what tells which body failed.
void expectCompiles(const std::string& what, const std::string& body) {
    const test::LaTeXRun r = test::compileWithPdfLaTeX(body);
    EXPECT_TRUE(r.ok) << what << ": " << r.message;
}

// The printer gets two precedence tables, the theory's own ahead of the root theory's, together
// with the default layout.
std::string theoryText(const Theory& t) {
    return pprint_proofcontext(List<Trie<Precs>>{t.precs, rootTheory().precs}, defaultLaTeXLayout(), t);
}

TEST(LaTeXCompile, TestTheory) { expectCompiles("LaTeX-Test", theoryText(ltxTestTheory())); }

TEST(LaTeXCompile, FixtureTheoryWithEveryFormAndName) {
    expectCompiles("fixture theory", theoryText(exportFixtureTheory()));
}

TEST(LaTeXCompile, ProofsOfEveryStrategy) {
    LaTeXLayout shown = defaultLaTeXLayout();
    shown.wantBindings = true;
    std::string body;
    for (const NamedProof& p : fixtureProofs()) {
        // Each proof is printed twice, without and with bindings. The cast gives both list
        // elements the type const LaTeXLayout*; without it the braced list would mix pointer types
        // and the loop would not compile.
        for (const LaTeXLayout* l : {&defaultLaTeXLayout(), &static_cast<const LaTeXLayout&>(shown)})
            body += pprint_proof(fixtureHypotheses(), {exportFixtureTheory().precs}, *l, p.proof) + "\n\n";
    }
    // The proofs are joined by blank lines and compiled in one go, so a failure names the whole
    // batch and not a single proof.
    expectCompiles("proofs", body);
}

// Every operator name the layout's lookup knows (its ASCII names; the LaTeX
// texts among its keys are no operator names), as an operator and as a name.
TEST(LaTeXCompile, EveryOperatorOfTheLookup) {
    std::vector<std::pair<std::string, Expr>> rows;
    for (const auto& [op, name] : flattenTrie(opMacroLookup(defaultLaTeXLayout()).table)) {
        if (op.starts_with("\\")) continue;
        // The number is taken once per operator, before its three rows are added, so they share
        // it: the first operator gives b100, f100 and v100, the next b103, f103 and v103. The
        // names therefore never collide as keys of the trie built below.
        const std::string n = std::to_string(rows.size() + 100);
        rows.emplace_back("b" + n, Expr::Bin{op, 1, Expr::Var{"a"}, Expr::Var{"b"}});
        rows.emplace_back("f" + n, Expr::App{op, Expr::Var{"a"}});
        rows.emplace_back("v" + n, Expr::Var{op});
    }
    Theory t = nmdNullPrfCtxt("ops");
    t.exprs = lbuild(TrieEntries<Expr>(rows));
    expectCompiles("operators", theoryText(t));
}

TEST(LaTeXCompile, BuiltinTheories) {
    const std::vector<const Theory*> all{
        &logicProofContext(),  &qw3001ProofContext(), &qwFullProofContext(),  &qwLogicProofContext(),
        &qwLogicAllProofContext(), &theoryEquality(), &theoryArithmetic(),   &theorySets(),
        &theoryLists(),        &theory7QC52Lists(),   &utpProofContext(),     &xyzProofContext(),
        &rProofContext(),      &rAlgAxProofContext(), &rAlgCjProofContext(),
    };
    // The theory's own name is the label, so a failure can be traced to one entry of the list.
    for (const Theory* t : all) expectCompiles(t->thryName, theoryText(*t));
}

}  // namespace
}  // namespace pel
