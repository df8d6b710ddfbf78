// New top-level frames for pure code that asks for one (the font viewer).
#pragma once

#include "gui/state/FrameOpener.h"

class wxFrame;

namespace pel::wx {

// Opens a shown frame holding a panel with one scrolled pane, painted by the
// request's handler through a canvas over the pane's paint DC. The frame is
// not recorded anywhere; closing it discards it.
class WxFrameOpener final : public FrameOpener {
public:
    void openScrolledFrame(const ScrolledFrameRequest& request) override;
    // The frame the last call opened (null before any), for tests.
    wxFrame* lastFrame() const { return last_; }

private:
    wxFrame* last_ = nullptr;
};

}  // namespace pel::wx
