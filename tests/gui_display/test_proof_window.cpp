// The proof window built by createProofWindow over a state with a started
// proof: caption and status, menus, keys on the goal panel, the Matches
// pictures after a paint, a screenshot, and closing.
#include "DisplaySupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <memory>

#include "builtin/Logic.h"
#include "tests/support/gui/DialogsFake.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/wx/WxHandles.h"
#include "gui/wx/WxProofWindow.h"
#include "theories/Proofs.h"
#include "theories/TextParsers.h"

using namespace pel;
using namespace pel::display;

namespace {

// A main frame with its pane and status field, a state cell over them with
// Logic on the Main stack, scripted dialogs and no sound.
struct ProofWindowFixture {
    ProofWindowFixture() {
        main = new wxFrame(nullptr, wxID_ANY, "main");
        mainRef = main;
        auto* top = new wxPanel(main, wxID_ANY);
        wxStatusBar* bar = main->CreateStatusBar(1);
        dialogs = std::make_shared<ScriptedDialogs>();
        dialogs->onFailure = [](const std::string& m) { ADD_FAILURE() << m; };
        dialogs->acknowledgeMessages = true;
        Workspace ws = rootWS("tester");
        ws.theories.mainStack = List<Theory>{logicProofContext(), rootTheory()};
        cell = std::make_unique<StateCell>(initialState(ws, emptyFS(), setDefaultStyles(), wx::windowHandle(main),
                                                        wx::windowHandle(top), wx::statusHandle(bar, 0)),
                                           dialogs, nullptr);
    }
    ~ProofWindowFixture() {
        if (mainRef && wx::alive(mainRef.get())) mainRef->Destroy();
        pumpEvents();
    }

    // Conjecture c1 of Logic, with the Lhs-to-Rhs strategy (or none yet), as
    // the current proof.
    void startC1(bool withStrategy = true) {
        const auto goal = predTextParser(getMstk(*cell), "c1", "A /\\ (A \\/ B) \\/ FALSE == A");
        ASSERT_FALSE(convFailed(goal)) << convMsg(goal);
        const Proof p{"Logic", "c1", convVal(goal), SideCond::SCtrue{}, Strategy{Strategy::NoStrategy{}}, false, "tester"};
        setCurrprf(*cell, withStrategy ? setStrategy(getMstk(*cell), StrategyChoice{StrategyChoice::SSL2R{}}, p).first : p);
    }

    wxFrame* main = nullptr;
    wxWeakRef<wxFrame> mainRef;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<StateCell> cell;
};

wxScrolledWindow* scrolled(const WindowHandle& h) {
    return dynamic_cast<wxScrolledWindow*>(wx::toolkitWindow(h));
}

wxString menuLabel(wxMenuBar& bar, int menu, const wxString& label) {
    const int id = bar.GetMenu(static_cast<std::size_t>(menu))->FindItem(label);
    return id == wxNOT_FOUND ? wxString() : bar.GetLabel(id);
}

TEST(WxProofWindow, NoProofBuildsAHiddenWindow) {
    ProofWindowFixture f;
    wxFrame* frame = wx::createProofWindow(*f.cell);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "No proof");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "No proof at present");
    EXPECT_FALSE(frame->IsShown());
    EXPECT_EQ(frame->GetSize(), wxSize(1000, 700));
    frame->Destroy();
}

