// Layout of draw specs: the size of every node on a canvas.
#pragma once

#include "gui/render/Canvas.h"
#include "gui/state/LumvaleTypes.h"

namespace pel {

// The BB of a spec, of the same shape: texts are measured in their style's
// font (or the canvas's current font), everything else follows from the
// texts' sizes and the spacing constants. Draws nothing; a styled text
// selects its font for the measurement and the canvas's font is selected
// again at once. Any depth (an explicit stack, no recursion).
BB drawSpecBB(Canvas& cv, const DrawSpec& spec);

}  // namespace pel
