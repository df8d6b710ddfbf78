// The popup menu of law matches on the goal panel: a right click offers
// every match but the definition expansions, key "X" only those, at (50, 20).
// An item completes and applies its match as a double-click in Matches does.
//
//     menuFormat("and-comm", "B /\ A")
//       = "and-comm" + 22 blanks + "  ...  " + "B /\ A"
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/Datatypes.h"
#include "engine/MatchTypes.h"
#include "gui/state/LumvaleState.h"

namespace pel {

struct MenuModel;

using MatchFilter = std::function<bool(const RankedMatch&)>;

// The point at which key "X" shows its menu.
inline constexpr Point kExpansionMenuAt{50, 20};

// Matches of the focus passing f, as a popup over the goal panel's frame at p.
void matchAndApplyLaw(StateCell& cell, const MatchFilter& f, Point p);

// "No Matches" without items, or "Law Matches" with the first matchMenuSize.
MenuModel buildMatchMenu(StateCell& cell, const List<RankedMatch>& ms);
// Items for ms from number i while i <= limit.
MenuModel addMenuItem(StateCell& cell, std::int32_t limit, std::int32_t i, MenuModel menu,
                      const List<RankedMatch>& ms);
void buildMatchItem(StateCell& cell, const RankedMatch& m, MenuModel& menu);
// The item's command: complete m over c and apply it.
void doItemApply(StateCell& cell, const RankedMatch& m, const Pred& c);

// ljustify(30, name) + "  ...  " + text.
std::string menuFormat(std::string_view name, std::string_view text);
// s padded with blanks to n code points; longer texts whole.
std::string ljustify(std::int32_t n, std::string_view s);

}  // namespace pel
