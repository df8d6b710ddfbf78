// Where a new window goes: inside the usable area of the screen that shows
// another window (or of the first screen), so that it opens whole.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

namespace pel::wx {

// The usable area (without panels and docks) of the screen showing `near`;
// of the first screen when `near` is null or on none.
wxRect usableScreenArea(const wxWindow* near);

// The size wanted, cut down to the area, centred in it.
wxRect centredWithin(const wxRect& area, wxSize want);

}  // namespace pel::wx
