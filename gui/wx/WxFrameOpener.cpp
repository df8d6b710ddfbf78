/*
 * Builds a top-level frame around one scrolled pane and hands its painting to the request's
 * handler. The work after opening happens in the paint event, where each repaint makes a fresh
 * canvas for the handler.
 */
#include "gui/wx/WxFrameOpener.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "gui/wx/WxCanvas.h"
#include "gui/wx/WxText.h"

namespace pel::wx {

void WxFrameOpener::openScrolledFrame(const ScrolledFrameRequest& request) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, toWx(request.title));
    auto* panel = new wxPanel(frame);
    auto* pane = new wxScrolledWindow(panel, wxID_ANY, wxDefaultPosition,
                                      wxSize(request.paneSize.w, request.paneSize.h));
    pane->SetVirtualSize(request.virtualSize.w, request.virtualSize.h);
    pane->SetScrollRate(request.scrollRate, request.scrollRate);
    // The handler is copied into the lambda because painting goes on after this call has returned.
    pane->Bind(wxEVT_PAINT, [pane, paint = request.paint](wxPaintEvent&) {
        // Created even when there is no handler, since a paint event must be answered with a
        // wxPaintDC.
        wxPaintDC dc(pane);
        pane->DoPrepareDC(dc);
        if (!paint) return;
        WxCanvas cv(dc);
        const wxRect r = pane->GetUpdateRegion().GetBox();
        paint(cv, Rect{r.x, r.y, r.width, r.height});
    });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pane, 1, wxEXPAND | wxALL, request.margin);
    panel->SetSizer(sizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    frame->SetSizerAndFit(frameSizer);
    frame->Show();
    last_ = frame;
}

}  // namespace pel::wx
