// Loading one theory from a file onto the stacks (File > Load Theory), and
// the LaTeX reader's debugging display (Maintenance > Debug UTP Parser).
//
// The kind is told by the path's extension, case-sensitively: ".teoric"
// (saved object), ".utp" (LaTeX document), ".uttxt" (text document). The
// two documents arrive at level Log. Loading is refused while a proof is
// active: placing a theory among the stacks would put it above the proof's
// own theories.
//
// Defined in gui/shell/LumvaleFilesLoad.cpp and
// gui/shell/LumvaleFilesLoadUtp.cpp.
#pragma once

#include <optional>
#include <string>

#include "gui/shell/LumvaleFiles.h"
#include "gui/state/LumvaleState.h"
#include "theories/TheoryStacks.h"

namespace pel {


// The refusal text while a proof is active.
inline constexpr const char* loadDuringProofMessage = "Cannot load theory during proof";

void loadTheory(StateCell& c);
void loadTeoric(const StatusHandle& sts, StateCell& c, const std::string& path);
void loadUTP(const StatusHandle& sts, StateCell& c, const std::string& path);
void loadUTText(const StatusHandle& sts, StateCell& c, const std::string& path);
// The refusal of a placement onto the Main stack `main`: the new theory, or a
// Reserve theory insertTheory brings back beneath it, redefines a name of a
// theory below it as the Main stack then stands (redefinitionRefusal).
std::optional<std::string> placementRefusal(const Placement& p, const TheoryStack& main);
// Places the theory with insertTheory and marks the stacks modified; a name
// already held, one that cannot name a file, or a placement refused as
// above, is refused. True when placed.
bool addTheoryToMain(const StatusHandle& sts, StateCell& c, const Theory& t);
void notTheoryFName(const StateCell& c, const StatusHandle& sts, const std::string& path);

void loadTheoryDebug(StateCell& c);
void loadUTPDebug(const StatusHandle& sts, StateCell& c, const std::string& path);

}  // namespace pel
