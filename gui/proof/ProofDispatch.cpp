// The key map's commands and the mouse on the proof panels, joined to the
// proof commands.
#include "core/Utilities.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofCommands.h"
#include "gui/proof/ProofDefs.h"
#include "gui/proof/ProofFiles.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofMatching.h"

namespace pel {

namespace {

using K = ProofCommand::Kind;

// A command that works on the proof or the match list does nothing while
// no proof is in progress; writing the proof script reports that itself.
bool needsProof(K k) { return k != K::WriteCurrProof; }

}  // namespace

void clearEarlierMessage(StateCell& c) {
    const StatusHandle sts = getPrfSts(c);
    if (!sts.shownText().empty()) sts.setText("");
}

void runProofCommand(StateCell& c, const ProofCommand& cmd) {
    if (needsProof(cmd.kind) && !getCurrprf(c)) return;
    clearEarlierMessage(c);
    switch (cmd.kind) {
        case K::FocusLeft: focusLeft(c); return;
        case K::FocusRight: focusRight(c); return;
        case K::FocusUp: focusUp(c); return;
        case K::FocusDown: focusDown(c, cmd.n); return;
        case K::FindMatches: findMatches(c); return;
        case K::MatchLaw: matchLaw(c); return;
        case K::TestPattern: testPattern(c); return;
        case K::ApplyMatches: applyMatches(c); return;
        case K::WitnessIt: witnessIt(c); return;
        case K::ExpandDefinitions: expandDefinitions(c); return;
        case K::UndoProof: undoProof(c); return;
        case K::SwitchIt: switchIt(c); return;
        case K::DoSub: doSub(c); return;
        case K::RedApp: redApp(c); return;
        case K::SimplifyIt: simplifyIt(c); return;
        case K::BinderSplitIt: binderSplitIt(c); return;
        case K::StripForall: stripForall(c); return;
        case K::AssertDefinedness: assertDefinedness(c); return;
        case K::DoDNF: doDNF(c); return;
        case K::DoCNF: doCNF(c); return;
        case K::ReplPvar: replPvar(c); return;
        case K::ExpandPvars: expandPvars(c); return;
        case K::TidyUp: tidyUp(cmd.tidy, c); return;
        case K::DefnPvar: defnPvar(c); return;
        case K::FoldPvar: foldPvar(c); return;
        case K::DoAlphaSub: doAlphaSub(c); return;
        case K::IndexSplitIt: indexSplitIt(c); return;
        case K::WriteCurrProof: writeCurrProof(c); return;
    }
    fatal("runProofCommand: not a proof command");
}

void matchDoubleClick(StateCell& c, Point at) {
    if (!getCurrprf(c)) return;
    clearEarlierMessage(c);
    findAndApplyLaw(c, at);
    // The click took the keyboard to the Matches panel; the keys work on the goal.
    getGWin(c).focus();
}

}  // namespace pel
