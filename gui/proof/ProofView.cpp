/*
 * Builds the View menu from two tables of verbosity changes and applies the chosen one to the
 * stored verbosity. A table row pairs its texts with a function from old to new verbosity, which
 * small factories make from a flag setter or a whole level. The menu command runs that function
 * through toggleVerbosity, which reads the stored value at that moment, so the menu stays right
 * however often the verbosity changes. The new value is stored before the goal panel is asked to
 * repaint.
 */
#include "gui/proof/ProofView.h"

#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofDisplay.h"

namespace pel {

void setVerbosityLevel(const Verbosity& v, StateCell& c) {
    setVb(c, v);
    repaintGoal(c);
}

void toggleVerbosity(const VerbosityChange& change, StateCell& c) {
    setVb(c, change(getVb(c)));
    repaintGoal(c);
}

namespace {

using Setter = Verbosity (*)(const BoolFn&, const Verbosity&);

// A setter takes a function over its flag rather than a value, so handing it negation flips the
// flag: on becomes off, and a second use turns it on again.
VerbosityChange invert(Setter set) {
    return [set](const Verbosity& v) { return set([](bool b) { return !b; }, v); };
}
// Ignores the flag's old value, so choosing the item twice gives the same result as choosing it
// once.
VerbosityChange constant(Setter set, bool on) {
    return [set, on](const Verbosity& v) { return set([on](bool) { return on; }, v); };
}
VerbosityChange preset(Verbosity (*level)()) {
    return [level](const Verbosity&) { return level(); };
}

std::string toggleHelp(const std::string& label) { return "Toggle display of " + label; }

}  // namespace

// The two focus rows change one flag of the current verbosity. The five levels ignore the current
// verbosity and replace it whole, so toggles made earlier do not survive them.
std::vector<VerbosityItem> verbosityPresets() {
    return {
        {"focus in context", toggleHelp("focus in context"), constant(setFocusOnly, false)},
        {"focus only", toggleHelp("focus only"), constant(setFocusOnly, true)},
        {"Rel-only", "only show proof relation (inline)", preset(relonly)},
        {"Terse", "show proof relation and law name (own line)", preset(terse)},
        {"Succinct", "Terse plus location, match-type (own line)", preset(succinct)},
        {"Expansive", "Succinct plus bindings (own line)", preset(expansive)},
        {"Show All", "Expansive plus theory name/number (own line)", preset(showall)},
    };
}

std::vector<VerbosityItem> verbosityToggles() {
    const std::pair<const char*, Setter> rows[] = {
        {"focus", setFocusOnly},          {"theory name", setThryName},   {"theory number", setThryNum},
        {"law name", setLawName},         {"match type", setMatchType},   {"focus location", setLocation},
        {"pred. bindings", setPBinds},    {"expr. bindings", setEBinds},  {"quant.-var. bindings", setQBinds},
    };
    std::vector<VerbosityItem> out;
    for (const auto& [label, set] : rows) out.push_back({label, toggleHelp(label), invert(set)});
    return out;
}

namespace {

// Plain command items: no check marks, no accelerators.
std::vector<MenuItemModel> verbosityItems(const std::vector<VerbosityItem>& items) {
    std::vector<MenuItemModel> out;
    for (const VerbosityItem& it : items) {
        // The command holds its own copy because the item list is a temporary in mkProofViewMenu
        // and is gone before the user picks an item.
        VerbosityChange change = it.change;
        out.push_back(MenuItemModel::item(it.label, "", it.help, [change](StateCell& c) { toggleVerbosity(change, c); }));
    }
    return out;
}

}  // namespace

MenuModel mkProofViewMenu(StateCell& /*c*/) {
    MenuModel view;
    view.title = "&View";
    view.items.push_back(
        MenuItemModel::sub("Verbosity Presets", verbosityItems(verbosityPresets()), "Verbosity preset levels"));
    view.items.push_back(MenuItemModel::sub("Verbosity Toggles", verbosityItems(verbosityToggles()),
                                            "toggles individual verbosity settings"));
    return view;
}

}  // namespace pel
