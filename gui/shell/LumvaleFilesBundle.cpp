/*
 * Loads a theory from a text document and a saved file with the same base name, and merges it into
 * the Main and reserve stacks. loadTheoryBundle lets the user pick a file, loadTxtThryBundle reads
 * and parses both, integrateBundle finds the theory's place and reconciles the two versions, and
 * reportImpact stores the result, asking first when there are conflicts. The steps work on local
 * stacks, and only storeBundle sets those in the state. Each early return therefore leaves the
 * stored stacks as they were, after an alert that gives the reason.
 */
#include "gui/shell/LumvaleFilesBundle.h"

#include <algorithm>

#include "core/Utilities.h"
#include "gui/shell/LumvaleFilesLoad.h"
#include "gui/shell/LumvaleFilesScript.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "persist/Archive.h"
#include "persist/Files.h"
#include "persist/Reader.h"
#include "theories/DocTextParser.h"
#include "theories/TheoryStacks.h"

namespace pel {

std::string conflictListText(const Conflicts& cs) {
    std::string out = "[";
    bool first = true;
    for (const Conflict& c : cs) {
        if (!first) out += ",";
        first = false;
        out += textOf(c);
    }
    return out + "]";
}

std::string bundleReportText(const Conflicts& cs, const List<Impact>& is) {
    std::string out = "CONFLICTS: " + conflictListText(cs) + "\nIMPACT:\n";
    for (const Impact& i : is) {
        // Entries without theorem names get no line. The names are copied and sorted, so the text
        // does not depend on the order they are held in: names q and p under theory A give "A$ :
        // p,q".
        if (i.second.empty()) continue;
        std::vector<std::string> names(i.second.begin(), i.second.end());
        std::sort(names.begin(), names.end());
        out += i.first + "$ : ";
        for (std::size_t k = 0; k < names.size(); ++k) out += (k ? "," : "") + names[k];
        out += "\n";
    }
    return out + "\nDO YOU REALLY WANT TO DO THIS?\n";
}

void notTxtThmBundleFName(const StateCell& c, const StatusHandle& sts, const std::string& path) {
    alert(c, sts, "'" + path + "' is not a uttxt/teoric bundle filename, nothing loaded");
}

void loadTheoryBundle(StateCell& c) {
    // Checked before the dialog opens, so the user is not asked for a file that would then be
    // refused.
    if (getCurrprf(c)) {
        alert(c, getSts(c), loadDuringProofMessage);
        return;
    }
    std::optional<std::string> path = c.dialogs().openFile(FileRequest{
        getTop(c), "Select Theory Bundle (either file)", {bundleTxtThryFiles()}, getCurrFS(c).dir, "", true, true, false});
    if (!path) {
        alert(c, getSts(c), "Theory load : no file selected");
        return;
    }
    if (isUttxt(*path) || isTeoric(*path))
        loadTxtThryBundle(getSts(c), c, *path);
    else
        notTxtThmBundleFName(c, getSts(c), *path);
}

void loadTxtThryBundle(const StatusHandle& sts, StateCell& c, const std::string& path) {
    // Both paths are built from the base, so choosing "Sets.uttxt" or "Sets.teoric" loads the same
    // pair.
    std::string base = stripExt(path);
    TextRead txt = readTextFile(base + std::string(uttxt));
    if (!txt.text) {
        alert(c, sts, "Bad uttxt : " + txt.failure);
        return;
    }
    TheoryStack main = getMstk(c);
    TheoryStack reserve = getRstk(c);
    // The text is parsed against the Main stack as it stands now; the same copy is later handed to
    // integrateBundle for the placement.
    Conv<Theory> r = theoryTextParser(main, stripDir(path), *txt.text);
    if (convFailed(r)) {
        alert(c, sts, "Bad uttxt : " + convMsg(r));
        return;
    }
    TextRead saved = readTextFile(base + std::string(teoric));
    if (!saved.text) {
        alert(c, sts, "Bad teoric : " + saved.failure);
        return;
    }
    Loaded<Theory> l = loadPX(std::move(*saved.text));
    // Both conditions are needed, because *l.v is dereferenced below.
    if (!l.r.ok || !l.v) {
        alert(c, sts, "Bad teoric : " + l.r.msg);
        return;
    }
    integrateBundle(std::get<1>(r), *l.v, main, reserve, sts, c);
}

void integrateBundle(const Theory& textThy, const Theory& savedThy, const TheoryStack& main, const TheoryStack& reserve,
                     const StatusHandle& sts, StateCell& c) {
    if (!usableFileName(textThy.thryName)) {
        alert(c, sts, unusableNameMessage(textThy.thryName));
        return;
    }
    // p holds the proposed stacks, while main and reserve keep the old ones. placed must be
    // checked first, as the steps after it use the proposal.
    Placement p = insertTheory(textThy, main, reserve);
    if (!p.placed) {
        alert(c, sts, "Already have theory called '" + shownToken(textThy.thryName) + "'");
        return;
    }
    if (const std::optional<std::string> m = placementRefusal(p, main)) {
        alert(c, sts, *m);
        return;
    }
    // Works on the reserve stack of the placement, not the one passed in, so what reportImpact
    // stores belongs together with p.main.
    Reconciled rc = reconcileBundle(textThy, savedThy, p.reserve);
    reportImpact(rc.theory, p.main, rc.others, rc.conflicts, rc.impacts, sts, c);
}

namespace {

// Stores the merged theory over the placed text theory; the merged theory
// and every theory whose theorems were demoted are raised to Log.
void storeBundle(const Theory& merged, const TheoryStack& newMain, const TheoryStack& newReserve,
                 const List<Impact>& is, StateCell& c) {
    // The merged theory takes position 0, where the placed text theory stands, and the loop copies
    // the rest from 1: text, B, C becomes merged, B, C.
    std::vector<Theory> m{raiseTheoryMod(merged, ModLevel::Log)};
    for (std::size_t i = 1; i < newMain.size(); ++i) m.push_back(newMain[i]);
    std::vector<Theory> r;
    for (const Theory& t : newReserve) {
        // An impact counts only when it names theorems; a theory listed with none keeps its level.
        bool demoted = false;
        for (const Impact& i : is)
            if (i.first == t.thryName && !i.second.empty()) demoted = true;
        r.push_back(demoted ? raiseTheoryMod(t, ModLevel::Log) : t);
    }
    setMstk(c, TheoryStack(std::move(m)));
    setRstk(c, TheoryStack(std::move(r)));
    setStkMod(c, true);
}

}  // namespace

void reportImpact(const Theory& merged, const TheoryStack& newMain, const TheoryStack& newReserve, const Conflicts& cs,
                  const List<Impact>& is, const StatusHandle& sts, StateCell& c) {
    // Conflicts alone decide whether the user is asked; impacts without a conflict are stored with
    // no question.
    if (cs.empty()) {
        storeBundle(merged, newMain, newReserve, is, c);
        note(sts, "Bundle loaded, no conflicts");
        getTop(c).refresh();
        return;
    }
    // Printed before the question, so the console shows the conflicts and impacts whatever the
    // answer is.
    toConsole("CONF:" + conflictListText(cs));
    toConsole("IMPACT:" + impactListText(is));
    bool yes = c.dialogs().askYesNo(YesNoRequest{getTop(c), "Law Conflict", bundleReportText(cs, is), false});
    if (!yes) {
        alert(c, sts, "Law conflicts, Bundle declined");
        return;
    }
    storeBundle(merged, newMain, newReserve, is, c);
    alert(c, sts, "Bundle loaded, DESPITE CONFLICTS");
    getTop(c).refresh();
}

}  // namespace pel
