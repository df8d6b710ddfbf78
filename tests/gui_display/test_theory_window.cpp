// The theory window in real frames, with the scripted dialog seam: the
// pages, opening twice and closing, conjectures, laws, proofs started by a
// double-click, summaries and generating theories.
#include "DisplaySupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

#include "builtin/Logic.h"
#include "builtin/QW.h"
#include "gui/render/Appearance.h"
#include "gui/shell/LumvaleFilesSpace.h"
#include "gui/shell/LumvaleShellHooks.h"
#include "tests/support/TestFiles.h"
#include "tests/support/gui/DialogsFake.h"
#include "tests/support/gui/HandlesFake.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/theory_window/TheoryWindowConj.h"
#include "gui/theory_window/TheoryWindowGenerate.h"
#include "gui/theory_window/TheoryWindowLabels.h"
#include "gui/theory_window/TheoryWindowLaws.h"
#include "gui/theory_window/TheoryWindowMenus.h"
#include "gui/theory_window/TheoryWindowPages.h"
#include "gui/theory_window/TheoryWindowProofLinks.h"
#include "gui/theory_window/TheoryWindowTheorems.h"
#include "gui/wx/WxHandles.h"
#include "gui/wx/WxTheoryWindow.h"
#include "persist/Archive.h"
#include "persist/Writers.h"
#include "syntax/Print.h"

using namespace pel;
using namespace pel::display;

namespace {

namespace fs = std::filesystem;

// Drives real theory windows over a StateCell whose main window is made of fakes, so a test can
// read what the shell was told while wxWidgets does the painting and event handling. A typical
// test puts a theory on the stack, opens its window, brings a page forward so that it paints, and
// takes click points from the picture recorded for that page. Answers to dialogs are queued before
// the mouse event that raises them, because the handler runs inside the call that sends it.
// Results are then read back from the theory stack, the window's status bar, the repainted picture
// or the files written.
Law law(const std::string& p) { return Law{Pred::Pvar{p}, SideCond::SCtrue{}}; }

// A state whose main window is made of fakes; theory windows are real.
struct TheoryWindowDisplay : ::testing::Test {
    // Members are initialised in declaration order: log comes before the fakes that take it, and
    // mainFrame before top, which takes its handle.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<FakeWindow> mainFrame = FakeWindow::frame("main", log);
    std::shared_ptr<FakeWindow> top = FakeWindow::pane("top", log, mainFrame->handle());
    std::shared_ptr<FakeStatus> status = FakeStatus::make("status", log);
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::unique_ptr<StateCell> cell;
    // open() returns plain pointers, and a test may destroy a frame itself; the weak references
    // let TearDown tell which ones are left.
    std::vector<wxWeakRef<wxFrame>> frames;  // cleared when a frame is destroyed

