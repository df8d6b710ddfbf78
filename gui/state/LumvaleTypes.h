// The drawing model and the display style records.
//
// Colours, fonts and pens are plain descriptions of our own; only the
// toolkit adapter turns them into toolkit objects. A picture is a DrawSpec
// tree (what to draw, in which style, no positions); laying it out gives a BB
// tree of the same shape holding every node's size; a pane keeps what it
// shows as an ImageDescr (origin, spec, last layout).
//
// DrawSpec and BB follow the term model's convention (core/Term.h): a handle
// of one pointer to an immutable node holding a std::variant of the forms in
// tag order, children in List, equality and order structural by the fields,
// destruction and comparison safe at any depth.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "core/List.h"
#include "core/Term.h"
#include "core/Maybe.h"

namespace pel {

// ---- Geometry ---------------------------------------------------------------

// A point (x, y) in device pixels, x to the right and y downwards.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    PEL_FIELDS(x, y)
    friend bool operator==(const Point&, const Point&) = default;
};

// A size (width, height) in pixels.
struct Size {
    std::int32_t w = 0;
    std::int32_t h = 0;
    PEL_FIELDS(w, h)
    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle (x, y, width, height); (x, y) is its top-left corner.
struct Rect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    PEL_FIELDS(x, y, w, h)
    friend bool operator==(const Rect&, const Rect&) = default;
};

// ---- Colours, fonts and pens ------------------------------------------------

// An opaque colour of 8 bits per component.
struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    PEL_FIELDS(r, g, b)
    friend bool operator==(const Colour&, const Colour&) = default;
};

// The colour integer red * 65536 + green * 256 + blue, and back: bits 16-23
// are red, 8-15 green, 0-7 blue; higher bits are ignored.
constexpr std::int32_t colourInt(Colour c) {
    return static_cast<std::int32_t>((std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b});
}
constexpr Colour colourFromInt(std::int64_t n) {
    const auto u = static_cast<std::uint64_t>(n);
    return Colour{static_cast<std::uint8_t>((u >> 16) & 0xFF), static_cast<std::uint8_t>((u >> 8) & 0xFF),
                  static_cast<std::uint8_t>(u & 0xFF)};
}

enum FontFamily : std::uint8_t { FontDefault, FontDecorative, FontRoman, FontScript, FontSwiss, FontModern };
enum FontShape : std::uint8_t { ShapeNormal, ShapeItalic, ShapeSlant };
enum FontWeight : std::uint8_t { WeightNormal, WeightBold, WeightLight };

// What a toolkit font is made from. An empty face means any face of the
// family; encoding 0 is the toolkit's default encoding.
struct FontDescr {
    std::int32_t size = 10;
    FontFamily family = FontDefault;
    FontShape shape = ShapeNormal;
    FontWeight weight = WeightNormal;
    bool underline = false;
    std::string face;
    std::int32_t encoding = 0;
    PEL_FIELDS(size, family, shape, weight, underline, face, encoding)
    friend bool operator==(const FontDescr&, const FontDescr&) = default;
};

// Solid, or dashed with one of three dash styles; no other kind is made.
enum PenKind : std::uint8_t { PenSolid, DashDot, DashLong, DashDotShort };
enum PenCap : std::uint8_t { CapRound, CapProjecting, CapButt };
enum PenJoin : std::uint8_t { JoinRound, JoinBevel, JoinMiter };

// What a toolkit pen is made from.
struct PenDescr {
    PenKind kind = PenSolid;
    Colour colour;
    std::int32_t width = 1;
    PenCap cap = CapRound;
    PenJoin join = JoinRound;
    PEL_FIELDS(kind, colour, width, cap, join)
    friend bool operator==(const PenDescr&, const PenDescr&) = default;
};

// ---- Style records ----------------------------------------------------------

struct TextStyle {
    FontDescr textFont;
    Colour textCol;
    PEL_FIELDS(textFont, textCol)
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};
struct BoxStyle {
    PenDescr boxPen;
    PEL_FIELDS(boxPen)
    friend bool operator==(const BoxStyle&, const BoxStyle&) = default;
};
struct HorizStyle {
    PenDescr hPen;
    PEL_FIELDS(hPen)
    friend bool operator==(const HorizStyle&, const HorizStyle&) = default;
};
struct VertStyle {
    PenDescr vPen;
    PEL_FIELDS(vPen)
    friend bool operator==(const VertStyle&, const VertStyle&) = default;
};
struct HTableStyle {
    PenDescr htPen;
    PEL_FIELDS(htPen)
    friend bool operator==(const HTableStyle&, const HTableStyle&) = default;
};
struct VTableStyle {
    PenDescr vtPen;
    PEL_FIELDS(vtPen)
    friend bool operator==(const VTableStyle&, const VTableStyle&) = default;
};

