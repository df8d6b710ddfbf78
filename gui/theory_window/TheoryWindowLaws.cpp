/*
 * Runs the right-click path of the Laws page and the entry of new laws. A click is resolved to a
 * row or to the background, which picks the menu; the menu's actions call back into the functions
 * here with the theory's name. Functions taking a name find the window record and hand over to
 * their Prime partners, or report an unknown name. Both ways of adding a law ask for a name first,
 * then obtain and parse the text, and end in one shared step that updates the stored theory. The
 * theory is looked up again after each dialog instead of being carried across it.
 */
#include "gui/theory_window/TheoryWindowLaws.h"

#include <iostream>

#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/theory_window/TheoryWindowLabels.h"
#include "gui/theory_window/TheoryWindowMenus.h"
#include "gui/theory_window/TheoryWindowPages.h"
#include "gui/theory_window/TheoryWindowProofLinks.h"
#include "gui/theory_window/TheoryWindowEntryFile.h"
#include "persist/Archive.h"
#include "persist/Files.h"
#include "syntax/Print.h"
#include "theories/TextParsers.h"

namespace pel {

bool badLWname(const Theory& t, std::string_view name) {
    if (name.empty()) return true;
    for (const NamedLaw& l : t.laws)
        if (l.first == name) return true;
    return false;
}

// The actions capture the theory's name by value, because they run after this function has
// returned and its reference parameter may be gone.
MenuModel lawGenMenu(const std::string& thname) {
    return MenuModel{"Laws for  \u00AB" + thname + "\u00BB",
                     {
                         plainItem("New Law", [=](StateCell& c) { newLaw(thname, c); }),
                         plainItem("Read Law from file", [=](StateCell& c) { readLaw(thname, c); }),
                     }};
}

// The match action keeps copies of the version, name and law as they were when the menu was built,
// so it does not look the law up again when chosen.
MenuModel lawRowMenu(const std::string& thname, std::int32_t version, const std::string& lawName, const Law& law,
                     const TW& w) {
    return MenuModel{
        "Law \u00AB" + thname + "$" + lawName + "\u00BB",
        {
            plainItem("Match against proof focus",
                      [=](StateCell& c) { matchLawToProof(thname, version, lawName, law, w.twSts, w.twFrame, c); }),
            plainItem("New Law", [=](StateCell& c) { newLaw(thname, c); }),
            plainItem("Read Law from file", [=](StateCell& c) { readLaw(thname, c); }),
        }};
}

void buildLawRhtClickMenu(const std::string& thname, const TW& w, StateCell& c, Point p) {
    runPopupMenu(c, w.twFrame, p, lawGenMenu(thname));
    // The repaint is asked for whatever was chosen in the menu, even nothing.
    thTabRepaint(w, lawsLbl());
}

void buildLawSelRhtClickMenu(const std::string& thname, std::int32_t version, const std::string& lawName,
                             const Law& law, const TW& w, StateCell& c, Point p) {
    runPopupMenu(c, w.twFrame, p, lawRowMenu(thname, version, lawName, law, w));
    thTabRepaint(w, lawsLbl());
}

void handleLawRhtClick(const std::string& thname, StateCell& c, Point p) {
    std::cout << "Got Law Right CLick at " << p.x << "," << p.y << std::endl;
    // The window is found by the theory's name among the open theory frames; without one there is
    // no record to give the menu a parent, so the failure goes to the main status field.
    if (auto w = tlookup(getThryFrames(c), thname)) return handleLawRhtClickPrime(thname, *w, c, p);
    scream(c, getSts(c), "handleLawRhtClick with dud thname " + thname);
}

void handleLawRhtClickPrime(const std::string& thname, const TW& w, StateCell& c, Point p) {
    const LawClick row = handleLawClick(thname, c, p);
    // A hit carries the version, name and law found in the theory at this moment, and these go
    // into the row menu. A click on the title, on padding or below the table has no hit and gets
    // the background menu.
    if (row.hit) return buildLawSelRhtClickMenu(thname, row.hit->version, row.hit->name, row.hit->law, w, c, p);
    buildLawRhtClickMenu(thname, w, c, p);
}

namespace {
// The name dialog and the name rule; none when refused.
std::optional<std::string> askLawName(const std::string& thname, const TW& w, StateCell& c) {
    // Checked before the dialog opens, so that no name is asked for when the theory is not there
    // to receive a law.
    if (!doTheoryLookup(thname, c)) {
        scream(c, w.twSts, "newLaw' with dud thname " + thname);
        return std::nullopt;
    }
    // A dialog that gives no text counts as an empty name, which badLWname refuses, so it ends in
    // the same alert as a name already taken.
    const std::string name =
        c.dialogs().enterText(TextRequest{w.twFrame, "Law Name", "Name", "", std::nullopt}).value_or("");
    // Looked up again because the theory may have changed while the dialog was open; the name is
    // tested against the law list as it is now.
    const std::optional<Theory> now = doTheoryLookup(thname, c);
    if (!now) {
        scream(c, w.twSts, "newLaw' with dud thname " + thname);
        return std::nullopt;
    }
    if (badLWname(*now, name)) {
        alert(c, w.twSts, "Can't use name : '" + name + "'");
        return std::nullopt;
    }
    return name;
}

// Puts the parsed law at the head of the theory's law list as it stands now.
void enterLaw(const std::string& thname, const std::string& name, const TW& w, StateCell& c, const Conv<Law>& parsed,
              const std::string& failurePrefix) {
    // The parser's result holds either a law or a message; a message is shown after the caller's
    // prefix and the theory stays untouched.
    if (const auto* msg = std::get_if<std::string>(&parsed)) {
        alert(c, w.twSts, failurePrefix + *msg);
        return;
    }
    // The law's text was obtained after the name check, so the theory is read once more. Building
    // on the earlier value would drop changes stored in between.
    const std::optional<Theory> t = doTheoryLookup(thname, c);
    if (!t) {
        scream(c, w.twSts, "newLaw' with dud thname " + thname);
        return;
    }
    Theory changed = *t;
    // The list is rebuilt with the new law in front: laws a, b and a new n become n, a, b.
    std::vector<NamedLaw> laws;
    laws.reserve(t->laws.size() + 1);
    laws.emplace_back(name, std::get<Law>(parsed));
    laws.insert(laws.end(), t->laws.begin(), t->laws.end());
    changed.laws = LawTable(std::move(laws));
    // The update must come before the repaint request, since the page draws its picture from the
    // stored theory.
    doTheoryUpdate(thname, raiseTheoryMod(changed, ModLevel::Log), c);
    note(w.twSts, "New Law '" + name + "' added");
    thTabRepaint(w, lawsLbl());
}
}  // namespace

void newLaw(const std::string& thname, StateCell& c) {
    if (auto w = tlookup(getThryFrames(c), thname)) return newLawPrime(thname, *w, c);
    scream(c, getSts(c), "newLaw with dud thname " + thname);
}

void newLawPrime(const std::string& thname, const TW& w, StateCell& c) {
    const std::optional<std::string> name = askLawName(thname, w, c);
    if (!name) return;
    // A dialog that gives no text passes an empty string to the parser, whose result decides what
    // happens.
    const std::string text =
        c.dialogs()
            .enterText(TextRequest{w.twFrame, "Law Text", "pred [ ,- sidecond;sidecond ]", "", std::nullopt})
            .value_or("");
    // The theories are gathered after the dialog has closed, so the parser works with their
    // present state.
    const List<Theory> ths = getAllThings([](const Theory& t) { return t; }, thname, c);
    enterLaw(thname, *name, w, c, lawTextParser(ths, "New-Law", text), "Predicate Parse failed: ");
}

void readLaw(const std::string& thname, StateCell& c) {
    if (auto w = tlookup(getThryFrames(c), thname)) return readLawPrime(thname, *w, c);
    scream(c, getSts(c), "loadLaw with dud thname " + thname);
}

void readLawPrime(const std::string& thname, const TW& w, StateCell& c) {
    const std::optional<std::string> name = askLawName(thname, w, c);
    if (!name) return;
    const std::optional<PickedText> file = pickEntryFile(c, w, "Law Text File", "Law Parse failed: ");
    if (!file) return;
    const List<Theory> ths = getAllThings([](const Theory& t) { return t; }, thname, c);
    enterLaw(thname, *name, w, c, lawTextParser(ths, file->path, file->text), "Law Parse failed: ");
}

// The two unnamed handles are accepted but not used; messages go to the status handle fetched from
// the state.
void matchLawToProof(const std::string& thname, std::int32_t version, const std::string& lawName, const Law& law,
                     const StatusHandle&, const WindowHandle&, StateCell& c) {
    // With no proof in progress the matcher only notes the law's name and
    // leaves the proof state as it is.
    const StatusHandle top = getSts(c);
    twMatchLawAgainstGoal(thname, version, lawName, law, top, getMstk(c), c);
    getGWin(c).refresh();
    getMWin(c).refresh();
}

std::optional<Pred> predDialog(const WindowHandle& parent, StateCell& c) {
    c.dialogs().inform(MessageRequest{parent, "Build Predicate", "Ok"});
    return Pred(Pred::Pvar{"Nonsense"});
}

void buildNewConj(StateCell& c) {
    const std::optional<Pred> p = predDialog(getMWin(c), c);
    const StatusHandle sts = getPrfSts(c);
    if (!p) {
        alert(c, sts, "no conjecture given");
        return;
    }
    alert(c, sts, "Got: ( " + predText(*p) + " ), but new Conjecture N.Y.f.I.");
}

}  // namespace pel
