// The Theorems page: the theorem menu, proof scripts, citations and the
// proof summary.
#pragma once

#include <string>
#include <vector>

#include "gui/state/FrameOpener.h"
#include "gui/state/LumvaleState.h"
#include "gui/theory_window/TheoryWindowMenus.h"
#include "theories/Citations.h"
#include "theories/ProofTypes.h"

namespace pel {

// "Theorem «N» (by U,length:K)".
std::string thmMenuTitle(const std::string& thmName, const Proof& p);

// A citation list printed as [(("T",v),"law"),...]: no blanks, names quoted
// with backslash and double quote escaped by a backslash; "[]" for none.
std::string citesText(const Citations& cs);

// For each proof, its citations under the theory's name printed as
// [(("T",v),"law"),...] with no blanks, names quoted with backslash and
// double quote escaped by a backslash; "[]" for none.
std::vector<std::string> displayCites(const std::string& thname, const List<Proof>& proofs);

// Opens a "Proof Citations" frame listing displayCites, one line each.
void showCites(const std::string& thname, const List<Proof>& proofs, FrameOpener& opener);

// The summary file's two lines: thname$pname | prover | hash, line feed,
// goal " ,- " side, no final line feed.
std::string summaryText(const std::string& thname, const Proof& p);

// Writes pname + ".txt" (relative to the current directory) and shows the
// "Summary" box over the frame. A name that is not one path component, or a
// failed write, is alerted on sts with the path and the reason; no box.
void summariseProof(const std::string& thname, const Proof& p, const StatusHandle& sts, const WindowHandle& frame,
                    StateCell& c);

// "Output to text File", "Output to LaTeX File", "Show Citations (this
// proof)", "Summarise (this proof)".
MenuModel thmMenu(const std::string& thname, const std::string& thmName, const Proof& p, const TW& w,
                  std::shared_ptr<FrameOpener> opener);
void buildThmRhtClickMenu(const std::string& thname, const std::string& thmName, const Proof& p, const TW& w,
                          StateCell& c, Point at, std::shared_ptr<FrameOpener> opener);

// Screams "handleThmRhtClick with dud thname <T>" on the main status field
// without a window record; opens the theorem menu on a theorem row;
// nothing elsewhere.
void handleThmRhtClick(const std::string& thname, StateCell& c, Point at, std::shared_ptr<FrameOpener> opener);
void handleThmRhtClickPrime(const std::string& thname, const TW& w, StateCell& c, Point at,
                            std::shared_ptr<FrameOpener> opener);

}  // namespace pel
