/*
 * Follows text from string to canvas: splitLines cuts it at line feeds, normSplit cuts a line at
 * the focus markers, and the painting functions place the pieces. paintText honours the markers,
 * while paintLines draws them as ordinary characters. Predicate focus is underlined; expression
 * focus is underlined and bold. At the default size the canvas measures 9 per normal and 10 per
 * bold character, which the expected x positions build on.
 */
#include <gtest/gtest.h>

#include "test_render_util.h"

namespace pel {
namespace {

using namespace pel::testing;
using Segs = std::vector<Segment>;

// Focus markers as UTF-8.
const std::string P0 = "\xC2\xAB", P1 = "\xC2\xBB", E0 = "\xC2\xB0", E1 = "\xC2\xBA";
const Rect kView{0, 0, 400, 400};

Segment no(const std::string& s) { return {noHilite, s}; }
Segment ph(const std::string& s) { return {pHilite, s}; }
Segment eh(const std::string& s) { return {eHilite, s}; }

TEST(RenderText, Splitter) {
    struct Case {
        std::string line;
        Segs want;
    };
    // Inside a focus only its own closing marker counts; other markers stay in the text, as does a
    // closing marker with no opening one. A split starts with a plain segment and, once a focus is
    // closed, goes on with another, even if empty, so a line that is one focus gives three
    // segments. A focus left open runs to the end of the line.
    const Case cases[] = {
        {"abc", {no("abc")}},
        {"", {no("")}},
        {"a" + P0 + "b" + P1 + "c", {no("a"), ph("b"), no("c")}},
        {"a" + E0 + "b" + E1 + "c", {no("a"), eh("b"), no("c")}},
        {P0 + "b" + P1, {no(""), ph("b"), no("")}},
        {"a" + P0 + "bc", {no("a"), ph("bc")}},
        {"x" + P1 + "y" + E1, {no("x" + P1 + "y" + E1)}},
        {P0 + "a" + E0 + "b" + E1 + P0 + P1 + "c", {no(""), ph("a" + E0 + "b" + E1 + P0), no("c")}},
        {E0 + P1 + E1, {no(""), eh(P1), no("")}},
        {"a" + P0 + P1 + E0 + E1, {no("a"), ph(""), no(""), eh(""), no("")}},
        // Bytes that are not UTF-8 are characters of their own, never markers.
        {"a\xAB" "b\xC2", {no("a\xAB" "b\xC2")}},
        {"\xC2" + P0 + "\xFF" + P1 + "\xE2\x82", {no("\xC2"), ph("\xFF"), no("\xE2\x82")}},
        {"\xF0\x9F\x98\x80" + E0 + "\xCE\xB1", {no("\xF0\x9F\x98\x80"), eh("\xCE\xB1")}},
    };
    for (const auto& c : cases) {
        const Segs got = normSplit({}, "", c.line);
        ASSERT_EQ(got.size(), c.want.size()) << c.line;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].attrs, c.want[i].attrs) << c.line << " segment " << i;
            EXPECT_EQ(got[i].text, c.want[i].text) << c.line << " segment " << i;
        }
    }
    // The other two states continue a split already begun.
    EXPECT_EQ(pHiSplit({no("a")}, "x", "y" + P1 + "z"), (Segs{no("a"), ph("xy"), no("z")}));
    EXPECT_EQ(eHiSplit({}, "", "q"), (Segs{eh("q")}));
}

TEST(RenderText, Lines) {
    using L = std::vector<std::string>;
    EXPECT_EQ(splitLines(""), L{});
    EXPECT_EQ(splitLines("a"), L{"a"});
    // A final line feed ends a line and does not begin an empty one.
    EXPECT_EQ(splitLines("a\n"), L{"a"});
    EXPECT_EQ(splitLines("a\n\nb"), (L{"a", "", "b"}));
    EXPECT_EQ(splitLines("\n\nx"), (L{"", "", "x"}));
    EXPECT_EQ(splitLines("a\r\nb"), (L{"a\r", "b"}));
}

// The text draws of a paint, each with its underline flag and weight.
Strings textDraws(const RecordingCanvas& cv) {
    Strings out;
    for (const auto& c : cv.calls())
        if (c.kind == CanvasCall::Text)
            out.push_back(describe(c) + (c.font.underline ? " U" : "") + (c.font.weight == WeightBold ? " B" : ""));
    return out;
}