    void SetUp() override {
        // Whatever the scripted dialogs report as a failure fails the test without stopping it, so
        // the test's own checks still run.
        dialogs->onFailure = [](const std::string& m) { ADD_FAILURE() << m; };
        cell = std::make_unique<StateCell>(initialState(rootWS("tester"), emptyFS(), setDefaultStyles(),
                                                        mainFrame->handle(), top->handle(), status->handle()),
                                           dialogs, nullptr);
    }
    // Runs before the members are destroyed, so the real frames go while the cell they were opened
    // on still exists. Destroying a top-level window is deferred in wxWidgets; the pump gives the
    // pending deletions their chance to happen before the next test.
    void TearDown() override {
        for (wxWeakRef<wxFrame>& f : frames)
            if (f && !f->IsBeingDeleted()) f->Destroy();
        pumpEvents();
    }
    wxFrame* open(const Theory& t) {
        wxFrame* f = wx::viewTheory(t, *cell);
        frames.push_back(f);
        showAndWait(*f);
        return f;
    }
    // Returns a copy of the record, and the name must have one, since the lookup is dereferenced
    // directly. Opening a second window under the same name replaces the record, so a copy taken
    // earlier still refers to the older window.
    TW record(const std::string& name) { return *tlookup(getThryFrames(*cell), name); }
    wxScrolledWindow* pane(const std::string& name, const PageLabel& l) {
        return dynamic_cast<wxScrolledWindow*>(wx::toolkitWindow(*tlookup(record(name).twTabs, l.code)));
    }
    // Shows the page and lets it paint.
    wxScrolledWindow* showPage(const std::string& name, const PageLabel& l) {
        wxScrolledWindow* p = pane(name, l);
        // The pane is not itself the notebook page: it sits in a panel, and the panel is the page.
        // So the notebook is the grandparent, and the loop compares pages with the pane's parent.
        auto* book = dynamic_cast<wxNotebook*>(p->GetParent()->GetParent());
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPage(i) == p->GetParent()) book->SetSelection(i);
        // The page change is settled first, then the whole pane is invalidated and painted at
        // once, so that picture() and rowPoint() read a picture of the page as it now is.
        pumpEvents();
        p->Refresh();
        p->Update();
        pumpEvents();
        return p;
    }
    ImageDescr picture(const std::string& name, const PageLabel& l) {
        auto c = tlookup(getNmdImages(*cell), theoryIDName(name, l.code));
        // A page with no recorded picture gives the null picture instead of failing here.
        return c ? c->get() : nullID();
    }
    // A point in the first cell of table row `row` (from 0) of the page.
    Point rowPoint(const std::string& name, const PageLabel& l, std::size_t row) {
        const ImageDescr d = picture(name, l);
        const auto& lb = d.ibb.as<BB::ListBB>();
        const auto& tb = lb.children[1].as<BB::TableBB>();
        // Walks down the layout: past the title, then past each earlier row, with a gap of 3 after
        // each. With origin y 10, title height 30 and rows 20 high, row 1 starts at 10+30+3+20+3 =
        // 66 and its middle is 76. The row must exist in the last painted picture.
        std::int32_t y = d.iorigin.y + getbb(lb.children[0]).h + 3;
        for (std::size_t i = 0; i < row; ++i) y += tb.rowHeights[i] + 3;
        // The table is centred in the picture, so half the spare width is skipped: a 200 wide
        // table in a 300 wide picture starts 50 in, and the point lies 5 further. Tests use the
        // result as a client position, which fits only while the page is not scrolled.
        return Point{d.iorigin.x + (lb.size.w - tb.size.w) / 2 + 5, y + tb.rowHeights[row] / 2};
    }
    std::string statusText(const std::string& name) {
        wxFrame* f = dynamic_cast<wxFrame*>(wx::toolkitWindow(record(name).twFrame));
        return f ? f->GetStatusBar()->GetStatusText(0).utf8_string() : std::string();
    }
    void pickItem(const MenuModel& m, const std::string& label) {
        // The scripted menu is answered by position, so the label is looked up in an equal menu
        // model: the third label queues item 2. An unknown label fails and returns before anything
        // is queued. Call this before the click that opens the menu.
        const auto labels = menuLabels(m);
        const auto at = std::find(labels.begin(), labels.end(), label);
        ASSERT_NE(at, labels.end()) << label;
        dialogs->answer(DialogAnswer::item(static_cast<std::size_t>(at - labels.begin())));
    }
    // Replaces the whole stack, with the theory at the front and the root theory behind it.
    void put(const Theory& t) { setMstk(*cell, TheoryStack{t, rootTheory()}); }
};

// A fixed sequence number makes the expected titles, such as 'Logic$3', independent of the number
// the built-in theory carries.
Theory logic3() {
    Theory t = logicProofContext();
    t.thrySeqNo = 3;
    return t;
}

