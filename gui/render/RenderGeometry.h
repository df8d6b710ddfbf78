// The small pure pieces that layout, painting and hit-testing share: spacing
// constants, pen accessors of the optional line styles, alignment offsets,
// running offsets, grids of cell positions, the point-in-rectangle test and
// the symbol-font character codes.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/state/LumvaleTypes.h"

namespace pel {

inline constexpr std::int32_t boxInnerSpace = 1;
inline constexpr std::int32_t boxBorder = 1;
inline constexpr std::int32_t boxOuterSpace = 1;
// Offset of a box's content from its top-left corner.
inline constexpr std::int32_t boxOffset = boxInnerSpace + boxBorder + boxOuterSpace;
// How much wider and taller a box is than its content.
inline constexpr std::int32_t boxGrow = 2 * boxOffset;
inline constexpr std::int32_t tableInnerSpace = 1;
inline constexpr std::int32_t tableBorder = 1;
inline constexpr std::int32_t tableOuterSpace = 1;
// The room one rule takes with its blanks.
inline constexpr std::int32_t tableOffset = tableInnerSpace + tableBorder + tableOuterSpace;

// Character codes of the symbol font: universal and existential quantifier,
// bullet, double right arrow.
inline constexpr char32_t symAll = 34;
inline constexpr char32_t symAny = 36;
inline constexpr char32_t symDot = 183;
inline constexpr char32_t symImp = 222;

// The style's pen when the style is present; absent otherwise (never the
// default pen).
Maybe<PenDescr> getBPen(const Maybe<BoxStyle>& s);
Maybe<PenDescr> getHPen(const Maybe<HorizStyle>& s);
Maybe<PenDescr> getVPen(const Maybe<VertStyle>& s);
Maybe<PenDescr> getHtPen(const Maybe<HTableStyle>& s);
Maybe<PenDescr> getVtPen(const Maybe<VTableStyle>& s);

// Sizes and positions are summed in 64 bits and saturated to 32, so no input
// overflows.
constexpr std::int32_t sat32(std::int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(v);
}

// The largest element; 0 for none.
std::int32_t maxima(const std::vector<std::int32_t>& xs);
// Start offsets of items laid end to end from 0: [0, s1, s1+s2, ...], as
// many as the items.
std::vector<std::int32_t> offAcc(const std::vector<std::int32_t>& sizes);
// The boundaries of the same items, the total last: one more than the items.
std::vector<std::int32_t> offAccD(const std::vector<std::int32_t>& sizes);

// Offset of an item of height h in a row of height H: DrawCentre centres
// (rounding down), DrawBottom aligns to the bottom, the rest give 0.
std::int32_t vAlign(DrawAlign a, std::int32_t H, std::int32_t h);
// Offset of an item of width w in a column of width W: DrawCentre centres,
// DrawRight aligns right, the rest give 0.
std::int32_t hAlign(DrawAlign a, std::int32_t W, std::int32_t w);

// Where each of the first n children of a row (or column) stands relative to
// the list's own origin: laid end to end along the list, aligned across it.
// n is at most the number of child layouts.
std::vector<Point> listChildOffsets(DrawAlign a, const BB::ListBB& lb, bool row, std::size_t n);

// Grid of points grouped by column: for each x, (x, y) for every y.
std::vector<std::vector<Point>> hprod(const std::vector<std::int32_t>& xs, const std::vector<std::int32_t>& ys);
std::vector<Point> hprodD(std::int32_t x, const std::vector<std::int32_t>& ys);
// Grid of points grouped by row: for each y, (x, y) for every x.
std::vector<std::vector<Point>> vprod(const std::vector<std::int32_t>& xs, const std::vector<std::int32_t>& ys);
std::vector<Point> vprodD(const std::vector<std::int32_t>& xs, std::int32_t y);

// x <= px < x + w and y <= py < y + h.
bool inRect(Point p, Rect r);

// Positions of a table's columns (or rows) from its origin coordinate:
// origin + 3 + the sizes before, each with its rule's room.
std::vector<std::int32_t> tablePositions(std::int32_t origin, const List<std::int32_t>& sizes);

}  // namespace pel
