/*
 * Inert proof file operations: nothing is read or written, saving returns nullopt, and loading
 * hands back the workspace it was given together with a fixed message.
 */
#include "gui/ProofFiles.h"

namespace pel {

std::optional<std::string> saveActiveProof(StateCell&) { return std::nullopt; }
std::pair<Workspace, std::string> loadActiveProof(const std::string&, const Workspace& w) {
    return {w, "no active proof found"};
}
void importProof(StateCell&) {}
void outputASCIIProof(StateCell&, const std::string&, const Proof&, const StatusHandle&, const WindowHandle&) {}
void outputLaTeXProof(StateCell&, const std::string&, const Proof&, const StatusHandle&, const WindowHandle&) {}
void writeCurrProof(StateCell&) {}
void exportProof(StateCell&) {}

}  // namespace pel
