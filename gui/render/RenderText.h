// Running text: plain lines, and text with focus markers drawn highlighted
// (a predicate focus underlined, an expression focus underlined and bold).
// Neither routine sets a text colour: the caller does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/render/Canvas.h"
#include "gui/state/LumvaleTypes.h"

namespace pel {

// The two font attributes a segment sets; face, size, family, shape and the
// text colour stay as they are.
struct HiLite {
    bool underline = false;
    FontWeight weight = WeightNormal;
    friend bool operator==(const HiLite&, const HiLite&) = default;
};
inline constexpr HiLite noHilite{false, WeightNormal};  // outside any focus
inline constexpr HiLite pHilite{true, WeightNormal};    // inside a predicate focus
inline constexpr HiLite eHilite{true, WeightBold};      // inside an expression focus

// A piece of a line drawn with one attribute set (possibly empty).
struct Segment {
    HiLite attrs;
    std::string text;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// The lines of a text: a line feed ends a line, a final line feed adds no
// empty line, an empty text has none. Other characters (a carriage return
// too) stay in their line.
std::vector<std::string> splitLines(std::string_view text);

// Draws the lines one below the other in the canvas's current font, the
// first one line height (of "m") down and every line one "m" width in.
// The view rectangle is not used.
void paintLines(const std::vector<std::string>& lines, Canvas& cv, Rect view);
// Line k at (x, y + k * lh), changing no attribute.
void drawTextLines(Canvas& cv, std::int32_t lh, std::int32_t y, std::int32_t x, const std::vector<std::string>& lines);

// Selects the font and draws the text's lines where paintLines would, focus
// markers dropped and the focused stretches highlighted. Leaves the font
// selected with the attributes of the last segment drawn. The view rectangle
// is not used.
void paintText(const FontDescr& font, std::string_view text, Canvas& cv, Rect view);
// The same for a text already split into its lines, drawing only the lines
// that meet the view (all of them for an empty view).
void paintTextLines(const FontDescr& font, const std::vector<std::string>& lines, Canvas& cv, Rect view);
void paintTextLines(const FontDescr& font, const std::vector<std::string_view>& lines, Canvas& cv, Rect view);
// Line k split by normSplit and drawn from (x, y + k * lh).
void drawHiLiteLines(Canvas& cv, std::int32_t lh, std::int32_t y, std::int32_t x,
                     const std::vector<std::string>& lines);
// Each segment: its attributes applied to the current font, its text drawn
// at the running point, the point moved on by the text's width as drawn.
void drawHiLiteText(Canvas& cv, Point at, const std::vector<Segment>& segments);

// The splitter of one line into segments, in its three states (outside a
// focus, in a predicate focus, in an expression focus). Each takes the
// segments finished so far and the text of the current segment, both in line
// order, and the rest of the line; it gives every segment of the line in
// order. A line is split by normSplit({}, "", line). One pass over the code
// points; bytes that are not UTF-8 are kept as they are.
std::vector<Segment> normSplit(std::vector<Segment> done, std::string current, std::string_view rest);
std::vector<Segment> pHiSplit(std::vector<Segment> done, std::string current, std::string_view rest);
std::vector<Segment> eHiSplit(std::vector<Segment> done, std::string current, std::string_view rest);

}  // namespace pel
