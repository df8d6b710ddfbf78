// What the predicate being transformed means in a proof by assumption
// ("Assume, then ..."), for the property checks: a step there need only keep
// its meaning where the hypotheses hold, and the hypotheses' renamed names
// ("_x", "_P") stand for the goal's own wherever they occur.
//
//     goal (x = 1) => (x + 1 = 2), hypothesis _x = 1, consequent _x + 1 = 2:
//     _x + 1 = 2 means ((_x = 1) => (_x + 1 = 2))[ x//_x ]
#pragma once

#include "core/Datatypes.h"
#include "tests/support/gui/PropertyModel.h"
#include "theories/ProofTypes.h"
#include "theories/Theories.h"

namespace pel::property {

// p with the definitions of the stack. For a proof whose plan is an Assume:
// the hypotheses of the hypothesis theories of the stack (their
// conjunction) implying p, each renamed observation variable of the
// proof's goal given its own name's value (a substitution), each renamed
// predicate variable defined as its own name (so it means that relation
// where it stands, also under a binder).
Meant underHypotheses(const Proof& proof, const TheoryStack& stack, const Pred& p);

}  // namespace pel::property
