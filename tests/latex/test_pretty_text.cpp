/*
 * Pins the LaTeX text and the layout width of the printer's tokens against one table, then checks
 * the separate table of special lengths. Text and width are compared independently, because markup
 * can count for more or less than its characters. The loop that compares the rows also marks the
 * kinds it meets, so a kind that has no row fails the test as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "latex/export/LaTeXPretty.h"

namespace pel {
namespace {

// One expected result. A bare kind converts to a token without data, while kinds that carry a
// name, or a name and a number as P_THEORY_ID does, are built explicitly.
struct TokenCase {
    PrettyToken tok;
    std::string text;
    // Width used for layout, which need not be the length of text: \evarname{x1} counts only the 2
    // characters of its name, \begin{ppproof} counts 0, and the four characters of \IMP count 5.
    std::int64_t width;
};

// Every token kind once (and the data kinds with a few names).
const std::vector<TokenCase>& tokenCases() {
    // A function-local static is built on the first call, so it does not depend on when other
    // globals are initialised. Texts are not unique (P_NDC and P_INT_CHOICE print the same), so a
    // row is identified by its kind.
    static const std::vector<TokenCase> cases{
        {P_COMMA, ",", 1},
        {P_PAREN_START, "(", 1},
        {P_PAREN_END, ")", 1},
        {P_UNIV_START, "[", 1},
        {P_UNIV_END, "]", 1},
        {P_SUB_START, "[", 1},
        {P_SUB_END, "]", 1},
        {P_SET_START, "\\{", 2},
        {P_SET_END, "\\}", 2},
        {P_MAPSTO_START, "\\{", 2},
        {P_MAPSTO_END, "\\}", 2},
        {P_MAP, "\\ffun ", 6},
        {P_MAPSTO, "\\mapsto ", 8},
        {P_SEQ_START, "\\langle ", 8},
        {P_SEQ_END, "\\rangle ", 8},
        {P_SEP_SLASH, "/", 1},
        {P_SEP_PIPE, "|", 1},
        {P_SEMICOLON, ";", 1},
        {P_AT, "@", 1},
        {P_POINT, ".", 1},
        {P_LDATA, "\\ldata", 6},
        {P_RDATA, "\\rdata", 6},
        {P_TRUE, "True", 4},
        {P_FALSE, "False", 5},
        {P_HOLDS, "::=", 3},
        {P_HASTYPE, ":", 1},
        {P_JHASTYPE, "& : &", 5},
        {P_BOOL, "\\bool ", 6},
        {P_INTEGER, "\\num ", 5},
        {P_TARB, "\\arb ", 5},
        {P_TENV, "\\Env ", 5},
        {P_LAMBDA, "\\lambda ", 8},
        {P_IF, "\\IF ", 4},
        {P_THEN, "\\THEN ", 6},
        {P_ELSE, "\\ELSE ", 6},
        {P_NOT, "\\lnot ", 6},
        {P_SET, "\\power ", 7},
        {P_SEQ, "\\seq ", 5},
        {P_SEQP, "\\seq_1 ", 7},
        {P_EQUALS, "=", 1},
        {P_AND, "\\land ", 6},
        {P_OR, "\\lor ", 5},
        {P_NDC, "\\intchoice ", 11},
        {P_SEQCOMP, "\\seqcomp ", 9},
        {P_EXT_CHOICE, "\\extchoice ", 11},
        {P_INT_CHOICE, "\\intchoice ", 11},
        {P_GUARD, "\\amp ", 5},
        {P_EQUIV, "\\equiv ", 7},
        {P_IMPLIES, "\\implies ", 9},
        {P_RFDBY, "\\refinedby ", 11},
        {P_CROSS, "\\cross ", 7},
        {P_FUN, "\\fun ", 5},
        {P_PFUN, "\\pfun ", 6},
        {P_FORALL, "\\forall ", 8},
        {P_EXISTS, "\\exists ", 8},
        {P_EXISTS1, "\\exists_1 ", 10},
        {P_PAPP, "\\papp ", 6},
        {P_LHD, "\\lhd ", 5},
        {P_RHD, "\\rhd ", 5},
        {P_OBS, "\\obs ", 5},
        {P_DEFD, "\\Defd ", 6},
        {P_ELAMBDA, "\\elambda ", 9},
        {P_PLAMBDA, "\\plambda ", 9},
        {P_MATHMODE, "$$", 0},
        {P_PR_IMP, "\\IMP", 5},
        {P_PR_EQV, "\\EQV", 5},
        {P_PR_PMI, "\\PMI", 5},
        {P_REDUCE, "Reduce to True.", 15},
        {P_LHS2RHS, "Transform left-hand side into right-hand.", 41},
        {P_RHS2LHS, "Transform right-hand side into left hand.", 41},
        {P_REDUCE_2, "Reduce both sides to the same.", 30},
        {P_LAWRED, "Reduce Law to Goal : ", 21},
        {P_ASSUME, "Assume antecedents, ", 20},
        {P_ST_PRED, "&&", 0},
        {P_SST_PRED, "\\\\&&", 0},
        {P_QED, "\\qed ", 5},
        {PrettyToken(P_MACRO, "qed"), "\\qed", 3},
        {PrettyToken(P_MACRO, "alpha"), "\\alpha", 6},
        {PrettyToken(P_MACRO, "exists_1"), "\\exists_1", 3},
        {P_QVARSEP, "\\qvarsep ", 9},
        {PrettyToken(P_QVAR, "x"), "\\qvar{x}", 8},
        {PrettyToken(P_QQVARLIST, "xs"), "\\qqvarlist{xs}", 14},
        {PrettyToken(P_QQVAR, "x"), "\\qqvar{x}", 9},
        {PrettyToken(P_BEGIN, "ppproof"), "\\begin{ppproof}", 0},
        {PrettyToken(P_END, "ppproof"), "\\end{ppproof}", 0},
        {PrettyToken(P_PROOFNAME, "thm1"), "\\ProofName{thm1}", 0},
        {PrettyToken(P_EVARNAME, "x1"), "\\evarname{x1}", 2},
        {PrettyToken(P_THEORY_ID, "Logic", 12), "\\theoryNameVersion{Logic}{12}", 29},
        {PrettyToken(P_THEORY_ID, "Logic", -1), "\\theoryNameVersion{Logic}{-1}", 29},
        {P_JDEFS, "& \\defs &", 9},
        {P_JNAMES, "& \\names &", 10},
        {PrettyToken(P_PROPNAME, "p"), "\\propname{p}", 12},
        {PrettyToken(P_PROPNAME, ""), "\\propname{}", 11},
        {PrettyToken(P_TVARNAME, "t"), "t", 1},
        {PrettyToken(P_TVARNAME, "\\seq"), "\\seq", 4},
        {PrettyToken(P_TVARNAME, "\\lnot"), "\\lnot", 2},
        {PrettyToken(P_TFREENAME, "T"), "\\tfreename{T}", 13},
        // widths count characters, not bytes
        {PrettyToken(P_PROPNAME, "\xCE\xB1"), "\\propname{\xCE\xB1}", 12},
    };
    return cases;
}

TEST(PrettyText, TokenTextsAndWidths) {
    // Indexed by the numeric value of the kind, so the kinds must lie between 0 and
    // kPrettyKindCount - 1. The cast back to PrettyKind in the last loop relies on the same
    // numbering.
    std::vector<bool> seen(kPrettyKindCount, false);
    for (const auto& c : tokenCases()) {
        SCOPED_TRACE(dshowToken(c.tok));
        EXPECT_EQ(tokenToString(c.tok), c.text);
        EXPECT_EQ(lenLaTeXToken(c.tok), c.width);
        seen[c.tok.kind] = true;
    }
    // A kind added to the enumeration without a row above fails here, and conName puts its name in
    // the message.
    for (std::size_t k = 0; k < kPrettyKindCount; ++k) EXPECT_TRUE(seen[k]) << conName(static_cast<PrettyKind>(k));
}

TEST(PrettyText, LengthTable) {
    const auto entries = trieFlatten("", lengthTrie());
    // An exact count, so adding or removing a special length means changing this number too.
    EXPECT_EQ(entries.size(), 31u);
    EXPECT_EQ(tlookup(lengthTrie(), "\\THEN"), 5);
    // Only the exact key matches: \THEN has an entry, but the same word with the trailing space
    // that P_THEN prints has none.
    EXPECT_EQ(tlookup(lengthTrie(), "\\THEN "), std::nullopt);
    // An entry of 0 is not the same as no entry, since a missing key gives nullopt.
    EXPECT_EQ(tlookup(lengthTrie(), "\\\\&&"), 0);
    EXPECT_EQ(&lengthTrie(), &lengthTrie());  // built once
}

}  // namespace
}  // namespace pel
