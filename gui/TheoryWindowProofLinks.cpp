// The theory window's calls into the proof window. Matching one law
// against the focus is a stand-in until the proof window's matching unit
// lands: it only notes the law, and never makes a proof.
#include "gui/TheoryWindowProofLinks.h"

#include "gui/LumvaleStateNotify.h"
#include "gui/ProofFiles.h"
#include "gui/ProofLifecycle.h"

namespace pel {

void twMakePLT(const std::string& name, StateCell& c) { makePLT(c, name); }

void twStartProof(const std::string& thname, const std::string& cname, const Pred& goal, const SideCond& sc,
                  StateCell& c) {
    startProof(c, thname, cname, goal, sc);
}

void twMatchLawAgainstGoal(const std::string&, std::int32_t, const std::string& lawName, const Law&,
                           const StatusHandle& sts, const TheoryStack&, StateCell&) {
    note(sts, "Matched against law: " + lawName);
}

void twOutputASCIIProof(const std::string& name, const Proof& p, const StatusHandle& sts, const WindowHandle& frame,
                        StateCell& c) {
    outputASCIIProof(c, name, p, sts, frame);
}

void twOutputLaTeXProof(const std::string& name, const Proof& p, const StatusHandle& sts, const WindowHandle& frame,
                        StateCell& c) {
    outputLaTeXProof(c, name, p, sts, frame);
}

void twRepaintTopTheory(StateCell& c) { repaintTopTheory(c); }

}  // namespace pel
