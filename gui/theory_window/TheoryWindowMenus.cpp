/*
 * Builds popup items that carry just a label and an action.
 */
#include "gui/theory_window/TheoryWindowMenus.h"

namespace pel {

MenuItemModel plainItem(std::string label, MenuAction action) {
    return MenuItemModel::item(std::move(label), "", "", std::move(action));
}

}  // namespace pel
