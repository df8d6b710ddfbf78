/*
 * Paints draw specs on a recording canvas and compares the calls it kept. Painting takes two
 * steps: drawSpecBB measures the spec, then drawSpec places the parts from that BB and an origin.
 * paintSpec does both for an ImageCell and stores the BB there. Recorded calls carry the pen, font
 * and text colour in force, which lets the tests follow how styles nest.
 */
#include <gtest/gtest.h>

#include "test_render_util.h"

namespace pel {
namespace {

using namespace pel::testing;
using DS = DrawSpec;

const Rect kView{0, 0, 800, 600};

PenDescr colouredPen(Colour c, std::int32_t width = 1) {
    PenDescr p = defaultPen;
    p.colour = c;
    p.width = width;
    return p;
}

// Lays the draw spec out and paints it at `at`; the canvas records the painting only.
Strings paint(SizedCanvas& cv, const DrawSpec& spec, Point at) {
    const BB bb = drawSpecBB(cv, spec);
    cv.clear();
    drawSpec(spec, bb, at, cv, kView);
    return cv.draws();
}

TEST(RenderPaint, WorkedTable) {
    SizedCanvas cv;
    const DrawSpec t = drawVTable({}, 2, DrawTight, DrawTight, true, {{txt("10x5"), txt("20x7")}, {txt("15x6"), txt("5x9")}});
    // Cells start at x 30 + 3 = 33 and 33 + 15 + 3 = 51, and at y 33 and 33 + 7 + 3 = 43. Rules
    // start 1 in from the origin and step by column width or row height plus 3: x 31, 49, 72 and y
    // 31, 41, 53. They end at origin plus size minus 1, at x 73 and y 54. Cells come before rules,
    // and vertical rules before horizontal ones.
    EXPECT_EQ(paint(cv, t, {30, 30}), (Strings{
                                          "text 33 33 10x5", "text 51 33 20x7", "text 33 43 15x6", "text 51 43 5x9",
                                          "line 31 31 31 54", "line 49 31 49 54", "line 72 31 72 54",
                                          "line 31 31 73 31", "line 31 41 73 41", "line 31 53 73 53",
                                      }));
    // The same table stored by columns puts the cells at the same places.
    const DrawSpec h = DS::DrawHTable{{}, 2, DrawTight, DrawTight, false,
                                      {{txt("10x5"), txt("15x6")}, {txt("20x7"), txt("5x9")}}};
    // Rules are off here, so only texts appear, one column after the other.
    EXPECT_EQ(paint(cv, h, {30, 30}),
              (Strings{"text 33 33 10x5", "text 33 43 15x6", "text 51 33 20x7", "text 51 43 5x9"}));
}

TEST(RenderPaint, BoxesRowsAndColumns) {
    struct Case {
        const char* what;
        DrawSpec spec;
        Point at;
        Strings draws;
    };
    // A box's rectangle sits 1 in from the origin and is 1 smaller than the box: 46 by 19 gives 45
    // by 18. In a row DrawRight shifts nothing, while DrawBottom moves the 15 high text down by 20
    // - 15 = 5. The empty table has no columns and one row of height 0, hence one vertical and two
    // horizontal rules. An empty text is still drawn; a null is not.
    const Case cases[] = {
        {"box", DS::DrawBox{{}, txt("40x13")}, {0, 0}, {"rect 1 1 45 18", "text 3 3 40x13"}},
        {"box in box", DS::DrawBox{{}, DS::DrawBox{{}, txt("40x13")}}, {10, 20},
         {"rect 11 21 51 24", "rect 14 24 45 18", "text 16 26 40x13"}},
        {"row bottom", DS::DrawHoriz{{}, DrawBottom, {txt("5x20"), txt("7x15")}}, {0, 0},
         {"text 0 0 5x20", "text 5 5 7x15"}},
        {"row centre", DS::DrawHoriz{{}, DrawCentre, {txt("5x20"), txt("7x15")}}, {0, 0},
         {"text 0 0 5x20", "text 5 2 7x15"}},
        {"row right", DS::DrawHoriz{{}, DrawRight, {txt("5x20"), txt("7x15")}}, {0, 0},
         {"text 0 0 5x20", "text 5 0 7x15"}},
        {"column right", DS::DrawVert{{}, DrawRight, {txt("20x5"), txt("15x7")}}, {1, 1},
         {"text 1 1 20x5", "text 6 6 15x7"}},
        {"column centre", DS::DrawVert{{}, DrawCentre, {txt("20x5"), txt("15x7")}}, {0, 0},
         {"text 0 0 20x5", "text 2 5 15x7"}},
        {"empty row", DS::DrawHoriz{{}, DrawLeft, {}}, {0, 0}, {}},
        {"empty table", drawVTable({}, 0, DrawTight, DrawTight, true, {}), {0, 0},
         {"line 1 1 1 5", "line 1 1 2 1", "line 1 4 2 4"}},
        {"no rules", drawVTable({}, 1, DrawTight, DrawTight, false, {{txt("4x4")}}), {0, 0}, {"text 3 3 4x4"}},
        {"null and empty text", DS::DrawVert{{}, DrawLeft, {DS::DrawNull{}, txt("")}}, {0, 0}, {"text 0 0 "}},
    };
    for (const auto& c : cases) {
        SizedCanvas cv;
        EXPECT_EQ(paint(cv, c.spec, c.at), c.draws) << c.what;
        EXPECT_EQ(cv.pen(), defaultPen) << c.what;
    }
}

TEST(RenderPaint, RulesCountAndShiftInvariance) {
    SizedCanvas cv;
    // Each row gives one cell and is padded to 3 columns, so there are 3 + 1 vertical and 2 + 1
    // horizontal rules.
    const DrawSpec t = drawVTable({}, 3, DrawTight, DrawUniform, true, {{txt("1x1")}, {txt("2x2")}});
    const Strings a = paint(cv, t, {0, 0});
    EXPECT_EQ(std::count_if(a.begin(), a.end(), [](const std::string& s) { return s.rfind("line", 0) == 0; }),
              4 + 3);
    // Shifted by (5, 7): every coordinate moves with it.
    const BB bb = drawSpecBB(cv, t);
    RecordingCanvas one, two;
    drawSpec(t, bb, {0, 0}, one, kView);
    drawSpec(t, bb, {5, 7}, two, kView);
    // Fatal, because the loop indexes both recordings with the first one's length.
    ASSERT_EQ(one.calls().size(), two.calls().size());
    for (std::size_t i = 0; i < one.calls().size(); ++i) {
        const auto &p = one.calls()[i], &q = two.calls()[i];
        if (p.kind != CanvasCall::Text && p.kind != CanvasCall::Line) continue;
        EXPECT_EQ(q.a, (Point{p.a.x + 5, p.a.y + 7}));
        if (p.kind == CanvasCall::Line) {
            EXPECT_EQ(q.b, (Point{p.b.x + 5, p.b.y + 7}));
        }
    }
}

TEST(RenderPaint, PensFontsAndColoursComeBack) {
    const Colour red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0};
    TextStyle styled = defaultTextStyle();
    styled.textFont.size = 20;
    styled.textCol = red;
    const DrawSpec box = DS::DrawBox{BoxStyle{colouredPen(blue, 2)}, DS::DrawText{styled, "ab"}};
    const DrawSpec table = drawVTable(VTableStyle{colouredPen(green)}, 2, DrawTight, DrawTight, true,
                                      {{box, txt("x")}});
    // Three pens nest here: red for the row, green for the table, blue for the box in its cell.
    // The plain box at the end does not inherit the row's red.
    const DrawSpec row = DS::DrawHoriz{HorizStyle{colouredPen(red, 3)}, DrawLeft, {table, DS::DrawBox{{}, txt("y")}}};
    SizedCanvas cv;
    FontDescr startFont = defaultFont();
    startFont.face = "Start";
    PenDescr startPen = colouredPen(Colour{1, 2, 3});
    cv.setFont(startFont);
    cv.setPen(startPen);
    cv.setTextColour(Colour{4, 5, 6});
    const BB bb = drawSpecBB(cv, row);
    // Drops the recorded calls but leaves font, pen and colour as set above, which the checks of
    // plain text rely on.
    cv.clear();
    drawSpec(row, bb, {0, 0}, cv, kView);
    EXPECT_EQ(cv.font(), startFont);
    EXPECT_EQ(cv.pen(), startPen);
    EXPECT_EQ(cv.textColour(), (Colour{4, 5, 6}));
    // Without this flag and the counts, the checks in the loop would pass on a canvas that
    // recorded nothing.
    bool sawStyledText = false;
    int rects = 0, lines = 0;
    for (const auto& c : cv.calls()) {
        if (c.kind == CanvasCall::Rectangle) {
            // The styled box's own pen, then the default pen for the plain box.
            EXPECT_EQ(c.pen, rects == 0 ? colouredPen(blue, 2) : defaultPen);
            ++rects;
        }
        if (c.kind == CanvasCall::Line) {
            EXPECT_EQ(c.pen, colouredPen(green));  // the table's rules after the box inside it
            ++lines;
        }
        if (c.kind == CanvasCall::Text && c.text == "ab") {
            EXPECT_EQ(c.font.size, 20);
            EXPECT_EQ(c.colour, red);
            sawStyledText = true;
        }
        if (c.kind == CanvasCall::Text && c.text != "ab") {
            EXPECT_EQ(c.font, startFont);
            EXPECT_EQ(c.colour, (Colour{4, 5, 6}));
        }
    }
    EXPECT_TRUE(sawStyledText);
    EXPECT_EQ(rects, 2);
    // One row of two columns has 3 vertical and 2 horizontal rules.
    EXPECT_EQ(lines, 5);
}

TEST(RenderPaintDeathTest, WrongLayoutFormIsAProgrammingError) {
    RecordingCanvas cv;
    EXPECT_DEATH(drawSpec(DS::DrawBox{{}, txt("a")}, nullBB(), {0, 0}, cv, kView), "not of its form");
    // The form matters even when there are no children to place; pointLookup answers a mismatch
    // with no hit instead.
    EXPECT_DEATH(drawSpec(DS::DrawVert{{}, DrawLeft, {}}, nullBB(), {0, 0}, cv, kView), "not of its form");
    // Texts and nulls do not look at their layout.
    drawSpec(txt("a"), BB::ListBB{Size{1, 1}, {}}, {0, 0}, cv, kView);
    EXPECT_EQ(cv.draws(), Strings{"text 0 0 a"});
}

TEST(RenderPaint, PaintSpecStoresTheFreshLayout) {
    const DrawSpec spec = DS::DrawBox{{}, txt("40x13")};
    const ImageCell cell(ImageDescr{{30, 30}, spec, nullBB()});
    // Copies of a cell share one state: painting through alias updates what cell returns.
    const ImageCell alias = cell;
    SizedCanvas cv;
    paintSpec(alias, cv, kView);
    EXPECT_EQ(cv.draws(), (Strings{"rect 31 31 45 18", "text 33 33 40x13"}));
    const ImageDescr d = cell.get();
    EXPECT_EQ(d.iorigin, (Point{30, 30}));
    EXPECT_EQ(d.ispec, spec);
    EXPECT_EQ(getbb(d.ibb), (Size{46, 19}));
    // A cell that has shown nothing paints nothing and keeps size (0, 0).
    const ImageCell empty;
    RecordingCanvas rc;
    paintSpec(empty, rc, kView);
    // Not even a measurement is asked for.
    EXPECT_TRUE(rc.calls().empty());
    EXPECT_EQ(empty.get(), nullID());
}

}  // namespace
}  // namespace pel
