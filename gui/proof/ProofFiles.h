// Proof files of the proof window: the unfinished-proof file of a file
// space, the proof import, proof scripts (plain text and LaTeX) and proof
// files written from the proof window.
//
// A proof file holds the proof with its own theories (proof-local and
// hypothesis theories, top first) and, below them, the records of the
// theories it was made with (theories/ProofOrigin.h), in the saved-object
// format. Readers take only the proof's own theories from a saved list, so
// an older file that also holds the root theory does not bring a second
// root theory. A proof comes back only onto the theories it was made with,
// and only where no theory of the stack uses a name its own theories define;
// a refused one leaves the workspace as it was and its file untouched (the
// unfinished-proof file is also copied beside itself, since the next save
// writes that file anew).
//
//     saveActiveProof(cell)                    // "_ACALAI.cruthu" in the file space
//     auto [ws, msg] = loadActiveProof(dir, w) // msg "Active Proof Loaded"
//
// Every write replaces its file all or nothing (writeWholeFile); a failure
// is reported with the path and the system's reason.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "gui/state/Handles.h"
#include "gui/state/LumvaleState.h"
#include "theories/ProofTypes.h"

namespace pel {

// Writes the unfinished-proof file of the current file space: the current
// proof with its own theories, or an empty file with no proof. The failure
// text (path and reason) when the file could not be written.
std::optional<std::string> saveActiveProof(StateCell& c);
// Reads the unfinished-proof file of directory dir into w: (new workspace,
// message). The workspace comes back unchanged on every failure and
// refusal ("Active proof not restored, missing theories : T (kept in
// <dir>/_ACALAI-kept.cruthu)").
std::pair<Workspace, std::string> loadActiveProof(const std::string& dir, const Workspace& w);

// File > Load Proof.
void importProof(StateCell& c);

// The theory as a proof file reads it back (the form its records are
// compared in).
Theory asSaved(const Theory& t);

// Proof scripts: a file-save dialog over parent, the script written, and
// "Proof of '<name>' written to <path>" noted on f.
void outputASCIIProof(StateCell& c, const std::string& name, const Proof& p, const StatusHandle& f,
                      const WindowHandle& parent);
void outputLaTeXProof(StateCell& c, const std::string& name, const Proof& p, const StatusHandle& f,
                      const WindowHandle& parent);
// Key "p": the current proof as a plain-text script.
void writeCurrProof(StateCell& c);
// Setup > Save Proof: the current proof with its own theories as a proof file.
void exportProof(StateCell& c);

}  // namespace pel
