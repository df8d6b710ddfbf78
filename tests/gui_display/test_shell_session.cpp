// One whole session through the program's start-up, driven by synthetic
// input with the scripted dialog seam: first start in a fresh file space,
// generate and load QWLogic, open its window, prove a new conjecture by a
// law match, quit, and start again. Each phase is a test of its own, which
// runs the phases before it first; rows of the pictures are found by their
// names.
#include "DisplaySupport.h"
#include "../support/TestFiles.h"

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/gui/DialogsFake.h"
#include "gui/shell/LumvaleShell.h"
#include "gui/shell/LumvaleShellHooks.h"
#include "gui/shell/LumvaleStacks.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/render/RenderPane.h"
#include "gui/state/Sound.h"
#include "gui/theory_window/TheoryWindowConj.h"
#include "gui/theory_window/TheoryWindowLabels.h"
#include "gui/theory_window/TheoryWindowMenus.h"
#include "gui/wx/WxHandles.h"
#include "gui/wx/WxMainFrame.h"
#include "gui/wx/WxMenus.h"
#include "gui/wx/WxStatusWrap.h"

using namespace pel;
using namespace pel::display;

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A PNG file that loads as an image with pixels.
bool nonEmptyImage(const std::string& path) {
    wxImage img;
    return !path.empty() && img.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG) && img.GetWidth() > 0 &&
           img.GetHeight() > 0;
}

int topLevelWindows() {
    int n = 0;
    for (wxWindow* w : wxTopLevelWindows)
        if (w && !w->IsBeingDeleted()) ++n;
    return n;
}

// The first point of the picture's first column (the column of a centred
// or left-aligned table under a title) whose hit path is `want`.
std::optional<Point> pointOf(const ImageDescr& d, const HitPath& want) {
    const auto& lb = d.ibb.as<BB::ListBB>();
    const auto& tb = lb.children[1].as<BB::TableBB>();
    for (std::int32_t x : {d.iorigin.x + 5, d.iorigin.x + (lb.size.w - tb.size.w) / 2 + 5})
        for (std::int32_t y = d.iorigin.y; y < d.iorigin.y + lb.size.h; ++y) {
            auto p = pointLookup(Point{x, y}, d.ispec, d.ibb, d.iorigin);
            if (p && *p == want) return Point{x, y};
        }
    return std::nullopt;
}

// The text of a table cell drawn as text or as characters.
std::string cellText(const DrawSpec& d) {
    if (const auto* t = d.get<DrawSpec::DrawText>()) return t->text;
    if (const auto* t = d.get<DrawSpec::DrawChars>()) return t->text;
    return {};
}

// The table under the picture's title.
const DrawSpec::DrawVTable& tableOf(const ImageDescr& d) {
    return d.ispec.as<DrawSpec::DrawVert>().children[1].as<DrawSpec::DrawVTable>();
}

// The index of the row whose first cell reads `name`.
std::optional<std::size_t> rowNamed(const ImageDescr& d, const std::string& name) {
    const auto& rows = tableOf(d).rows;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (!rows[r].empty() && cellText(rows[r][0]) == name) return r;
    return std::nullopt;
}

// The hit path of a row's first cell (the table is the picture's second
// part; its cells are counted three to a row).
HitPath firstCellOf(std::size_t row) { return HitPath{2, static_cast<std::int32_t>(3 * row + 1)}; }

wxScrolledWindow* scrolled(const WindowHandle& h) { return dynamic_cast<wxScrolledWindow*>(wx::toolkitWindow(h)); }

void repaint(wxWindow* w) {
    w->Refresh();
    w->Update();
    pumpEvents();
}

struct Session {
    TempFolder tmp{"pelmora-session"};
    std::string root = tmp.path.string(), home, data, fs;
    std::filesystem::path cwd = std::filesystem::current_path();
    Session() {
        home = root + "/home/tester";
        data = home + "/.Pelmora";
        fs = root + "/space";
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(fs);  // empty
    }
    ~Session() { std::filesystem::current_path(cwd); }
    std::optional<wx::Shell> start(std::shared_ptr<ScriptedDialogs> d, std::string& out) {
        ::testing::internal::CaptureStdout();
        auto s = wx::lumvale_gui(wx::PlatformPaths{home, "", data, ""}, std::move(d), std::make_shared<RecordingSoundPlayer>());
        out = ::testing::internal::GetCapturedStdout();
        if (s) showAndWait(*s->frame);
        return s;
    }
};

