/*
 * Turns the matches of the focused predicate into a popup menu, and a chosen item into a proof
 * step. The focus is matched when the menu is asked for, the filter thins the result, and an item
 * keeps its own copy of its match and of the predicate the menu was built from. Choosing an item
 * starts a command of its own, which completes the match and re-checks it before a step is stored.
 */
#include "gui/proof/ProofMatchMenu.h"

#include <vector>

#include "core/Unicode.h"
#include "gui/state/MenuModel.h"
#include "engine/Apply.h"
#include "engine/Focus.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofCommandStart.h"
#include "gui/proof/ProofMatching.h"
#include "gui/proof/ProofLifecycle.h"
#include "syntax/Print.h"
#include "theories/Assumptions.h"
#include "theories/MatchEnv.h"
#include "theories/Proofs.h"


namespace pel {

std::string ljustify(std::int32_t n, std::string_view s) {
    std::string out(s);
    const auto len = static_cast<std::int64_t>(utf8Length(s));
    // Compared as signed 64-bit numbers, so a longer text or a negative n gives no padding instead
    // of a huge unsigned count.
    if (n > len) out.append(static_cast<std::size_t>(n - len), ' ');
    return out;
}

std::string menuFormat(std::string_view name, std::string_view text) {
    return ljustify(30, name) + "  ...  " + std::string(text);
}

void doItemApply(StateCell& cell, const RankedMatch& m, const Pred& c) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const auto done = finaliseMatch(cell, "Current Pred.:-\n" + predText(c), knownDefs(at->stack), at->goalFrame, m);
    applyCompletedMatch(cell, at->proof, c, done);
}

void buildMatchItem(StateCell& cell, const RankedMatch& m, MenuModel& menu) {
    const Pred c = currProofPred(getCurrprfOrDummy(cell));
    Pred shown = c;
    // Previews the match as found, before completion has bound the names it left open.
    if (const Pred::Pfocus* pf = c.get<Pred::Pfocus>()) shown = matchReplace(pf->focus, m);
    menu.items.push_back(MenuItemModel::item(menuFormat(m.law, predText(shown)), "", "",
                                             [m, c](StateCell& s) { doItemApply(s, m, c); }));
}

MenuModel addMenuItem(StateCell& cell, std::int32_t limit, std::int32_t i, MenuModel menu,
                      const List<RankedMatch>& ms) {
    for (const RankedMatch& m : ms) {
        // With i = 1 and limit = 20 the loop stops before the 21st match.
        if (i > limit) break;
        buildMatchItem(cell, m, menu);
        ++i;
    }
    return menu;
}

MenuModel buildMatchMenu(StateCell& cell, const List<RankedMatch>& ms) {
    if (ms.empty()) return MenuModel{"No Matches", {}};
    return addMenuItem(cell, matchMenuSize, 1, MenuModel{"Law Matches", {}}, ms);
}

void matchAndApplyLaw(StateCell& cell, const MatchFilter& f, Point p) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const Pred g = currProofGoal(at->proof).first;
    std::vector<RankedMatch> kept;
    // Without a focus nothing is matched and the menu reads "No Matches".
    if (const Pred::Pfocus* pf = g.get<Pred::Pfocus>())
        for (const RankedMatch& m :
             matchInProofEnv(focusSideCond(at->proof), pf->focus, at->stack, proofPredMemo(cell), pvarsBoundAtFocus(g),
                             bindersAroundFocus(at->stack, g)))
            if (f(m)) kept.push_back(m);
    runPopupMenu(cell, at->goalFrame, p, buildMatchMenu(cell, List<RankedMatch>(std::move(kept))));
}

}  // namespace pel
