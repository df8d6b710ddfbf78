// Menus as data: the menu bar menus and the popup menus of every window are
// built as MenuModel values from a snapshot of the state; the toolkit layer
// only turns them into widgets (gui/wx/WxMenus.h) and binds each item to its
// action. Tests read the labels and run an item's action directly.
//
//     MenuModel m{"Law Matches", {
//         MenuItemModel::item("&Play", "Ctrl+P", "Play with a predicate", doPlay),
//         MenuItemModel::separator(),
//         MenuItemModel::sub("&Assume", {...}),
//     }};
//     runPopupMenu(cell, pane, Point{50, 20}, m);   // the seam's popup menu
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/state/Handles.h"
#include "gui/state/LumvaleTypes.h"

namespace pel {

class StateCell;

using MenuAction = std::function<void(StateCell&)>;
using MenuCheck = std::function<bool(const StateCell&)>;

// The toolkit's own items, which it may place and label in its own way.
enum class MenuStock { None, Quit, About };

struct MenuItemModel {
    enum class Kind { Action, Check, Separator, Submenu };
    Kind kind = Kind::Action;
    std::string label;        // with its "&" mnemonic: "&Play"
    std::string accelerator;  // "Ctrl+P"; empty for none
    std::string help;         // the status-bar help text
    MenuAction action;        // Action and Check items; may be empty (does nothing)
    MenuCheck checked;        // Check items: whether the mark shows now
    std::vector<MenuItemModel> submenu;
    MenuStock stock = MenuStock::None;

    static MenuItemModel item(std::string label, std::string accel, std::string help, MenuAction a);
    static MenuItemModel check(std::string label, std::string accel, std::string help, MenuAction a, MenuCheck c);
    static MenuItemModel separator();
    static MenuItemModel sub(std::string label, std::vector<MenuItemModel> items, std::string help = {});

    // The label as the toolkit shows it: label + "\t" + accelerator when
    // there is one ("&Play\tCtrl+P").
    std::string shownLabel() const;
};

struct MenuModel {
    std::string title;
    std::vector<MenuItemModel> items;
};

// The labels of the items, separators included as empty texts, in order
// (what a popup menu request lists).
std::vector<std::string> menuLabels(const MenuModel& m);

// The first item (searched depth-first through submenus) whose label,
// or shown label, is `label`; null when there is none.
const MenuItemModel* findMenuItem(const MenuModel& m, const std::string& label);

// Runs the action of the item of that label; false when there is none.
bool runMenuItem(StateCell& cell, const MenuModel& m, const std::string& label);

// Shows the model as a popup menu through the dialog seam and, after the
// popup has returned, runs the chosen item's action. Gives the chosen
// index, or nothing when the popup was dismissed or the answer names a
// separator, a submenu or no item.
std::optional<std::size_t> runPopupMenu(StateCell& cell, WindowHandle parent, Point at, const MenuModel& m);

}  // namespace pel
