// Window handles over real windows: a window that is gone, or whose
// Destroy() is pending, takes every call as a no-op; the appearance actions
// walk a state record holding such windows without touching them.
#include "DisplaySupport.h"

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statusbr.h>

#include "core/Tables.h"
#include "gui/render/Appearance.h"
#include "tests/support/gui/DialogsFake.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/wx/WxHandles.h"

using namespace pel;
using namespace pel::display;
using pel::wx::statusHandle;
using pel::wx::windowHandle;

namespace {

// The frame is on the heap and not yet shown. Each caller must end it with Destroy() or delete.
wxFrame* newFrame(const char* title) {
    return new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(240, 160));
}

TEST(WxHandles, CallsReachALiveWindowAndStatusField) {
    wxFrame* frame = newFrame("live");
    wxStatusBar* bar = frame->CreateStatusBar(2);
    auto* pane = new wxPanel(frame);
    ASSERT_TRUE(showAndWait(*frame));
    const WindowHandle h = windowHandle(frame);
    const WindowHandle p = windowHandle(pane);
    EXPECT_TRUE(h.present());
    // The two bytes c3 a9 are one accented letter in UTF-8, so the title must be decoded as UTF-8
    // and not byte by byte.
    h.setTitle("Ti\xc3\xa9tle");
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8("Ti\xc3\xa9tle"));
    h.setBackground(Colour{1, 2, 3});
    EXPECT_EQ(frame->GetBackgroundColour(), wxColour(1, 2, 3));
    // Handles compare by the window they refer to: the one reached by climbing from the pane
    // equals the one made directly from the frame.
    EXPECT_TRUE(p.topFrame() == h);
    EXPECT_TRUE(windowHandle(frame) == h);
    statusHandle(bar, 1).setText("second field");
    EXPECT_EQ(bar->GetStatusText(1), "second field");
    // The bar has two fields, numbered 0 and 1, so a handle on field 2 is absent and setting its
    // text does nothing.
    EXPECT_FALSE(statusHandle(bar, 2).present());
    statusHandle(bar, 2).setText("no such field");

    // A frame's refresh repaints its panes.
    int panePaints = 0;
    pane->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        // A paint handler has to create a wxPaintDC even when it draws nothing; on some platforms
        // the area otherwise stays marked for repainting and the event keeps coming.
        wxPaintDC dc(pane);
        ++panePaints;
    });
    // Paints still due from showing and recolouring the frame are handled first and the count is
    // then cleared, so what is counted afterwards follows from the refresh.
    pumpEvents();
    panePaints = 0;
    h.refresh();
    pane->Update();
    pumpEvents();
    EXPECT_GT(panePaints, 0);

    h.hide();
    EXPECT_FALSE(frame->IsShown());
    frame->Destroy();
    pumpEvents();
}

// Covers two stages of a window's end: deleted outright, and marked by Destroy() while the object
// still exists. The handles are taken while the windows are alive, as they would be in stored
// state.
TEST(WxHandles, GoneAndDyingWindowsAreAbsent) {
    wxFrame* gone = newFrame("gone");
    auto* gonePane = new wxPanel(gone);
    wxStatusBar* goneBar = gone->CreateStatusBar(1);
    const WindowHandle g = windowHandle(gone);
    const WindowHandle gp = windowHandle(gonePane);
    const StatusHandle gs = statusHandle(goneBar, 0);
    // Deleting the frame also deletes its pane and status bar, so all three handles now outlive
    // their windows.
    delete gone;

    wxFrame* dying = newFrame("dying");
    auto* dyingPane = new wxPanel(dying);
    ASSERT_TRUE(showAndWait(*dying));
    const WindowHandle d = windowHandle(dying);
    const WindowHandle dp = windowHandle(dyingPane);
    dying->SetBackgroundColour(wxColour(7, 7, 7));
    dying->Destroy();  // deleted at the next idle time

    // The pane behind dp was never destroyed itself, but its frame is on the way out, and that is
    // enough to make its handle absent.
    for (const WindowHandle& h : {g, gp, d, dp}) {
        EXPECT_FALSE(h.present());
        EXPECT_TRUE(h.topFrame().empty());
        h.show();
        h.hide();
        h.raise();
        h.setTitle("x");
        h.setBackground(Colour{200, 0, 0});
        h.refresh();
        h.close();
        // An absent handle does not equal even another absent one, so use present() or empty() to
        // test for absence, not a comparison.
        EXPECT_FALSE(h == h.topFrame());
    }
    EXPECT_FALSE(gs.present());
    gs.setText("nobody");
    // Reading the frame directly is valid only until pumpEvents() below deletes it. The old colour
    // and title show that the calls in the loop did not reach it.
    EXPECT_EQ(dying->GetBackgroundColour(), wxColour(7, 7, 7));
    EXPECT_EQ(dying->GetTitle(), "dying");
    pumpEvents();
    EXPECT_FALSE(d.present());
}

