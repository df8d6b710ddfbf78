/*
 * Handles the conjectures of a theory window: adding typed ones or ones read from a file, deleting
 * them, and starting a proof of one or of its negation. The mouse handlers find the row under the
 * pointer; a right click offers the commands in a popup menu, a double click starts the proof at
 * once. Commands that change a theory put their questions first, then look the theory up by name,
 * edit a copy, store it at level Log and repaint the conjectures page.
 */
#include "gui/theory_window/TheoryWindowConj.h"

#include <algorithm>
#include <vector>

#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/theory_window/TheoryWindowLabels.h"
#include "gui/theory_window/TheoryWindowMenus.h"
#include "gui/theory_window/TheoryWindowPages.h"
#include "gui/theory_window/TheoryWindowProofLinks.h"
#include "gui/theory_window/TheoryWindowEntryFile.h"
#include "persist/Archive.h"
#include "persist/Files.h"
#include "theories/TextParsers.h"

namespace pel {

// ---- Stacks -----------------------------------------------------------------------------------

std::pair<TheoryStack, TheoryStack> settop(std::string_view name, const TheoryStack& passed, const TheoryStack& walk) {
    // passed grows at its front: keep it reversed in a vector and turn it
    // round once at the end.
    std::vector<Theory> pushed(passed.begin(), passed.end());
    std::reverse(pushed.begin(), pushed.end());
    const std::size_t n = walk.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The walk stops at the named theory or, failing that, at the last one, so an unknown name
        // still gives a non-empty main stack. From A, B, C, the name B gives main B, C and passed
        // A; an unknown name gives main C and passed B, A.
        if (i + 1 == n || walk[i].thryName == name) {
            std::vector<Theory> main(walk.begin() + static_cast<std::ptrdiff_t>(i), walk.end());
            return {TheoryStack(std::move(main)), TheoryStack(std::vector<Theory>(pushed.rbegin(), pushed.rend()))};
        }
        pushed.push_back(walk[i]);
    }
    // Reached only when the walk is empty.
    return {TheoryStack(), passed};
}

void setTheoryAsTop(std::string_view name, StateCell& c) {
    const TheorySpace ts = getTheories(c);
    std::vector<Theory> walk(ts.reserveStack.begin(), ts.reserveStack.end());
    // The reserve stack has the theory nearest the main stack at its front, so reversing it
    // restores one continuous order. Reserve B, A and main C, D become A, B, C, D; asking for B
    // then leaves main B, C, D and reserve A.
    std::reverse(walk.begin(), walk.end());
    walk.insert(walk.end(), ts.mainStack.begin(), ts.mainStack.end());
    auto [main, reserve] = settop(name, TheoryStack(), TheoryStack(std::move(walk)));
    // The stacks are marked modified even when the named theory was on top already.
    setTheories(c, TheorySpace{std::move(main), std::move(reserve), true});
}

// ---- Names and goals --------------------------------------------------------------------------

bool badCJname(const Theory& t, std::string_view name) {
    return name.empty() || tlookup(t.conjectures, name).has_value();
}

bool badConjName(const Theory& t, std::string_view name) {
    // Besides being new and non-empty, a name must be one that guardedPath accepts as part of a
    // path.
    return badCJname(t, name) || !guardedPath("", name, "").path.has_value();
}

std::pair<std::string, Law> refutationGoal(const std::string& name, const Law& conj) {
    // Only the predicate is negated; the second part of the law is carried over as it is. A
    // conjecture "c" is refuted by proving "c-NOT!".
    return {name + "-NOT!", Law{Pred::Not{conj.first}, conj.second}};
}

// ---- Commands ---------------------------------------------------------------------------------

void setupConjProof(const std::string& thname, const std::string& cname, const Law& conj, const StatusHandle& sts,
                    StateCell& c) {
    // Tested before anything else, so a refused start leaves the stacks in the order they had.
    if (getCurrprf(c)) {
        alert(c, sts, "Must end current proof before starting another");
        return;
    }
    setTheoryAsTop(thname, c);
    twMakePLT(cname, c);
    twStartProof(thname, cname, conj.first, conj.second, c);
}

