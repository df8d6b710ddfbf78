// The match popups of the goal panel: the right click and "X".
#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofMatchMenu.h"

namespace pel {

void goalRightClick(StateCell& c, Point at) {
    if (!getCurrprf(c)) return;
    clearEarlierMessage(c);
    matchAndApplyLaw(c, noTREqv, at);
}

void expandDefinitions(StateCell& c) {
    if (!getCurrprf(c)) return;
    matchAndApplyLaw(c, onlyTREqv, expandMenuPoint);
}

}  // namespace pel
