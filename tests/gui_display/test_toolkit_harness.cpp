// The techniques every display test relies on: synthetic key, menu and mouse
// events reach bound handlers, a toolkit assertion fails the test, and
// (in the sanitizer build) a leak inside an event handler is reported.
#include "DisplaySupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/colour.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include <vector>

using namespace pel::display;

namespace {

// A frame with a menu bar and one panel, destroyed with the fixture.
class HarnessFrame : public ::testing::Test {
protected:
    static constexpr int kItemId = wxID_HIGHEST + 7;

    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "harness", wxDefaultPosition, wxSize(300, 200));
        auto* menu = new wxMenu;
        menu->Append(kItemId, "Item");
        auto* bar = new wxMenuBar;
        bar->Append(menu, "Menu");
        frame->SetMenuBar(bar);
        panel = new wxPanel(frame, wxID_ANY);
        ASSERT_TRUE(showAndWait(*frame));
    }
    void TearDown() override {
        frame->Destroy();
        pumpEvents();
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

TEST_F(HarnessFrame, SyntheticCharReachesBoundHandler) {
    std::vector<std::pair<wxChar, int>> seen;
    panel->Bind(wxEVT_CHAR, [&](wxKeyEvent& e) { seen.emplace_back(e.GetUnicodeKey(), e.GetKeyCode()); });
    sendChar(*panel, L'q');
    sendChar(*panel, L'\u00e9');
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(wxChar(L'q'), int('q')));
    EXPECT_EQ(seen[1].first, wxChar(L'\u00e9'));
}

TEST_F(HarnessFrame, MenuCommandAndMouseEventsReachHandlers) {
    int menuHits = 0;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++menuHits; }, kItemId);
    std::vector<wxPoint> clicks;
    panel->Bind(wxEVT_LEFT_DCLICK, [&](wxMouseEvent& e) { clicks.push_back(e.GetPosition()); });
    sendMenu(*frame, kItemId);
    sendMouse(*panel, wxEVT_LEFT_DCLICK, wxPoint(12, 34));
    EXPECT_EQ(menuHits, 1);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], wxPoint(12, 34));
}

TEST(ToolkitAssertion, FailsTheCurrentTest) {
    // The colour of an invalid wxColour is a checked error inside the toolkit.
    EXPECT_NONFATAL_FAILURE(wxColour().Red(), "invalid colour");
}

// Run only by the sanitizer build's canary entry: this test leaks on purpose,
// inside an event handler, a block that LeakSanitizer must report.
[[gnu::noinline]] void leakFromHandler() {
    char* volatile block = new char[4242];
    block[0] = 1;
}

TEST(LeakCanary, DISABLED_HandlerLeakIsReported) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canary");
    frame->Bind(wxEVT_MENU, [](wxCommandEvent&) { leakFromHandler(); }, wxID_HIGHEST + 1);
    sendMenu(*frame, wxID_HIGHEST + 1);
    frame->Destroy();
    pumpEvents();
}

}  // namespace
