/*
 * Turns a right click on a theorem row into a popup menu whose items write proof scripts, list
 * citations or save a short summary. handleThmRhtClick finds the window record,
 * handleThmRhtClickPrime resolves the point to a name and a proof, and buildThmRhtClickMenu runs
 * the menu and then asks for a repaint. The items work on the proof captured when the menu was
 * built, not on a fresh lookup. Rows are found through the picture last painted, so a page must be
 * painted before a click can hit one.
 */
#include "gui/theory_window/TheoryWindowTheorems.h"

#include "gui/state/FileWrite.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/render/RenderText.h"
#include "gui/theory_window/TheoryWindowLabels.h"
#include "gui/theory_window/TheoryWindowMenus.h"
#include "gui/theory_window/TheoryWindowPages.h"
#include "gui/theory_window/TheoryWindowProofLinks.h"
#include "persist/Files.h"
#include "syntax/Print.h"
#include "theories/Citations.h"
#include "theories/ProofCompare.h"
#include "theories/Proofs.h"

namespace pel {

std::string thmMenuTitle(const std::string& thmName, const Proof& p) {
    return "Theorem \u00AB" + thmName + "\u00BB (by " + p.prover + ",length:" + std::to_string(proofLength(p)) + ")";
}

namespace {
// Works byte by byte: a"b\c becomes "a\"b\\c" with its outer quotes. The bytes of a multi-byte
// UTF-8 character never equal a quote or backslash, so such characters pass through whole.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '\\' || ch == '"') out += '\\';
        out += ch;
    }
    out += '"';
    return out;
}
}  // namespace

std::string citesText(const Citations& cs) {
    std::string line = "[";
    bool first = true;
    for (const Citation& ct : cs) {
        // The comma goes before every citation but the first, so an empty list gives "[]" and two
        // give one comma.
        if (!first) line += ',';
        first = false;
        line += "((" + quoted(ct.first.first) + "," + std::to_string(ct.first.second) + ")," + quoted(ct.second) + ")";
    }
    return line + "]";
}

std::vector<std::string> displayCites(const std::string& thname, const List<Proof>& proofs) {
    std::vector<std::string> out;
    for (const Proof& p : proofs) out.push_back(citesText(proofCites(thname, p)));
    return out;
}

void showCites(const std::string& thname, const List<Proof>& proofs, FrameOpener& opener) {
    ScrolledFrameRequest r;
    r.title = "Proof Citations";
    r.virtualSize = Size{500, 800};
    r.scrollRate = 10;
    r.paneSize = Size{300, 250};
    r.margin = 5;
    // The lines are computed once and moved into the paint closure, so repaints show the same text
    // and need neither the proofs nor the name to outlive this call.
    std::vector<std::string> lines = displayCites(thname, proofs);
    r.paint = [lines = std::move(lines)](Canvas& cv, Rect view) { paintLines(lines, cv, view); };
    opener.openScrolledFrame(r);
}

std::string summaryText(const std::string& thname, const Proof& p) {
    return thname + "$" + p.pname + " | " + p.prover + " | " + hashProof(p) + "\n" + predText(p.goal) + " ,- " +
           showSideCond(p.side);
}

void summariseProof(const std::string& thname, const Proof& p, const StatusHandle& sts, const WindowHandle& frame,
                    StateCell& c) {
    const std::string fileName = p.pname + std::string(txt);
    // The name is checked before anything is written, and the write uses the path the check
    // returned; fileName serves only the messages.
    const GuardedPath path = guardedPath("", p.pname, txt);
    if (!path.path) {
        alert(c, sts, "Summary not written to '" + fileName + "': " + path.refusal);
        return;
    }
    if (auto failure = writeWholeFile(*path.path, summaryText(thname, p))) {
        alert(c, sts, "Summary not written to '" + failure->path + "': " + failure->reason);
        return;
    }
    c.dialogs().inform(MessageRequest{frame, "Summary", "Proof '" + p.pname + "' summarised in " + fileName});
}

MenuModel thmMenu(const std::string& thname, const std::string& thmName, const Proof& p, const TW& w,
                  std::shared_ptr<FrameOpener> opener) {
    // The items capture by value, so the name, proof, window record and shared opener stay usable
    // after the arguments are gone. Without an opener the citations item does nothing.
    return MenuModel{
        thmMenuTitle(thmName, p),
        {
            plainItem("Output to text File",
                      [=](StateCell& c) { twOutputASCIIProof(thmName, p, w.twSts, w.twFrame, c); }),
            plainItem("Output to LaTeX File",
                      [=](StateCell& c) { twOutputLaTeXProof(thmName, p, w.twSts, w.twFrame, c); }),
            plainItem("Show Citations (this proof)",
                      [=](StateCell&) {
                          if (opener) showCites(thname, List<Proof>{p}, *opener);
                      }),
            plainItem("Summarise (this proof)",
                      [=](StateCell& c) { summariseProof(thname, p, w.twSts, w.twFrame, c); }),
        }};
}

void buildThmRhtClickMenu(const std::string& thname, const std::string& thmName, const Proof& p, const TW& w,
                          StateCell& c, Point at, std::shared_ptr<FrameOpener> opener) {
    runPopupMenu(c, w.twFrame, at, thmMenu(thname, thmName, p, w, std::move(opener)));
    // Runs whichever item was chosen, or none.
    thTabRepaint(w, theoremsLbl());
}

void handleThmRhtClick(const std::string& thname, StateCell& c, Point at, std::shared_ptr<FrameOpener> opener) {
    if (auto w = tlookup(getThryFrames(c), thname)) return handleThmRhtClickPrime(thname, *w, c, at, std::move(opener));
    scream(c, getSts(c), "handleThmRhtClick with dud thname " + thname);
}

void handleThmRhtClickPrime(const std::string& thname, const TW& w, StateCell& c, Point at,
                            std::shared_ptr<FrameOpener> opener) {
    const RowHit<Proof> row = handleThmClick(thname, c, at);
    // The name and proof are passed by reference into row, which lives until the menu call
    // returns.
    if (row.hit) buildThmRhtClickMenu(thname, row.hit->first, row.hit->second, w, c, at, std::move(opener));
}

}  // namespace pel
