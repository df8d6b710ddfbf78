// What replacing a theory on the stacks takes from the others: replacing is
// a reconciliation (the new version's laws and definitions against the old
// one's, theoryConflicts), so every theorem of either stack that uses a law
// or definition the new version changes or lacks goes back to being a
// conjecture, and its law goes (theorems citing it follow), as do the laws
// made from the old version's theorems that the new one no longer holds
// (demoteAbove). Generate replaces a loaded theory by its built-in, Drop
// Theory replaces one by nothing (an empty theory of its name), and Import
// Theorems and a second theorem of a name replace the top theory by itself
// with other theorems.
//
// Every theory of both stacks but the replaced one is assessed, with the
// new version itself first: the order of the stacks records nothing of
// what a theorem was proved over (Up and Down move a theory beneath one
// whose definitions its theorems read).
#pragma once

#include <string>
#include <vector>

#include "gui/state/LumvaleState.h"
#include "theories/Conflicts.h"

namespace pel {

struct DemotedAbove {
    std::vector<Theory> theories;  // those changed, as they become
    List<Impact> impacts;          // theory names with the theorems demoted and laws gone, each non-empty
};

DemotedAbove demotedAbove(const Theory& replacement, const Theory& loaded, const TheorySpace& stacks);
DemotedAbove demotedAbove(const Theory& replacement, const Theory& loaded, const StateCell& c);

// The changed theories take their places (by name) on the stacks, raised to
// level Log.
TheorySpace withDemoted(const DemotedAbove& d, TheorySpace stacks);
// The same in the cell, the stacks then marked modified when any changed.
void storeDemotedAbove(const DemotedAbove& d, StateCell& c);

// "IMPACT:[(\"T2\",[\"c\"])]" on standard output, as a bundle's report
// writes it; nothing when nothing is demoted.
void printDemoted(const DemotedAbove& d);

}  // namespace pel
