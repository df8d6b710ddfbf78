// The renderer's canvas over a toolkit device context.
#pragma once

#include <wx/dc.h>

#include <optional>
#include <utility>

#include "gui/render/Canvas.h"

namespace pel::wx {

// Draws on the device context it is given (which must outlive it). A font,
// pen or text colour it hands out is remembered with the toolkit's own
// object, so setting back the description it gave restores exactly what was
// selected, even where the description cannot say everything the toolkit's
// object holds. A device context without a valid font gets the toolkit's
// normal font. No brush is ever selected.
class WxCanvas final : public Canvas {
public:
    explicit WxCanvas(wxDC& dc);

    void drawText(const std::string& text, Point p) override;
    void drawRectangle(Rect r) override;
    void drawLine(Point a, Point b) override;
    TextExtent textExtent(const std::string& text) override;

    FontDescr font() override;
    void setFont(const FontDescr& f) override;
    PenDescr pen() override;
    void setPen(const PenDescr& p) override;
    Colour textColour() override;
    void setTextColour(Colour c) override;

    void setFontUnderlined(bool on) override;
    void setFontWeight(FontWeight w) override;

private:
    wxFont currentFont() const;

    wxDC& dc_;
    std::optional<std::pair<FontDescr, wxFont>> givenFont_;
    std::optional<std::pair<PenDescr, wxPen>> givenPen_;
    std::optional<std::pair<Colour, wxColour>> givenColour_;
};

}  // namespace pel::wx