std::string statusOf(wxFrame* f) { return std::string(f->GetStatusBar()->GetStatusText(0).utf8_str()); }

void menu(wxFrame* f, const std::string& title, const std::string& label) {
    int id = wx::findMenuItemId(f->GetMenuBar(), title, label);
    ASSERT_NE(id, wxNOT_FOUND) << title << " > " << label;
    sendMenu(*f, id);
    pumpEvents();
}

// The picture of the main window's Theories pane, freshly painted.
ImageDescr theoriesPicture(wx::Shell& sh) {
    repaint(sh.pane);
    return getTopID(sh.cell->peek()).get();
}

// Double-clicks the name cell of the theory's row in the Theories pane and
// gives the theory window that opens.
std::optional<TW> openTheory(wx::Shell& sh, const std::string& thname, const std::string& rowName) {
    const ImageDescr pic = theoriesPicture(sh);
    std::optional<std::size_t> row = rowNamed(pic, rowName);
    if (!row) return std::nullopt;
    std::optional<Point> nameCell = pointOf(pic, firstCellOf(*row));
    if (!nameCell) return std::nullopt;
    ::testing::internal::CaptureStdout();
    sendMouse(*sh.pane, wxEVT_LEFT_DCLICK, wxPoint(nameCell->x, nameCell->y));
    pumpEvents();
    ::testing::internal::GetCapturedStdout();
    std::optional<TW> tw = tlookup(getThryFrames(*sh.cell), thname);
    if (tw) {
        if (auto* f = dynamic_cast<wxFrame*>(wx::toolkitWindow(tw->twFrame))) showAndWait(*f);
    }
    return tw;
}

// Brings the notebook page that holds the tab's pane to the front; gives its
// tab text.
wxString showTab(wxScrolledWindow& page) {
    auto* book = dynamic_cast<wxNotebook*>(page.GetParent()->GetParent());
    wxString text;
    for (size_t i = 0; book && i < book->GetPageCount(); ++i)
        if (book->GetPage(i) == page.GetParent()) {
            book->SetSelection(i);
            text = book->GetPageText(i);
        }
    pumpEvents();
    return text;
}

// Double-clicks the row of the conjecture on the theory's CONJ. page.
void doubleClickConjecture(StateCell& c, wxScrolledWindow& cj, const std::string& thname, const std::string& name) {
    repaint(&cj);
    ImageDescr cjPic = tlookup(getNmdImages(c), theoryIDName(thname, conjecturesLbl().code))->get();
    std::optional<std::size_t> row = rowNamed(cjPic, name);
    ASSERT_TRUE(row) << name;
    std::optional<Point> cell = pointOf(cjPic, firstCellOf(*row));
    ASSERT_TRUE(cell) << name;
    sendMouse(cj, wxEVT_LEFT_DCLICK, cj.CalcScrolledPosition(wxPoint(cell->x, cell->y)));
    pumpEvents();
}

// The session's phases. Each test runs the phases before its own (their
// steps and the checks they need to go on), then its own phase, and checks
// what that phase shows.
class ShellSession : public ::testing::Test {
protected:
    void SetUp() override {
        resetShellHooks();
        resetClosingDown();
        wx::installToolkitHooks();
        d->onFailure = [](const std::string& m) { ADD_FAILURE() << m; };
        d->acknowledgeMessages = true;
    }
    void TearDown() override {
        wx::endProgram();
        pumpEvents();
        resetShellHooks();
        resetClosingDown();
    }
    // Keeps a cell until the windows over it are gone (TearDown).
    void keep(const std::optional<wx::Shell>& s) {
        if (s) keep_.push_back(s->cell);
    }

