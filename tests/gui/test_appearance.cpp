// The Appearance menu's actions over recording windows and scripted dialogs.
#include <gtest/gtest.h>

#include "gui/render/Appearance.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateStyles.h"
#include "test_state_fixture.h"

namespace pel {
namespace {

using testing::FakeGui;
using Lines = std::vector<std::string>;

// The pen the tests expect a missing style to be built from. A test copies it and changes the one
// field its action sets, so the other fields are checked too.
const PenDescr kRoundBlack{PenSolid, Colour{}, 1, CapRound, JoinRound};

// The main window plus a proof window with its two panels.
struct Appearance : ::testing::Test {
    // Declared first because members are built in declaration order: the windows below take
    // `g.log`, and `goal` and `match` also need the handle of `proof`.
    FakeGui g;
    std::shared_ptr<FakeWindow> proof = FakeWindow::frame("proof", g.log);
    std::shared_ptr<FakeWindow> goal = FakeWindow::pane("goal", g.log, proof->handle());
    std::shared_ptr<FakeWindow> match = FakeWindow::pane("match", g.log, proof->handle());

    // The actions receive only the cell, so these windows can be reached only once their handles
    // are stored in it.
    void SetUp() override {
        setPrfFrm(g.cell, proof->handle());
        setGWin(g.cell, goal->handle());
        setMWin(g.cell, match->handle());
    }
    // Checked after every test of the fixture, so a test that scripts a dialog need not check the
    // end of the script itself.
    void TearDown() override { EXPECT_TRUE(g.dialogs->done()); }

    // Two theory windows "Sets" and "Arith" with pages "TM", "CJ" and "LW".
    std::vector<std::shared_ptr<FakeWindow>> openTheoryWindows() {
        // The state is given handles only. The fakes are returned so that a test can read their
        // backgrounds or mark them gone.
        std::vector<std::shared_ptr<FakeWindow>> keep;
        Trie<TW> tws;
        // "Sets" goes in before "Arith" and "TM" before "CJ", yet the logs are expected as Arith,
        // Sets and CJ, LW, TM: the order comes from the trie, not from insertion.
        for (std::string name : {"Sets", "Arith"}) {
            auto f = FakeWindow::frame(name, g.log);
            Trie<WindowHandle> tabs;
            for (std::string tab : {"TM", "CJ", "LW"}) {
                auto page = FakeWindow::pane(name + "." + tab, g.log, f->handle());
                // The updated trie is the return value, so it must be assigned back or the page is
                // lost.
                tabs = tupdate(tab, page->handle(), tabs);
                keep.push_back(page);
            }
            tws = tupdate(name, TW{f->handle(), StatusHandle{}, tabs}, tws);
            keep.push_back(f);
        }
        setThryFrames(g.cell, tws);
        return keep;
    }