namespace {
// Enters the parsed conjecture into the theory as it stands now.
void enterConj(const std::string& thname, const std::string& name, const TW& w, StateCell& c, const Conv<Law>& parsed,
               const std::string& failurePrefix) {
    // A parse that failed holds its message in place of a law; the theory is then left untouched.
    if (const auto* msg = std::get_if<std::string>(&parsed)) {
        alert(c, w.twSts, failurePrefix + *msg);
        return;
    }
    const Law& law = std::get<Law>(parsed);
    // Looked up here, after the dialogs have closed, so that the edit is made to the current
    // theory and not to a copy from before them.
    std::optional<Theory> t = doTheoryLookup(thname, c);
    if (!t) {
        scream(c, w.twSts, "newConj' with dud thname " + thname);
        return;
    }
    Theory changed = *t;
    changed.conjectures = addConjecture(name, law, *t);
    doTheoryUpdate(thname, raiseTheoryMod(changed, ModLevel::Log), c);
    thTabRepaint(w, conjecturesLbl());
    note(w.twSts, "New Conjecture '" + name + "' added");
}

// The name dialog and the name rule; none when refused (alerted).
std::optional<std::string> askConjName(const std::string& thname, const TW& w, StateCell& c) {
    const std::optional<Theory> t = doTheoryLookup(thname, c);
    if (!t) {
        scream(c, w.twSts, "newConj' with dud thname " + thname);
        return std::nullopt;
    }
    // A dismissed dialog counts as an empty name, which badCJname refuses, so cancelling also ends
    // in the alert below.
    const std::string name = c.dialogs().enterText(TextRequest{w.twFrame, "Conjecture Name", "Name", "", std::nullopt})
                                 .value_or("");
    // The theory may have changed while the dialog was up: judge the name
    // against it as it is now.
    const std::optional<Theory> now = doTheoryLookup(thname, c);
    // If the theory has gone meanwhile, the name is judged against the earlier copy; enterConj
    // then finds no theory and reports it.
    if (badConjName(now ? *now : *t, name)) {
        alert(c, w.twSts, "Can't use name : '" + name + "'");
        return std::nullopt;
    }
    return name;
}
}  // namespace

void newConj(const std::string& thname, StateCell& c) {
    if (auto w = tlookup(getThryFrames(c), thname)) return newConjPrime(thname, *w, c);
    scream(c, getSts(c), "newConj with dud thname " + thname);
}

void newConjPrime(const std::string& thname, const TW& w, StateCell& c) {
    const std::optional<std::string> name = askConjName(thname, w, c);
    if (!name) return;
    const std::string text = c.dialogs()
                                 .enterText(TextRequest{w.twFrame, "Conjecture Text", "pred [ ,- sidecond;sidecond ]",
                                                        "", std::nullopt})
                                 .value_or("");
    // The identity function makes getAllThings collect the theories themselves. They are fetched
    // after the last dialog, so the text is parsed against the theories as they are then.
    const List<Theory> ths = getAllThings([](const Theory& t) { return t; }, thname, c);
    enterConj(thname, *name, w, c, lawTextParser(ths, "New-Conj", text), "Predicate Parse failed: ");
}

void readConj(const std::string& thname, StateCell& c) {
    if (auto w = tlookup(getThryFrames(c), thname)) return readConjPrime(thname, *w, c);
    scream(c, getSts(c), "readConj with dud thname " + thname);
}

void readConjPrime(const std::string& thname, const TW& w, StateCell& c) {
    const std::optional<std::string> name = askConjName(thname, w, c);
    if (!name) return;
    const std::optional<PickedText> file = pickEntryFile(c, w, "Conjecture Text File", "Conjecture Parse failed: ");
    if (!file) return;
    const List<Theory> ths = getAllThings([](const Theory& t) { return t; }, thname, c);
    // The parser is given the file's path where newConjPrime gives "New-Conj"; from here on typed
    // and loaded conjectures take the same way.
    enterConj(thname, *name, w, c, lawTextParser(ths, file->path, file->text), "Conjecture Parse failed: ");
}

