/*
 * Turns sizes into positions. Running offsets place items end to end, alignment offsets place them
 * across that direction, and listChildOffsets joins the two into one point per child of a row or
 * column. For tables, tablePositions gives column or row coordinates, which the product functions
 * combine into grids of points. The functions keep no state; sums are carried in 64 bits and
 * narrowed by sat32 when stored.
 */
#include "gui/render/RenderGeometry.h"

namespace pel {

namespace {
// The member pointer picks the pen field, so one template serves all five style types. An absent
// style yields an empty Maybe, which leaves the fallback to the caller.
template <class S, class F>
Maybe<PenDescr> penOf(const Maybe<S>& s, F field) {
    if (!s) return {};
    return (*s).*field;
}
}  // namespace

Maybe<PenDescr> getBPen(const Maybe<BoxStyle>& s) { return penOf(s, &BoxStyle::boxPen); }
Maybe<PenDescr> getHPen(const Maybe<HorizStyle>& s) { return penOf(s, &HorizStyle::hPen); }
Maybe<PenDescr> getVPen(const Maybe<VertStyle>& s) { return penOf(s, &VertStyle::vPen); }
Maybe<PenDescr> getHtPen(const Maybe<HTableStyle>& s) { return penOf(s, &HTableStyle::htPen); }
Maybe<PenDescr> getVtPen(const Maybe<VTableStyle>& s) { return penOf(s, &VTableStyle::vtPen); }

std::int32_t maxima(const std::vector<std::int32_t>& xs) {
    if (xs.empty()) return 0;
    // Starting from the first element rather than 0 keeps a list of negatives right: {-5, -2}
    // gives -2.
    std::int32_t m = xs.front();
    for (std::int32_t x : xs) m = x > m ? x : m;
    return m;
}

std::vector<std::int32_t> offAcc(const std::vector<std::int32_t>& sizes) {
    std::vector<std::int32_t> out;
    out.reserve(sizes.size());
    std::int64_t sum = 0;
    for (std::int32_t s : sizes) {
        // Stored before the item is added, so {9, 7, 4} gives 0, 9, 16 and the total 20 is left
        // out.
        out.push_back(sat32(sum));
        sum += s;
    }
    return out;
}

std::vector<std::int32_t> offAccD(const std::vector<std::int32_t>& sizes) {
    std::vector<std::int32_t> out;
    out.reserve(sizes.size() + 1);
    std::int64_t sum = 0;
    for (std::int32_t s : sizes) {
        out.push_back(sat32(sum));
        sum += s;
    }
    // The closing boundary: {9, 7, 4} gives 0, 9, 16, 20, and an empty list still gives the single
    // boundary 0.
    out.push_back(sat32(sum));
    return out;
}

namespace {
// Integer division rounding towards negative infinity.
std::int32_t floorHalf(std::int64_t d) { return sat32(d >= 0 ? d / 2 : -((-d + 1) / 2)); }
}  // namespace

std::int32_t vAlign(DrawAlign a, std::int32_t H, std::int32_t h) {
    const std::int64_t d = std::int64_t{H} - h;
    switch (a) {
        // An item larger than its room gets a negative offset, rounded down: H 10 and h 13 give
        // -2, where plain division would give -1.
        case DrawCentre: return floorHalf(d);
        case DrawBottom: return sat32(d);
        case DrawLeft:
        case DrawRight:
        case DrawTop: return 0;
    }
    return 0;
}

std::int32_t hAlign(DrawAlign a, std::int32_t W, std::int32_t w) {
    const std::int64_t d = std::int64_t{W} - w;
    switch (a) {
        case DrawCentre: return floorHalf(d);
        case DrawRight: return sat32(d);
        case DrawLeft:
        case DrawTop:
        case DrawBottom: return 0;
    }
    return 0;
}

// The first pass collects the sizes along the list, the second pairs their running offsets with
// the alignment. In a bottom-aligned row 20 high, children of 10 by 20 and 5 by 13 stand at (0, 0)
// and (10, 7).
std::vector<Point> listChildOffsets(DrawAlign a, const BB::ListBB& lb, bool row, std::size_t n) {
    std::vector<std::int32_t> along;
    along.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Size z = getbb(lb.children[i]);
        along.push_back(row ? z.w : z.h);
    }
    const std::vector<std::int32_t> offs = offAcc(along);
    std::vector<Point> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Size z = getbb(lb.children[i]);
        out.push_back(row ? Point{offs[i], vAlign(a, lb.size.h, z.h)} : Point{hAlign(a, lb.size.w, z.w), offs[i]});
    }
    return out;
}

std::vector<Point> hprodD(std::int32_t x, const std::vector<std::int32_t>& ys) {
    std::vector<Point> out;
    out.reserve(ys.size());
    for (std::int32_t y : ys) out.push_back(Point{x, y});
    return out;
}

std::vector<std::vector<Point>> hprod(const std::vector<std::int32_t>& xs, const std::vector<std::int32_t>& ys) {
    std::vector<std::vector<Point>> out;
    out.reserve(xs.size());
    for (std::int32_t x : xs) out.push_back(hprodD(x, ys));
    return out;
}

std::vector<Point> vprodD(const std::vector<std::int32_t>& xs, std::int32_t y) {
    std::vector<Point> out;
    out.reserve(xs.size());
    for (std::int32_t x : xs) out.push_back(Point{x, y});
    return out;
}

std::vector<std::vector<Point>> vprod(const std::vector<std::int32_t>& xs, const std::vector<std::int32_t>& ys) {
    std::vector<std::vector<Point>> out;
    out.reserve(ys.size());
    for (std::int32_t y : ys) out.push_back(vprodD(xs, y));
    return out;
}

bool inRect(Point p, Rect r) {
    // The far edges are added in 64 bits because x + w may pass the 32-bit range. A zero or
    // negative width or height contains no point.
    return r.x <= p.x && std::int64_t{p.x} < std::int64_t{r.x} + r.w && r.y <= p.y &&
           std::int64_t{p.y} < std::int64_t{r.y} + r.h;
}

std::vector<std::int32_t> tablePositions(std::int32_t origin, const List<std::int32_t>& sizes) {
    std::vector<std::int32_t> out;
    out.reserve(sizes.size());
    // With origin 10 and sizes {9, 7} the positions are 13 and 25, since 13 + 9 + 3 = 25.
    std::int64_t at = std::int64_t{origin} + tableOffset;
    for (std::int32_t s : sizes) {
        out.push_back(sat32(at));
        at += std::int64_t{s} + tableOffset;
    }
    return out;
}

}  // namespace pel