TEST_F(TheoryWindowDisplay, LogicWindowTitleStatusAndPages) {
    put(logic3());
    wxFrame* f = open(logic3());
    EXPECT_EQ(f->GetTitle().utf8_string(), "Theory 'Logic$3'");
    EXPECT_EQ(statusText("Logic"), "Looking at Theory 'Logic$3'");
    auto* book = dynamic_cast<wxNotebook*>(pane("Logic", lawsLbl())->GetParent()->GetParent());
    ASSERT_NE(book, nullptr);
    std::vector<std::string> captions;
    for (size_t i = 0; i < book->GetPageCount(); ++i) captions.push_back(book->GetPageText(i).utf8_string());
    EXPECT_EQ(captions, (std::vector<std::string>{"OBS.", "LANGUAGE", "PRECEDENCE", "TYPEdef", "CONSTdef", "EXPRdef",
                                                  "PREDdef", "TYPES", "CONJ.", "THEOREMS", "LAWS"}));
    // At its first size every tab's label shows (none behind the strip's
    // arrows), and the window stands on the screen.
    EXPECT_EQ(f->GetSize().y, 1000);
    EXPECT_LE(f->GetSize().x, wxGetClientDisplayRect().width);
    // Probes each pixel of the top 40 rows and collects the pages whose tabs answer. The set drops
    // repeats, so its size equals the page count only if every tab can be hit somewhere in the
    // strip.
    std::set<int> shown;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < book->GetClientSize().x; ++x) {
            long flags = 0;
            const int page = book->HitTest(wxPoint(x, y), &flags);
            if (page != wxNOT_FOUND) shown.insert(page);
        }
    EXPECT_EQ(shown.size(), book->GetPageCount());
    EXPECT_EQ(book->GetSelection(), 0);
    // The LAWS page paints all 216 laws and can scroll to the last row.
    wxScrolledWindow* laws = showPage("Logic", lawsLbl());
    const ImageDescr d = picture("Logic", lawsLbl());
    EXPECT_EQ(d.ispec.as<DrawSpec::DrawVert>().children[1].as<DrawSpec::DrawVTable>().rows.size(), 216u);
    pumpEvents();
    // The picture starts pageOrigin.y down the page, so that offset counts towards the height the
    // scroll area must cover.
    EXPECT_GE(laws->GetVirtualSize().y, pageOrigin.y + getbb(d.ibb).h);
    EXPECT_FALSE(saveArtifact(screenshot(*f), "theory-window-laws").empty());
}

// An empty table shows its column headings, not a collapsed grid.
TEST_F(TheoryWindowDisplay, EmptyTablesShowTheirHeadings) {
    const Theory t = nmdNullPrfCtxt("T");
    put(t);
    wxFrame* f = open(t);
    for (const PageLabel& l : {obsLbl(), theoremsLbl()}) {
        showPage("T", l);
        const ImageDescr d = picture("T", l);
        const auto& table = d.ibb.as<BB::ListBB>().children[1].as<BB::TableBB>();
        // With no entries, row 0 holds the headings, drawn as DrawText. Once the table has
        // entries, row 0 is the first of them, which the conjecture test reads as DrawChars.
        const auto& row = d.ispec.as<DrawSpec::DrawVert>().children[1].as<DrawSpec::DrawVTable>().rows[0];
        // Equal lengths are required before the loop indexes both lists with the same i.
        ASSERT_EQ(table.colWidths.size(), row.size()) << l.code;
        for (std::size_t i = 0; i < row.size(); ++i) {
            wxClientDC dc(f);
            EXPECT_GE(table.colWidths[i], dc.GetTextExtent(row[i].as<DrawSpec::DrawText>().text).x) << l.code;
        }
        EXPECT_GE(table.rowHeights[0], wxClientDC(f).GetTextExtent("Name").y) << l.code;
    }
    EXPECT_FALSE(saveArtifact(screenshot(*f), "theory-window-empty").empty());
}

TEST_F(TheoryWindowDisplay, OpeningTwiceThenClosingTheNewerIsSafe) {
    put(logic3());
    wxFrame* first = open(logic3());
    wxFrame* second = open(logic3());
    EXPECT_NE(first, second);
    // The record now names the second window; the first stays open but can no longer be reached
    // through the state.
    EXPECT_EQ(wx::toolkitWindow(record("Logic").twFrame), second);
    showPage("Logic", conjecturesLbl());
    second->Destroy();
    pumpEvents();
    const TW closed = record("Logic");  // the record stays
    EXPECT_FALSE(closed.twFrame.present());
    // The calls down to note() have no checks of their own: they only have to return, although the
    // recorded window, its panes and its status bar are gone.
    thTabRepaint(closed, lawsLbl());
    twRepaintTopTheory(*cell);
    repaintFrames(*cell);
    adjustBgColour(*cell, Colour{200, 210, 220});
    note(closed.twSts, "nobody sees this");
    // Shutdown closes every recorded window.
    for (const auto& e : trieFlatten("", getThryFrames(*cell))) e.second.twFrame.close();
    pumpEvents();
    // The loop above went through the records only, so the first window outlives it and is left to
    // TearDown.
    EXPECT_TRUE(wx::alive(first));  // the older window is not recorded
}