TEST(RenderText, PaintText) {
    FontDescr bold = defaultFont();
    bold.weight = WeightBold;
    bold.underline = true;
    struct Case {
        const char* what;
        FontDescr font;
        std::string text;
        Strings draws;
    };
    // The first line sits at x 9, the width of m, and y 15; each further line is 15 lower,
    // counting empty lines that draw nothing. In the expression case b starts at 9 + 9 = 18 and is
    // 10 wide in bold, so c starts at 28. Plain segments drop the given font's bold and underline.
    // Each line is split afresh, so an unclosed focus ends with its line.
    const Case cases[] = {
        {"plain", defaultFont(), "ab", {"text 9 15 ab"}},
        {"predicate focus", defaultFont(), "a" + P0 + "b" + P1 + "c", {"text 9 15 a", "text 18 15 b U", "text 27 15 c"}},
        {"expression focus", defaultFont(), "a" + E0 + "b" + E1 + "c",
         {"text 9 15 a", "text 18 15 b U B", "text 28 15 c"}},
        // "m" is measured in the given font: the margin is its bold width.
        {"bold font outside a focus", bold, "ab", {"text 10 15 ab"}},
        {"two lines", defaultFont(), "x\ny", {"text 9 15 x", "text 9 30 y"}},
        {"final line feed", defaultFont(), "x\n", {"text 9 15 x"}},
        {"empty lines first", defaultFont(), "\n\nx", {"text 9 45 x"}},
        {"empty text", defaultFont(), "", {}},
        {"unclosed focus", defaultFont(), "a" + P0 + "b\nc" + P1 + "d",
         {"text 9 15 a", "text 18 15 b U", "text 9 30 c" + P1 + "d"}},
        {"nested expression markers", defaultFont(), P0 + "a" + E0 + "b" + E1 + P1,
         {"text 9 15 a" + E0 + "b" + E1 + " U"}},
    };
    for (const auto& c : cases) {
        RecordingCanvas cv;
        paintText(c.font, c.text, cv, kView);
        EXPECT_EQ(textDraws(cv), c.draws) << c.what;
    }
}

TEST(RenderText, PaintTextLeavesTheLastSegmentsFont) {
    RecordingCanvas cv;
    cv.setTextColour(Colour{1, 2, 3});
    FontDescr f = defaultFont();
    f.face = "Face";
    paintText(f, "a" + E0 + "b", cv, kView);
    EXPECT_EQ(cv.font().face, "Face");
    EXPECT_TRUE(cv.font().underline);
    EXPECT_EQ(cv.font().weight, WeightBold);
    EXPECT_EQ(cv.textColour(), (Colour{1, 2, 3}));
    // The split now ends with an empty plain segment, which draws nothing but still leaves the
    // normal font behind.
    paintText(f, "a" + E0 + "b" + E1, cv, kView);
    EXPECT_FALSE(cv.font().underline);
    EXPECT_EQ(cv.font().weight, WeightNormal);
}

TEST(RenderText, PaintLinesUsesTheCurrentFont) {
    RecordingCanvas cv;
    FontDescr f = defaultFont();
    f.underline = true;
    cv.setFont(f);
    // Removes the test's own font change, so that a font call found later can only come from
    // paintLines.
    cv.clear();
    paintLines({"a" + P0 + "b", "", "c"}, cv, kView);
    EXPECT_EQ(cv.draws(), (Strings{"text 9 15 a" + P0 + "b", "text 9 30 ", "text 9 45 c"}));
    EXPECT_EQ(cv.font(), f);
    for (const auto& c : cv.calls()) EXPECT_NE(c.kind, CanvasCall::SetFont);
}

TEST(RenderText, DrawHiLiteTextAdvancesByWidthAsDrawn) {
    RecordingCanvas cv;
    drawHiLiteText(cv, {5, 7}, {no("ab"), eh("cd"), ph(""), no("e")});
    // ab takes 2 * 9 = 18, from 5 to 23; cd is bold and takes 2 * 10 = 20, up to 43. The empty
    // segment draws nothing and moves nothing.
    EXPECT_EQ(cv.draws(), (Strings{"text 5 7 ab", "text 23 7 cd", "text 43 7 e"}));
    EXPECT_EQ(cv.font().weight, WeightNormal);
    EXPECT_FALSE(cv.font().underline);
    // Long lines paint, and the line positions saturate rather than overflow.
    RecordingCanvas big;
    drawTextLines(big, INT32_MAX, INT32_MAX, 0, {"a", "b"});
    // The step to the second line would overflow y, which stays at INT32_MAX.
    EXPECT_EQ(big.draws().back(), "text 0 " + std::to_string(INT32_MAX) + " b");
    paintText(defaultFont(), std::string(100000, 'x'), big, kView);
}

}  // namespace
}  // namespace pel
