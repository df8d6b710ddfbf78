// A canvas with fixed metrics that records every call: for tests and
// benchmarks, no display needed.
//
// Metrics: every character (code point) of a text in a font of size s is
// s - 1 pixels wide (at least 1), one pixel more in bold; every text is
// s + 3 high (at least 1), descent 2, external leading 0. So in the default
// size-10 font "m" is 9 wide and 13 high and a line is 15 high.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/render/Canvas.h"

namespace pel {

// One recorded call, with the device's font, pen and text colour as they
// stand after it.
struct CanvasCall {
    enum Kind : std::uint8_t {
        Text, Rectangle, Line, Extent, SetFont, SetPen, SetTextColour, SetUnderline, SetWeight
    };
    Kind kind = Text;
    std::string text;  // Text, Extent
    Point a;           // Text: top-left corner; Line: first end
    Point b;           // Line: second end
    Rect rect;         // Rectangle
    FontDescr font;
    PenDescr pen;
    Colour colour;
};

// A short text of a call, for tables of expected calls:
// "text 33 33 abc", "rect 1 1 45 18", "line 31 31 31 54", "extent m",
// "font", "pen", "colour", "underline 1", "weight 1".
std::string describe(const CanvasCall& c);

class RecordingCanvas : public Canvas {
public:
    RecordingCanvas() = default;
    explicit RecordingCanvas(FontDescr f) : font_(std::move(f)) {}

    void drawText(const std::string& text, Point p) override;
    void drawRectangle(Rect r) override;
    void drawLine(Point a, Point b) override;
    TextExtent textExtent(const std::string& text) override;
    FontDescr font() override { return font_; }
    void setFont(const FontDescr& f) override;
    PenDescr pen() override { return pen_; }
    void setPen(const PenDescr& p) override;
    Colour textColour() override { return colour_; }
    void setTextColour(Colour c) override;
    void setFontUnderlined(bool on) override;
    void setFontWeight(FontWeight w) override;

    // The extent this canvas gives a text in a font (no call recorded).
    static TextExtent measure(const FontDescr& f, const std::string& text);

    // Stop (or resume) recording; counting goes on.
    void setRecording(bool on) { recording_ = on; }
    const std::vector<CanvasCall>& calls() const { return calls_; }
    // The drawing calls only (text, rectangle, line), described.
    std::vector<std::string> draws() const;
    // Every call, described.
    std::vector<std::string> described() const;
    std::size_t drawCount() const { return drawCount_; }
    std::size_t callCount() const { return callCount_; }
    void clear();

private:
    void record(CanvasCall c);

    FontDescr font_ = defaultFont();
    PenDescr pen_ = defaultPen;
    Colour colour_ = defaultColour;
    bool recording_ = true;
    std::vector<CanvasCall> calls_;
    std::size_t drawCount_ = 0;
    std::size_t callCount_ = 0;
};

}  // namespace pel
