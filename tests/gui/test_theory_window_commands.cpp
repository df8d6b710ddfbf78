// The theory window's commands over recording fakes: conjectures, laws,
// theorems, generating theories, table files, and windows that are gone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/render/RecordingCanvas.h"
#include "gui/theory_window/TheoryWindowConj.h"
#include "gui/theory_window/TheoryWindowFiles.h"
#include "gui/theory_window/TheoryWindowGenerate.h"
#include "gui/theory_window/TheoryWindowLabels.h"
#include "gui/theory_window/TheoryWindowLaws.h"
#include "gui/theory_window/TheoryWindowPages.h"
#include "gui/theory_window/TheoryWindowTheorems.h"
#include "persist/Files.h"
#include "persist/Reader.h"
#include "support/TestFiles.h"
#include "syntax/Print.h"
#include "test_state_fixture.h"

namespace pel {
namespace {

namespace fs = std::filesystem;
using testing::FakeGui;

// Each test queues its dialog answers first, runs one command against the state cell, then reads
// the outcome from the theory, the status texts, the call log and the recorded dialog requests.
// The fixture tests share a stack with T in front and a window record filed under T's name,
// through which commands find the panes and status line to report to. Clicks are resolved against
// the picture that painting stores for a page, so a test aiming at a row paints that page first.
// The generating and fixed-file tests build their own state, and those that write files do so
// inside a fresh current directory.
Law law(const std::string& p) { return Law{Pred::Pvar{p}, SideCond::SCtrue{}}; }

// SetUp makes one fake pane per code. The code is both the key in the window record and the end of
// the pane's name, so "CJ" gives the pane "tw.CJ", whose repaint is logged as "tw.CJ.refresh".
const char* const kCodes[] = {"TM", "CJ", "LW", "VT", "PD", "ED", "CD", "TD", "OP", "LG", "OB"};

// A fresh temporary folder that is also the current directory while the
// test runs.
struct TempDir {
    // Members are initialised in declaration order: the folder must exist before dir copies its
    // path, and old must be read before the constructor body changes the current directory.
    TempFolder folder{"pelmora-tw"};
    const fs::path dir = folder.path;
    const fs::path old = fs::current_path();
    TempDir() { fs::current_path(dir); }
    // A destructor body runs before the members are destroyed, so the process has already left the
    // folder when the folder object goes away.
    ~TempDir() { fs::current_path(old); }
};

// Theory T (with conjecture C1 and law L1) on top of the Main stack, and a
// fake window recorded for it: frame "tw", status "tws", one pane per page.
struct TheoryWindowFixture : ::testing::Test {
    // This has to stay the first member, because the initialisers of frame and sts below read its
    // log. With one shared log, the order of events across all the fakes can be checked.
    FakeGui g;
    std::shared_ptr<FakeWindow> frame = FakeWindow::frame("tw", g.log);
    std::shared_ptr<FakeStatus> sts = FakeStatus::make("tws", g.log);
    // The map shares ownership of the panes, while the window record holds only handles. Tests
    // reach a pane through its code here, for instance to mark it gone.
    std::map<std::string, std::shared_ptr<FakeWindow>> panes;
    TW record;