// The user's appearance: background, the six optional styles (absent asks
// for nothing in particular) and the appearance-changed flag.
struct DrawStyles {
    Colour backgroundCol;
    Maybe<TextStyle> textStyle;
    Maybe<BoxStyle> boxStyle;
    Maybe<HorizStyle> horizStyle;
    Maybe<VertStyle> vertStyle;
    Maybe<HTableStyle> htStyle;
    Maybe<VTableStyle> vtStyle;
    bool stylesChanged = false;
    PEL_FIELDS(backgroundCol, textStyle, boxStyle, horizStyle, vertStyle, htStyle, vtStyle, stylesChanged)
    friend bool operator==(const DrawStyles&, const DrawStyles&) = default;
};

// ---- Defaults ---------------------------------------------------------------

inline constexpr Colour defaultColour{0, 0, 0};
inline constexpr std::int32_t defaultFrameCol = 15790320;  // F0F0F0, light grey

// Size 10, default family, normal shape and weight, no underline, any face,
// default encoding.
const FontDescr& defaultFont();
// Solid, black, width 1, round caps and joins.
inline constexpr PenDescr defaultPen{PenSolid, Colour{0, 0, 0}, 1, CapRound, JoinRound};

const TextStyle& defaultTextStyle();
inline constexpr HorizStyle defaultHorizStyle{defaultPen};
inline constexpr VertStyle defaultVertStyle{defaultPen};
inline constexpr HTableStyle defaultHTStyle{defaultPen};
inline constexpr VTableStyle defaultVTStyle{defaultPen};

// The styles in force when no style file can be read: background
// defaultFrameCol, every style absent, flag clear.
DrawStyles setDefaultStyles();

// ---- Field accessors of the style record ------------------------------------
// A getter gives one field; a setter gives the record with exactly that field
// replaced. Only setStyleStatus changes stylesChanged. (The state's
// accessors of the same names take the state cell and go through these.)

inline Colour getBgColour(const DrawStyles& s) { return s.backgroundCol; }
inline Maybe<TextStyle> getTextStyle(const DrawStyles& s) { return s.textStyle; }
inline Maybe<BoxStyle> getBoxStyle(const DrawStyles& s) { return s.boxStyle; }
inline Maybe<HorizStyle> getHorizStyle(const DrawStyles& s) { return s.horizStyle; }
inline Maybe<VertStyle> getVertStyle(const DrawStyles& s) { return s.vertStyle; }
inline Maybe<HTableStyle> getHtStyle(const DrawStyles& s) { return s.htStyle; }
inline Maybe<VTableStyle> getVtStyle(const DrawStyles& s) { return s.vtStyle; }
inline bool getStyleStatus(const DrawStyles& s) { return s.stylesChanged; }

DrawStyles setBgColour(DrawStyles s, Colour c);
DrawStyles setTextStyle(DrawStyles s, Maybe<TextStyle> v);
DrawStyles setBoxStyle(DrawStyles s, Maybe<BoxStyle> v);
DrawStyles setHorizStyle(DrawStyles s, Maybe<HorizStyle> v);
DrawStyles setVertStyle(DrawStyles s, Maybe<VertStyle> v);
DrawStyles setHtStyle(DrawStyles s, Maybe<HTableStyle> v);
DrawStyles setVtStyle(DrawStyles s, Maybe<VTableStyle> v);
DrawStyles setStyleStatus(DrawStyles s, bool changed);

// ---- The drawing model ------------------------------------------------------

// How a row places its children vertically and a column its children
// horizontally: in a row DrawCentre centres, DrawBottom aligns to the bottom
// and the rest to the top; in a column DrawCentre centres, DrawRight aligns
// right and the rest left.
enum DrawAlign : std::uint8_t { DrawLeft, DrawCentre, DrawRight, DrawTop, DrawBottom };

// Each row (column) as large as its own largest cell, or all as large as the
// largest cell of the table.
enum DrawSpacing : std::uint8_t { DrawTight, DrawUniform };

// What to draw: texts, boxes, rows, columns and tables, with optional styles.
class DrawSpec : public SumHandle<DrawSpec> {
public:
    using SumHandle::SumHandle;
    DrawSpec() = default;
    struct DrawNull; struct DrawChars; struct DrawText; struct DrawBox;
    struct DrawHoriz; struct DrawVert; struct DrawHTable; struct DrawVTable;
    using Alts = std::variant<DrawNull, DrawChars, DrawText, DrawBox, DrawHoriz, DrawVert, DrawHTable, DrawVTable>;
    enum Kind : std::uint8_t {
        kDrawNull, kDrawChars, kDrawText, kDrawBox, kDrawHoriz, kDrawVert, kDrawHTable, kDrawVTable
    };
};

