// The proof window's Setup and Help menus, and the Help menu's "Why Not"
// diagnosis. Built once with the window; no item is ever enabled, disabled,
// checked or relabelled.
//
// Ctrl+W belongs to "La&W Reduce" of the Setup menu; "&Why Not" of the Help
// menu has no accelerator and is reached through the menu.
#pragma once

#include <functional>

#include "gui/state/LumvaleState.h"
#include "gui/state/MenuModel.h"

namespace pel {

// "&Setup": the "Assume" submenu first, then Play, End Play, Deduce, L2R,
// R2L, Red. Both, LaW Reduce, Induction, Make Law, Save Proof, Abandon Proof.
MenuModel mkProofSetupMenu(StateCell& c);

// "&Help": "&Shortcut Keys" (runs showShortcuts, which opens the key-help
// window of the toolkit side) and "&Why Not".
MenuModel mkProofHelpMenu(StateCell& c, std::function<void(StateCell&)> showShortcuts);

// Shows the current proof's diagnosis in an information box "Diagnosis"
// over the proof window; changes nothing.
void diagnoseProof(StateCell& c);

}  // namespace pel
