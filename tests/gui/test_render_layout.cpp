/*
 * Measures draw specs with drawSpecBB and compares the sizes and nested BBs it returns. Texts such
 * as 10x5 measure as they read on SizedCanvas, so expected sizes follow from the spec by sums and
 * maxima. A table's BB also keeps its column widths and row heights next to the cells. Measuring
 * may change the canvas font for styled text, but it draws nothing and puts the font back.
 */
#include <gtest/gtest.h>

#include "test_render_util.h"

namespace pel {
namespace {

using namespace pel::testing;
using DS = DrawSpec;
using Ints = List<std::int32_t>;

DrawSpec exampleTable(DrawSpacing rows, DrawSpacing cols) {
    // With tight spacing the columns are max(10, 15) = 15 and max(20, 5) = 20 wide, the rows
    // max(5, 7) = 7 and max(6, 9) = 9 high.
    return drawVTable({}, 2, rows, cols, true, {{txt("10x5"), txt("20x7")}, {txt("15x6"), txt("5x9")}});
}

TEST(RenderLayout, SizesOfTheForms) {
    struct Case {
        const char* what;
        DrawSpec spec;
        Size size;
    };
    const DrawSpec row3 = DS::DrawHoriz{{}, DrawLeft, {txt("10x12"), txt("5x20"), txt("7x8")}};
    const DrawSpec col3 = DS::DrawVert{{}, DrawCentre, {txt("10x12"), txt("5x20"), txt("7x8")}};
    // A table adds 3 per column or row and 3 more at the end: tight width 15 + 20 + 9 = 44, height
    // 7 + 9 + 9 = 25. Uniform rows all take the largest height, which makes 9 + 9 + 9 = 27. With n
    // = 0 and no rows there is still one row of height 0, hence 3 by 6.
    const Case cases[] = {
        {"null", DS::DrawNull{}, {0, 0}},
        {"text", txt("40x13"), {40, 13}},
        {"chars", chars("abc"), {27, 13}},
        {"empty text", txt(""), {0, 13}},
        {"box", DS::DrawBox{{}, txt("40x13")}, {46, 19}},
        {"box in box", DS::DrawBox{{}, DS::DrawBox{{}, txt("40x13")}}, {52, 25}},
        {"row", row3, {22, 20}},
        {"column", col3, {10, 40}},
        {"empty row", DS::DrawHoriz{{}, DrawLeft, {}}, {0, 0}},
        {"empty column", DS::DrawVert{{}, DrawLeft, {}}, {0, 0}},
        {"tight table", exampleTable(DrawTight, DrawTight), {44, 25}},
        {"uniform rows", exampleTable(DrawUniform, DrawTight), {44, 27}},
        {"uniform columns", exampleTable(DrawTight, DrawUniform), {49, 25}},
        {"no rows, n = 0", drawVTable({}, 0, DrawTight, DrawTight, true, {}), {3, 6}},
        {"3 rows of 2 nulls", drawVTable({}, 2, DrawTight, DrawTight, true, {{}, {}, {}}), {9, 12}},
        {"columns", DS::DrawHTable{{}, 2, DrawTight, DrawTight, true, {{txt("10x5"), txt("15x6")}, {txt("20x7"), txt("5x9")}}},
         {44, 25}},
    };
    for (const auto& c : cases) {
        SizedCanvas cv;
        EXPECT_EQ(getbb(drawSpecBB(cv, c.spec)), c.size) << c.what;
    }
}

TEST(RenderLayout, TableBBs) {
    SizedCanvas cv;
    const BB tight = drawSpecBB(cv, exampleTable(DrawTight, DrawTight));
    const auto& t = tight.as<BB::TableBB>();
    EXPECT_EQ(t.colWidths, (Ints{15, 20}));
    EXPECT_EQ(t.rowHeights, (Ints{7, 9}));
    const auto atm = [](std::int32_t w, std::int32_t h) { return BB(BB::AtmBB{Size{w, h}}); };
    // Cells keep their own sizes; the widening to the column or row shows only in the two lists.
    EXPECT_EQ(t.cells, (List<List<BB>>{{atm(10, 5), atm(20, 7)}, {atm(15, 6), atm(5, 9)}}));
    EXPECT_EQ(drawSpecBB(cv, exampleTable(DrawUniform, DrawTight)).as<BB::TableBB>().rowHeights, (Ints{9, 9}));
    EXPECT_EQ(drawSpecBB(cv, exampleTable(DrawTight, DrawUniform)).as<BB::TableBB>().colWidths, (Ints{20, 20}));
    const BB none = drawSpecBB(cv, drawVTable({}, 0, DrawTight, DrawTight, true, {}));
    EXPECT_EQ(none.as<BB::TableBB>().colWidths, Ints{});
    EXPECT_EQ(none.as<BB::TableBB>().rowHeights, Ints{0});
    // Stored by columns: one width per column, one height per row.
    const BB h = drawSpecBB(cv, DS::DrawHTable{{}, 2, DrawTight, DrawTight, false,
                                               {{txt("10x5"), txt("15x6")}, {txt("20x7"), txt("5x9")}}});
    EXPECT_EQ(h.as<BB::TableBB>().colWidths, (Ints{15, 20}));
    EXPECT_EQ(h.as<BB::TableBB>().rowHeights, (Ints{7, 9}));
    // Cells are indexed column first in this form, so [1][0] is the top of the second column.
    EXPECT_EQ(h.as<BB::TableBB>().cells[1][0], atm(20, 7));
}

TEST(RenderLayout, NullAsksNothingAndStylesRestoreTheFont) {
    SizedCanvas cv;
    EXPECT_EQ(drawSpecBB(cv, DS::DrawNull{}), nullBB());
    EXPECT_TRUE(cv.calls().empty());
    TextStyle big = defaultTextStyle();
    big.textFont.size = 20;
    TextStyle red = defaultTextStyle();
    red.textCol = Colour{255, 0, 0};
    const DrawSpec row = DS::DrawHoriz{{}, DrawLeft, {DS::DrawText{big, "ab"}, DS::DrawChars{red, "ab"}, txt("ab")}};
    const BB bb = drawSpecBB(cv, row);
    const auto& kids = bb.as<BB::ListBB>().children;
    EXPECT_EQ(getbb(kids[0]), (Size{38, 23}));
    EXPECT_EQ(getbb(kids[1]), (Size{18, 13}));  // colour changes no size
    EXPECT_EQ(getbb(kids[2]), (Size{18, 13}));
    EXPECT_EQ(cv.font(), defaultFont());
    EXPECT_TRUE(cv.draws().empty());
    // Each styled text sets its font, measures and restores; the plain one only measures, in the
    // font that is current.
    EXPECT_EQ(cv.described(), (Strings{"font", "extent ab", "font", "font", "extent ab", "font", "extent ab"}));
}

}  // namespace
}  // namespace pel
