// Menu models made into toolkit menus. Each item gets its own id, and its
// action is bound on the given event handler (the frame that owns the menu
// bar, or the window of a popup); a check item asks its predicate each
// time the toolkit updates the menu.
#pragma once

#include <wx/event.h>
#include <wx/menu.h>

#include <string>
#include <vector>

#include "gui/state/MenuModel.h"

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

// The id of the bar's item (submenus included) whose accelerator is the
// key of the event; wxNOT_FOUND when none is. A control character counts as
// Ctrl and its letter (code 12 is Ctrl+L), and letters match either case.
int menuItemOfKey(const wxMenuBar* bar, const wxKeyEvent& e);

// A key typed in a window whose own handler takes every key: when it is an
// accelerator of the menu bar of the window's frame, the item's command is
// sent to that frame and true given back, so the menus answer their
// accelerators wherever the focus is within the frame.
bool runMenuAccelerator(wxWindow& from, const wxKeyEvent& e);

}  // namespace pel::wx
