// The proof window: a frame with the "Matches" panel above the "Goal and
// Proof" panel, the Setup, View and Help menus and one status field. It is
// built once at start-up and stays until the program ends; it is shown while
// a proof is in progress.
//
// Closing it with its close box hides it when no proof is in progress and
// keeps it (with a note) during a proof; a close that cannot be refused
// destroys it, and it never keeps the program running once the main frame
// has gone.
#pragma once

#include <wx/event.h>
#include <wx/frame.h>

#include <string>

#include "gui/state/LumvaleState.h"
#include "gui/proof/ProofKeys.h"

class wxScrolledWindow;

namespace pel::wx {

// Builds the proof window over the cell and stores its four handles (frame,
// status field, goal panel, match panel). The frame is given back for
// tests; the program needs nothing but the stored handles.
wxFrame* createProofWindow(StateCell& c);

// Installs handleKeys for the cell as the window's key handler (character
// events); a key that is an accelerator of the frame's menus runs the menu
// item instead.
void shortcutKeys(StateCell& c, wxWindow& w);

// The key of a character event.
Key keyOfEvent(const wxKeyEvent& e);

// Opens a new key-help window ("Proof Key Shortcuts"), whole on the screen
// of the proof window, with a Close button; Escape closes it too.
void showKeyShortcuts(StateCell& c);

// The note shown when the close box is used during a proof.
inline constexpr const char* closeDuringProofNote = "Use Setup > Abandon Proof to end this proof";

}  // namespace pel::wx