// Nothing: an empty atom of size (0, 0).
struct DrawSpec::DrawNull { PEL_NO_FIELDS };
// One line of text in the style's font and colour.
struct DrawSpec::DrawChars {
    Maybe<TextStyle> style;
    std::string text;
    PEL_FIELDS(style, text)
};
// The same as DrawChars; kept as a form of its own.
struct DrawSpec::DrawText {
    Maybe<TextStyle> style;
    std::string text;
    PEL_FIELDS(style, text)
};
// The child in a frame drawn with the style's pen.
struct DrawSpec::DrawBox {
    Maybe<BoxStyle> style;
    DrawSpec child;
    PEL_FIELDS(style, child)
};
// A row: children side by side, left to right.
struct DrawSpec::DrawHoriz {
    Maybe<HorizStyle> style;
    DrawAlign align = DrawLeft;
    List<DrawSpec> children;
    PEL_FIELDS(style, align, children)
};
// A column: children one below the other.
struct DrawSpec::DrawVert {
    Maybe<VertStyle> style;
    DrawAlign align = DrawLeft;
    List<DrawSpec> children;
    PEL_FIELDS(style, align, children)
};
// A table stored column by column; n is the number of cells per column.
struct DrawSpec::DrawHTable {
    Maybe<HTableStyle> style;
    std::int32_t n = 0;
    DrawSpacing rowSpacing = DrawTight;
    DrawSpacing colSpacing = DrawTight;
    bool rules = false;
    List<List<DrawSpec>> columns;
    PEL_FIELDS(style, n, rowSpacing, colSpacing, rules, columns)
};
// A table stored row by row; n is the number of cells per row. Built only
// through drawVTable.
struct DrawSpec::DrawVTable {
    Maybe<VTableStyle> style;
    std::int32_t n = 0;
    DrawSpacing rowSpacing = DrawTight;
    DrawSpacing colSpacing = DrawTight;
    bool rules = false;
    List<List<DrawSpec>> rows;
    PEL_FIELDS(style, n, rowSpacing, colSpacing, rules, rows)
};

// The laid-out size tree of a DrawSpec: every form begins with its size.
class BB : public SumHandle<BB> {
public:
    using SumHandle::SumHandle;
    BB() = default;
    struct AtmBB; struct BoxBB; struct ListBB; struct TableBB;
    using Alts = std::variant<AtmBB, BoxBB, ListBB, TableBB>;
    enum Kind : std::uint8_t { kAtmBB, kBoxBB, kListBB, kTableBB };
};

// DrawNull, DrawChars, DrawText.
struct BB::AtmBB {
    Size size;
    PEL_FIELDS(size)
};
// DrawBox: its size and its child's BB.
struct BB::BoxBB {
    Size size;
    BB child;
    PEL_FIELDS(size, child)
};
// DrawHoriz, DrawVert: the children's BBs in order.
struct BB::ListBB {
    Size size;
    List<BB> children;
    PEL_FIELDS(size, children)
};
// The two tables: column widths, row heights, and the cells' BBs arranged as
// the draw spec's cells (columns of cells, or rows of cells).
struct BB::TableBB {
    Size size;
    List<std::int32_t> colWidths;
    List<std::int32_t> rowHeights;
    List<List<BB>> cells;
    PEL_FIELDS(size, colWidths, rowHeights, cells)
};

// What a pane shows: the picture's top-left corner, its draw spec, and the BB of
// the last layout.
struct ImageDescr {
    Point iorigin;
    DrawSpec ispec;
    BB ibb;
    PEL_FIELDS(iorigin, ispec, ibb)
    friend bool operator==(const ImageDescr& a, const ImageDescr& b) {
        return detail::cmpValue(a, b, 0) == 0;
    }
};

// AtmBB (0, 0).
BB nullBB();
// Origin (0, 0), DrawNull, nullBB: every image cell before anything is shown.
ImageDescr nullID();

// The picture of one pane: a shared mutable cell holding an ImageDescr.
// Copies of the handle (copies of the state record) see the same cell, so a
// picture stored by painting is seen by every later hit test. A new cell
// holds nullID. Equality is identity.
class ImageCell {
public:
    ImageCell() : p_(std::make_shared<ImageDescr>(nullID())) {}
    explicit ImageCell(ImageDescr d) : p_(std::make_shared<ImageDescr>(std::move(d))) {}
    ImageDescr get() const { return *p_; }
    void set(ImageDescr d) const { *p_ = std::move(d); }
    friend bool operator==(const ImageCell& a, const ImageCell& b) { return a.p_ == b.p_; }

private:
    std::shared_ptr<ImageDescr> p_;
};

// The size of any BB (its first field).
Size getbb(const BB& bb);

// Exactly max(n, 0) cells: the first n of the cells followed by DrawNull
// without end.
List<DrawSpec> lenfix(std::int32_t n, const List<DrawSpec>& cells);

// The one builder of row-stored tables: every row cut or padded to n cells;
// no rows at all give one row of n DrawNull cells.
DrawSpec drawVTable(Maybe<VTableStyle> style, std::int32_t n, DrawSpacing rowSpacing, DrawSpacing colSpacing,
                    bool rules, const List<List<DrawSpec>>& rows);

}  // namespace pel
