// The font viewer in a real frame: titled "View Fonts", and its pane shows
// the sample lines.
#include "DisplaySupport.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include "gui/render/FontViewer.h"
#include "gui/wx/WxFrameOpener.h"

using namespace pel;
using namespace pel::display;

namespace {

TEST(WxFontViewer, OpensAFramePaintedWithTheSamples) {
    wx::WxFrameOpener opener;
    viewFonts(opener);
    wxFrame* frame = opener.lastFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "View Fonts");
    ASSERT_TRUE(showAndWait(*frame));
    frame->Refresh();
    frame->Update();
    pumpEvents();
    const wxBitmap shot = screenshot(*frame);
    EXPECT_FALSE(saveArtifact(shot, "font-viewer").empty());
    const wxImage image = shot.ConvertToImage();
    int ink = 0;
    // The label "Default" at (20, 20) of the pane, 5 pixels inside the frame.
    for (int y = 20; y < 45; ++y)
        for (int x = 20; x < 90; ++x) {
            const Rgb p = pixelAt(image, x, y);
            ink += p.r < 128 && p.g < 128 && p.b < 128;
        }
    EXPECT_GT(ink, 0);
    frame->Destroy();
    pumpEvents();
}

}  // namespace