    // T is completed as a local value before it goes on the stack, in front of the root theory.
    // The commands that take no theory name, such as the table exports, therefore work on T.
    void SetUp() override {
        Theory t = nmdNullPrfCtxt("T");
        t.conjectures = addConjecture("C1", law("P"), t);
        t.laws = LawTable{{"L1", law("Q")}};
        setMstk(g.cell, TheoryStack{t, rootTheory()});
        std::vector<TrieEntry<WindowHandle>> tabs;
        for (const char* code : kCodes) {
            panes[code] = FakeWindow::pane(std::string("tw.") + code, g.log, frame->handle());
            tabs.emplace_back(code, panes[code]->handle());
        }
        // The record must be filed under the theory's name, since that is how a command finds its
        // window. A name with no record gets the "dud thname" message on the main status line
        // instead.
        record = TW{frame->handle(), sts->handle(), lbuild<WindowHandle>(TrieEntries<WindowHandle>(std::move(tabs)))};
        setThryFrames(g.cell, tupdate("T", record, getThryFrames(g.cell)));
    }
    // Looks T up afresh and returns it by value, so a later call sees what a command changed,
    // while editing the result changes nothing until it goes through doTheoryUpdate. The lookup is
    // dereferenced unchecked, so T must still be on the stack.
    Theory theory() { return *doTheoryLookup("T", g.cell); }
    // The canvas is thrown away. What matters is the side effect: painting stores the page's
    // picture in the state, where firstRow and the click handlers look it up. Until then a right
    // click reports that the picture was not found.
    void paint(const PageLabel& label, LawSelector rows) {
        RecordingCanvas cv;
        paintTheoryLaws(predText, showSideCond, "T", label, rows, g.cell, cv, Rect{0, 0, 2000, 5000});
    }
    // A point inside the first cell of the page's first table row.
    Point firstRow(const PageLabel& label) {
        // The page must have been painted already, because the lookup is dereferenced without a
        // check.
        const ImageDescr d = tlookup(getNmdImages(g.cell), theoryIDName("T", label.code))->get();
        const auto& lb = d.ibb.as<BB::ListBB>();
        const auto& tb = lb.children[1].as<BB::TableBB>();
        // The table is centred in the list box, so its left edge is half the width difference in,
        // and 5 more lands inside the first cell. With a list 200 wide and a table 120 wide, x is
        // 45 right of the origin.
        const std::int32_t x = d.iorigin.x + (lb.size.w - tb.size.w) / 2 + 5;
        // Goes down past the title box, 3 more, then half the first row. With a title 20 high and
        // a row 16 high, y is 20 + 3 + 8 = 31 below the origin.
        const std::int32_t y = d.iorigin.y + getbb(lb.children[0]).h + 3 + tb.rowHeights[0] / 2;
        return Point{x, y};
    }
    // Compares whole lines, not parts of them, and searches everything logged since the log was
    // last cleared. A test that needs to exclude its own set-up must clear the log first.
    bool logged(const std::string& line) {
        return std::find(g.log->lines.begin(), g.log->lines.end(), line) != g.log->lines.end();
    }
};

// ---- Conjectures ----------------------------------------------------------------------------

TEST_F(TheoryWindowFixture, NewConjectureIsAddedRepaintedAndLogged) {
    // Answers are used in the order they are queued, so the name comes before the text. The name
    // differs from the existing C1 only in case and is still accepted.
    g.dialogs->answer(DialogAnswer::entered("c1"));
    g.dialogs->answer(DialogAnswer::entered("P /\\ Q"));
    newConj("T", g.cell);
    ASSERT_TRUE(tlookup(theory().conjectures, "c1"));
    EXPECT_EQ(theory().modified, ModLevel::Log);
    EXPECT_EQ(sts->text, "New Conjecture 'c1' added");
    EXPECT_TRUE(logged("tw.CJ.refresh"));
    // Only the page whose table changed may be repainted, so the laws page must stay untouched.
    EXPECT_FALSE(logged("tw.LW.refresh"));
    ASSERT_EQ(g.dialogs->calls.size(), 2u);
    EXPECT_EQ(g.dialogs->calls[0].caption, "Conjecture Name");
    EXPECT_EQ(g.dialogs->calls[1].caption, "Conjecture Text");
    EXPECT_EQ(g.dialogs->calls[1].message, "pred [ ,- sidecond;sidecond ]");
}

TEST_F(TheoryWindowFixture, NewConjectureRefusals) {
    g.dialogs->answer(DialogAnswer::entered("c1"));
    g.dialogs->answer(DialogAnswer::entered("/\\ )"));
    newConj("T", g.cell);
    // A reverse search limited to position 0 succeeds only when the text starts with the prefix,
    // which leaves the parser's own wording free to vary.
    EXPECT_EQ(sts->text.rfind("Predicate Parse failed: ", 0), 0u) << sts->text;
    EXPECT_FALSE(tlookup(theory().conjectures, "c1"));
    // A failed command must leave the theory as it was, including its modification level. Success
    // would have raised it to Log.
    EXPECT_EQ(theory().modified, ModLevel::Transient);
    // Refused names never open the text dialog.
    for (const char* bad : {"C1", "../x", "a/b"}) {
        // Clearing the calls makes the size below count this attempt alone: exactly one dialog,
        // the one asking for the name.
        g.dialogs->calls.clear();
        g.dialogs->answer(DialogAnswer::entered(bad));
        newConj("T", g.cell);
        EXPECT_EQ(sts->text, std::string("Can't use name : '") + bad + "'");
        EXPECT_EQ(g.dialogs->calls.size(), 1u);
    }
    // A cancelled name dialog is handled like an empty name, so it ends in the same refusal with
    // nothing between the quotes.
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::TextEntry));
    newConj("T", g.cell);
    EXPECT_EQ(sts->text, "Can't use name : ''");
    // A law's name is free for a conjecture.
    g.dialogs->answer(DialogAnswer::entered("L1"));
    g.dialogs->answer(DialogAnswer::entered("P"));
    newConj("T", g.cell);
    EXPECT_EQ(sts->text, "New Conjecture 'L1' added");
}

