// The proof window's Setup, View and Help menus and the verbosity commands.
#include <gtest/gtest.h>

#include "builtin/Logic.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofMenus.h"
#include "gui/proof/ProofView.h"
#include "support/TestFiles.h"
#include "theories/Proofs.h"
#include "theories/TextParsers.h"
#include "test_state_fixture.h"

namespace pel {
namespace {

using testing::FakeGui;
using Texts = std::vector<std::string>;

// Collects the labels as shown, with the accelerator after the tab, at one level. A submenu counts
// as a single entry and is checked by passing its own items.
Texts labels(const std::vector<MenuItemModel>& items) {
    Texts out;
    for (const MenuItemModel& it : items) out.push_back(it.shownLabel());
    return out;
}
Texts labels(const MenuModel& m) { return labels(m.items); }
Texts helps(const std::vector<MenuItemModel>& items) {
    Texts out;
    for (const MenuItemModel& it : items) out.push_back(it.help);
    return out;
}
Texts helps(const MenuModel& m) { return helps(m.items); }

TEST(ProofSetupMenu, OrderLabelsAndAccelerators) {
    FakeGui g;
    const MenuModel setup = mkProofSetupMenu(g.cell);
    EXPECT_EQ(setup.title, "&Setup");
    EXPECT_EQ(labels(setup), (Texts{"Assume", "&Play\tCtrl+P", "&End Play", "&Deduce\tCtrl+D", "&L2R\tCtrl+L",
                                    "&R2L\tCtrl+R", "Red. &Both\tCtrl+B", "La&W Reduce\tCtrl+W",
                                    "&Induction\tCtrl+I", "&Make Law\tCtrl+M", "&Save Proof\tCtrl+S",
                                    "&Abandon Proof\tCtrl+A"}));
    // Index 4 is "&L2R". The blank at the end belongs to the help text and has to match.
    EXPECT_EQ(helps(setup)[4], "Reduce LHS to RHS ");
    ASSERT_EQ(setup.items[0].kind, MenuItemModel::Kind::Submenu);
    EXPECT_EQ(setup.items[0].help, "Assume antecedent");
    const std::vector<MenuItemModel>& assume = setup.items[0].submenu;
    EXPECT_EQ(labels(assume),
              (Texts{" then Red", "then L2R", "then R2L", "then Both", "then Law-Reduce", "then induction"}));
    EXPECT_EQ(helps(assume), (Texts{"Assume, then Reduce", "Assume, then L-to-R", "Assume, then R-to-L",
                                    "Assume, then red. both", "Assume, then red. law to goal",
                                    "Assume, then induction"}));
}

TEST(ProofSetupMenu, StrategyItemsPassTheirChoice) {
    struct Case {
        const char* goal;
        const char* item;
        // The number is the position of the strategy in the variant, so reordering its
        // alternatives changes these values.
        std::size_t want;  // the form of the (inner) plan
        bool assumed;
    } cases[] = {
        {"A /\\ B == B /\\ A", "&L2R", 2, false},
        {"A /\\ B == B /\\ A", "&R2L", 3, false},
        {"A => (B /\\ C == C /\\ B)", "then L2R", 2, true},
        {"A => (B /\\ C == C /\\ B)", " then Red", 1, true},
    };
    const TempFolder tmp("pel-menus");
    FileState fs = emptyFS();
    fs.currentFileSpace = FileSpace{"menus", tmp.path.string()};  // should a proof complete
    for (const Case& k : cases) {
        FakeGui g(fs);
        g.dialogs->acknowledgeMessages = true;
        setMstk(g.cell, List<Theory>{logicProofContext(), rootTheory()});
        const auto goal = predTextParser(getMstk(g.cell), "t", k.goal);
        ASSERT_FALSE(convFailed(goal)) << convMsg(goal);
        // The proof starts with no strategy, so the plan seen afterwards was set by the menu item.
        setCurrprf(g.cell, Proof{"Logic", "c", convVal(goal), SideCond::SCtrue{}, Strategy{Strategy::NoStrategy{}},
                                 false, "tester"});
        // The item is found by its label without the accelerator, "&L2R" for "&L2R\tCtrl+L", and
        // items inside the Assume submenu are found too. The leading blank of " then Red" is part
        // of its label.
        ASSERT_TRUE(runMenuItem(g.cell, mkProofSetupMenu(g.cell), k.item)) << k.item;
        const Strategy plan = getCurrprfOrDummy(g.cell).plan;
        const auto* a = std::get_if<Strategy::Assume>(&plan.alt);
        EXPECT_EQ(a != nullptr, k.assumed) << k.item;
        // An Assume plan wraps the strategy that follows it, so it is opened before the
        // comparison. "then L2R" is thus expected to hold the same inner form, 2, as plain "&L2R".
        EXPECT_EQ((a ? a->strategy() : plan).alt.index(), k.want) << k.item;
    }
}

TEST(ProofHelpMenu, ShortcutKeysAndWhyNot) {
    FakeGui g;
    int opened = 0;
    // The window opener is passed in as a function, so the test can count calls without opening a
    // window.
    const MenuModel help = mkProofHelpMenu(g.cell, [&opened](StateCell&) { ++opened; });
    EXPECT_EQ(help.title, "&Help");
    EXPECT_EQ(labels(help), (Texts{"&Shortcut Keys", "&Why Not"}));  // Ctrl+W stays with La&W Reduce
    EXPECT_EQ(helps(help), (Texts{"Display Shortcut Keys", "Diagnostics: Why is the proof Not complete?"}));
    help.items[0].action(g.cell);
    EXPECT_EQ(opened, 1);
    g.dialogs->answer(DialogAnswer::ok(DialogKind::Info));
    help.items[1].action(g.cell);
    ASSERT_EQ(g.dialogs->calls.size(), 1u);
    EXPECT_EQ(g.dialogs->calls[0].caption, "Diagnosis");
    // No proof was set, so the diagnosis shown is that of the dummy proof: the item works without
    // a proof in progress.
    EXPECT_EQ(g.dialogs->calls[0].message, proofDiagnosis(dummyProof()));
}

TEST(ProofViewMenu, PresetsAndToggles) {
    FakeGui g;
    const MenuModel view = mkProofViewMenu(g.cell);
    EXPECT_EQ(view.title, "&View");
    EXPECT_EQ(labels(view), (Texts{"Verbosity Presets", "Verbosity Toggles"}));
    EXPECT_EQ(helps(view), (Texts{"Verbosity preset levels", "toggles individual verbosity settings"}));
    const std::vector<MenuItemModel>& presets = view.items[0].submenu;
    const std::vector<MenuItemModel>& toggles = view.items[1].submenu;
    EXPECT_EQ(labels(presets),
              (Texts{"focus in context", "focus only", "Rel-only", "Terse", "Succinct", "Expansive", "Show All"}));
    EXPECT_EQ(helps(presets)[1], "Toggle display of focus only");
    EXPECT_EQ(helps(presets)[2], "only show proof relation (inline)");
    EXPECT_EQ(labels(toggles), (Texts{"focus", "theory name", "theory number", "law name", "match type",
                                      "focus location", "pred. bindings", "expr. bindings", "quant.-var. bindings"}));
    EXPECT_EQ(helps(toggles)[8], "Toggle display of quant.-var. bindings");

    // Items are run by position, so the indexes below rely on the label order checked above.
    auto run = [&](const std::vector<MenuItemModel>& m, std::size_t i) { m[i].action(g.cell); };
    run(presets, 1);  // focus only
    EXPECT_TRUE(getVb(g.cell).focusOnly);
    run(presets, 1);
    EXPECT_TRUE(getVb(g.cell).focusOnly);  // set, not toggled
    run(presets, 4);  // Succinct turns focusOnly off again
    EXPECT_EQ(getVb(g.cell), succinct());
    // Flipping the focus setting twice must restore it. Comparing the whole record also shows that
    // no other setting moved.
    run(toggles, 0);
    run(toggles, 0);
    EXPECT_EQ(getVb(g.cell), succinct());
    run(toggles, 3);  // law name off
    // The expected value is the preset with one field changed, so a toggle that touches a second
    // field fails the comparison.
    Verbosity want = succinct();
    want.showLawName = false;
    EXPECT_EQ(getVb(g.cell), want);
    // A preset replaces the whole record, so the law name switched off just before comes back as
    // expansive() defines it.
    run(presets, 5);
    EXPECT_EQ(getVb(g.cell), expansive());
    EXPECT_TRUE(getVb(g.cell).showTBinds);
    // Each of the nine toggles is flipped once from the Expansive preset, where type bindings are
    // shown.
    for (std::size_t i = 0; i < toggles.size(); ++i) run(toggles, i);
    EXPECT_TRUE(getVb(g.cell).showTBinds);  // no toggle for type bindings
    run(presets, 2);
    EXPECT_EQ(getVb(g.cell), relonly());
}

TEST(ProofViewMenu, CommandsRepaintTheGoalPanel) {
    FakeGui g;
    auto goal = FakeWindow::pane("goal", g.log, g.frame->handle());
    auto matches = FakeWindow::pane("matches", g.log, g.frame->handle());
    // The panels must be registered in the state before the commands run, since a repaint can
    // reach them only through these handles.
    setGWin(g.cell, goal->handle());
    setMWin(g.cell, matches->handle());
    setVerbosityLevel(terse(), g.cell);
    // setThryName takes a function from the old flag to the new one. Passing a negation makes it a
    // toggle, while the rest of the Terse preset stays.
    toggleVerbosity([](const Verbosity& v) { return setThryName([](bool b) { return !b; }, v); }, g.cell);
    Verbosity want = terse();
    want.showThryName = true;
    EXPECT_EQ(getVb(g.cell), want);
    // The preset and the toggle each repaint the goal panel once, making two. The match panel is
    // left alone by both.
    EXPECT_EQ(goal->refreshes, 2);
    EXPECT_EQ(matches->refreshes, 0);
}

}  // namespace
}  // namespace pel
