#include "gui/wx/WxMainFrame.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

#include "core/Utilities.h"
#include "gui/render/FontViewer.h"
#include "gui/shell/LumvaleFiles.h"
#include "gui/shell/LumvaleFilesScript.h"
#include "gui/shell/LumvaleMenus.h"
#include "gui/shell/LumvaleShell.h"
#include "gui/shell/LumvaleShellHooks.h"
#include "gui/shell/LumvaleStacks.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/state/LumvaleStateStyles.h"
#include "gui/render/RenderText.h"
#include "gui/render/StyleFile.h"
#include "gui/wx/WxCanvas.h"
#include "gui/wx/WxConvert.h"
#include "gui/wx/WxFrameOpener.h"
#include "gui/wx/WxHandles.h"
#include "gui/wx/WxMenus.h"
#include "gui/wx/WxProofWindow.h"
#include "gui/wx/WxScreen.h"
#include "gui/wx/WxStatusWrap.h"
#include "gui/wx/WxTheoryWindow.h"
#include "gui/wx/WxText.h"

namespace pel::wx {

PlatformPaths platformPaths() {
    PlatformPaths p;
    wxString home = wxGetHomeDir();
    if (home.empty())
        p.homeError = "no home directory";
    else
        p.home = std::string(home.utf8_str());
    wxString data = wxStandardPaths::Get().GetUserDataDir();
    if (data.empty())
        p.dataError = "no user data directory";
    else
        p.dataDir = std::string(data.utf8_str());
    return p;
}

void endProgram() {
    std::vector<wxWindow*> open;
    for (wxWindow* w : wxTopLevelWindows)
        if (w && !w->IsBeingDeleted()) open.push_back(w);
    for (wxWindow* w : open) w->Destroy();
    if (wxTheApp) wxTheApp->ExitMainLoop();
}

namespace {

// What the status bar takes besides its text: the field's borders and the
// size grip.
constexpr int kStatusPadding = 60;

// The debugging reader's display: the lines one below the other in a
// scrolled pane inside a box "Parser AST".
void openParseDisplay(StateCell&, const std::string& path, const std::vector<std::string>& lines) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, toWx("Theory Parse Display for '" + path + "'"));
    auto* panel = new wxPanel(frame);
    auto* pane = new wxScrolledWindow(panel, wxID_ANY);
    pane->SetVirtualSize(1500, 5000);
    pane->SetScrollRate(10, 10);
    pane->SetSize(800, 500);
    pane->Bind(wxEVT_PAINT, [pane, lines](wxPaintEvent&) {
        wxPaintDC dc(pane);
        pane->DoPrepareDC(dc);
        WxCanvas cv(dc);
        const wxRect r = pane->GetUpdateRegion().GetBox();
        paintLines(lines, cv, Rect{r.x, r.y, r.width, r.height});
    });
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, "Parser AST");
    box->Add(pane, 1, wxEXPAND);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, 1, wxEXPAND | wxALL, 10);
    panel->SetSizer(outer);
    frame->SetSize(1000, 500);
    frame->Show();
}

Point logicalPoint(wxScrolledWindow* pane, const wxPoint& p) {
    wxPoint q = pane->CalcUnscrolledPosition(p);
    return Point{q.x, q.y};
}

}  // namespace

void installToolkitHooks() {
    ShellHooks& h = shellHooks();
    h.viewFonts = [](StateCell&) {
        static WxFrameOpener opener;
        viewFonts(opener);
    };
    h.openParseDisplay = openParseDisplay;
    h.createProofWindow = [](StateCell& c) { createProofWindow(c); };
    h.viewTheory = [](const Theory& t, StateCell& c) { viewTheory(t, c); };
    h.endProgram = endProgram;
}