TEST_F(TheoryWindowFixture, DudTheoryNames) {
    // With no window filed under the name there is no window status line to use, so these messages
    // go to the main one. Further down the window is known but its theory is not, and the message
    // moves to the window's own line.
    newConj("nowhere", g.cell);
    EXPECT_EQ(g.status->text, "newConj with dud thname nowhere");
    readConj("nowhere", g.cell);
    EXPECT_EQ(g.status->text, "readConj with dud thname nowhere");
    handleConjRhtClick("nowhere", g.cell, Point{});
    EXPECT_EQ(g.status->text, "handleConjRhtClick with dud thname nowhere");
    newLaw("nowhere", g.cell);
    EXPECT_EQ(g.status->text, "newLaw with dud thname nowhere");
    readLaw("nowhere", g.cell);
    EXPECT_EQ(g.status->text, "loadLaw with dud thname nowhere");
    handleThmRhtClick("nowhere", g.cell, Point{}, nullptr);
    EXPECT_EQ(g.status->text, "handleThmRhtClick with dud thname nowhere");
    // A recorded window whose theory has left both stacks.
    setMstk(g.cell, TheoryStack{rootTheory()});
    newConj("T", g.cell);
    EXPECT_EQ(sts->text, "newConj' with dud thname T");
    newLaw("T", g.cell);
    EXPECT_EQ(sts->text, "newLaw' with dud thname T");
    // The confirmation is asked before the missing theory is noticed, so the yes has to be queued
    // and is used up even though nothing can be deleted.
    g.dialogs->answer(DialogAnswer::yes());
    deleteConj("T", "C1", record, g.cell);
    EXPECT_EQ(sts->text, "deleteConj with dud thname T");
    EXPECT_TRUE(g.dialogs->done());
}

TEST_F(TheoryWindowFixture, LoadConjectureFromUnreadableFiles) {
    TempDir tmp;
    fs::create_directory(tmp.dir / "adir");
    ASSERT_EQ(::mkfifo((tmp.dir / "apipe").c_str(), 0600), 0);  // read, it would wait for a writer
    struct Case { std::string path, reason; };
    for (const Case& c : {Case{(tmp.dir / "missing.txt").string(), "No such file or directory"},
                          Case{(tmp.dir / "adir").string(), "Is a directory"},
                          Case{(tmp.dir / "apipe").string(), "not a regular file"}}) {
        g.dialogs->answer(DialogAnswer::entered("c2"));
        g.dialogs->answer(DialogAnswer::openPath(c.path));
        readConj("T", g.cell);
        EXPECT_EQ(sts->text, "Conjecture Parse failed: cannot read '" + c.path + "': " + c.reason);
        EXPECT_FALSE(tlookup(theory().conjectures, "c2"));
    }
    // Each attempt asks for a name and then a file, so call 0 is the first name dialog and call 1
    // the first file dialog.
    const auto& req = std::get<FileRequest>(g.dialogs->calls[1].request);
    EXPECT_EQ(req.message, "Conjecture Text File");
    EXPECT_TRUE(req.changeDir);
    ASSERT_EQ(req.filters.size(), 3u);
    EXPECT_EQ(req.filters[0], conjFiles());
    // A file that reads: the conjecture enters.
    std::ofstream(tmp.dir / "c.txt") << "P \\/ Q";
    g.dialogs->answer(DialogAnswer::entered("c2"));
    g.dialogs->answer(DialogAnswer::openPath((tmp.dir / "c.txt").string()));
    readConj("T", g.cell);
    EXPECT_EQ(sts->text, "New Conjecture 'c2' added");
    // Binary junk is text that fails to parse.
    std::ofstream(tmp.dir / "junk.bin", std::ios::binary) << std::string("\0\xff\x01((", 5);
    // The junk is built with an explicit length of 5. Without it the string would stop at its
    // leading null byte and the file would be empty, which is a different case.
    g.dialogs->answer(DialogAnswer::entered("c3"));
    g.dialogs->answer(DialogAnswer::openPath((tmp.dir / "junk.bin").string()));
    readConj("T", g.cell);
    EXPECT_EQ(sts->text.rfind("Conjecture Parse failed: ", 0), 0u);
}

TEST_F(TheoryWindowFixture, DeleteAsksFirst) {
    g.dialogs->answer(DialogAnswer::no());
    deleteConj("T", "C1", record, g.cell);
    EXPECT_TRUE(tlookup(theory().conjectures, "C1"));
    EXPECT_EQ(g.dialogs->calls[0].caption, "Delete conj. 'C1' ! Are you sure ?");
    EXPECT_EQ(g.dialogs->calls[0].message, "Confirm Delete");
    g.dialogs->answer(DialogAnswer::yes());
    deleteConj("T", "C1", record, g.cell);
    EXPECT_FALSE(tlookup(theory().conjectures, "C1"));
    EXPECT_EQ(sts->text, "Conjecture 'C1' deleted");
    EXPECT_EQ(theory().modified, ModLevel::Log);
}

