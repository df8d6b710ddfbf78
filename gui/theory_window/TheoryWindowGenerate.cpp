#include "gui/theory_window/TheoryWindowGenerate.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "gui/state/FileWrite.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/state/TheoryWindows.h"
#include "gui/theory_window/TheoryWindowGenerateAbove.h"
#include "gui/theory_window/TheoryWindowGenerateCheck.h"
#include "persist/Archive.h"
#include "persist/Files.h"
#include "persist/Reader.h"
#include "persist/Writers.h"
#include "theories/DocTextParser.h"
#include "theories/QualNames.h"

namespace pel {

namespace {

constexpr std::int32_t kTopVersion = std::numeric_limits<std::int32_t>::max();

// The version a theory is saved at (an upgrade raises it by one).
std::int32_t savedVersion(const Theory& t) {
    return t.modified == ModLevel::Upgrade && t.thrySeqNo < kTopVersion ? t.thrySeqNo + 1 : t.thrySeqNo;
}

Theory asSaved(const Theory& t) {
    Theory s = t;
    s.thrySeqNo = savedVersion(t);
    s.modified = ModLevel::Transient;
    return s;
}

// The user's copy that the built-in would replace: the loaded theory, or
// the file space's file (read as a theory, or not).
struct HeldCopy {
    bool loaded = false;
    std::optional<Theory> theory;  // none: the file does not read as a theory
    std::string text;              // what is kept in History
    std::string unreadable;        // why the file does not read as a theory
    std::string cannotRead;        // why it cannot be read at all (so not kept)
};

// The copy in the way of t, when one holds anything t lacks, or a file that
// cannot be read at all (a folder, no permission).
std::optional<HeldCopy> heldCopy(const Theory& t, const std::string& path, const StateCell& c) {
    if (const std::optional<Theory> loaded = doTheoryLookup(t.thryName, c)) {
        if (!sameTheoryContent(*loaded, t)) return HeldCopy{true, loaded, dumpPX(asSaved(*loaded)), {}, {}};
    }
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
    TextRead file = readTextFile(path);
    if (!file.text) return HeldCopy{false, std::nullopt, {}, {}, file.failure};
    Loaded<Theory> l = loadPX(*file.text);
    if (!l.r.ok || !l.v) return HeldCopy{false, std::nullopt, std::move(*file.text), l.r.msg, {}};
    if (sameTheoryContent(*l.v, t)) return std::nullopt;
    return HeldCopy{false, l.v, std::move(*file.text), {}, {}};
}

// Where in History the copy's text is kept: "<stem>.teoric", else
// "<stem>~1.teoric", "~2", ...: the first that is absent or holds that text.
GuardedPath keepPath(const std::string& dir, const std::string& stem, const std::string& text) {
    const std::string hist = dir.empty() ? std::string(histFolder) : dir + "/" + std::string(histFolder);
    for (int k = 0; k < 1000; ++k) {
        GuardedPath p = guardedPath(hist, k == 0 ? stem : stem + "~" + std::to_string(k), teoric);
        if (!p.path) return p;
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(*p.path, ec))) return p;
        if (readTextFile(*p.path).text == text) return p;
    }
    return GuardedPath{std::nullopt, "no free name for the kept copy of \"" + stem + "\" in " + hist};
}

// The kept copy's name in History: the theory's name with the copy's
// version; the bare name for a file that does not read as a theory.
std::string keptStem(const std::string& name, const HeldCopy& h) {
    return h.theory ? ctxtEntryFullName(name, asSaved(*h.theory).thrySeqNo) : name;
}

// The question: what the copy holds beyond the built-in, and where it is kept.
std::string question(const Theory& t, const HeldCopy& h, const std::string& keptAs, const DemotedAbove& d) {
    std::string what;
    if (!h.theory)
        what = "The file space's " + t.thryName + ".teoric does not read as a theory (" + h.unreadable + ").";
    else if (h.theory->thryName != t.thryName)
        what = "The file space's " + t.thryName + ".teoric holds the theory '" + h.theory->thryName + "'.";
    else
        what = std::string(h.loaded ? "The loaded " : "The file space's ") + t.thryName + " holds " +
               extrasText(theoryExtras(*h.theory, t)) + " beyond the built-in " + t.thryName + ".";
    what += demotedAboveText(d);
    return what + "\n\nReplace it with the built-in " + t.thryName + "?" +
           (h.loaded ? " The loaded theory is replaced as well." : "") + "\nThe current copy is kept as " +
           std::string(histFolder) + "/" + keptAs + ".";
}

