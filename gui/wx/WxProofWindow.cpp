#include "gui/wx/WxProofWindow.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "gui/proof/KeyHelp.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/state/LumvaleStateStyles.h"
#include "gui/proof/ProofDisplay.h"
#include "gui/proof/ProofMenus.h"
#include "gui/proof/ProofView.h"
#include "gui/wx/WxCanvas.h"
#include "gui/wx/WxConvert.h"
#include "gui/wx/WxHandles.h"
#include "gui/wx/WxKeyNames.h"
#include "gui/wx/WxMenus.h"
#include "gui/wx/WxScreen.h"
#include "gui/wx/WxText.h"

namespace pel::wx {

namespace {

// A frame that never keeps the program running on its own: once the main
// frame has gone, the toolkit may end the event loop while it still exists.
class SecondaryFrame : public wxFrame {
public:
    using wxFrame::wxFrame;
    bool ShouldPreventAppExit() const override { return false; }
};

// The main frame is closing or gone: its window is gone, being deleted,
// queued for deletion, or no longer a top-level window of the toolkit.
bool mainFrameGoing(const StateCell& c) {
    wxWindow* w = toolkitWindow(getFrame(c));
    if (w == nullptr) return true;
    if (w->IsBeingDeleted() || (wxTheApp != nullptr && wxTheApp->IsScheduledForDestruction(w))) return true;
    return wxTopLevelWindows.Find(w) == nullptr;
}

void onProofClose(StateCell& c, wxFrame& frame, wxCloseEvent& e) {
    if (!e.CanVeto() || mainFrameGoing(c)) {
        frame.Destroy();
        return;
    }
    e.Veto();
    if (getCurrprf(c)) {
        // Hiding would leave no way back to the proof.
        note(getPrfSts(c), closeDuringProofNote);
        return;
    }
    frame.Hide();
}

// The part of the scrolled window's picture being repainted.
Rect updateRect(wxScrolledWindow& w) {
    const wxRect box = w.GetUpdateRegion().GetBox();
    const wxPoint at = w.CalcUnscrolledPosition(box.GetPosition());
    return Rect{at.x, at.y, box.width, box.height};
}

Point unscrolled(wxScrolledWindow& w, const wxPoint& p) {
    const wxPoint q = w.CalcUnscrolledPosition(p);
    return Point{q.x, q.y};
}

wxScrolledWindow* makePanel(wxWindow* parent, const wxString& label, wxWindow*& panelOut, Colour bg,
                            Colour text, const wxFont& font) {
    auto* panel = new wxPanel(parent, wxID_ANY);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, label);
    auto* win = new wxScrolledWindow(box->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxHSCROLL | wxVSCROLL | wxWANTS_CHARS);
    win->SetVirtualSize(2000, 5000);
    win->SetScrollRate(10, 10);
    win->SetBackgroundColour(toWxColour(bg));
    win->SetForegroundColour(toWxColour(text));
    win->SetFont(font);
    box->Add(win, 1, wxEXPAND);
    panel->SetSizer(box);
    panelOut = panel;
    return win;
}

}  // namespace

Key keyOfEvent(const wxKeyEvent& e) {
    switch (e.GetKeyCode()) {
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT: return Key::left();
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT: return Key::right();
        case WXK_UP:
        case WXK_NUMPAD_UP: return Key::up();
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN: return Key::down();
        default: break;
    }
    const wxChar ch = e.GetUnicodeKey();
    if (ch != WXK_NONE) return Key::character(static_cast<char32_t>(ch));
    return Key::other();
}

void shortcutKeys(StateCell& c, wxWindow& w) {
    w.Bind(wxEVT_CHAR, [&c, &w](wxKeyEvent& e) {
        if (!runMenuAccelerator(w, e)) handleKeys(c, keyOfEvent(e));
    });
}

