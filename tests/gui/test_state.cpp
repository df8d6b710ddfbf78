// The application state record, its constants and its accessors.
#include <gtest/gtest.h>

#include "gui/state/LumvaleStateAccess.h"
#include "test_state_fixture.h"

namespace pel {
namespace {

using testing::FakeGui;

// Theories with known names and sequence numbers go onto the two stacks of a fake GUI's state
// cell, the accessors act on them, and the tests read the stacks back as "name/number" text. Tests
// that need filled stacks share a fixture that resets Reserve and Main before each body; the
// others build their own FakeGui. Within a body the steps build on one another, because readers
// and writers work on the same cell. The file space tests need no cell and compare plain FileState
// values.
Theory thy(const std::string& name, std::int32_t seq = 0) {
    Theory t = nmdNullPrfCtxt(name);
    t.thrySeqNo = seq;
    return t;
}

// Names with sequence numbers, so that theories of one name stay apart.
std::vector<std::string> tags(const List<Theory>& ts) {
    std::vector<std::string> v;
    for (const Theory& t : ts) v.push_back(t.thryName + "/" + std::to_string(t.thrySeqNo));
    return v;
}

TEST(FileStateText, EmptyFileState) {
    // An empty directory leaves the space after "--" in place, and the heading of the previous
    // file spaces is followed by an empty line even when there are none.
    EXPECT_EQ(showFileState(emptyFS()),
              "AppUserData  =  \nCurrent FileSpace =  <none> -- \nPrevious FileSpaces:\n\n");
}

TEST(FileStateText, PreviousFileSpacesFollowTheEmptyLine) {
    FileState fs{"/data", FileSpace{"A", "/a"}, List<FileSpace>{FileSpace{"B", "/b"}, FileSpace{"", ""}}};
    // Each previous file space adds one line indented by two spaces. An entry with neither name
    // nor directory still gets its line, "   -- ".
    EXPECT_EQ(showFileState(fs),
              "AppUserData  =  /data\nCurrent FileSpace =  A -- /a\nPrevious FileSpaces:\n\n  B -- /b\n   -- \n");
}

TEST(FileStateText, FileSpaceEqualityIsExactDirectoryText) {
    struct Case {
        FileSpace a, b;
        bool eq;
    };
    // Names play no part: A and B at /x are equal. The directory is compared as text, so a change
    // of case or a trailing slash makes a different file space.
    const Case cases[] = {
        {{"A", "/x"}, {"B", "/x"}, true},
        {{"A", "/x"}, {"A", "/X"}, false},
        {{"A", "/x"}, {"A", "/x/"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(fileSpaceEq(c.a, c.b), c.eq) << c.a.dir << " vs " << c.b.dir;
}

TEST(FileStateText, NewFileSpaceDropsLaterDuplicateDirectories) {
    const FileSpace a{"A", "/a"}, b{"B", "/b"}, a2{"A2", "/a"}, b2{"B2", "/b"}, n{"N", "/n"};
    FileState fs{"/data", a, List<FileSpace>{b, a2, b2}};
    // The old current space goes to the front, giving A, B, A2, B2; then the first of each
    // directory stays. A2 and B2 drop out because /a and /b came earlier, though their names
    // differ.
    EXPECT_EQ(newFS(fs, n), (FileState{"/data", n, List<FileSpace>{a, b}}));
    // The new current file space is not removed from the previous list.
    FileState fs2{"/data", a, List<FileSpace>{n}};
    EXPECT_EQ(newFS(fs2, n), (FileState{"/data", n, List<FileSpace>{a, n}}));
}

TEST(StateRecord, StartsWithPlaceholdersAndDefaults) {
    FakeGui g;
    const LumvaleState s = g.cell.read();
    // The Main stack starts with one placeholder theory, not empty, so there is a top from the
    // start.
    EXPECT_EQ(tags(getMstk(s)), std::vector<std::string>{"_ROOT/0"});
    EXPECT_FALSE(getCurrprf(s));
    EXPECT_TRUE(getPrfFrm(s) == g.frame->handle());
    EXPECT_TRUE(getPrfSts(s) == g.status->handle());
    // Both window handles start at the main pane, so their parent lookups have a frame to find
    // before any proof window is set.
    EXPECT_TRUE(getGWin(s) == g.top->handle());
    EXPECT_TRUE(getMWin(s) == g.top->handle());
    EXPECT_EQ(getMatchIDs(s).get(), List<ImageDescr>{nullID()});
    EXPECT_EQ(getTopID(s).get(), nullID());
    EXPECT_TRUE(getAST(s));
    EXPECT_TRUE(getAPT(s));
    EXPECT_EQ(getVb(s), succinct());
    EXPECT_EQ(getLayout(s).lineLength, 45);
    EXPECT_EQ(getSCMenuLnHeight(s), 0);
}

TEST(StateRecord, CopiesShareImageCells) {
    FakeGui g;
    const LumvaleState copy = g.cell.read();
    ImageDescr pic = nullID();
    pic.iorigin = Point{30, 30};
    // The copy was taken before this write and still sees it: copying the record shares the image
    // cell, not its value. Code that needs a snapshot must keep the result of get().
    getTopID(g.cell.peek()).set(pic);
    EXPECT_EQ(getTopID(copy).get().iorigin, (Point{30, 30}));
}

// Reserve [R1 (top), R2], Main [M1 (top), M2].
struct Stacks : ::testing::Test {
    FakeGui g;
    void SetUp() override {
        // Element 0 is the top of either stack; the orders expected in the tests rely on it.
        setRstk(g.cell, TheoryStack{thy("R1"), thy("R2")});
        setMstk(g.cell, TheoryStack{thy("M1"), thy("M2")});
    }
};

TEST_F(Stacks, AllThingsRunUpTheReserveThenDownTheMain) {
    struct Case {
        const char* name;
        std::vector<std::string> want;
    };
    // R2 is the lower Reserve theory, so the walk passes R1 above it and then goes through Main
    // from its top. A name found only on Main starts there, and an unknown name gives an empty
    // list.
    const Case cases[] = {
        {"R1", {"R1/0", "M1/0", "M2/0"}},
        {"R2", {"R2/0", "R1/0", "M1/0", "M2/0"}},
        {"M2", {"M2/0"}},
        {"X", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tags(getAllThings([](const Theory& t) { return t; }, c.name, g.cell)), c.want) << c.name;
    // The list takes its element type from the function passed in: three names of two characters
    // give 2, 2, 2.
    EXPECT_EQ(getAllThings([](const Theory& t) { return t.thryName.size(); }, "R1", g.cell), (List<std::size_t>{2, 2, 2}));
}

TEST_F(Stacks, LookupAndUpdateTakeTheFirstOfAName) {
    setMstk(g.cell, TheoryStack{thy("A", 1), thy("B"), thy("A", 2)});
    ASSERT_TRUE(doTheoryLookup("A", g.cell));
    EXPECT_EQ(doTheoryLookup("A", g.cell)->thrySeqNo, 1);
    doTheoryUpdate("A", thy("A", 9), g.cell);
    // The second A keeps number 2, since the update stops at the first match on the stack.
    EXPECT_EQ(tags(getMstk(g.cell)), (std::vector<std::string>{"A/9", "B/0", "A/2"}));
    EXPECT_EQ(tags(getRstk(g.cell)), (std::vector<std::string>{"R1/0", "R2/0"}));
    EXPECT_FALSE(doTheoryLookup("a", g.cell));
}

TEST_F(Stacks, NameOnBothStacks) {
    setMstk(g.cell, TheoryStack{thy("R2", 1), thy("M2")});
    // A lookup prefers Main, so it finds number 1 and not the Reserve's 0. The walk below starts
    // from the Reserve's R2 instead and meets Main's on the way down.
    EXPECT_EQ(doTheoryLookup("R2", g.cell)->thrySeqNo, 1);
    EXPECT_EQ(tags(getAllThings([](const Theory& t) { return t; }, "R2", g.cell)),
              (std::vector<std::string>{"R2/0", "R1/0", "R2/1", "M2/0"}));
    // The update matches the old name and puts in the whole new theory, which may carry another
    // name. It replaces the first match on both stacks, not just the one a lookup would return.
    doTheoryUpdate("R2", thy("Z", 5), g.cell);
    EXPECT_EQ(tags(getMstk(g.cell)), (std::vector<std::string>{"Z/5", "M2/0"}));
    EXPECT_EQ(tags(getRstk(g.cell)), (std::vector<std::string>{"R1/0", "Z/5"}));
}

TEST_F(Stacks, StackWritersLeaveTheModifiedFlag) {
    // Both values are tried, so a writer that sets the flag and one that clears it would each be
    // caught. Code that changes a stack has to call setStkMod itself.
    for (bool flag : {false, true}) {
        setStkMod(g.cell, flag);
        setMstk(g.cell, TheoryStack{thy("M1")});
        setRstk(g.cell, TheoryStack{});
        pushMstk(thy("P"), g.cell);
        setTopTheory(g.cell, thy("T"));
        doTheoryUpdate("M1", thy("M1", 3), g.cell);
        setConjectures(g.cell, {});
        setTheorems(g.cell, {});
        EXPECT_EQ(getStkMod(g.cell), flag);
    }
}

TEST_F(Stacks, TopOfTheMainStack) {
    pushMstk(thy("P"), g.cell);
    EXPECT_EQ(getTopTheory(g.cell).thryName, "P");
    // The new theory takes P's place instead of going above it, so the stack keeps its three
    // entries.
    setTopTheory(g.cell, thy("T"));
    EXPECT_EQ(tags(getMstk(g.cell)), (std::vector<std::string>{"T/0", "M1/0", "M2/0"}));

    setMstk(g.cell, TheoryStack{});
    // An empty stack has no top to return, so the reader gives a theory named "null". Writing the
    // top of an empty stack then makes the new theory its only entry.
    EXPECT_EQ(getTopTheory(g.cell).thryName, "null");
    setTopTheory(g.cell, thy("T"));
    EXPECT_EQ(tags(getMstk(g.cell)), std::vector<std::string>{"T/0"});
}

TEST_F(Stacks, TopTablesReplaceOneFieldOfTheTop) {
    Theory m1 = thy("M1");
    // A level other than the default shows that replacing a table leaves the rest of the theory
    // alone.
    m1.modified = ModLevel::Log;
    setMstk(g.cell, TheoryStack{m1, thy("M2")});
    const Trie<Law> conjs = tupdate("c", Law{}, Trie<Law>{});
    setConjectures(g.cell, conjs);
    const TheoryStack m = getMstk(g.cell);
    EXPECT_EQ(m[0].conjectures, conjs);
    EXPECT_EQ(m[0].modified, ModLevel::Log);
    EXPECT_EQ(m[1], thy("M2"));
    // The list has one table for each theory on Main, top first, with empty tables kept; the
    // Reserve adds nothing.
    EXPECT_EQ(getConjectures(g.cell), (List<Trie<Law>>{conjs, Trie<Law>{}}));
    EXPECT_EQ(getPrec(g.cell).size(), 2u);
}

TEST_F(Stacks, EmptyMainStackGivesEmptyTablesAndChangesNothing) {
    setMstk(g.cell, TheoryStack{});
    EXPECT_TRUE(isEmptyTrie(getCurrObs(g.cell)));
    // Unlike setTopTheory, the table writers do not create a theory when there is none, so the
    // stack stays empty.
    setConjectures(g.cell, tupdate("c", Law{}, Trie<Law>{}));
    setTheorems(g.cell, tupdate("t", dummyProof(), Trie<Proof>{}));
    EXPECT_TRUE(getMstk(g.cell).empty());
    EXPECT_TRUE(getConjectures(g.cell).empty());
    EXPECT_TRUE(getPrec(g.cell).empty());
}

TEST(StateAccess, CurrprfOrDummyGivesThePlaceholderWithoutAProof) {
    FakeGui g;
    EXPECT_EQ(getCurrprfOrDummy(g.cell), dummyProof());
    EXPECT_FALSE(getCurrprfOrDummy(g.cell).done);
    Proof p = dummyProof();
    p.pname = "c1";
    setCurrprf(g.cell, p);
    EXPECT_EQ(getCurrprfOrDummy(g.cell).pname, "c1");
    unsetCurrprf(g.cell);
    // The check uses getCurrprf because getCurrprfOrDummy cannot tell an absent proof from a
    // stored placeholder.
    EXPECT_FALSE(getCurrprf(g.cell));
}

TEST(StateAccess, ParentFramesThroughTheHandles) {
    FakeGui g;
    EXPECT_TRUE(getGWinParent(g.cell) == g.frame->handle());  // placeholder: the main pane's frame
    auto proofFrame = FakeWindow::frame("proof", g.log);
    auto goal = FakeWindow::pane("goal", g.log, proofFrame->handle());
    setGWin(g.cell, goal->handle());
    setMWin(g.cell, goal->handle());
    EXPECT_TRUE(getGWinParent(g.cell) == proofFrame->handle());
    EXPECT_TRUE(getMWinParent(g.cell) == proofFrame->handle());
    // The parent is looked up on each call, so the same pane handle gives an empty parent once its
    // frame is gone, and still does when the pane goes too.
    proofFrame->markGone();
    EXPECT_TRUE(getGWinParent(g.cell).empty());
    goal->markGone();
    EXPECT_TRUE(getGWinParent(g.cell).empty());
}

TEST(StateAccess, WritersReplaceOneField) {
    FakeGui g;
    setWS(g.cell, rootWS("other"));
    // The user name is read out of the workspace, so replacing the workspace changes it.
    EXPECT_EQ(getUser(g.cell), "other");
    setAST(g.cell, false);
    EXPECT_FALSE(getAST(g.cell));
    // Both switches start as true, so this shows that clearing one leaves the other as it was.
    EXPECT_TRUE(getAPT(g.cell));
    setVb(g.cell, showall());
    EXPECT_EQ(getVb(g.cell), showall());
    setSCMenuLnHeight(g.cell, 17);
    EXPECT_EQ(getSCMenuLnHeight(g.cell), 17);
    const FileState fs{"/d", FileSpace{"F", "/f"}, {}};
    setFileState(g.cell, fs);
    EXPECT_EQ(getFileState(g.cell), fs);
    EXPECT_EQ(getCurrFS(g.cell), (FileSpace{"F", "/f"}));
    EXPECT_EQ(getAppUser(g.cell), "/d");
    EXPECT_TRUE(getTop(g.cell) == g.top->handle());
}

}  // namespace
}  // namespace pel