    // 1. First start: a file space chosen and named.
    void firstStart() {
        d->answer(DialogAnswer::dir(s.fs));
        d->answer(DialogAnswer::entered("Test"));
        sh = s.start(d, out);
        keep(sh);
        ASSERT_TRUE(sh);
        c = sh->cell.get();
        main = sh->frame;
    }
    // 2. Generate QWLogic, then load it; the main window's picture.
    void loadQWLogic() {
        ASSERT_NO_FATAL_FAILURE(firstStart());
        ::testing::internal::CaptureStdout();
        menu(main, "&Maintenance", "QWLogic");
        d->answer(DialogAnswer::openPath(s.fs + "/QWLogic.teoric"));
        menu(main, "&File", "Load Theory");
        ::testing::internal::GetCapturedStdout();
        repaint(sh->pane);
        pic = getTopID(c->peek()).get();
    }
    // 3. Double-click QWLogic's name cell: a theory window.
    void openTheoryWindow() {
        ASSERT_NO_FATAL_FAILURE(loadQWLogic());
        qwRow = rowNamed(pic, "QWLogic$0");
        ASSERT_TRUE(qwRow);
        std::optional<Point> nameCell = pointOf(pic, firstCellOf(*qwRow));
        ASSERT_TRUE(nameCell);
        ::testing::internal::CaptureStdout();
        sendMouse(*sh->pane, wxEVT_LEFT_DCLICK, wxPoint(nameCell->x, nameCell->y));
        pumpEvents();
        clickOut = ::testing::internal::GetCapturedStdout();
        tw = tlookup(getThryFrames(*c), std::string("QWLogic"));
        ASSERT_TRUE(tw);
        twFrame = dynamic_cast<wxFrame*>(wx::toolkitWindow(tw->twFrame));
        ASSERT_NE(twFrame, nullptr);
        showAndWait(*twFrame);
    }
    // 4. New conjecture c1 on the CONJ. page, then a double-click on its
    // row: a proof of c1.
    void startProofOfNewConjecture() {
        ASSERT_NO_FATAL_FAILURE(openTheoryWindow());
        wxScrolledWindow* cj = scrolled(*tlookup(tw->twTabs, conjecturesLbl().code));
        ASSERT_NE(cj, nullptr);
        auto* book = dynamic_cast<wxNotebook*>(cj->GetParent()->GetParent());
        for (size_t i = 0; book && i < book->GetPageCount(); ++i)
            if (book->GetPage(i) == cj->GetParent()) book->SetSelection(i);
        pumpEvents();
        std::vector<std::string> items = menuLabels(conjGenMenu("QWLogic"));
        auto at = std::find(items.begin(), items.end(), "New Conjecture");
        ASSERT_NE(at, items.end());
        d->answer(DialogAnswer::item(static_cast<std::size_t>(at - items.begin())));
        d->answer(DialogAnswer::entered("c1"));
        d->answer(DialogAnswer::entered("P \\/ ~P"));
        sendMouse(*cj, wxEVT_RIGHT_DOWN, wxPoint(40, 2000));
        pumpEvents();
        ASSERT_TRUE(tlookup(doTheoryLookup("QWLogic", *c)->conjectures, std::string("c1")));
        repaint(cj);
        ImageDescr cjPic = tlookup(getNmdImages(*c), theoryIDName("QWLogic", conjecturesLbl().code))->get();
        std::optional<std::size_t> row = rowNamed(cjPic, "c1");
        ASSERT_TRUE(row);
        std::optional<Point> c1Cell = pointOf(cjPic, firstCellOf(*row));
        ASSERT_TRUE(c1Cell);
        sendMouse(*cj, wxEVT_LEFT_DCLICK, cj->CalcScrolledPosition(wxPoint(c1Cell->x, c1Cell->y)));
        pumpEvents();
        ASSERT_TRUE(getCurrprf(*c));
        proofFrame = dynamic_cast<wxFrame*>(wx::toolkitWindow(getPrfFrm(*c)));
        ASSERT_NE(proofFrame, nullptr);
    }
    // 5. Setup > Deduce, then "m": the matches, Excluded-Middle among them.
    void findMatches() {
        ASSERT_NO_FATAL_FAILURE(startProofOfNewConjecture());
        menu(proofFrame, "&Setup", "Deduce");
        goal = scrolled(getGWin(*c));
        ASSERT_NE(goal, nullptr);
        sendChar(*goal, L'm');
        pumpEvents();
        List<RankedMatch> ms = getMatches(*c);
        std::size_t k = 0;
        while (k < ms.size() && ms[k].law.find("Excluded-Middle") == std::string::npos) ++k;
        ASSERT_LT(k, ms.size()) << "no match of Excluded-Middle among " << ms.size();
        excludedMiddle = k;
    }
    // 6. "l" with the number of Excluded-Middle: c1 proven.
    void applyExcludedMiddle() {
        ASSERT_NO_FATAL_FAILURE(findMatches());
        d->answer(DialogAnswer::entered(std::to_string(excludedMiddle + 1)));
        ::testing::internal::CaptureStdout();
        sendChar(*goal, L'l');
        pumpEvents();
        ::testing::internal::GetCapturedStdout();
        qw = doTheoryLookup("QWLogic", *c);
        ASSERT_TRUE(qw);
    }
    void readmeFirstProof();
    // 8. Quit.
    void quit() {
        ASSERT_NO_FATAL_FAILURE(applyExcludedMiddle());
        ::testing::internal::CaptureStdout();
        menu(main, "&File", "Quit");
        out = ::testing::internal::GetCapturedStdout();
    }

