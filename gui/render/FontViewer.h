// The font viewer: sample lines in the toolkit's standard fonts with a small
// formula in symbol-font characters, an underline demonstration, and charts
// of the 256 character codes in the faces "Symbol" and "Default".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "gui/render/Canvas.h"
#include "gui/state/LumvaleTypes.h"

namespace pel {

// A new top-level frame holding, in a panel, one scrolled pane that the
// handler paints.
struct ScrolledFrameRequest {
    std::string title;
    Size virtualSize;
    std::int32_t scrollRate = 0;  // pixels per scroll step, both directions
    Size paneSize;
    std::int32_t margin = 0;  // around the pane, which fills the rest
    std::function<void(Canvas&, Rect)> paint;
};

// What the viewer needs of the toolkit.
class FrameOpener {
public:
    virtual ~FrameOpener() = default;
    virtual void openScrolledFrame(const ScrolledFrameRequest& request) = 0;
};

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
