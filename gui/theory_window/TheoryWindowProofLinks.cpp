// The theory window's calls into the proof window.
#include "gui/theory_window/TheoryWindowProofLinks.h"

#include "gui/proof/ProofFiles.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofMatching.h"

namespace pel {

// The state cell comes last in these wrappers and first in the proof-window functions, so each
// call moves it to the front.
void twMakePLT(const std::string& name, StateCell& c) { makePLT(c, name); }

// thname and cname are both strings, so swapping them would still compile.
void twStartProof(const std::string& thname, const std::string& cname, const Pred& goal, const SideCond& sc,
                  StateCell& c) {
    startProof(c, thname, cname, goal, sc);
}

// mainStack is passed through as the caller holds it; it is not read again from the state here.
void twMatchLawAgainstGoal(const std::string& thname, std::int32_t version, const std::string& lawName,
                           const Law& law, const StatusHandle& sts, const TheoryStack& mainStack, StateCell& c) {
    matchLawAgainstGoal(c, thname, version, lawName, law, sts, mainStack);
}

void twOutputASCIIProof(const std::string& name, const Proof& p, const StatusHandle& sts, const WindowHandle& frame,
                        StateCell& c) {
    outputASCIIProof(c, name, p, sts, frame);
}

// Nothing is returned, so a caller cannot tell from the call whether a script was written.
void twOutputLaTeXProof(const std::string& name, const Proof& p, const StatusHandle& sts, const WindowHandle& frame,
                        StateCell& c) {
    outputLaTeXProof(c, name, p, sts, frame);
}

void twRepaintTopTheory(StateCell& c) { repaintTopTheory(c); }

}  // namespace pel
