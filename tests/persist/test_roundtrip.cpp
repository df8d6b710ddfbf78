/*
 * Generates or builds a value, writes it to text, reads the text back and compares the result with
 * what the reader is expected to return. The expected side is mostly Norm{}(v) rather than v,
 * since the text does not carry everything a value holds. Each load gives a status r, with ok and
 * msg, and an optional value v. Generated values come from loops over seeds, built-in theories are
 * taken as they are, and the last test feeds cut and altered text to the theory readers, where a
 * failed read is an accepted outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoundTripGen.h"
#include "builtin/Logic.h"
#include "builtin/Mathematics.h"
#include "builtin/QW.h"
#include "builtin/R.h"
#include "builtin/RAlg.h"
#include "builtin/UTP.h"

namespace pel {
namespace {

using testgen::Gen;
using testgen::Norm;

// Tables compare by their entries: a trie read back may be shaped differently.
template <class V>
void expectSameTable(const Trie<V>& a, const Trie<V>& b, const char* what) {
    EXPECT_EQ(flattenTrie(a), flattenTrie(b)) << what;
}

// Callers pass the theory read back as a and the expected, normalised one as b. The checks are
// EXPECTs, so one run reports each field that differs instead of stopping at the first.
void expectSameTheory(const Theory& a, const Theory& b) {
    EXPECT_EQ(a.thryName, b.thryName);
    EXPECT_EQ(a.thrySeqNo, b.thrySeqNo);
    EXPECT_EQ(a.syntaxDeps, b.syntaxDeps);
    expectSameTable(a.typedefs, b.typedefs, "typedefs");
    expectSameTable(a.consts, b.consts, "consts");
    expectSameTable(a.exprs, b.exprs, "exprs");
    expectSameTable(a.preds, b.preds, "preds");
    expectSameTable(a.obs, b.obs, "obs");
    expectSameTable(a.precs, b.precs, "precs");
    expectSameTable(a.lang, b.lang, "lang");
    expectSameTable(a.types, b.types, "types");
    EXPECT_EQ(a.laws, b.laws);
    expectSameTable(a.conjectures, b.conjectures, "conjectures");
    expectSameTable(a.theorems, b.theorems, "theorems");
    EXPECT_EQ(a.modified, b.modified);
    EXPECT_EQ(a.proofDeps, b.proofDeps);
    expectSameTable(a.langDefs, b.langDefs, "langDefs");
}

// The load function is passed in, so one check serves several pairs of dump and load. The ASSERT
// keeps a failed read from dereferencing an empty v; it leaves just this helper, so the calling
// test goes on with its next value or seed.
template <class T, class L>
void expectRoundTrip(const T& v, const std::string& text, L&& load) {
    const auto back = load(text);
    ASSERT_TRUE(back.r.ok) << back.r.msg << "\n" << text;
    EXPECT_EQ(*back.v, Norm{}(v)) << text;
}

TEST(RoundTrip, Terms) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        Gen g(seed);
        const Pred p = g.pred(4);
        expectRoundTrip(p, dumpPred(p), loadPred);
        const Expr e = g.expr(4);
        expectRoundTrip(e, dumpExpr(e), loadExpr);
        const Type t = g.type(3);
        const auto tb = loadIt(popType, exportIt(exportType, t));
        ASSERT_TRUE(tb.r.ok) << tb.r.msg;
        EXPECT_EQ(*tb.v, Norm{}(t));
        // Side conditions and quantifier lists are expected back exactly as generated, without
        // Norm.
        const SideCond sc = g.sidecond(2);
        const auto sb = loadSC(dumpSC(sc));
        ASSERT_TRUE(sb.r.ok) << sb.r.msg;
        EXPECT_EQ(*sb.v, sc);
        const QVars q = g.qvars();
        EXPECT_EQ(*loadQuant(dumpQuant(q)).v, q);
    }
}

TEST(RoundTrip, LawsAndTables) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        Gen g(seed);
        const LawTable lt = g.lawTable(3);
        const auto lb = loadLawTable(dumpLawTable(lt));
        ASSERT_TRUE(lb.r.ok) << lb.r.msg;
        // The expected table is rebuilt law by law: Norm is applied to the law, while names and
        // their order stay as in lt.
        std::vector<NamedLaw> want;
        for (const auto& [n, l] : lt) want.emplace_back(n, Norm{}(l));
        EXPECT_EQ(*lb.v, LawTable(std::move(want)));
        const Trie<Law> conj = g.table<Law>([&] { return g.law(2); });
        const auto cb = loadLT(dumpLT(conj));
        ASSERT_TRUE(cb.r.ok) << cb.r.msg;
        expectSameTable(*cb.v, tmap(Norm{}, conj), "conjectures");
        const Binding b = g.binding();
        const auto bb = loadIt(popB, exportIt(exportB, b));
        ASSERT_TRUE(bb.r.ok) << bb.r.msg;
        EXPECT_EQ(*bb.v, Norm{}(b));
    }
}

TEST(RoundTrip, Proofs) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        Gen g(seed);
        const Proof p = g.proof(3);
        expectRoundTrip(p, dumpPF(p), loadPF);
        const Strategy s = g.strategy(2);
        expectRoundTrip(s, dumpSG(s), loadSG);
        const Inference i = g.inference();
        expectRoundTrip(i, dumpIF(i), loadIF);
    }
}

TEST(RoundTrip, Theories) {
    std::size_t bytes = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        Gen g(seed);
        const Theory t = g.theory(3);
        const std::string text = dumpPX(t);
        bytes += text.size();
        const auto back = loadPX(text);
        ASSERT_TRUE(back.r.ok) << back.r.msg;
        expectSameTheory(*back.v, Norm{}(t));
        const ProofBundle b{g.proof(2), {g.theory(2), g.theory(1)}};
        const auto bb = loadPLT(dumpPLT(b));
        ASSERT_TRUE(bb.r.ok) << bb.r.msg;
        EXPECT_EQ(bb.v->first, Norm{}(b.first));
        ASSERT_EQ(bb.v->second.size(), 2u);
        expectSameTheory(bb.v->second[0], Norm{}(b.second[0]));
        expectSameTheory(bb.v->second[1], Norm{}(b.second[1]));
    }
    // Over 60 seeds this needs an average above 833 bytes per theory, so a generator that shrank
    // to near-empty theories would fail here instead of passing unnoticed.
    EXPECT_GT(bytes, 50000u);   // the generated theories are not trivial
}

TEST(RoundTrip, BuiltInLawGroups) {
    Theory t = nmdNullPrfCtxt("Logic");
    t.laws = makeLogicLawTable();
    const auto back = loadPX(dumpPX(t));
    ASSERT_TRUE(back.r.ok) << back.r.msg;
    expectSameTheory(*back.v, Norm{}(t));
    Theory q = nmdNullPrfCtxt("QWLogic");
    q.laws = makeQwLogicLawTable();
    const auto qb = loadPX(dumpPX(q));
    ASSERT_TRUE(qb.r.ok) << qb.r.msg;
    expectSameTheory(*qb.v, Norm{}(q));
}

// Every built-in theory, with its tables, laws, conjectures and proofs.
TEST(RoundTrip, BuiltInTheories) {
    const std::vector<Theory> all{makeLogicProofContext(), makeTheoryEquality(),     makeTheoryArithmetic(),
                                  makeTheorySets(),        makeTheoryLists(),        makeTheory7QC52Lists(),
                                  makeQw3001ProofContext(), makeQwFullProofContext(), makeQwLogicProofContext(),
                                  makeQwLogicAllProofContext(), makeRProofContext(), makeRAlgAxProofContext(),
                                  makeRAlgCjProofContext(), makeUtpProofContext(),   makeXyzProofContext()};
    for (const Theory& t : all) {
        SCOPED_TRACE(t.thryName);
        const std::string text = dumpPX(t);
        const auto back = loadPX(text);
        ASSERT_TRUE(back.r.ok) << back.r.msg;
        expectSameTheory(*back.v, Norm{}(t));
        // Written again, the same text: a fixed point, observation types included.
        EXPECT_EQ(dumpPX(*back.v), text);
        // Both sides have now been through the reader, so they are compared directly, without
        // Norm.
        const auto again = loadPX(dumpPX(*back.v));
        ASSERT_TRUE(again.r.ok) << again.r.msg;
        EXPECT_EQ(again.v->laws, back.v->laws);
        EXPECT_EQ(flattenTrie(again.v->conjectures), flattenTrie(back.v->conjectures));
    }
}

// A saved theory cut after each token, and bytes of it changed: every read
// gives a value or a failure.
TEST(Damage, EveryCutAndMutationReadsOrFails) {
    Gen g(7);
    const Theory t = g.theory(2);
    const std::string text = dumpPX(t);
    std::size_t cuts = 0;
    // The bound includes text.size(), so the uncut text is read too. White space inside strings is
    // written as escapes such as &32;, so a plain space or line break marks the end of a token.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ' && text[i] != '\n') continue;
        const auto r = loadPX(text.substr(0, i));
        // Only the whole text (its last token "!@" included) builds the theory.
        if (i + 1 < text.size()) {
            // A build token ends its line, so the cut at i = size - 1 loses just the final line
            // break and still holds each token; that is why it is exempt.
            EXPECT_FALSE(r.r.ok) << i;
        }
        (void)loadPLT(text.substr(0, i));
        ++cuts;
    }
    EXPECT_GT(cuts, 50u);
    std::mt19937 rng(20261216);
    for (int k = 0; k < 1500; ++k) {
        std::string m = text;
        // One to four edits per round; the count is drawn once, in the loop's initialiser. The
        // text is far longer than four bytes, so erasing cannot empty m and m.size() - 1 stays a
        // valid index.
        for (int j = std::uniform_int_distribution<int>(1, 4)(rng); j > 0; --j) {
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, m.size() - 1)(rng);
            switch (rng() % 3) {
            case 0: m[at] = static_cast<char>(rng() % 256); break;
            case 1: m.erase(at, 1); break;
            default: m.insert(at, 1, "^!.v&;- 0123456789$TF"[rng() % 21]); break;
            }
        }
        const auto r = loadPX(m);
        // Damaged text may still be valid, so success is not prescribed; what must hold is that a
        // value is present exactly when ok is set.
        EXPECT_EQ(r.r.ok, r.v.has_value());
        (void)loadPLT(m);
    }
}

}  // namespace
}  // namespace pel