    Session s;
    std::shared_ptr<ScriptedDialogs> d = std::make_shared<ScriptedDialogs>();
    std::optional<wx::Shell> sh;
    StateCell* c = nullptr;
    wxFrame* main = nullptr;
    std::string out, clickOut;
    ImageDescr pic;
    std::optional<std::size_t> qwRow;
    std::optional<TW> tw;
    wxFrame* twFrame = nullptr;
    wxFrame* proofFrame = nullptr;
    wxScrolledWindow* goal = nullptr;
    std::size_t excludedMiddle = 0;
    std::optional<Theory> qw;
    std::vector<std::shared_ptr<StateCell>> keep_;
};

TEST_F(ShellSession, FirstStartWritesTheFileSpaceList) {
    ASSERT_NO_FATAL_FAILURE(firstStart());
    EXPECT_EQ(readTestFile(s.data + "/_ACALAI.cumraiocht"), "Test;" + s.fs + "\n<none>;\n");
    EXPECT_TRUE(endsWith(statusOf(main), "Starting with root workspace only, no active proof found")) << statusOf(main);
}

TEST_F(ShellSession, LoadedTheoryIsListed) {
    ASSERT_NO_FATAL_FAILURE(loadQWLogic());
    ASSERT_GE(tableOf(pic).rows.size(), 2u);
    const std::optional<std::size_t> row = rowNamed(pic, "QWLogic$0");
    ASSERT_TRUE(row);
    // "_ROOT" among the syntax dependencies, in the smaller font, stands on
    // the line of the name beside it (at the foot of the row's line height),
    // not raised above it.
    const auto& cells = pic.ibb.as<BB::ListBB>().children[1].as<BB::TableBB>().cells[*row];
    const Size name = getbb(cells[0]);
    const auto& deps = cells[1].as<BB::ListBB>();
    EXPECT_EQ(getbb(deps.children[0]).h, name.h);
    EXPECT_LT(getbb(deps.children[1]).h, name.h);
    EXPECT_EQ(deps.size.h, name.h);
    EXPECT_TRUE(nonEmptyImage(saveArtifact(screenshot(*main), "session-main-window")));
}

TEST_F(ShellSession, DoubleClickOnTheNameOpensTheTheoryWindow) {
    ASSERT_NO_FATAL_FAILURE(openTheoryWindow());
    const HitPath hit = firstCellOf(*qwRow);
    EXPECT_EQ(clickOut, "[" + std::to_string(hit[0]) + "," + std::to_string(hit[1]) + "]\n");
    EXPECT_EQ(std::string(twFrame->GetTitle().utf8_str()), "Theory 'QWLogic$0'");
}

TEST_F(ShellSession, DoubleClickOnANewConjectureStartsItsProof) {
    ASSERT_NO_FATAL_FAILURE(startProofOfNewConjecture());
    EXPECT_TRUE(proofFrame->IsShown());
    EXPECT_TRUE(nonEmptyImage(saveArtifact(screenshot(*twFrame), "session-theory-window")));
}

