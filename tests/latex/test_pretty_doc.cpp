/*
 * Fixes the basic behaviour of the document type that the printers build and the renderer
 * consumes. It covers the numbering of token kinds and tags, structural equality, the small list
 * helpers used to assemble documents, the initial printing state and the debug text. Equality and
 * debug text matter beyond this place, because document tests compare whole trees and print them
 * when they differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "latex/export/LaTeXPretty.h"

namespace pel {
namespace {

ISeq w(const std::string& s) { return ISeq::IString{s}; }

TEST(PrettyDoc, TokenKindsInOrder) {
    // These are positions in the enumeration, so a kind inserted in the middle shifts every later
    // number and fails here.
    EXPECT_EQ(P_COMMA, 0);
    EXPECT_EQ(P_LDATA, 20);
    EXPECT_EQ(P_TRUE, 22);
    EXPECT_EQ(P_MATHMODE, 63);
    EXPECT_EQ(P_PR_IMP, 64);
    EXPECT_EQ(P_QED, 75);
    EXPECT_EQ(P_MACRO, 76);
    EXPECT_EQ(P_THEORY_ID, 85);
    EXPECT_EQ(P_TFREENAME, 90);
    EXPECT_EQ(conName(P_EXISTS1), "P_EXISTS1");
    int withData = 0;
    // carriesName yields a bool, so each kind that takes a name adds 1. The cast is valid because
    // k stays below kPrettyKindCount.
    for (std::size_t k = 0; k < kPrettyKindCount; ++k) withData += carriesName(static_cast<PrettyKind>(k));
    EXPECT_EQ(withData, 12);
}

TEST(PrettyDoc, AnnoteOrder) {
    EXPECT_LT(Annote::AJstPrd, Annote::TypeVar);
    EXPECT_LT(Annote::TypeVar, Annote::ASubs);
    // Given out of order on purpose: sorting must follow the enumeration, not the spelling.
    // TypeVar ranks between AJstPrd and ASubs although its name has another prefix.
    std::vector<Annote> tags{Annote::AFPath, Annote::APred, Annote::APlain, Annote::TypeVar, Annote::AVar};
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags.front(), Annote::APlain);
    EXPECT_EQ(tags.back(), Annote::AFPath);
    EXPECT_EQ(static_cast<int>(Annote::AFPath), 23);
    EXPECT_EQ(conName(Annote::TypeVar), "TypeVar");
}

TEST(PrettyDoc, Equality) {
    EXPECT_NE(PrettyToken(P_THEORY_ID, "Logic", 12), PrettyToken(P_THEORY_ID, "Logic", 13));
    EXPECT_EQ(PrettyToken(P_THEORY_ID, "Logic", 12), PrettyToken(P_THEORY_ID, "Logic", 12));
    EXPECT_NE(ISeq(ISeq::ITok{P_UNIV_START}), ISeq(ISeq::ITok{P_SUB_START}));  // same text, other token
    EXPECT_EQ(ISeq(ISeq::IAnnote{{Annote::AVar, Annote::TypeVar}, w("t")}),
              ISeq(ISeq::IAnnote{{Annote::AVar, Annote::TypeVar}, w("t")}));
    // Tags form an ordered list, so swapping two of them gives a different document.
    EXPECT_NE(ISeq(ISeq::IAnnote{{Annote::AVar, Annote::TypeVar}, w("t")}),
              ISeq(ISeq::IAnnote{{Annote::TypeVar, Annote::AVar}, w("t")}));
    EXPECT_EQ(ISeq(), ISeq(ISeq::INil{}));
    // Both display as empty text, but they are different nodes; code that wants the empty form has
    // to build it through iConcat.
    EXPECT_NE(ISeq(ISeq::IConcat{}), ISeq(ISeq::INil{}));
}

TEST(PrettyDoc, IConcatSmallestForm) {
    EXPECT_EQ(iConcat(ISeqs{}), ISeq(ISeq::INil{}));
    EXPECT_EQ(iConcat(ISeqs{ISeq::INil{}}), ISeq(ISeq::INil{}));
    EXPECT_EQ(iConcat(ISeqs{w("a")}), w("a"));
    // The form is chosen by the number of parts alone: none gives INil, one gives the part itself,
    // two or more give an IConcat. An INil among several parts is counted and kept.
    EXPECT_EQ(iConcat(ISeqs{w("a"), ISeq::INil{}}), ISeq(ISeq::IConcat{{w("a"), ISeq::INil{}}}));
    EXPECT_EQ(iConcat(std::vector<ISeq>{}), ISeq(ISeq::INil{}));
    EXPECT_EQ(iConcat(std::vector<ISeq>{w("a"), w("b")}), ISeq(ISeq::IConcat{{w("a"), w("b")}}));
}

TEST(PrettyDoc, InterspersedAndSublist) {
    const ISeqs items{w("a"), w("b"), w("c")};
    EXPECT_EQ(interspersel(ISeqs{ISeq::INewLn{}}, items),
              (ISeqs{w("a"), ISeq::INewLn{}, w("b"), ISeq::INewLn{}, w("c")}));
    EXPECT_EQ(interspersel(ISeqs{}, items), items);
    EXPECT_EQ(interspersel(ISeqs{ISeq::INewLn{}}, ISeqs{}), ISeqs{});
    // The separator is a whole list spliced between neighbours, so {0, 0} between 1 and 2 gives 1,
    // 0, 0, 2. Nothing is added at either end, which is why a single item comes back alone.
    EXPECT_EQ(interspersel(std::vector<int>{0, 0}, std::vector<int>{1, 2}), (std::vector<int>{1, 0, 0, 2}));
    EXPECT_EQ(interspersel(std::vector<int>{0}, std::vector<int>{7}), (std::vector<int>{7}));

    EXPECT_TRUE(sublist(std::vector<int>{}, std::vector<int>{}));
    EXPECT_TRUE(sublist(std::vector<int>{1, 2}, std::vector<int>{1, 2, 3}));
    // sublist tests for a prefix: {2, 3} occurs in {1, 2, 3} but not at its start, so the answer
    // is false.
    EXPECT_FALSE(sublist(std::vector<int>{2, 3}, std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(sublist(std::vector<int>{1, 2, 3, 4}, std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(sublist(ISeqs{w("a")}, items));
}

TEST(PrettyDoc, InitState) {
    const PPState s = initState(defaultLaTeXLayout());
    EXPECT_EQ(s.indentl, 0);
    EXPECT_EQ(s.linepos, 0);
    EXPECT_TRUE(s.canIdent);
    // The line breaking tests do their arithmetic with this limit.
    EXPECT_EQ(s.laTeXlayout.lineLength, 45);
}

TEST(PrettyDoc, DebugTexts) {
    struct Case {
        ISeq doc;
        std::string text;
    };
    // An argument is put in parentheses when it has arguments of its own or is negative, so -3
    // becomes (-3) while a bare INil stays bare. Quotes inside a string are escaped.
    const std::vector<Case> cases{
        {ISeq::INil{}, "INil"},
        {ISeq::IPNewLn{}, "IPNewLn"},
        {ISeq::Indent{2}, "Indent 2"},
        {ISeq::INum{-3}, "INum (-3)"},
        {w("a\"b"), "IString \"a\\\"b\""},
        {ISeq::ITok{P_AND}, "ITok P_AND"},
        {ISeq::ITok{PrettyToken(P_PROPNAME, "p")}, "ITok (P_PROPNAME \"p\")"},
        {ISeq::ITok{PrettyToken(P_THEORY_ID, "Logic", -1)}, "ITok (P_THEORY_ID \"Logic\" (-1))"},
        {ISeq::IConcat{}, "IConcat []"},
        {ISeq::IConcat{{w("a"), ISeq::INewLn{}}}, "IConcat [IString \"a\",INewLn]"},
        {ISeq::IAnnote{{Annote::AVar, Annote::TypeVar}, w("t")}, "IAnnote [AVar,TypeVar] (IString \"t\")"},
        {ISeq::IAnnote{{}, ISeq::INil{}}, "IAnnote [] INil"},
    };
    for (const auto& c : cases) EXPECT_EQ(dshowISeq(c.doc), c.text);
    EXPECT_EQ(dshowToken(PrettyToken(P_THEORY_ID, "Logic", 12)), "P_THEORY_ID \"Logic\" 12");
    EXPECT_EQ(dshowAnnotes({Annote::APlain, Annote::AFPath}), "[APlain,AFPath]");
}

TEST(PrettyDocDeathTest, NameOnPlainKind) {
    // Giving a name to a kind that takes none ends the process. The check runs in a child process
    // and matches the message on its error output; the suite name ends in DeathTest so that the
    // framework runs it before ordinary suites.
    EXPECT_DEATH((void)PrettyToken(P_AND, "x"), "P_AND carries no name");
}

}  // namespace
}  // namespace pel
