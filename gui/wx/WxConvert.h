// Our colour, font and pen descriptions as toolkit objects, and back.
//
// What is handed to the toolkit is clamped to a drawable range (a pen width
// or point size below 1 or absurdly large); the description itself is never
// changed, so a stored style keeps its value.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/pen.h>

#include "gui/state/LumvaleTypes.h"

namespace pel::wx {

inline constexpr int kMinPenWidth = 1;
inline constexpr int kMaxPenWidth = 64;
inline constexpr int kMinPointSize = 1;
inline constexpr int kMaxPointSize = 512;

wxColour toWxColour(Colour c);
// An invalid toolkit colour reads as black.
Colour fromWxColour(const wxColour& c);

// Families, shapes and weights one to one; encoding 0 is the toolkit's
// default encoding, as is any number the toolkit does not know.
wxFont toWxFont(const FontDescr& f);
// The font of a text style; an absent style is the toolkit's normal font.
wxFont toWxFont(const Maybe<TextStyle>& style);
// A toolkit font as a description: an unknown family reads as FontDefault,
// teletype as FontModern; a numeric weight above 500 is bold, below 400
// light; the default, system and UTF-8 encodings (every font on GTK) are 0.
// An invalid font reads as the default font.
FontDescr fromWxFont(const wxFont& f);

// The single mappings behind fromWxFont and toWxFont.
FontFamily fromWxFamily(wxFontFamily f);
wxFontEncoding toWxEncoding(std::int32_t e);
std::int32_t fromWxEncoding(wxFontEncoding e);

// Pen kinds: PenSolid solid, DashDot dotted, DashLong long dash,
// DashDotShort dot-dash.
wxPen toWxPen(const PenDescr& p);
// Another toolkit style reads as PenSolid; an invalid pen as the default pen.
PenDescr fromWxPen(const wxPen& p);

}  // namespace pel::wx
