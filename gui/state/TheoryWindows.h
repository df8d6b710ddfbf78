// Theory windows follow their theories: a window's title names the version
// of the theory it shows, and a window whose theory has left both stacks
// closes. The open windows are the record's table of theory frames.
#pragma once

#include <string>

#include "gui/state/LumvaleState.h"
#include "theories/Theories.h"

namespace pel {

// "Theory 'name$version'".
std::string theoryWindowTitle(const Theory& t);

// Every theory window of the table: titled after its theory as it stands
// now, every page's picture rebuilt from it (twRedraw) and every page
// refreshed whole, or closed and dropped from the table when its theory is
// in neither stack. Called after every change that drops theories or moves their
// versions on (dropping, saving, generating, a switch of file space, the
// end of a proof).
void followTheoryWindows(StateCell& c);

}  // namespace pel
