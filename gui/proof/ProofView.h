// The match verbosity of the proof window and its View menu: seven presets
// and nine toggles, each a plain command item that stores the new
// verbosity and repaints the goal panel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/state/LumvaleState.h"
#include "gui/state/MenuModel.h"
#include "theories/Printing.h"

namespace pel {

using VerbosityChange = std::function<Verbosity(const Verbosity&)>;

// Stores v and repaints the goal panel.
void setVerbosityLevel(const Verbosity& v, StateCell& c);
// Stores change(stored verbosity) and repaints the goal panel.
void toggleVerbosity(const VerbosityChange& change, StateCell& c);

// One item of the View menu: its text, help text and the change it makes.
struct VerbosityItem {
    std::string label;
    std::string help;
    VerbosityChange change;
};
// The "&Verbosity" submenu's items, in menu order.
std::vector<VerbosityItem> verbosityPresets();
// The "&Toggles" submenu's items, in menu order.
std::vector<VerbosityItem> verbosityToggles();

// The "&View" menu: "Verbosity Presets" and "Verbosity Toggles".
MenuModel mkProofViewMenu(StateCell& c);

}  // namespace pel
