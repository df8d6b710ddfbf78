/*
 * Supplies the default styles, the setters on a style record, and the small builders and readers
 * of the drawing model. The setters take the record by value and return it changed, so the
 * caller's own record is untouched unless moved in. drawVTable relies on lenfix to give every row
 * the same length.
 */
#include "gui/state/LumvaleTypes.h"

#include <vector>

namespace pel {

const FontDescr& defaultFont() {
    // Allocated once and never deleted, so the reference stays valid even while other static
    // objects are being destroyed.
    static const FontDescr& f = *new FontDescr{10, FontDefault, ShapeNormal, WeightNormal, false, "", 0};
    return f;
}

const TextStyle& defaultTextStyle() {
    static const TextStyle& t = *new TextStyle{defaultFont(), defaultColour};
    return t;
}

DrawStyles setDefaultStyles() {
    DrawStyles s;
    // 15790320 splits into 240, 240, 240.
    s.backgroundCol = colourFromInt(defaultFrameCol);
    s.stylesChanged = false;
    return s;
}

DrawStyles setBgColour(DrawStyles s, Colour c) {
    s.backgroundCol = c;
    return s;
}
DrawStyles setTextStyle(DrawStyles s, Maybe<TextStyle> v) {
    s.textStyle = std::move(v);
    return s;
}
DrawStyles setBoxStyle(DrawStyles s, Maybe<BoxStyle> v) {
    s.boxStyle = std::move(v);
    return s;
}
DrawStyles setHorizStyle(DrawStyles s, Maybe<HorizStyle> v) {
    s.horizStyle = std::move(v);
    return s;
}
DrawStyles setVertStyle(DrawStyles s, Maybe<VertStyle> v) {
    s.vertStyle = std::move(v);
    return s;
}
DrawStyles setHtStyle(DrawStyles s, Maybe<HTableStyle> v) {
    s.htStyle = std::move(v);
    return s;
}
DrawStyles setVtStyle(DrawStyles s, Maybe<VTableStyle> v) {
    s.vtStyle = std::move(v);
    return s;
}
DrawStyles setStyleStatus(DrawStyles s, bool changed) {
    s.stylesChanged = changed;
    return s;
}

BB nullBB() { return BB::AtmBB{Size{0, 0}}; }

ImageDescr nullID() { return ImageDescr{Point{0, 0}, DrawSpec::DrawNull{}, nullBB()}; }

Size getbb(const BB& bb) {
    // One generic visitor serves all forms because each has a size field; a form without one would
    // not compile.
    return std::visit([](const auto& f) { return f.size; }, bb.alts());
}

List<DrawSpec> lenfix(std::int32_t n, const List<DrawSpec>& cells) {
    // Must come before the cast, which would turn a negative n into a huge count.
    if (n <= 0) return {};
    const auto want = static_cast<std::size_t>(n);
    if (cells.size() == want) return cells;
    std::vector<DrawSpec> v;
    v.reserve(want);
    // With n = 3, two cells gain one DrawNull, while five cells keep their first three.
    for (std::size_t i = 0; i < want && i < cells.size(); ++i) v.push_back(cells[i]);
    while (v.size() < want) v.emplace_back(DrawSpec::DrawNull{});
    return List<DrawSpec>(std::move(v));
}

DrawSpec drawVTable(Maybe<VTableStyle> style, std::int32_t n, DrawSpacing rowSpacing, DrawSpacing colSpacing,
                    bool rules, const List<List<DrawSpec>>& rows) {
    std::vector<List<DrawSpec>> fixed;
    if (rows.empty()) {
        // An empty list passed to lenfix is padded in full, so a table without rows still gets
        // one.
        fixed.push_back(lenfix(n, {}));
    } else {
        fixed.reserve(rows.size());
        for (const auto& row : rows) fixed.push_back(lenfix(n, row));
    }
    return DrawSpec::DrawVTable{std::move(style), n, rowSpacing, colSpacing, rules,
                                List<List<DrawSpec>>(std::move(fixed))};
}

}  // namespace pel
