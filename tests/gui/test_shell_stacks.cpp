// The "Theories" pane: its picture, the cell decoding and the list helpers
// of the stack manipulations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "gui/shell/LumvaleStacks.h"
#include "gui/render/RecordingCanvas.h"
#include "test_shell_support.h"

namespace pel {
namespace {

using testing::named;

// Checks the "Theories" pane from list helpers up to a double-click on the painted picture. The
// helpers take a stack and return a changed list or a decoded cell, and the move, save and drop
// operations apply such changes to the state cell, with its stack-changed flag and table of theory
// windows. The picture test ties these together: a point is looked up in the painted layout, gives
// a cell number, and that number decodes to a theory. Stacks are listed top first, and rows count
// from 0 at the top.
std::vector<std::string> names(const TheoryStack& s) {
    std::vector<std::string> out;
    for (const Theory& t : s) out.push_back(t.thryName);
    return out;
}

// Shared by several tests as both input and expected order. It is const, so no test can change it
// for another.
const TheoryStack abc{named("A"), named("B"), named("C")};

// Cells count from 1 in rows of three, and cells 1 to 3 are the heading. The theory row is
// therefore (r - 1) / 3 - 1: cell 7 gives 6 / 3 - 1 = 1, theory B, and cell 13 gives 3, which is
// past the end. A double-click counts only in the first column (4, 7, 10), a right-click in all
// three.
TEST(ShellStacks, Decodestk) {
    struct Case {
        std::int32_t r;
        std::optional<std::string> name;  // double-click form
        std::optional<std::int32_t> row;  // right-click form
    };
    const std::vector<Case> cases = {
        {1, {}, {}}, {3, {}, {}}, {4, "A", 0}, {5, {}, 0}, {6, {}, 0}, {7, "B", 1},
        {10, "C", 2}, {11, {}, 2}, {12, {}, 2}, {13, {}, {}}, {-5, {}, {}},
    };
    for (const Case& c : cases) {
        std::optional<Theory> t = decodestk(abc, c.r);
        EXPECT_EQ(t ? std::optional<std::string>(t->thryName) : std::nullopt, c.name) << c.r;
        EXPECT_EQ(decodestkRow(abc, c.r), c.row) << c.r;
    }
    // Cell 4 would be the first theory's name, but an empty stack has no such row, so both forms
    // give nothing.
    EXPECT_FALSE(decodestk(TheoryStack{}, 4));
    EXPECT_FALSE(decodestkRow(TheoryStack{}, 4));
}

// Both helpers return the list unchanged for an index outside it. moveup exchanges entry i with
// the one above, so 1 turns A, B, C into B, A, C, and 0 does nothing because that entry is already
// on top.
TEST(ShellStacks, ReplaceatAndMoveup) {
    EXPECT_EQ(names(replaceat(named("X"), 1, abc)), (std::vector<std::string>{"A", "X", "C"}));
    EXPECT_EQ(names(replaceat(named("X"), -1, abc)), names(abc));
    EXPECT_EQ(names(replaceat(named("X"), 3, abc)), names(abc));
    EXPECT_EQ(names(moveup(1, abc)), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(names(moveup(2, abc)), (std::vector<std::string>{"A", "C", "B"}));
    for (std::int32_t i : {0, -1, 3, 4}) EXPECT_EQ(names(moveup(i, abc)), names(abc)) << i;
}

// A theory may not go beneath one declaring an observation that its laws,
// theorems or their side conditions write (there its laws would read the
// name as a meta-variable), unless it or a theory beneath both declares the
// name as well; nor may the other one, above it then, redefine its names.
TEST(ShellStacks, SwapRefusal) {
    // The observation v as a predicate. Used as a law or a theorem, it makes the theory one that
    // writes v.
    const Pred v = Pred::Obs{Type::Tarb{}, Expr::Var{"v"}};
    // Takes its theory by value, so declaring(law) yields a new theory and leaves law itself
    // without the declaration.
    auto declaring = [](Theory t) {
        t.obs = lbuild(TrieEntries<Type>{{"v", Type::Tarb{}}});
        return t;
    };
    auto withLaw = [](const std::string& name, const Law& l) {
        Theory t = named(name);
        t.laws = LawTable{{"l", l}};
        return t;
    };
    auto defining = [](const std::string& name, const Pred& d) {
        Theory t = named(name);
        t.preds = lbuild(TrieEntries<Pred>{{"D", d}});
        return t;
    };
    const Theory law = withLaw("U", Law{v, SideCond::SCtrue{}});
    // The law's predicate is plain TRUE, so v occurs only in the side condition. This case fails
    // if side conditions are not searched.
    const Theory side = withLaw("U", Law{Pred::TRUE{}, SideCond::SCnotFreeIn{MType::ExprM, Names{"v"}, "e"}});
    Theory theorem = named("U");
    theorem.theorems = lbuild(TrieEntries<Proof>{{"c", Proof{"U", "c", v, SideCond::SCtrue{}, {}, true, "?"}}});
    const Theory lower = declaring(named("L"));
    const std::string refused = "Theory 'U' writes v, an observation of theory 'L', so it cannot go beneath it";
    // The swap under test exchanges entry at with the one below it. An empty refusal means the
    // swap is allowed, or that there is no such pair to swap.
    struct Case {
        const char* what;
        TheoryStack stack;
        std::int32_t at;
        std::optional<std::string> refusal;
    };
    // In the refused cases U stands over L and would land beneath it, where L's declaration of v
    // is above U. With B at the bottom declaring v, U still has a declaration below it, so the
    // swap is allowed. For the redefinition, L would come to stand over U with D as FALSE against
    // TRUE, while equal definitions do not clash.
    const std::vector<Case> cases = {
        {"a law", {law, lower, named("B")}, 0, refused},
        {"a theorem", {theorem, lower}, 0, refused},
        {"a side condition", {side, lower}, 0, refused},
        {"declared by the upper one too", {declaring(law), lower}, 0, {}},
        {"declared beneath both", {law, lower, declaring(named("B"))}, 0, {}},
        {"not written", {named("U"), lower}, 0, {}},
        {"the lower one on top", {lower, law}, 0, {}},
        {"past the stack", {law, lower}, 1, {}},
        {"before the stack", {law, lower}, -1, {}},
        {"a redefinition", {defining("U", Pred::TRUE{}), defining("L", Pred::FALSE{})}, 0,
         "Theory 'L' defines D, which theory 'U' below it already defines"},
        {"the same definition", {defining("U", Pred::TRUE{}), defining("L", Pred::TRUE{})}, 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(swapRefusal(c.stack, c.at), c.refusal) << c.what;
}

// Moving one theory at a time reverses the order: A then B leaves the reserve as B, A. Moving all
// of them back reverses it again, which restores A, B, C.
TEST(ShellStacks, MovesBetweenStacks) {
    testing::ShellGui g;
    setMstk(g.cell, abc);
    // The stacks are passed in as arguments, so they are read again for each call. Values kept
    // from before the first move would still have A on the Main stack.
    moveMainTopToReserve(getMstk(g.cell), getRstk(g.cell), g.cell);
    moveMainTopToReserve(getMstk(g.cell), getRstk(g.cell), g.cell);
    EXPECT_EQ(names(getMstk(g.cell)), (std::vector<std::string>{"C"}));
    EXPECT_EQ(names(getRstk(g.cell)), (std::vector<std::string>{"B", "A"}));
    // Moves between the stacks do not count as a change to be saved. In this test only the drop at
    // the end sets the flag.
    EXPECT_FALSE(getStkMod(g.cell));
    moveReserveTopToMain(getMstk(g.cell), getRstk(g.cell), g.cell);
    EXPECT_EQ(names(getMstk(g.cell)), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(names(getRstk(g.cell)), (std::vector<std::string>{"A"}));
    moveMainTopToReserve(getMstk(g.cell), getRstk(g.cell), g.cell);
    moveAllReserveToMain(getMstk(g.cell), getRstk(g.cell), g.cell);
    EXPECT_EQ(names(getMstk(g.cell)), names(abc));
    EXPECT_TRUE(getRstk(g.cell).empty());
    EXPECT_FALSE(getStkMod(g.cell));
    dropTheory(g.cell, 1);
    EXPECT_EQ(names(getMstk(g.cell)), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(getStkMod(g.cell));
}

// A theory window follows its theory: saved at the next version, its title
// names that version; dropped, the window closes; a window on a theory
// still loaded stays.
TEST(ShellStacks, TheoryWindowsFollowSaveAndDrop) {
    testing::ShellFolder tmp;
    // Saving writes a numbered copy into History, so the folder has to exist before saveTheory is
    // called.
    std::filesystem::create_directories(tmp.sub("A/History"));
    testing::ShellGui g{testing::spaceAt("A", tmp.sub("A"))};
    setMstk(g.cell, TheoryStack{named("A", ModLevel::Upgrade), named("B"), rootTheory()});
    auto aw = FakeWindow::frame("A-window", g.log);
    auto bw = FakeWindow::frame("B-window", g.log);
    // The table is keyed by theory name, which is how a save or a drop finds the window that
    // belongs to its theory.
    setThryFrames(g.cell, tupdate("B", TW{bw->handle(), {}, {}}, tupdate("A", TW{aw->handle(), {}, {}}, Trie<TW>{})));
    // A is at level Upgrade and version 0, so saving raises it to 1 and the title becomes A$1. B
    // is not saved and its title shows version 0.
    saveTheory(getMstk(g.cell)[0], getMstk(g.cell), g.cell, 0);
    EXPECT_EQ(aw->title, "Theory 'A$1'");
    EXPECT_EQ(bw->title, "Theory 'B$0'");
    dropTheory(g.cell, 0);
    // The close must happen exactly once, and the table must forget A, while B's window and entry
    // stay.
    EXPECT_EQ(std::count(g.log->lines.begin(), g.log->lines.end(), "A-window.close"), 1);
    EXPECT_EQ(std::count(g.log->lines.begin(), g.log->lines.end(), "B-window.close"), 0);
    EXPECT_FALSE(tlookup(getThryFrames(g.cell), std::string("A")));
    EXPECT_TRUE(tlookup(getThryFrames(g.cell), std::string("B")));
    EXPECT_EQ(bw->title, "Theory 'B$0'");
}

TEST(ShellStacks, PictureAndDoubleClick) {
    testing::ShellGui g(testing::spaceAt("Work", "/w"));
    // B has the level, version and dependencies under test. A above it has no level given and U
    // below it is at Upgrade, so the three rows can be compared by font.
    Theory b = named("B", ModLevel::Log, 2);
    b.syntaxDeps = Names{"A", "C"};
    setMstk(g.cell, TheoryStack{named("A"), b, named("U", ModLevel::Upgrade)});
    setRstk(g.cell, TheoryStack{named("R")});
    setStkMod(g.cell, true);
    RecordingCanvas cv;
    paintTop(g.cell, cv, Rect{0, 0, 1000, 2000});
    std::string draws;
    for (const std::string& d : cv.draws()) draws += d + "\n";
    EXPECT_NE(draws.find("Main Theory Stack (Work) (modified)"), std::string::npos) << draws;
    EXPECT_NE(draws.find("Reserve Theory Stack (Work) (modified)"), std::string::npos);
    EXPECT_NE(draws.find("B$2"), std::string::npos);
    EXPECT_NE(draws.find("A,C"), std::string::npos);
    // Built from the same state as the painting, so that fonts and alignment can be checked, which
    // the recorded draw texts are not used for.
    DrawSpec spec = topSpec(g.cell.peek());
    const auto& col = spec.as<DrawSpec::DrawVert>();
    ASSERT_EQ(col.children.size(), 4u);
    const auto& table = col.children[1].as<DrawSpec::DrawVTable>();
    // Row 0 is the heading, so theory n of the stack is in row n + 1. It works only for plain text
    // cells; the dependency cells are horizontal groups and are opened separately below.
    auto font = [&](std::size_t row, std::size_t cell) { return table.rows[row][cell].as<DrawSpec::DrawText>().style->textFont; };
    EXPECT_EQ(font(0, 0).family, FontSwiss);
    EXPECT_EQ(font(1, 0).weight, WeightNormal);
    // Log shows as bold and Upgrade is underlined, so row 2 (B) must be bold without an underline
    // and row 3 (U) must have one.
    EXPECT_EQ(font(2, 0).weight, WeightBold);
    EXPECT_FALSE(font(2, 0).underline);
    EXPECT_TRUE(font(3, 0).underline);
    // The dependencies, two points smaller, stand on the name's line: at the
    // foot of an empty text in the row's font.
    for (std::size_t cell : {1u, 2u}) {
        const auto& deps = table.rows[2][cell].as<DrawSpec::DrawHoriz>();
        EXPECT_EQ(deps.align, DrawBottom);
        ASSERT_EQ(deps.children.size(), 2u);
        EXPECT_EQ(deps.children[0].as<DrawSpec::DrawText>().text, "");
        EXPECT_EQ(deps.children[0].as<DrawSpec::DrawText>().style->textFont.size, font(2, 0).size);
        EXPECT_EQ(deps.children[1].as<DrawSpec::DrawText>().style->textFont.size, font(2, 0).size - 2);
    }
    EXPECT_EQ(table.rows[2][1].as<DrawSpec::DrawHoriz>().children[1].as<DrawSpec::DrawText>().text, "A,C");
    EXPECT_EQ(col.children[0].as<DrawSpec::DrawText>().style->textFont.shape, ShapeItalic);

    std::vector<std::string> opened;
    // Stands in for opening a theory window and records the name, so the test can tell which
    // theory the double-click chose.
    shellHooks().viewTheory = [&](const Theory& t, StateCell&) { opened.push_back(t.thryName); };
    ImageDescr id = getTopID(g.cell.peek()).get();
    // the centre of the second theory's name cell: find it by scanning
    std::optional<Point> hit;
    // Both loops stop at the first hit, so the scan ends at the topmost, then leftmost, point of
    // the cell. The path {2, 7} counts from 1: the second part of the pane is the Main table, and
    // its cell 7 is the name of the second theory.
    for (std::int32_t y = 0; y < 400 && !hit; ++y)
        for (std::int32_t x = 0; x < 400 && !hit; ++x) {
            auto p = pointLookup(Point{x, y}, id.ispec, id.ibb, id.iorigin);
            if (p && *p == HitPath{2, 7}) hit = Point{x, y};
        }
    ASSERT_TRUE(hit);
    ::testing::internal::CaptureStdout();
    handleTopDoubleClick(g.cell, *hit);
    // The handler prints the path it found, so this also shows that it resolved the point to the
    // same cell as the scan.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[2,7]\n");
    EXPECT_EQ(opened, (std::vector<std::string>{"B"}));
    // The same point gives row 1, since rows count from 0 while cells count from 1.
    EXPECT_EQ(mainRowAt(g.cell.peek(), *hit), 1);
}

}  // namespace
}  // namespace pel
