/*
 * Turns a file the user picks into one theory and puts it on the Main stack. The path's extension
 * chooses a reader, and each reader either alerts its reason and stops or hands a Theory to
 * addTheoryToMain. That function tests the name, the insertion and the redefinitions in turn, and
 * writes to the cell only after the last test has passed, so a refused load leaves both stacks as
 * they were.
 */
#include "gui/shell/LumvaleFilesLoad.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/Utilities.h"
#include "gui/shell/LumvaleFilesScript.h"
#include "gui/shell/LumvaleShellHooks.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "persist/Files.h"
#include "persist/Reader.h"
#include "theories/DocTextParser.h"
#include "theories/TheoryStacks.h"

namespace pel {

namespace {

FileRequest theoryRequest(const StateCell& c, const std::string& message) {
    return FileRequest{getTop(c), message, {theoryFiles(), anyFiles()}, getCurrFS(c).dir, "", true, true, false};
}

// Log is not Transient, so a document loaded this way is written out by the next Save Theories.
Theory atLog(Theory t) {
    t.modified = ModLevel::Log;
    return t;
}

}  // namespace

void notTheoryFName(const StateCell& c, const StatusHandle& sts, const std::string& path) {
    alert(c, sts, "'" + path + "' is not a theory filename, nothing loaded");
}

void loadTheory(StateCell& c) {
    if (getCurrprf(c)) {
        alert(c, getSts(c), loadDuringProofMessage);
        return;
    }
    std::optional<std::string> path = c.dialogs().openFile(theoryRequest(c, "Select Theory"));
    if (!path) {
        alert(c, getSts(c), "Theory load : no file selected");
        return;
    }
    StatusHandle sts = getSts(c);
    if (isTeoric(*path))
        loadTeoric(sts, c, *path);
    else if (isUtp(*path))
        loadUTP(sts, c, *path);
    else if (isUttxt(*path))
        loadUTText(sts, c, *path);
    else
        notTheoryFName(c, sts, *path);
}

void loadTeoric(const StatusHandle& sts, StateCell& c, const std::string& path) {
    TextRead rt = readTextFile(path);
    if (!rt.text) {
        alert(c, sts, "load theory failed : " + rt.failure);
        return;
    }
    Loaded<Theory> l = loadPX(std::move(*rt.text));
    // Both tests are needed before *l.v is read below: a reader's failure and a missing value are
    // separate outcomes.
    if (!l.r.ok || !l.v) {
        alert(c, sts, "load theory failed : " + l.r.msg);
        return;
    }
    addTheoryToMain(sts, c, *l.v);
}

void loadUTText(const StatusHandle& sts, StateCell& c, const std::string& path) {
    TextRead rt = readTextFile(path);
    if (!rt.text) {
        alert(c, sts, "Bad uttxt : " + rt.failure);
        return;
    }
    Conv<Theory> r = theoryTextParser(getMstk(c), stripDir(path), *rt.text);
    if (convFailed(r)) {
        toConsole("uttxt fail");
        toConsole(convMsg(r));
        alert(c, sts, "Bad uttxt : " + convMsg(r));
        return;
    }
    addTheoryToMain(sts, c, atLog(std::get<1>(r)));
}

std::optional<std::string> placementRefusal(const Placement& p, const TheoryStack& main) {
    // Counts the theories at the top of the placed stack that the old one does not hold. With main
    // [Sets, _ROOT] and p.main [New, Lists, Sets, _ROOT], Lists having come back from Reserve, the
    // count stops at 2 and stackRefusal is told to check those two.
    std::size_t fresh = 0;
    while (fresh < p.main.size() && !thlookup(p.main[fresh].thryName, main)) ++fresh;
    return stackRefusal(p.main, fresh);
}

bool addTheoryToMain(const StatusHandle& sts, StateCell& c, const Theory& t) {
    LumvaleState s = c.read();
    if (!usableFileName(t.thryName)) {
        alert(c, sts, unusableNameMessage(t.thryName));
        return false;
    }
    Placement p = insertTheory(t, getMstk(s), getRstk(s));
    if (!p.placed) {
        alert(c, sts, "Already have theory called '" + shownToken(t.thryName) + "'");
        return false;
    }
    if (const std::optional<std::string> m = placementRefusal(p, getMstk(s))) {
        alert(c, sts, *m);
        return false;
    }
    setMstk(c, p.main);
    setRstk(c, p.reserve);
    // Makes the next saveTheoriesAndStacks write the start-up script as well as the theories.
    setStkMod(c, true);
    getTop(s).refresh();
    return true;
}

// Runs during a proof too: loadUTPDebug shows the parse and places nothing on the stacks.
void loadTheoryDebug(StateCell& c) {
    std::optional<std::string> path = c.dialogs().openFile(theoryRequest(c, "Select Theory (Debug)"));
    if (!path) {
        alert(c, getSts(c), "Theory debug : no file selected");
        return;
    }
    if (isUtp(*path))
        loadUTPDebug(getSts(c), c, *path);
    else
        notTheoryFName(c, getSts(c), *path);
}

}  // namespace pel
