// The proof-window operations the theory window hands work to: one place
// that names them, so the theory window's units depend on the proof window
// through this header only.
#pragma once

#include <cstdint>
#include <string>

#include "gui/state/LumvaleState.h"

namespace pel {

// Pushes a new empty proof-local theory made from the name onto the Main stack.
void twMakePLT(const std::string& name, StateCell& c);
// Builds the proof of the goal for the current user, stores it as the
// current proof and shows the proof window.
void twStartProof(const std::string& thname, const std::string& cname, const Pred& goal, const SideCond& sc,
                  StateCell& c);
// Matches one law against the current proof's focus and stores the matches.
void twMatchLawAgainstGoal(const std::string& thname, std::int32_t version, const std::string& lawName,
                           const Law& law, const StatusHandle& sts, const TheoryStack& mainStack, StateCell& c);
// Writes a proof script (plain text or LaTeX) through a file-save dialog.
void twOutputASCIIProof(const std::string& name, const Proof& p, const StatusHandle& sts, const WindowHandle& frame,
                        StateCell& c);
void twOutputLaTeXProof(const std::string& name, const Proof& p, const StatusHandle& sts, const WindowHandle& frame,
                        StateCell& c);
// Repaints the window of the theory on top of the Main stack.
void twRepaintTopTheory(StateCell& c);

}  // namespace pel