std::optional<Shell> lumvale_gui(const PlatformPaths& paths, std::shared_ptr<Dialogs> dialogs,
                                 std::shared_ptr<SoundPlayer> sound) {
    // 1. User and data folder.
    auto [user, initFS] = systemFilePaths(paths.home, paths.homeError, paths.dataDir, paths.dataError);
    // 2. The main frame.
    auto* frame = new wxFrame(nullptr, wxID_ANY, toWx(mainTitleFor(user)));
    WindowHandle frameH = windowHandle(frame);
    // 3. The file space.
    std::optional<FileState> fs = startupFileHandling(*dialogs, frameH, initFS, paths.home.value_or(""));
    if (!fs) {
        frame->Destroy();
        return std::nullopt;
    }
    // 4, 5. The start-up lines.
    toConsole(user);
    toConsole(showFileState(*fs));
    // 6, 7. The stacks and the unfinished proof.
    const std::string dir = fs->currentFileSpace.dir;
    auto [ws1, m1] = loadStartupScript(dir, user);
    auto [ws2, m2] = shellHooks().loadActiveProof(dir, std::move(ws1));
    // 8, 9. Panel and pane.
    auto* panel = new wxPanel(frame);
    auto* pane = new wxScrolledWindow(panel, wxID_ANY);
    // 10. The status field with the welcome text.
    auto* bar = new WxWrappingStatusBar(frame);
    frame->SetStatusBar(bar);
    const wxString welcome = toWx(welcomeText(user, m1, m2));
    bar->SetStatusText(welcome, 0);
    // 11-13. Styles, the record and its cell (the image cells are made with it).
    DrawStyles styles = loadStyleFile(fs->appUserDir);
    auto cell = std::make_shared<StateCell>(
        initialState(std::move(ws2), *fs, std::move(styles), frameH, windowHandle(pane), statusHandle(bar, 0)),
        std::move(dialogs), std::move(sound));
    noteWithProofState(*cell, std::string(welcome.utf8_str()), m2);
    // 14. The proof window.
    shellHooks().createProofWindow(*cell);
    // 15, 16. The pane.
    wxColour bg = toWxColour(getBgColour(*cell));
    pane->SetVirtualSize(1000, 2000);
    pane->SetScrollRate(10, 10);
    pane->SetSize(400, 500);
    pane->SetMinSize(wxSize(400, 500));
    StateCell* c = cell.get();
    // The frame's and pane's handlers share the cell, so it lives as long
    // as they can run.
    std::shared_ptr<StateCell> keep = cell;
    pane->Bind(wxEVT_PAINT, [pane, c, keep](wxPaintEvent&) {
        wxPaintDC dc(pane);
        pane->DoPrepareDC(dc);
        WxCanvas cv(dc);
        const wxRect r = pane->GetUpdateRegion().GetBox();
        wxPoint o = pane->CalcUnscrolledPosition(r.GetTopLeft());
        paintTop(*c, cv, Rect{o.x, o.y, r.width, r.height});
    });
    pane->Bind(wxEVT_LEFT_DCLICK, [pane, c, keep](wxMouseEvent& e) { handleTopDoubleClick(*c, logicalPoint(pane, e.GetPosition())); });
    pane->Bind(wxEVT_RIGHT_DOWN, [pane, c, keep](wxMouseEvent& e) {
        wxPoint p = e.GetPosition();
        handleTopRightClick(*c, logicalPoint(pane, p), Point{p.x, p.y});
    });
    pane->SetBackgroundColour(bg);
    // 17. The frame's colour.
    if (wxWindow* f = toolkitWindow(getFrame(*c))) f->SetBackgroundColour(bg);
    // 18-22. The menus, built in the order File, Options, Help, Maintenance, Appearance.
    std::vector<MenuModel> menus = mainMenus(*c, frameH);
    // 23. Finish the frame.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, "Theories");
    box->Add(pane, 1, wxEXPAND);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, 1, wxEXPAND | wxALL, 10);
    panel->SetSizer(outer);
    // Wide enough for the whole welcome line (the field would cut it short),
    // no wider than the screen.
    const int statusWidth = bar->GetTextExtent(welcome).x + kStatusPadding;
    frame->SetSize(centredWithin(usableScreenArea(frame), wxSize(std::max(500, statusWidth), 700)).GetSize());
    frame->SetMenuBar(buildWxMenuBar(*c, menuBarOrder(menus), frame));
    frame->SetBackgroundColour(bg);
    frame->Bind(wxEVT_CLOSE_WINDOW, [c, keep, frameH](wxCloseEvent& e) {
        if (closingDown()) {
            e.Skip();
            return;
        }
        if (!closeDown(frameH, *c) && e.CanVeto()) e.Veto();
    });
    return Shell{cell, frame, pane};
}

}  // namespace pel::wx