TEST_F(TheoryWindowDisplay, NewConjectureThenDelete) {
    Theory t = nmdNullPrfCtxt("T");
    put(t);
    open(t);
    wxScrolledWindow* cj = showPage("T", conjecturesLbl());
    // A right click below the table opens the two-item menu.
    pickItem(conjGenMenu("T"), "New Conjecture");
    // Answers are used in the order the dialogs ask: the menu item, then the name, then the
    // predicate text.
    dialogs->answer(DialogAnswer::entered("c1"));
    dialogs->answer(DialogAnswer::entered("P /\\ Q"));
    sendMouse(*cj, wxEVT_RIGHT_DOWN, wxPoint(40, 400));
    EXPECT_EQ(statusText("T"), "New Conjecture 'c1' added");
    const Theory now = *doTheoryLookup("T", *cell);
    ASSERT_TRUE(tlookup(now.conjectures, "c1"));
    EXPECT_EQ(now.modified, ModLevel::Log);
    // The new conjecture is already in the theory, but the picture is renewed only by painting, so
    // the page is painted before its rows are read.
    cj->Update();
    pumpEvents();
    // The repainted page shows the new row.
    const auto& grid = picture("T", conjecturesLbl()).ispec.as<DrawSpec::DrawVert>().children[1].as<DrawSpec::DrawVTable>();
    EXPECT_EQ(grid.rows[0][0].as<DrawSpec::DrawChars>().text, "c1");

    // Bad text.
    pickItem(conjGenMenu("T"), "New Conjecture");
    dialogs->answer(DialogAnswer::entered("c2"));
    dialogs->answer(DialogAnswer::entered("(("));
    sendMouse(*cj, wxEVT_RIGHT_DOWN, wxPoint(40, 400));
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the parser's own wording open.
    EXPECT_EQ(statusText("T").rfind("Predicate Parse failed: ", 0), 0u) << statusText("T");

    // Delete over the row: No keeps it, Yes removes it.
    const Point row = rowPoint("T", conjecturesLbl(), 0);
    const MenuModel named = namedConjMenu("T", "c1", law("P"), record("T"));
    pickItem(named, "Delete");
    dialogs->answer(DialogAnswer::no());
    sendMouse(*cj, wxEVT_RIGHT_DOWN, wxPoint(row.x, row.y));
    EXPECT_TRUE(tlookup(doTheoryLookup("T", *cell)->conjectures, "c1"));
    pickItem(named, "Delete");
    dialogs->answer(DialogAnswer::yes());
    sendMouse(*cj, wxEVT_RIGHT_DOWN, wxPoint(row.x, row.y));
    EXPECT_FALSE(tlookup(doTheoryLookup("T", *cell)->conjectures, "c1"));
    EXPECT_EQ(statusText("T"), "Conjecture 'c1' deleted");
    EXPECT_TRUE(dialogs->done());
}

TEST_F(TheoryWindowDisplay, NewLawIsTheFirstRowAfterTheRepaint) {
    Theory t = nmdNullPrfCtxt("T");
    // A law must already be there for the order to show; in an empty table the new law would be
    // first wherever it was inserted.
    t.laws = LawTable{{"old", law("P")}};
    put(t);
    open(t);
    wxScrolledWindow* lw = showPage("T", lawsLbl());
    pickItem(lawGenMenu("T"), "New Law");
    dialogs->answer(DialogAnswer::entered("fresh"));
    dialogs->answer(DialogAnswer::entered("P \\/ Q"));
    sendMouse(*lw, wxEVT_RIGHT_DOWN, wxPoint(40, 600));
    EXPECT_EQ(statusText("T"), "New Law 'fresh' added");
    lw->Update();
    pumpEvents();
    const Point first = rowPoint("T", lawsLbl(), 0);
    // Asks the click handler what lies at the first row, so the order is checked through hit
    // testing and not only in the drawn text.
    const LawClick hit = handleLawClick("T", *cell, first);
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.hit->name, "fresh");
}

TEST_F(TheoryWindowDisplay, DoubleClickStartsAProof) {
    Theory t = nmdNullPrfCtxt("T");
    t.conjectures = addConjecture("c1", law("P"), t);
    put(t);
    open(t);
    wxScrolledWindow* cj = showPage("T", conjecturesLbl());
    const Point row = rowPoint("T", conjecturesLbl(), 0);
    sendMouse(*cj, wxEVT_LEFT_DCLICK, wxPoint(row.x, row.y));
    ASSERT_TRUE(getCurrprf(*cell));
    EXPECT_EQ(getCurrprf(*cell)->pname, "c1");
    // A started proof puts an entry of its own, named "_PLT_" and the conjecture's name, in front
    // of the theory.
    EXPECT_EQ(getMstk(*cell).front().thryName, "_PLT_c1");
    // The first proof is still current, so the same double-click is now refused with a message.
    sendMouse(*cj, wxEVT_LEFT_DCLICK, wxPoint(row.x, row.y));
    EXPECT_EQ(statusText("T"), "Must end current proof before starting another");
}

