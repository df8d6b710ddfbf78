// Helpers of the renderer's tests.
#pragma once

#include <charconv>
#include <ostream>
#include <string>
#include <vector>

#include "gui/render/LumvaleRender.h"
#include "gui/render/RecordingCanvas.h"

namespace pel::testing {

// A recording canvas on which a text "WxH" (e.g. "10x5") measures exactly
// W by H, so tables of given cell sizes are easy to write. Other texts
// measure as on the recording canvas.
class SizedCanvas : public RecordingCanvas {
public:
    TextExtent textExtent(const std::string& text) override {
        TextExtent e = RecordingCanvas::textExtent(text);
        const auto x = text.find('x');
        if (x == std::string::npos || x == 0) return e;
        int w = 0, h = 0;
        const char* b = text.data();
        auto r1 = std::from_chars(b, b + x, w);
        auto r2 = std::from_chars(b + x + 1, b + text.size(), h);
        if (r1.ptr != b + x || r2.ptr != b + text.size()) return e;
        return TextExtent{w, h, 2, 0};
    }
};

inline DrawSpec txt(const std::string& s) { return DrawSpec::DrawText{{}, s}; }
inline DrawSpec chars(const std::string& s) { return DrawSpec::DrawChars{{}, s}; }

using Strings = std::vector<std::string>;

}  // namespace pel::testing

namespace pel {
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << "(" << s.w << " x " << s.h << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}
inline void PrintTo(const Colour& c, std::ostream* os) {
    *os << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
}  // namespace pel
