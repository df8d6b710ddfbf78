// The pictures of theory-window pages and the row lookups over them.
//
// Every paint rebuilds a page's picture from the theory as the stacks hold
// it, stores it in the page's named image cell (theoryIDName) and draws it;
// a click is mapped to a row through the picture last painted. A picture is
// at origin (30, 30): a centred column of the title and a ruled, tight grid
// of text cells, two per row for keyed tables, three (name, side condition,
// predicate) for law lists. Only three-cell grids give rows.
//
//     ImageCell cell = paintTheoryLaws(predText, showSideCond, "Logic",
//                                      lawsLbl(), lawsOf, state, canvas, view);
//     LawClick hit = handleLawClick("Logic", state, Point{120, 80});
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Tables.h"
#include "gui/render/Canvas.h"
#include "gui/state/LumvaleState.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/state/LumvaleStateStyles.h"
#include "gui/render/RenderPane.h"
#include "gui/theory_window/TheoryWindowLabels.h"
#include "theories/Theories.h"

namespace pel {

// How a keyed table is drawn: one line (the title, " : ", the keys joined by
// ",") or a two-column grid. Every page uses TSmulti.
enum class TrieStyle : std::uint8_t { TSinline, TSmulti };

// One row of a page's grid, as texts.
using TextRow = std::vector<std::string>;

// Where a page's picture stands.
inline constexpr Point pageOrigin{30, 30};

// The grid picture: DrawVert(vertical style, centred, [title, grid]) with
// every cell DrawChars in the text style; n cells per row; size tree nullBB.
// A table with no rows shows one row of its column headings instead
// (columnHeadings, DrawText cells, so no row lookup takes them for a name).
ImageDescr pagePicture(const Maybe<TextStyle>& ts, const Maybe<VertStyle>& vs, const Maybe<VTableStyle>& vts,
                       const std::string& title, const std::vector<TextRow>& rows, std::int32_t n);
// The column headings of a page: "Name", "SideCond", "Pred" for three
// columns; for two, the two sides of the title's "(Var -+-> Type)" ("Var",
// "Type"), "Name" and "Value" for a title without them.
TextRow columnHeadings(const std::string& title, std::int32_t n);
// The one-line picture: DrawChars(text style, title + " : " + keys joined by ",").
ImageDescr inlinePicture(const Maybe<TextStyle>& ts, const std::string& title, const List<std::string>& keys);

// The scrollable area a page needs: at least 2000 x 5000, and at least the
// laid-out picture with its origin.
Size pageVirtualSize(const ImageDescr& d);

// ---- Painters -----------------------------------------------------------------------------
// Each builds the picture with the styles read now, stores it in the page's
// image cell and paints it; gives the cell. A theory on neither stack gives
// an empty table.

using LawRows = List<NamedLaw>;
using LawSelector = std::function<LawRows(const Theory&)>;
using TextPrinterPred = std::function<std::string(const Pred&)>;
using TextPrinterSC = std::function<std::string(const SideCond&)>;

// Rows of entries: [key, value printed].
template <class V, class Printer>
std::vector<TextRow> entryRows(const Printer& pr, const TrieEntries<V>& entries) {
    std::vector<TextRow> rows;
    rows.reserve(entries.size());
    for (const auto& e : entries) rows.push_back(TextRow{e.first, pr(e.second)});
    return rows;
}

// The two-column picture of the entries, with the state's styles.
ImageDescr entriesPicture(const StateCell& c, const PageLabel& label, std::vector<TextRow> rows);

// The keyed table the selector gives for the named theory (empty when the
// theory is on neither stack) as its page picture.
template <class V, class Printer, class Selector>
ImageDescr trieTablePicture(const Printer& pr, TrieStyle style, std::string_view thname, const PageLabel& label,
                            const Selector& select, const StateCell& c) {
    const std::optional<Theory> t = doTheoryLookup(thname, c);
    const Trie<V> table = t ? Trie<V>(select(*t)) : tnil<V>();
    switch (style) {
        case TrieStyle::TSmulti:
            return entriesPicture(c, label, entryRows<V>(pr, trieFlatten("", table)));
        case TrieStyle::TSinline:
            return inlinePicture(getTextStyle(c), label.title, trieDom(table));
    }
    return nullID();
}

// Stores the picture in the page's image cell and paints it; gives the cell.
ImageCell paintPagePicture(std::string_view thname, const PageLabel& label, const ImageDescr& picture, StateCell& c,
                           Canvas& cv, Rect view);

template <class V, class Printer, class Selector>
ImageCell paintTheoryTrie(const Printer& pr, TrieStyle style, std::string_view thname, const PageLabel& label,
                          const Selector& select, StateCell& c, Canvas& cv, Rect view) {
    return paintPagePicture(thname, label, trieTablePicture<V>(pr, style, thname, label, select, c), c, cv, view);
}

// The three-column picture of a law list, with the state's styles.
ImageDescr lawsPicture(const StateCell& c, const PageLabel& label, const LawRows& laws, const TextPrinterPred& pp,
                       const TextPrinterSC& sp);
// The law list the selector gives for the named theory (empty when the
// theory is on neither stack) as its page picture.
ImageDescr lawsPagePicture(const TextPrinterPred& pp, const TextPrinterSC& sp, std::string_view thname,
                           const PageLabel& label, const LawSelector& select, const StateCell& c);
ImageCell paintTheoryLaws(const TextPrinterPred& pp, const TextPrinterSC& sp, std::string_view thname,
                          const PageLabel& label, const LawSelector& select, StateCell& c, Canvas& cv, Rect view);

// The law-list selectors of the three law pages: conjectures and theorems
// (each proof as the law it establishes) flattened in name order; the laws
// in their own order.
LawRows conjectureRows(const Theory& t);
LawRows theoremRows(const Theory& t);
LawRows lawRows(const Theory& t);

// ---- Row lookup ---------------------------------------------------------------------------

// The name in the first cell of the row that the path points into, for a
// picture whose second child is a grid of three cells per row whose cells up
// to that first one are all text; none otherwise (title, a two-column grid,
// padding cells, another shape).
std::optional<std::string> rowNameAt(const DrawSpec& spec, const HitPath& path);

// The renderer's hit test (pointLookup) for a stored page picture, with
// the same answer; a grid picture is searched by row and column position
// instead of cell by cell, so a lookup on a long table stays fast.
std::optional<HitPath> pageLookup(Point p, const ImageDescr& d);

// Where a page's handlers report: the newest window's status field of the
// theory, else the main window's.
StatusHandle pageStatus(const LumvaleState& s, std::string_view thname);

template <class E>
using Entry = std::pair<std::string, E>;
template <class E>
struct RowHit {
    StatusHandle sts;
    std::optional<Entry<E>> hit;
};
template <class E>
using TableSelector = std::function<Trie<E>(const Theory&)>;

template <class E>
std::optional<E> lookupThing(std::string_view thname, const std::string& rowName, const TableSelector<E>& select,
                             const StateCell& c) {
    const std::optional<Theory> t = doTheoryLookup(thname, c);
    if (!t) return std::nullopt;
    return tlookup(select(*t), rowName);
}

template <class E>
RowHit<E> locateRow(const DrawSpec& spec, const HitPath& path, std::string_view thname, const StatusHandle& sts,
                    const TableSelector<E>& select, const StateCell& c) {
    const std::optional<std::string> name = rowNameAt(spec, path);
    if (!name) return {sts, std::nullopt};
    std::optional<E> e = lookupThing<E>(thname, *name, select, c);
    if (!e) return {sts, std::nullopt};
    return {sts, Entry<E>{*name, std::move(*e)}};
}

template <class E>
RowHit<E> findSelectedRow(std::string_view thname, const ImageCell& cell, Point p, const StatusHandle& sts,
                          const TableSelector<E>& select, const StateCell& c) {
    const ImageDescr d = cell.get();
    const std::optional<HitPath> path = pageLookup(p, d);
    if (!path) return {sts, std::nullopt};
    return locateRow<E>(d.ispec, *path, thname, sts, select, c);
}

// The page's image cell, or the scream "Whoops ! Named ImageDescr not found
// : <cell name>" on sts and none. Never makes a cell.
std::optional<ImageCell> pageImage(const StateCell& c, const LumvaleState& s, std::string_view thname,
                                   const PageLabel& label, const StatusHandle& sts);

template <class E>
RowHit<E> handleTabClick(std::string_view thname, const PageLabel& label, const TableSelector<E>& select,
                         const StateCell& c, Point p) {
    const LumvaleState& s = c.peek();
    const StatusHandle sts = pageStatus(s, thname);
    const std::optional<ImageCell> cell = pageImage(c, s, thname, label, sts);
    if (!cell) return {sts, std::nullopt};
    return findSelectedRow<E>(thname, *cell, p, sts, select, c);
}

RowHit<Law> handleConjClick(std::string_view thname, const StateCell& c, Point p);
RowHit<Proof> handleThmClick(std::string_view thname, const StateCell& c, Point p);

// ---- Law row lookup -----------------------------------------------------------------------

// The theory's version, the law's name and the law.
struct LawHit {
    std::int32_t version = 0;
    std::string name;
    Law law;
};
struct LawClick {
    StatusHandle sts;
    std::optional<LawHit> hit;
};

// The theory's version and the first law of the name; none when either is
// missing.
std::optional<std::pair<std::int32_t, Law>> lookupLawThing(std::string_view thname, const std::string& lawName,
                                                           const StateCell& c);
LawClick locateLawRow(const DrawSpec& spec, const HitPath& path, std::string_view thname, const StatusHandle& sts,
                      const StateCell& c);
LawClick findSelectedLawRow(std::string_view thname, const ImageCell& cell, Point p, const StatusHandle& sts,
                            const StateCell& c);
LawClick handleLawClick(std::string_view thname, const StateCell& c, Point p);

}  // namespace pel
