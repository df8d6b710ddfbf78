// Moving the top theory's conjecture and theorem tables to and from
// saved-object files, cleaning theorems out of the conjecture table, and
// reading a LaTeX theory document onto the Main stack. No menu or key offers
// these; they are complete with their dialogs and messages.
#pragma once

#include <optional>
#include <string>

#include "gui/state/FileWrite.h"
#include "gui/state/LumvaleState.h"

namespace pel {

// "_ACALAI.buille" and "_ACALAI.teoirime", relative to the current directory.
std::string conjectureFileName();
std::string theoremFileName();

// Write the table to its fixed file; the failure, if any.
std::optional<WriteFailure> saveConjectures(const Trie<Pred>& table);
std::optional<WriteFailure> saveTheorems(const Trie<Proof>& table);
// Read the fixed file; the empty table when it cannot be read or loaded.
Trie<Pred> loadConjectures();
Trie<Proof> loadTheorems();

// User actions. Each reports on the proof window's status field (importLaTeX
// on the main window's); with the Main stack empty each alerts "No theory on
// the Main stack" and stops.
void cleanConjectures(StateCell& c);
void importConjectures(StateCell& c);
void exportConjectures(StateCell& c);
// The file's theorems replace the top theory's; one the top theory does not
// already hold as it is comes in as a conjecture (the file records no
// theories its proof was made with).
void importTheorems(StateCell& c);
void exportTheorems(StateCell& c);
// A document named as a theory of either stack, or redefining a name a
// theory below defines, is refused, as Load refuses it ("Already have theory
// called 'T'", redefinitionRefusal).
void importLaTeX(StateCell& c);
void importTheLaTeX(const StatusHandle& sts, StateCell& c);

}  // namespace pel
