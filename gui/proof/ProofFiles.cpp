/*
 * Writes proofs to files and brings them back, and writes proof scripts as plain text or LaTeX.
 * Saving the unfinished proof and exporting one share the format built by proofFileText, a proof
 * bundled with theories. Loading and importing both pass the bundle through restore, which
 * computes a new theory space and proof without touching the state, and their callers install the
 * result only when it carries no refusal. The scripts are output only and are not read back here.
 * The commands report through a status handle, whereas saveActiveProof and loadActiveProof hand
 * their message back to the caller.
 */
#include "gui/proof/ProofFiles.h"

#include <filesystem>
#include <vector>

#include "gui/state/ExportStyle.h"
#include "gui/state/FileWrite.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/proof/ProofCommandStart.h"
#include "gui/proof/ProofLifecycle.h"
#include "latex/export/PrettyProof.h"
#include "persist/FileRead.h"
#include "persist/Files.h"
#include "persist/Reader.h"
#include "persist/Writers.h"
#include "theories/ProofOrigin.h"
#include "theories/ProofScripts.h"
#include "theories/Proofs.h"
#include "theories/QualNames.h"

namespace pel {

// Sends a theory through the writer and the reader, giving it the form it would have after being
// saved. restore passes this function to originMismatch, where current theories are set against
// records that came from a file. If the text cannot be read back, the theory is returned
// unchanged.
Theory asSaved(const Theory& t) {
    Loaded<Theory> back = loadPX(dumpPX(t));
    return back.v ? *back.v : t;
}

namespace {

// The unfinished-proof file of directory dir.
std::string activeProofPath(const std::string& dir) {
    // "d" and "d/" lead to the same path. An empty dir would give the bare file name, relative to
    // the working directory, so the load and save functions return before calling this with one.
    std::string p = dir;
    if (!p.empty() && p.back() != '/') p.push_back('/');
    return p + proofFileName();
}

std::string writeFailureText(const WriteFailure& f) { return "Unable to write " + f.path + ": " + f.reason; }

// The proof brought in with its saved theories: the theories it needs (its
// own theory, those its steps cite and those it was made with) moved onto
// the Main stack, its own theories on top of them (only proof-local and
// hypothesis theories are taken from the saved list), and the proof
// re-checked and made live. A proof whose theories are not all there as it
// was made with is refused (refusal), and nothing moves.
struct Restored {
    // When this is set, space and proof are left at their defaults and must not be used.
    std::optional<std::string> refusal;
    TheorySpace space;
    Proof proof;
};

// Each check needs the result of the step before it: the theories are placed first, then compared
// with the records, then the proof's own names are tested against the stack. The caller's space is
// only read, so returning at any check undoes nothing.
Restored restore(const Proof& p, const TheoryStack& saved, const TheorySpace& ts) {
    Restored r;
    const TheoryStack records = recordedTheories(saved);
    // The recorded names go along to setProofTheories so that a theory the proof was made with is
    // also brought over when no step cites it.
    List<std::string> alsoNeeded;
    for (const Theory& t : records) alsoNeeded = cons(t.thryName, alsoNeeded);
    const ProofTheories placed = setProofTheories(p, ts, alsoNeeded);
    if (!placed.allPresent) {
        r.refusal = originMismatchText(OriginMismatch{OriginMismatch::Kind::Missing, placed.missing});
        return r;
    }
    // The comparison is made with the Main stack as it stands after placing, so theories just
    // brought over are covered too.
    if (const std::optional<OriginMismatch> m = originMismatch(p, records, placed.space.mainStack, asSaved)) {
        r.refusal = originMismatchText(*m);
        return r;
    }
    const TheoryStack& m = placed.space.mainStack;
    if (const std::optional<NameInUse> n = ownNameInUse(placed.proof, keepProofTheories(saved), m)) {
        r.refusal = nameInUseText(*n);
        return r;
    }
    const TheoryStack own = fixSpecialTheories(m, placed.proof, keepProofTheories(saved));
    // The front of the list is the top of the stack, so the proof's own theories must be copied in
    // before the rest.
    std::vector<Theory> main(own.begin(), own.end());
    main.insert(main.end(), m.begin(), m.end());
    r.space = TheorySpace{TheoryStack(std::move(main)), placed.space.reserveStack, placed.space.stkModified};
    r.proof = makeLive(placed.proof);
    return r;
}

// The proof with its own theories and the records of the theories below
// them on the Main stack m.
std::string proofFileText(const Proof& p, const TheoryStack& m) {
    // The proof's own theories are saved as they are, the ones below them as the records made by
    // madeWith. dropProofTheories keeps the first group out of the second, and restore separates
    // the two again with keepProofTheories and recordedTheories.
    std::vector<Theory> saved;
    for (const Theory& t : proofTheoriesOnTop(m)) saved.push_back(t);
    for (const Theory& t : madeWith(dropProofTheories(m))) saved.push_back(t);
    return dumpPLT(ProofBundle{p, TheoryStack(std::move(saved))});
}

// A copy of a refused unfinished-proof file beside it, so that the next
// save, which writes the file anew, loses nothing: the first of
// "_ACALAI-kept.cruthu", "_ACALAI-kept-2.cruthu", ... that is free or already
// holds the same text. The copy's path, or none when none could be written.
std::optional<std::string> keepRefused(const std::string& dir, const std::string& text) {
    const std::string base = activeProofPath(dir);
    // This relies on proofFileName() ending in the cruthu extension, whose length is cut off so
    // that "-kept" can go in front of it.
    const std::string stem = base.substr(0, base.size() - std::string(cruthu).size());
    for (int i = 1; i < 100; ++i) {
        const std::string path = stem + "-kept" + (i == 1 ? "" : "-" + std::to_string(i)) + std::string(cruthu);
        const TextRead there = readTextFile(path);
        // Refusing the same file again finds the earlier copy and answers its path, so repeated
        // loads do not pile up copies.
        if (there.text && *there.text == text) return path;
        std::error_code ec;
        // A name is passed over when its file holds other text, exists but cannot be read, or
        // cannot even be checked; no existing file is overwritten by the copy.
        if (there.text || std::filesystem::exists(path, ec) || ec) continue;
        // A value from writeWholeFile means failure. The search then ends without trying further
        // names.
        if (writeWholeFile(path, text)) return std::nullopt;
        return path;
    }
    return std::nullopt;
}

// The overwrite prompt is switched on for each save dialog because writeOrAlert does not look for
// an existing file before it writes. The script writers ask for changeDir, exportProof does not.
FileRequest saveRequest(const WindowHandle& parent, const std::string& title, std::vector<FileFilter> filters,
                        const std::string& dir, bool changeDir) {
    FileRequest q;
    q.parent = parent;
    q.message = title;
    q.filters = std::move(filters);
    q.directory = dir;
    q.name = "";
    q.changeDir = changeDir;
    q.overwritePrompt = true;
    return q;
}

// Writes text to path; on failure alerts on f and answers false.
bool writeOrAlert(StateCell& c, const StatusHandle& f, const std::string& path, const std::string& text) {
    if (std::optional<WriteFailure> w = writeWholeFile(path, text)) {
        alert(c, f, writeFailureText(*w));
        return false;
    }
    return true;
}

}  // namespace

// ---- The unfinished-proof file -------------------------------------------------------------------

std::optional<std::string> saveActiveProof(StateCell& c) {
    // Answers nothing on success and the text to report on failure.
    const std::optional<Proof> p = getCurrprf(c);
    const TheoryStack m = getMstk(c);
    const FileSpace fs = getCurrFS(c);
    if (fs.dir.empty()) return "Unable (no file space) to save the unfinished proof " + proofFileName();
    // Without a current proof an empty file is written. This replaces a proof saved earlier, which
    // would otherwise come back at the next load; loadActiveProof reads the empty file as "no
    // active proof".
    const std::string text = p ? proofFileText(*p, m) : std::string();
    if (std::optional<WriteFailure> w = writeWholeFile(activeProofPath(fs.dir), text)) return writeFailureText(*w);
    return std::nullopt;
}

// The workspace comes back unchanged with each message except the last, so a caller can install
// the result without looking at the text.
std::pair<Workspace, std::string> loadActiveProof(const std::string& dir, const Workspace& w) {
    if (dir.empty()) return {w, "no active proof found"};
    const TextRead file = readTextFile(activeProofPath(dir));
    if (!file.text) return {w, "no active proof found"};
    if (file.text->empty()) return {w, "no active proof"};
    Loaded<ProofBundle> loaded = loadPLT(*file.text);
    if (!loaded.r.ok || !loaded.v) return {w, "No active proof: " + loaded.r.msg};
    const Restored r = restore(loaded.v->first, loaded.v->second, w.theories);
    if (r.refusal) {
        // The copy is made at once, because the next saveActiveProof writes over this same path.
        const std::optional<std::string> kept = keepRefused(dir, *file.text);
        return {w, "Active proof not restored, " + *r.refusal +
                       (kept ? " (kept in " + *kept + ")" : " (not copied: " + activeProofPath(dir) + " is overwritten by the next save)")};
    }
    Workspace nw = w;
    // Theories and proof come from the same restore and must be replaced together, as the proof
    // depends on the stack built for it.
    nw.theories = r.space;
    nw.currProof = r.proof;
    return {nw, "Active Proof Loaded"};
}

// ---- Proof import -------------------------------------------------------------------------------------

void importProof(StateCell& c) {
    const StatusHandle sts = getSts(c);
    // Tested before the dialog opens, since an import would replace the current proof.
    if (getCurrprf(c)) {
        alert(c, sts, "Cannot load proof while one is currently active");
        return;
    }
    const TheorySpace space = getTheories(c);
    FileRequest q;
    q.parent = getTop(c);
    q.message = "Import Proof";
    q.filters = {proofFiles(), anyFiles()};
    q.directory = getCurrFS(c).dir;
    q.name = "";
    q.changeDir = false;
    q.readOnly = true;
    const std::optional<std::string> path = c.dialogs().openFile(q);
    if (!path) {
        alert(c, sts, "Proof import aborted: no file selected");
        return;
    }
    const TextRead file = readTextFile(*path);
    if (!file.text) {
        alert(c, sts, "Proof import failed :" + file.failure);
        return;
    }
    Loaded<ProofBundle> loaded = loadPLT(*file.text);
    if (!loaded.r.ok || !loaded.v) {
        alert(c, sts, "Proof import failed :" + loaded.r.msg);
        return;
    }
    const Restored r = restore(loaded.v->first, loaded.v->second, space);
    if (r.refusal) {
        alert(c, sts, "Proof import refused, " + *r.refusal + " (" + *path + " is kept)");
        return;
    }
    // Nothing in the state has changed up to here, so each return above leaves it as it was. The
    // theories go in before the proof, so that the proof does not become current over stacks that
    // lack what it needs.
    setTheories(c, r.space);
    // The match list starts empty, as matches found earlier do not belong to the imported proof.
    setAndCheckProofState(c, r.proof, List<RankedMatch>{});
    // A proof that was already complete has just been recorded: no window.
    if (const std::optional<Proof> cur = getCurrprf(c)) activateProofWindow(c, cur->thname + qualSep + cur->pname);
    note(sts, "Proof imported from " + *path);
}

// ---- Proof scripts and proof files --------------------------------------------------------------------

void outputASCIIProof(StateCell& c, const std::string& name, const Proof& p, const StatusHandle& f,
                      const WindowHandle& parent) {
    const FileSpace fs = getCurrFS(c);
    const std::optional<std::string> path = c.dialogs().saveFile(
        saveRequest(parent, "Write Proof Script (ASCII Text)", {txtFiles(), anyFiles()}, fs.dir, true));
    if (!path) {
        alert(c, f, "no output file selected");
        return;
    }
    std::string text;
    for (const std::string& line : proofStateScript(getVb(c), p)) text += line + "\n";
    // The failure has already been shown by writeOrAlert, so nothing more is said here.
    if (!writeOrAlert(c, f, *path, text)) return;
    note(f, "Proof of '" + name + "' written to " + *path);
}

void outputLaTeXProof(StateCell& c, const std::string& name, const Proof& p, const StatusHandle& f,
                      const WindowHandle& parent) {
    const FileSpace fs = getCurrFS(c);
    const std::optional<std::string> path = c.dialogs().saveFile(
        saveRequest(parent, "Write Proof Script (LaTeX)", {texFiles(), anyFiles()}, fs.dir, true));
    if (!path) {
        alert(c, f, "no output file selected");
        return;
    }
    const List<Trie<Precs>> precs = getPrec(c);
    const LaTeXLayout layout = getLayout(c);
    // Only the law tables of hypothesis theories are collected, in the order of the Main stack,
    // and handed to the printer beside the proof.
    std::vector<LawTable> hyps;
    for (const Theory& t : getMstk(c))
        if (isHYP(t)) hyps.push_back(t.laws);
    const std::string text = pprint_proof(List<LawTable>(std::move(hyps)), precs, layout, p);
    if (!writeOrAlert(c, f, *path, text)) return;
    // Reached only after a successful write; the path is passed a second time on its own, apart
    // from the message.
    reportLaTeXExport(c, f, "Proof of '" + name + "' written to " + *path, *path);
}

void writeCurrProof(StateCell& c) {
    const std::optional<Proof> p = getCurrprf(c);
    // runProofCommand lets this command through without a proof, so the case has to be reported
    // here.
    if (!p) {
        alert(c, getSts(c), "No current proof to write");
        return;
    }
    outputASCIIProof(c, p->pname, *p, getPrfSts(c), getGWin(c));
}

void exportProof(StateCell& c) {
    const std::optional<ProofCommandStart> at = startProofCommand(c);
    // Without a start there is nothing to export, and this function adds no message of its own.
    if (!at) return;
    const StatusHandle& f = at->status;
    const std::optional<std::string> path = c.dialogs().saveFile(
        saveRequest(at->goalFrame, "Export Proof", {proofFiles(), anyFiles()}, getCurrFS(c).dir, false));
    if (!path) {
        alert(c, f, "Proof export aborted: no file selected");
        return;
    }
    // Proof and stack were taken together at the start of the command, so the file pairs the proof
    // with the theories it stood on then. The text has the format that importProof reads.
    const std::string text = proofFileText(at->proof, at->stack);
    if (!writeOrAlert(c, f, *path, text)) return;
    note(f, "Proof exported to " + *path);
}

}  // namespace pel
