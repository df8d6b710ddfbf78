// The theory printer and the test theory "LaTeX-Test".
#include <gtest/gtest.h>

#include "PrettyTestUtil.h"
#include "latex/export/LaTeXTest.h"
#include "latex/export/PrettyRender.h"
#include "latex/export/PrettyTheory.h"

namespace pel {
namespace {

using namespace ptest;

// The printer takes its precedences from this argument and not from the theory, so the tests can
// leave it empty even when a theory has its own.
const PrecTables kNoPrecs{};

// Prints a whole theory under the default layout. A test that needs another line length calls the
// handlers directly with its own layout.
std::string exported(const Theory& t) { return pprint_proofcontext(kNoPrecs, defaultLaTeXLayout(), t); }

TEST(TheoryPrinter, EmptyTheoryIsItsThreeLines) {
    Theory t = nmdNullPrfCtxt("Logic");
    t.thrySeqNo = 12;
    // Precedences, syntax dependencies and language definitions never appear.
    t.precs = lbuild(TrieEntries<Precs>{{"+", Precs{40, Assoc::AssocLeft}}});
    t.syntaxDeps = Names{"_ROOT"};
    // Only the identification block is left, because a table without entries produces neither a
    // heading nor an empty environment.
    EXPECT_EQ(exported(t), "\\begin{theoryid}\n\\theoryNameVersion{Logic}{12}\n\\end{theoryid}\n");
}

TEST(TheoryPrinter, TheValueAndTextOfLaTeXTest) {
    const Theory& t = ltxTestTheory();
    // Repeated calls return the same object, and the next check shows that it still equals a
    // freshly built theory.
    EXPECT_EQ(&t, &ltxTestTheory());
    EXPECT_EQ(t, makeLtxTestTheory());
    EXPECT_EQ(t.thryName, "LaTeX-Test");
    EXPECT_EQ(t.thrySeqNo, 99);
    EXPECT_EQ(t.modified, ModLevel::Transient);
    EXPECT_TRUE(t.syntaxDeps.empty() && t.laws.empty() && t.proofDeps.empty());
    // These counts match the rows of the text expected below: 2 + 2 + 2 + 3 + 4 = 13 entries in
    // five sections. The tables found empty here have no section there.
    EXPECT_EQ(flattenTrie(t.typedefs).size(), 2u);
    EXPECT_EQ(flattenTrie(t.consts).size(), 2u);
    EXPECT_EQ(flattenTrie(t.exprs).size(), 2u);
    EXPECT_EQ(flattenTrie(t.preds).size(), 3u);
    EXPECT_EQ(flattenTrie(t.types).size(), 4u);
    EXPECT_TRUE(flattenTrie(t.obs).empty() && flattenTrie(t.precs).empty() && flattenTrie(t.conjectures).empty() &&
                flattenTrie(t.theorems).empty());
    // A function from a pair of sequences to a sequence. In the text below the product on the left
    // of \fun is put in parentheses, while the plain sequence argument of len is not.
    EXPECT_EQ(tlookup(t.types, "++"),
              std::optional<Type>(Type::Tfun{Type::Tprod{{Type::Tseq{Type::Tvar{"t"}}, Type::Tseq{Type::Tvar{"t"}}}},
                                             Type::Tseq{Type::Tvar{"t"}}}));
    EXPECT_EQ(tlookup(t.preds, "P3"), std::optional<Pred>(Pred::Not{Pred::Pvar{"P1"}}));
    // Rows come out in key order, which puts ++ before the letters. The first row of a section has
    // no prefix and each later one starts with the LaTeX row break, so no break is left dangling
    // before \end. Types are joined to their names by a colon, definitions by \defs.
    EXPECT_EQ(exported(t),
              "\\begin{theoryid}\n"
              "\\theoryNameVersion{LaTeX-Test}{99}\n"
              "\\end{theoryid}\n"
              "typedefs \n\\begin{typedefs}\n"
              "Char & \\defs &\\num \n"
              "\\\\ String & \\defs &\\seq Char\n"
              "\\end{typedefs}\n"
              "consts \n\\begin{consts}\n"
              "k & \\defs &99 \n"
              "\\\\ nil & \\defs &\\langle \\rangle \n"
              "\\end{consts}\n"
              "exprs \n\\begin{exprs}\n"
              "applic & \\defs &f (a )\n"
              "\\\\ single & \\defs &\\{x \\}\n"
              "\\end{exprs}\n"
              "preds \n\\begin{preds}\n"
              "P1 & \\defs &b \n"
              "\\\\ P2 & \\defs &\\Defd (f )\n"
              "\\\\ P3 & \\defs &\\lnot P1 \n"
              "\\end{preds}\n"
              "types \n\\begin{types}\n"
              "++ & : &(\\seq t\\cross \\seq t)\\fun \\seq t\n"
              "\\\\ k & : &\\num \n"
              "\\\\ len & : &\\seq t\\fun \\num \n"
              "\\\\ nil & : &\\seq t\n"
              "\\end{types}\n");
}

TEST(TheoryPrinter, LawsAndConjectures) {
    Theory t = nmdNullPrfCtxt("T");
    const Law withSide{Pred::Pvar{"P"}, SideCond::SCisCond{MType::PredM, "P"}};
    // A LawTable is a list and not a trie: both laws named a_b$ survive and print in the order
    // given. The first one's side condition does not show up in the output.
    t.laws = LawTable{{"a_b$", withSide}, {"a_b$", Law{Pred::TRUE{}, SideCond::SCtrue{}}}};
    t.conjectures = lbuild(TrieEntries<Law>{{"c1", Law{Pred::FALSE{}, SideCond::SCtrue{}}}});
    // Names of laws and conjectures are wrapped in \mbox with their special characters escaped, so
    // a_b$ becomes a\_b\$.
    EXPECT_EQ(exported(t),
              "\\begin{theoryid}\n\\theoryNameVersion{T}{0}\n\\end{theoryid}\n"
              "laws \n\\begin{laws}\n"
              "\\mbox{a\\_b\\$} & \\names &P \n"
              "\\\\ \\mbox{a\\_b\\$} & \\names &True\n"
              "\\end{laws}\n"
              "conjectures \n\\begin{conjectures}\n"
              "\\mbox{c1} & \\names &False\n"
              "\\end{conjectures}\n");
}

TEST(TheoryPrinter, EntryLineLength) {
    // The room left for an entry shrinks by one for each character of its name: 38 + 3 and 31 + 10
    // both give 41.
    EXPECT_EQ(entryLineLength(defaultLaTeXLayout(), "abc"), 38);
    EXPECT_EQ(entryLineLength(defaultLaTeXLayout(), "abcdefghij"), 31);
}

// Five conjuncts of width 9 against 40: the third would end at 45.
TEST(TheoryPrinter, PredicateBrokenAgainstTheLineLength) {
    LaTeXLayout l = defaultLaTeXLayout();
    l.lineLength = 40;
    std::vector<Pred> ps;
    for (const char* n : {"AAAAAAAAA", "BBBBBBBBB", "CCCCCCCCC", "DDDDDDDDD", "EEEEEEEEE"}) ps.push_back(Pred::Pvar{n});
    const ISeq d = pcpredHandler(kNoPrecs, l, Pred::And{List<Pred>(std::move(ps))});
    // The operator stays at the end of the broken line and the continuation opens with the row
    // break and its alignment marks. The remaining three conjuncts then share one line.
    EXPECT_EQ(iDisplay(d), "AAAAAAAAA \\land BBBBBBBBB \\land \n\\\\&&  CCCCCCCCC \\land DDDDDDDDD \\land EEEEEEEEE ");
    EXPECT_DOC(pclawHandler(kNoPrecs, l, Law{Pred::TRUE{}, SideCond::SCtrue{}}), T(P_TRUE));
}

TEST(TheoryPrinter, HypothesesBlock) {
    EXPECT_TRUE(toISeq_Hyps(kNoPrecs, defaultLaTeXLayout(), {}).empty());
    // An empty list gives nothing at all, but a list holding one empty table still gives the
    // heading.
    const ISeqs none = toISeq_Hyps(kNoPrecs, defaultLaTeXLayout(), List<LawTable>{LawTable{}});
    ASSERT_EQ(none.size(), 4u);
    EXPECT_EQ(iDisplay(iConcat(none)), "\nHypotheses \n");
    const LawTable two{{"h1", Law{Pred::TRUE{}, SideCond::SCtrue{}}}, {"h2", Law{Pred::FALSE{}, SideCond::SCtrue{}}}};
    const ISeqs block = toISeq_Hyps(kNoPrecs, defaultLaTeXLayout(), List<LawTable>{two});
    // Unlike in the theory printer, hypothesis names appear here without an \mbox around them.
    EXPECT_EQ(iDisplay(iConcat(block)),
              "\nHypotheses \nlaws \n\\begin{laws}\nh1 & \\names &True\n\\\\ h2 & \\names &False\n\\end{laws}\n");
}

// A law nested as deep as the readers admit prints, breaks and renders.
TEST(TheoryPrinter, DeepLaw) {
    Pred p = Pred::Pvar{"P"};
    // Each pass puts the previous predicate on the left of a new conjunction, so the nesting grows
    // by one level per step.
    for (int i = 0; i < kMaxTermDepth; ++i) p = Pred::And{{p, Pred::Pvar{"Q"}}};
    Theory t = nmdNullPrfCtxt("Deep");
    t.laws = LawTable{{"deep", Law{p, SideCond::SCtrue{}}}};
    const std::string text = exported(t);
    // The full text would be too long to spell out, so two fragments stand for it: the start of
    // the law's row and at least one line break inside the predicate.
    EXPECT_NE(text.find("\\mbox{deep} & \\names &"), std::string::npos);
    EXPECT_NE(text.find("\\\\&& "), std::string::npos);
}

}  // namespace
}  // namespace pel
