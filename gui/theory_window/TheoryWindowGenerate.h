// Generating built-in theories: writing a theory value into the current file
// space as its saved theory file (and its History copy), replacing a file of
// the same name. The Maintenance menu's "Generate Proof Context" entries
// are the callers.
#pragma once

#include "core/List.h"
#include "gui/state/LumvaleState.h"
#include "theories/Theories.h"

namespace pel {

// Archives the theory into the file space's directory. Success notes
// "Proof-Context '<name>$<version>' exported." (the version as archived) on
// the proof window's status field. A refused name or a failed write is
// alerted, naming the path and the reason, on the proof window's status
// field and on the main window's. Nothing in the state changes.
void genProofCtxt(const Theory& t, StateCell& c);

// genProofCtxt on each theory, first to last; a failure does not stop the
// rest.
void genProofCtxts(const List<Theory>& ts, StateCell& c);

}  // namespace pel
