// The frame seam of the windows: a window that opens a frame of its own
// beside the main ones (the font viewer, a theorem's citations) asks a
// FrameOpener for it. The toolkit adapter opens a real frame and hands the
// pane's canvas to the paint handler; tests record the requests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gui/state/LumvaleTypes.h"

namespace pel {

class Canvas;  // the renderer's device context (gui/render/Canvas.h)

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

// What a window needs of the toolkit to open such a frame.
class FrameOpener {
public:
    virtual ~FrameOpener() = default;
    virtual void openScrolledFrame(const ScrolledFrameRequest& request) = 0;
};

}  // namespace pel