// Says it on the proof window's status field and on the main window's.
void tellBoth(StateCell& c, const std::string& msg, bool warn) {
    const StatusHandle prf = getPrfSts(c);
    const StatusHandle top = getSts(c);
    if (warn)
        alert(c, prf, msg);
    else
        note(prf, msg);
    if (top == prf) return;
    if (warn)
        alert(c, top, msg);
    else
        note(top, msg);
}

// The loaded theory of that name becomes the theory as written.
void followFile(const Theory& written, StateCell& c) {
    if (!doTheoryLookup(written.thryName, c)) return;
    doTheoryUpdate(written.thryName, written, c);
    getTop(c).refresh();
    followTheoryWindows(c);
    if (std::optional<TW> tw = tlookup(getThryFrames(c), written.thryName)) tw->twFrame.refresh();
}

// The refusal of the built-in in the place of the loaded theory of its
// name, over the stacks as the Reserve comes back onto the Main stack (each
// Reserve theory above the Main top, the Reserve top lowest).
std::optional<std::string> placedRefusal(const Theory& t, const StateCell& c) {
    const TheorySpace& stacks = getTheories(c);
    std::vector<Theory> all = stacks.reserveStack.toVector();
    std::reverse(all.begin(), all.end());
    all.insert(all.end(), stacks.mainStack.begin(), stacks.mainStack.end());
    for (std::size_t k = 0; k < all.size(); ++k)
        if (all[k].thryName == t.thryName) return replacementRefusal(TheoryStack(std::move(all)), k, t);
    return std::nullopt;
}

}  // namespace

void genProofCtxt(const Theory& t, StateCell& c) {
    const StatusHandle sts = getPrfSts(c);
    const std::string dir = getCurrFS(c).dir;
    const GuardedPath target = guardedPath(dir, t.thryName, teoric);
    Theory written = t;
    std::string keptNote;  // where the replaced copy went
    DemotedAbove demoted;  // what the theories above the loaded copy lose
    if (const std::optional<HeldCopy> held = target.path ? heldCopy(t, *target.path, c) : std::nullopt) {
        if (!held->cannotRead.empty()) {
            tellBoth(c, "Proof-Context '" + t.thryName + "' not exported: " + held->cannotRead, true);
            return;
        }
        if (held->loaded && getCurrprf(c)) {
            tellBoth(c,
                     "Proof-Context '" + t.thryName +
                         "' not replaced: it is loaded and holds work beyond the built-in, and a proof is in progress",
                     true);
            return;
        }
        if (held->loaded)
            if (const std::optional<std::string> refused = placedRefusal(t, c)) {
                tellBoth(c, "Proof-Context '" + t.thryName + "' not replaced: " + *refused, true);
                return;
            }
        const GuardedPath keep = keepPath(dir, keptStem(t.thryName, *held), held->text);
        if (!keep.path) {
            tellBoth(c, "Proof-Context '" + t.thryName + "' not exported: " + keep.refusal, true);
            return;
        }
        const std::string keptAs = std::filesystem::path(*keep.path).filename().string();
        if (held->loaded && held->theory) demoted = demotedAbove(t, *held->theory, c);
        YesNoRequest q{getFrame(c), "Generate Proof Context", question(t, *held, keptAs, demoted), false};
        if (!c.dialogs().askYesNo(q)) {
            tellBoth(c, "Proof-Context '" + t.thryName + "' kept: not replaced by the built-in.", false);
            return;
        }
        if (std::optional<WriteFailure> f = writeWholeFile(*keep.path, held->text)) {
            tellBoth(c,
                     "Proof-Context '" + t.thryName + "' not exported: the current copy cannot be kept: " + f->path +
                         ": " + f->reason,
                     true);
            return;
        }
        keptNote = " The previous copy is kept as " + std::string(histFolder) + "/" + keptAs + ".";
        // The built-in comes after the kept version, so its History copy is another file.
        if (held->theory) {
            const std::int32_t kept = asSaved(*held->theory).thrySeqNo;
            if (kept < kTopVersion && savedVersion(t) <= kept) {
                written.thrySeqNo = kept + 1;
                written.modified = ModLevel::Transient;
            }
        }
    }
    const ArchiveResult r = archiveProofContext(dir, written);
    if (r.saved) {
        const std::string exported =
            "Proof-Context '" + r.saved->thryName + "$" + std::to_string(r.saved->thrySeqNo) + "' exported.";
        // A replacement answers the question on both windows, as a No does.
        if (keptNote.empty())
            note(sts, exported);
        else
            tellBoth(c, exported + keptNote, false);
        storeDemotedAbove(demoted, c);
        followFile(*r.saved, c);
        return;
    }
    tellBoth(c, "Proof-Context '" + t.thryName + "' not exported: " + r.failure, true);
}

void genProofCtxts(const List<Theory>& ts, StateCell& c) {
    for (const Theory& t : ts) genProofCtxt(t, c);
}

}  // namespace pel
