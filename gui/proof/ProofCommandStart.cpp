/*
 * Gathers what a proof command needs before it works: the current proof with its surroundings,
 * text typed by the user, and the side condition usable at the focus. startProofCommand returns
 * nullopt when there is no current proof, which lets a command stop early. focusSideCond takes the
 * proof's assumed side condition and drops what it says about predicate variables bound at the
 * focus.
 */
#include "gui/proof/ProofCommandStart.h"

#include <algorithm>
#include <vector>

#include "engine/Focus.h"
#include "gui/state/LumvaleStateAccess.h"
#include "theories/Assumptions.h"
#include "theories/Proofs.h"

namespace pel {

namespace {

// sc without its conjuncts about the predicate variables named (sorted).
SideCond withoutConjunctsOn(const SideCond& sc, const Names& pvars) {
    // binary_search relies on pvars being sorted. A condition of another kind than PredM is kept
    // even if its variable has a listed name.
    auto atom = [&](const auto& a) -> SideCond {
        if (a.kind == MType::PredM && std::binary_search(pvars.begin(), pvars.end(), a.mvar))
            return SideCond::SCtrue{};
        return sc;
    };
    switch (sc.kind()) {
        case SideCond::kSCtrue: return sc;
        case SideCond::kSCisCond: return atom(sc.as<SideCond::SCisCond>());
        case SideCond::kSCnotFreeIn: return atom(sc.as<SideCond::SCnotFreeIn>());
        case SideCond::kSCareTheFreeOf: return atom(sc.as<SideCond::SCareTheFreeOf>());
        case SideCond::kSCcoverTheFreeOf: return atom(sc.as<SideCond::SCcoverTheFreeOf>());
        // Conjuncts reduced to SCtrue vanish, and a lone survivor is returned bare: with P listed,
        // a conjunction of one condition on P and one on Q becomes just the one on Q.
        case SideCond::kSCAnd: {
            std::vector<SideCond> kept;
            for (const SideCond& c : sc.as<SideCond::SCAnd>().scs)
                if (SideCond k = withoutConjunctsOn(c, pvars); k.kind() != SideCond::kSCtrue) kept.push_back(std::move(k));
            if (kept.empty()) return SideCond::SCtrue{};
            if (kept.size() == 1) return kept.front();
            return SideCond::SCAnd{List<SideCond>(std::move(kept))};
        }
    }
    return sc;
}

}  // namespace

std::optional<ProofCommandStart> startProofCommand(const StateCell& cell) {
    const LumvaleState& s = cell.peek();
    const std::optional<Proof>& proof = getCurrprf(s);
    if (!proof) return std::nullopt;
    return ProofCommandStart{*proof, getMstk(s), getPrfSts(s), getGWinParent(cell)};
}

std::string askText(const StateCell& cell, const WindowHandle& parent, const std::string& caption,
                    const std::string& message) {
    // A cancelled dialog and an empty answer both come back as "", so callers cannot tell them
    // apart.
    return cell.dialogs().enterText(TextRequest{parent, caption, message, "", std::nullopt}).value_or("");
}

SideCond focusSideCond(const Proof& proof) {
    const SideCond sc = assumedSideCond(proof);
    const Names bound = pvarsBoundAtFocus(currProofPred(proof));
    // With nothing bound at the focus, the assumed condition is returned as it is, without being
    // rebuilt.
    return bound.empty() ? sc : withoutConjunctsOn(sc, bound);
}

}  // namespace pel
