// Generating built-in theories: writing a theory value into the current file
// space as its saved theory file (and its History copy). The Maintenance
// menu's "Generate Proof Context" entries are the callers.
//
// A theory of that name that holds the user's work is not replaced without
// asking: when the loaded theory of that name (on either stack), or else
// the file space's "<name>.teoric", differs from the built-in, a Yes/No
// question names what it holds beyond the built-in, the theorems of the
// other theories that Yes demotes (gui/state/TheoryDemotion.h), and where the
// current copy is kept in History. No keeps it. Yes keeps that copy's text in
// History (as "<name>$<version>.teoric", or "<name>$<version>~<k>.teoric"
// when that name holds another text; a file that does not read as a theory
// as "<name>.teoric" there) and writes the built-in one version above it, so
// its own History copy never takes the kept one's place. A file that is
// absent or holds the built-in's content is written without a question;
// one that cannot be read at all (a folder, no permission) is not replaced.
//
// A loaded theory of the name is kept in step with the file: once the
// built-in is written it takes the loaded theory's place on its stack (and
// its windows and the main pane are repainted). While a proof is in
// progress a loaded theory that differs from the built-in is not replaced,
// nor is one where the built-in would redefine a name of a theory below it,
// or a theory above it would redefine one of the built-in's, as a load is
// refused (replacementRefusal, the Reserve stack read as it comes back
// above the Main stack).
#pragma once

#include "core/List.h"
#include "gui/state/LumvaleState.h"
#include "theories/Theories.h"

namespace pel {

// Writes the theory into the file space's directory, asking first as above.
// Success notes "Proof-Context '<name>$<version>' exported." (the version as
// written) on the proof window's status field; after a Yes it goes on the
// main window's too, followed by " The previous copy is kept as
// History/<file>.". A refused name or a failed
// write is alerted, naming the path and the reason, on the proof window's
// status field and on the main window's; so are a theory kept by the user
// ("Proof-Context '<name>' kept: not replaced by the built-in.", no cue), one
// refused during a proof and one refused as a redefinition
// ("Proof-Context 'R' not replaced: Theory 'R' defines RSTET, which theory
// 'T' below it already defines").
void genProofCtxt(const Theory& t, StateCell& c);

// genProofCtxt on each theory, first to last (each asking on its own); a
// failure or a No does not stop the rest.
void genProofCtxts(const List<Theory>& ts, StateCell& c);

}  // namespace pel
