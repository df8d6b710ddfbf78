/*
 * Pins the integer arithmetic and the pen accessors of the render geometry. No canvas takes part:
 * each test passes literal values and compares the result. The edge cases include empty lists,
 * content larger than its space, and sums that would pass INT32_MAX.
 */
#include <gtest/gtest.h>

#include "gui/render/RenderGeometry.h"

namespace pel {
namespace {

using V = std::vector<std::int32_t>;

TEST(RenderGeometry, Constants) {
    // The growth is the offset taken twice, once per side, so a box around a 40 by 13 text
    // measures 46 by 19.
    EXPECT_EQ(boxOffset, 3);
    EXPECT_EQ(boxGrow, 6);
    EXPECT_EQ(tableOffset, 3);
    EXPECT_EQ((std::vector<char32_t>{symAll, symAny, symDot, symImp}), (std::vector<char32_t>{34, 36, 183, 222}));
}

TEST(RenderGeometry, SumsAndOffsets) {
    EXPECT_EQ(maxima({}), 0);
    EXPECT_EQ(maxima({4, 9, 2}), 9);
    EXPECT_EQ(maxima({-4, -2}), -2);
    EXPECT_EQ(offAcc({5, 7, 2}), (V{0, 5, 12}));
    // offAccD appends the total, here 14, so it has one entry more than its input and gives {0}
    // where offAcc gives nothing.
    EXPECT_EQ(offAccD({5, 7, 2}), (V{0, 5, 12, 14}));
    EXPECT_EQ(offAcc({}), V{});
    EXPECT_EQ(offAccD({}), V{0});
    // Running sums saturate instead of overflowing.
    EXPECT_EQ(offAccD({INT32_MAX, INT32_MAX}).back(), INT32_MAX);
}

TEST(RenderGeometry, Alignment) {
    struct Case {
        DrawAlign a;
        std::int32_t v, h;  // vAlign(a, 20, 15), hAlign(a, 20, 15)
    };
    const Case cases[] = {
        {DrawLeft, 0, 0}, {DrawCentre, 2, 2}, {DrawRight, 0, 5}, {DrawTop, 0, 0}, {DrawBottom, 5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vAlign(c.a, 20, 15), c.v) << int{c.a};
        EXPECT_EQ(hAlign(c.a, 20, 15), c.h) << int{c.a};
        EXPECT_EQ(vAlign(c.a, 15, 15), 0);
        EXPECT_EQ(hAlign(c.a, 15, 15), 0);
    }
    // Rounding towards negative infinity.
    EXPECT_EQ(vAlign(DrawCentre, 10, 15), -3);
}

TEST(RenderGeometry, Grids) {
    using G = std::vector<std::vector<Point>>;
    // The outer list follows the first argument in hprod and the second in vprod. An empty outer
    // argument gives no rows, an empty inner one gives rows without points.
    EXPECT_EQ(hprod({1, 2}, {10, 20}), (G{{{1, 10}, {1, 20}}, {{2, 10}, {2, 20}}}));
    EXPECT_EQ(vprod({1, 2}, {10, 20}), (G{{{1, 10}, {2, 10}}, {{1, 20}, {2, 20}}}));
    EXPECT_EQ(hprod({}, {1}), G{});
    EXPECT_EQ(vprod({1}, {}), G{});
    EXPECT_EQ(hprod({1, 2}, {}), (G{{}, {}}));
    EXPECT_EQ(vprod({}, {1, 2}), (G{{}, {}}));
}

TEST(RenderGeometry, InRect) {
    const Rect r{10, 10, 5, 5};
    EXPECT_TRUE(inRect({10, 10}, r));
    EXPECT_TRUE(inRect({14, 14}, r));
    EXPECT_FALSE(inRect({15, 12}, r));
    EXPECT_FALSE(inRect({12, 15}, r));
    EXPECT_FALSE(inRect({9, 12}, r));
    EXPECT_FALSE(inRect({10, 10}, Rect{10, 10, 0, 5}));
    EXPECT_FALSE(inRect({10, 10}, Rect{10, 10, 5, 0}));
    // x + width would pass INT32_MAX here, so a right edge wrapped to 32 bits would exclude the
    // point.
    EXPECT_TRUE(inRect({INT32_MAX - 1, 0}, Rect{INT32_MAX - 2, 0, 100, 1}));
}

TEST(RenderGeometry, PenAccessorsKeepAbsence) {
    PenDescr red = defaultPen;
    red.colour = Colour{255, 0, 0};
    // A style without a pen yields no value rather than defaultPen.
    EXPECT_FALSE(getBPen({}));
    EXPECT_FALSE(getHPen({}));
    EXPECT_FALSE(getVPen({}));
    EXPECT_FALSE(getHtPen({}));
    EXPECT_FALSE(getVtPen({}));
    EXPECT_EQ(*getBPen(BoxStyle{red}), red);
    EXPECT_EQ(*getHPen(HorizStyle{red}), red);
    EXPECT_EQ(*getVPen(VertStyle{red}), red);
    EXPECT_EQ(*getHtPen(HTableStyle{red}), red);
    EXPECT_EQ(*getVtPen(VTableStyle{red}), red);
}

}  // namespace
}  // namespace pel