void deleteConj(const std::string& thname, const std::string& cname, const TW& w, StateCell& c) {
    const bool yes =
        c.dialogs().askYesNo(YesNoRequest{w.twFrame, "Delete conj. '" + cname + "' ! Are you sure ?", "Confirm Delete", false});
    if (!yes) return;
    // The lookup follows the answer, so the deletion applies to the theory as it stands once the
    // question is closed.
    const std::optional<Theory> t = doTheoryLookup(thname, c);
    if (!t) {
        scream(c, w.twSts, "deleteConj with dud thname " + thname);
        return;
    }
    Theory changed = *t;
    changed.conjectures = remConjecture(cname, *t);
    doTheoryUpdate(thname, raiseTheoryMod(changed, ModLevel::Log), c);
    thTabRepaint(w, conjecturesLbl());
    note(w.twSts, "Conjecture '" + cname + "' deleted");
}

// ---- Menus and mouse handlers -----------------------------------------------------------------

MenuModel namedConjMenu(const std::string& thname, const std::string& cname, const Law& conj, const TW& w) {
    const auto refuted = refutationGoal(cname, conj);
    // The items capture copies of the names, the law and the window record, so they stay valid
    // after this function returns. Prove and Refute therefore use the law as it was when the menu
    // was built, while the other items look the theory up when they run.
    return MenuModel{
        "Handling Conjecture '" + cname + "'",
        {
            plainItem("Prove", [=](StateCell& c) { setupConjProof(thname, cname, conj, w.twSts, c); }),
            plainItem("Refute",
                      [=](StateCell& c) { setupConjProof(thname, refuted.first, refuted.second, w.twSts, c); }),
            plainItem("Delete", [=](StateCell& c) { deleteConj(thname, cname, w, c); }),
            plainItem("New Conjecture", [=](StateCell& c) { newConj(thname, c); }),
            plainItem("Load Conjecture", [=](StateCell& c) { readConj(thname, c); }),
        }};
}

MenuModel conjGenMenu(const std::string& thname) {
    return MenuModel{"Conjecture Handling",
                     {
                         plainItem("New Conjecture", [=](StateCell& c) { newConj(thname, c); }),
                         plainItem("Load Conjecture", [=](StateCell& c) { readConj(thname, c); }),
                     }};
}

void buildNamedConjMenu(const std::string& thname, const std::string& cname, const Law& conj, const TW& w,
                        StateCell& c, Point p) {
    // runPopupMenu returns only after the chosen action has run, so the repaint below shows its
    // outcome; it is done for a dismissed menu too.
    runPopupMenu(c, w.twFrame, p, namedConjMenu(thname, cname, conj, w));
    thTabRepaint(w, conjecturesLbl());
}

void buildConjGenMenu(const std::string& thname, const TW& w, StateCell& c, Point p) {
    runPopupMenu(c, w.twFrame, p, conjGenMenu(thname));
    thTabRepaint(w, conjecturesLbl());
}

void buildConjRhtClickMenu(const std::string& thname, const TW& w, StateCell& c, Point p) {
    const RowHit<Law> row = handleConjClick(thname, c, p);
    // A hit carries the conjecture's name and law; a click that hits no row gets the general menu,
    // which has nothing to prove or delete.
    if (row.hit) return buildNamedConjMenu(thname, row.hit->first, row.hit->second, w, c, p);
    buildConjGenMenu(thname, w, c, p);
}

void handleConjDblClick(const std::string& thname, StateCell& c, Point p) {
    const RowHit<Law> row = handleConjClick(thname, c, p);
    // Does what the menu's Prove item does, but takes the status handle from the row result, as no
    // window record is looked up here. Without a hit no proof is started.
    if (row.hit) setupConjProof(thname, row.hit->first, row.hit->second, row.sts, c);
}

void handleConjRhtClick(const std::string& thname, StateCell& c, Point p) {
    if (auto w = tlookup(getThryFrames(c), thname)) return buildConjRhtClickMenu(thname, *w, c, p);
    scream(c, getSts(c), "handleConjRhtClick with dud thname " + thname);
}

}  // namespace pel
