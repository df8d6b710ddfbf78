// What Generate's question says replacing a loaded theory by its built-in
// takes from the other theories (gui/state/TheoryDemotion.h).
#pragma once

#include <string>

#include "gui/state/TheoryDemotion.h"

namespace pel {

// "" when nothing is demoted; else
// "\nThese theorems use what the built-in lacks and become conjectures again: T2: t1, t2; T3: u."
std::string demotedAboveText(const DemotedAbove& d);

}  // namespace pel
