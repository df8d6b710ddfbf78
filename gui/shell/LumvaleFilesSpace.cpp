/*
 * Moves the user from one file space to another in a fixed order: save the old space, prepare the
 * new folder, then replace the file state and the workspace in the cell. The steps before the
 * change share one failure list, and a non-empty list ends the switch. The folder dialog and the
 * popup of earlier spaces only supply a name and a folder; both lead to setWorking.
 */
#include "gui/shell/LumvaleFilesSpace.h"

#include "core/Utilities.h"
#include "gui/shell/CueFiles.h"
#include "gui/shell/LumvaleFiles.h"
#include "gui/shell/LumvaleShellHooks.h"
#include "gui/state/MenuModel.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "persist/Archive.h"
#include "gui/state/TheoryWindows.h"

namespace pel {

namespace {

// Unlike saveModTheory this does not look at the level, so Transient theories are written too. The
// result has the length and order of s, with the unsaved original wherever a write failed.
TheoryStack archiveAll(const std::string& dir, const TheoryStack& s, WriteFailures& failures) {
    std::vector<Theory> out;
    for (const Theory& t : s) {
        if (storedWithTheProof(t)) {
            out.push_back(t);
            continue;
        }
        ArchiveResult r = archiveProofContext(dir, t);
        if (r.saved) {
            out.push_back(*r.saved);
        } else {
            failures.push_back(r.failure);
            out.push_back(t);
        }
    }
    return TheoryStack(std::move(out));
}

// The status of a switch that did not happen.
std::string switchRefusal(const std::string& name, const StateCell& c, const std::string& why) {
    return "Filespace '" + shownToken(name) + "' not opened, still working in '" + shownToken(getCurrFS(c).name) +
           "': " + why;
}

}  // namespace

WriteFailures archiveProgState(StateCell& c) {
    std::string dir = getCurrFS(c).dir;
    WriteFailures failures;
    setMstk(c, archiveAll(dir, getMstk(c), failures));
    setRstk(c, archiveAll(dir, getRstk(c), failures));
    followTheoryWindows(c);
    // Follows the two setters, so the hook, which is given only the cell, finds the archived
    // theories there.
    if (std::optional<std::string> f = shellHooks().saveActiveProof(c)) failures.push_back(*f);
    for (const std::string& f : failures) alert(c, getSts(c), f);
    return failures;
}

bool setWorking(const std::string& name, const std::string& dir, StateCell& c) {
    // Each write replaces its file whole; the first failure ends the switch
    // before the file-space list or the workspace changes.
    WriteFailures failures = archiveProgState(c);
    if (failures.empty()) failures = saveStartupScript(c);
    if (failures.empty()) {
        // The folder must exist before ensureHistoryExists can make History inside it.
        if (std::optional<std::string> e = createDirAll(dir))
            failures.push_back("Cannot use filespace '" + dir + "' : " + *e);
        else if (std::optional<std::string> h = ensureHistoryExists(dir))
            failures.push_back(*h);
    }
    if (!failures.empty()) {
        // The file state is still the old one here, which is how switchRefusal can name the space
        // the user stays in. Only the first failure is quoted.
        alert(c, getSts(c), switchRefusal(name, c, failures.front()));
        return false;
    }
    FileState fs = newFS(getFileState(c), FileSpace{name, dir});
    if (std::optional<std::string> path = fsListPath(fs)) {
        // From here on a failure is alerted but no longer cancels: if the list cannot be written,
        // the switch still goes ahead for this session.
        if (std::optional<WriteFailure> f = writeFSPFile(*path, fs))
            alert(c, getSts(c), "cannot write " + f->path + " : " + f->reason);
    }
    setFileState(c, fs);
    for (const std::string& f : placeCueFiles(dir)) alert(c, getSts(c), f);
    std::string user = getUser(c);
    auto [ws1, m1] = loadStartupScript(dir, user);
    // The hook takes over the workspace built from the script and returns the one to install, so
    // ws1 must not be used afterwards.
    auto [ws2, m2] = shellHooks().loadActiveProof(dir, std::move(ws1));
    setWS(c, std::move(ws2));
    followTheoryWindows(c);
    noteWithProofState(c, "Filespace '" + shownToken(name) + "' - " + m1 + ", " + m2, m2);
    shellHooks().showProofWindowState(c);
    getGWin(c).refresh();
    getMWin(c).refresh();
    getTop(c).refresh();
    return true;
}

void changeWorking(const WindowHandle& frame, StateCell& c) {
    FileState fs = getFileState(c);
    std::optional<std::string> dir =
        c.dialogs().chooseDir(DirRequest{frame, "Select Working FileSpace", fs.currentFileSpace.dir, true});
    if (!dir) return;
    std::string name = fsNameDialog(c.dialogs(), frame);
    if (name.empty()) return;
    setWorking(name, *dir, c);
}

void revertWorking(const WindowHandle& frame, StateCell& c) {
    FileState fs = getFileState(c);
    std::vector<FileSpace> prev(fs.previousFileSpaces.begin(), fs.previousFileSpaces.end());
    MenuModel menu{"Previous Filespaces", {}};
    for (const FileSpace& p : prev)
        menu.items.push_back(MenuItemModel::item(p.name, "", "", [p](StateCell& cell) { setWorking(p.name, p.dir, cell); }));
    runPopupMenu(c, frame, Point{10, 10}, menu);
}

}  // namespace pel
