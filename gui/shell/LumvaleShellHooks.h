// What the shell reaches in the windows of other units: the proof window's
// file operations, the theory window, the generate action and the toolkit's
// own windows. Start-up fills these in; each has a harmless default, so the
// pure units run (and are tested) without a toolkit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/state/LumvaleState.h"

namespace pel {

struct ShellHooks {
    // Restores the file space's unfinished proof into the workspace:
    // (workspace, message).
    std::function<std::pair<Workspace, std::string>(const std::string& dir, Workspace ws)> loadActiveProof;
    // Writes the unfinished-proof file of the current file space; the
    // failure (path and reason) when it could not.
    std::function<std::optional<std::string>(StateCell&)> saveActiveProof;
    // File > Load Proof.
    std::function<void(StateCell&)> importProof;
    // Opens a theory window on the theory.
    std::function<void(const Theory&, StateCell&)> viewTheory;
    // Writes a built-in theory into the current file space.
    std::function<void(const Theory&, StateCell&)> genProofCtxt;
    // Builds the proof window once.
    std::function<void(StateCell&)> createProofWindow;
    // Shows the proof window when a proof is current, hides it otherwise;
    // its title and status are those of start-up for the current proof
    // ("Proof of T$c", "Proof of 'T$c' started"; "No proof", "No proof at
    // present").
    std::function<void(StateCell&)> showProofWindowState;
    // Opens the "View Fonts" window.
    std::function<void(StateCell&)> viewFonts;
    // Opens a "Theory Parse Display for '<path>'" frame showing the lines.
    std::function<void(StateCell&, const std::string& path, const std::vector<std::string>& lines)> openParseDisplay;
    // Closes every remaining top-level window and ends the event loop.
    std::function<void()> endProgram;
};

// The one set of hooks; defaults as described in LumvaleShellHooks.cpp.
ShellHooks& shellHooks();
// Puts every hook back to its default.
void resetShellHooks();

}  // namespace pel