    // Keeps the log's order and drops other lines such as ".background", so a test can compare the
    // repaint sequence alone.
    Lines refreshes() const {
        Lines out;
        for (const std::string& l : g.log->lines)
            if (l.ends_with(".refresh")) out.push_back(l);
        return out;
    }
};

TEST_F(Appearance, WidthTwoWithNoStyles) {
    changePenWidth(2, g.cell);
    PenDescr p = kRoundBlack;
    p.width = 2;
    EXPECT_EQ(getVertStyle(g.cell), Maybe<VertStyle>(VertStyle{p}));
    EXPECT_EQ(getHorizStyle(g.cell), Maybe<HorizStyle>(HorizStyle{p}));
    EXPECT_EQ(getVtStyle(g.cell), Maybe<VTableStyle>(VTableStyle{p}));
    EXPECT_EQ(getHtStyle(g.cell), Maybe<HTableStyle>(HTableStyle{p}));
    // The width belongs to the four table pens; box and text styles that were absent must not be
    // created by it.
    EXPECT_FALSE(getBoxStyle(g.cell));
    EXPECT_FALSE(getTextStyle(g.cell));
    EXPECT_TRUE(getStyleStatus(g.cell));
    EXPECT_EQ(refreshes(), (Lines{"main.refresh", "proof.refresh", "top.refresh", "goal.refresh", "match.refresh"}));
}

TEST_F(Appearance, LongDashKeepsEachPensColourAndWidth) {
    // Only two of the four pens are set, with caps, joins, widths and colours that differ, so a
    // pen rebuilt from the default instead of edited would show.
    setVertStyle(g.cell, VertStyle{PenDescr{PenSolid, Colour{255, 0, 0}, 3, CapButt, JoinMiter}});
    setHtStyle(g.cell, HTableStyle{PenDescr{DashDot, Colour{0, 0, 9}, 2, CapRound, JoinRound}});
    changeTableStyle(2, g.cell);
    EXPECT_EQ(getVertStyle(g.cell)->vPen, (PenDescr{DashLong, Colour{255, 0, 0}, 3, CapButt, JoinMiter}));
    EXPECT_EQ(getHtStyle(g.cell)->htPen, (PenDescr{DashLong, Colour{0, 0, 9}, 2, CapRound, JoinRound}));
    // These two styles were absent, so they start from the default pen and take only the new kind.
    EXPECT_EQ(getHorizStyle(g.cell)->hPen, (PenDescr{DashLong, Colour{}, 1, CapRound, JoinRound}));
    EXPECT_EQ(getVtStyle(g.cell)->vtPen, (PenDescr{DashLong, Colour{}, 1, CapRound, JoinRound}));
}

TEST_F(Appearance, TableStyleNumbers) {
    const struct {
        std::int32_t n;
        PenKind kind;
    } cases[] = {{1, DashDot}, {2, DashLong}, {3, DashDotShort}, {4, PenSolid}};
    for (const auto& c : cases) {
        // The cell is not reset between cases, so from the second one on a pen that already has a
        // kind is changed.
        changeTableStyle(c.n, g.cell);
        EXPECT_EQ(getHorizStyle(g.cell)->hPen.kind, c.kind) << c.n;
    }
    // Numbers just outside 1 to 4 give no pen.
    EXPECT_FALSE(tableStylePen(0));
    EXPECT_FALSE(tableStylePen(5));
}

TEST_F(Appearance, CancelledFontDialogStillSetsTheFlagAndRepaints) {
    // The answer is queued before the action, which asks for it while it runs.
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::FontChoose));
    changeFont(g.cell);
    ASSERT_EQ(g.dialogs->calls.size(), 1u);
    const auto& req = std::get<FontRequest>(g.dialogs->calls[0].request);
    EXPECT_TRUE(req.parent == g.top->handle());
    EXPECT_EQ(req.initial, defaultFont());
    // Cancelling must not create a text style, though the flag and the five repaints still follow.
    EXPECT_FALSE(getTextStyle(g.cell));
    EXPECT_TRUE(getStyleStatus(g.cell));
    EXPECT_EQ(refreshes().size(), 5u);
}

TEST_F(Appearance, ChosenFontKeepsTheTextColour) {
    const FontDescr f{14, FontModern, ShapeNormal, WeightBold, false, "DejaVu Sans Mono", 0};
    g.dialogs->answer(DialogAnswer::chosenFont(f));
    changeFont(g.cell);
    EXPECT_EQ(getTextStyle(g.cell), Maybe<TextStyle>(TextStyle{f, defaultColour}));

    setTextStyle(g.cell, TextStyle{defaultFont(), Colour{1, 2, 3}});
    g.dialogs->answer(DialogAnswer::chosenFont(f));
    changeFont(g.cell);
    // The first choice stored `f`, but the style set since put the default font back, so the
    // second dialog starts from that.
    EXPECT_EQ(std::get<FontRequest>(g.dialogs->calls[1].request).initial, defaultFont());
    EXPECT_EQ(getTextStyle(g.cell), Maybe<TextStyle>(TextStyle{f, Colour{1, 2, 3}}));
}

TEST_F(Appearance, TextColourWithNoTextStyle) {
    g.dialogs->answer(DialogAnswer::chosenColour(Colour{0, 128, 0}));
    changeTextCol(g.cell);
    // With no text style the dialog starts from the default colour, passed as "r,g,b" text.
    EXPECT_EQ(g.dialogs->calls[0].defaultText, "0,0,0");
    EXPECT_EQ(getTextStyle(g.cell), Maybe<TextStyle>(TextStyle{defaultFont(), Colour{0, 128, 0}}));
}