TEST_F(ShellSession, MatchesOfTheGoalArePainted) {
    ASSERT_NO_FATAL_FAILURE(findMatches());
    repaint(proofFrame);
    EXPECT_TRUE(nonEmptyImage(saveArtifact(screenshot(*proofFrame), "session-proof-window")));
}

TEST_F(ShellSession, ApplyingTheMatchProvesTheConjecture) {
    ASSERT_NO_FATAL_FAILURE(applyExcludedMiddle());
    bool success = false;
    for (const DialogCall& call : d->calls) success = success || call.caption == "Success !";
    EXPECT_TRUE(success);
    EXPECT_FALSE(getCurrprf(*c));
    EXPECT_TRUE(tlookup(qw->theorems, std::string("c1")));
    EXPECT_FALSE(tlookup(qw->conjectures, std::string("c1")));
    EXPECT_EQ(qw->modified, ModLevel::Transient);
}

// Saved at once, with its History copy. (Promoting the theorem to a law
// raises the theory to Upgrade, so the save takes version 1.)
TEST_F(ShellSession, ProvenTheoryIsSavedAtOnce) {
    ASSERT_NO_FATAL_FAILURE(applyExcludedMiddle());
    std::string saved = readTestFile(s.fs + "/QWLogic.teoric").value_or("");
    EXPECT_NE(saved.find("c1"), std::string::npos);
    EXPECT_EQ(readTestFile(s.fs + "/History/QWLogic$" + std::to_string(qw->thrySeqNo) + ".teoric"), saved);
}

TEST_F(ShellSession, QuitSavesTheStateAndClosesEveryWindow) {
    ASSERT_NO_FATAL_FAILURE(quit());
    EXPECT_NE(out.find("Saving state...\n"), std::string::npos) << out;
    EXPECT_NE(out.find("... done!\nclosing theories : QWLogic\n... closed !!! \n"), std::string::npos) << out;
    EXPECT_EQ(readTestFile(s.fs + "/_ACALAI.creat"), "0\nQWLogic\n");
    EXPECT_TRUE(std::filesystem::exists(s.fs + "/_ACALAI.cruthu"));
    EXPECT_EQ(readTestFile(s.fs + "/_ACALAI.cruthu").value_or(""), "");
    EXPECT_EQ(topLevelWindows(), 0);
}

// Start again: no dialog, the stacks restored, no proof.
TEST_F(ShellSession, StartingAgainRestoresTheStacks) {
    ASSERT_NO_FATAL_FAILURE(quit());
    resetClosingDown();
    auto d2 = std::make_shared<ScriptedDialogs>();
    d2->onFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    std::optional<wx::Shell> again = s.start(d2, out);
    keep(again);
    ASSERT_TRUE(again);
    EXPECT_TRUE(d2->calls.empty());
    EXPECT_TRUE(endsWith(statusOf(again->frame), "Theories loaded : |ok, no active proof")) << statusOf(again->frame);
    EXPECT_EQ(getMstk(*again->cell)[0].thryName, "QWLogic");
    EXPECT_FALSE(getCurrprf(*again->cell));
    auto* pf = dynamic_cast<wxFrame*>(wx::toolkitWindow(getPrfFrm(*again->cell)));
    ASSERT_NE(pf, nullptr);
    EXPECT_NE(pf, again->frame);
    EXPECT_FALSE(pf->IsShown());
}

