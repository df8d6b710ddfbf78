// The device context the renderer draws on.
//
// The pure renderer talks only to this interface; the toolkit adapter
// implements it over a real device context, and RecordingCanvas (fixed
// metrics, every call recorded) serves tests and benchmarks. There is no
// brush: the renderer never selects one, and a rectangle is filled with
// whatever brush the device has.
#pragma once

#include <cstdint>
#include <string>

#include "gui/state/LumvaleTypes.h"

namespace pel {

// The full extent of a text in the current font.
struct TextExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t descent = 0;
    std::int32_t leading = 0;  // external leading
    friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // The text with its top-left corner at p, in the current font and text
    // colour.
    virtual void drawText(const std::string& text, Point p) = 0;
    // The outline with the current pen, filled with the device's brush.
    virtual void drawRectangle(Rect r) = 0;
    // A two-point polyline from a to b with the current pen.
    virtual void drawLine(Point a, Point b) = 0;
    // Width, height, descent and external leading of the text in the
    // current font.
    virtual TextExtent textExtent(const std::string& text) = 0;

    // The current font, pen and text colour. An implementation over a
    // toolkit keeps the toolkit's own object for a description it handed
    // out, so setting back what it gave restores exactly what was selected.
    virtual FontDescr font() = 0;
    virtual void setFont(const FontDescr& f) = 0;
    virtual PenDescr pen() = 0;
    virtual void setPen(const PenDescr& p) = 0;
    virtual Colour textColour() = 0;
    virtual void setTextColour(Colour c) = 0;

    // Change one attribute of the current font, keeping the others.
    virtual void setFontUnderlined(bool on) = 0;
    virtual void setFontWeight(FontWeight w) = 0;
};

}  // namespace pel
