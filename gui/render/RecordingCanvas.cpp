/*
 * Stands in for a real device by keeping its own font, pen and text colour and logging the calls
 * that draw, measure or change them. Those calls pass through record, which counts them and, while
 * recording is on, stores a copy stamped with the current state. Text is measured by a fixed
 * formula, so layouts come out the same on every machine. The log can then be read back as short
 * text lines.
 */
#include "gui/render/RecordingCanvas.h"

#include <algorithm>

#include "core/Unicode.h"

namespace pel {

std::string describe(const CanvasCall& c) {
    auto num = [](std::int32_t v) { return std::to_string(v); };
    switch (c.kind) {
        case CanvasCall::Text: return "text " + num(c.a.x) + " " + num(c.a.y) + " " + c.text;
        case CanvasCall::Rectangle:
            return "rect " + num(c.rect.x) + " " + num(c.rect.y) + " " + num(c.rect.w) + " " + num(c.rect.h);
        case CanvasCall::Line:
            return "line " + num(c.a.x) + " " + num(c.a.y) + " " + num(c.b.x) + " " + num(c.b.y);
        case CanvasCall::Extent: return "extent " + c.text;
        case CanvasCall::SetFont: return "font";
        case CanvasCall::SetPen: return "pen";
        case CanvasCall::SetTextColour: return "colour";
        // The new underline flag, like the weight below, is read from the font snapshot that
        // record stored, not from an argument of the call.
        case CanvasCall::SetUnderline: return std::string("underline ") + (c.font.underline ? "1" : "0");
        case CanvasCall::SetWeight: return "weight " + num(c.font.weight);
    }
    return "?";
}

TextExtent RecordingCanvas::measure(const FontDescr& f, const std::string& text) {
    const std::int64_t size = f.size;
    // A character is one less than the font size wide, at least 1, and one more in bold. At size
    // 10, "abc" measures 27 by 13, or 30 by 13 in bold. The 64-bit arithmetic and the clamps keep
    // extreme sizes and long texts within the 32-bit result.
    const std::int64_t perChar = std::max<std::int64_t>(1, size - 1) + (f.weight == WeightBold ? 1 : 0);
    const std::int64_t width = perChar * static_cast<std::int64_t>(utf8Length(text));
    const std::int64_t height = std::clamp<std::int64_t>(size + 3, 1, INT32_MAX);
    return TextExtent{static_cast<std::int32_t>(std::min<std::int64_t>(width, INT32_MAX)),
                      static_cast<std::int32_t>(height), 2, 0};
}

void RecordingCanvas::record(CanvasCall c) {
    // Counting comes before the recording test, so both counters advance even when nothing is
    // stored. Measuring and state changes add to the call count but not to the draw count.
    ++callCount_;
    if (c.kind == CanvasCall::Text || c.kind == CanvasCall::Rectangle || c.kind == CanvasCall::Line) ++drawCount_;
    if (!recording_) return;
    // The snapshot is taken here, so callers leave these fields empty. A setter must update its
    // member before calling record, or its entry would show the old value.
    c.font = font_;
    c.pen = pen_;
    c.colour = colour_;
    calls_.push_back(std::move(c));
}

void RecordingCanvas::drawText(const std::string& text, Point p) {
    CanvasCall c;
    c.kind = CanvasCall::Text;
    c.text = text;
    c.a = p;
    record(std::move(c));
}

void RecordingCanvas::drawRectangle(Rect r) {
    CanvasCall c;
    c.kind = CanvasCall::Rectangle;
    c.rect = r;
    record(std::move(c));
}

void RecordingCanvas::drawLine(Point a, Point b) {
    CanvasCall c;
    c.kind = CanvasCall::Line;
    c.a = a;
    c.b = b;
    record(std::move(c));
}

TextExtent RecordingCanvas::textExtent(const std::string& text) {
    CanvasCall c;
    c.kind = CanvasCall::Extent;
    // The text is copied only if it will be kept, which spares a copy per measurement when
    // recording is off. The result is the same either way.
    if (recording_) c.text = text;
    record(std::move(c));
    return measure(font_, text);
}

void RecordingCanvas::setFont(const FontDescr& f) {
    font_ = f;
    record(CanvasCall{CanvasCall::SetFont, {}, {}, {}, {}, {}, {}, {}});
}

void RecordingCanvas::setPen(const PenDescr& p) {
    pen_ = p;
    record(CanvasCall{CanvasCall::SetPen, {}, {}, {}, {}, {}, {}, {}});
}

void RecordingCanvas::setTextColour(Colour c) {
    colour_ = c;
    record(CanvasCall{CanvasCall::SetTextColour, {}, {}, {}, {}, {}, {}, {}});
}

void RecordingCanvas::setFontUnderlined(bool on) {
    font_.underline = on;
    record(CanvasCall{CanvasCall::SetUnderline, {}, {}, {}, {}, {}, {}, {}});
}

void RecordingCanvas::setFontWeight(FontWeight w) {
    font_.weight = w;
    record(CanvasCall{CanvasCall::SetWeight, {}, {}, {}, {}, {}, {}, {}});
}

// Works from the stored calls, so drawing done while recording was off is missing here although
// the draw count includes it.
std::vector<std::string> RecordingCanvas::draws() const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.kind == CanvasCall::Text || c.kind == CanvasCall::Rectangle || c.kind == CanvasCall::Line)
            out.push_back(describe(c));
    return out;
}

std::vector<std::string> RecordingCanvas::described() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const auto& c : calls_) out.push_back(describe(c));
    return out;
}

// Empties the log and the counters but keeps the font, pen, colour and recording switch, so later
// calls continue in the state already selected.
void RecordingCanvas::clear() {
    calls_.clear();
    drawCount_ = 0;
    callCount_ = 0;
}

}  // namespace pel
