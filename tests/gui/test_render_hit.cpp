/*
 * Maps points back to parts of a laid-out draw spec and compares the resulting paths. probeAll
 * measures a spec into a BB and passes both, with an origin, to pointLookup; other tests build the
 * BB by hand or read it from an ImageCell. An empty path means the spec itself was hit, while
 * nullopt means nothing was. Children of rows, columns and tables are numbered from 1, and a box's
 * content is 0.
 */
#include <gtest/gtest.h>

#include "test_render_util.h"

namespace pel {
namespace {

using namespace pel::testing;
using DS = DrawSpec;
using Hit = std::optional<HitPath>;

const Hit none = std::nullopt;

struct Probe {
    Point p;
    Hit want;
};

// Lays the draw spec out and probes it placed at `origin`.
void probeAll(const char* what, const DrawSpec& spec, Point origin, std::initializer_list<Probe> probes) {
    SizedCanvas cv;
    const BB bb = drawSpecBB(cv, spec);
    for (const auto& pr : probes)
        EXPECT_EQ(pointLookup(pr.p, spec, bb, origin), pr.want) << what << " at (" << pr.p.x << ", " << pr.p.y << ")";
}

TEST(RenderHit, EdgeCases) {
    probeAll("text", txt("50x12"), {30, 30},
             {{{30, 30}, HitPath{}}, {{79, 41}, HitPath{}}, {{80, 30}, none}, {{30, 42}, none}, {{29, 30}, none}});
    // The content starts 3 in from the box and covers x 3 to 52 and y 3 to 14; (1, 1) falls in the
    // margin, which is no hit.
    probeAll("box", DS::DrawBox{{}, txt("50x12")}, {0, 0}, {{{3, 3}, HitPath{0}}, {{1, 1}, none}, {{52, 14}, HitPath{0}}});
    probeAll("column", DS::DrawVert{{}, DrawLeft, {txt("40x10"), txt("60x10")}}, {0, 0},
             {{{10, 5}, HitPath{1}}, {{10, 15}, HitPath{2}}, {{50, 5}, none}, {{50, 15}, HitPath{2}}});
    // The shorter child is pushed down by (20 - 10) / 2 = 5 and covers y 5 to 14, so y 2 and y 15
    // miss it.
    probeAll("centred row", DS::DrawHoriz{{}, DrawCentre, {txt("30x20"), txt("30x10")}}, {0, 0},
             {{{35, 2}, none}, {{35, 6}, HitPath{2}}, {{35, 15}, none}, {{29, 19}, HitPath{1}}});
    // 2 cells per row, column widths [40, 50], row heights [10, 10]: the cell
    // in row 1, column 1 starts at (46, 16) and is number 4.
    const DrawSpec vt =
        drawVTable({}, 2, DrawTight, DrawTight, true, {{txt("40x10"), txt("50x10")}, {txt("40x10"), txt("50x10")}});
    // The first column ends at x 42 and the second starts at 46, so x 44 lies in the gap between
    // cells.
    probeAll("row table", vt, {0, 0},
             {{{46, 16}, HitPath{4}}, {{44, 16}, none}, {{3, 3}, HitPath{1}}, {{46, 3}, HitPath{2}}, {{2, 3}, none}});
    const DrawSpec ht = DS::DrawHTable{{}, 2, DrawTight, DrawTight, true,
                                       {{txt("40x10"), txt("40x10")}, {txt("50x10"), txt("50x10")}}};
    // Numbers follow storage order, here down each column: the top of the second column is 3, and
    // the second row of the first is 2.
    probeAll("column table", ht, {0, 0}, {{{46, 3}, HitPath{3}}, {{3, 16}, HitPath{2}}, {{46, 16}, HitPath{4}}});
    // Padding cells count but are never hit.
    probeAll("padded", drawVTable({}, 3, DrawTight, DrawUniform, false, {{txt("5x5")}, {txt("5x5")}}), {0, 0},
             {{{3, 11}, HitPath{4}}, {{11, 11}, none}});
    // The column puts the table 10 lower, so y 26 becomes 16 inside it, which is cell 4; the path
    // lists the outer index first.
    probeAll("nested", DS::DrawVert{{}, DrawLeft, {txt("10x10"), vt}}, {0, 0}, {{{46, 26}, HitPath{2, 4}}});
    probeAll("empty row", DS::DrawHoriz{{}, DrawLeft, {}}, {0, 0}, {{{0, 0}, none}});
    probeAll("empty table", drawVTable({}, 0, DrawTight, DrawTight, true, {}), {0, 0}, {{{1, 1}, none}});
}

// A layout of the wrong form must give no hit, whereas drawSpec ends the program for a box or
// column. A cell can hold such a layout until its first paint.
TEST(RenderHit, LayoutsThatDoNotFit) {
    const DrawSpec col = DS::DrawVert{{}, DrawLeft, {txt("a")}};
    struct Case {
        const char* what;
        DrawSpec spec;
        BB bb;
    };
    const Case cases[] = {
        {"null with a size", DS::DrawNull{}, BB::AtmBB{Size{10, 10}}},
        {"column not yet painted", col, nullBB()},
        {"text with a box layout", txt("a"), BB::BoxBB{Size{10, 10}, BB::AtmBB{Size{10, 10}}}},
        {"box with a list layout", DS::DrawBox{{}, txt("a")}, BB::ListBB{Size{10, 10}, {}}},
        {"table with a list layout", drawVTable({}, 1, DrawTight, DrawTight, true, {{txt("a")}}),
         BB::ListBB{Size{10, 10}, {BB::AtmBB{Size{10, 10}}}}},
        {"row with a table layout", DS::DrawHoriz{{}, DrawLeft, {txt("a")}},
         BB::TableBB{Size{10, 10}, {10}, {10}, {{BB::AtmBB{Size{10, 10}}}}}},
    };
    for (const auto& c : cases)
        for (Point p : {Point{0, 0}, Point{3, 3}, Point{5, 5}})
            EXPECT_EQ(pointLookup(p, c.spec, c.bb, {0, 0}), none) << c.what;
    // A wrong child does not stop the search: the next child is still found.
    const DrawSpec two = DS::DrawVert{{}, DrawLeft, {DS::DrawBox{{}, txt("a")}, txt("b")}};
    const BB bb = BB::ListBB{Size{10, 20}, {BB::AtmBB{Size{10, 10}}, BB::AtmBB{Size{10, 10}}}};
    EXPECT_EQ(pointLookup({1, 1}, two, bb, {0, 0}), none);
    EXPECT_EQ(pointLookup({1, 11}, two, bb, {0, 0}), HitPath{2});
    // Surplus children are never hit.
    const DrawSpec extra = DS::DrawVert{{}, DrawLeft, {txt("a"), txt("b")}};
    EXPECT_EQ(pointLookup({1, 11}, extra, BB::ListBB{Size{10, 20}, {BB::AtmBB{Size{10, 10}}}}, {0, 0}), none);
}

TEST(RenderHit, ListLookupNumbersFromTheFirstIndex) {
    const std::vector<SpecAt> entries{
        {txt("a"), BB::AtmBB{Size{10, 10}}, {0, 0}},
        {txt("b"), BB::AtmBB{Size{10, 10}}, {0, 10}},
        {txt("c"), BB::AtmBB{Size{10, 10}}, {0, 5}},  // overlaps b: b comes first
    };
    EXPECT_EQ(pointLLookup({1, 1}, 5, entries), HitPath{5});
    // Both b (y 10 to 19) and c (y 5 to 14) hold y 12; b is the second entry, so its number is 5 +
    // 1.
    EXPECT_EQ(pointLLookup({1, 12}, 5, entries), HitPath{6});
    EXPECT_EQ(pointLLookup({1, 9}, 1, entries), HitPath{1});
    EXPECT_EQ(pointLLookup({1, 25}, 1, entries), none);
    EXPECT_EQ(pointLLookup({1, 1}, 1, {}), none);
}

TEST(RenderHit, StoredLayoutDecidesAfterPaint) {
    const ImageCell cell(ImageDescr{{30, 30}, DS::DrawVert{{}, DrawLeft, {txt("40x10"), txt("60x10")}}, nullBB()});
    // Reads the cell afresh on each call, so a layout stored by a paint in between is seen.
    auto lookup = [&](Point p) {
        const ImageDescr d = cell.get();
        return pointLookup(p, d.ispec, d.ibb, d.iorigin);
    };
    EXPECT_EQ(lookup({35, 45}), none);  // not painted yet
    SizedCanvas cv;
    // Measures the column and stores its BB in the cell. Relative to the origin (30, 30), y 45 is
    // then 15, within the second text.
    paintSpec(cell, cv, Rect{0, 0, 100, 100});
    EXPECT_EQ(lookup({35, 45}), HitPath{2});
    EXPECT_EQ(lookup({35, 35}), HitPath{1});
}

}  // namespace
}  // namespace pel