TEST_F(TheoryWindowFixture, DeleteKeepsUpgrade) {
    Theory t = theory();
    // Deleting normally raises the level from Transient to Log, but it must never lower a level
    // that is already higher. Upgrade therefore has to survive the deletion.
    t.modified = ModLevel::Upgrade;
    doTheoryUpdate("T", t, g.cell);
    g.dialogs->answer(DialogAnswer::yes());
    deleteConj("T", "C1", record, g.cell);
    EXPECT_EQ(theory().modified, ModLevel::Upgrade);
}

TEST_F(TheoryWindowFixture, ConjectureMenus) {
    // The row menu is three items for the conjecture followed by the two of the general menu, so
    // the positions of the first three matter to answers given by index.
    const MenuModel row = namedConjMenu("T", "C1", law("P"), record);
    EXPECT_EQ(row.title, "Handling Conjecture 'C1'");
    EXPECT_EQ(menuLabels(row),
              (std::vector<std::string>{"Prove", "Refute", "Delete", "New Conjecture", "Load Conjecture"}));
    const MenuModel gen = conjGenMenu("T");
    EXPECT_EQ(gen.title, "Conjecture Handling");
    EXPECT_EQ(menuLabels(gen), (std::vector<std::string>{"New Conjecture", "Load Conjecture"}));

    // Before the first paint: the scream, then the two-item menu; a repaint after.
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::PopupMenu));
    handleConjRhtClick("T", g.cell, Point{40, 60});
    EXPECT_EQ(sts->text, "Whoops ! Named ImageDescr not found : T|CJ");
    EXPECT_EQ(std::get<MenuRequest>(g.dialogs->calls.back().request).items.size(), 2u);
    EXPECT_TRUE(logged("tw.CJ.refresh"));

    // Over a row: the five-item menu; Refute starts the negated goal.
    paint(conjecturesLbl(), conjectureRows);
    // The scripted answer picks by position. Checking the label at that position first makes a
    // reordered menu fail here, rather than quietly run another command.
    const std::size_t refute = 1;
    ASSERT_EQ(menuLabels(row)[refute], "Refute");
    g.dialogs->answer(DialogAnswer::item(refute));
    handleConjRhtClick("T", g.cell, firstRow(conjecturesLbl()));
    const auto& menu = std::get<MenuRequest>(g.dialogs->calls.back().request);
    EXPECT_EQ(menu.title, "Handling Conjecture 'C1'");
    EXPECT_EQ(menu.parent, frame->handle());
    ASSERT_TRUE(getCurrprf(g.cell));
    // Refuting C1 means proving its negation under a derived name: goal P becomes Not P and the
    // proof is called "C1-NOT!". The conjecture table stays as it was, with no entry for the
    // negation.
    EXPECT_EQ(getCurrprf(g.cell)->pname, "C1-NOT!");
    EXPECT_EQ(getCurrprf(g.cell)->goal, Pred(Pred::Not{Pred::Pvar{"P"}}));
    EXPECT_TRUE(tlookup(theory().conjectures, "C1"));
    EXPECT_FALSE(tlookup(theory().conjectures, "C1-NOT!"));
}

TEST_F(TheoryWindowFixture, DoubleClickStartsAProofOnlyWhenNoneRuns) {
    paint(conjecturesLbl(), conjectureRows);
    handleConjDblClick("T", g.cell, firstRow(conjecturesLbl()));
    ASSERT_TRUE(getCurrprf(g.cell));
    EXPECT_EQ(getCurrprf(g.cell)->pname, "C1");
    // Starting a proof puts a theory named "_PLT_" plus the conjecture's name at the front of the
    // stack, which moves T from index 0 to index 1.
    EXPECT_EQ(getMstk(g.cell).front().thryName, "_PLT_C1");
    EXPECT_EQ(getMstk(g.cell)[1].thryName, "T");
    // The stack is kept for comparison because a refused second proof must not push another proof
    // theory before it is turned down.
    const TheoryStack before = getMstk(g.cell);
    setupConjProof("T", "C1", law("P"), sts->handle(), g.cell);
    EXPECT_EQ(sts->text, "Must end current proof before starting another");
    EXPECT_EQ(getMstk(g.cell).size(), before.size());
}