// The README's "First proof", step by step as written there.
void ShellSession::readmeFirstProof() {
    // 1. The two questions of the first start: an empty folder, a name. The
    // folder chooser starts in the home folder, not in the source tree. The
    // new file space gets the cue sounds.
    d->answer(DialogAnswer::dir(s.fs));
    d->answer(DialogAnswer::entered("First"));
    sh = s.start(d, out);
    keep(sh);
    ASSERT_TRUE(sh);
    ASSERT_EQ(d->calls.size(), 2u);
    EXPECT_EQ(d->calls[0].caption, "Select Working FileSpace");
    EXPECT_EQ(d->calls[0].defaultText, s.home);
    EXPECT_EQ(d->calls[1].message, "FileSpace Name");
    for (std::string_view cue : {screamSound, alertSound, cheerSound})
        EXPECT_TRUE(std::filesystem::is_regular_file(s.fs + "/" + std::string(cue))) << cue;
    c = sh->cell.get();
    main = sh->frame;

    // 2, 3. Maintenance > Generate Proof Context > All; File > Load Theory.
    ::testing::internal::CaptureStdout();
    menu(main, "&Maintenance", "All");
    d->answer(DialogAnswer::openPath(s.fs + "/QWLogic.teoric"));
    menu(main, "&File", "Load Theory");
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(rowNamed(theoriesPicture(*sh), "QWLogic$0"));
    ASSERT_EQ(d->calls.size(), 3u);  // a fresh file space: Generate asks nothing

    // 4. Double-click QWLogic: its window; the CONJ. tab; double-click "==-refl".
    tw = openTheory(*sh, "QWLogic", "QWLogic$0");
    ASSERT_TRUE(tw);
    twFrame = dynamic_cast<wxFrame*>(wx::toolkitWindow(tw->twFrame));
    ASSERT_NE(twFrame, nullptr);
    wxScrolledWindow* cj = scrolled(*tlookup(tw->twTabs, conjecturesLbl().code));
    ASSERT_NE(cj, nullptr);
    EXPECT_EQ(showTab(*cj), "CONJ.");
    EXPECT_TRUE(endsWith(statusOf(main), ", no active proof found")) << statusOf(main);
    ASSERT_NO_FATAL_FAILURE(doubleClickConjecture(*c, *cj, "QWLogic", "==-refl"));
    ASSERT_TRUE(getCurrprf(*c));
    proofFrame = dynamic_cast<wxFrame*>(wx::toolkitWindow(getPrfFrm(*c)));
    ASSERT_NE(proofFrame, nullptr);
    EXPECT_TRUE(proofFrame->IsShown());
    // The main window no longer says there is no proof.
    EXPECT_EQ(statusOf(main).find("no active proof"), std::string::npos) << statusOf(main);

    // 5, 6. Setup > Deduce; a click on the goal; "m"; "l" and 1.
    menu(proofFrame, "&Setup", "Deduce");
    goal = scrolled(getGWin(*c));
    ASSERT_NE(goal, nullptr);
    sendMouse(*goal, wxEVT_LEFT_DOWN, wxPoint(40, 40));
    sendChar(*goal, L'm');
    ASSERT_GT(getMatches(*c).size(), 0u);
    repaint(proofFrame);
    EXPECT_TRUE(nonEmptyImage(saveArtifact(screenshot(*proofFrame), "readme-proof-window")));
    // While "Success !" is up, the proof window shows the completed proof.
    std::optional<Proof> atSuccess;
    d->onCall = [&](const DialogCall& call) {
        if (call.caption != "Success !") return;
        atSuccess = getCurrprf(*c);
        repaint(proofFrame);
        EXPECT_TRUE(nonEmptyImage(saveArtifact(screenshot(*proofFrame), "readme-success")));
    };
    d->answer(DialogAnswer::entered("1"));
    ::testing::internal::CaptureStdout();
    sendChar(*goal, L'l');
    pumpEvents();
    ::testing::internal::GetCapturedStdout();
    d->onCall = nullptr;
    ASSERT_TRUE(atSuccess);
    EXPECT_TRUE(atSuccess->done);
    EXPECT_EQ(atSuccess->pname, "==-refl");

    // 7. Complete: the proof window hidden, the theorem on the THEOREMS tab.
    EXPECT_FALSE(getCurrprf(*c));
    EXPECT_FALSE(proofFrame->IsShown());
    qw = doTheoryLookup("QWLogic", *c);
    ASSERT_TRUE(qw);
    EXPECT_TRUE(tlookup(qw->theorems, std::string("==-refl")));
    wxScrolledWindow* thm = scrolled(*tlookup(tw->twTabs, theoremsLbl().code));
    ASSERT_NE(thm, nullptr);
    EXPECT_EQ(showTab(*thm), "THEOREMS");
    repaint(thm);
    EXPECT_TRUE(nonEmptyImage(saveArtifact(screenshot(*twFrame), "readme-theorems")));
}

