/*
 * Builds the Setup and Help menus as plain data and ties each entry to an action. Building runs no
 * command: an action receives its StateCell only when it is called, so it works on the state of
 * that moment. Strategy entries go through setProofStrategy, which may ask before scrapping a
 * proof that already has a strategy, and then hands over to checkProofStrategy. The other entries
 * call their command directly.
 */
#include "gui/proof/ProofMenus.h"

#include <string>
#include <utility>

#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofDefs.h"
#include "gui/proof/ProofFiles.h"
#include "gui/proof/ProofStrategy.h"
#include "theories/Proofs.h"

namespace pel {

namespace {

using Action = std::function<void(StateCell&)>;

MenuItemModel item(std::string label, std::string accel, std::string help, Action action) {
    return MenuItemModel::item(std::move(label), std::move(accel), std::move(help), std::move(action));
}

// The choice is captured by value because the action outlives this call; a reference to k would
// dangle by the time the entry is picked.
Action strategy(StrategyChoice k) {
    return [k](StateCell& c) { setProofStrategy(c, k); };
}
// Nests the choice, so "then L2R" yields SSAss holding SSL2R. checkProofStrategy sees SSAss
// outermost and therefore also refuses a goal whose assumed names are already in use.
Action assumeThen(StrategyChoice k) { return strategy(StrategyChoice{StrategyChoice::SSAss{std::move(k)}}); }

}  // namespace

MenuModel mkProofSetupMenu(StateCell& /*c*/) {
    // Elements of an initializer list are const and get copied into the vector, so whatever an
    // action captures must be copyable.
    std::vector<MenuItemModel> assume = {
        item(" then Red", "", "Assume, then Reduce", assumeThen(StrategyChoice{StrategyChoice::SSRed{}})),
        item("then L2R", "", "Assume, then L-to-R", assumeThen(StrategyChoice{StrategyChoice::SSL2R{}})),
        item("then R2L", "", "Assume, then R-to-L", assumeThen(StrategyChoice{StrategyChoice::SSR2L{}})),
        item("then Both", "", "Assume, then red. both", assumeThen(StrategyChoice{StrategyChoice::SSRB{}})),
        item("then Law-Reduce", "", "Assume, then red. law to goal", assumeThen(StrategyChoice{StrategyChoice::SSLwR{}})),
        item("then induction", "", "Assume, then induction", assumeThen(StrategyChoice{StrategyChoice::SSInd{}})),
    };
    // The submenu "&Assume" stands first, as the item "Assume".
    MenuItemModel assumeItem = MenuItemModel::sub("Assume", std::move(assume), "Assume antecedent");

    MenuModel setup;
    setup.title = "&Setup";
    setup.items = {
        std::move(assumeItem),
        item("&Play", "Ctrl+P", "Play with a predicate (LHS->RHS)", [](StateCell& c) { predPlay(c); }),
        item("&End Play", "", "Turn play outcome into a Theorem/Law", [](StateCell& c) { endPlay(c); }),
        item("&Deduce", "Ctrl+D", "Reduce all", strategy(StrategyChoice{StrategyChoice::SSRed{}})),
        item("&L2R", "Ctrl+L", "Reduce LHS to RHS ", strategy(StrategyChoice{StrategyChoice::SSL2R{}})),
        item("&R2L", "Ctrl+R", "Reduce RHS to LHS ", strategy(StrategyChoice{StrategyChoice::SSR2L{}})),
        item("Red. &Both", "Ctrl+B", "Reduce Both Sides ", strategy(StrategyChoice{StrategyChoice::SSRB{}})),
        item("La&W Reduce", "Ctrl+W", "Reduce Law to Goal ", strategy(StrategyChoice{StrategyChoice::SSLwR{}})),
        item("&Induction", "Ctrl+I", "Reduce Induction Law to Goal ", strategy(StrategyChoice{StrategyChoice::SSInd{}})),
        item("&Make Law", "Ctrl+M", "Make Law from Theorem", [](StateCell& c) { makeLaw(c); }),
        item("&Save Proof", "Ctrl+S", "Save Proof", [](StateCell& c) { exportProof(c); }),
        item("&Abandon Proof", "Ctrl+A", "Abandon Proof", [](StateCell& c) { abandonProof(c); }),
    };
    return setup;
}

// The callback is moved into the shortcut entry, which keeps it; anything it captures by reference
// must live as long as the menu.
MenuModel mkProofHelpMenu(StateCell& /*c*/, std::function<void(StateCell&)> showShortcuts) {
    MenuModel help;
    help.title = "&Help";
    help.items = {
        item("&Shortcut Keys", "", "Display Shortcut Keys", std::move(showShortcuts)),
        // Ctrl+W stays with "La&W Reduce" of the Setup menu.
        item("&Why Not", "", "Diagnostics: Why is the proof Not complete?", [](StateCell& c) { diagnoseProof(c); }),
    };
    return help;
}

// Unlike goalRightClick, this does not return early when no proof is in progress:
// getCurrprfOrDummy gives a proof either way, and the box is shown.
void diagnoseProof(StateCell& c) {
    const Proof p = getCurrprfOrDummy(c);
    c.dialogs().inform(MessageRequest{getGWinParent(c), "Diagnosis", proofDiagnosis(p)});
}

}  // namespace pel