TEST_F(TheoryWindowFixture, ProvingARootConjectureKeepsTheRootTheory) {
    TempDir tmp;
    setAST(g.cell, false);
    g.dialogs->acknowledgeMessages = true;
    const std::string root(rootName);
    // T's fake window is filed a second time under the root theory's name, so the commands find a
    // window for the root and report to the same status line.
    setThryFrames(g.cell, tupdate(root, record, getThryFrames(g.cell)));
    g.dialogs->answer(DialogAnswer::entered("r1"));
    g.dialogs->answer(DialogAnswer::entered("TRUE"));
    newConj(root, g.cell);
    ASSERT_EQ(sts->text, "New Conjecture 'r1' added");
    RecordingCanvas cv;
    // The fixture's paint and firstRow are fixed to T, so the painting and the row geometry are
    // written out again here for the root theory.
    paintTheoryLaws(predText, showSideCond, root, conjecturesLbl(), conjectureRows, g.cell, cv, Rect{0, 0, 2000, 5000});
    const ImageDescr d = tlookup(getNmdImages(g.cell), theoryIDName(root, "CJ"))->get();
    const auto& lb = d.ibb.as<BB::ListBB>();
    const auto& tb = lb.children[1].as<BB::TableBB>();
    handleConjDblClick(root, g.cell,
                       Point{d.iorigin.x + (lb.size.w - tb.size.w) / 2 + 5,
                             d.iorigin.y + getbb(lb.children[0]).h + 3 + tb.rowHeights[0] / 2});
    ASSERT_TRUE(getCurrprf(g.cell));
    // The proof's own theory goes on the front of the stack, so the root must still be at the back
    // while the proof runs.
    EXPECT_EQ(getMstk(g.cell).back().thryName, root);
    // Complete it: the goal reduced to TRUE.
    Proof p = *getCurrprf(g.cell);
    // The reduction's goal is already TRUE, so the check in the next call finds the proof
    // complete. It then ends the current proof and files "r1" among the root's theorems.
    p.plan = Strategy{Strategy::Reduce{ProofSection{p.goal, FVSet{}, {}}}};
    setAndCheckProofState(g.cell, p, {});
    EXPECT_FALSE(getCurrprf(g.cell));
    const TheoryStack m = getMstk(g.cell);
    // Guards the call to back() below, which is undefined on an empty stack.
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back().thryName, root);
    EXPECT_TRUE(tlookup(doTheoryLookup(root, g.cell)->theorems, "r1"));
}

// ---- Laws -----------------------------------------------------------------------------------

TEST_F(TheoryWindowFixture, NewLawHeadsTheList) {
    // Laws are an ordered list and a new one goes to the front: L1 alone becomes L0, L1. The click
    // further down confirms that the page draws its rows in that same order.
    g.dialogs->answer(DialogAnswer::entered("L0"));
    g.dialogs->answer(DialogAnswer::entered("P \\/ Q"));
    newLaw("T", g.cell);
    ASSERT_EQ(theory().laws.size(), 2u);
    EXPECT_EQ(theory().laws[0].first, "L0");
    EXPECT_EQ(theory().modified, ModLevel::Log);
    EXPECT_EQ(sts->text, "New Law 'L0' added");
    EXPECT_TRUE(logged("tw.LW.refresh"));
    paint(lawsLbl(), lawRows);
    LawClick hit = handleLawClick("T", g.cell, firstRow(lawsLbl()));
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.hit->name, "L0");
    // Names used, empty or cancelled.
    for (const char* bad : {"L1", ""}) {
        g.dialogs->answer(DialogAnswer::entered(bad));
        newLaw("T", g.cell);
        EXPECT_EQ(sts->text, std::string("Can't use name : '") + bad + "'");
    }
    // Cancelling the text dialog is not silent. It ends in a parse failure, unlike cancelling the
    // file dialog in ReadLawFailures.
    g.dialogs->answer(DialogAnswer::entered("L9"));
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::TextEntry));
    newLaw("T", g.cell);
    EXPECT_EQ(sts->text.rfind("Predicate Parse failed: ", 0), 0u);
}

TEST_F(TheoryWindowFixture, ReadLawFailures) {
    TempDir tmp;
    g.dialogs->answer(DialogAnswer::entered("L5"));
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::FileOpen));
    // The text is emptied so that finding it still empty afterwards proves the cancelled file
    // choice wrote no message.
    sts->text.clear();
    readLaw("T", g.cell);
    EXPECT_EQ(sts->text, "");
    const std::string missing = (tmp.dir / "none").string();
    g.dialogs->answer(DialogAnswer::entered("L5"));
    g.dialogs->answer(DialogAnswer::openPath(missing));
    readLaw("T", g.cell);
    EXPECT_EQ(sts->text, "Law Parse failed: cannot read '" + missing + "': No such file or directory");
    EXPECT_EQ(theory().laws.size(), 1u);
}

