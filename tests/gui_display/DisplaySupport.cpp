/*
 * Drives windows from test code without relying on a running main loop. The senders build an event
 * and sendTo hands it straight to the window's handlers, then pumps the queue so that follow-up
 * work is done before the caller checks anything. Pictures come from screenshot, which
 * settledScreenshot repeats until sameImage finds two equal in a row. Pumping goes through
 * wxTheApp, so the toolkit must be started first.
 */
#include "DisplaySupport.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace pel::display {

void pumpEvents() {
    // Several rounds, because a handler run in one round can queue events that only a later one
    // delivers.
    for (int round = 0; round < 5; ++round) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

bool showAndWait(wxFrame& frame) {
    frame.Show();
    frame.Raise();
    wxStopWatch watch;
    while (watch.Time() < 1000) {
        pumpEvents();
        if (frame.IsShownOnScreen() && frame.GetClientSize().x > 0) {
            frame.Update();
            pumpEvents();
            return true;
        }
        wxMilliSleep(10);
    }
    return false;
}

void sendTo(wxWindow& window, wxEvent& event) {
    event.SetEventObject(&window);
    window.HandleWindowEvent(event);
    pumpEvents();
}

void sendChar(wxWindow& window, wchar_t ch) {
    wxKeyEvent event(wxEVT_CHAR);
    event.m_uniChar = ch;
    // Only ASCII has a matching key code: L'm' gives 109, while character 233 gives WXK_NONE and
    // travels in m_uniChar alone.
    event.m_keyCode = ch < 128 ? static_cast<int>(ch) : WXK_NONE;
    event.SetId(window.GetId());
    sendTo(window, event);
}

void sendMenu(wxWindow& window, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    sendTo(window, event);
}

void sendMouse(wxWindow& window, wxEventType type, wxPoint at) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetId(window.GetId());
    sendTo(window, event);
}

wxBitmap screenshot(wxWindow& window) {
    const wxSize size = window.GetClientSize();
    // An empty client area still yields a 1 by 1 bitmap, since one of zero size would be invalid.
    wxBitmap bitmap(size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1, 24);
    wxClientDC source(&window);
    wxMemoryDC target(bitmap);
    target.Blit(0, 0, size.x, size.y, &source, 0, 0);
    target.SelectObject(wxNullBitmap);
    return bitmap;
}

bool sameImage(const wxImage& a, const wxImage& b) {
    // The sizes are compared first, so the byte comparison, at three bytes a pixel, cannot run
    // past b's data.
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

wxImage settledScreenshot(wxWindow& window) {
    wxImage last = screenshot(window).ConvertToImage();
    wxStopWatch watch;
    while (watch.Time() < 2000) {
        wxMilliSleep(20);
        pumpEvents();
        wxImage next = screenshot(window).ConvertToImage();
        if (sameImage(next, last)) return next;
        last = std::move(next);
    }
    return last;
}

std::string saveArtifact(const wxBitmap& bitmap, const std::string& name) {
    const wxString dir = PELMORA_DISPLAY_ARTIFACTS;
    if (!wxFileName::DirExists(dir) && !wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        return {};
    }
    const wxString path = dir + "/" + wxString::FromUTF8(name) + ".png";
    if (!bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG)) return {};
    return path.ToStdString(wxConvUTF8);
}

Rgb pixelAt(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

Rgb pixelAt(const wxBitmap& bitmap, int x, int y) { return pixelAt(bitmap.ConvertToImage(), x, y); }

}  // namespace pel::display
