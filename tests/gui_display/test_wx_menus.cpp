// Menu models made into a real menu bar: labels with accelerators, the
// stock quit item, submenus, and a chosen item running its action on the
// state cell.
#include "DisplaySupport.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/menu.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/gui/DialogsFake.h"
#include "gui/state/LumvaleState.h"
#include "gui/render/StyleFile.h"
#include "gui/wx/WxMenus.h"

using namespace pel;

namespace {

// The item actions write to ran and mark by reference, so those locals must live at least as long
// as the frame. Sending a menu event by id and then reading them shows which action really ran.
TEST(WxMenus, ABarOfModelsRunsTheChosenItemsAndAsksCheckMarks) {
    StateCell cell(initialState(rootWS("tester"), emptyFS(), setDefaultStyles(), {}, {}, {}),
                   std::make_shared<ScriptedDialogs>(), nullptr);
    std::vector<std::string> ran;
    bool mark = true;
    const std::vector<MenuModel> menus = {
        {"&File",
         {MenuItemModel::item("&Play", "Ctrl+P", "Play help", [&](StateCell&) { ran.push_back("play"); }),
          MenuItemModel::separator(),
          MenuItemModel::sub("&Generate", {MenuItemModel::item("Logic", "", "", [&](StateCell&) { ran.push_back("logic"); })}),
          [&] {
              MenuItemModel q = MenuItemModel::item("&Quit", "", "Leave", [&](StateCell&) { ran.push_back("quit"); });
              // The stock kind is set on the finished model because the item call is given only
              // label, accelerator, help and action. It gives Quit the id wxID_EXIT, checked
              // below.
              q.stock = MenuStock::Quit;
              return q;
          }()}},
        {"&Options", {MenuItemModel::check("Auto &Save", "", "", [&](StateCell&) { mark = !mark; },
                                           [&](const StateCell&) { return mark; })}},
    };
    auto* frame = new wxFrame(nullptr, wxID_ANY, "menus");
    wxMenuBar* bar = wx::buildWxMenuBar(cell, menus, frame);
    frame->SetMenuBar(bar);
    ASSERT_EQ(bar->GetMenuCount(), 2u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");

    const int play = wx::findMenuItemId(bar, "&File", "Play");
    // An assertion that stops the test, because the next lines dereference what FindItem returns
    // for this id.
    ASSERT_NE(play, wxNOT_FOUND);
    EXPECT_EQ(bar->FindItem(play)->GetItemLabel(), "&Play\tCtrl+P");
    EXPECT_EQ(bar->FindItem(play)->GetHelp(), "Play help");
    EXPECT_EQ(wx::findMenuItemId(bar, "&File", "Quit"), wxID_EXIT);
    EXPECT_EQ(wx::findMenuItemId(bar, "&File", "Nothing"), wxNOT_FOUND);
    const int logic = wx::findMenuItemId(bar, "&File", "Logic");
    const int autoSave = wx::findMenuItemId(bar, "&Options", "Auto Save");
    EXPECT_TRUE(bar->FindItem(autoSave)->IsChecked());

    display::sendMenu(*frame, play);
    display::sendMenu(*frame, logic);
    display::sendMenu(*frame, wxID_EXIT);
    // Choosing the check item flips mark from true to false but adds nothing to ran, so ran keeps
    // three entries.
    display::sendMenu(*frame, autoSave);
    EXPECT_EQ(ran, (std::vector<std::string>{"play", "logic", "quit"}));
    EXPECT_FALSE(mark);
    // The check mark is asked of the model again during a UI update, so this must come before the
    // IsChecked test.
    frame->UpdateWindowUI();
    EXPECT_FALSE(bar->FindItem(autoSave)->IsChecked());
    frame->Destroy();
    // Destroy may put off deleting a top-level window, so events are pumped once more to let that
    // happen inside this test.
    display::pumpEvents();
}

}  // namespace