TEST_F(ShellSession, ReadmeFirstProof) { ASSERT_NO_FATAL_FAILURE(readmeFirstProof()); }

// The README followed again on the second day: Generate All asks before it
// replaces QWLogic, which holds the theorem; No keeps it, through a quit
// and a restart.
TEST_F(ShellSession, ReadmeGenerateAgainKeepsTheTheorem) {
    ASSERT_NO_FATAL_FAILURE(readmeFirstProof());
    const std::size_t before = d->calls.size();
    d->answer(DialogAnswer::no());
    ::testing::internal::CaptureStdout();
    menu(main, "&Maintenance", "All");
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(d->calls.size(), before + 1);  // QWLogic only
    const DialogCall& asked = d->calls.back();
    EXPECT_EQ(asked.kind, DialogKind::YesNo);
    EXPECT_NE(asked.message.find("1 theorem (==-refl)"), std::string::npos) << asked.message;
    EXPECT_NE(asked.message.find("History/QWLogic$1.teoric"), std::string::npos) << asked.message;
    EXPECT_EQ(statusOf(main), "Proof-Context 'QWLogic' kept: not replaced by the built-in.");
    EXPECT_TRUE(tlookup(doTheoryLookup("QWLogic", *c)->theorems, std::string("==-refl")));

    ::testing::internal::CaptureStdout();
    menu(main, "&File", "Quit");
    ::testing::internal::GetCapturedStdout();
    resetClosingDown();
    auto d2 = std::make_shared<ScriptedDialogs>();
    d2->onFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    std::optional<wx::Shell> again = s.start(d2, out);
    keep(again);
    ASSERT_TRUE(again);
    std::optional<Theory> kept = doTheoryLookup("QWLogic", *again->cell);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(tlookup(kept->theorems, std::string("==-refl")));
}

