/*
 * Builds menu entries as plain values, finds an entry by its text and runs its action on the state
 * cell. A run by label searches the submenus too, while a popup run hands the top-level labels to
 * the dialog seam and works from the index that comes back.
 */
#include "gui/state/MenuModel.h"

#include <utility>

#include "gui/state/LumvaleState.h"

namespace pel {

MenuItemModel MenuItemModel::item(std::string label, std::string accel, std::string help, MenuAction a) {
    MenuItemModel m;
    m.kind = Kind::Action;
    m.label = std::move(label);
    m.accelerator = std::move(accel);
    m.help = std::move(help);
    m.action = std::move(a);
    return m;
}

MenuItemModel MenuItemModel::check(std::string label, std::string accel, std::string help, MenuAction a,
                                   MenuCheck c) {
    MenuItemModel m = item(std::move(label), std::move(accel), std::move(help), std::move(a));
    // item() has already set the kind to Action, so the kind has to be set after that call.
    m.kind = Kind::Check;
    m.checked = std::move(c);
    return m;
}

MenuItemModel MenuItemModel::separator() {
    MenuItemModel m;
    m.kind = Kind::Separator;
    return m;
}

MenuItemModel MenuItemModel::sub(std::string label, std::vector<MenuItemModel> items, std::string help) {
    MenuItemModel m;
    m.kind = Kind::Submenu;
    m.label = std::move(label);
    m.help = std::move(help);
    m.submenu = std::move(items);
    return m;
}

std::string MenuItemModel::shownLabel() const {
    return accelerator.empty() ? label : label + "\t" + accelerator;
}

std::vector<std::string> menuLabels(const MenuModel& m) {
    std::vector<std::string> out;
    out.reserve(m.items.size());
    for (const MenuItemModel& i : m.items) out.push_back(i.label);
    return out;
}

namespace {

const MenuItemModel* findIn(const std::vector<MenuItemModel>& items, const std::string& label) {
    for (const MenuItemModel& i : items) {
        switch (i.kind) {
            case MenuItemModel::Kind::Action:
            case MenuItemModel::Kind::Check:
                // Either form matches: an item labelled "&Play" with "Ctrl+P" is found by "&Play"
                // and by "&Play\tCtrl+P".
                if (i.label == label || i.shownLabel() == label) return &i;
                break;
            case MenuItemModel::Kind::Separator:
                break;
            case MenuItemModel::Kind::Submenu:
                // Only a submenu's contents are searched; its own label never matches, so a caller
                // cannot get a submenu back.
                if (const MenuItemModel* f = findIn(i.submenu, label)) return f;
                break;
        }
    }
    return nullptr;
}

bool runs(const MenuItemModel& i) {
    switch (i.kind) {
        case MenuItemModel::Kind::Action:
        case MenuItemModel::Kind::Check:
            return true;
        case MenuItemModel::Kind::Separator:
        case MenuItemModel::Kind::Submenu:
            return false;
    }
    return false;
}

}  // namespace

const MenuItemModel* findMenuItem(const MenuModel& m, const std::string& label) { return findIn(m.items, label); }

bool runMenuItem(StateCell& cell, const MenuModel& m, const std::string& label) {
    const MenuItemModel* i = findMenuItem(m, label);
    if (i == nullptr) return false;
    // An item with an empty action still counts as found, so the result is true.
    if (i->action) i->action(cell);
    return true;
}

std::optional<std::size_t> runPopupMenu(StateCell& cell, WindowHandle parent, Point at, const MenuModel& m) {
    // One label goes out for each item, separators included, so the index that comes back fits
    // m.items unchanged.
    MenuRequest r{std::move(parent), at, m.title, menuLabels(m)};
    std::optional<std::size_t> chosen = cell.dialogs().popupMenu(r);
    // The bounds test must precede the indexing. With an action, a separator and a submenu, index
    // 0 runs, 1 and 2 are refused by runs(), and 3 is out of range.
    if (!chosen || *chosen >= m.items.size() || !runs(m.items[*chosen])) return std::nullopt;
    // The model is the caller's snapshot, so the action runs after the
    // popup's own loop has ended, on a state the popup no longer holds.
    MenuAction a = m.items[*chosen].action;
    if (a) a(cell);
    return chosen;
}

}  // namespace pel
