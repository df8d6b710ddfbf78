/*
 * Builds and searches popup menu items and, when the shared menu header is absent, shows a menu
 * through the dialogs and runs the chosen action.
 */
#include "gui/TheoryWindowMenus.h"

namespace pel {

#if !__has_include("gui/MenuModel.h")
void runPopupMenu(StateCell& c, WindowHandle parent, Point at, const MenuModel& m) {
    MenuRequest r{std::move(parent), at, m.title, {}};
    // Every item contributes a label, whatever its kind, so the index that comes back also fits
    // m.items.
    for (const MenuItemModel& i : m.items) r.items.push_back(i.label);
    const std::optional<std::size_t> k = c.dialogs().popupMenu(r);
    // Calling an empty std::function would throw, so an item without an action is ignored.
    if (k && *k < m.items.size() && m.items[*k].action) m.items[*k].action(c);
}
#endif

MenuItemModel plainItem(std::string label, std::function<void(StateCell&)> action) {
    MenuItemModel item;
    item.kind = MenuItemKind::Action;
    item.label = std::move(label);
    item.action = std::move(action);
    return item;
}

// The pointer leads into m and lasts only as long as its items stay in place; of equal labels, the
// first wins.
const MenuItemModel* findItem(const MenuModel& m, std::string_view label) {
    for (const MenuItemModel& item : m.items)
        if (item.label == label) return &item;
    return nullptr;
}

std::vector<std::string> itemLabels(const MenuModel& m) {
    std::vector<std::string> out;
    for (const MenuItemModel& item : m.items) out.push_back(item.label);
    return out;
}

}  // namespace pel
