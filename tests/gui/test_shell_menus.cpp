// The menus as models: the File, Options, Help, Maintenance and Appearance
// menus, the Generate table, the stack popup's nine items and their
// conditions, and the text-reader test.
#include <gtest/gtest.h>

#include "gui/shell/LumvaleMenus.h"
#include "gui/state/LumvaleStateStyles.h"
#include "test_shell_support.h"

namespace pel {
namespace {

using testing::named;

// Reduces items to their labels in menu order, so one comparison checks presence, order and count.
std::vector<std::string> labels(const std::vector<MenuItemModel>& items) {
    std::vector<std::string> out;
    for (const MenuItemModel& i : items) out.push_back(i.label);
    return out;
}

// Theory names from the top of the stack down, index 0 being the top.
std::vector<std::string> names(const TheoryStack& s) {
    std::vector<std::string> out;
    for (const Theory& t : s) out.push_back(t.thryName);
    return out;
}

// Returns the first item with exactly this label, or null if there is none; submenus are not
// searched. The pointer leads into m.items, so it is good only while that model lives and is
// unchanged.
const MenuItemModel* find(const MenuModel& m, const std::string& label) {
    for (const MenuItemModel& i : m.items)
        if (i.label == label) return &i;
    return nullptr;
}

// The menus have two orders: the one they are built in and the one they take on the bar, where
// Appearance moves ahead of Maintenance. The indexes used below follow the built order.
TEST(ShellMenus, BarOrderAndFileItems) {
    testing::ShellGui g;
    std::vector<MenuModel> built = mainMenus(g.cell, g.frame->handle());
    std::vector<std::string> titles;
    for (const MenuModel& m : built) titles.push_back(m.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Options", "&Help", "&Maintenance", "Appearance"}));
    titles.clear();
    for (const MenuModel& m : menuBarOrder(built)) titles.push_back(m.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Options", "&Help", "Appearance", "&Maintenance"}));

    const MenuModel& file = built[0];
    EXPECT_EQ(labels(file.items),
              (std::vector<std::string>{"Load &Theory", "Load Theory &Bundle", "Save Theories", "Save Stack Details",
                                        "Save Appearance", "Load Proof", "Change Working Filespace",
                                        "Previous Filespaces...", "&Quit"}));
    std::vector<std::string> helps;
    for (const MenuItemModel& i : file.items) helps.push_back(i.help);
    // The two filespace items have no help text, and their empty entries keep the other helps
    // lined up with the labels.
    EXPECT_EQ(helps, (std::vector<std::string>{"load a theory(.teoric,.utp)", "load a theory bundle (uttxt+teoric)",
                                               "Save any modified theories", "Save startup stack configuration",
                                               "Save appearance configuration", "load a proof(.cruthu)", "", "",
                                               "Quit"}));
    EXPECT_EQ(file.items[0].accelerator, "Ctrl+T");
    EXPECT_EQ(file.items[1].accelerator, "Ctrl+B");
    EXPECT_EQ(file.items[8].stock, MenuStock::Quit);
    EXPECT_EQ(built[2].items[0].stock, MenuStock::About);
    EXPECT_EQ(built[2].items[0].help, "About Lumvale");
    EXPECT_EQ(labels(built[1].items), (std::vector<std::string>{"toggle Auto-Save", "toggle Auto-Promote"}));
}

// Checks the Generate submenu by running its actions against a hook that records theory names, so
// no proof context is really generated.
TEST(ShellMenus, MaintenanceAndGenerateAll) {
    MenuModel m = mkMaintMenu();
    EXPECT_EQ(labels(m.items), (std::vector<std::string>{"Generate Proof Context", "Debug UTP Parser", "View Fonts",
                                                         "Test Text Parser (&Type)", "Test Text Parser (&Expr)",
                                                         "Test Text Parser (&Pred)"}));
    EXPECT_EQ(m.items[3].accelerator, "Ctrl-Y");
    EXPECT_EQ(m.items[4].accelerator, "Ctrl-X");
    EXPECT_EQ(m.items[5].accelerator, "Ctrl-P");
    const std::vector<MenuItemModel>& gen = m.items[0].submenu;
    // Asserted, not just expected, because the lines below index up to 16.
    ASSERT_EQ(gen.size(), 17u);
    EXPECT_EQ(gen[1].label, "_ROOT");
    EXPECT_EQ(gen[16].label, "LaTex Test");

    testing::ShellGui g;
    std::vector<std::string> written;
    // The hook holds written by reference, so every action must run while this vector is alive.
    shellHooks().genProofCtxt = [&](const Theory& t, StateCell&) { written.push_back(t.thryName); };
    // Item 0 generates for a whole list in one go. XYZDesign is not in that list and is reached
    // only through its own entry, number 15.
    gen[0].action(g.cell);
    EXPECT_EQ(written, (std::vector<std::string>{"_ROOT", "Logic", "QWLogic", "QWLogicFull", "Equality", "Arithmetic",
                                                 "Sets", "Lists", "7QC52Lists", "UTP", "RAlgAxioms", "RAlgConjs", "R",
                                                 "LaTeX-Test"}));
    // Emptied so that the next comparison sees only the four single picks.
    written.clear();
    // With the generate-all entry at 0, the first theory is at 1: index 4 gives the fourth,
    // QWLogicFull.
    for (std::size_t i : {4u, 14u, 15u, 16u}) gen[i].action(g.cell);
    EXPECT_EQ(written, (std::vector<std::string>{"QWLogicFull", "R", "XYZDesign", "LaTeX-Test"}));
}

// An appearance entry marks the style as changed when it is chosen, whatever the dialog answers;
// shutdown later uses this mark to decide whether to offer saving.
TEST(ShellMenus, AppearanceEntriesSetTheFlagEvenWhenCancelled) {
    MenuModel m = mkAppMenu();
    EXPECT_EQ(labels(m.items), (std::vector<std::string>{"Table Border Width", "Table Border Style", "Font",
                                                         "Text Colour", "Table colour", "Background Colour", "Reset"}));
    EXPECT_EQ(labels(m.items[1].submenu), (std::vector<std::string>{"----", "_ _ _", "- . -", "____"}));
    // Items 0 and 1 open submenus, so the loop starts at 2. Item 2 asks for a font and 3 to 5 for
    // a colour; 6, the Reset, is given no answer.
    for (std::size_t i = 2; i < 7; ++i) {
        // A new ShellGui for each item, as a mark left by the one before would make the check pass
        // by itself.
        testing::ShellGui g;
        if (i == 2) g.dialogs->answer(DialogAnswer::cancel(DialogKind::FontChoose));
        if (i >= 3 && i <= 5) g.dialogs->answer(DialogAnswer::cancel(DialogKind::ColourChoose));
        m.items[i].action(g.cell);
        EXPECT_TRUE(getStyleStatus(g.cell)) << m.items[i].label;
    }
    testing::ShellGui g;
    // A submenu choice needs no dialog and sets the mark as well.
    m.items[0].submenu[1].action(g.cell);
    EXPECT_TRUE(getStyleStatus(g.cell));
}

// One popup situation: both stacks, the row clicked counted from 0 at the top, or no row, and the
// labels expected in order.
struct ManipCase {
    std::string what;
    TheoryStack main;
    TheoryStack reserve;
    std::optional<std::int32_t> row;
    std::vector<std::string> items;
};

// Tables which items the popup offers for given stacks and row. Moves depend on position and on
// citations, saves on modification marks, and the stack-wide items on what the two stacks hold.
TEST(ShellMenus, StackItemConditions) {
    Theory a = named("A");
    // proofDeps lists the theories cited. Since A cites B, B may not move above A; since B cites C
    // below, it may not move beneath C either.
    Theory aCitesB = named("A");
    aCitesB.proofDeps = Names{"B"};
    Theory bLog = named("B", ModLevel::Log);
    Theory bCitesC = named("B");
    bCitesC.proofDeps = Names{"C"};
    const std::vector<std::string> exports{"Export LaTeX (.utp)", "Export Text (.uttxt)", "Export Bundle (.uttxt,.teoric)"};
    // Takes head by value and returns it with tail added, so the shared exports list stays as it
    // is between rows.
    auto with = [&](std::vector<std::string> head, std::vector<std::string> tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // In "B free" B is in the middle and uncited, so both moves show, and its Log mark adds a save
    // item. "citations" blocks both moves. The top row cannot go up nor the bottom row down. A
    // lone theory can be neither dropped nor moved to Reserve. Without a row only the stack-wide
    // moves remain, and with one theory and an empty Reserve nothing does.
    const std::vector<ManipCase> cases = {
        {"B free", {a, bLog, named("C")}, {}, 1,
         with({"Move B Up", "Move B Down", "Save B (Log)"},
              with(exports, {"Drop Theory", "Move Main-top to Reserve", "Save all modified theories"}))},
        {"citations", {aCitesB, bCitesC, named("C")}, {}, 1,
         with(exports, {"Drop Theory", "Move Main-top to Reserve"})},
        {"top row", {a, named("B"), named("C")}, {}, 0,
         with({"Move A Down"}, with(exports, {"Drop Theory", "Move Main-top to Reserve"}))},
        {"bottom row", {a, named("B"), named("C")}, {}, 2,
         with({"Move C Up"}, with(exports, {"Drop Theory", "Move Main-top to Reserve"}))},
        {"one theory", {named("U", ModLevel::Upgrade)}, {}, 0,
         with({"Save U (Upgrade)"}, with(exports, {"Save all modified theories"}))},
        {"no row", {a, named("B"), named("C")}, {named("R")}, std::nullopt,
         {"Move Main-top to Reserve", "Move Reserve-top to Main", "Move All Reserve back to Main"}},
        {"nothing", {a}, {}, std::nullopt, {}},
    };
    for (const ManipCase& c : cases) {
        MenuModel m = thryManipMenu(c.main, c.reserve, c.row);
        EXPECT_EQ(m.title, "Theory-Stack Manipulations");
        EXPECT_EQ(labels(m.items), c.items) << c.what;
    }
    // The touch items come from a function of their own and appear in none of the popup lists
    // above.
    EXPECT_EQ(labels(addTOUCHItem(TheoryStack{a}, 1, 0)), (std::vector<std::string>{"Touch A as LOG", "Touch A as UPGRADE"}));
}

// Runs items for real and follows the theories through both stacks, with the stack-modified mark
// as the second result.
TEST(ShellMenus, StackItemsActOnTheSnapshot) {
    testing::ShellGui g;
    setMstk(g.cell, TheoryStack{named("A"), named("B"), named("C")});
    // The menu is built anew for each step, because its items are made for the stacks passed in
    // and would not fit after a move. The ASSERT leaves only this lambda, which therefore returns
    // nothing, and m outlives the use of i.
    auto run = [&](const std::string& label, std::optional<std::int32_t> row = std::nullopt) {
        MenuModel m = thryManipMenu(getMstk(g.cell), getRstk(g.cell), row);
        const MenuItemModel* i = find(m, label);
        ASSERT_NE(i, nullptr) << label;
        i->action(g.cell);
    };
    run("Move Main-top to Reserve");
    run("Move Main-top to Reserve");
    EXPECT_EQ(names(getMstk(g.cell)), (std::vector<std::string>{"C"}));
    // A was moved first and B put on top of it, so Reserve holds them in reverse.
    EXPECT_EQ(names(getRstk(g.cell)), (std::vector<std::string>{"B", "A"}));
    // Emptying Reserve from its top puts B back and then A, which restores the first order.
    run("Move All Reserve back to Main");
    EXPECT_EQ(names(getMstk(g.cell)), (std::vector<std::string>{"A", "B", "C"}));
    // Parking theories on Reserve and bringing them back leaves the mark clear; only the swap
    // below, which changes the order, sets it.
    EXPECT_FALSE(getStkMod(g.cell));
    run("Move B Up", 1);
    EXPECT_EQ(names(getMstk(g.cell)), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_TRUE(getStkMod(g.cell));
}

// The refusal comes before any popup or dialog, so the status text is all the user sees.
TEST(ShellMenus, RightClickRefusedDuringProof) {
    testing::ShellGui g;
    setCurrprf(g.cell, dummyProof());
    handleTopRightClick(g.cell, Point{40, 40}, Point{40, 40});
    EXPECT_EQ(g.status->text, "Theory stack changes not allowed during active proof");
    EXPECT_TRUE(g.dialogs->calls.empty());
}

// Each text test opens two dialogs: one to type the text, then one with the result, whose kind
// tells whether it parsed.
TEST(ShellMenus, TextTestDialogs) {
    testing::ShellGui g;
    // The answers are used in the order queued, so the typed text must come before the button of
    // the result dialog.
    g.dialogs->answer(DialogAnswer::entered("a /\\ b"));
    g.dialogs->answer(DialogAnswer::ok(DialogKind::Info));
    textTestPred(g.cell);
    ASSERT_EQ(g.dialogs->calls.size(), 2u);
    EXPECT_EQ(g.dialogs->calls[0].caption, "Enter Predicate");
    EXPECT_EQ(g.dialogs->calls[0].message, "Predicate");
    EXPECT_EQ(g.dialogs->calls[1].caption, "Parse OK");
    const std::string& shown = g.dialogs->calls[1].message;
    // The result starts with the text as typed and a blank line, and a second section shows the
    // outcome of parsing again.
    EXPECT_EQ(shown.rfind("a /\\ b\n\n", 0), 0u) << shown;
    EXPECT_NE(shown.find("\n\nre-Parsing:\n"), std::string::npos);

    // The same ShellGui goes on, so the recorded calls add up: this run's dialogs are numbers 2
    // and 3.
    g.dialogs->answer(DialogAnswer::entered("(("));
    g.dialogs->answer(DialogAnswer::ok(DialogKind::Error));
    textTestExpr(g.cell);
    EXPECT_EQ(g.dialogs->calls[3].caption, "parse Failed");
    EXPECT_EQ(g.dialogs->calls[3].message.rfind("((\n\n", 0), 0u);
}

}  // namespace
}  // namespace pel
