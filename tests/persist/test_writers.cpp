/*
 * Fixes the exact text written for terms, laws, tables and proof cases, so a writer change that
 * alters the saved format shows up here. Each test passes a value to a dump function, or to
 * exportIt with a writer, and compares the result with V followed by literal tokens. The layout is
 * postfix: arguments come first, then a ! token that builds from them, with a count after the
 * items where their number varies. Larger writers reuse smaller ones, so predicate texts contain
 * quantifier, type and expression layouts.
 */
#include <gtest/gtest.h>

#include <string>

#include "persist/ImportExport.h"

#include "support/TermShorthands.h"

namespace pel {
namespace {

const std::string V = "v2.2\n";

using shorthand::num;
using shorthand::var;
Pred pv(const char* n) { return Pred::Pvar{n}; }
QVars qv(Names vs, Names ls = {}) { return QVars{vs, ls}; }

TEST(BasicWriters, Types) {
    // Tfun needs no count: a, and Z wrapped by !TS, are the two parts that !TF takes. Tprod and
    // Tfree hold lists, so a count is written even when it is 0.
    EXPECT_EQ(exportIt(exportType, Type(Type::Tfun{Type::Tvar{"a"}, Type::Tset{Type::Z{}}})),
              V + "^a !Tv\n!TZ\n!TS\n!TF\n");
    EXPECT_EQ(exportIt(exportType, Type(Type::Tprod{})), V + "^0 !TP\n");
    EXPECT_EQ(exportIt(exportType, Type(Type::Tfree{"T", {}})), V + "^T ^0 !TA\n");
    // Of Terror just the message is written; the type B inside leaves no token.
    EXPECT_EQ(exportIt(exportType, Type(Type::Terror{"oops", Type::B{}})), V + "^oops !T?\n");
    EXPECT_EQ(exportIt(exportTV, Variant{"c", List<Type>{Type::B{}}}), V + "^c !TB\n^1 !V\n");
}

// Names come before their count. QL holds the first list alone, QS the second alone, and QP both,
// each with its own count, so an unordered first list ends in ^2 ^0: two names, then none.
TEST(BasicWriters, QuantifierLists) {
    EXPECT_EQ(dumpQuant(qv({})), V + "^0 !QL\n");
    EXPECT_EQ(dumpQuant(qv({}, {"a", "b"})), V + "^a ^b ^2 !QS\n");
    EXPECT_EQ(dumpQuant(qv({"x"}, {"l"})), V + "^x ^1 ^l ^1 !QP\n");
    EXPECT_EQ(dumpQuant(qv({"x", "y"})), V + "^x ^y ^2 !QL\n");
    // Lists that would not read back as written go through "QP".
    EXPECT_EQ(dumpQuant(qv({"y", "x"})), V + "^y ^x ^2 ^0 !QP\n");
    EXPECT_EQ(dumpQuant(qv({"x", "x"})), V + "^x ^x ^2 ^0 !QP\n");
    EXPECT_EQ(dumpQuant(qv({}, {"b", "a"})), V + "^0 ^b ^a ^2 !QP\n");
}

TEST(BasicWriters, EnumerationsAreOneToken) {
    EXPECT_EQ(dumpMT(MatchType::All), V + "!mal\n");
    EXPECT_EQ(dumpMT(MatchType::TREqv), V + "!mtv\n");
    EXPECT_EQ(dumpTS(TidySpec::Tflt), V + "!rA\n");
    EXPECT_EQ(dumpTS(TidySpec::Tall), V + "!rT\n");
    EXPECT_EQ(exportIt(exportOP, Precs{100, Assoc::AssocLeft}), V + "^100 ^1 !p\n");
    EXPECT_EQ(exportIt(exportSS, SynSpec(SynSpec::SSNull{})), V + "!'0\n");
    EXPECT_EQ(exportIt(exportSS, SynSpec(SynSpec::SSTok{";"})), V + "^; !'T\n");
}

// Letters move thirteen places, so A becomes N and n becomes a, while the space stays. The byte
// count is kept, and twiddledown must undo the change for non-letters and stray bytes too.
TEST(BasicWriters, Scrambler) {
    EXPECT_EQ(twiddleup("Andrew Butterfield"), "Naqerj Ohggresvryq");
    for (std::string n : {"", "x", "M\xC3\xA9lanie 42", "\xFF\x01"}) {
        EXPECT_EQ(twiddleup(n).size(), n.size());
        EXPECT_EQ(twiddledown(twiddleup(n)), n);
    }
}

TEST(ExprWriter, WorkedExamples) {
    EXPECT_EQ(dumpExpr(Expr::Bin{"+", 60, var("x"), num(1)}), V + "^+ ^60 ^x !EV\n^1 !EN\n!EB\n");
    EXPECT_EQ(dumpExpr(Expr::T{}), V + "!ET\n");
    EXPECT_EQ(dumpExpr(num(-5)), V + "^-5 !EN\n");
    EXPECT_EQ(dumpExpr(Expr::App{"f", var("x")}), V + "^f ^x !EV\n!EA\n");
    EXPECT_EQ(dumpExpr(Expr::Prod{}), V + "^0 !EP\n");
    EXPECT_EQ(dumpExpr(Expr::Eerror{"bad one"}), V + "^bad&32;one !E!\n");
}

TEST(ExprWriter, FormsThatHadNoEncoding) {
    List<std::pair<Expr, Expr>> pairs{{num(1), var("a")}, {num(2), var("b")}};
    // The count is of pairs, not of expressions: four expressions are written, key before value,
    // and ^2 follows.
    EXPECT_EQ(dumpExpr(Expr::Map{pairs}), V + "^1 !EN\n^a !EV\n^2 !EN\n^b !EV\n^2 !EMP\n");
    EXPECT_EQ(dumpExpr(Expr::Map{}), V + "^0 !EMP\n");
    EXPECT_EQ(dumpExpr(Expr::Build{"cons", List<Expr>{var("h")}}), V + "^cons ^h !EV\n^1 !EBD\n");
    EXPECT_EQ(dumpExpr(Expr::The{qv({"x"}), Pred::TRUE{}, pv("P")}), V + "^x ^1 !QL\n!PT\n^P !PV\n!ETH\n");
}

// A focus is not saved. With no ancestors the focused expression is written as itself; with
// ancestors the text is that of the whole outer expression, here Equal{x, 1}, although top focuses
// on x.
TEST(ExprWriter, FocusRule) {
    const Expr inner = Expr::Efocus{var("x"), {}};
    const Expr parent = Expr::Equal{inner, num(1)};
    const Expr top = Expr::Efocus{var("x"), List<EAncestor>{EAncestor{parent, 1}}};
    EXPECT_EQ(dumpExpr(inner), dumpExpr(var("x")));
    EXPECT_EQ(dumpExpr(top), dumpExpr(Expr::Equal{var("x"), num(1)}));
}

TEST(Substitutions, Layout) {
    ESubst s1;
    s1.vsubs = {{"x", num(1)}};
    // Replacements come first, then their count, then the variables. In ^1 !EN ^1 the first 1 is
    // the expression and the second says that there is one replacement.
    EXPECT_EQ(dumpESubst(s1), V + "^1 !EN\n^1 ^x ^1 !QL\n!SE\n");
    ESubst both;
    both.focus = 3;
    both.vsubs = {{"x", num(1)}};
    both.lsubs = {{"l", var("y")}};
    // The focus value 3 leaves no token. Replacements of vsubs precede those of lsubs under one
    // count of 2, and QP's two counts, 1 and 1, tell how to split them.
    EXPECT_EQ(dumpESubst(both), V + "^1 !EN\n^y !EV\n^2 ^x ^1 ^l ^1 !QP\n!SE\n");
    EXPECT_EQ(dumpESubst(ESubst{}), V + "^0 ^0 !QL\n!SE\n");
    // P[a,b // y,x]: the pairing survives because the variables go by "QP".
    ESubst swapped;
    // The first replacement belongs to the first variable, so a goes with y. Reordering the names
    // to x, y would pair a with x instead.
    swapped.vsubs = {{"y", var("a")}, {"x", var("b")}};
    EXPECT_EQ(dumpESubst(swapped), V + "^a !EV\n^b !EV\n^2 ^y ^x ^2 ^0 !QP\n!SE\n");
    PSubst ps;
    ps.vsubs = {{"P", Pred::TRUE{}}};
    EXPECT_EQ(exportIt(exportPSubst, ps), V + "!PT\n^1 ^P ^1 !QL\n!SP\n");
}

TEST(PredWriter, WorkedExamples) {
    EXPECT_EQ(dumpPred(Pred::TRUE{}), V + "!PT\n");
    EXPECT_EQ(dumpPred(Pred::Imp{pv("P"), Pred::Not{pv("Q")}}), V + "^P !PV\n^Q !PV\n!PN\n!PI\n");
    EXPECT_EQ(dumpPred(Pred::Forall{qv({"x"}), Pred::TRUE{}, pv("P")}), V + "^x ^1 !QL\n!PT\n^P !PV\n!PAL\n");
    EXPECT_EQ(dumpPred(Pred::And{}), V + "^0 !PA\n");
    EXPECT_EQ(dumpPred(Pred::Or{}), V + "^0 !PO\n");
    EXPECT_EQ(dumpPred(Pred::Pset{}), V + "^0 !PPS\n");
    EXPECT_EQ(dumpPred(Pred::Lang{"L", -4, {}, {}}), V + "^L ^-4 ^0 ^0 !PL\n");
    EXPECT_EQ(dumpPred(Pred::Pforall{Names{"P", "Q"}, pv("P")}), V + "^P ^Q ^2 ^P !PV\n!PPF\n");
    EXPECT_EQ(dumpPred(Pred::Obs{Type::B{}, var("b")}), V + "!TB\n^b !EV\n!PE\n");
}

TEST(PredWriter, AnnotationsOfDefdAndTypeOfAreNotWritten) {
    EXPECT_EQ(dumpPred(Pred::Defd{Type::Z{}, var("e")}), dumpPred(Pred::Defd{Type::B{}, var("e")}));
    EXPECT_EQ(dumpPred(Pred::Defd{Type::Z{}, var("e")}), V + "^e !EV\n!P?\n");
    // TypeOf drops its first type, Z, and writes the last, B.
    EXPECT_EQ(dumpPred(Pred::TypeOf{Type::Z{}, var("e"), Type::B{}}), V + "^e !EV\n!TB\n!P:\n");
}

TEST(PredWriter, FormsThatHadNoEncoding) {
    EXPECT_EQ(dumpPred(Pred::Perror{"no parse"}), V + "^no&32;parse !P!\n");
    PSubst ps;
    ps.vsubs = {{"Q", Pred::FALSE{}}};
    EXPECT_EQ(dumpPred(Pred::Psub{pv("P"), ps}), V + "^P !PV\n!PF\n^1 ^Q ^1 !QL\n!SP\n!PSP\n");
}

TEST(PredWriter, FocusRule) {
    const Pred leaf = pv("P");
    const Pred nested = Pred::Pfocus{nullCtxt, leaf, {}};
    const Pred parent = Pred::Not{nested};
    const Pred top = Pred::Pfocus{nullCtxt, leaf, List<PAncestor>{PAncestor{parent, 1, nullCtxt}}};
    EXPECT_EQ(dumpPred(nested), dumpPred(leaf));
    EXPECT_EQ(dumpPred(top), dumpPred(Pred::Not{leaf}));
    // Inside a construct element the predicate is written as it stands.
    const Pred lang = Pred::Lang{";", 50, List<LElem>{LElem::LPred{nested}}, List<SynSpec>{SynSpec::SSNull{}}};
    // Elements and syntax entries are separate counted lists: P with its element token, then ^1,
    // then !'0 and another ^1.
    EXPECT_EQ(dumpPred(lang), V + "^; ^50 ^P !PV\n!\"P\n^1 !'0\n^1 !PL\n");
}

// The kind is not an argument but part of the build token: the same form gives CX for PredM and CY
// for ExprM.
TEST(SideCondWriter, Forms) {
    EXPECT_EQ(dumpSC(SideCond::SCtrue{}), V + "!CT\n");
    EXPECT_EQ(dumpSC(SideCond::SCisCond{MType::PredM, "P"}), V + "^P !CX\n");
    EXPECT_EQ(dumpSC(SideCond::SCisCond{MType::ExprM, "e"}), V + "^e !CY\n");
    EXPECT_EQ(dumpSC(SideCond::SCnotFreeIn{MType::ExprM, Names{"x", "y"}, "e"}), V + "^x ^y ^2 ^e !CE\n");
    EXPECT_EQ(dumpSC(SideCond::SCareTheFreeOf{MType::PredM, {}, "P"}), V + "^0 ^P !CF\n");
    EXPECT_EQ(dumpSC(SideCond::SCAnd{}), V + "^0 !CA\n");
    EXPECT_EQ(dumpSC(SideCond::SCAnd{List<SideCond>{SideCond::SCtrue{}, SideCond::SCisCond{MType::PredM, "P"}}}),
              V + "!CT\n^P !CX\n^2 !CA\n");
}

TEST(SideCondWriter, TypeKindHasCodesOfItsOwn) {
    EXPECT_EQ(dumpSC(SideCond::SCisCond{MType::TypeM, "t"}), V + "^t !CYT\n");
    EXPECT_EQ(dumpSC(SideCond::SCnotFreeIn{MType::TypeM, Names{"x"}, "t"}), V + "^x ^1 ^t !CET\n");
    EXPECT_EQ(dumpSC(SideCond::SCareTheFreeOf{MType::TypeM, {}, "t"}), V + "^0 ^t !CfT\n");
    EXPECT_EQ(dumpSC(SideCond::SCcoverTheFreeOf{MType::TypeM, {}, "t"}), V + "^0 ^t !CDT\n");
}

TEST(LawWriters, LawsAndTables) {
    const Law l{Pred::Forall{qv({"x"}), Pred::TRUE{}, pv("P")}, SideCond::SCtrue{}};
    EXPECT_EQ(dumpLaw(l), V + "^x ^1 !QL\n!PT\n^P !PV\n!PAL\n!CT\n!L\n");
    EXPECT_EQ(dumpLawTable({}), V + "^0 !LM\n");
    const Law t{Pred::TRUE{}, SideCond::SCtrue{}};
    // Repeated names stay as separate entries. An entry of a law table ends with its side
    // condition, without the !L that closes a law written on its own or in a Trie<Law>.
    EXPECT_EQ(dumpLawTable(LawTable{{"a", t}, {"a", t}}), V + "^a !PT\n!CT\n^a !PT\n!CT\n^2 !LM\n");
}

TEST(TableWriters, KeyOrderAndBindings) {
    const Trie<Pred> pt = lbuild(List<std::pair<std::string, Pred>>{{"b", pv("B")}, {"a", pv("A")}});
    EXPECT_EQ(dumpPT(pt), V + "^a ^A !PV\n^b ^B !PV\n^2 !MP\n");
    const Trie<Law> lt = lbuild(List<std::pair<std::string, Law>>{{"my law", Law{Pred::TRUE{}, SideCond::SCtrue{}}}});
    EXPECT_EQ(dumpLT(lt), V + "^my&32;law !PT\n!CT\n!L\n^1 !ML\n");
    EXPECT_EQ(exportIt(exportB, nullBinds), V + "^0 !MP\n^0 !ME\n^0 !MK\n^0 !MQ\n!B4\n");
    // mkAlpha is given y twice, yet the text has it once, sorted after x, with a count of 2.
    EXPECT_EQ(exportIt(exportAL, mkAlpha(Names{"y", "x", "y"})), V + "^x ^y ^2 !a\n");
    // A key comes before its extensions.
    EXPECT_EQ(exportIt(exportAL, mkAlpha(Names{"ab", "b", "a", "a b"})), V + "^a ^a&32;b ^ab ^b ^4 !a\n");
}

// The list of earlier items, B then A, is written backwards, and the current C and the following D
// come after it, which gives A, B, C, D and a count of 4.
TEST(ProofWriters, CaseSplitWritesItsCasesInRingOrder) {
    auto pc = [](const char* n) { return ProofCase{pv(n), ProofSection{Pred::TRUE{}, fvClosed, {}}, {}}; };
    auto split = [](Ring<ProofCase> r) { return Argument{Argument::CaseAnalysis{true, std::move(r)}}; };
    // The items before the current one are held nearest first.
    EXPECT_EQ(dumpAR(split(Ring<ProofCase>{List<ProofCase>{pc("B"), pc("A")}, List<ProofCase>{pc("C"), pc("D")}})),
              V + "^$T ^A !PV\n!PT\n^0 !X\n!J\n^B !PV\n!PT\n^0 !X\n!J\n^C !PV\n!PT\n^0 !X\n!J\n"
                  "^D !PV\n!PT\n^0 !X\n!J\n^4 !AC\n");
    // No current item: no cases.
    EXPECT_EQ(dumpAR(split(Ring<ProofCase>{List<ProofCase>{pc("B")}, {}})), V + "^$T ^0 !AC\n");
}

}  // namespace
}  // namespace pel