// Moves the process into a fresh folder for one test, for code that writes to relative paths. The
// old folder is noted before the constructor body changes it, and the destructor body changes back
// before the folder member is destroyed.
struct InTempDir {
    TempFolder folder{"pelmora-twd"};
    const fs::path dir = folder.path;
    const fs::path old = fs::current_path();
    InTempDir() {
        fs::create_directories(dir / "History");
        fs::current_path(dir);
    }
    ~InTempDir() { fs::current_path(old); }
};

TEST_F(TheoryWindowDisplay, SummariseWritesTheFileAndShowsTheBox) {
    InTempDir tmp;
    Proof p = dummyProof();
    p.pname = "t";
    p.prover = "ann";
    Theory t = nmdNullPrfCtxt("T");
    t.theorems = tupdate("t", p, t.theorems);
    put(t);
    open(t);
    wxScrolledWindow* tm = showPage("T", theoremsLbl());
    const Point row = rowPoint("T", theoremsLbl(), 0);
    pickItem(thmMenu("T", "t", p, record("T"), nullptr), "Summarise (this proof)");
    dialogs->answer(DialogAnswer::ok(DialogKind::Info));
    sendMouse(*tm, wxEVT_RIGHT_DOWN, wxPoint(row.x, row.y));
    EXPECT_TRUE(fs::is_regular_file(tmp.dir / "t.txt"));
    EXPECT_EQ(dialogs->calls.back().caption, "Summary");
    // A refused name writes nothing and shows no box.
    p.pname = "../t";
    summariseProof("T", p, record("T").twSts, record("T").twFrame, *cell);
    // Seen from the current folder, "../t.txt" is a file one level up, so that is where a wrongly
    // accepted name would have left it.
    EXPECT_FALSE(fs::exists(tmp.dir.parent_path() / "t.txt"));
    EXPECT_EQ(statusText("T").rfind("Summary not written to '../t.txt'", 0), 0u);
    EXPECT_TRUE(dialogs->done());
}

