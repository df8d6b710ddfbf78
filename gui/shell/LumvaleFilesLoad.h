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

namespace pel {


// The refusal text while a proof is active.
inline constexpr const char* loadDuringProofMessage = "Cannot load theory during proof";

void loadTheory(StateCell& c);
void loadTeoric(const StatusHandle& sts, StateCell& c, const std::string& path);
void loadUTP(const StatusHandle& sts, StateCell& c, const std::string& path);
void loadUTText(const StatusHandle& sts, StateCell& c, const std::string& path);
// Places the theory with insertTheory and marks the stacks modified; a name
// already held, or one that cannot name a file, is refused. True when placed.
bool addTheoryToMain(const StatusHandle& sts, StateCell& c, const Theory& t);
void notTheoryFName(const StateCell& c, const StatusHandle& sts, const std::string& path);

void loadTheoryDebug(StateCell& c);
void loadUTPDebug(const StatusHandle& sts, StateCell& c, const std::string& path);

}  // namespace pel
