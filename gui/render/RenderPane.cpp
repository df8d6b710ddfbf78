/*
 * Paints a draw spec and finds the text atom under a point by walking the spec and its BB tree
 * side by side. Both lookups fill a stack of probes and hand it to one search loop, which pops a
 * probe, tests it if it is an atom and otherwise pushes its children. The stack lives on the heap,
 * so deep nesting uses no call stack. Spec and BB have to match, which painting arranges by
 * storing the fresh BB next to the spec it was measured from.
 */
#include "gui/render/RenderPane.h"

#include <algorithm>

#include "gui/render/RenderGeometry.h"
#include "gui/render/RenderLayout.h"

namespace pel {

namespace {

using DS = DrawSpec;

// A node still to be searched: its place in the path (depth, and the index
// by which its parent reached it) and its origin.
struct Probe {
    // Borrowed from the caller's trees, which must outlive the search.
    const DrawSpec* spec;
    const BB* bb;
    Point origin;
    std::size_t depth;
    std::int32_t index;
};

Point shifted(Point o, std::int64_t dx, std::int64_t dy) { return Point{sat32(o.x + dx), sat32(o.y + dy)}; }

// Pushes the children last to first, so that the stack gives them back in child order: three
// children go on as 3, 2, 1 and index 1 is popped next.
void pushList(std::vector<Probe>& stack, const Probe& pr, const List<DrawSpec>& kids, DrawAlign align,
              const BB::ListBB& lb, bool row) {
    // The shorter list sets the count, so neither is read past its end when spec and BB differ in
    // length.
    const std::size_t n = std::min(kids.size(), lb.children.size());
    const std::vector<Point> offs = listChildOffsets(align, lb, row, n);
    for (std::size_t i = n; i-- > 0;) {
        const Point o = shifted(pr.origin, offs[i].x, offs[i].y);
        stack.push_back(Probe{&kids[i], &lb.children[i], o, pr.depth + 1, static_cast<std::int32_t>(i + 1)});
    }
}

void pushTable(std::vector<Probe>& stack, const Probe& pr, const List<List<DrawSpec>>& lines,
               const BB::TableBB& tb, bool byColumns) {
    // These positions start from the probe's origin and are already absolute, unlike the list
    // offsets, which still need shifting.
    const std::vector<std::int32_t> xs = tablePositions(pr.origin.x, tb.colWidths);
    const std::vector<std::int32_t> ys = tablePositions(pr.origin.y, tb.rowHeights);
    std::vector<Point> positions;
    // Positions, BBs and cells are paired by flat index alone, so all three must run in the same
    // order; byColumns picks the product to suit.
    for (const auto& line : byColumns ? hprod(xs, ys) : vprod(xs, ys))
        positions.insert(positions.end(), line.begin(), line.end());
    std::vector<const BB*> bbs;
    for (const auto& line : tb.cells)
        for (const auto& b : line) bbs.push_back(&b);
    std::vector<const DrawSpec*> cells;
    for (const auto& line : lines)
        for (const auto& c : line) cells.push_back(&c);
    const std::size_t n = std::min({cells.size(), bbs.size(), positions.size()});
    for (std::size_t i = n; i-- > 0;)
        stack.push_back(Probe{cells[i], bbs[i], positions[i], pr.depth + 1, static_cast<std::int32_t>(i + 1)});
}

std::optional<HitPath> search(Point p, std::vector<Probe> stack) {
    HitPath path;
    while (!stack.empty()) {
        const Probe pr = stack.back();
        stack.pop_back();
        if (pr.depth > 0) {
            // Cuts the path back to the parent's part before adding this index. With path [1, 2],
            // popping the root's second child (depth 1) resizes to 0 and leaves [2].
            path.resize(pr.depth - 1);
            path.push_back(pr.index);
        }
        const DrawSpec& s = *pr.spec;
        switch (s.kind()) {
            case DS::kDrawNull: break;
            case DS::kDrawChars:
            case DS::kDrawText:
                if (const auto* a = pr.bb->get<BB::AtmBB>())
                    if (inRect(p, Rect{pr.origin.x, pr.origin.y, a->size.w, a->size.h})) return path;
                break;
            case DS::kDrawBox:
                if (const auto* b = pr.bb->get<BB::BoxBB>())
                    stack.push_back(Probe{&s.as<DS::DrawBox>().child, &b->child,
                                          shifted(pr.origin, boxOffset, boxOffset), pr.depth + 1, 0});
                break;
            case DS::kDrawHoriz:
                if (const auto* lb = pr.bb->get<BB::ListBB>()) {
                    const auto& r = s.as<DS::DrawHoriz>();
                    pushList(stack, pr, r.children, r.align, *lb, true);
                }
                break;
            case DS::kDrawVert:
                if (const auto* lb = pr.bb->get<BB::ListBB>()) {
                    const auto& c = s.as<DS::DrawVert>();
                    pushList(stack, pr, c.children, c.align, *lb, false);
                }
                break;
            case DS::kDrawHTable:
                if (const auto* tb = pr.bb->get<BB::TableBB>()) pushTable(stack, pr, s.as<DS::DrawHTable>().columns, *tb, true);
                break;
            case DS::kDrawVTable:
                if (const auto* tb = pr.bb->get<BB::TableBB>()) pushTable(stack, pr, s.as<DS::DrawVTable>().rows, *tb, false);
                break;
        }
    }
    return std::nullopt;
}

}  // namespace

void paintSpec(const ImageCell& cell, Canvas& cv, Rect view) {
    const ImageDescr d = cell.get();
    BB bb = drawSpecBB(cv, d.ispec);
    drawSpec(d.ispec, bb, d.iorigin, cv, view);
    // The move comes last because drawSpec still reads bb above.
    cell.set(ImageDescr{d.iorigin, d.ispec, std::move(bb)});
}

// The root has depth 0 and adds no index, so a hit on a bare atom gives an empty path, which
// differs from an absent one.
std::optional<HitPath> pointLookup(Point p, const DrawSpec& spec, const BB& bb, Point origin) {
    return search(p, {Probe{&spec, &bb, origin, 0, 0}});
}

std::optional<HitPath> pointLLookup(Point p, std::int32_t first, const std::vector<SpecAt>& entries) {
    std::vector<Probe> stack;
    stack.reserve(entries.size());
    for (std::size_t i = entries.size(); i-- > 0;) {
        // Added in 64 bits, as first plus i may pass the 32-bit range. With first = 5 the third
        // entry gets 7, and depth 1 makes that the path's first element.
        const std::int64_t idx = std::int64_t{first} + static_cast<std::int64_t>(i);
        stack.push_back(Probe{&entries[i].spec, &entries[i].bb, entries[i].at, 1, sat32(idx)});
    }
    return search(p, std::move(stack));
}

}  // namespace pel