TEST(WxProofWindow, StartedProofKeysPaintingAndClosing) {
    ProofWindowFixture f;
    f.startC1();
    wxFrame* frame = wx::createProofWindow(*f.cell);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Proof of Logic$c1");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Proof of 'Logic$c1' started");
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(getPrfFrm(*f.cell) == wx::windowHandle(frame));

    // Menus: Setup, View, Help, with accelerators after a tab.
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&Setup");
    EXPECT_EQ(bar->GetMenuLabel(1), "&View");
    EXPECT_EQ(bar->GetMenuLabel(2), "&Help");
    EXPECT_EQ(menuLabel(*bar, 0, "Play"), "&Play\tCtrl+P");
    EXPECT_EQ(menuLabel(*bar, 0, "LaW Reduce"), "La&W Reduce\tCtrl+W");
    EXPECT_EQ(menuLabel(*bar, 2, "Why Not"), "&Why Not");

    ASSERT_TRUE(showAndWait(*frame));
    wxScrolledWindow* goal = scrolled(getGWin(*f.cell));
    wxScrolledWindow* matches = scrolled(getMWin(*f.cell));
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(matches, nullptr);
    EXPECT_EQ(goal->GetVirtualSize(), wxSize(2000, 5000));

    // "m" on the goal panel fills the match list; a paint makes the pictures.
    sendChar(*goal, L'm');
    const std::size_t found = getMatches(*f.cell).size();
    EXPECT_GT(found, 0u);
    matches->Refresh();
    matches->Update();
    pumpEvents();
    EXPECT_EQ(getMatchIDs(*f.cell).get().size(), found);

    // A key typed in the Matches panel is only named.
    sendChar(*matches, L'm');
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Hit key : m");
    EXPECT_EQ(getMatches(*f.cell).size(), found);

    // "l" with the answer "1" records a step.
    f.dialogs->answer(DialogAnswer::entered("1"));
    sendChar(*goal, L'l');
    const Proof after = getCurrprfOrDummy(*f.cell);
    const auto* l2r = std::get_if<Strategy::Lhs2Rhs>(&after.plan.alt);
    ASSERT_NE(l2r, nullptr);
    EXPECT_EQ(l2r->sect.args.size(), 1u);

    // A double click on a scrolled Matches panel hits the match painted there.
    sendChar(*goal, L'm');
    ASSERT_GT(getMatches(*f.cell).size(), 0u);
    matches->Scroll(0, 2);  // 20 pixels down
    matches->Refresh();
    matches->Update();
    pumpEvents();
    const List<ImageDescr> images = getMatchIDs(*f.cell).get();
    ASSERT_GT(images.size(), 0u);
    const wxPoint onFirst = matches->CalcScrolledPosition(wxPoint(images[0].iorigin.x + 5, images[0].iorigin.y + 3));
    EXPECT_EQ(onFirst.y, images[0].iorigin.y + 3 - 20);
    const std::optional<Proof> beforeClick = getCurrprf(*f.cell);
    sendMouse(*matches, wxEVT_LEFT_DCLICK, onFirst);
    EXPECT_NE(getCurrprf(*f.cell), beforeClick);  // match 1 applied (a step, or the proof done)
    if (!getCurrprf(*f.cell)) {  // completed and hidden: carry on with the proof before
        setCurrprf(*f.cell, *beforeClick);
        ASSERT_TRUE(showAndWait(*frame));
    }

    frame->Refresh();
    frame->Update();
    pumpEvents();
    EXPECT_FALSE(saveArtifact(screenshot(*frame), "proof-window").empty());

    // The close box during a proof keeps the window, with a note.
    EXPECT_FALSE(frame->Close());
    pumpEvents();
    EXPECT_TRUE(wx::alive(frame));
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), wx::closeDuringProofNote);
    EXPECT_TRUE(getPrfFrm(*f.cell).present());

    // With no proof the close box hides it; the handles stay usable.
    unsetCurrprf(*f.cell);
    EXPECT_FALSE(frame->Close());
    pumpEvents();
    EXPECT_TRUE(wx::alive(frame));
    EXPECT_FALSE(frame->IsShown());
    getPrfFrm(*f.cell).show();
    EXPECT_TRUE(frame->IsShown());

    // A close that cannot be refused destroys it; every handle reads as gone.
    frame->Close(true);
    pumpEvents();
    EXPECT_FALSE(getPrfFrm(*f.cell).present());
    EXPECT_FALSE(getGWin(*f.cell).present());
}

// Ctrl and a letter as a character event delivers it: the letter's control
// code with Ctrl held.
void sendCtrlLetter(wxWindow& window, char letter) {
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = letter - 'A' + 1;
    event.m_uniChar = static_cast<wxChar>(event.m_keyCode);
    event.m_controlDown = true;
    event.SetId(window.GetId());
    sendTo(window, event);
}

TEST(WxProofWindow, MenuAcceleratorsReachTheMenusFromEitherPanel) {
    ProofWindowFixture f;
    f.startC1(false);
    wxFrame* frame = wx::createProofWindow(*f.cell);
    ASSERT_TRUE(showAndWait(*frame));
    wxScrolledWindow* goal = scrolled(getGWin(*f.cell));
    wxScrolledWindow* matches = scrolled(getMWin(*f.cell));
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(matches, nullptr);
    auto plan = [&f] { return getCurrprfOrDummy(*f.cell).plan; };

    // Ctrl+D with the goal panel focused: Setup > Deduce, no key command.
    goal->SetFocus();
    pumpEvents();
    sendCtrlLetter(*goal, 'D');
    EXPECT_TRUE(std::holds_alternative<Strategy::Reduce>(plan().alt));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0).ToStdString(),
              "Proof Strategy now " + textOf(StrategyChoice{StrategyChoice::SSRed{}}));

    // Ctrl+L with the Matches panel focused: Setup > L2R (after the question
    // that a strategy in place asks), not an echo of the key.
    matches->SetFocus();
    pumpEvents();
    f.dialogs->answer(DialogAnswer::yes());
    sendCtrlLetter(*matches, 'L');
    EXPECT_TRUE(std::holds_alternative<Strategy::Lhs2Rhs>(plan().alt));
    EXPECT_TRUE(f.dialogs->done());
    ASSERT_FALSE(f.dialogs->calls.empty());
    EXPECT_EQ(f.dialogs->calls.back().caption, "Restart Proof ?");

    // Ctrl and a letter that no menu holds is only named there, with no
    // toolkit dialog on the way, and does nothing in the goal panel.
    sendCtrlLetter(*matches, 'E');
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Hit key : Ctrl+E");
    const std::size_t callsBefore = f.dialogs->calls.size();
    sendCtrlLetter(*goal, 'E');
    EXPECT_TRUE(std::holds_alternative<Strategy::Lhs2Rhs>(plan().alt));
    EXPECT_EQ(f.dialogs->calls.size(), callsBefore);

    // Plain keys keep their panels' meanings: "m" lists matches in the goal
    // panel and is only named in the Matches panel.
    sendChar(*goal, L'm');
    EXPECT_GT(getMatches(*f.cell).size(), 0u);
    sendChar(*matches, L'u');
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Hit key : u");
    frame->Destroy();
}

