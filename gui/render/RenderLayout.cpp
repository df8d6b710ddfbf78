/*
 * Computes the size of every node of a draw spec from the leaves up. Texts are measured on the
 * canvas at once; a node with children gets a Frame on an explicit stack, which collects the
 * children's BBs in order. When a frame has them all, finish combines them into the node's own BB
 * and hands that to the frame below, until the root's BB is returned. Tables flatten their cells
 * into one child list and are cut back into lines at the end, so both steps must walk the cells in
 * the same order.
 */
#include "gui/render/RenderLayout.h"

#include <algorithm>
#include <vector>

#include "gui/render/RenderGeometry.h"

namespace pel {

namespace {

using DS = DrawSpec;

bool isAtom(const DrawSpec& s) {
    switch (s.kind()) {
        case DS::kDrawNull:
        case DS::kDrawChars:
        case DS::kDrawText: return true;
        case DS::kDrawBox:
        case DS::kDrawHoriz:
        case DS::kDrawVert:
        case DS::kDrawHTable:
        case DS::kDrawVTable: return false;
    }
    return false;
}

// The canvas's font is put back right after measuring because later unstyled texts are measured in
// whatever font is current. Leaving the style's font selected would change their sizes.
Size measureText(Canvas& cv, const Maybe<TextStyle>& style, const std::string& text) {
    TextExtent e;
    if (style) {
        const FontDescr saved = cv.font();
        cv.setFont(style->textFont);
        e = cv.textExtent(text);
        cv.setFont(saved);
    } else {
        e = cv.textExtent(text);
    }
    return Size{e.width, e.height};
}

BB atomBB(Canvas& cv, const DrawSpec& s) {
    if (const auto* c = s.get<DS::DrawChars>()) return BB::AtmBB{measureText(cv, c->style, c->text)};
    if (const auto* t = s.get<DS::DrawText>()) return BB::AtmBB{measureText(cv, t->style, t->text)};
    // Of the kinds isAtom accepts, this leaves DrawNull, which needs no measurement.
    return nullBB();
}

// A node whose children are being laid out: its children (a table's cells
// flattened in storage order), the next one to do, and the BBs done so far.
struct Frame {
    // Points into the caller's spec, as do the kids, so the spec tree must stay in place while
    // frames exist.
    const DrawSpec* spec;
    std::vector<const DrawSpec*> kids;
    std::size_t next = 0;
    std::vector<BB> done;
};

// Appends line after line. finishTable counts through the finished BBs in this same order, so a
// change here needs the same change there.
void addCells(std::vector<const DrawSpec*>& kids, const List<List<DrawSpec>>& lines) {
    for (const auto& line : lines)
        for (const auto& c : line) kids.push_back(&c);
}

// Each get yields a pointer for the matching kind alone, so one branch at most fills the list. An
// empty row, column or table gets no kids and is finished on its first turn in the loop.
Frame frameFor(const DrawSpec& s) {
    Frame f{&s, {}, 0, {}};
    if (const auto* b = s.get<DS::DrawBox>()) f.kids.push_back(&b->child);
    if (const auto* h = s.get<DS::DrawHoriz>())
        for (const auto& c : h->children) f.kids.push_back(&c);
    if (const auto* v = s.get<DS::DrawVert>())
        for (const auto& c : v->children) f.kids.push_back(&c);
    if (const auto* t = s.get<DS::DrawHTable>()) addCells(f.kids, t->columns);
    if (const auto* t = s.get<DS::DrawVTable>()) addCells(f.kids, t->rows);
    f.done.reserve(f.kids.size());
    return f;
}

std::int64_t sum(const std::vector<std::int32_t>& xs) {
    std::int64_t s = 0;
    for (auto x : xs) s += x;
    return s;
}

// A table given as lines of cells (columns of an HTable, rows of a VTable):
// `along` is the size of each line in the stored direction (a column's width,
// a row's height), `across` the size in the other direction (row heights,
// column widths).
struct TableSizes {
    std::vector<std::int32_t> along;
    std::vector<std::int32_t> across;
};

// Non-uniform sizes are taken per line and per position; a uniform direction gives every entry the
// largest size found in the whole table. Columns {9x13, 5x20} and {7x13} give widths 9, 7 and
// heights 13, 20; with both directions uniform and n = 2 they give 9, 9 and 20, 20.
TableSizes tableSizes(const std::vector<std::vector<Size>>& lines, std::int32_t n, bool alongUniform,
                      bool acrossUniform, bool alongIsWidth) {
    auto alongOf = [&](Size s) { return alongIsWidth ? s.w : s.h; };
    auto acrossOf = [&](Size s) { return alongIsWidth ? s.h : s.w; };
    TableSizes t;
    std::int32_t maxAlong = 0, maxAcross = 0;
    // Lets the first cell set both maxima instead of competing with the initial 0. A table without
    // cells keeps 0.
    bool any = false;
    std::size_t longest = 0;
    for (const auto& line : lines) {
        longest = std::max(longest, line.size());
        for (Size s : line) {
            maxAlong = any ? std::max(maxAlong, alongOf(s)) : alongOf(s);
            maxAcross = any ? std::max(maxAcross, acrossOf(s)) : acrossOf(s);
            any = true;
        }
    }
    if (alongUniform) {
        t.along.assign(lines.size(), maxAlong);
    } else {
        for (const auto& line : lines) {
            std::vector<std::int32_t> xs;
            for (Size s : line) xs.push_back(alongOf(s));
            t.along.push_back(maxima(xs));
        }
    }
    if (acrossUniform) {
        // A uniform direction takes its number of entries from n, with a negative n counted as 0,
        // because the conversion to an unsigned size would otherwise make it huge.
        t.across.assign(static_cast<std::size_t>(std::max<std::int32_t>(n, 0)), maxAcross);
    } else {
        for (std::size_t i = 0; i < longest; ++i) {
            std::vector<std::int32_t> xs;
            // Lines may differ in length, and a line too short to reach position i has no say in
            // its size.
            for (const auto& line : lines)
                if (i < line.size()) xs.push_back(acrossOf(line[i]));
            t.across.push_back(maxima(xs));
        }
    }
    return t;
}

BB finishTable(const List<List<DrawSpec>>& lines, std::int32_t n, std::vector<BB>& done, bool alongUniform,
               bool acrossUniform, bool alongIsWidth) {
    std::vector<std::vector<Size>> sizes;
    std::vector<List<BB>> cells;
    std::size_t k = 0;
    for (const auto& line : lines) {
        std::vector<Size> ls;
        std::vector<BB> bs;
        for (std::size_t i = 0; i < line.size(); ++i, ++k) {
            // The size must be read before the next statement moves the BB out of done.
            ls.push_back(getbb(done[k]));
            bs.push_back(std::move(done[k]));
        }
        sizes.push_back(std::move(ls));
        cells.emplace_back(std::move(bs));
    }
    TableSizes t = tableSizes(sizes, n, alongUniform, acrossUniform, alongIsWidth);
    const std::int64_t count = static_cast<std::int64_t>(lines.size());
    // Lines of cells have one rule more than their number, each taking 3 pixels with its blanks.
    // Two columns 9 and 7 wide give 3 * 3 + 16 = 25.
    const std::int64_t alongTotal = tableOffset * (count + 1) + sum(t.along);
    const std::int64_t acrossTotal = tableOffset * (std::int64_t{n} + 1) + sum(t.across);
    const Size size = alongIsWidth ? Size{sat32(alongTotal), sat32(acrossTotal)}
                                   : Size{sat32(acrossTotal), sat32(alongTotal)};
    List<std::int32_t> along(std::move(t.along)), across(std::move(t.across));
    // The BB stores column widths first and row heights second for both table kinds, so a VTable,
    // whose stored lines are rows, swaps the two lists.
    return BB::TableBB{size, alongIsWidth ? along : across, alongIsWidth ? across : along,
                       List<List<BB>>(std::move(cells))};
}

// Needs a frame whose children are all done, and moves their BBs out of it, so it can run just
// once per frame.
BB finish(Frame& f) {
    const DrawSpec& s = *f.spec;
    switch (s.kind()) {
        case DS::kDrawBox: {
            // A box has exactly one child, so front is valid. A 9 by 13 child gives a 15 by 19
            // box, 3 more on each side.
            const Size c = getbb(f.done.front());
            return BB::BoxBB{Size{sat32(std::int64_t{c.w} + boxGrow), sat32(std::int64_t{c.h} + boxGrow)},
                             std::move(f.done.front())};
        }
        case DS::kDrawHoriz:
        case DS::kDrawVert: {
            const bool row = s.kind() == DS::kDrawHoriz;
            // Sizes add up along the list, and the largest counts across it. Children of 9 by 13
            // and 5 by 20 make a row of 14 by 20; an empty list is 0 by 0.
            std::int64_t total = 0;
            std::vector<std::int32_t> across;
            for (const BB& b : f.done) {
                const Size z = getbb(b);
                total += row ? z.w : z.h;
                across.push_back(row ? z.h : z.w);
            }
            const Size size = row ? Size{sat32(total), maxima(across)} : Size{maxima(across), sat32(total)};
            return BB::ListBB{size, List<BB>(std::move(f.done))};
        }
        case DS::kDrawHTable: {
            const auto& t = s.as<DS::DrawHTable>();
            return finishTable(t.columns, t.n, f.done, t.colSpacing == DrawUniform, t.rowSpacing == DrawUniform,
                               true);
        }
        case DS::kDrawVTable: {
            const auto& t = s.as<DS::DrawVTable>();
            return finishTable(t.rows, t.n, f.done, t.rowSpacing == DrawUniform, t.colSpacing == DrawUniform,
                               false);
        }
        case DS::kDrawNull:
        case DS::kDrawChars:
        case DS::kDrawText: break;
    }
    // Not reached from drawSpecBB, which measures atoms directly and never builds a frame for one.
    fatal("drawSpecBB: an atom was given a frame");
}

}  // namespace

BB drawSpecBB(Canvas& cv, const DrawSpec& spec) {
    if (isAtom(spec)) return atomBB(cv, spec);
    std::vector<Frame> stack;
    stack.push_back(frameFor(spec));
    for (;;) {
        // Pushing a frame may move the stack's storage and leave this reference dangling. The loop
        // therefore starts over after a push and fetches the top again.
        Frame& f = stack.back();
        if (f.next < f.kids.size()) {
            const DrawSpec& kid = *f.kids[f.next++];
            if (isAtom(kid))
                f.done.push_back(atomBB(cv, kid));
            else
                stack.push_back(frameFor(kid));
            continue;
        }
        // The result is built before the pop, because f refers to the frame that the pop destroys.
        BB bb = finish(f);
        stack.pop_back();
        if (stack.empty()) return bb;
        stack.back().done.push_back(std::move(bb));
    }
}

}  // namespace pel