wxFrame* createProofWindow(StateCell& c) {
    // 1, 2: caption, status text, shown flag; colours and font.
    const ProofWindowCaption cap = chkPrf(c);
    const Maybe<TextStyle> ts = getTextStyle(c);
    const Colour textCol = ts ? ts->textCol : defaultColour;
    const wxFont font = toWxFont(ts);
    const Colour bg = getBgColour(c);

    // 3, 4: the frame and its one status field.
    auto* frame = new SecondaryFrame(nullptr, wxID_ANY, toWx(cap.caption), wxDefaultPosition, wxSize(1000, 700));
    frame->SetBackgroundColour(toWxColour(bg));
    wxStatusBar* status = frame->CreateStatusBar(1);
    frame->SetStatusText(toWx(cap.status), 0);

    // 5, 6: outer panel, splitter, the two boxes with their scrolled windows.
    auto* outer = new wxPanel(frame, wxID_ANY);
    auto* splitter = new wxSplitterWindow(outer, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
    // The sash is 5 pixels wide as designed; this toolkit version draws it
    // with its own renderer's width and has no setter.
    splitter->SetMinimumPaneSize(20);
    wxWindow* upper = nullptr;
    wxWindow* lower = nullptr;
    wxScrolledWindow* matchWin = makePanel(splitter, "Matches", upper, bg, textCol, font);
    matchWin->Bind(wxEVT_PAINT, [&c, matchWin](wxPaintEvent&) {
        wxPaintDC dc(matchWin);
        matchWin->DoPrepareDC(dc);
        WxCanvas cv(dc);
        paintMatches(c, cv, updateRect(*matchWin));
    });
    matchWin->Bind(wxEVT_CHAR, [&c, matchWin](wxKeyEvent& e) {
        if (!runMenuAccelerator(*matchWin, e)) showkey(c, keyName(e));
    });
    matchWin->Bind(wxEVT_LEFT_DCLICK, [&c, matchWin](wxMouseEvent& e) {
        matchDoubleClick(c, unscrolled(*matchWin, e.GetPosition()));
    });
    matchWin->Bind(wxEVT_LEFT_DOWN, [matchWin](wxMouseEvent& e) {
        matchWin->SetFocus();
        e.Skip();
    });

    wxScrolledWindow* goalWin = makePanel(splitter, "Goal and Proof", lower, bg, textCol, font);
    const FontDescr fontDescr = ts ? ts->textFont : defaultFont();
    goalWin->Bind(wxEVT_PAINT, [&c, goalWin, fontDescr, textCol](wxPaintEvent&) {
        wxPaintDC dc(goalWin);
        goalWin->DoPrepareDC(dc);
        WxCanvas cv(dc);
        paintProof(fontDescr, textCol, c, cv, updateRect(*goalWin));
    });
    goalWin->Bind(wxEVT_RIGHT_DOWN, [&c, goalWin](wxMouseEvent& e) {
        goalWin->SetFocus();
        goalRightClick(c, Point{e.GetPosition().x, e.GetPosition().y});
    });
    goalWin->Bind(wxEVT_LEFT_DOWN, [goalWin](wxMouseEvent& e) {
        goalWin->SetFocus();  // keys reach the goal panel only
        e.Skip();
    });
    shortcutKeys(c, *goalWin);
    splitter->SplitHorizontally(upper, lower, 150);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(splitter, 1, wxEXPAND | wxALL, 10);
    outer->SetSizer(sizer);

    // 7, 8: menus, close handling, size, visibility, colours and font.
    std::vector<MenuModel> menus{mkProofSetupMenu(c), mkProofViewMenu(c),
                                 mkProofHelpMenu(c, [](StateCell& cell) { showKeyShortcuts(cell); })};
    frame->SetMenuBar(buildWxMenuBar(c, menus, frame));
    frame->Bind(wxEVT_CLOSE_WINDOW, [&c, frame](wxCloseEvent& e) { onProofClose(c, *frame, e); });
    frame->SetSize(1000, 700);
    frame->SetBackgroundColour(toWxColour(bg));
    frame->SetForegroundColour(toWxColour(textCol));
    frame->SetFont(font);
    frame->Layout();

    // Should the main frame be deleted outright, the proof window goes with it.
    if (wxWindow* main = toolkitWindow(getFrame(c))) {
        wxWeakRef<wxFrame> proof(frame);
        main->Bind(wxEVT_DESTROY, [proof, main](wxWindowDestroyEvent& e) {
            e.Skip();
            if (e.GetEventObject() == main && proof && alive(proof.get())) proof->Destroy();
        });
    }

    // 9: the handles.
    setPrfFrm(c, windowHandle(frame));
    setPrfSts(c, statusHandle(status, 0));
    setGWin(c, windowHandle(goalWin));
    setMWin(c, windowHandle(matchWin));
    if (cap.active) frame->Show();
    return frame;
}

void showKeyShortcuts(StateCell& c) {
    wxWindow* near = toolkitWindow(getPrfFrm(c));
    auto* frame = new SecondaryFrame(nullptr, wxID_ANY, "Proof Key Shortcuts");
    auto* panel = new wxPanel(frame, wxID_ANY);
    auto* win = new wxScrolledWindow(panel, wxID_ANY);
    win->SetVirtualSize(1000, 2000);
    win->SetScrollRate(10, 10);
    win->SetMinSize(wxSize(800, 500));
    win->Bind(wxEVT_PAINT, [&c, win](wxPaintEvent&) {
        wxPaintDC dc(win);
        win->DoPrepareDC(dc);
        WxCanvas cv(dc);
        paintMenu(c, cv, updateRect(*win));
    });
    const WindowHandle frameHandle = windowHandle(frame);
    win->Bind(wxEVT_LEFT_DOWN, [&c, win, frameHandle](wxMouseEvent& e) {
        showCurrentHelp(c, frameHandle, unscrolled(*win, e.GetPosition()));
    });
    // Closed by its button or by Escape, wherever the keyboard is in it: it
    // may stand on a screen with no title bar to close it by.
    auto* close = new wxButton(panel, wxID_CLOSE);
    close->Bind(wxEVT_BUTTON, [frame](wxCommandEvent&) { frame->Close(); });
    frame->Bind(wxEVT_CHAR_HOOK, [frame](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE)
            frame->Close();
        else
            e.Skip();
    });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(win, 1, wxEXPAND | wxALL, 5);
    sizer->Add(close, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    panel->SetSizer(sizer);
    sizer->Fit(frame);
    // Whole on the screen of the proof window, cut down to it when smaller.
    win->SetMinSize(wxSize(200, 100));
    frame->SetSize(centredWithin(usableScreenArea(near), frame->GetSize()));
    frame->Show();
    close->SetFocus();
}

}  // namespace pel::wx
