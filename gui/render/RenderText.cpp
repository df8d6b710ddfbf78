/*
 * Cuts text into lines and lines into plain and focused segments, then draws them at positions
 * derived from the size of "m". A line is split on its own from the normal state, so a focus left
 * open on one line does not reach the next. The three public splitters are one state machine
 * entered in different states. The font must be selected before measuring, and the underline and
 * weight set for the last segment stay on the canvas afterwards.
 */
#include "gui/render/RenderText.h"

#include <algorithm>

#include "core/Unicode.h"
#include "gui/render/RenderGeometry.h"
#include "syntax/Lexicon.h"

namespace pel {

namespace {

enum class SplitState { Normal, PredFocus, ExprFocus };

// The first byte of the UTF-8 form of each focus marker.
constexpr char kMarkerLead = '\xC2';
// The code points 0x80 to 0xBF are exactly those whose UTF-8 form starts with 0xC2. A marker
// outside that range would never be found by the jump in split.
static_assert(pFocusStart >= 0x80 && pFocusStart < 0xC0 && pFocusEnd >= 0x80 && pFocusEnd < 0xC0 &&
              eFocusStart >= 0x80 && eFocusStart < 0xC0 && eFocusEnd >= 0x80 && eFocusEnd < 0xC0);

HiLite attrsOf(SplitState s) {
    switch (s) {
        case SplitState::Normal: return noHilite;
        case SplitState::PredFocus: return pHilite;
        case SplitState::ExprFocus: return eHilite;
    }
    return noHilite;
}

// Text "ab", a predicate start, "c", its end and "d" give three segments: "ab" plain, "c"
// underlined, "d" plain. Empty segments are kept, so a line that opens with a start marker begins
// with an empty plain one.
std::vector<Segment> split(SplitState state, std::vector<Segment> done, std::string current, std::string_view rest) {
    std::size_t from = 0;  // start of the current segment's text not yet copied
    std::size_t pos = 0;
    auto close = [&](std::size_t markerStart, std::size_t markerEnd, SplitState next) {
        current.append(rest.substr(from, markerStart - from));
        // The segment belongs to the state being left, so its attributes are taken before state
        // changes.
        done.push_back(Segment{attrsOf(state), std::move(current)});
        // A moved-from string has no specified content; clearing it makes it empty for the next
        // segment.
        current.clear();
        from = markerEnd;
        state = next;
    };
    while (pos < rest.size()) {
        // Every marker is encoded as 0xC2 and one more byte, and 0xC2 is never
        // inside another character's encoding: jump from one 0xC2 to the next.
        const std::size_t lead = rest.find(kMarkerLead, pos);
        if (lead == std::string_view::npos) break;
        pos = lead;
        const std::size_t start = pos;
        // Decoding moves pos past the character, which both advances the loop and gives the
        // marker's end.
        const char32_t c = decodeUtf8At(rest, pos);
        // Focuses do not nest: inside one, only its own end marker counts. A marker that does not
        // fit the state stays in the text as an ordinary character.
        switch (state) {
            case SplitState::Normal:
                if (c == eFocusStart)
                    close(start, pos, SplitState::ExprFocus);
                else if (c == pFocusStart)
                    close(start, pos, SplitState::PredFocus);
                break;
            case SplitState::PredFocus:
                if (c == pFocusEnd) close(start, pos, SplitState::Normal);
                break;
            case SplitState::ExprFocus:
                if (c == eFocusEnd) close(start, pos, SplitState::Normal);
                break;
        }
    }
    // Whatever is left forms the last segment, so the result has at least one, and an unclosed
    // focus runs to the end of the line.
    current.append(rest.substr(from));
    done.push_back(Segment{attrsOf(state), std::move(current)});
    return done;
}

struct LineMetrics {
    std::int32_t lh;
    std::int32_t margin;
};

LineMetrics measureM(Canvas& cv) {
    const TextExtent m = cv.textExtent("m");
    return LineMetrics{sat32(std::int64_t{m.height} + m.descent + m.leading), m.width};
}

std::int32_t lineY(std::int32_t y, std::int32_t lh, std::size_t k) {
    return sat32(std::int64_t{y} + std::int64_t{lh} * static_cast<std::int64_t>(k));
}

}  // namespace

std::vector<Segment> normSplit(std::vector<Segment> done, std::string current, std::string_view rest) {
    return split(SplitState::Normal, std::move(done), std::move(current), rest);
}
std::vector<Segment> pHiSplit(std::vector<Segment> done, std::string current, std::string_view rest) {
    return split(SplitState::PredFocus, std::move(done), std::move(current), rest);
}
std::vector<Segment> eHiSplit(std::vector<Segment> done, std::string current, std::string_view rest) {
    return split(SplitState::ExprFocus, std::move(done), std::move(current), rest);
}

// "a\n\nb\n" gives "a", "" and "b": after the final line feed from equals the size and the loop
// ends.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t nl = text.find('\n', from);
        if (nl == std::string_view::npos) {
            lines.emplace_back(text.substr(from));
            break;
        }
        lines.emplace_back(text.substr(from, nl - from));
        from = nl + 1;
    }
    return lines;
}