TEST_F(TheoryWindowFixture, LawMenusAndMatchWithoutProof) {
    const MenuModel gen = lawGenMenu("T");
    EXPECT_EQ(gen.title, "Laws for  \u00ABT\u00BB");
    EXPECT_EQ(menuLabels(gen), (std::vector<std::string>{"New Law", "Read Law from file"}));
    // The row menu puts the match item in front of the two general items, so index 0 below means
    // matching.
    const MenuModel row = lawRowMenu("T", 4, "L1", law("Q"), record);
    EXPECT_EQ(row.title, "Law \u00ABT$L1\u00BB");
    EXPECT_EQ(menuLabels(row), (std::vector<std::string>{"Match against proof focus", "New Law", "Read Law from file"}));

    paint(lawsLbl(), lawRows);
    g.dialogs->answer(DialogAnswer::item(0));
    handleLawRhtClick("T", g.cell, firstRow(lawsLbl()));
    EXPECT_EQ(std::get<MenuRequest>(g.dialogs->calls.back().request).title, "Law \u00ABT$L1\u00BB");
    EXPECT_FALSE(getCurrprf(g.cell));  // no proof came into being
    EXPECT_EQ(g.status->text, "Matched against law: L1");
    EXPECT_TRUE(logged("tw.LW.refresh"));
    // Below the table: the background menu.
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::PopupMenu));
    handleLawRhtClick("T", g.cell, Point{5, 4000});
    EXPECT_EQ(std::get<MenuRequest>(g.dialogs->calls.back().request).title, "Laws for  \u00ABT\u00BB");
}

TEST_F(TheoryWindowFixture, MatchDuringAProofNotesAndRepaintsBothPanels) {
    setupConjProof("T", "C1", law("P"), sts->handle(), g.cell);
    ASSERT_TRUE(getCurrprf(g.cell));
    // Starting the proof may log repaints of its own. They are dropped here so that the ones
    // counted below come from the match.
    g.log->clear();
    const MenuModel row = lawRowMenu("T", 0, "L1", law("Q"), record);
    ASSERT_TRUE(runMenuItem(g.cell, row, "Match against proof focus"));
    EXPECT_EQ(g.status->text, "Matched against law: L1");
    // The goal panel, then the match panel (both the main pane until the
    // proof window is built).
    std::vector<std::string> refreshes;
    for (const std::string& l : g.log->lines)
        if (l.find(".refresh") != std::string::npos) refreshes.push_back(l);
    ASSERT_GE(refreshes.size(), 2u);
    EXPECT_EQ(refreshes[refreshes.size() - 2], "top.refresh");
    EXPECT_EQ(refreshes.back(), "top.refresh");
}

// ---- Theorems -------------------------------------------------------------------------------

Proof proofNamed(const std::string& name) {
    Proof p = dummyProof();
    p.thname = "T";
    p.pname = name;
    p.goal = Pred::Pvar{"P"};
    p.side = SideCond::SCtrue{};
    // The theorem menu's title names the prover, and TheoremRightClicks looks for "(by ann,"
    // there.
    p.prover = "ann";
    return p;
}

TEST_F(TheoryWindowFixture, SummariseWritesAndShowsTheBox) {
    TempDir tmp;
    // Lets message boxes be closed without a queued answer, while each one is still recorded and
    // can be counted.
    g.dialogs->acknowledgeMessages = true;
    summariseProof("T", proofNamed("t"), sts->handle(), frame->handle(), g.cell);
    // The file is named after the proof, here "t.txt", and is written to the current directory,
    // which TempDir has pointed at the temporary folder.
    EXPECT_EQ(readTestFile(tmp.dir / "t.txt"), summaryText("T", proofNamed("t")));
    ASSERT_EQ(g.dialogs->calls.size(), 1u);
    EXPECT_EQ(g.dialogs->calls[0].caption, "Summary");
    EXPECT_EQ(g.dialogs->calls[0].message, "Proof 't' summarised in t.txt");
}

TEST_F(TheoryWindowFixture, SummariseRefusesPathsAndReportsWriteFailures) {
    TempDir tmp;
    fs::create_directory(tmp.dir / "sub");
    // "sub" exists, so "sub/y" is refused for its form and not for a missing folder. For ".." the
    // target named in the message is "...txt".
    for (const char* bad : {"../x", "sub/y", ".."}) {
        summariseProof("T", proofNamed(bad), sts->handle(), frame->handle(), g.cell);
        EXPECT_EQ(sts->text.rfind(std::string("Summary not written to '") + bad + ".txt': ", 0), 0u) << sts->text;
    }
    EXPECT_FALSE(fs::exists(tmp.dir.parent_path() / "x.txt"));
    EXPECT_FALSE(fs::exists(tmp.dir / "sub" / "y.txt"));
    fs::create_directory(tmp.dir / "d.txt");  // a directory stands at the target
    summariseProof("T", proofNamed("d"), sts->handle(), frame->handle(), g.cell);
    EXPECT_NE(sts->text.find("d.txt"), std::string::npos);
    EXPECT_NE(sts->text.find("directory"), std::string::npos) << sts->text;
    EXPECT_TRUE(g.dialogs->calls.empty());  // no "Summary" box
}