// A switch between two file spaces whose QWLogic differ ("==-refl" a
// conjecture in one, a theorem in the other), with the window open at the
// CONJ. page: the page shows the new version at once and whole (what it
// shows is what a full repaint draws), every row pairing its name with its
// own predicate, and the pages not shown hold the new version too.
TEST_F(TheoryWindowDisplay, SwitchOfFileSpaceRedrawsThePagesWhole) {
    resetShellHooks();
    TempFolder tmp{"pelmora-tw-switch"};
    const std::string alpha = (tmp.path / "alpha").string(), beta = (tmp.path / "beta").string();
    Theory conj = qwLogicProofContext();
    // The two versions get the numbers 0 and 1, so the window title alone later tells which one is
    // loaded.
    conj.thrySeqNo = 0;
    const std::optional<Law> refl = tlookup(conj.conjectures, std::string("==-refl"));
    ASSERT_TRUE(refl);
    Proof p = dummyProof();
    p.thname = "QWLogic";
    p.pname = "==-refl";
    p.goal = refl->first;
    p.side = refl->second;
    p.done = true;
    Theory thm = conj;
    // The same law moves from the conjectures to the theorems; the proof's goal is that law's
    // predicate, so the THEOREMS row can be compared with it later.
    thm.conjectures = tblank("==-refl", thm.conjectures);
    thm.theorems = tupdate("==-refl", p, thm.theorems);
    thm.thrySeqNo = 1;
    for (const auto& [dir, t] : {std::pair<std::string, Theory>{alpha, conj}, {beta, thm}}) {
        fs::create_directories(dir + "/History");
        // Each folder gets a stack list in the form that quitting the program writes, and the
        // dumped theory it names.
        writeTestFile(dir + "/_ACALAI.creat", "0\nQWLogic\n");
        writeTestFile(dir + "/QWLogic.teoric", dumpPX(t));
    }
    setFileState(*cell, FileState{"", FileSpace{"alpha", alpha}, {}});
    put(conj);
    wxFrame* f = open(conj);
    wxScrolledWindow* cj = showPage("QWLogic", conjecturesLbl());
    const wxImage before = screenshot(*cj).ConvertToImage();
    // Another window over the lower part of the page, as the proof window
    // may stand; it goes away with the switch.
    const wxPoint at = cj->GetScreenPosition();
    const wxSize half(cj->GetClientSize().x, cj->GetClientSize().y / 2);
    // Placed in screen coordinates over the lower half of the pane: with a client height of 600 it
    // covers 300 to 600. Having no border, it covers just that area.
    auto* cover = new wxFrame(nullptr, wxID_ANY, "cover", wxPoint(at.x, at.y + half.y), half,
                              wxFRAME_NO_TASKBAR | wxBORDER_NONE);
    showAndWait(*cover);

    ::testing::internal::CaptureStdout();
    const bool switched = setWorking("beta", beta, *cell);
    ::testing::internal::GetCapturedStdout();
    // The cover is not in the frames list, so it is destroyed before the assertion, which would
    // otherwise leave it standing when the switch fails.
    cover->Destroy();
    ASSERT_TRUE(switched) << status->text;
    pumpEvents();
    EXPECT_EQ(f->GetTitle().utf8_string(), "Theory 'QWLogic$1'");
    // Taken before the forced repaint below; afterwards, any part left stale by the switch would
    // already have been drawn over.
    const wxImage shown = settledScreenshot(*cj);
    cj->Refresh();
    cj->Update();
    pumpEvents();
    EXPECT_TRUE(sameImage(shown, settledScreenshot(*cj)));
    // Guards the comparison above, which would also hold if the page had simply kept showing the
    // old version.
    EXPECT_FALSE(sameImage(before, shown));
    saveArtifact(screenshot(*f), "theory-window-after-switch");

    const auto rowsOf = [&](const PageLabel& l) {
        const ImageDescr d = picture("QWLogic", l);
        const auto* vert = d.ispec.get<DrawSpec::DrawVert>();
        // A picture that is not a title over a table gives no rows, so the size checks below fail
        // instead of a bad access. The rows are copied out because the picture is local.
        const auto* grid = vert && vert->children.size() == 2 ? vert->children[1].get<DrawSpec::DrawVTable>() : nullptr;
        return grid ? grid->rows : List<List<DrawSpec>>();
    };
    const auto text = [](const DrawSpec& d) { return d.as<DrawSpec::DrawChars>().text; };
    const auto conjRows = rowsOf(conjecturesLbl());
    ASSERT_EQ(conjRows.size(), trieFlatten("", thm.conjectures).size());
    for (const auto& row : conjRows) {
        // Each row's name is looked up in the new version and the predicate in its third cell
        // compared with that law, which catches a row mixing the name of one version with the text
        // of another.
        const std::optional<Law> l = tlookup(thm.conjectures, text(row[0]));
        ASSERT_TRUE(l) << text(row[0]);
        EXPECT_EQ(text(row[2]), predText(l->first)) << text(row[0]);
    }
    const auto thmRows = rowsOf(theoremsLbl());  // a page not shown
    ASSERT_EQ(thmRows.size(), 1u);
    EXPECT_EQ(text(thmRows[0][0]), "==-refl");
    EXPECT_EQ(text(thmRows[0][2]), predText(refl->first));
    resetShellHooks();
}

TEST_F(TheoryWindowDisplay, GenerateLogicAndAWriteFailure) {
    InTempDir tmp;
    setFileState(*cell, FileState{"", FileSpace{"fs", tmp.dir.string()}, {}});
    const Theory logic = logicProofContext();
    genProofCtxt(logic, *cell);
    EXPECT_TRUE(fs::is_regular_file(tmp.dir / "Logic.teoric"));
    EXPECT_TRUE(fs::is_regular_file(tmp.dir / "History" / ("Logic$" + std::to_string(logic.thrySeqNo) + ".teoric")));
    EXPECT_EQ(status->text.rfind("Proof-Context 'Logic$", 0), 0u) << status->text;
    EXPECT_NE(status->text.find("' exported."), std::string::npos);
    // A folder with the name of A's file makes writing that file fail. B comes after A in the
    // list, so finding B's files shows that one failure does not end the run.
    fs::create_directory(tmp.dir / "A.teoric");
    genProofCtxts(List<Theory>{nmdNullPrfCtxt("A"), nmdNullPrfCtxt("B")}, *cell);
    EXPECT_TRUE(fs::is_regular_file(tmp.dir / "B.teoric"));
    EXPECT_TRUE(fs::is_regular_file(tmp.dir / "History" / "B$0.teoric"));
}

}  // namespace
