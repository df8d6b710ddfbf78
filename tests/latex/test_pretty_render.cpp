/*
 * Checks the last stage, where a document becomes text. iDisplay gives the LaTeX source, with
 * dupquad supplying the indents, and fprint gives an indented view of the tree for debugging.
 * Blanks and line breaks are part of the expected strings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "latex/export/LaTeXPretty.h"

namespace pel {
namespace {

ISeq w(const std::string& s) { return ISeq::IString{s}; }
ISeq cat(std::vector<ISeq> parts) { return ISeq::IConcat{ISeqs(std::move(parts))}; }

TEST(PrettyRender, Dupquad) {
    // An odd count starts with one \quad and the rest are \qquad, each worth two: 5 is 1 + 2 + 2.
    // Zero and negative counts give nothing.
    const std::vector<std::pair<int, std::string>> cases{
        {0, ""},
        {1, "\\quad"},
        {2, "\\qquad"},
        {3, "\\quad\\qquad"},
        {4, "\\qquad\\qquad"},
        {5, "\\quad\\qquad\\qquad"},
        {-2, ""},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(dupquad(n), text) << n;
}

TEST(PrettyRender, Documents) {
    struct Case {
        ISeq doc;
        std::string text;
    };
    // Words and \land bring their own trailing blank, but a number does not, so a, 1, b renders as
    // "a 1b ".
    const std::vector<Case> cases{
        {ISeq::INil{}, ""},
        {ISeq::IConcat{}, ""},
        {ISeq::IAnnote{{Annote::APred}, ISeq::INil{}}, ""},
        {ISeq::INewLn{}, "\n"},
        {ISeq::IPNewLn{}, "\n\\\\&& "},
        {ISeq::Indent{0}, " "},
        {ISeq::Indent{3}, "\\quad\\qquad "},
        {ISeq::INum{-3}, "-3"},
        {ISeq::INum{42}, "42"},
        {cat({w("x"), ISeq::ITok{P_AND}}), "x \\land "},
        {cat({ISeq::IPNewLn{}, ISeq::Indent{1}, w("y")}), "\n\\\\&& \\quad y "},
        {ISeq::IAnnote{{Annote::AVar}, cat({w("a"), cat({ISeq::INum{1}, w("b")})})}, "a 1b "},
        {ISeq::ITok{PrettyToken(P_THEORY_ID, "Logic", 12)}, "\\theoryNameVersion{Logic}{12}"},
    };
    for (const auto& c : cases) EXPECT_EQ(iDisplay(c.doc), c.text) << dshowISeq(c.doc);
}

TEST(PrettyRender, Fprint) {
    EXPECT_EQ(fprint(0, cat({w("a"), w("b")})), "\n[IString \"a\",IString \"b\"]");
    // A nested concatenation starts a new line with one more tab; leaf parts stay on the line.
    EXPECT_EQ(fprint(0, cat({w("a"), cat({w("b")})})), "\n[IString \"a\",\n\t[IString \"b\"]]");
    EXPECT_EQ(fprint(2, cat({})), "\n\t\t[]");
    EXPECT_EQ(fprint(1, ISeq::IAnnote{{Annote::AVar, Annote::APred}, cat({w("x")})}),
              "[AVar,APred]::\n\t[IString \"x\"]");
    EXPECT_EQ(fprint(0, ISeq::ITok{P_AND}), "ITok P_AND");
}

}  // namespace
}  // namespace pel