TEST_F(TheoryWindowFixture, TheoremRightClicks) {
    // theory() gives a copy, so the theorem is added to that copy and then put back on the stack
    // with doTheoryUpdate.
    Theory t = theory();
    t.theorems = tupdate("t", proofNamed("t"), t.theorems);
    doTheoryUpdate("T", t, g.cell);
    handleThmRhtClick("T", g.cell, Point{40, 40}, nullptr);  // never painted: scream, no menu
    EXPECT_EQ(sts->text, "Whoops ! Named ImageDescr not found : T|TM");
    paint(theoremsLbl(), theoremRows);
    handleThmRhtClick("T", g.cell, Point{31, 31}, nullptr);  // title: nothing
    EXPECT_TRUE(g.dialogs->calls.empty());
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::PopupMenu));
    handleThmRhtClick("T", g.cell, firstRow(theoremsLbl()), nullptr);
    EXPECT_EQ(std::get<MenuRequest>(g.dialogs->calls.back().request).title.rfind("Theorem \u00ABt\u00BB (by ann,", 0), 0u);
    EXPECT_TRUE(logged("tw.TM.refresh"));
}

// ---- Windows that are gone ------------------------------------------------------------------

TEST_F(TheoryWindowFixture, ClosedWindowsAreNeverTouched) {
    // Only the fakes are marked gone. The record stays filed under T, so the commands still find
    // its handles and must cope with windows that no longer exist.
    frame->markGone();
    for (auto& [code, pane] : panes) pane->markGone();
    sts->markGone();
    g.log->clear();
    thTabRepaint(record, conjecturesLbl());
    g.dialogs->answer(DialogAnswer::entered("c7"));
    g.dialogs->answer(DialogAnswer::entered("P"));
    newConj("T", g.cell);
    EXPECT_TRUE(tlookup(theory().conjectures, "c7"));  // the theory still changes
    // The prefix "tw" covers the frame, every "tw." pane and the status line "tws", so a single
    // touch of any of them fails the test.
    for (const std::string& line : g.log->lines) EXPECT_EQ(line.rfind("tw", 0), std::string::npos) << line;
}

// ---- Generating theories --------------------------------------------------------------------

TEST(TheoryWindowGenerate, WritesBothFilesAndGoesOnAfterAFailure) {
    TempDir tmp;
    fs::create_directory(tmp.dir / "History");
    FakeGui g(FileState{"", FileSpace{"fs", tmp.dir.string()}, {}});
    Theory a = nmdNullPrfCtxt("A");
    Theory b = nmdNullPrfCtxt("B");
    // The sequence number goes into the history copy's name, "B$2.teoric", while the current copy
    // is plain "B.teoric".
    b.thrySeqNo = 2;
    fs::create_directory(tmp.dir / "A.teoric");  // a directory stands at A's target
    // A comes first so that its failure happens before B is tried. B's files then show that one
    // failed theory does not stop the rest.
    genProofCtxts(List<Theory>{a, b}, g.cell);
    EXPECT_TRUE(fs::is_regular_file(tmp.dir / "B.teoric"));
    EXPECT_TRUE(fs::is_regular_file(tmp.dir / "History" / "B$2.teoric"));
    // A's failure names the path and the reason; B's success comes last.
    ASSERT_GE(g.log->lines.size(), 2u);
    const std::string& failure = g.log->lines[0];
    EXPECT_EQ(failure.rfind("status.text Proof-Context 'A' not exported: ", 0), 0u) << failure;
    EXPECT_NE(failure.find((tmp.dir / "A.teoric").string()), std::string::npos);
    EXPECT_NE(failure.find("directory"), std::string::npos) << failure;
    EXPECT_EQ(g.status->text, "Proof-Context 'B$2' exported.");
    EXPECT_EQ(g.sound->played.size(), 1u);
}

// ---- Table files ----------------------------------------------------------------------------

TEST(TheoryWindowFiles, EmptyMainStackIsRefused) {
    FakeGui g;
    setMstk(g.cell, TheoryStack{});
    for (auto action : {cleanConjectures, importConjectures, exportConjectures, importTheorems, exportTheorems,
                        importLaTeX}) {
        // All the commands give the same message, so without clearing it an earlier round's text
        // would satisfy the check for a command that said nothing.
        g.status->text.clear();
        action(g.cell);
        EXPECT_EQ(g.status->text, "No theory on the Main stack");
    }
    // The refusal must come before any file dialog or question is opened.
    EXPECT_TRUE(g.dialogs->calls.empty());
}

