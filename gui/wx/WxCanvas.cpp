/*
 * Draws and measures on a caller's wxDC, converting between the program's descriptions and wx
 * objects. Reading the font, pen or text colour also keeps the native object beside its
 * description, so setting that same description later restores the original object rather than a
 * converted one. Only the latest reading of each is kept; other descriptions go through
 * conversion.
 */
#include "gui/wx/WxCanvas.h"

#include "gui/wx/WxConvert.h"
#include "gui/wx/WxText.h"

namespace pel::wx {

WxCanvas::WxCanvas(wxDC& dc) : dc_(dc) {
    // Measuring text in wx needs a valid font, so one is set before any call can rely on it.
    if (!dc_.GetFont().IsOk()) dc_.SetFont(*wxNORMAL_FONT);
}

void WxCanvas::drawText(const std::string& text, Point p) { dc_.DrawText(toWx(text), p.x, p.y); }

void WxCanvas::drawRectangle(Rect r) { dc_.DrawRectangle(r.x, r.y, r.w, r.h); }

void WxCanvas::drawLine(Point a, Point b) {
    const wxPoint points[2] = {wxPoint(a.x, a.y), wxPoint(b.x, b.y)};
    dc_.DrawLines(2, points);
}

TextExtent WxCanvas::textExtent(const std::string& text) {
    wxCoord w = 0, h = 0, descent = 0, leading = 0;
    dc_.GetTextExtent(toWx(text), &w, &h, &descent, &leading);
    return TextExtent{w, h, descent, leading};
}

wxFont WxCanvas::currentFont() const {
    const wxFont f = dc_.GetFont();
    return f.IsOk() ? f : *wxNORMAL_FONT;
}

FontDescr WxCanvas::font() {
    const wxFont f = currentFont();
    FontDescr d = fromWxFont(f);
    givenFont_.emplace(d, f);
    return d;
}

void WxCanvas::setFont(const FontDescr& f) {
    if (givenFont_ && givenFont_->first == f) {
        dc_.SetFont(givenFont_->second);
    } else {
        dc_.SetFont(toWxFont(f));
    }
}

PenDescr WxCanvas::pen() {
    const wxPen p = dc_.GetPen();
    PenDescr d = fromWxPen(p);
    givenPen_.emplace(d, p);
    return d;
}

void WxCanvas::setPen(const PenDescr& p) {
    if (givenPen_ && givenPen_->first == p) {
        // A pen read from the DC may itself be invalid; then the description is converted instead.
        // Fonts need no such test because currentFont has already replaced an invalid one.
        dc_.SetPen(givenPen_->second.IsOk() ? givenPen_->second : toWxPen(p));
    } else {
        dc_.SetPen(toWxPen(p));
    }
}

Colour WxCanvas::textColour() {
    const wxColour c = dc_.GetTextForeground();
    Colour d = fromWxColour(c);
    givenColour_.emplace(d, c);
    return d;
}

void WxCanvas::setTextColour(Colour c) {
    if (givenColour_ && givenColour_->first == c && givenColour_->second.IsOk()) {
        dc_.SetTextForeground(givenColour_->second);
    } else {
        dc_.SetTextForeground(toWxColour(c));
    }
}

void WxCanvas::setFontUnderlined(bool on) {
    // The change is made on a copy and leaves givenFont_ alone, so a font read beforehand can
    // still be restored exactly.
    wxFont f = currentFont();
    f.SetUnderlined(on);
    dc_.SetFont(f);
}

void WxCanvas::setFontWeight(FontWeight w) {
    wxFont f = currentFont();
    switch (w) {
        case WeightNormal: f.SetWeight(wxFONTWEIGHT_NORMAL); break;
        case WeightBold: f.SetWeight(wxFONTWEIGHT_BOLD); break;
        case WeightLight: f.SetWeight(wxFONTWEIGHT_LIGHT); break;
    }
    dc_.SetFont(f);
}

}  // namespace pel::wx
