// The font viewer: sample lines in the toolkit's standard fonts with a small
// formula in symbol-font characters, an underline demonstration, and charts
// of the 256 character codes in the faces "Symbol" and "Default".
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "gui/render/Canvas.h"
#include "gui/state/FrameOpener.h"
#include "gui/state/LumvaleTypes.h"

namespace pel {

// Canvas attributes for one piece of text: a whole font, a face name, or the
// underline flag.
struct FaceName {
    std::string face;
};
struct Underlined {
    bool on = false;
};
using TextAttr = std::variant<FontDescr, FaceName, Underlined>;

// Opens one more viewer frame ("View Fonts"); keeps no state.
void viewFonts(FrameOpener& opener);

// The viewer's paint handler. The view rectangle is not used.
void old_paintTest(Canvas& cv, Rect view);

// Sets the attributes on the canvas (they stay set), draws the text at `at`,
// and gives the point where the next piece starts (`at` moved right by the
// text's width in the font now set).
Point drawTextCP(Canvas& cv, const std::string& text, Point at, const std::vector<TextAttr>& attrs);

// Draws the text at `at` with the attributes for this one draw: the font is
// selected again afterwards.
void drawTextWith(Canvas& cv, const std::string& text, Point at, const std::vector<TextAttr>& attrs);

}  // namespace pel
