// The main window's menus as models: File, Options, Help, Maintenance (with
// the Generate table) and Appearance; the popup of the "Theories" pane
// (the stack manipulations) and the popup of previous file spaces; and the
// text-reader test of the Maintenance menu.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/state/LumvaleState.h"
#include "gui/state/MenuModel.h"
#include "theories/TepConvert.h"

namespace pel {

MenuModel buildFileMenu(const WindowHandle& frame);
MenuModel buildOptionMenu();
MenuModel buildHelpMenu();
MenuModel mkMaintMenu();
MenuModel mkAppMenu();
// The menu with every item run as a command of the main window: its action
// after clearEarlierMainMessage (gui/state/LumvaleStateNotify.h).
MenuModel mainWindowCommands(MenuModel m);
// Built in the order File, Options, Help, Maintenance, Appearance; every
// item a command of the main window.
std::vector<MenuModel> mainMenus(StateCell& c, const WindowHandle& frame);
// The bar's order: File, Options, Help, Appearance, Maintenance.
std::vector<MenuModel> menuBarOrder(const std::vector<MenuModel>& built);

// One entry of the Generate submenu.
struct GenerateEntry {
    std::string label;
    std::string help;
    std::function<std::vector<Theory>()> theories;  // one theory, or the "All" sequence
};
std::vector<GenerateEntry> generateTable();
// The fourteen theories of "All", first to last.
std::vector<Theory> generateAllSequence();

// ---- The pane's popup -------------------------------------------------------------------------------

// The items offered for a snapshot of the stacks and an optional selected
// Main-stack row, in menu order; each a command of the main window.
MenuModel thryManipMenu(const TheoryStack& m, const TheoryStack& r, std::optional<std::int32_t> row);
// The items a builder adds (each zero, one, two or three items).
std::vector<MenuItemModel> addMUItem(const TheoryStack& m, std::int32_t len, std::optional<std::int32_t> row);
std::vector<MenuItemModel> addMDItem(const TheoryStack& m, std::int32_t len, std::optional<std::int32_t> row);
std::vector<MenuItemModel> addSAVEItem(const TheoryStack& m, std::int32_t len, std::optional<std::int32_t> row);
std::vector<MenuItemModel> addEXPORTItem(const TheoryStack& m, std::int32_t len, std::optional<std::int32_t> row);
std::vector<MenuItemModel> addDROPItem(const TheoryStack& m, std::int32_t len, std::optional<std::int32_t> row);
std::vector<MenuItemModel> addTOUCHItem(const TheoryStack& m, std::int32_t len, std::optional<std::int32_t> row);
std::vector<MenuItemModel> addM2RItem(const TheoryStack& m, std::int32_t len, const TheoryStack& r);
std::vector<MenuItemModel> addR2MItem(const TheoryStack& m, const TheoryStack& r);
std::vector<MenuItemModel> addALLR2MItem(const TheoryStack& m, const TheoryStack& r);
std::vector<MenuItemModel> addSAVEALLItem(const TheoryStack& m, const TheoryStack& r);

// The right-click: at is the point in the picture, popupAt where the menu
// shows in the pane. Refused during a proof.
void handleTopRightClick(StateCell& c, Point at, Point popupAt);
void theoryManipulationMenu(StateCell& c, Point popupAt, std::optional<std::int32_t> row);

// ---- The text-reader test --------------------------------------------------------------------------------

// Runs one reader test: asks for the text, reads it against the Main stack,
// and shows "Parse OK" (value, printed form, reading of the printed form)
// or "parse Failed".
template <class V>
using TextReader = Conv<V> (*)(const List<Theory>&, const std::string&, std::string_view);
void textTestPred(StateCell& c);
void textTestExpr(StateCell& c);
void textTestType(StateCell& c);

}  // namespace pel
