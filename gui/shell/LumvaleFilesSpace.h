// Changing and reverting the working file space.
//
// A switch writes the whole state into the old file space (every theory,
// the start-up script, the unfinished proof with the proof's own theories,
// which are never theory files of their own), makes the new one current in
// the file-space list, and rebuilds the workspace from the new space's
// script and unfinished proof. A write into the old space that fails, or a
// new folder (or its History folder) that cannot be made, cancels the
// switch before anything of the new space is read or listed: every file
// written is whole (each write replaces its file at once), the user stays
// in the old space, and the status says so ("Filespace '<new>' not opened,
// still working in '<old>': <why>"). The theory windows follow the switch
// (followTheoryWindows) and the status line's word on the unfinished proof
// follows the proof. The process's current directory does not follow a
// switch.
#pragma once

#include <string>

#include "gui/shell/LumvaleFilesScript.h"
#include "gui/state/LumvaleState.h"

namespace pel {

// Writes every theory of both stacks (any level; a proof's own theories
// only within the unfinished-proof file) and the unfinished proof into the
// current file space; each failure alerted and listed.
WriteFailures archiveProgState(StateCell& c);
// The switch itself: the new folder gets the cue files it lacks. False when
// it was cancelled by a failure.
bool setWorking(const std::string& name, const std::string& dir, StateCell& c);
// Asks for a folder and a name, then switches; a cancel or an empty name
// changes nothing.
void changeWorking(const WindowHandle& frame, StateCell& c);
// The popup of previous file spaces at (10, 10) of the frame.
void revertWorking(const WindowHandle& frame, StateCell& c);

}  // namespace pel
