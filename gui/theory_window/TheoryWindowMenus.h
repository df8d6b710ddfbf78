// The theory window's popup items: plain items (label and action, no help
// text, no accelerator) over the shared menu model.
#pragma once

#include <string>

#include "gui/state/MenuModel.h"

namespace pel {

MenuItemModel plainItem(std::string label, MenuAction action);

}  // namespace pel
