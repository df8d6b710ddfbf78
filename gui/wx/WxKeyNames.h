// Readable names of the keys a character event can carry, for the proof
// window's Matches panel ("Hit key : Ctrl+L"). Every key code the toolkit
// can deliver gets a name of ours; the toolkit's own accelerator naming is
// never asked (it stops on control characters).
#pragma once

#include <wx/event.h>

#include <string>

namespace pel::wx {

// The name of a key from its parts: the event's key code, its Unicode
// character (WXK_NONE for none) and its modifiers (wxMOD_CONTROL,
// wxMOD_ALT, wxMOD_SHIFT; others are ignored).
//   - a printable character is itself ("m", "M", "é"); Shift is already in
//     it, Ctrl and Alt go in front ("Alt+m", "Ctrl+1");
//   - a control character is "Ctrl+" and its letter or sign ("Ctrl+L",
//     "Ctrl+[", "Ctrl+@"), except that Backspace, Tab, Enter and Esc keep
//     their names while Ctrl is not held;
//   - Space, Delete and the special keys by name ("Space", "Delete", "Left",
//     "PgUp", "F5", "KP_7"), every modifier held in front ("Shift+Tab",
//     "Ctrl+Alt+Left");
//   - anything else "Key " and the code.
// The modifiers come in the order Ctrl, Alt, Shift.
std::string keyNameOf(int keyCode, wxChar unicodeKey, int modifiers);

// The same for a key event.
std::string keyName(const wxKeyEvent& e);

}  // namespace pel::wx