TEST_F(Appearance, TableColourStartsFromTheRowTablePen) {
    setVertStyle(g.cell, VertStyle{PenDescr{PenSolid, Colour{255, 0, 0}, 3, CapRound, JoinRound}});
    g.dialogs->answer(DialogAnswer::chosenColour(Colour{0, 0, 200}));
    changeTCol(g.cell);
    // The vertical pen is red, but the row table style is still absent, so the dialog starts from
    // the default colour.
    EXPECT_EQ(std::get<ColourRequest>(g.dialogs->calls[0].request).initial, Colour{});
    for (const PenDescr& p : {getVertStyle(g.cell)->vPen, getHorizStyle(g.cell)->hPen, getVtStyle(g.cell)->vtPen,
                              getHtStyle(g.cell)->htPen})
        EXPECT_EQ(p.colour, (Colour{0, 0, 200}));
    EXPECT_EQ(getVertStyle(g.cell)->vPen.width, 3);

    // All four pens are now 0,0,200; a different colour in this one shows which pen the dialog
    // reads.
    setVtStyle(g.cell, VTableStyle{PenDescr{PenSolid, Colour{7, 7, 7}, 1, CapRound, JoinRound}});
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::ColourChoose));
    changeTCol(g.cell);
    EXPECT_EQ(std::get<ColourRequest>(g.dialogs->calls[1].request).initial, (Colour{7, 7, 7}));
    EXPECT_EQ(getVertStyle(g.cell)->vPen.colour, (Colour{0, 0, 200}));
}

TEST_F(Appearance, BackgroundReachesEveryWindowButOnlyFramesRepaint) {
    auto keep = openTheoryWindows();
    g.dialogs->answer(DialogAnswer::chosenColour(Colour{10, 20, 30}));
    changeBgColour(g.cell);
    EXPECT_EQ(std::get<ColourRequest>(g.dialogs->calls[0].request).initial, (Colour{240, 240, 240}));
    EXPECT_EQ(getBgColour(g.cell), (Colour{10, 20, 30}));
    const std::string bg = ".background 10,20,30";
    // The whole log is compared: 13 backgrounds first, then 7 repaints. The theory pages are
    // coloured but get no refresh of their own.
    EXPECT_EQ(g.log->lines,
              (Lines{"proof" + bg, "top" + bg, "main" + bg, "goal" + bg, "match" + bg, "Arith" + bg, "Sets" + bg,
                     "Arith.CJ" + bg, "Arith.LW" + bg, "Arith.TM" + bg, "Sets.CJ" + bg, "Sets.LW" + bg,
                     "Sets.TM" + bg, "main.refresh", "proof.refresh", "top.refresh", "goal.refresh",
                     "match.refresh", "Arith.refresh", "Sets.refresh"}));
}

TEST_F(Appearance, ResetMakesEveryStyleAbsentAndEveryWindowGrey) {
    auto keep = openTheoryWindows();
    changePenWidth(3, g.cell);
    setTextStyle(g.cell, defaultTextStyle());
    setBoxStyle(g.cell, BoxStyle{kRoundBlack});
    setBgColour(g.cell, Colour{1, 1, 1});
    // Cleared so that the true flag expected below can come only from the reset.
    setStyleStatus(g.cell, false);
    // Drops the repaints of `changePenWidth`, which `refreshes()` would otherwise count.
    g.log->clear();
    resetStyles(g.cell);
    DrawStyles want = setDefaultStyles();
    want.stylesChanged = true;
    // Comparing the whole structure covers every style at once; the flag is the one field set
    // apart from the defaults.
    EXPECT_EQ(g.cell.peek().guistate.drawStyles, want);
    for (const auto& w : {g.frame, g.top, proof, goal, match})
        EXPECT_EQ(w->background, (Colour{240, 240, 240})) << w->name();
    for (const auto& w : keep) EXPECT_EQ(w->background, (Colour{240, 240, 240})) << w->name();
    EXPECT_EQ(refreshes(), (Lines{"main.refresh", "proof.refresh", "top.refresh", "goal.refresh", "match.refresh",
                                  "Arith.refresh", "Sets.refresh"}));
}

TEST_F(Appearance, GoneWindowsAreSkipped) {
    auto keep = openTheoryWindows();
    // The prefix matches the frame "Sets" and its three pages, "Sets.TM" and the others.
    for (const auto& w : keep)
        if (w->name().starts_with("Sets")) w->markGone();
    g.dialogs->answer(DialogAnswer::chosenColour(Colour{5, 5, 5}));
    changeBgColour(g.cell);
    // Runs after the colour change, so the surviving windows go from 5,5,5 to 240,240,240, the
    // value checked below.
    resetStyles(g.cell);
    repaintFrames(g.cell);
    for (const std::string& l : g.log->lines) EXPECT_FALSE(l.starts_with("Sets")) << l;
    for (const auto& w : keep) {
        if (w->name().starts_with("Arith")) {
            EXPECT_EQ(w->background, (Colour{240, 240, 240})) << w->name();
        }
    }
    // The table keeps its entries.
    EXPECT_EQ(trieRng(getThryFrames(g.cell)).size(), 2u);
}

}  // namespace
}  // namespace pel
