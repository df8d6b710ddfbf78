/*
 * Pins down the plain values that drawing is built on: colours and style records, the trees of
 * drawing specs and their boxes, and the fixed text metrics of the recording canvas. Style setters
 * return a changed copy, so the tests pass one record from call to call. Specs compare by
 * structure, which lets the table tests state whole expected trees. The canvas logs its calls in
 * order, and its metrics give layout tests the same sizes everywhere.
 */
#include <gtest/gtest.h>

#include "gui/state/LumvaleTypes.h"
#include "gui/render/RecordingCanvas.h"
#include "test_render_util.h"

namespace pel {
namespace {

using DS = DrawSpec;

DrawSpec text(const std::string& s) { return DS::DrawText{{}, s}; }

// Red is the high byte, then green, then blue: 240 * 65536 + 240 * 256 + 240 = 15790320. The input
// is 64 bits wide and only its low 24 bits count, so -1, with all bits set, becomes white.
TEST(StyleRecords, ColourIntegerBothWays) {
    EXPECT_EQ(colourFromInt(15790320), (Colour{240, 240, 240}));
    EXPECT_EQ(colourInt(Colour{240, 240, 240}), 15790320);
    EXPECT_EQ(colourInt(Colour{1, 2, 3}), 65536 + 2 * 256 + 3);
    // Bits above 23 are ignored, whatever their sign.
    EXPECT_EQ(colourFromInt((std::int64_t{0x7F} << 24) | 0x102030), colourFromInt(0x102030));
    EXPECT_EQ(colourFromInt(-1), (Colour{255, 255, 255}));
    EXPECT_EQ(colourInt(colourFromInt(0xFFFFFF)), 0xFFFFFF);
}

TEST(StyleRecords, Defaults) {
    const FontDescr& f = defaultFont();
    EXPECT_EQ(f, (FontDescr{10, FontDefault, ShapeNormal, WeightNormal, false, "", 0}));
    EXPECT_EQ(defaultPen, (PenDescr{PenSolid, Colour{0, 0, 0}, 1, CapRound, JoinRound}));
    EXPECT_EQ(defaultTextStyle(), (TextStyle{f, defaultColour}));
    EXPECT_EQ(defaultVTStyle.vtPen, defaultPen);
    const DrawStyles d = setDefaultStyles();
    EXPECT_EQ(d.backgroundCol, (Colour{240, 240, 240}));
    // The six styles are optional and start unset, which is distinct from holding the default
    // style; only the background has a value from the start.
    EXPECT_FALSE(d.textStyle || d.boxStyle || d.horizStyle || d.vertStyle || d.htStyle || d.vtStyle);
    EXPECT_FALSE(d.stylesChanged);
    // Enumerations keep their order (the style file and dialogs rely on it).
    EXPECT_EQ(int{FontModern}, 5);
    EXPECT_EQ(int{ShapeSlant}, 2);
    EXPECT_EQ(int{WeightLight}, 2);
    EXPECT_EQ(int{DashDotShort}, 3);
    EXPECT_EQ(int{CapButt}, 2);
    EXPECT_EQ(int{JoinMiter}, 2);
    EXPECT_EQ(int{DrawBottom}, 4);
    EXPECT_EQ(int{DrawUniform}, 1);
}

// The flag is raised first and must survive all seven setters, so changing a style does not by
// itself lower it; the caller does that through setStyleStatus.
TEST(StyleRecords, OnlyTheStatusSetterTouchesTheFlag) {
    DrawStyles s = setStyleStatus(setDefaultStyles(), true);
    const DrawStyles before = s;
    s = setBgColour(s, Colour{1, 2, 3});
    s = setTextStyle(s, defaultTextStyle());
    s = setBoxStyle(s, BoxStyle{defaultPen});
    s = setHorizStyle(s, defaultHorizStyle);
    s = setVertStyle(s, defaultVertStyle);
    s = setHtStyle(s, defaultHTStyle);
    s = setVtStyle(s, defaultVTStyle);
    EXPECT_TRUE(getStyleStatus(s));
    EXPECT_EQ(getBgColour(s), (Colour{1, 2, 3}));
    EXPECT_EQ(*getTextStyle(s), defaultTextStyle());
    EXPECT_TRUE(getBoxStyle(s) && getHorizStyle(s) && getVertStyle(s) && getHtStyle(s) && getVtStyle(s));
    // setBgColour alone changes nothing else.
    const DrawStyles bg = setBgColour(before, Colour{9, 9, 9});
    EXPECT_EQ(setBgColour(bg, before.backgroundCol), before);
    EXPECT_FALSE(getStyleStatus(setStyleStatus(s, false)));
    EXPECT_EQ(setStyleStatus(setStyleStatus(s, false), true), s);
}

TEST(DrawModel, ConstantsAndSizes) {
    EXPECT_EQ(nullBB(), BB(BB::AtmBB{Size{0, 0}}));
    const ImageDescr id = nullID();
    EXPECT_EQ(id.iorigin, (Point{0, 0}));
    EXPECT_EQ(id.ispec.kind(), DS::kDrawNull);
    EXPECT_EQ(id.ibb, nullBB());
    // getbb returns the size stored in the outer box and does not add up the parts. Here the lists
    // sum to only 35 and 16, yet the answer is 44 by 25.
    const BB t = BB::TableBB{Size{44, 25}, {15, 20}, {7, 9}, {{nullBB()}}};
    EXPECT_EQ(getbb(t), (Size{44, 25}));
    EXPECT_EQ(getbb(BB::BoxBB{Size{46, 19}, nullBB()}), (Size{46, 19}));
    EXPECT_EQ(getbb(BB::ListBB{Size{3, 4}, {}}), (Size{3, 4}));
}

// Equal text is not enough: the kind and the style count too. A missing style differs from an
// explicit default one, and the ordering puts DrawChars before DrawText.
TEST(DrawModel, CharsAndTextAreDistinct) {
    const DrawSpec c = DS::DrawChars{{}, "a"};
    const DrawSpec t = DS::DrawText{{}, "a"};
    EXPECT_NE(c, t);
    EXPECT_EQ(t, text("a"));
    EXPECT_NE(text("a"), (DS::DrawText{defaultTextStyle(), "a"}));
    EXPECT_LT(c, t);
}

// lenfix makes a list exactly n long, cutting from the end or padding with DrawNull: asking 4 of
// {a, b} adds two nulls. Zero and negative lengths give an empty list.
TEST(DrawModel, Lenfix) {
    const DrawSpec n = DS::DrawNull{};
    const List<DrawSpec> ab{text("a"), text("b")};
    struct Case {
        std::int32_t n;
        List<DrawSpec> want;
    };
    const Case cases[] = {
        {0, {}}, {-3, {}}, {1, {text("a")}}, {2, ab}, {4, {text("a"), text("b"), n, n}},
    };
    for (const auto& c : cases) EXPECT_EQ(lenfix(c.n, ab), c.want) << c.n;
    EXPECT_EQ(lenfix(2, {}), (List<DrawSpec>{n, n}));
}

// Every row is brought to n cells, so code walking the grid can rely on equal rows. No rows at all
// become one row of n nulls, so the grid has at least one row; with n at 0 or below that row is
// empty.
TEST(DrawModel, DrawVTableFixesRows) {
    const DrawSpec n = DS::DrawNull{};
    const DrawSpec none = drawVTable({}, 3, DrawUniform, DrawTight, true, {});
    const auto& t = none.as<DS::DrawVTable>();
    EXPECT_EQ(t.n, 3);
    EXPECT_EQ(t.rowSpacing, DrawUniform);
    EXPECT_EQ(t.colSpacing, DrawTight);
    EXPECT_TRUE(t.rules);
    EXPECT_EQ(t.rows, (List<List<DrawSpec>>{{n, n, n}}));
    EXPECT_EQ(drawVTable({}, 0, DrawTight, DrawTight, false, {}).as<DS::DrawVTable>().rows,
              (List<List<DrawSpec>>{{}}));
    const DrawSpec cut = drawVTable(defaultVTStyle, 2, DrawTight, DrawTight, false,
                                    {{text("a"), text("b"), text("c")}, {text("d")}});
    EXPECT_EQ(cut.as<DS::DrawVTable>().rows, (List<List<DrawSpec>>{{text("a"), text("b")}, {text("d"), n}}));
    EXPECT_EQ(*cut.as<DS::DrawVTable>().style, defaultVTStyle);
    EXPECT_EQ(drawVTable({}, -1, DrawTight, DrawTight, false, {{text("a")}}).as<DS::DrawVTable>().rows,
              (List<List<DrawSpec>>{{}}));
}

// At 100000 levels, one stack frame per level could overflow the stack, so comparing and freeing
// must not recurse. a and b already differ in their outermost kind, while c is built separately
// from a and matches it down to the innermost text.
TEST(DrawModel, DeepTreesCompareAndFree) {
    DrawSpec a = text("x"), b = text("x");
    for (int i = 0; i < 100000; ++i) {
        a = DS::DrawBox{{}, a};
        b = DS::DrawVert{{}, DrawLeft, {b}};
    }
    EXPECT_NE(a, b);
    DrawSpec c = text("x");
    for (int i = 0; i < 100000; ++i) c = DS::DrawBox{{}, c};
    EXPECT_EQ(a, c);
}

TEST(RecordingCanvasTest, FixedMetrics) {
    RecordingCanvas cv;
    EXPECT_EQ(cv.textExtent("m"), (TextExtent{9, 13, 2, 0}));
    EXPECT_EQ(cv.textExtent("").width, 0);
    // The literal is split because "a" and "b" are hex digits and would otherwise be read as part
    // of the \xAB escape. Two bytes form one code point, so three characters at 9 each give 27.
    EXPECT_EQ(cv.textExtent("\xC2\xAB" "ab").width, 27);  // code points, not bytes
    cv.setFontWeight(WeightBold);
    EXPECT_EQ(cv.textExtent("ab").width, 20);
    cv.setFontWeight(WeightNormal);
    cv.setFontUnderlined(true);
    cv.drawText("hi", Point{1, 2});
    cv.drawRectangle(Rect{1, 1, 45, 18});
    cv.drawLine(Point{31, 31}, Point{31, 54});
    EXPECT_EQ(cv.draws(), (std::vector<std::string>{"text 1 2 hi", "rect 1 1 45 18", "line 31 31 31 54"}));
    // calls() also logs measuring and font changes, unlike draws(): four extents and three font
    // settings come first, so the text is at index 7, with the font in force when it was drawn.
    EXPECT_TRUE(cv.calls()[7].font.underline);
    EXPECT_EQ(cv.calls()[7].kind, CanvasCall::Text);
    FontDescr big = defaultFont();
    big.size = 20;
    // measure needs no canvas and takes the font directly. Both sizes tested fit a width of size -
    // 1 per character and a height of size + 3: 2 * 19 = 38 and 23 here.
    EXPECT_EQ(RecordingCanvas::measure(big, "ab"), (TextExtent{38, 23, 2, 0}));
}

}  // namespace
}  // namespace pel
