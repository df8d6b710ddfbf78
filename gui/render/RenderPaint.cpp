/*
 * Paints a draw spec by working through a stack of tasks, starting with the root. Painting a node
 * draws its own part and queues its children with their positions; pen restores and table rules
 * are tasks too, so they run at the right moment between the paints. Since the last task queued
 * runs first, work that must come later is pushed earlier, and children are pushed in reverse. The
 * layout is walked alongside the spec and supplies the sizes from which the positions are worked
 * out.
 */
#include "gui/render/RenderPaint.h"

#include <variant>
#include <vector>

#include <algorithm>

#include "gui/render/RenderGeometry.h"

namespace pel {

namespace {

using DS = DrawSpec;

// Does not return, so callers may use the BB pointer after their null check without another
// branch.
[[noreturn]] void wrongBB(const char* form) {
    fatal(std::string("drawSpec: the layout of a ") + form + " is not of its form");
}

void drawAtom(Canvas& cv, const Maybe<TextStyle>& style, const std::string& text, Point at) {
    if (!style) {
        cv.drawText(text, at);
        return;
    }
    // Font and colour are both saved and put back, so a styled text leaves no trace for the
    // unstyled ones after it, which use what the canvas has selected.
    const FontDescr savedFont = cv.font();
    cv.setFont(style->textFont);
    const Colour savedColour = cv.textColour();
    cv.setTextColour(style->textCol);
    cv.drawText(text, at);
    cv.setTextColour(savedColour);
    cv.setFont(savedFont);
}

// Pending work of one paint, done last-in first-out.
struct Paint {
    // Spec and BB are borrowed from the caller's trees, so queuing a node copies neither. Both
    // trees must stay unchanged until the paint ends.
    const DrawSpec* spec;
    const BB* bb;
    Point at;
};
// Holds the pen by value, since the canvas will have another one selected by the time this runs.
struct RestorePen {
    PenDescr pen;
};
// The two lists are borrowed from the table's BB, which outlives the task.
struct Borders {
    Size size;
    const List<std::int32_t>* colWidths;
    const List<std::int32_t>* rowHeights;
    Point at;
};
using Task = std::variant<Paint, RestorePen, Borders>;

// The result may refer into p, so with a temporary argument it has to be used within the same full
// expression, as the callers here do.
const PenDescr& penOr(const Maybe<PenDescr>& p) { return p ? *p : defaultPen; }

// Selects the pen and queues its removal, to run after what is queued next.
void withPen(Canvas& cv, std::vector<Task>& tasks, const PenDescr& pen) {
    // The old pen must be read before the new one is set, or the restore would select the node's
    // own pen again.
    tasks.emplace_back(RestorePen{cv.pen()});
    cv.setPen(pen);
}

// Queues the children of a row or column, the first to be painted on top.
void queueList(std::vector<Task>& tasks, const DS::DrawHoriz* row, const DS::DrawVert* col, const BB::ListBB& lb,
               Point at) {
    const List<DrawSpec>& kids = row ? row->children : col->children;
    const DrawAlign align = row ? row->align : col->align;
    // Both the specs and the BBs are indexed up to n, so the shorter list decides how many
    // children are painted.
    const std::size_t n = std::min(kids.size(), lb.children.size());
    const std::vector<Point> offs = listChildOffsets(align, lb, row != nullptr, n);
    // Pushed from the last to the first so that the first child is popped first. The test precedes
    // the decrement, which lets the unsigned index stop cleanly at 0.
    for (std::size_t i = n; i-- > 0;) {
        const Point p{sat32(std::int64_t{at.x} + offs[i].x), sat32(std::int64_t{at.y} + offs[i].y)};
        tasks.emplace_back(Paint{&kids[i], &lb.children[i], p});
    }
}

// Queues a table's cells in storage order, paired with their BBs and the
// grid positions flattened the same way (by columns or by rows).
void queueCells(std::vector<Task>& tasks, const List<List<DrawSpec>>& lines, const BB::TableBB& tb, Point at,
                bool byColumns) {
    // For a table at (10, 0) with columns 9 and 7 wide, xs is 13 and 25: the left rule's room
    // comes before the first cell.
    const std::vector<std::int32_t> xs = tablePositions(at.x, tb.colWidths);
    const std::vector<std::int32_t> ys = tablePositions(at.y, tb.rowHeights);
    std::vector<Point> positions;
    // The grouping has to match the storage order, because cells and positions are paired by one
    // running index. With two columns of two cells, index 2 is the top cell of the second column
    // in both.
    for (const auto& line : byColumns ? hprod(xs, ys) : vprod(xs, ys))
        positions.insert(positions.end(), line.begin(), line.end());
    std::vector<std::pair<const DrawSpec*, const BB*>> cells;
    std::vector<const BB*> bbs;
    for (const auto& line : tb.cells)
        for (const auto& b : line) bbs.push_back(&b);
    std::size_t k = 0;
    for (const auto& line : lines)
        for (const auto& c : line) {
            // The break leaves the inner loop only, but k no longer changes, so each later line
            // stops at its first cell as well. Cells without a BB or a position are not painted.
            if (k >= bbs.size() || k >= positions.size()) break;
            cells.emplace_back(&c, bbs[k]);
            ++k;
        }
    for (std::size_t i = cells.size(); i-- > 0;) tasks.emplace_back(Paint{cells[i].first, cells[i].second, positions[i]});
}

// Draws what belongs to the node itself and queues the rest. Any task pushed here runs before the
// tasks that were already waiting, so a node's whole subtree is finished before its next sibling
// starts.
void paintOne(Canvas& cv, std::vector<Task>& tasks, const Paint& p) {
    const DrawSpec& s = *p.spec;
    switch (s.kind()) {
        case DS::kDrawNull: return;
        case DS::kDrawChars: {
            const auto& c = s.as<DS::DrawChars>();
            drawAtom(cv, c.style, c.text, p.at);
            return;
        }
        case DS::kDrawText: {
            const auto& t = s.as<DS::DrawText>();
            drawAtom(cv, t.style, t.text, p.at);
            return;
        }
        case DS::kDrawBox: {
            const auto* bb = p.bb->get<BB::BoxBB>();
            if (!bb) wrongBB("box");
            const auto& box = s.as<DS::DrawBox>();
            // The box's pen is for its rectangle alone and is put back before the child is queued.
            // Rows, columns and tables use withPen instead, so theirs stays selected while their
            // children are painted.
            const PenDescr saved = cv.pen();
            cv.setPen(penOr(getBPen(box.style)));
            // For a 15 by 19 box at (0, 0) this is the rectangle 1 1 14 18, and the child goes to
            // (3, 3).
            cv.drawRectangle(Rect{sat32(std::int64_t{p.at.x} + boxOuterSpace), sat32(std::int64_t{p.at.y} + boxOuterSpace),
                                  sat32(std::int64_t{bb->size.w} - boxOuterSpace),
                                  sat32(std::int64_t{bb->size.h} - boxOuterSpace)});
            cv.setPen(saved);
            tasks.emplace_back(Paint{&box.child, &bb->child,
                                     Point{sat32(std::int64_t{p.at.x} + boxOffset), sat32(std::int64_t{p.at.y} + boxOffset)}});
            return;
        }
        case DS::kDrawHoriz: {
            const auto* lb = p.bb->get<BB::ListBB>();
            if (!lb) wrongBB("row");
            const auto& row = s.as<DS::DrawHoriz>();
            withPen(cv, tasks, penOr(getHPen(row.style)));
            queueList(tasks, &row, nullptr, *lb, p.at);
            return;
        }
        case DS::kDrawVert: {
            const auto* lb = p.bb->get<BB::ListBB>();
            if (!lb) wrongBB("column");
            const auto& col = s.as<DS::DrawVert>();
            withPen(cv, tasks, penOr(getVPen(col.style)));
            queueList(tasks, nullptr, &col, *lb, p.at);
            return;
        }
        case DS::kDrawHTable: {
            const auto* tb = p.bb->get<BB::TableBB>();
            if (!tb) wrongBB("table");
            const auto& t = s.as<DS::DrawHTable>();
            withPen(cv, tasks, penOr(getHtPen(t.style)));
            // The place between withPen and queueCells matters: the rules are drawn after all the
            // cells, yet before the pen restore, so they get the table's pen. Nested nodes have
            // put their own pens back by then.
            if (t.rules) tasks.emplace_back(Borders{tb->size, &tb->colWidths, &tb->rowHeights, p.at});
            queueCells(tasks, t.columns, *tb, p.at, true);
            return;
        }
        case DS::kDrawVTable: {
            const auto* tb = p.bb->get<BB::TableBB>();
            if (!tb) wrongBB("table");
            const auto& t = s.as<DS::DrawVTable>();
            withPen(cv, tasks, penOr(getVtPen(t.style)));
            // Same order as for the HTable, so cells come first, then rules, then the old pen.
            if (t.rules) tasks.emplace_back(Borders{tb->size, &tb->colWidths, &tb->rowHeights, p.at});
            queueCells(tasks, t.rows, *tb, p.at, false);
            return;
        }
    }
}

}  // namespace

void drawSpec(const DrawSpec& spec, const BB& bb, Point at, Canvas& cv, Rect view) {
    std::vector<Task> tasks;
    tasks.emplace_back(Paint{&spec, &bb, at});
    while (!tasks.empty()) {
        // Taken as a copy before the pop, since paintOne pushes onto the same vector and a
        // reference into it would not survive.
        const Task t = tasks.back();
        tasks.pop_back();
        if (const auto* p = std::get_if<Paint>(&t)) {
            paintOne(cv, tasks, *p);
        } else if (const auto* r = std::get_if<RestorePen>(&t)) {
            cv.setPen(r->pen);
        } else {
            const auto& b = std::get<Borders>(t);
            drawBorders(b.size, *b.colWidths, *b.rowHeights, b.at, cv, view);
        }
    }
}

void drawSubSpec(Canvas& cv, Rect view, const SpecAt& child) { drawSpec(child.spec, child.bb, child.at, cv, view); }

void drawBorders(Size size, const List<std::int32_t>& colWidths, const List<std::int32_t>& rowHeights, Point at,
                 Canvas& cv, Rect /*view*/) {
    auto withRoom = [](const List<std::int32_t>& xs) {
        std::vector<std::int32_t> out;
        out.reserve(xs.size());
        // Each step from rule to rule spans the column or row plus the 3 pixels of blanks and
        // rule.
        for (auto x : xs) out.push_back(sat32(std::int64_t{x} + tableOffset));
        return out;
    };
    const std::int32_t top = sat32(std::int64_t{at.y} + tableOuterSpace);
    const std::int32_t bottom = sat32(std::int64_t{at.y} + size.h - tableOuterSpace);
    const std::int32_t left = sat32(std::int64_t{at.x} + tableOuterSpace);
    const std::int32_t right = sat32(std::int64_t{at.x} + size.w - tableOuterSpace);
    // One line more than there are columns. Widths 9 and 7 in a table 25 wide at x 0 give rules at
    // 1, 13 and 23; the second cell starts at 15, after the rule at 13 and a blank.
    for (std::int32_t off : offAccD(withRoom(colWidths))) {
        const std::int32_t x = sat32(std::int64_t{left} + off);
        cv.drawLine(Point{x, top}, Point{x, bottom});
    }
    // Without rows the boundary list still holds 0, so a single horizontal rule is drawn at the
    // top.
    for (std::int32_t off : offAccD(withRoom(rowHeights))) {
        const std::int32_t y = sat32(std::int64_t{top} + off);
        cv.drawLine(Point{left, y}, Point{right, y});
    }
}

}  // namespace pel