void drawTextLines(Canvas& cv, std::int32_t lh, std::int32_t y, std::int32_t x, const std::vector<std::string>& lines) {
    for (std::size_t k = 0; k < lines.size(); ++k) cv.drawText(lines[k], Point{x, lineY(y, lh, k)});
}

void paintLines(const std::vector<std::string>& lines, Canvas& cv, Rect /*view*/) {
    const LineMetrics m = measureM(cv);
    // The line height serves twice, as the step and as the first line's y.
    drawTextLines(cv, m.lh, m.lh, m.margin, lines);
}

void drawHiLiteText(Canvas& cv, Point at, const std::vector<Segment>& segments) {
    std::int64_t x = at.x;
    for (const Segment& s : segments) {
        // Set before the text is measured, since bold text can be wider. Empty segments set them
        // too, so a line that ends with a closing marker puts the font back to normal.
        cv.setFontUnderlined(s.attrs.underline);
        cv.setFontWeight(s.attrs.weight);
        if (s.text.empty()) continue;  // draws nothing, advances by nothing
        cv.drawText(s.text, Point{sat32(x), at.y});
        x += cv.textExtent(s.text).width;
    }
}

void drawHiLiteLines(Canvas& cv, std::int32_t lh, std::int32_t y, std::int32_t x,
                     const std::vector<std::string>& lines) {
    for (std::size_t k = 0; k < lines.size(); ++k)
        drawHiLiteText(cv, Point{x, lineY(y, lh, k)}, normSplit({}, std::string(), lines[k]));
}

void paintText(const FontDescr& font, std::string_view text, Canvas& cv, Rect view) {
    paintTextLines(font, splitLines(text), cv, view);
}

namespace {

template <class Line>
void paintTextLinesOf(const FontDescr& font, const std::vector<Line>& lines, Canvas& cv, Rect view) {
    // Must precede measureM, which measures "m" in the canvas's current font.
    cv.setFont(font);
    const LineMetrics m = measureM(cv);
    // Only the lines that meet the view are drawn (line k spans lh * (k + 1)
    // to lh * (k + 2)); an empty view stands for the whole picture.
    std::size_t first = 0;
    std::size_t last = lines.size();
    if (view.w > 0 && view.h > 0 && m.lh > 0) {
        const std::int64_t top = std::int64_t{view.y} / m.lh - 2;
        const std::int64_t bottom = (std::int64_t{view.y} + view.h) / m.lh + 1;
        // Clamped while still signed, because a negative value cast to size_t would become huge. A
        // view below the text makes first and last both equal the line count, and nothing is
        // drawn.
        first = static_cast<std::size_t>(std::clamp<std::int64_t>(top, 0, static_cast<std::int64_t>(lines.size())));
        last = static_cast<std::size_t>(std::clamp<std::int64_t>(bottom, 0, static_cast<std::int64_t>(lines.size())));
    }
    for (std::size_t k = first; k < last; ++k)
        drawHiLiteText(cv, Point{m.margin, lineY(m.lh, m.lh, k)}, normSplit({}, std::string(), lines[k]));
}

}  // namespace

void paintTextLines(const FontDescr& font, const std::vector<std::string>& lines, Canvas& cv, Rect view) {
    paintTextLinesOf(font, lines, cv, view);
}
void paintTextLines(const FontDescr& font, const std::vector<std::string_view>& lines, Canvas& cv, Rect view) {
    paintTextLinesOf(font, lines, cv, view);
}

}  // namespace pel