TEST_F(TheoryWindowFixture, ConjectureTablesThroughFiles) {
    TempDir tmp;
    const std::string file = (tmp.dir / "c.buille").string();
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::FileSave));
    exportConjectures(g.cell);
    EXPECT_EQ(g.status->text, "Conjecture export aborted: no file selected");
    g.dialogs->answer(DialogAnswer::savePath(file));
    exportConjectures(g.cell);
    EXPECT_EQ(g.status->text, "Conjectures exported to " + file);
    EXPECT_EQ(std::get<FileRequest>(g.dialogs->calls.back().request).message, "Export Conjectures");
    // Import replaces the whole table.
    Theory t = theory();
    // "other" is added after the export, so the file holds only C1. Its absence after the import
    // shows that the table was replaced and not merged.
    t.conjectures = addConjecture("other", law("R"), t);
    doTheoryUpdate("T", t, g.cell);
    g.dialogs->answer(DialogAnswer::openPath(file));
    importConjectures(g.cell);
    EXPECT_EQ(g.status->text, "Conjectures imported from " + file);
    EXPECT_FALSE(tlookup(theory().conjectures, "other"));
    EXPECT_TRUE(tlookup(theory().conjectures, "C1"));
    // A file the loader refuses changes nothing.
    std::ofstream(tmp.dir / "bad.buille") << "nonsense tokens";
    g.dialogs->answer(DialogAnswer::openPath((tmp.dir / "bad.buille").string()));
    importConjectures(g.cell);
    EXPECT_EQ(g.status->text.rfind("Conjecture import failed :", 0), 0u);
    // Export into a directory fails with the reason.
    fs::create_directory(tmp.dir / "d.buille");
    g.dialogs->answer(DialogAnswer::savePath((tmp.dir / "d.buille").string()));
    exportConjectures(g.cell);
    EXPECT_EQ(g.status->text.rfind("Conjecture export failed: ", 0), 0u);
}

TEST_F(TheoryWindowFixture, CleanConjectures) {
    Theory t = theory();
    // T1 is now both a conjecture and a theorem, while C1 has no theorem of its name. Cleaning
    // must drop the first and keep the second, and only after a yes.
    t.conjectures = addConjecture("T1", law("R"), t);
    t.theorems = tupdate("T1", proofNamed("T1"), t.theorems);
    doTheoryUpdate("T", t, g.cell);
    g.dialogs->answer(DialogAnswer::no());
    cleanConjectures(g.cell);
    EXPECT_EQ(g.status->text, "Conjectures unchanged");
    g.dialogs->answer(DialogAnswer::yes());
    cleanConjectures(g.cell);
    EXPECT_EQ(g.status->text, "Conjectures cleaned");
    EXPECT_FALSE(tlookup(theory().conjectures, "T1"));
    EXPECT_TRUE(tlookup(theory().conjectures, "C1"));
    EXPECT_EQ(g.dialogs->calls[0].caption, "clean conjectures ?");
}

TEST(TheoryWindowFiles, FixedFilesLoadEmptyWhenAbsentOrBad) {
    // The load and save functions take no path, so a fresh current directory keeps the test away
    // from files left elsewhere.
    TempDir tmp;
    EXPECT_TRUE(loadConjectures().isNull());
    std::ofstream(conjectureFileName()) << "garbage";
    EXPECT_TRUE(loadConjectures().isNull());
    Trie<Pred> table = tupdate("c", Pred(Pred::Pvar{"P"}), Trie<Pred>());
    // A false result means that no error came back. The load that follows confirms it, and also
    // shows that saving replaced the garbage written above.
    EXPECT_FALSE(saveConjectures(table));
    EXPECT_EQ(loadConjectures(), table);
}

TEST(TheoryWindowFiles, LaTeXImportRefusedDuringProof) {
    FakeGui g;
    // Any current proof is enough to block the import. Once it is unset, the same command gets as
    // far as the file dialog.
    setCurrprf(g.cell, dummyProof());
    importLaTeX(g.cell);
    EXPECT_EQ(g.status->text, "Cannot import theory during proof");
    g.dialogs->calls.clear();
    unsetCurrprf(g.cell);
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::FileOpen));
    importLaTeX(g.cell);
    EXPECT_EQ(g.status->text, "LaTex import aborted: no file selected");
    const auto& req = std::get<FileRequest>(g.dialogs->calls.back().request);
    EXPECT_EQ(req.message, "Import LaTeX");
    EXPECT_EQ(req.filters[0], zedFiles());
}

}  // namespace
}  // namespace pel
