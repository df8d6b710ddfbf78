// Painting of draw specs with the layout just computed for them.
#pragma once

#include "gui/render/Canvas.h"
#include "gui/state/LumvaleTypes.h"

namespace pel {

// A child with its BB and the position of its top-left corner.
struct SpecAt {
    DrawSpec spec;
    BB bb;
    Point at;
};

// Paints the draw spec with the top-left corner of its BB at `at`. The BB must
// be the one drawSpecBB made for this draw spec: a BB of another form for a box,
// row, column or table is a programming error (a fatal stop). Afterwards
// the canvas has the font, pen and text colour it had; no brush is ever
// selected. The view rectangle is handed on and clips nothing. Any depth (an
// explicit stack, no recursion).
void drawSpec(const DrawSpec& spec, const BB& bb, Point at, Canvas& cv, Rect view);

// drawSpec with its arguments in the order a parent applies it to children.
void drawSubSpec(Canvas& cv, Rect view, const SpecAt& child);

// The rules of a table of the given size, column widths and row heights at
// `at`, with the canvas's current pen: vertical rules first, then horizontal.
void drawBorders(Size size, const List<std::int32_t>& colWidths, const List<std::int32_t>& rowHeights, Point at,
                 Canvas& cv, Rect view);

}  // namespace pel
