// Menu models made into toolkit menus. Each item gets its own id, and its
// action is bound on the given event handler (the frame that owns the menu
// bar, or the window of a popup); a check item asks its predicate each
// time the toolkit updates the menu.
#pragma once

#include <wx/event.h>
#include <wx/menu.h>

#include <string>
#include <vector>

#include "gui/MenuModel.h"

namespace pel {
class StateCell;
}

namespace pel::wx {

// A new menu holding the model's items; the caller owns it (a menu bar
// takes it over when appended). `cell` must outlive `bindTo`.
wxMenu* buildWxMenu(StateCell& cell, const MenuModel& m, wxEvtHandler* bindTo);

// A menu bar holding one menu per model, titled by the model's title.
wxMenuBar* buildWxMenuBar(StateCell& cell, const std::vector<MenuModel>& menus, wxEvtHandler* bindTo);

// The id of the item with that label (mnemonics and accelerator ignored)
// in the bar's menu of that title; wxNOT_FOUND when there is none.
int findMenuItemId(const wxMenuBar* bar, const std::string& menuTitle, const std::string& label);

}  // namespace pel::wx
