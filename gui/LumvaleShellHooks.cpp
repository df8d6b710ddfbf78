/*
 * Keeps one process-wide table of replaceable callbacks. The first call of shellHooks() fills it
 * with defaults, some forwarding to the proof file operations and some doing nothing.
 * resetShellHooks() assigns a new set of defaults into the same object, so a reference obtained
 * earlier stays valid but sees the replaced callbacks.
 */
#include "gui/LumvaleShellHooks.h"

#include "gui/ProofFiles.h"
#include "gui/LumvaleStateAccess.h"
#include "gui/LumvaleStateNotify.h"
#include "persist/Archive.h"
#include "persist/Files.h"

namespace pel {

namespace {

void defaultGenProofCtxt(const Theory& t, StateCell& c) {
    ArchiveResult r = archiveProofContext(getCurrFS(c).dir, t);
    if (r.saved)
        note(getPrfSts(c), "Generated theory '" + t.thryName + "'");
    else
        alert(c, getPrfSts(c), r.failure);
}

ShellHooks defaults() {
    ShellHooks h;
    h.loadActiveProof = [](const std::string& dir, Workspace ws) { return loadActiveProof(dir, ws); };
    h.saveActiveProof = [](StateCell& c) { return saveActiveProof(c); };
    h.importProof = [](StateCell& c) { importProof(c); };
    h.viewTheory = [](const Theory&, StateCell&) {};
    h.genProofCtxt = defaultGenProofCtxt;
    h.createProofWindow = [](StateCell&) {};
    h.showProofWindowState = [](StateCell& c) {
        // Equal handles would make the show or hide below act on the main frame itself, so this
        // test has to come first.
        if (getPrfFrm(c) == getFrame(c)) return;  // no proof window built
        if (getCurrprf(c))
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
    static ShellHooks h = defaults();
    return h;
}

void resetShellHooks() { shellHooks() = defaults(); }

}  // namespace pel
