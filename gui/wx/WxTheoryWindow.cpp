#include "gui/wx/WxTheoryWindow.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateStyles.h"
#include "gui/state/TheoryWindows.h"
#include "gui/theory_window/TheoryWindowPageTable.h"
#include "gui/theory_window/TheoryWindowPages.h"
#include "gui/wx/WxCanvas.h"
#include "gui/wx/WxConvert.h"
#include "gui/wx/WxFrameOpener.h"
#include "gui/wx/WxHandles.h"
#include "gui/wx/WxScreen.h"
#include "gui/wx/WxText.h"

namespace pel::wx {

namespace {
constexpr int kMargin = 5;
// What a tab takes besides its label's text, and the strip's ends: enough
// for the toolkit's usual themes (GTK's own takes 31 and 21).
constexpr int kTabPadding = 34;
constexpr int kTabStripEnds = 40;

Point logical(wxScrolledWindow* pane, const wxPoint& device) {
    const wxPoint p = pane->CalcUnscrolledPosition(device);
    return Point{p.x, p.y};
}

// A page: a panel in the notebook holding a scrolled pane that paints the
// page and answers its mouse events in unscrolled coordinates.
std::pair<wxPanel*, wxScrolledWindow*> makePage(wxNotebook* book, const PageSpec& spec, StateCell& c) {
    const wxColour bg = toWxColour(getBgColour(c));
    auto* panel = new wxPanel(book);
    auto* pane = new wxScrolledWindow(panel);
    pane->SetVirtualSize(2000, 5000);
    pane->SetScrollRate(20, 20);
    pane->SetSize(300, 250);
    pane->SetBackgroundColour(bg);
    StateCell* cell = &c;
    pane->Bind(wxEVT_PAINT, [pane, cell, paint = spec.paint](wxPaintEvent&) {
        wxPaintDC dc(pane);
        pane->DoPrepareDC(dc);
        WxCanvas cv(dc);
        const wxRect box = pane->GetUpdateRegion().GetBox();
        const wxPoint at = pane->CalcUnscrolledPosition(box.GetTopLeft());
        const ImageCell image = paint(*cell, cv, Rect{at.x, at.y, box.width, box.height});
        // Long tables grow the scrollable area so that every row can be reached.
        const Size need = pageVirtualSize(image.get());
        const wxSize have = pane->GetVirtualSize();
        if (have.x != need.w || have.y != need.h) pane->CallAfter([pane, need] {
            pane->SetVirtualSize(need.w, need.h);
        });
    });
    pane->Bind(wxEVT_LEFT_DCLICK, [pane, cell, handler = spec.dblClick](wxMouseEvent& e) {
        handler(*cell, logical(pane, e.GetPosition()));
    });
    pane->Bind(wxEVT_RIGHT_DOWN, [pane, cell, handler = spec.rhtClick](wxMouseEvent& e) {
        handler(*cell, logical(pane, e.GetPosition()));
    });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pane, 1, wxEXPAND);
    panel->SetSizer(sizer);
    return {panel, pane};
}
}  // namespace

wxFrame* viewTheory(const Theory& t, StateCell& c) {
    const std::string title = theoryWindowTitle(t);
    const wxColour bg = toWxColour(getBgColour(c));
    auto* frame = new wxFrame(nullptr, wxID_ANY, toWx(title));
    wxStatusBar* bar = frame->CreateStatusBar(1);
    bar->SetStatusText(toWx("Looking at " + title), 0);
    auto* top = new wxPanel(frame);
    top->SetBackgroundColour(bg);
    auto* book = new wxNotebook(top, wxID_ANY);

    const std::string thname = t.thryName;
    const std::vector<PageSpec> pages = theoryPages(thname, std::make_shared<WxFrameOpener>());
    std::vector<WindowHandle> panes;
    int stripWidth = kTabStripEnds;
    for (const PageSpec& spec : pages) {
        auto [panel, pane] = makePage(book, spec, c);
        book->AddPage(panel, toWx(spec.caption));
        panes.push_back(windowHandle(pane));
        stripWidth += book->GetTextExtent(toWx(spec.caption)).x + kTabPadding;
    }
    book->SetSelection(0);

    const TW record = theoryWindowRecord(thname, windowHandle(frame), statusHandle(bar, 0), pages, panes);
    setThryFrames(c, tupdate(thname, record, getThryFrames(c)));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(book, 1, wxEXPAND | wxALL, kMargin);
    top->SetSizer(sizer);
    // Wide enough for every tab's label (the strip would hide some behind
    // its arrows), no larger than the screen.
    const wxRect screen = usableScreenArea(toolkitWindow(getFrame(c)));
    const wxRect fit = centredWithin(screen, wxSize(std::max(600, stripWidth + 2 * kMargin), 1000));
    frame->SetSize(fit.GetSize());
    frame->SetBackgroundColour(bg);
    frame->Show();
    return frame;
}

}  // namespace pel::wx
