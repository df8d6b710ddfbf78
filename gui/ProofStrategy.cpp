/*
 * Inert strategy operations: setting, checking and playing do nothing, and setUpStrategy returns
 * false with the proof it was given and an empty last member.
 */
#include "gui/ProofStrategy.h"

namespace pel {

void setProofStrategy(StateCell&, const StrategyChoice&) {}
void checkProofStrategy(StateCell&, const StrategyChoice&, const Proof&, const StatusHandle&, const WindowHandle&) {}
StrategySetUp setUpStrategy(StateCell&, const StatusHandle&, const StrategyChoice&, const Proof& p,
                            const WindowHandle&, const TheoryStack&) {
    return StrategySetUp{false, p, {}};
}
void predPlay(StateCell&) {}

}  // namespace pel