// The same through the X server: a real Ctrl+D pressed (XTest) while the goal
// panel has the focus goes through the toolkit's own key handling (key
// down, then the character event that the panel takes) to Setup > Deduce.
TEST(WxProofWindow, RealCtrlKeyReachesTheMenuThroughTheToolkit) {
    ProofWindowFixture f;
    f.startC1(false);
    wxFrame* frame = wx::createProofWindow(*f.cell);
    ASSERT_TRUE(showAndWait(*frame));
    wxScrolledWindow* goal = scrolled(getGWin(*f.cell));
    ASSERT_NE(goal, nullptr);
    int keysSeen = 0;
    goal->Bind(wxEVT_KEY_DOWN, [&keysSeen](wxKeyEvent& e) {
        ++keysSeen;
        e.Skip();
    });
    goal->SetFocus();
    pumpEvents();
    wxUIActionSimulator sim;
    // With no window manager nothing hands the frame the X keyboard focus;
    // the server's own focus follows the pointer, so the pointer goes there.
    sim.MouseMove(goal->GetScreenPosition() + wxPoint(40, 40));
    pumpEvents();
    sim.Char('d', wxMOD_CONTROL);
    auto reduced = [&f] { return std::holds_alternative<Strategy::Reduce>(getCurrprfOrDummy(*f.cell).plan.alt); };
    wxStopWatch watch;
    while (watch.Time() < 2000 && !reduced()) {
        pumpEvents();
        wxMilliSleep(10);
    }
    if (keysSeen == 0) {
        frame->Destroy();
        GTEST_SKIP() << "no key press reached the goal panel: the virtual display has no window manager "
                        "to give the frame the keyboard focus";
    }
    EXPECT_TRUE(reduced());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0).ToStdString(),
              "Proof Strategy now " + textOf(StrategyChoice{StrategyChoice::SSRed{}}));
    frame->Destroy();
}

TEST(WxProofWindow, KeyHelpWindowListsAndShowsEntries) {
    ProofWindowFixture f;  // no data folder: the six missing-file lines
    wx::showKeyShortcuts(*f.cell);
    wxFrame* help = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (w->GetLabel() == "Proof Key Shortcuts") help = dynamic_cast<wxFrame*>(w);
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(showAndWait(*help));
    wxWindow* panel = help->GetChildren().GetFirst()->GetData();
    auto* list = dynamic_cast<wxScrolledWindow*>(panel->GetChildren().GetFirst()->GetData());
    ASSERT_NE(list, nullptr);
    list->Refresh();
    list->Update();
    pumpEvents();
    const std::int32_t lh = getSCMenuLnHeight(*f.cell);
    ASSERT_GT(lh, 0);
    sendMouse(*list, wxEVT_LEFT_DOWN, wxPoint(10, lh + lh / 2));  // the first line
    ASSERT_EQ(f.dialogs->calls.size(), 1u);
    EXPECT_EQ(f.dialogs->calls[0].caption, "Help");
    EXPECT_EQ(f.dialogs->calls[0].message, "Unable to open helpfile:");
    sendMouse(*list, wxEVT_LEFT_DOWN, wxPoint(10, lh / 2));  // above it: nothing
    EXPECT_EQ(f.dialogs->calls.size(), 1u);
    help->Destroy();
}

