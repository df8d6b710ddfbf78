/*
 * Holds the one table of callbacks through which the shell reaches other windows. defaults fills
 * it, with working functions for the proof files and the generate action and empty ones for
 * several windows; shellHooks hands out a reference, so assigning to a member replaces that hook
 * for later callers.
 */
#include "gui/shell/LumvaleShellHooks.h"

#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/proof/ProofDisplay.h"
#include "gui/proof/ProofFiles.h"
#include "gui/theory_window/TheoryWindowGenerate.h"

namespace pel {

namespace {

ShellHooks defaults() {
    ShellHooks h;
    h.loadActiveProof = [](const std::string& dir, Workspace ws) { return loadActiveProof(dir, ws); };
    h.saveActiveProof = [](StateCell& c) { return saveActiveProof(c); };
    h.importProof = [](StateCell& c) { importProof(c); };
    h.viewTheory = [](const Theory&, StateCell&) {};
    h.genProofCtxt = [](const Theory& t, StateCell& c) { genProofCtxt(t, c); };
    h.createProofWindow = [](StateCell&) {};
    h.showProofWindowState = [](StateCell& c) {
        // Without this return the main frame itself would be retitled, and hidden when no proof is
        // active.
        if (getPrfFrm(c) == getFrame(c)) return;  // no proof window built
        // Titled and introduced as at start-up: the proof may be another.
        const ProofWindowCaption cap = chkPrf(c);
        getPrfFrm(c).setTitle(cap.caption);
        note(getPrfSts(c), cap.status);
        if (cap.active)
            getPrfFrm(c).show();
        else
            getPrfFrm(c).hide();
    };
    h.viewFonts = [](StateCell&) {};
    h.openParseDisplay = [](StateCell&, const std::string&, const std::vector<std::string>&) {};
    h.endProgram = [] {};
    return h;
}

}  // namespace

ShellHooks& shellHooks() {
    // Built on the first call, so a use during static initialisation elsewhere still finds it
    // filled.
    static ShellHooks h = defaults();
    return h;
}

void resetShellHooks() { shellHooks() = defaults(); }

}  // namespace pel
