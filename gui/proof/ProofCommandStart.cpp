#include "gui/proof/ProofCommandStart.h"

#include "gui/state/LumvaleStateAccess.h"

namespace pel {

std::optional<ProofCommandStart> startProofCommand(const StateCell& cell) {
    const LumvaleState& s = cell.peek();
    const std::optional<Proof>& proof = getCurrprf(s);
    if (!proof) return std::nullopt;
    return ProofCommandStart{*proof, getMstk(s), getPrfSts(s), getGWinParent(cell)};
}

std::string askText(const StateCell& cell, const WindowHandle& parent, const std::string& caption,
                    const std::string& message) {
    return cell.dialogs().enterText(TextRequest{parent, caption, message, "", std::nullopt}).value_or("");
}

}  // namespace pel