// A match applied by a double-click gives the keyboard back to the goal
// panel, where "u", "m" and the focus keys work; the click's press gave it
// to the Matches panel.
TEST(WxProofWindow, DoubleClickOnAMatchGivesTheGoalTheKeyboard) {
    ProofWindowFixture f;
    f.startC1();
    wxFrame* frame = wx::createProofWindow(*f.cell);
    ASSERT_TRUE(showAndWait(*frame));
    wxScrolledWindow* goal = scrolled(getGWin(*f.cell));
    wxScrolledWindow* matches = scrolled(getMWin(*f.cell));
    const Proof start = getCurrprfOrDummy(*f.cell);
    sendChar(*goal, L'm');
    const List<RankedMatch> found = getMatches(*f.cell);
    bool stepped = false;
    // The first match that makes a step and leaves the proof open.
    for (std::size_t k = 0; k < found.size() && !stepped; ++k) {
        setCurrprf(*f.cell, start);
        setMatches(*f.cell, found);
        matches->Refresh();
        matches->Update();
        pumpEvents();
        const List<ImageDescr> images = getMatchIDs(*f.cell).get();
        ASSERT_EQ(images.size(), found.size());
        sendMouse(*matches, wxEVT_LEFT_DOWN, wxPoint(images[k].iorigin.x + 5, images[k].iorigin.y + 3));
        ASSERT_EQ(wxWindow::FindFocus(), matches);
        ::testing::internal::CaptureStdout();
        sendMouse(*matches, wxEVT_LEFT_DCLICK, wxPoint(images[k].iorigin.x + 5, images[k].iorigin.y + 3));
        ::testing::internal::GetCapturedStdout();
        stepped = getCurrprf(*f.cell) && getCurrprfOrDummy(*f.cell) != start;
    }
    ASSERT_TRUE(stepped);
    EXPECT_EQ(wxWindow::FindFocus(), goal);
    frame->Destroy();
}

wxFrame* keyHelpFrame() {
    wxFrame* help = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (w->GetLabel() == "Proof Key Shortcuts" && !w->IsBeingDeleted()) help = dynamic_cast<wxFrame*>(w);
    return help;
}

// With no title bar to close it by (no window manager), the key-help window
// still closes: by Escape and by its Close button; and it opens on the screen.
TEST(WxProofWindow, KeyHelpWindowIsOnScreenAndClosesByKeyOrButton) {
    ProofWindowFixture f;
    wxFrame* proof = wx::createProofWindow(*f.cell);
    proof->Show();
    pumpEvents();
    for (int how = 0; how < 2; ++how) {
        wx::showKeyShortcuts(*f.cell);
        wxFrame* help = keyHelpFrame();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(showAndWait(*help));
        EXPECT_TRUE(wxGetClientDisplayRect().Contains(help->GetScreenRect())) << help->GetScreenRect().x << ","
                                                                              << help->GetScreenRect().y;
        wxWeakRef<wxFrame> ref(help);
        if (how == 0) {
            wxKeyEvent esc(wxEVT_CHAR_HOOK);
            esc.m_keyCode = WXK_ESCAPE;
            esc.SetEventObject(help);
            sendTo(*help, esc);
        } else {
            auto* close = dynamic_cast<wxButton*>(help->FindWindow(wxID_CLOSE));
            ASSERT_NE(close, nullptr);
            EXPECT_EQ(close->GetLabelText(), "Close");
            wxCommandEvent click(wxEVT_BUTTON, wxID_CLOSE);
            click.SetEventObject(close);
            sendTo(*close, click);
        }
        pumpEvents();
        EXPECT_TRUE(!ref || ref->IsBeingDeleted()) << (how == 0 ? "Escape" : "Close");
    }
    // Another key leaves it open.
    wx::showKeyShortcuts(*f.cell);
    wxFrame* help = keyHelpFrame();
    ASSERT_NE(help, nullptr);
    wxKeyEvent other(wxEVT_CHAR_HOOK);
    other.m_keyCode = 'q';
    sendTo(*help, other);
    EXPECT_TRUE(wx::alive(help));
    help->Destroy();
    proof->Destroy();
}

TEST(WxProofWindow, ClosingTheMainFrameEndsTheEventLoop) {
    for (bool withProof : {true, false}) {
        ProofWindowFixture f;
        if (withProof) f.startC1();
        wxFrame* frame = wx::createProofWindow(*f.cell);
        f.main->Show();
        pumpEvents();
        wxWeakRef<wxFrame> proofRef(frame);

        // A watchdog ends the loop (and fails the test) should it hang.
        bool timedOut = false;
        wxTimer watchdog;
        watchdog.Bind(wxEVT_TIMER, [&timedOut](wxTimerEvent&) {
            timedOut = true;
            wxTheApp->ExitMainLoop();
        });
        watchdog.StartOnce(5000);
        wxFrame* main = f.main;
        wxTheApp->CallAfter([main] { main->Close(); });
        wxTheApp->SetExitOnFrameDelete(true);
        wxTheApp->MainLoop();
        watchdog.Stop();
        wxTheApp->SetExitOnFrameDelete(false);
        pumpEvents();
        EXPECT_FALSE(timedOut) << (withProof ? "with a proof" : "without a proof");
        EXPECT_FALSE(proofRef) << (withProof ? "with a proof" : "without a proof");
    }
}

}  // namespace
