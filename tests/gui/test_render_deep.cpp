#include <gtest/gtest.h>

#include <algorithm>

#include "core/Datatypes.h"
#include "test_render_util.h"

namespace pel {
namespace {

using namespace pel::testing;
using DS = DrawSpec;

// A spec nested as deep as the readers admit, cycling through boxes, rows,
// columns and tables; the text at the bottom is 9 x 13.
DrawSpec deepSpec(int depth, HitPath& path) {
    DrawSpec s = txt("a");
    path.clear();
    for (int i = 0; i < depth; ++i) {
        switch (i % 4) {
            case 0: s = DS::DrawBox{{}, s}; path.push_back(0); break;
            case 1: s = DS::DrawHoriz{{}, DrawCentre, {DS::DrawNull{}, s}}; path.push_back(2); break;
            case 2: s = DS::DrawVert{{}, DrawRight, {s}}; path.push_back(1); break;
            case 3: s = drawVTable({}, 2, DrawTight, DrawTight, true, {{DS::DrawNull{}, s}}); path.push_back(2); break;
        }
    }
    std::reverse(path.begin(), path.end());
    return s;
}

TEST(RenderDeep, NestingAsDeepAsTheReadersAdmit) {
    HitPath path;
    const DrawSpec spec = deepSpec(kMaxTermDepth, path);
    RecordingCanvas cv;
    const BB bb = drawSpecBB(cv, spec);
    // 500 boxes, each 6 larger than its child both ways, and 500 tables of
    // an empty cell and the child, 9 wider and 6 taller.
    EXPECT_EQ(getbb(bb), (Size{9 + 15 * 500, 13 + 12 * 500}));
    cv.clear();
    drawSpec(spec, bb, {0, 0}, cv, Rect{});
    // A box puts its child 3 right and down, a table 6 right and 3 down.
    const CanvasCall* text = nullptr;
    for (const auto& c : cv.calls())
        if (c.kind == CanvasCall::Text) text = &c;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->a, (Point{4500, 3000}));
    EXPECT_EQ(cv.pen(), defaultPen);
    EXPECT_EQ(pointLookup(text->a, spec, bb, {0, 0}), path);
    EXPECT_EQ(pointLookup({1, 1}, spec, bb, {0, 0}), std::nullopt);
    const ImageCell cell(ImageDescr{{0, 0}, spec, nullBB()});
    paintSpec(cell, cv, Rect{});
    EXPECT_EQ(cell.get().ibb, bb);
}

}  // namespace
}  // namespace pel
