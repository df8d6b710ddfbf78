// The match popups of the goal panel: the right click and "X".
#include "gui/LumvaleStateAccess.h"
#include "gui/ProofKeys.h"
#include "gui/ProofLifecycle.h"
#include "gui/ProofMatchMenu.h"

namespace pel {

void goalRightClick(StateCell& c, Point at) {
    if (!getCurrprf(c)) return;
    matchAndApplyLaw(c, noTREqv, at);
}

void expandDefinitions(StateCell& c) {
    if (!getCurrprf(c)) return;
    matchAndApplyLaw(c, onlyTREqv, expandMenuPoint);
}

}  // namespace pel
