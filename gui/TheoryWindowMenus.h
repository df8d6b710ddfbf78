// Small helpers over the shared menu model for the theory window's popup
// menus: plain items (label and action, no help text, no accelerator) and
// finding an item by its label.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#if __has_include("gui/MenuModel.h")
#include "gui/MenuModel.h"
#else
// Until the shared menu model is in the tree: the same shape, and a popup
// through the dialog seam that runs the chosen item's action.
#include <vector>

#include "gui/LumvaleState.h"

namespace pel {
enum class MenuItemKind { Action, Check, Separator, Submenu };
struct MenuItemModel {
    MenuItemKind kind = MenuItemKind::Action;
    std::string label;
    std::string accelerator;
    std::string help;
    std::function<void(StateCell&)> action;
    std::function<bool(const StateCell&)> checked;
    std::vector<MenuItemModel> submenu;
};
struct MenuModel {
    std::string title;
    std::vector<MenuItemModel> items;
};
void runPopupMenu(StateCell& c, WindowHandle parent, Point at, const MenuModel& m);
}  // namespace pel
#endif

namespace pel {

MenuItemModel plainItem(std::string label, std::function<void(StateCell&)> action);

// The item of that label, or null.
const MenuItemModel* findItem(const MenuModel& m, std::string_view label);

// The labels in order.
std::vector<std::string> itemLabels(const MenuModel& m);

}  // namespace pel
