/*
 * Turns menu models into toolkit menus and finds the item a typed key belongs to. Building walks a
 * model recursively, gives its action and check items ids, and binds their callbacks for those ids
 * on one event handler. Key lookup runs the other way: a key event is reduced to an AccelKey,
 * compared with the accelerators of the built items, and the id found is sent to the frame as a
 * menu command. The two halves meet only in the id, so a key reaches actions that were bound on
 * that same frame.
 */
#include "gui/wx/WxMenus.h"

#include <wx/accel.h>
#include <wx/defs.h>
#include <wx/frame.h>
#include <wx/toplevel.h>

#include <memory>

#include "gui/state/LumvaleState.h"
#include "gui/wx/WxText.h"

namespace pel::wx {

namespace {

// Ids of model items, well above the toolkit's and the popup menus' ids.
int nextItemId() {
    // One counter serves every menu built here, popups included. It starts over before 30000,
    // because toolkit ids must fit in a short.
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

// The lambdas hold copies of the callbacks, since the model may be gone once the menu is built,
// but refer to the cell itself.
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
                // Sets the mark at once; the update event bound in bindItem keeps it current
                // afterwards.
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

// A key as an accelerator compares it: the Ctrl, Alt and Shift flags and the
// key code, letters in upper case.
struct AccelKey {
    int flags = 0;
    int code = 0;
    friend bool operator==(const AccelKey&, const AccelKey&) = default;
};

AccelKey accelKeyOf(const wxKeyEvent& e) {
    AccelKey k{0, e.GetKeyCode()};
    if (e.ControlDown()) k.flags |= wxACCEL_CTRL;
    if (e.AltDown()) k.flags |= wxACCEL_ALT;
    if (e.ShiftDown()) k.flags |= wxACCEL_SHIFT;
    // Backspace, Tab and Enter share their codes with Ctrl+H, Ctrl+I, Ctrl+M.
    const bool namedKey = k.code == WXK_BACK || k.code == WXK_TAB || k.code == WXK_RETURN;
    // With Ctrl held, code 13 becomes Ctrl+M; without it, it stays Enter. Code 19 is no named key,
    // so it becomes Ctrl+S ('A' + 18) either way.
    if (k.code >= WXK_CONTROL_A && k.code <= WXK_CONTROL_Z && (e.ControlDown() || !namedKey)) {
        k.flags |= wxACCEL_CTRL;
        k.code = 'A' + (k.code - WXK_CONTROL_A);
    }
    if (k.code >= 'a' && k.code <= 'z') k.code -= 'a' - 'A';
    return k;
}

// Searches depth first, so the first match in menu order wins.
int itemOfKey(const wxMenu& menu, const AccelKey& key) {
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (const wxMenu* sub = item->GetSubMenu()) {
            if (const int id = itemOfKey(*sub, key); id != wxNOT_FOUND) return id;
            continue;
        }
        // GetAccel gives a new object that the caller must delete, or null for an item without an
        // accelerator.
        const std::unique_ptr<wxAcceleratorEntry> acc(item->GetAccel());
        if (!acc) continue;
        // Other flag bits are masked off, since AccelKey compares flags exactly.
        AccelKey k{acc->GetFlags() & (wxACCEL_CTRL | wxACCEL_ALT | wxACCEL_SHIFT), acc->GetKeyCode()};
        if (k.code >= 'a' && k.code <= 'z') k.code -= 'a' - 'A';
        if (k == key) return item->GetId();
    }
    return wxNOT_FOUND;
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

int menuItemOfKey(const wxMenuBar* bar, const wxKeyEvent& e) {
    if (bar == nullptr) return wxNOT_FOUND;
    const AccelKey key = accelKeyOf(e);
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
        if (const int id = itemOfKey(*bar->GetMenu(i), key); id != wxNOT_FOUND) return id;
    return wxNOT_FOUND;
}

// True means that an item matched, whatever its handler did; the callers here handle the key
// themselves only on false.
bool runMenuAccelerator(wxWindow& from, const wxKeyEvent& e) {
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(&from));
    if (frame == nullptr) return false;
    const int id = menuItemOfKey(frame->GetMenuBar(), e);
    if (id == wxNOT_FOUND) return false;
    wxCommandEvent menu(wxEVT_MENU, id);
    menu.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(menu);
    return true;
}

}  // namespace pel::wx
