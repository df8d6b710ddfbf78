/*
 * Draws a test page of fonts on a canvas, placing text by measured widths. Two drawing helpers
 * differ in what they leave behind: drawTextCP keeps its attributes set and returns where the next
 * piece begins, which suits runs of mixed text, while drawTextWith puts the earlier font back,
 * which suits single labels and rows. The paint handler works from its arguments and constants
 * alone, so it can be passed to the frame opener as a plain function.
 */
#include "gui/render/FontViewer.h"

#include "core/Unicode.h"
#include "gui/render/RenderGeometry.h"

namespace pel {

namespace {

void apply(Canvas& cv, const std::vector<TextAttr>& attrs) {
    // Order matters: a whole font replaces everything set before it, while a face name or
    // underline flag edits the font then current. A face name listed before a whole font would be
    // lost.
    for (const TextAttr& a : attrs) {
        if (const auto* f = std::get_if<FontDescr>(&a)) {
            cv.setFont(*f);
        } else if (const auto* face = std::get_if<FaceName>(&a)) {
            FontDescr cur = cv.font();
            cur.face = face->face;
            cv.setFont(cur);
        } else {
            cv.setFontUnderlined(std::get<Underlined>(a).on);
        }
    }
}

FontDescr sampleFont(std::int32_t size, FontFamily family, FontShape shape) {
    FontDescr f = defaultFont();
    f.size = size;
    f.family = family;
    f.shape = shape;
    return f;
}

std::string chr(char32_t c) { return encodeUtf8(c); }

void drawChart(Canvas& cv, const std::string& title, Point at, const std::vector<TextAttr>& attrs) {
    cv.drawText(title, at);
    for (int row = 0; row < 8; ++row) {
        const int first = row * 32;
        // Rows are 20 apart and start 40 below the title: row 3 is labelled "96..127" and lies 100
        // below it, with its characters 100 to the right of the label.
        const std::int32_t y = at.y + 40 + 20 * row;
        cv.drawText(std::to_string(first) + ".." + std::to_string(first + 31), Point{at.x, y});
        std::string codes;
        for (int c = first; c < first + 32; ++c) codes += chr(static_cast<char32_t>(c));
        drawTextWith(cv, codes, Point{at.x + 100, y}, attrs);
    }
}

}  // namespace

Point drawTextCP(Canvas& cv, const std::string& text, Point at, const std::vector<TextAttr>& attrs) {
    apply(cv, attrs);
    cv.drawText(text, at);
    // Measured after apply, since the width depends on the font just set. The sum is taken in 64
    // bits so that a far-right start cannot overflow before sat32 narrows it; from x 120, a text
    // 14 wide gives 134.
    return Point{sat32(std::int64_t{at.x} + cv.textExtent(text).width), at.y};
}

void drawTextWith(Canvas& cv, const std::string& text, Point at, const std::vector<TextAttr>& attrs) {
    if (attrs.empty()) {
        cv.drawText(text, at);
        return;
    }
    // Every kind of TextAttr alters the font and nothing else, so saving the font is enough to
    // undo them all. A new kind that touched the pen or text colour would need its own restore.
    const FontDescr saved = cv.font();
    apply(cv, attrs);
    cv.drawText(text, at);
    cv.setFont(saved);
}

void old_paintTest(Canvas& cv, Rect /*view*/) {
    struct Sample {
        std::int32_t y;
        const char* label;
        FontDescr font;
    };
    const Sample samples[] = {
        {20, "Default", defaultFont()},
        {40, "Fixed", sampleFont(10, FontModern, ShapeNormal)},
        {60, "Small", sampleFont(8, FontDefault, ShapeNormal)},
        {80, "Italic", sampleFont(10, FontDefault, ShapeItalic)},
        {100, "Swiss", sampleFont(10, FontSwiss, ShapeNormal)},
        {120, "-", defaultFont()},
    };
    const std::vector<TextAttr> symbol{FaceName{"Symbol"}};
    for (const Sample& s : samples) {
        const std::vector<TextAttr> font{s.font};
        drawTextWith(cv, s.label, Point{20, s.y}, font);
        const std::pair<std::string, const std::vector<TextAttr>*> pieces[] = {
            {chr(symAll), &symbol}, {"x ", &font},      {chr(symDot), &symbol}, {" P(x) ", &font},
            {chr(symImp), &symbol}, {" P(t) ", &font},  {chr(symImp), &symbol}, {chr(symAny), &symbol},
            {"x ", &font},          {chr(symDot), &symbol}, {" P(x) ", &font},
        };
        Point at{120, s.y};
        // The returned point feeds the next draw, so the formula closes up whatever the widths of
        // the two fonts are.
        for (const auto& [text, attrs] : pieces) at = drawTextCP(cv, text, at, *attrs);
    }
    const std::pair<const char*, bool> demo[] = {
        {"try some ", false}, {"text", true}, {" based ", false}, {"highlighting", true}, {" for effect", false},
    };
    Point at{20, 150};
    // The last piece switches underlining off. This matters because the flag stays set and the
    // chart titles are drawn in whatever font is left here.
    for (const auto& [text, on] : demo) at = drawTextCP(cv, text, at, {Underlined{on}});
    drawChart(cv, "Symbol", Point{20, 200}, symbol);
    drawChart(cv, "Default", Point{20, 500}, {FaceName{"Default"}});
}

void viewFonts(FrameOpener& opener) {
    opener.openScrolledFrame(ScrolledFrameRequest{"View Fonts", Size{800, 500}, 10, Size{800, 500}, 5, &old_paintTest});
}

}  // namespace pel
