/*
 * Places a window in two steps: pick a display's client area, then fit the wanted size into it.
 */
#include "gui/wx/WxScreen.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/window.h>

namespace pel::wx {

wxRect usableScreenArea(const wxWindow* near) {
    int index = near != nullptr ? wxDisplay::GetFromWindow(near) : wxNOT_FOUND;
    if (index == wxNOT_FOUND) index = 0;
    // With no display to ask, a fixed area stands in.
    if (static_cast<unsigned>(index) >= wxDisplay::GetCount()) return wxRect(0, 0, 800, 600);
    return wxDisplay(static_cast<unsigned>(index)).GetClientArea();
}

wxRect centredWithin(const wxRect& area, wxSize want) {
    // For example, 1000 wide in an area 1920 wide at x 0 starts at 460.
    const int w = std::max(1, std::min(want.x, area.width));
    const int h = std::max(1, std::min(want.y, area.height));
    return wxRect(area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h);
}

}  // namespace pel::wx
