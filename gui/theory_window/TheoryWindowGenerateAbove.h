// What replacing a loaded theory by its built-in takes from the theories
// above it: replacing is a reconciliation (the built-in's laws and
// definitions against the loaded copy's), so every theorem above that uses a
// law or definition the built-in changes or lacks goes back to being a
// conjecture, and its law goes (theorems citing it follow).
//
// "Above" is every Main-stack theory nearer the top than the loaded one and
// every other Reserve-stack theory (only those when it is set aside).
#pragma once

#include <string>
#include <vector>

#include "gui/state/LumvaleState.h"
#include "theories/Conflicts.h"

namespace pel {

struct DemotedAbove {
    std::vector<Theory> theories;  // those with demoted theorems, as they become
    List<Impact> impacts;          // theory names with the theorems demoted, each non-empty
};

DemotedAbove demotedAbove(const Theory& replacement, const Theory& loaded, const StateCell& c);

// "" when nothing is demoted; else
// "\nThese theorems above it use what the built-in lacks and become conjectures again: T2: t1, t2; T3: u."
std::string demotedAboveText(const DemotedAbove& d);

// The demoted theories take their places on the stacks, raised to level Log.
void storeDemotedAbove(const DemotedAbove& d, StateCell& c);

}  // namespace pel
