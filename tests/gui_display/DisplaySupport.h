// Helpers of the display tests: pumping the event loop, showing a frame,
// sending synthetic input, taking a screenshot and saving it under the build tree.
#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <string>

class wxFrame;
class wxWindow;

namespace pel::display {

// Runs every pending toolkit event and idle handler, then returns.
void pumpEvents();

// Shows and raises the frame and pumps events until it is shown on screen
// (or a second has passed); false when it never showed.
bool showAndWait(wxFrame& frame);

// Sends an event to the window as the toolkit would, then pumps events.
void sendTo(wxWindow& window, wxEvent& event);

// A typed character: wxEVT_CHAR with its Unicode key and key code.
void sendChar(wxWindow& window, wchar_t ch);

// A menu item chosen: wxEVT_MENU with the item's id.
void sendMenu(wxWindow& window, int id);

// A mouse event of the given type (wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK,
// wxEVT_RIGHT_DOWN, ...) at a point of the window.
void sendMouse(wxWindow& window, wxEventType type, wxPoint at);

// What the window shows: its client area blitted from a wxClientDC into a
// bitmap through a wxMemoryDC.
wxBitmap screenshot(wxWindow& window);

// Two images of the same size with the same pixels.
bool sameImage(const wxImage& a, const wxImage& b);

// What the window shows once the screen has settled: pumps events and takes
// screenshots until two in a row agree (or two seconds have passed), so an
// expose that the X server has yet to deliver (a window over it just gone)
// is painted before the picture is taken.
wxImage settledScreenshot(wxWindow& window);

// Saves the bitmap as <build tree>/tests/gui_display/artifacts/<name>.png and
// gives the path (empty when saving failed).
std::string saveArtifact(const wxBitmap& bitmap, const std::string& name);

// The colour of one pixel of a bitmap.
struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
Rgb pixelAt(const wxBitmap& bitmap, int x, int y);
// The same on an image converted once (for loops over many pixels).
Rgb pixelAt(const wxImage& image, int x, int y);

}  // namespace pel::display
