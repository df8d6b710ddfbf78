/*
 * Checks the menu model: its labels, the running of an item found by label, and popup menus. The
 * sample menu's actions write their names into a Trace, so a test sees which ran and in what
 * order. A popup gets its answer from the fake GUI's scripted dialogs, which must be queued before
 * the menu is run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/state/MenuModel.h"
#include "test_state_fixture.h"

namespace pel {
namespace {

using testing::FakeGui;

struct Trace {
    std::vector<std::string> ran;
    MenuAction record(std::string what) {
        // The action holds a pointer to this Trace, so the Trace must outlive the model and stay
        // where it is.
        return [this, what](StateCell&) { ran.push_back(what); };
    }
};

MenuModel sample(Trace& t) {
    return MenuModel{"Law Matches",
                     {MenuItemModel::item("&Play", "Ctrl+P", "play", t.record("play")),
                      MenuItemModel::separator(),
                      MenuItemModel::sub("&Assume", {MenuItemModel::item("&Left", "", "", t.record("left"))}),
                      MenuItemModel::check("&Auto", "", "", t.record("auto"), [](const StateCell&) { return true; })}};
}

TEST(MenuModel, LabelsKeepSeparatorsAsEmptyTextsAndShownLabelsCarryTheAccelerator) {
    Trace t;
    const MenuModel m = sample(t);
    EXPECT_EQ(menuLabels(m), (std::vector<std::string>{"&Play", "", "&Assume", "&Auto"}));
    EXPECT_EQ(m.items[0].shownLabel(), "&Play\tCtrl+P");
    EXPECT_EQ(m.items[2].shownLabel(), "&Assume");
}

TEST(MenuModel, ItemsAreFoundByLabelThroughSubmenus) {
    Trace t;
    const MenuModel m = sample(t);
    FakeGui g;
    // Lookup takes the bare label, as here inside the submenu, or the shown label with tab and
    // accelerator, as on the next line.
    EXPECT_TRUE(runMenuItem(g.cell, m, "&Left"));
    EXPECT_TRUE(runMenuItem(g.cell, m, "&Play\tCtrl+P"));
    EXPECT_FALSE(runMenuItem(g.cell, m, "&Assume"));  // a submenu runs nothing
    EXPECT_FALSE(runMenuItem(g.cell, m, "Nothing"));
    EXPECT_EQ(t.ran, (std::vector<std::string>{"left", "play"}));
}

TEST(MenuModel, PopupRunsTheChosenItemAfterTheSeamReturns) {
    struct Case {
        std::optional<std::size_t> answer;  // nothing: dismissed
        std::optional<std::size_t> chosen;
        std::vector<std::string> ran;
    };
    // An answer is a position among the top-level items, with separator and submenu counted, so
    // "&Auto" is 3.
    const std::vector<Case> cases = {
        {0, 0, {"play"}},
        {3, 3, {"auto"}},
        {1, std::nullopt, {}},  // separator
        {2, std::nullopt, {}},  // submenu
        {9, std::nullopt, {}},  // beyond the items
        {std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        Trace t;
        FakeGui g;
        g.dialogs->answer(c.answer ? DialogAnswer::item(*c.answer) : DialogAnswer::cancel(DialogKind::PopupMenu));
        EXPECT_EQ(runPopupMenu(g.cell, g.top->handle(), Point{50, 20}, sample(t)), c.chosen);
        EXPECT_EQ(t.ran, c.ran);
        ASSERT_EQ(g.dialogs->calls.size(), 1u);
        EXPECT_EQ(g.dialogs->calls[0].caption, "Law Matches");
        // std::get throws if the request is of another kind, which fails the test.
        const auto& req = std::get<MenuRequest>(g.dialogs->calls[0].request);
        EXPECT_EQ(req.at.x, 50);
        EXPECT_EQ(req.at.y, 20);
        EXPECT_EQ(req.items.size(), 4u);
    }
}

}  // namespace
}  // namespace pel
