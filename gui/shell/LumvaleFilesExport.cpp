/*
 * Writes a theory into the current file space as LaTeX, as a text document, or as a text document
 * with a saved file beside it. Each export first asks for a GuardedPath and stops with an alert
 * when it is refused, before any content is made. The text and bundle exports write a copy
 * numbered one higher, so the file name and the content agree while the theory passed in stays
 * unchanged. Once the files are written, that text is read back against the theories below, and
 * the report depends on the outcome.
 */
#include "gui/shell/LumvaleFilesExport.h"

#include <limits>

#include "gui/state/ExportStyle.h"
#include "gui/state/FileWrite.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "latex/export/ExportPath.h"
#include "latex/export/PrettyTheory.h"
#include "persist/Writers.h"
#include "theories/TextReadBack.h"
#include "theories/Theory2Txt.h"

namespace pel {

namespace {

// The version an export writes; bundleExportBase refuses a theory at the
// highest version before this is asked.
std::int32_t nextVersion(std::int32_t v) {
    return v + 1;
}

Theory nextCopy(const Theory& t) {
    Theory x = t;
    x.thrySeqNo = nextVersion(t.thrySeqNo);
    return x;
}

// Alerts and gives false when the path was refused or the write failed.
bool writeExport(StateCell& c, const GuardedPath& p, const std::string& ext, const std::string& text) {
    if (!p.path) {
        alert(c, getSts(c), "Export refused: " + p.refusal);
        return false;
    }
    // ext is empty when the path already carries its ending; the bundle passes its base path and a
    // different ext for each file.
    if (std::optional<WriteFailure> f = writeWholeFile(*p.path + ext, text)) {
        alert(c, getSts(c), "Export failed: cannot write " + f->path + " : " + f->reason);
        return false;
    }
    return true;
}

// The report of a text document written: the note, or, where entries do
// not read back in the theory's own syntax, an alert naming them.
void reportTextExport(StateCell& c, const TheoryStack& below, const Theory& copy, const std::string& text,
                      const std::string& done) {
    // An empty text means that nothing was lost; otherwise it is appended to the success message.
    const std::string lost = readBackLossText(textReadBack(below, copy, text));
    if (lost.empty()) note(getSts(c), done);
    else alert(c, getSts(c), done + lost);
}

}  // namespace

GuardedPath latexExportPath(const std::string& dir, const Theory& t) {
    return theoryExportPath(dir, t.thryName, t.thrySeqNo);
}

GuardedPath bundleExportBase(const std::string& dir, const Theory& t) {
    // This must come before any nextVersion call: 2147483647 + 1 does not fit in a signed 32-bit
    // number. The callers run nextCopy only after this has given a path.
    if (t.thrySeqNo == std::numeric_limits<std::int32_t>::max())
        return {std::nullopt, "theory \"" + t.thryName + "\": version " + std::to_string(t.thrySeqNo) +
                                  " is the highest a theory can have"};
    GuardedPath g = guardedPath(dir, t.thryName, "");
    // The number is added after the guard has checked the bare name: "Sets" at version 3 gives a
    // path ending in "Sets-4".
    if (g.path) g.path = *g.path + "-" + std::to_string(nextVersion(t.thrySeqNo));
    return g;
}

GuardedPath textExportPath(const std::string& dir, const Theory& t) {
    GuardedPath g = bundleExportBase(dir, t);
    if (g.path) g.path = *g.path + std::string(uttxt);
    return g;
}

void exportLaTeXTheory(const Theory& t, StateCell& c) {
    GuardedPath p = latexExportPath(getCurrFS(c).dir, t);
    if (!p.path) {
        // Called only for its alert: with no path, writeExport returns before it writes.
        writeExport(c, p, "", "");
        return;
    }
    std::string text = pprint_proofcontext(getPrec(c), getLayout(c), t);
    if (writeExport(c, p, "", text))
        reportLaTeXExport(c, getSts(c), "Theory '" + t.thryName + "' exported to " + *p.path, *p.path);
}

void exportTexTTheory(const TheoryStack& below, const Theory& t, StateCell& c) {
    GuardedPath p = textExportPath(getCurrFS(c).dir, t);
    if (!p.path) {
        writeExport(c, p, "", "");
        return;
    }
    const Theory copy = nextCopy(t);
    const std::string text = theory2txt(below, copy);
    if (writeExport(c, p, "", text)) reportTextExport(c, below, copy, text, "Theory '" + t.thryName + "' exported to " + *p.path);
}

void exportTheoryBundle(const TheoryStack& below, const Theory& t, StateCell& c) {
    GuardedPath base = bundleExportBase(getCurrFS(c).dir, t);
    if (!base.path) {
        writeExport(c, base, "", "");
        return;
    }
    Theory copy = nextCopy(t);
    const std::string text = theory2txt(below, copy);
    // The text goes first, and a failure there skips the saved file. Either failure has already
    // been alerted by writeExport, so the closing report is left out.
    if (!writeExport(c, base, std::string(uttxt), text)) return;
    if (!writeExport(c, base, std::string(teoric), dumpPX(copy))) return;
    reportTextExport(c, below, copy, text, "Theory '" + t.thryName + "' exported to bundle " + *base.path);
}

}  // namespace pel
