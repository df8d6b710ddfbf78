// The theory window: a frame of eleven notebook pages, one per table of a
// theory, each a scrolled pane painted from the theory as the stacks hold it
// at every paint. Opening records the window under the theory's name in the
// state's theoryFrames (replacing an older record of that name).
#pragma once

#include "gui/state/LumvaleState.h"
#include "theories/Theories.h"

class wxFrame;

namespace pel::wx {

// Opens a new theory window on the theory and gives its frame (owned by
// the toolkit; for tests).
wxFrame* viewTheory(const Theory& t, StateCell& c);

}  // namespace pel::wx
