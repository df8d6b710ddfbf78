#include "gui/LumvaleShellHooks.h"

#include "gui/FileWrite.h"
#include "gui/LumvaleFiles.h"
#include "gui/LumvaleStateAccess.h"
#include "gui/LumvaleStateNotify.h"
#include "persist/Archive.h"
#include "persist/Files.h"

namespace pel {

namespace {

// Until the proof window's file operations are linked in: reads only
// whether the file is there and empty.
std::pair<Workspace, std::string> defaultLoadActiveProof(const std::string& dir, Workspace ws) {
    GuardedPath p = guardedPath(dir, acalai, cruthu);
    ReadText ft = readChosenFile(*p.path);
    if (!ft.text) return {std::move(ws), "no active proof found"};
    if (ft.text->empty()) return {std::move(ws), "no active proof"};
    return {std::move(ws), "No active proof: proof files are not read by this build"};
}

// Until the proof window's file operations are linked in: writes the empty
// file when no proof is active and refuses otherwise.
std::optional<std::string> defaultSaveActiveProof(StateCell& c) {
    GuardedPath p = guardedPath(getCurrFS(c).dir, acalai, cruthu);
    if (getCurrprf(c)) return std::string("cannot write ") + *p.path + " : proof files are not written by this build";
    if (std::optional<WriteFailure> f = writeWholeFile(*p.path, "")) return "cannot write " + f->path + " : " + f->reason;
    return std::nullopt;
}

void defaultGenProofCtxt(const Theory& t, StateCell& c) {
    ArchiveResult r = archiveProofContext(getCurrFS(c).dir, t);
    if (r.saved)
        note(getPrfSts(c), "Generated theory '" + t.thryName + "'");
    else
        alert(c, getPrfSts(c), r.failure);
}

ShellHooks defaults() {
    ShellHooks h;
    h.loadActiveProof = defaultLoadActiveProof;
    h.saveActiveProof = defaultSaveActiveProof;
    h.importProof = [](StateCell&) {};
    h.viewTheory = [](const Theory&, StateCell&) {};
    h.genProofCtxt = defaultGenProofCtxt;
    h.createProofWindow = [](StateCell&) {};
    h.showProofWindowState = [](StateCell& c) {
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
