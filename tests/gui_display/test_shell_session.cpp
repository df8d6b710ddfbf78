// One whole session through the program's start-up, driven by synthetic
// input with the scripted dialog seam: first start in a fresh file space,
// generate and load QWLogic, open its window, prove a new conjecture by a
// law match, quit, and start again.
#include "DisplaySupport.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/DialogsFake.h"
#include "gui/LumvaleShell.h"
#include "gui/LumvaleShellHooks.h"
#include "gui/LumvaleStacks.h"
#include "gui/LumvaleStateAccess.h"
#include "gui/Sound.h"
#include "gui/RenderPane.h"
#include "gui/TheoryWindowConj.h"
#include "gui/TheoryWindowLabels.h"
#include "gui/TheoryWindowMenus.h"
#include "gui/wx/WxHandles.h"
#include "gui/FileRead.h"
#include "gui/wx/WxMainFrame.h"
#include "gui/wx/WxMenus.h"

using namespace pel;
using namespace pel::display;

namespace {

std::string slurp(const std::string& path) { return readTextFile(path).text.value_or(""); }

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

wxScrolledWindow* scrolled(const WindowHandle& h) { return dynamic_cast<wxScrolledWindow*>(wx::toolkitWindow(h)); }

void repaint(wxWindow* w) {
    w->Refresh();
    w->Update();
    pumpEvents();
}

struct Session {
    std::string root, home, data, fs;
    std::filesystem::path cwd = std::filesystem::current_path();
    Session() {
        std::string t = (std::filesystem::temp_directory_path() / "pelmora-session-XXXXXX").string();
        if (mkdtemp(t.data())) root = t;
        home = root + "/home/tester";
        data = home + "/.Pelmora";
        fs = root + "/space";
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(fs);  // empty
    }
    ~Session() {
        std::filesystem::current_path(cwd);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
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

std::shared_ptr<ScriptedDialogs> scriptedDialogs() {
    auto d = std::make_shared<ScriptedDialogs>();
    d->onFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    d->acknowledgeMessages = true;
    return d;
}

// The picture of the main window's Theories pane, freshly painted.
ImageDescr theoriesPicture(wx::Shell& sh) {
    repaint(sh.pane);
    return topid(sh.cell->peek()).get();
}

// Double-clicks the name cell of the pane's first theory row and gives the
// theory window that opens.
std::optional<TW> openFirstTheory(wx::Shell& sh, const std::string& thname) {
    const ImageDescr pic = theoriesPicture(sh);
    std::optional<Point> nameCell = pointOf(pic, HitPath{2, 4});
    if (!nameCell) return std::nullopt;
    ::testing::internal::CaptureStdout();
    sendMouse(*sh.pane, wxEVT_LEFT_DCLICK, wxPoint(nameCell->x, nameCell->y));
    pumpEvents();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[2,4]\n");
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
    const auto& grid = cjPic.ispec.as<DrawSpec::DrawVert>().children[1].as<DrawSpec::DrawVTable>();
    std::size_t row = 0;
    while (row < grid.rows.size() && grid.rows[row][0].as<DrawSpec::DrawChars>().text != name) ++row;
    std::string names;
    for (std::size_t r = 0; r < grid.rows.size() && r < 12; ++r) names += grid.rows[r][0].as<DrawSpec::DrawChars>().text + "|";
    ASSERT_LT(row, grid.rows.size()) << name << " not among " << names;
    std::optional<Point> cell = pointOf(cjPic, HitPath{2, static_cast<std::int32_t>(3 * row + 1)});
    ASSERT_TRUE(cell) << name;
    sendMouse(cj, wxEVT_LEFT_DCLICK, cj.CalcScrolledPosition(wxPoint(cell->x, cell->y)));
    pumpEvents();
}

class ShellSession : public ::testing::Test {
protected:
    void SetUp() override {
        resetShellHooks();
        resetClosingDown();
        wx::installToolkitHooks();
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
    std::vector<std::shared_ptr<StateCell>> keep_;
};

TEST_F(ShellSession, FirstStartProveQuitAndStartAgain) {
    Session s;
    auto d = scriptedDialogs();

    // 1. First start.
    d->answer(DialogAnswer::dir(s.fs));
    d->answer(DialogAnswer::entered("Test"));
    std::string out;
    std::optional<wx::Shell> sh = s.start(d, out);
    keep(sh);
    ASSERT_TRUE(sh);
    StateCell& c = *sh->cell;
    wxFrame* main = sh->frame;
    EXPECT_EQ(slurp(s.data + "/_ACALAI.cumraiocht"), "Test;" + s.fs + "\n<none>;\n");
    EXPECT_TRUE(endsWith(statusOf(main), "Starting with root workspace only, no active proof found")) << statusOf(main);

    // 2. Generate QWLogic, then load it.
    ::testing::internal::CaptureStdout();
    menu(main, "&Maintenance", "QWLogic");
    d->answer(DialogAnswer::openPath(s.fs + "/QWLogic.teoric"));
    menu(main, "&File", "Load Theory");
    ::testing::internal::GetCapturedStdout();
    ImageDescr pic = theoriesPicture(*sh);
    const auto& table = pic.ispec.as<DrawSpec::DrawVert>().children[1].as<DrawSpec::DrawVTable>();
    ASSERT_GE(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1][0].as<DrawSpec::DrawText>().text, "QWLogic$0");
    EXPECT_TRUE(nonEmptyImage(saveArtifact(screenshot(*main), "session-main-window")));

    // 3. Double-click its name cell: a theory window.
    std::optional<TW> tw = openFirstTheory(*sh, "QWLogic");
    ASSERT_TRUE(tw);
    auto* twFrame = dynamic_cast<wxFrame*>(wx::toolkitWindow(tw->twFrame));
    ASSERT_NE(twFrame, nullptr);
    EXPECT_EQ(std::string(twFrame->GetTitle().utf8_str()), "Theory 'QWLogic$0'");

    // 4. New conjecture c1 on the CONJ. page, then a double-click on its row.
    wxScrolledWindow* cj = scrolled(*tlookup(tw->twTabs, conjecturesLbl().code));
    ASSERT_NE(cj, nullptr);
    showTab(*cj);
    std::vector<std::string> items = menuLabels(conjGenMenu("QWLogic"));
    auto at = std::find(items.begin(), items.end(), "New Conjecture");
    ASSERT_NE(at, items.end());
    d->answer(DialogAnswer::item(static_cast<std::size_t>(at - items.begin())));
    d->answer(DialogAnswer::entered("c1"));
    d->answer(DialogAnswer::entered("P \\/ ~P"));
    sendMouse(*cj, wxEVT_RIGHT_DOWN, wxPoint(40, 2000));
    pumpEvents();
    ASSERT_TRUE(tlookup(doTheoryLookup("QWLogic", c)->conjectures, std::string("c1")));
    doubleClickConjecture(c, *cj, "QWLogic", "c1");
    ASSERT_TRUE(getCurrprf(c));
    auto* proofFrame = dynamic_cast<wxFrame*>(wx::toolkitWindow(getPrfFrm(c)));
    ASSERT_NE(proofFrame, nullptr);
    EXPECT_TRUE(proofFrame->IsShown());
    EXPECT_TRUE(nonEmptyImage(saveArtifact(screenshot(*twFrame), "session-theory-window")));

    // 5. Setup > Deduce, "m", then "l" with the number of Excluded-Middle.
    menu(proofFrame, "&Setup", "Deduce");
    wxScrolledWindow* goal = scrolled(getGWin(c));
    ASSERT_NE(goal, nullptr);
    sendChar(*goal, L'm');
    pumpEvents();
    List<RankedMatch> ms = getMatches(c);
    std::size_t k = 0;
    while (k < ms.size() && ms[k].law.find("Excluded-Middle") == std::string::npos) ++k;
    ASSERT_LT(k, ms.size()) << "no match of Excluded-Middle among " << ms.size();
    repaint(proofFrame);
    EXPECT_TRUE(nonEmptyImage(saveArtifact(screenshot(*proofFrame), "session-proof-window")));
    d->answer(DialogAnswer::entered(std::to_string(k + 1)));
    ::testing::internal::CaptureStdout();
    sendChar(*goal, L'l');
    pumpEvents();
    ::testing::internal::GetCapturedStdout();

    // 6. Proven: the success box, c1 a theorem and a law of QWLogic.
    bool success = false;
    for (const DialogCall& call : d->calls) success = success || call.caption == "Success !";
    EXPECT_TRUE(success);
    EXPECT_FALSE(getCurrprf(c));
    std::optional<Theory> qw = doTheoryLookup("QWLogic", c);
    ASSERT_TRUE(qw);
    EXPECT_TRUE(tlookup(qw->theorems, std::string("c1")));
    EXPECT_FALSE(tlookup(qw->conjectures, std::string("c1")));
    EXPECT_EQ(qw->modified, ModLevel::Transient);

    // 7. Saved at once, with its History copy. (Promoting the theorem to a
    // law raises the theory to Upgrade, so the save takes version 1.)
    std::string saved = slurp(s.fs + "/QWLogic.teoric");
    EXPECT_NE(saved.find("c1"), std::string::npos);
    EXPECT_EQ(slurp(s.fs + "/History/QWLogic$" + std::to_string(qw->thrySeqNo) + ".teoric"), saved);

    // 8. Quit.
    ::testing::internal::CaptureStdout();
    menu(main, "&File", "Quit");
    out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Saving state...\n"), std::string::npos) << out;
    EXPECT_NE(out.find("... done!\nclosing theories : QWLogic\n... closed !!! \n"), std::string::npos) << out;
    EXPECT_EQ(slurp(s.fs + "/_ACALAI.creat"), "0\nQWLogic\n");
    EXPECT_TRUE(std::filesystem::exists(s.fs + "/_ACALAI.cruthu"));
    EXPECT_EQ(slurp(s.fs + "/_ACALAI.cruthu"), "");
    EXPECT_EQ(topLevelWindows(), 0);

    // 9. Start again: no dialog, the stacks restored, no proof.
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
TEST_F(ShellSession, ReadmeFirstProof) {
    Session s;
    auto d = scriptedDialogs();

    // 1. The two questions of the first start: an empty folder, a name. The
    // new file space gets the cue sounds.
    d->answer(DialogAnswer::dir(s.fs));
    d->answer(DialogAnswer::entered("First"));
    std::string out;
    std::optional<wx::Shell> sh = s.start(d, out);
    keep(sh);
    ASSERT_TRUE(sh);
    ASSERT_EQ(d->calls.size(), 2u);
    EXPECT_EQ(d->calls[0].caption, "Select Working FileSpace");
    EXPECT_EQ(d->calls[1].message, "FileSpace Name");
    for (std::string_view cue : {screamSound, alertSound, cheerSound})
        EXPECT_TRUE(std::filesystem::is_regular_file(s.fs + "/" + std::string(cue))) << cue;
    StateCell& c = *sh->cell;
    wxFrame* main = sh->frame;

    // 2, 3. Maintenance > Generate Proof Context > All; File > Load Theory.
    ::testing::internal::CaptureStdout();
    menu(main, "&Maintenance", "All");
    d->answer(DialogAnswer::openPath(s.fs + "/QWLogic.teoric"));
    menu(main, "&File", "Load Theory");
    ::testing::internal::GetCapturedStdout();
    const ImageDescr pic = theoriesPicture(*sh);
    const auto& table = pic.ispec.as<DrawSpec::DrawVert>().children[1].as<DrawSpec::DrawVTable>();
    ASSERT_GE(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1][0].as<DrawSpec::DrawText>().text, "QWLogic$0");

    // 4. Double-click QWLogic: its window; the CONJ. tab; double-click "==-refl".
    std::optional<TW> tw = openFirstTheory(*sh, "QWLogic");
    ASSERT_TRUE(tw);
    auto* twFrame = dynamic_cast<wxFrame*>(wx::toolkitWindow(tw->twFrame));
    ASSERT_NE(twFrame, nullptr);
    wxScrolledWindow* cj = scrolled(*tlookup(tw->twTabs, conjecturesLbl().code));
    ASSERT_NE(cj, nullptr);
    EXPECT_EQ(showTab(*cj), "CONJ.");
    doubleClickConjecture(c, *cj, "QWLogic", "==-refl");
    ASSERT_TRUE(getCurrprf(c));
    auto* proofFrame = dynamic_cast<wxFrame*>(wx::toolkitWindow(getPrfFrm(c)));
    ASSERT_NE(proofFrame, nullptr);
    EXPECT_TRUE(proofFrame->IsShown());

    // 5, 6. Setup > Deduce; a click on the goal; "m"; "l" and 1.
    menu(proofFrame, "&Setup", "Deduce");
    wxScrolledWindow* goal = scrolled(getGWin(c));
    ASSERT_NE(goal, nullptr);
    sendMouse(*goal, wxEVT_LEFT_DOWN, wxPoint(40, 40));
    sendChar(*goal, L'm');
    ASSERT_GT(getMatches(c).size(), 0u);
    repaint(proofFrame);
    EXPECT_TRUE(nonEmptyImage(saveArtifact(screenshot(*proofFrame), "readme-proof-window")));
    d->answer(DialogAnswer::entered("1"));
    ::testing::internal::CaptureStdout();
    sendChar(*goal, L'l');
    pumpEvents();
    ::testing::internal::GetCapturedStdout();

    // 7. Complete: the proof window hidden, the theorem on the THEOREMS tab.
    EXPECT_FALSE(getCurrprf(c));
    EXPECT_FALSE(proofFrame->IsShown());
    std::optional<Theory> qw = doTheoryLookup("QWLogic", c);
    ASSERT_TRUE(qw);
    EXPECT_TRUE(tlookup(qw->theorems, std::string("==-refl")));
    wxScrolledWindow* thm = scrolled(*tlookup(tw->twTabs, theoremsLbl().code));
    ASSERT_NE(thm, nullptr);
    EXPECT_EQ(showTab(*thm), "THEOREMS");
    repaint(thm);
    EXPECT_TRUE(nonEmptyImage(saveArtifact(screenshot(*twFrame), "readme-theorems")));
}

}  // namespace
