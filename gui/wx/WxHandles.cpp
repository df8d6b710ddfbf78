/*
 * Lets the rest of the program hold on to toolkit windows and status fields that may vanish at any
 * time. Every operation first asks whether its window is still alive and otherwise does nothing or
 * returns an empty result. The free functions at the end wrap toolkit windows into handles and
 * unwrap them again.
 */
#include "gui/wx/WxHandles.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include "gui/wx/WxConvert.h"
#include "gui/wx/WxText.h"

namespace pel::wx {

bool alive(const wxWindow* w) {
    if (w == nullptr || w->IsBeingDeleted()) return false;
    // A top-level window whose Destroy() is pending (deleted at the next idle
    // time), and every pane inside it, count as gone already.
    wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(w));
    // Without a top-level parent there is no pending destruction to look up, and w itself has
    // passed the test above.
    if (top == nullptr) return true;
    if (top->IsBeingDeleted()) return false;
    // Without an application object there is no list of windows awaiting destruction to ask.
    return wxTheApp == nullptr || !wxTheApp->IsScheduledForDestruction(top);
}

namespace {

// Refreshes the window and, below it, every child pane (not child frames or
// dialogs, which are windows of their own).
void refreshWithPanes(wxWindow& w) {
    w.Refresh();
    for (wxWindow* child : w.GetChildren()) {
        if (child != nullptr && !child->IsTopLevel() && !child->IsBeingDeleted()) refreshWithPanes(*child);
    }
}

}  // namespace

wxWindow* WxWindow::window() const {
    // The weak reference turns null only once the window is destroyed; alive() also rules out one
    // whose deletion is pending.
    wxWindow* w = window_.get();
    return alive(w) ? w : nullptr;
}

bool WxWindow::present() const { return window() != nullptr; }

void WxWindow::show() {
    if (wxWindow* w = window()) w->Show(true);
}

void WxWindow::hide() {
    if (wxWindow* w = window()) w->Show(false);
}

void WxWindow::raise() {
    if (wxWindow* w = window()) w->Raise();
}

void WxWindow::close() {
    // Only asks the window to close: its close handler may veto, so the window can still be
    // present afterwards.
    if (wxWindow* w = window()) w->Close();
}

void WxWindow::focus() {
    if (wxWindow* w = window()) w->SetFocus();
}

void WxWindow::setTitle(const std::string& title) {
    wxWindow* w = window();
    if (w == nullptr) return;
    // A frame or dialog shows its title in the title bar; other windows have only a label.
    if (auto* tlw = dynamic_cast<wxTopLevelWindow*>(w)) {
        tlw->SetTitle(toWx(title));
    } else {
        w->SetLabel(toWx(title));
    }
}

void WxWindow::refresh() {
    if (wxWindow* w = window()) refreshWithPanes(*w);
}

void WxWindow::setBackground(Colour c) {
    if (wxWindow* w = window()) w->SetBackgroundColour(toWxColour(c));
}

WindowHandle WxWindow::topFrame() const {
    wxWindow* w = window();
    if (w == nullptr) return {};
    // For a window that is itself top-level this is a handle to the same window.
    return windowHandle(wxGetTopLevelParent(w));
}

bool WxStatusField::present() const {
    wxStatusBar* bar = bar_.get();
    // Checked against the bar's current field count: with two fields, 0 and 1 are present and 2 is
    // not.
    return alive(bar) && field_ >= 0 && field_ < bar->GetFieldsCount();
}

void WxStatusField::setText(const std::string& text) {
    if (present()) bar_.get()->SetStatusText(toWx(text), field_);
}

std::string WxStatusField::shownText() const {
    if (!present()) return {};
    return std::string(bar_.get()->GetStatusText(field_).utf8_str());
}

WindowHandle windowHandle(wxWindow* w) {
    if (w == nullptr) return {};
    return WindowHandle(std::make_shared<WxWindow>(w));
}

StatusHandle statusHandle(wxStatusBar* bar, int field) {
    if (bar == nullptr) return {};
    return StatusHandle(std::make_shared<WxStatusField>(bar, field));
}

wxWindow* toolkitWindow(const WindowHandle& h) {
    // The cast gives null both for an empty handle and for a Window of another class.
    const auto* adapter = dynamic_cast<const WxWindow*>(h.get());
    return adapter != nullptr ? adapter->window() : nullptr;
}

}  // namespace pel::wx
