// Changing and reverting the working file space.
//
// A switch writes the whole state into the old file space (every theory,
// the start-up script, the unfinished proof), makes the new one current in
// the file-space list, and rebuilds the workspace from the new space's
// script and unfinished proof. A write into the old space that fails, or a
// new folder that cannot be made, cancels the switch with an alert; the old
// space and its state stay as they were. The process's current directory
// does not follow a switch.
#pragma once

#include <string>

#include "gui/shell/LumvaleFilesScript.h"
#include "gui/state/LumvaleState.h"

namespace pel {

// Writes every theory of both stacks (any level) and the unfinished proof
// into the current file space; each failure alerted and listed.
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
