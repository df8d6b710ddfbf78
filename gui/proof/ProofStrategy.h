// Proof strategies of the proof window: checking a chosen strategy against
// the goal, asking what the law-based strategies need, installing the
// strategy, and predicate play.
//
// A successful set-up drops the proof's own theories from the top of the
// Main stack, pushes the new hypothesis theories (an assume strategy), and
// stores the proof through setAndCheckProofState with an empty match list:
//
//     setProofStrategy(cell, SSL2R)   on goal  A == B
//       status "Proof Strategy now Lhs-to-Rhs"
//     setProofStrategy(cell, SSL2R)   on goal  A ==> B
//       alert  "Cannot use Lhs-to-Rhs with A ==> B"
#pragma once

#include "core/List.h"
#include "gui/state/Handles.h"
#include "gui/state/LumvaleState.h"
#include "theories/ProofTypes.h"
#include "theories/Theories.h"

namespace pel {

// What a strategy set-up gives: whether it succeeded, the proof with its
// new strategy, and the theories to push onto the Main stack.
struct StrategySetUp {
    bool setUp = false;
    Proof proof;
    TheoryStack theories;
};

// The Setup menu's strategy items. Asks "Restart Proof ?" when the proof
// already has a strategy; nothing while no proof is in progress.
void setProofStrategy(StateCell& c, const StrategyChoice& k);
void checkProofStrategy(StateCell& c, const StrategyChoice& k, const Proof& p, const StatusHandle& f,
                        const WindowHandle& w);
// The dialogs of the law-reduce and induction strategies; refusals are
// alerted on f.
StrategySetUp setUpStrategy(StateCell& c, const StatusHandle& f, const StrategyChoice& k, const Proof& p,
                            const WindowHandle& w, const TheoryStack& s);
// The Setup menu's "Play": a proof of a typed predicate p, with goal
// p == _ under the left-to-right strategy.
void predPlay(StateCell& c);

}  // namespace pel
