// What a proof-window command reads before it changes anything: the proof
// in progress, the Main stack, the proof window's status field and the goal
// panel's frame (the parent of the command's dialogs). A command opens with
//
//     const std::optional<ProofCommandStart> at = startProofCommand(cell);
//     if (!at) return;  // no proof in progress: nothing happens
//
// and, when it has changed the proof or the match list, ends with
// repaintProofPanels(cell) (gui/proof/ProofDisplay.h).
#pragma once

#include <optional>
#include <string>

#include "gui/state/LumvaleState.h"

namespace pel {

struct ProofCommandStart {
    Proof proof;
    TheoryStack stack;
    StatusHandle status;
    WindowHandle goalFrame;
};

// None when no proof is in progress.
std::optional<ProofCommandStart> startProofCommand(const StateCell& cell);

// The side condition a step at the proof's focus works under: the proof's
// (assumedSideCond, theories/Assumptions.h) without its conjuncts about a
// predicate variable that a binder around the focus binds
// (pvarsBoundAtFocus, engine/Focus.h). There the name is the binder's, of
// which the goal's condition says nothing: coverP P y speaks of the goal's
// P, not of the P in "(!! P @ P[ 1//x ])(x = z)", which stands for x = z,
// so "s" there must keep the substitution for x.
SideCond focusSideCond(const Proof& proof);

// The text a command's dialog asks for, with the caption and message given;
// empty when the dialog is cancelled.
std::string askText(const StateCell& cell, const WindowHandle& parent, const std::string& caption,
                    const std::string& message);

}  // namespace pel
