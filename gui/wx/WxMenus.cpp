#include "gui/wx/WxMenus.h"

#include <wx/defs.h>

#include "gui/LumvaleState.h"
#include "gui/wx/WxText.h"

namespace pel::wx {

namespace {

// Ids of model items, well above the toolkit's and the popup menus' ids.
int nextItemId() {
    static int next = wxID_HIGHEST + 5000;
    if (next >= 30000) next = wxID_HIGHEST + 5000;
    return next++;
}

int stockId(MenuStock s) {
    switch (s) {
        case MenuStock::None:
            return wxID_NONE;
        case MenuStock::Quit:
            return wxID_EXIT;
        case MenuStock::About:
            return wxID_ABOUT;
    }
    return wxID_NONE;
}

void bindItem(StateCell& cell, const MenuItemModel& i, int id, wxEvtHandler* bindTo) {
    if (i.action) {
        MenuAction a = i.action;
        bindTo->Bind(wxEVT_MENU, [&cell, a](wxCommandEvent&) { a(cell); }, id);
    }
    if (i.checked) {
        MenuCheck c = i.checked;
        bindTo->Bind(wxEVT_UPDATE_UI, [&cell, c](wxUpdateUIEvent& e) { e.Check(c(cell)); }, id);
    }
}

void fill(StateCell& cell, wxMenu* menu, const std::vector<MenuItemModel>& items, wxEvtHandler* bindTo) {
    for (const MenuItemModel& i : items) {
        switch (i.kind) {
            case MenuItemModel::Kind::Action:
            case MenuItemModel::Kind::Check: {
                const int id = i.stock == MenuStock::None ? nextItemId() : stockId(i.stock);
                const wxItemKind kind = i.kind == MenuItemModel::Kind::Check ? wxITEM_CHECK : wxITEM_NORMAL;
                wxMenuItem* item = menu->Append(id, toWx(i.shownLabel()), toWx(i.help), kind);
                if (i.checked) item->Check(i.checked(cell));
                bindItem(cell, i, id, bindTo);
                break;
            }
            case MenuItemModel::Kind::Separator:
                menu->AppendSeparator();
                break;
            case MenuItemModel::Kind::Submenu: {
                auto* sub = new wxMenu;
                fill(cell, sub, i.submenu, bindTo);
                menu->AppendSubMenu(sub, toWx(i.label), toWx(i.help));
                break;
            }
        }
    }
}

}  // namespace

wxMenu* buildWxMenu(StateCell& cell, const MenuModel& m, wxEvtHandler* bindTo) {
    auto* menu = new wxMenu;
    fill(cell, menu, m.items, bindTo);
    return menu;
}

wxMenuBar* buildWxMenuBar(StateCell& cell, const std::vector<MenuModel>& menus, wxEvtHandler* bindTo) {
    auto* bar = new wxMenuBar;
    for (const MenuModel& m : menus) bar->Append(buildWxMenu(cell, m, bindTo), toWx(m.title));
    return bar;
}

int findMenuItemId(const wxMenuBar* bar, const std::string& menuTitle, const std::string& label) {
    if (bar == nullptr) return wxNOT_FOUND;
    return bar->FindMenuItem(toWx(menuTitle), toWx(label));
}

}  // namespace pel::wx
