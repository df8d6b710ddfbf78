/*
 * Turns a theory's tables into pictures and turns clicks on those pictures back into laws. For
 * display, rows of text become a title above a grid, stored in the page's named image cell and
 * painted from there. For a click, the same cell is read back, the point becomes a path into the
 * picture, the path gives the name in the row's first cell, and the name is looked up in the
 * current theory. The two directions agree on one shape: title first, grid second, and three
 * columns for laws. A change to that shape must be made on both sides.
 */
#include "gui/theory_window/TheoryWindowPages.h"

#include <algorithm>

#include "gui/render/RenderGeometry.h"
#include "syntax/Print.h"
#include "theories/Proofs.h"

namespace pel {

namespace {
DrawSpec textCell(const Maybe<TextStyle>& ts, std::string text) { return DrawSpec::DrawChars{ts, std::move(text)}; }

// Adds in 64 bits, so the sum of two 32-bit coordinates cannot overflow before it is clamped or
// compared.
std::int64_t widen(std::int32_t a, std::int32_t b) { return std::int64_t{a} + std::int64_t{b}; }
}  // namespace

TextRow columnHeadings(const std::string& title, std::int32_t n) {
    // Three columns mean a law list, whose titles name at most two parts around the arrow, so the
    // headings are fixed here.
    if (n == 3) return TextRow{"Name", "SideCond", "Pred"};
    // Takes the headings from the last bracket of the title: "Variable Types (Var -+-> Type)"
    // gives "Var" and "Type". The arrow is searched for from the bracket onward, and the 6 used
    // below is its length with both spaces.
    const std::size_t open = title.rfind('(');
    const std::size_t arrow = title.find(" -+-> ", open == std::string::npos ? title.size() : open);
    const std::size_t close = title.rfind(')');
    if (n == 2 && open != std::string::npos && arrow != std::string::npos && close != std::string::npos &&
        arrow < close)
        return TextRow{title.substr(open + 1, arrow - open - 1), title.substr(arrow + 6, close - arrow - 6)};
    // Used when the title has no such bracket or n is not 2: n = 1 keeps "Name", n = 4 adds two
    // empty headings, and a negative n gives none.
    TextRow out{"Name", "Value"};
    out.resize(static_cast<std::size_t>(std::max<std::int32_t>(n, 0)));
    return out;
}

ImageDescr pagePicture(const Maybe<TextStyle>& ts, const Maybe<VertStyle>& vs, const Maybe<VTableStyle>& vts,
                       const std::string& title, const std::vector<TextRow>& rows, std::int32_t n) {
    std::vector<List<DrawSpec>> grid;
    grid.reserve(rows.size());
    for (const TextRow& r : rows) {
        std::vector<DrawSpec> cells;
        cells.reserve(r.size());
        for (const std::string& text : r) cells.push_back(textCell(ts, text));
        grid.emplace_back(std::move(cells));
    }
    // An empty table shows one row of headings. They are DrawText and not DrawChars, so rowNameAt,
    // which accepts DrawChars alone, never takes a heading for a law's name.
    if (rows.empty()) {
        std::vector<DrawSpec> headings;
        for (std::string& h : columnHeadings(title, n)) headings.push_back(DrawSpec::DrawText{ts, std::move(h)});
        grid.emplace_back(std::move(headings));
    }
    const DrawSpec table = drawVTable(vts, n, DrawTight, DrawTight, true, List<List<DrawSpec>>(std::move(grid)));
    // The title must stay the first child and the table the second: gridLookup checks for this
    // order, and rowNameAt takes a path starting with 2 to mean the table.
    DrawSpec spec = DrawSpec::DrawVert{vs, DrawCentre, List<DrawSpec>{textCell(ts, title), table}};
    // The null bounding box marks a picture not yet laid out; until it has been, gridLookup finds
    // no list of boxes to test a point against.
    return ImageDescr{pageOrigin, std::move(spec), nullBB()};
}

// The title "T" with keys a and b gives "T : a,b"; with no keys the line ends after the colon and
// space.
ImageDescr inlinePicture(const Maybe<TextStyle>& ts, const std::string& title, const List<std::string>& keys) {
    std::string line = title + " : ";
    bool first = true;
    for (const std::string& k : keys) {
        if (!first) line += ',';
        line += k;
        first = false;
    }
    return ImageDescr{pageOrigin, textCell(ts, std::move(line)), nullBB()};
}

Size pageVirtualSize(const ImageDescr& d) {
    const Size bb = getbb(d.ibb);
    // The size reaches from the page's corner to the far edge of the picture, with a floor: an
    // origin x of 10 and a width of 2500 give 2510, while a width of 300 gives 2000.
    const std::int64_t w = std::max<std::int64_t>(2000, widen(d.iorigin.x, bb.w));
    const std::int64_t h = std::max<std::int64_t>(5000, widen(d.iorigin.y, bb.h));
    return Size{sat32(w), sat32(h)};
}

ImageDescr entriesPicture(const StateCell& c, const PageLabel& label, std::vector<TextRow> rows) {
    const Maybe<TextStyle> ts = getTextStyle(c);
    const Maybe<VTableStyle> vts = getVtStyle(c);
    const Maybe<VertStyle> vs = getVertStyle(c);
    return pagePicture(ts, vs, vts, label.title, rows, 2);
}

ImageDescr lawsPicture(const StateCell& c, const PageLabel& label, const LawRows& laws, const TextPrinterPred& pp,
                       const TextPrinterSC& sp) {
    const Maybe<VTableStyle> vts = getVtStyle(c);
    const Maybe<VertStyle> vs = getVertStyle(c);
    const Maybe<TextStyle> ts = getTextStyle(c);
    std::vector<TextRow> rows;
    rows.reserve(laws.size());
    // A law holds its predicate first and its side condition second; the row swaps them to match
    // the three-column headings. The name must stay in front, because rowNameAt reads it from the
    // row's first cell.
    for (const NamedLaw& l : laws) rows.push_back(TextRow{l.first, sp(l.second.second), pp(l.second.first)});
    return pagePicture(ts, vs, vts, label.title, rows, 3);
}

ImageDescr lawsPagePicture(const TextPrinterPred& pp, const TextPrinterSC& sp, std::string_view thname,
                           const PageLabel& label, const LawSelector& select, const StateCell& c) {
    const std::optional<Theory> t = doTheoryLookup(thname, c);
    // A theory that is not found gives no rows, so the page still draws its title and headings.
    return lawsPicture(c, label, t ? select(*t) : LawRows(), pp, sp);
}

ImageCell paintPagePicture(std::string_view thname, const PageLabel& label, const ImageDescr& picture, StateCell& c,
                           Canvas& cv, Rect view) {
    // Stored before painting, and the cell itself is handed to the painter, so later clicks are
    // looked up in the same cell.
    ImageCell cell = setNamedImage(theoryIDName(thname, label.code), picture, c);
    paintSpec(cell, cv, view);
    return cell;
}

ImageCell paintTheoryLaws(const TextPrinterPred& pp, const TextPrinterSC& sp, std::string_view thname,
                          const PageLabel& label, const LawSelector& select, StateCell& c, Canvas& cv, Rect view) {
    return paintPagePicture(thname, label, lawsPagePicture(pp, sp, thname, label, select, c), c, cv, view);
}

LawRows conjectureRows(const Theory& t) { return trieFlatten("", t.conjectures); }

LawRows theoremRows(const Theory& t) {
    std::vector<NamedLaw> out;
    // Each proof is reduced to its law, which lets theorems share the three-column layout of the
    // laws page.
    for (const auto& e : trieFlatten("", t.theorems)) out.emplace_back(e.first, proofLaw(e.second));
    return LawRows(std::move(out));
}

LawRows lawRows(const Theory& t) { return t.laws; }

std::optional<std::string> rowNameAt(const DrawSpec& spec, const HitPath& path) {
    const auto* vert = spec.get<DrawSpec::DrawVert>();
    if (!vert || vert->children.size() < 2) return std::nullopt;
    const auto* grid = vert->children[1].get<DrawSpec::DrawVTable>();
    if (!grid || grid->n != 3) return std::nullopt;
    if (path.size() < 2 || path[0] != 2) return std::nullopt;
    const std::int32_t q = path[1];
    if (q < 1) return std::nullopt;
    // Any cell of a row leads to its name: q = 5 is the second cell of the second row, and
    // kthindex gives 4, that row's first cell.
    const std::int32_t k = kthindex(3, q);
    // Cells 1 .. k, row after row: each must be text; the k-th is the name.
    std::int64_t seen = 0;
    for (const List<DrawSpec>& row : grid->rows) {
        for (const DrawSpec& cell : row) {
            const auto* chars = cell.get<DrawSpec::DrawChars>();
            if (!chars) return std::nullopt;
            if (++seen == k) return chars->text;
        }
    }
    return std::nullopt;
}

namespace {
// Finds the cell under the point by searching column and row positions instead of visiting each
// cell. shaped tells the caller how to read an empty result: true means the point hit nothing,
// false means the picture does not have the expected form and no search was made.
std::optional<HitPath> gridLookup(Point p, const ImageDescr& d, bool& shaped) {
    shaped = false;
    const auto* vert = d.ispec.get<DrawSpec::DrawVert>();
    const auto* lb = d.ibb.get<BB::ListBB>();
    if (!vert || !lb || vert->children.size() != 2 || lb->children.size() != 2) return std::nullopt;
    const auto* title = vert->children[0].get<DrawSpec::DrawChars>();
    const auto* titleBB = lb->children[0].get<BB::AtmBB>();
    const auto* grid = vert->children[1].get<DrawSpec::DrawVTable>();
    const auto* tb = lb->children[1].get<BB::TableBB>();
    if (!title || !titleBB || !grid || !tb || grid->rows.size() != tb->cells.size() ||
        grid->rows.size() != tb->rowHeights.size())
        return std::nullopt;
    // Each row must have exactly n cells in both the drawing and the boxes, because the indexes
    // worked out below are used on both without further checks.
    for (std::size_t r = 0; r < grid->rows.size(); ++r)
        if (grid->rows[r].size() != static_cast<std::size_t>(grid->n) || tb->cells[r].size() != grid->rows[r].size())
            return std::nullopt;
    if (tb->colWidths.size() != static_cast<std::size_t>(grid->n)) return std::nullopt;
    shaped = true;
    const std::vector<Point> offs = listChildOffsets(vert->align, *lb, false, 2);
    const Point at{sat32(widen(d.iorigin.x, offs[0].x)), sat32(widen(d.iorigin.y, offs[0].y))};
    if (inRect(p, Rect{at.x, at.y, titleBB->size.w, titleBB->size.h})) return HitPath{1};
    const Point g{sat32(widen(d.iorigin.x, offs[1].x)), sat32(widen(d.iorigin.y, offs[1].y))};
    const std::vector<std::int32_t> xs = tablePositions(g.x, tb->colWidths);
    const std::vector<std::int32_t> ys = tablePositions(g.y, tb->rowHeights);
    // The last column (row) starting at or before the point.
    const auto col = std::upper_bound(xs.begin(), xs.end(), p.x);
    const auto row = std::upper_bound(ys.begin(), ys.end(), p.y);
    if (col == xs.begin() || row == ys.begin()) return std::nullopt;
    // The search stops at the first start beyond the point, so one step back gives the column:
    // with starts 0, 50 and 120 and x = 60 it stops at 120, and c is 1.
    const std::size_t c = static_cast<std::size_t>(col - xs.begin()) - 1;
    const std::size_t r = static_cast<std::size_t>(row - ys.begin()) - 1;
    const DrawSpec& cell = grid->rows[r][c];
    const auto* a = tb->cells[r][c].get<BB::AtmBB>();
    if (!a || !(cell.kind() == DrawSpec::kDrawChars || cell.kind() == DrawSpec::kDrawText)) return std::nullopt;
    // A cell's text may be smaller than its column and row, so a point beside the text is in the
    // right cell yet counts as a miss.
    if (!inRect(p, Rect{xs[c], ys[r], a->size.w, a->size.h})) return std::nullopt;
    // Cells are numbered from 1, row after row: r = 1, c = 1 and n = 3 give 5, the numbering
    // rowNameAt expects.
    return HitPath{2, static_cast<std::int32_t>(r * static_cast<std::size_t>(grid->n) + c + 1)};
}
}  // namespace

std::optional<HitPath> pageLookup(Point p, const ImageDescr& d) {
    bool shaped = false;
    std::optional<HitPath> hit = gridLookup(p, d, shaped);
    // For a picture of the expected shape the answer is final even when empty; the general lookup
    // serves other shapes only.
    if (shaped) return hit;
    return pointLookup(p, d.ispec, d.ibb, d.iorigin);
}

StatusHandle pageStatus(const LumvaleState& s, std::string_view thname) {
    if (auto w = tlookup(getThryFrames(s), thname)) return w->twSts;
    return getSts(s);
}

std::optional<ImageCell> pageImage(const StateCell& c, const LumvaleState& s, std::string_view thname,
                                   const PageLabel& label, const StatusHandle& sts) {
    const std::string name = theoryIDName(thname, label.code);
    // A missing cell is reported and not created here, since without a stored picture there is
    // nothing to test the click against.
    if (auto cell = tlookup(getNmdImages(s), name)) return *cell;
    scream(c, sts, "Whoops ! Named ImageDescr not found : " + name);
    return std::nullopt;
}

RowHit<Law> handleConjClick(std::string_view thname, const StateCell& c, Point p) {
    return handleTabClick<Law>(thname, conjecturesLbl(), [](const Theory& t) { return t.conjectures; }, c, p);
}

RowHit<Proof> handleThmClick(std::string_view thname, const StateCell& c, Point p) {
    return handleTabClick<Proof>(thname, theoremsLbl(), [](const Theory& t) { return t.theorems; }, c, p);
}

std::optional<std::pair<std::int32_t, Law>> lookupLawThing(std::string_view thname, const std::string& lawName,
                                                           const StateCell& c) {
    const std::optional<Theory> t = doTheoryLookup(thname, c);
    if (!t) return std::nullopt;
    // The first law of that name in list order is taken. Its version comes from the same theory
    // value, so the two belong together.
    for (const NamedLaw& l : t->laws)
        if (l.first == lawName) return std::make_pair(t->thrySeqNo, l.second);
    return std::nullopt;
}

LawClick locateLawRow(const DrawSpec& spec, const HitPath& path, std::string_view thname, const StatusHandle& sts,
                      const StateCell& c) {
    const std::optional<std::string> name = rowNameAt(spec, path);
    if (!name) return {sts, std::nullopt};
    // The name comes from the stored picture but the law from the theory as it is now, so a row
    // whose law has since gone gives no hit.
    auto found = lookupLawThing(thname, *name, c);
    if (!found) return {sts, std::nullopt};
    return {sts, LawHit{found->first, *name, found->second}};
}

LawClick findSelectedLawRow(std::string_view thname, const ImageCell& cell, Point p, const StatusHandle& sts,
                            const StateCell& c) {
    // The picture is read from the cell once, so the path and the drawing it points into belong to
    // the same picture.
    const ImageDescr d = cell.get();
    const std::optional<HitPath> path = pageLookup(p, d);
    if (!path) return {sts, std::nullopt};
    return locateLawRow(d.ispec, *path, thname, sts, c);
}

// The status handle is returned whether or not a row was hit, so the caller can report in the
// right window either way.
LawClick handleLawClick(std::string_view thname, const StateCell& c, Point p) {
    const LumvaleState& s = c.peek();
    const StatusHandle sts = pageStatus(s, thname);
    const std::optional<ImageCell> cell = pageImage(c, s, thname, lawsLbl(), sts);
    if (!cell) return {sts, std::nullopt};
    return findSelectedLawRow(thname, *cell, p, sts, c);
}

}  // namespace pel
