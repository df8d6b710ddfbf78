// Completion of a law match for the law-reduce and induction strategies:
// every name the replacement leaves unbound gets its value from the Main
// stack's definitions or from the user ("User Binding" dialogs).
#pragma once

#include <string>
#include <utility>

#include "engine/MatchTypes.h"
#include "gui/Handles.h"
#include "gui/LumvaleState.h"
#include "theories/Theories.h"

namespace pel {

// (completed, the match with the completed binding); false when a dialog
// was cancelled or the replacement is not one predicate.
std::pair<bool, RankedMatch> completeForStrategy(StateCell& c, const std::string& header, const TheoryStack& s,
                                                 const WindowHandle& parent, const RankedMatch& m);

}  // namespace pel
