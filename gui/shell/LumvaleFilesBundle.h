// Loading a theory bundle: "<base>.uttxt" and "<base>.teoric", either file
// chosen. The text document gives the theory, the saved file its theorems;
// laws changed or dropped since the saved version are conflicts, reported
// with the theorems they touch, and the user decides.
//
// The merged theory is stored at level Log, and so is every theory set aside
// whose theorems were demoted, so the next save writes them.
#pragma once

#include <string>

#include "gui/state/LumvaleState.h"
#include "theories/Conflicts.h"

namespace pel {

// "[Mod-LW(a),Del-LW(b)]".
std::string conflictListText(const Conflicts& cs);
// The "Law Conflict" dialog's text.
std::string bundleReportText(const Conflicts& cs, const List<Impact>& is);

void loadTheoryBundle(StateCell& c);
void loadTxtThryBundle(const StatusHandle& sts, StateCell& c, const std::string& path);
void integrateBundle(const Theory& textThy, const Theory& savedThy, const TheoryStack& main, const TheoryStack& reserve,
                     const StatusHandle& sts, StateCell& c);
void reportImpact(const Theory& merged, const TheoryStack& newMain, const TheoryStack& newReserve, const Conflicts& cs,
                  const List<Impact>& is, const StatusHandle& sts, StateCell& c);
void notTxtThmBundleFName(const StateCell& c, const StatusHandle& sts, const std::string& path);

}  // namespace pel
