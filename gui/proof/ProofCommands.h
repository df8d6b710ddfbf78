// The one-key proof-step commands of the proof window: focus moves, the
// match listing of the focus, the built-in rewrites recorded as steps, case
// switching and undo.
//
// Every command takes the state cell, reads the state first and writes it
// once at the end through setAndCheckProofState; with no proof in progress
// it does nothing. Every step is recorded as "===" with the empty binding.
//
//     tidyUp(TidySpec::Tsf, cell);   // "t": step "=== assoc-comm"
//     focusRight(cell);              // the focus moves, no step
#pragma once

#include <cstdint>
#include <functional>

#include "core/Datatypes.h"
#include "engine/ApplicationParts.h"
#include "engine/Tidy.h"
#include "gui/state/LumvaleState.h"
#include "theories/ProofTypes.h"

namespace pel {

// ---- Storing a step ------------------------------------------------------------------------

// Adds the step (fixType of q against the Main stack, j) to the current
// proof, stores it with no matches and repaints the goal panel's frame,
// then the match panel's frame.
void updateProof(StateCell& cell, const Pred& q, const Justification& j);

// The same from a proof read earlier (before the command's dialogs).
// retype false: the step is stored as it is (the "direct" commands).
void storeProofStep(StateCell& cell, const Proof& proof, const Pred& q, const Justification& j, bool retype);

// (EQV, path, inference, nullBinds).
Justification eqvStep(const List<std::int32_t>& path, Inference inf);

// ---- Rewriting commands ----------------------------------------------------------------------

// "a", "r", "R" and the fold leave a name that a binder around the focus
// binds to that binder (engine/Focus.h, pvarsBoundAtFocus): applying,
// replacing or expanding it, or putting a definition that names it where
// it would be captured, is refused with this note on the proof status and
// records no step. command is "Apply", "Replace", "Expand" or "Fold".
std::string boundAtFocusNote(const std::string& command, const Name& n);

void redApp(StateCell& cell);                      // "a"
void doSub(StateCell& cell);                       // "s"
void tidyUp(TidySpec spec, StateCell& cell);       // "-", "<", "!", "t", "T"
void doDNF(StateCell& cell);                       // "n"
void doCNF(StateCell& cell);                       // "N"
void simplifyIt(StateCell& cell);                  // "x"
void stripLRGoal(StateCell& cell);                 // through "A"
void stripForall(StateCell& cell);                 // "A"
void binderSplitIt(StateCell& cell);               // "b"
void replPvar(StateCell& cell);                    // "r"
void expandPvars(StateCell& cell);                 // "R"
void assertDefinedness(StateCell& cell);           // "D"

// ---- Matches, cases, undo ------------------------------------------------------------------

void findMatches(StateCell& cell);  // "m"
void switchIt(StateCell& cell);     // "c"
void undoProof(StateCell& cell);    // "u"

// ---- Focus moves ------------------------------------------------------------------------------

// The predicate being transformed replaced by fixType of f of it; no
// matches; both frames repainted. No step.
void chgCurrPred(StateCell& cell, const std::function<Pred(const Pred&)>& f);
// The same, f also given the Main stack.
void chgCurrPred(StateCell& cell, const std::function<Pred(const TheoryStack&, const Pred&)>& f);

void focusUp(StateCell& cell);
void focusDown(StateCell& cell, std::int32_t n);  // "1".."9", and Down with 1
void focusRight(StateCell& cell);
void focusLeft(StateCell& cell);

// The moves as functions of the predicate. A move down or along does not
// go into an application's part that `parts` hides (engine/Focus.h); the
// window's moves read the definitions of the Main stack, the forms without
// `parts` none.
Pred focusUpPred(const Pred& p);
Pred focusDownPred(std::int32_t n, const Pred& p);
Pred focusRightPred(const Pred& p);
Pred focusLeftPred(const Pred& p);
Pred focusDownPred(std::int32_t n, const Pred& p, const ApplicationParts& parts);
Pred focusRightPred(const Pred& p, const ApplicationParts& parts);
Pred focusLeftPred(const Pred& p, const ApplicationParts& parts);

}  // namespace pel
