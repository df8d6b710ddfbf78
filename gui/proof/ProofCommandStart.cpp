#include "gui/proof/ProofCommandStart.h"

#include "gui/state/LumvaleStateAccess.h"

namespace pel {

std::optional<ProofCommandStart> startProofCommand(const StateCell& cell) {
    const LumvaleState& s = cell.peek();
    const std::optional<Proof>& proof = getCurrprf(s);
    if (!proof) return std::nullopt;
    return ProofCommandStart{*proof, getMstk(s), getPrfSts(s), getGWinParent(cell)};
}

}  // namespace pel