// The rest of the second day: Generate All asked and declined, asked again
// and accepted; a proof of /\-Comm, a file-space switch during it and back.
// The theory window follows QWLogic (its version, then the switch), and the
// main window's messages say what happened.
TEST_F(ShellSession, ReadmeSecondDay) {
    ASSERT_NO_FATAL_FAILURE(readmeFirstProof());
    // The theorem was saved at once: the window names the version saved.
    EXPECT_EQ(std::string(twFrame->GetTitle().utf8_str()), "Theory 'QWLogic$1'");

    d->answer(DialogAnswer::no());
    ::testing::internal::CaptureStdout();
    menu(main, "&Maintenance", "All");
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(statusOf(main), "Proof-Context 'QWLogic' kept: not replaced by the built-in.");
    d->answer(DialogAnswer::yes());
    ::testing::internal::CaptureStdout();
    menu(main, "&Maintenance", "All");
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(statusOf(main), "Proof-Context 'QWLogic$2' exported. The previous copy is kept as History/QWLogic$1.teoric.");
    EXPECT_TRUE(std::filesystem::is_regular_file(s.fs + "/History/QWLogic$1.teoric"));
    EXPECT_EQ(std::string(twFrame->GetTitle().utf8_str()), "Theory 'QWLogic$2'");

    // A proof of /\-Comm from the CONJ. tab.
    const std::string comm = "/\\-Comm";
    wxScrolledWindow* cj = scrolled(*tlookup(tw->twTabs, conjecturesLbl().code));
    ASSERT_NE(cj, nullptr);
    EXPECT_EQ(showTab(*cj), "CONJ.");
    ASSERT_NO_FATAL_FAILURE(doubleClickConjecture(*c, *cj, "QWLogic", comm));
    ASSERT_TRUE(getCurrprf(*c));
    EXPECT_EQ(getCurrprf(*c)->pname, comm);
    EXPECT_TRUE(proofFrame->IsShown());

    // File > Change Working Filespace: a new empty folder.
    const std::string second = s.root + "/second";
    d->answer(DialogAnswer::dir(second));
    d->answer(DialogAnswer::entered("Second"));
    ::testing::internal::CaptureStdout();
    menu(main, "&File", "Change Working Filespace");
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(statusOf(main), "Filespace 'Second' - Starting with root workspace only, no active proof found");
    EXPECT_EQ(getCurrFS(*c).dir, second);
    EXPECT_FALSE(getCurrprf(*c));
    EXPECT_FALSE(proofFrame->IsShown());
    EXPECT_EQ(proofFrame->GetTitle(), "No proof");
    pumpEvents();
    EXPECT_FALSE(tlookup(getThryFrames(*c), std::string("QWLogic")));  // its window closed
    EXPECT_TRUE(std::filesystem::is_regular_file(s.fs + "/_ACALAI.cruthu"));
    for (const auto& e : std::filesystem::directory_iterator(s.fs))
        EXPECT_EQ(e.path().filename().string().find("_PLT_"), std::string::npos) << e.path();

    // Back through File > Previous Filespaces...: the proof again.
    d->answer(DialogAnswer::item(0));
    ::testing::internal::CaptureStdout();
    menu(main, "&File", "Previous Filespaces...");
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(getCurrFS(*c).dir, s.fs);
    EXPECT_TRUE(endsWith(statusOf(main), ", Active Proof Loaded")) << statusOf(main);
    ASSERT_TRUE(getCurrprf(*c));
    EXPECT_EQ(getCurrprf(*c)->pname, comm);
    EXPECT_TRUE(proofFrame->IsShown());
    EXPECT_EQ(std::string(proofFrame->GetTitle().utf8_str()), "Proof of QWLogic$" + comm);
    EXPECT_EQ(getMstk(*c)[0].thryName, "_PLT_" + comm);
    repaint(proofFrame);
    EXPECT_TRUE(nonEmptyImage(saveArtifact(screenshot(*proofFrame), "readme-second-day-proof")));

    // Abandoned: the main window no longer says a proof is loaded.
    d->answer(DialogAnswer::yes());
    menu(proofFrame, "&Setup", "Abandon Proof");
    EXPECT_FALSE(getCurrprf(*c));
    EXPECT_FALSE(endsWith(statusOf(main), "Active Proof Loaded")) << statusOf(main);
}

// A message longer than the main window's default width wraps: every line
// fits the field, the bar grows to show them all, and the message itself
// is kept whole.
TEST_F(ShellSession, ALongMainMessageWraps) {
    ASSERT_NO_FATAL_FAILURE(firstStart());
    auto* bar = dynamic_cast<wx::WxWrappingStatusBar*>(main->GetStatusBar());
    ASSERT_NE(bar, nullptr);
    const std::string msg =
        "Proof-Context 'QWLogic' not replaced: it is loaded and holds work beyond the built-in, and a proof is in "
        "progress; and a path with no blank at all: " + std::string(300, 'x');
    note(getSts(*c), msg);
    pumpEvents();
    EXPECT_EQ(statusOf(main), msg);
    const std::vector<wxString> lines = bar->shownLines();
    ASSERT_GT(lines.size(), 2u);
    wxClientDC dc(bar);
    dc.SetFont(bar->GetFont());
    std::string joined;
    for (const wxString& l : lines) {
        EXPECT_LE(dc.GetTextExtent(l).x, bar->wrapWidth()) << l;
        joined += std::string(l.utf8_str());
    }
    std::string squeezed = msg;
    squeezed.erase(std::remove(squeezed.begin(), squeezed.end(), ' '), squeezed.end());
    joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
    EXPECT_EQ(joined, squeezed);
    const int grown = bar->GetSize().y;
    EXPECT_EQ(bar->GetSize().x, main->GetClientSize().x);
    EXPECT_GE(grown, static_cast<int>(lines.size()) * dc.GetCharHeight());
    repaint(main);
    EXPECT_TRUE(nonEmptyImage(saveArtifact(screenshot(*bar), "main-long-message")));
    // A short message again: one line.
    note(getSts(*c), "Theory load : no file selected");
    pumpEvents();
    EXPECT_EQ(bar->shownLines().size(), 1u);
    EXPECT_LT(bar->GetSize().y, grown);
}

}  // namespace