// A state record whose theory windows include a destroyed frame and one
// whose deletion is pending, beside a live one.
TEST(WxHandles, AppearanceActionsSkipDestroyedTheoryWindows) {
    wxFrame* mainFrame = newFrame("main");
    wxStatusBar* mainBar = mainFrame->CreateStatusBar(1);
    auto* mainPane = new wxPanel(mainFrame);
    ASSERT_TRUE(showAndWait(*mainFrame));

    // Builds one theory window: a frame with a status bar and a page, and a record holding their
    // handles, with the page filed under "Laws". The raw pointers are returned as well, so the
    // test can destroy and inspect the windows directly.
    auto theoryWindow = [](const char* title) {
        wxFrame* f = newFrame(title);
        auto* page = new wxPanel(f);
        TW tw{windowHandle(f), statusHandle(f->CreateStatusBar(1), 0),
              tupdate("Laws", windowHandle(page), Trie<WindowHandle>())};
        return std::make_tuple(f, page, tw);
    };
    auto [goneFrame, gonePage, goneTW] = theoryWindow("gone");
    auto [dyingFrame, dyingPage, dyingTW] = theoryWindow("dying");
    auto [liveFrame, livePage, liveTW] = theoryWindow("live");
    ASSERT_TRUE(showAndWait(*dyingFrame));
    ASSERT_TRUE(showAndWait(*liveFrame));
    delete goneFrame;
    // This comes after the windows are shown, because running the event loop after Destroy() would
    // complete the deletion. Until pumpEvents() below, dyingFrame and dyingPage can still be read.
    dyingFrame->Destroy();
    const wxColour dyingBg = dyingFrame->GetBackgroundColour();

    auto dialogs = std::make_shared<ScriptedDialogs>();
    // The answer is queued before the action that asks for a colour; done() afterwards confirms
    // that it was used.
    dialogs->answer(DialogAnswer::chosenColour(Colour{10, 20, 30}));
    StateCell cell(initialState(rootWS("tester"), emptyFS(), setDefaultStyles(), windowHandle(mainFrame),
                                windowHandle(mainPane), statusHandle(mainBar, 0)),
                   dialogs, std::make_shared<SilentSoundPlayer>());
    Trie<TW> frames;
    // tupdate returns the extended table, so each result must be assigned back or the entry is
    // lost.
    frames = tupdate("Gone", goneTW, frames);
    frames = tupdate("Dying", dyingTW, frames);
    frames = tupdate("Live", liveTW, frames);
    setThryFrames(cell, frames);

    // The chosen colour must reach the main pane and the live frame with its page, though the same
    // table also holds a deleted window and a dying one.
    changeBgColour(cell);
    EXPECT_TRUE(dialogs->done());
    EXPECT_TRUE(dialogs->failures.empty());
    EXPECT_EQ(liveFrame->GetBackgroundColour(), wxColour(10, 20, 30));
    EXPECT_EQ(livePage->GetBackgroundColour(), wxColour(10, 20, 30));
    EXPECT_EQ(mainPane->GetBackgroundColour(), wxColour(10, 20, 30));
    EXPECT_EQ(dyingFrame->GetBackgroundColour(), dyingBg);
    EXPECT_NE(dyingPage->GetBackgroundColour(), wxColour(10, 20, 30));
    resetStyles(cell);
    repaintFrames(cell);
    EXPECT_EQ(liveFrame->GetBackgroundColour(), wxColour(240, 240, 240));
    EXPECT_EQ(mainFrame->GetBackgroundColour(), wxColour(240, 240, 240));
    EXPECT_EQ(dyingFrame->GetBackgroundColour(), dyingBg);
    // From here dyingFrame and dyingPage are dangling and must not be used. The second round runs
    // with two of the three theory windows really deleted.
    pumpEvents();  // the pending deletion happens
    dialogs->answer(DialogAnswer::chosenColour(Colour{50, 60, 70}));
    changeBgColour(cell);
    EXPECT_EQ(liveFrame->GetBackgroundColour(), wxColour(50, 60, 70));
    resetStyles(cell);
    repaintFrames(cell);
    // Gone, Dying and Live are all still listed: the actions skip dead windows but do not remove
    // their entries.
    EXPECT_EQ(trieRng(getThryFrames(cell)).size(), 3u);  // the table keeps its entries
    EXPECT_TRUE(dialogs->failures.empty());
    liveFrame->Destroy();
    mainFrame->Destroy();
    pumpEvents();
}

}  // namespace
