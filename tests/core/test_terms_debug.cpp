/*
 * Pins down the exact text of the debug dumps, including line breaks, indentation and trailing
 * spaces. Each tree node begins its own line with a newline followed by its indentation, and
 * children are printed one level deeper, so the dump of a term is its heading joined to the dumps
 * of its parts. The two large tables walk the sample terms and compare each with a literal at the
 * same index. Later tests cover focused terms, whose path and context are printed as well, then
 * substitutions, pairs, and the tracing functions that write to standard error and hand back their
 * value.
 */
#include "core/Debug.h"

#include <gtest/gtest.h>

#include "test_terms_util.h"

namespace pel {
namespace {

using namespace testterms;

TEST(TermsDebug, LayoutAndInlinePieces) {
    EXPECT_EQ(hdr(0), "\n");
    EXPECT_EQ(hdr(2), "\n  ");
    // A negative indentation acts like zero: just the newline, with no spaces.
    EXPECT_EQ(hdr(-3), "\n");
    EXPECT_EQ(dbgNameList({}), "[]");
    // Quotes and backslashes escaped; other characters outside printable
    // ASCII as a backslash and the decimal code point (a stray byte as its
    // value).
    EXPECT_EQ(dbgNameList(Names{"a\"b", "c\\d", "\xC3\xA9", "t\tx", "\xFF"}),
              "[\"a\\\"b\",\"c\\\\d\",\"\\233\",\"t\\9x\",\"\\255\"]");
    // The context prints as the polarity and then one bracketed list for each group of names, so
    // an empty group still shows as [] and differs from having no groups.
    EXPECT_EQ(dbgFocusCtxt(FocusCtxt{Polarity::Pos, List<Names>{Names{"x"}, Names{}}}), "(+ve,[[\"x\"],[]])");
    EXPECT_EQ(dbgFocusCtxt(nullCtxt), "(+ve,[])");
    EXPECT_EQ(dbgFocusCtxt(FocusCtxt{Polarity::Mxd, {}}), "(mxd,[])");
}

TEST(TermsDebug, Types) {
    EXPECT_EQ(debugTshow(Type::Tarb{}), "\nTARB");
    EXPECT_EQ(dbgTshow(3, Type::Z{}), "\n   TINT");
    // Nesting shows as one extra space per level: TFUN at 0, TPROD at 1, TSET at 2 and the TBOOL
    // inside it at 3.
    EXPECT_EQ(debugTshow(Type::Tfun{Type::Tvar{"a"}, Type::Tprod{List<Type>{Type::Z{}, Type::Tset{Type::B{}}}}}),
              "\nTFUN\n TVAR a\n TPROD\n  TINT\n  TSET\n   TBOOL");
    // Variants become CONS lines one level below the free type, and their argument types sit one
    // level below that. Red has no arguments and so no child lines.
    Type colour = Type::Tfree{"Colour", List<Variant>{Variant{"Red", {}}, Variant{"Mix", List<Type>{Type::Z{}, Type::Z{}}}}};
    EXPECT_EQ(debugTshow(colour), "\nTFREE Colour\n CONS Red\n CONS Mix\n  TINT\n  TINT");
    EXPECT_EQ(dbgFshow(2, Variant{"Red", {}}), "\n  CONS Red");
    EXPECT_EQ(debugTshow(Type::Tprod{}), "\nTPROD");
    EXPECT_EQ(debugTshow(Type::Tfree{"E", {}}), "\nTFREE E");
    EXPECT_EQ(dbgTshow(1, Type::Terror{"oops", Type::Tarb{}}), "\n TERROR oops\n  TARB");
    EXPECT_EQ(debugTshow(Type::Tmap{Type::Tseq{Type::Tenv{}}, Type::Tpfun{Type::Tseqp{Type::Z{}}, Type::B{}}}),
              "\nTMAP\n TSEQ\n  TENV\n TPFUN\n  TSEQP\n   TINT\n  TBOOL");
    EXPECT_EQ(dshow(Type(Type::B{})), "\nTBOOL");
}

TEST(TermsDebug, QuantifierListsAndSyntaxPieces) {
    EXPECT_EQ(debugQshow(qv({"x", "y"})), "QVARS [\"x\",\"y\"]");
    EXPECT_EQ(debugQshow(qv({}, {"lst"})), "QVARS [] REST:[\"lst\"]");
    // A quantifier list is written in line after its heading, so the indentation argument has no
    // effect on the text: 7 and 0 give the same result.
    EXPECT_EQ(dbgQshow(7, qv({"x"}, {"l"})), dbgQshow(0, qv({"x"}, {"l"})));
    EXPECT_EQ(dshow(qv({})), "QVARS []");
    EXPECT_EQ(dbgSSshow(1, SynSpec::SSNull{}), "\n SSNULL");
    EXPECT_EQ(dbgSSshow(0, SynSpec::SSTok{"=|"}), "\nSSTOK =|");
    EXPECT_EQ(dbgSSshow(0, SynSpec::SSSep{";"}), "\nSSSEP ;");
}

TEST(TermsDebug, EveryExpressionForm) {
    // Rows must stay in the order of sampleExprs, since they are matched by index. Some spacing is
    // easy to lose when editing: ESUB is followed by a space before the line break, and SETC and
    // SEQC run straight into QVARS.
    const std::vector<std::string> want = {
        "\nT",
        "\nF",
        "\nNUM -7",
        "\nVAR v",
        "\nPROD\n VAR x\n VAR y",
        "\nAPP f\n VAR x",
        "\nBIN 250 +\n VAR x\n VAR y",
        "\nEQUAL\n VAR y\n VAR z",
        "\nSET\n VAR z",
        "\nSETCQVARS [\"x\"]\n PVAR 'A'\n VAR y",
        "\nSEQ\n VAR x\n VAR z",
        "\nSEQCQVARS [\"i\"] REST:[\"is\"]\n PVAR 'B'\n VAR z",
        "\nMAP\n DOM\n  VAR x\n RNG\n  VAR y\n DOM\n  VAR z\n RNG\n  VAR x",
        "\nCOND\n PVAR 'A'\n VAR x\n VAR y",
        "\nBUILD mk\n VAR y",
        "\nTHE QVARS [\"t\"]\n PVAR 'A'\n PVAR 'B'",
        "\nEVAR e",
        "\nEABS QVARS [\"x\"]\n VAR z",
        "\nESUB \n E-SUBSTN@3\n  SINGLE\n   x  |->\n      VAR y\n  MULTI\n   ls  |->\n      VAR z\n VAR x",
        "\nEERROR bad",
    };
    const auto es = sampleExprs();
    // A fatal check, because the loop indexes want with positions taken from es; a length mismatch
    // must end the test before that.
    ASSERT_EQ(es.size(), want.size());
    for (std::size_t i = 0; i < es.size(); ++i) {
        EXPECT_EQ(debugEshow(es[i]), want[i]) << "form " << i;
        EXPECT_EQ(dshow(es[i]), want[i]);
    }
    // Empty lists give no child lines.
    EXPECT_EQ(debugEshow(Expr::Build{"nil", {}}), "\nBUILD nil");
    EXPECT_EQ(debugEshow(Expr::Map{}), "\nMAP");
    // The focused expression goes to indentation 0; the path reads top down.
    EXPECT_EQ(dbgEshow(3, Expr::Efocus{Expr::T{}, {}}), "\n   EFOCUS@[]\nT");
    Expr parent = Expr::Prod{List<Expr>{var("a"), var("b")}};
    // Ancestors are stored nearest first, with positions 1 and then 4, but the path is printed
    // from the root down, giving [4,1].
    EXPECT_EQ(dbgEshow(1, Expr::Efocus{Expr::App{"f", var("a")},
                                       List<EAncestor>{EAncestor{parent, 1}, EAncestor{parent, 4}}}),
              "\n EFOCUS@[4,1]\nAPP f\n VAR a");
}

TEST(TermsDebug, EveryPredicateForm) {
    // Matched by index with samplePreds. The LANG entry is two adjacent string literals that join
    // into one, so a comma between them would add a row and make the size check fail. OBS, DEFD
    // and TYPEOF keep a space before the line break.
    const std::vector<std::string> want = {
        "\nTRUE",
        "\nFALSE",
        "\nOBS \n TINT\n VAR x",
        "\nDEFD \n TBOOL\n VAR y",
        "\nTYPEOF \n TARB\n VAR x\n TINT",
        "\nNOT\n PVAR 'A'",
        "\nAND\n PVAR 'A'\n PVAR 'B'\n PVAR 'C'",
        "\nOR\n PVAR 'A'\n PVAR 'B'",
        "\nIMP\n PVAR 'A'\n PVAR 'B'",
        "\nEQV\n PVAR 'B'\n PVAR 'A'",
        "\nFORALL QVARS [\"x\"] REST:[\"l\"]\n PVAR 'A'\n PVAR 'B'",
        "\nEXISTS QVARS [\"y\"]\n TRUE\n PVAR 'B'",
        "\nEXISTS1 QVARS [\"z\"]\n PVAR 'C'\n PVAR 'A'",
        "\nUNIV\n PVAR 'C'",
        "\nSUB\n E-SUBSTN@2\n  SINGLE\n   x  |->\n      VAR y\n  MULTI\n   l  |->\n      VAR x\n PVAR 'A'",
        "\nPVAR 'P'",
        "\nIF\n PVAR 'A'\n PVAR 'B'\n PVAR 'C'",
        "\nNDC\n PVAR 'A'\n PVAR 'C'",
        "\nRFDBY\n PVAR 'C'\n PVAR 'B'",
        "\nLANG L 150\n LVAR v\n LLIST\n  LPRED\n   PVAR 'A'\n  LTYPE\n   TINT\n LEXPR\n  VAR x"
        "\n SSTOK <\n SSNULL\n SSSEP ,\n SSTOK ;\n SSTOK >",
        "\nPSET\n PVAR 'A'\n PVAR 'C'",
        "\nPSETC[Q]\n PVAR 'A'\n PVAR 'B'",
        "\nPFORALL[Q,R]\n PVAR 'C'",
        "\nPEXISTS[S]\n PVAR 'A'",
        "\nPSUB\n P-SUBSTN@1\n  SINGLE\n   P  |->\n      PVAR 'A'\n  MULTI\n   Ps  |->\n      PVAR 'C'\n PVAR 'B'",
        "\nPEABS e\n PVAR 'A'",
        "\nPPABS X\n PVAR 'B'",
        "\nPAPP\n PVAR 'A'\n PVAR 'C'",
        "\nPERROR oops",
    };
    const auto ps = samplePreds();
    ASSERT_EQ(ps.size(), want.size());
    for (std::size_t i = 0; i < ps.size(); ++i) {
        EXPECT_EQ(dbgPshow(0, ps[i]), want[i]) << "form " << i;
        EXPECT_EQ(dshow(ps[i]), want[i]);
    }
    Pred ex = Pred::And{List<Pred>{pvar("P"), Pred::Not{pvar("Q")}}};
    EXPECT_EQ(dbgPshow(0, ex), "\nAND\n PVAR 'P'\n NOT\n  PVAR 'Q'");
    // The starting indentation shifts the whole tree: with 8, AND has eight spaces, its operands
    // nine and the operand of NOT ten.
    EXPECT_EQ(dbgPshow(8, ex), "\n        AND\n         PVAR 'P'\n         NOT\n          PVAR 'Q'");
    EXPECT_EQ(dbgPshow(8, Pred::TRUE{}), "\n        TRUE");
    EXPECT_EQ(dbgPshow(0, Pred::And{}), "\nAND");
    // With no elements and no pieces only the heading line is left: the name and then the
    // precedence.
    EXPECT_EQ(dbgPshow(0, Pred::Lang{"E", 0, {}, {}}), "\nLANG E 0");
    EXPECT_EQ(dbgPshow(0, Pred::Pforall{{}, pvar("P")}), "\nPFORALL[]\n PVAR 'P'");
    // A focus inside a tree: path, context, then the focused predicate deeper.
    EXPECT_EQ(dbgPshow(1, Pred::Pfocus{nullCtxt, pvar("P"), {}}), "\n PFOCUS@[]|(+ve,[])\n  PVAR 'P'");
    Pred root = Pred::Not{Pred::And{List<Pred>{pvar("P"), pvar("Q")}}};
    Pred parent = Pred::And{List<Pred>{pvar("P"), pvar("Q")}};
    FocusCtxt inner{Polarity::Neg, List<Names>{Names{"x"}, Names{}}};
    // The path from the root is operand 1 of Not and then operand 2 of And. It is stored the other
    // way round, nearest parent first, and the dump reverses it to [1,2]. The context printed is
    // that of the focus itself, not one held by an ancestor.
    Pred focused = Pred::Pfocus{inner, pvar("Q"),
                                List<PAncestor>{PAncestor{parent, 2, FocusCtxt{Polarity::Neg, List<Names>{Names{}}}},
                                                PAncestor{root, 1, nullCtxt}}};
    EXPECT_EQ(dbgPshow(0, focused), "\nPFOCUS@[1,2]|(-ve,[[\"x\"],[]])\n PVAR 'Q'");
}

TEST(TermsDebug, DebugTextOfAFocusedPredicate) {
    EXPECT_EQ(debugPshow(Pred::TRUE{}), "\nTRUE");
    // Without ancestors the heading says top-level, and the focused predicate itself is printed at
    // indentation 2.
    EXPECT_EQ(debugPshow(Pred::Pfocus{nullCtxt, Pred::Not{pvar("P")}, {}}),
              "FOCUSSED-PRED, top-level\n  NOT\n   PVAR 'P'");
    Pred parent = Pred::And{List<Pred>{pvar("P"), pvar("Q")}};
    Pred root = Pred::Not{parent};
    // Three ancestors give depth 3. The middle one is deliberately not a real parent of the first:
    // its name holds a quote and its context a backslash, which exercises both kinds of text.
    Pred focused = Pred::Pfocus{
        FocusCtxt{Polarity::Neg, List<Names>{Names{}, Names{}}}, pvar("Q"),
        List<PAncestor>{PAncestor{parent, 2, FocusCtxt{Polarity::Neg, List<Names>{Names{}}}},
                        PAncestor{Pred::Pvar{"R\""}, 1, FocusCtxt{Polarity::Pos, List<Names>{Names{"x\\"}}}},
                        PAncestor{root, 1, nullCtxt}}};
    // Unlike the dbgPshow path, this one keeps the stored order, nearest ancestor first, each as
    // name, position and context. The quote in the Pvar name is printed raw, while the name in the
    // context is escaped. The tree below is the outermost ancestor, so Q is seen in its place
    // inside the whole predicate.
    EXPECT_EQ(debugPshow(focused),
              "FOCUSSED-PRED, depth= 3\n And.2|(-ve,[[]]),Pvar-R\".1|(+ve,[[\"x\\\\\"]]),Not.1|(+ve,[])"
              "\n  NOT\n   AND\n    PVAR 'P'\n    PVAR 'Q'");
    EXPECT_EQ(dshow(focused), debugPshow(focused));
}

TEST(TermsDebug, SubstitutionsMapletsElements) {
    ESubst s{0, {{"x", var("y")}}, {{"lst", var("ms")}}};
    // Each replacement is indented three more than its variable: x stands at 2 and VAR y at 5.
    EXPECT_EQ(dbgESshow(0, s), "\nE-SUBSTN@0\n SINGLE\n  x  |->\n     VAR y\n MULTI\n  lst  |->\n     VAR ms");
    // The SINGLE and MULTI headings are printed even when there is nothing beneath them, and the
    // number after the @ is the marker, which may be negative as in the next case.
    EXPECT_EQ(dbgESshow(2, ESubst{}), "\n  E-SUBSTN@0\n   SINGLE\n   MULTI");
    EXPECT_EQ(dbgPSshow(0, PSubst{-1, {}, {}}), "\nP-SUBSTN@-1\n SINGLE\n MULTI");
    EXPECT_EQ(dbgSshow(dbgEshow, 4, List<std::pair<Name, Expr>>{}), "");
    EXPECT_EQ(dbgSshow(dbgEshow, 1, List<std::pair<Name, Expr>>{{"a", Expr::T{}}}), "\n a  |->\n    T");
    // A maplet starts at the given indentation with DOM and RNG as sibling headings, each side one
    // level deeper.
    EXPECT_EQ(dbgMshow(1, {var("k"), var("v")}), "\n DOM\n  VAR k\n RNG\n  VAR v");
    EXPECT_EQ(dbgLshow(0, LElem::LCount{List<LElem>{LElem::LVar{"a"}, LElem::LPred{Pred::TRUE{}}}}),
              "\nLCOUNT\n LVAR a\n LPRED\n  TRUE");
    EXPECT_EQ(dbgLshow(1, LElem::LList{}), "\n LLIST");
}

TEST(TermsDebug, DshowOfSideConditionsAndPairs) {
    EXPECT_EQ(dshow(SideCond(SideCond::SCtrue{})), "SC");
    // Side conditions are not spelled out: any of the forms tried here prints as SC.
    EXPECT_EQ(dshow(SideCond(SideCond::SCisCond{MType::PredM, "P"})), "SC");
    std::pair<Pred, SideCond> law{Pred::TRUE{}, SideCond::SCtrue{}};
    // The blank line after FIRST: is no extra separator. The label ends with a newline and the
    // dump of TRUE begins with one, while SC has none and follows SECOND directly.
    EXPECT_EQ(dshow(law), "FIRST:\n\nTRUE\nSECOND\nSC");
    std::pair<std::pair<QVars, Type>, SideCond> nested{{qv({"x"}), Type::Z{}}, SideCond::SCtrue{}};
    // Pairs nest by plain recursion without extra indentation, so the inner FIRST: and SECOND
    // stand at the left margin like the outer ones.
    EXPECT_EQ(dshow(nested), "FIRST:\nFIRST:\nQVARS [\"x\"]\nSECOND\n\nTINT\nSECOND\nSC");
    // Checked when the file is compiled, so a type that loses its dshow support breaks the build
    // instead of a test run.
    static_assert(Dshow<Pred> && Dshow<Expr> && Dshow<Type> && Dshow<QVars> && Dshow<SideCond>);
}

TEST(TermsDebug, TracesGoToStandardError) {
    testing::internal::CaptureStderr();
    // An empty message still writes its line end, which is the first newline of the captured text.
    int v = debug("", 5);
    Pred p = mdebug("step", pvar("P"));
    // Only shdebug writes the value, passed through the given function: the label val: followed by
    // <kept>. The step line from mdebug carries its label and no dump of the predicate. All three
    // return the value unchanged.
    std::string s = shdebug([](const std::string& q) { return "<" + q + ">"; }, "val:", std::string("kept"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nstep\nval:<kept>\n");
    EXPECT_EQ(v, 5);
    EXPECT_EQ(p, pvar("P"));
    EXPECT_EQ(s, "kept");
}

}  // namespace
}  // namespace pel
