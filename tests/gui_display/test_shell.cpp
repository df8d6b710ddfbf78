// The shell over the toolkit, in-process, with scripted dialogs: start-up
// output, title, welcome text and menu bar; the menus driven by their ids;
// the close box running the shutdown.
#include "DisplaySupport.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TestFiles.h"
#include "tests/support/gui/DialogsFake.h"
#include "gui/shell/LumvaleShell.h"
#include "gui/shell/LumvaleShellHooks.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateStyles.h"
#include "gui/wx/WxMainFrame.h"
#include "gui/wx/WxMenus.h"
#include "persist/Writers.h"

using namespace pel;
using namespace pel::display;

namespace {

// The folders of one test, all under a temporary folder. Only home() is created here; a test that
// wants start-up to find a settings file creates data() itself before writing it. The member path
// is initialised from folder, so folder must stay declared first.
struct Tmp {
    TempFolder folder{"pelmora-shell-display"};
    std::string path = folder.path.string();
    Tmp() { std::filesystem::create_directories(home()); }
    std::string home() const { return path + "/home/tester"; }
    std::string data() const { return home() + "/.Pelmora"; }
    std::string fs() const { return path + "/space"; }
};

int topLevelWindows() {
    int n = 0;
    // A destroyed frame can stay in the toolkit's list until its deletion is carried out, so
    // windows already being deleted are left out of the count.
    for (wxWindow* w : wxTopLevelWindows)
        if (w && !w->IsBeingDeleted()) ++n;
    return n;
}

// One run of the shell with its scripted dialogs and captured start-up output. The shell member is
// empty until ShellDisplay::start fills it, and the accessors dereference it unchecked, so they
// may be called only after a successful start.
struct Started {
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::optional<wx::Shell> shell;
    std::string out;
    StateCell& cell() { return *shell->cell; }
    wxFrame& frame() { return *shell->frame; }
    std::string status() { return std::string(shell->frame->GetStatusBar()->GetStatusText(0).utf8_str()); }
    int id(const std::string& menu, const std::string& label) {
        return wx::findMenuItemId(shell->frame->GetMenuBar(), menu, label);
    }
    // Looks the item up by its menu and label and sends its id to the frame. A failed ASSERT
    // returns from this helper only: the test is marked as failed, but its body carries on.
    void menu(const std::string& m, const std::string& label) {
        int i = id(m, label);
        ASSERT_NE(i, wxNOT_FOUND) << m << " > " << label;
        sendMenu(frame(), i);
        pumpEvents();
    }
};

// Gives each test fresh shell hooks and closing-down state, and ends the program afterwards.
// TearDown also runs when an assertion has left the test body early, so windows and hooks do not
// leak into the next test.
class ShellDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        resetShellHooks();
        resetClosingDown();
        // Installed after the reset, which would otherwise clear what it sets up.
        wx::installToolkitHooks();
        cwd_ = std::filesystem::current_path();
    }
    void TearDown() override {
        // The windows go first, while the hooks are still in place; the resets follow once the
        // events of the shutdown have been pumped.
        wx::endProgram();
        pumpEvents();
        resetShellHooks();
        resetClosingDown();
        std::filesystem::current_path(cwd_);
    }
    // Starts the shell in the folders of t. Answers to questions asked during start-up must be
    // queued in s.dialogs before this call.
    void start(Started& s, const Tmp& t) {
        s.dialogs->onFailure = [](const std::string& m) { ADD_FAILURE() << m; };
        wx::PlatformPaths p{t.home(), "", t.data(), ""};
        ::testing::internal::CaptureStdout();
        s.shell = wx::lumvale_gui(p, s.dialogs, std::make_shared<RecordingSoundPlayer>());
        // The capture ends before the first ASSERT, because a return with stdout still captured
        // would upset the next capture.
        s.out = ::testing::internal::GetCapturedStdout();
        ASSERT_TRUE(s.shell);
        keep_.push_back(s.shell->cell);  // outlives the windows, which go in TearDown
        ASSERT_TRUE(showAndWait(*s.shell->frame));
    }
    std::filesystem::path cwd_;
    // The Started object is local to the test body and is gone before TearDown runs; these shared
    // pointers keep the state cells alive until the fixture itself is destroyed.
    std::vector<std::shared_ptr<StateCell>> keep_;
};

TEST_F(ShellDisplay, FirstStartThenCloseBox) {
    Tmp t;
    Started s;
    // With no settings file, start-up asks for a folder and then for a name, so the answers are
    // queued in that order. They come back as the line "Test;<folder>" in the settings file
    // checked below.
    s.dialogs->answer(DialogAnswer::dir(t.fs()));
    s.dialogs->answer(DialogAnswer::entered("Test"));
    start(s, t);
    EXPECT_EQ(s.out, "tester\nAppUserData  =  " + t.data() + "\nCurrent FileSpace =  Test -- " + t.fs() +
                         "\nPrevious FileSpaces:\n\n  <none> -- \n\n");
    EXPECT_EQ(readTestFile(t.data() + "/_ACALAI.cumraiocht"), "Test;" + t.fs() + "\n<none>;\n");
    EXPECT_EQ(std::string(s.frame().GetTitle().utf8_str()), "Lumvale v0.86a10(2010-08-23) - tester");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the status begins with this text.
    EXPECT_EQ(s.status().rfind("Welcome, tester, to Lumvale v0.86a10(2010-08-23), Starting with root workspace only, ", 0), 0u)
        << s.status();
    wxMenuBar* bar = s.frame().GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 5u);
    std::vector<std::string> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) titles.push_back(std::string(bar->GetMenuLabelText(i).utf8_str()));
    EXPECT_EQ(titles, (std::vector<std::string>{"File", "Options", "Help", "Appearance", "Maintenance"}));
    // The status field holds the whole welcome line at the window's first size,
    // and the window stands on the screen.
    EXPECT_EQ(s.frame().GetSize().y, 700);
    EXPECT_GE(s.frame().GetSize().x, 500);
    wxStatusBar* statusBar = s.frame().GetStatusBar();
    wxRect field;
    ASSERT_TRUE(statusBar->GetFieldRect(0, field));
    // The field must hold the text's measured width plus 8 pixels: a text 600 pixels wide needs a
    // field of at least 608.
    EXPECT_GE(field.width, statusBar->GetTextExtent(statusBar->GetStatusText(0)).x + 8) << s.status();
    EXPECT_LE(s.frame().GetSize().x, wxGetClientDisplayRect().width);
    EXPECT_EQ(s.dialogs->calls[0].defaultText, t.home());  // the folder chooser starts at home
    const wxBitmap shot = screenshot(s.frame());
    EXPECT_FALSE(saveArtifact(shot, "shell-main-window").empty());

    ::testing::internal::CaptureStdout();
    s.frame().Close();
    pumpEvents();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Saving state...\n", 0), 0u) << out;
    EXPECT_NE(out.find("closing theories : \n... closed !!! \n"), std::string::npos) << out;
    EXPECT_EQ(topLevelWindows(), 0);
    EXPECT_FALSE(std::filesystem::exists(t.fs() + "/_ACALAI.creat"));
}

TEST_F(ShellDisplay, TogglesRefusalAndQuitWithNothingModified) {
    Tmp t;
    std::filesystem::create_directories(t.data());
    // A settings file naming file space S is in place before the start, so no answers are queued
    // for start-up.
    std::ofstream(t.data() + "/_ACALAI.cumraiocht") << "S;" << t.fs() << "\n";
    Started s;
    start(s, t);
    s.menu("&Options", "toggle Auto-Save");
    EXPECT_EQ(s.status(), "Auto-save of Theorems is now OFF");
    s.menu("&Options", "toggle Auto-Save");
    EXPECT_EQ(s.status(), "Auto-save of Theorems is now ON");
    s.menu("&Options", "toggle Auto-Promote");
    EXPECT_EQ(s.status(), "Auto-promotion of Theorems is now OFF");
    // Any current proof is enough to block loading. No dialog answer is queued here, as the
    // refusal comes before a file is asked for.
    setCurrprf(s.cell(), dummyProof());
    s.menu("&File", "Load Theory");
    EXPECT_EQ(s.status(), "Cannot load theory during proof");
    s.menu("&File", "Load Theory Bundle");
    EXPECT_EQ(s.status(), "Cannot load theory during proof");
    unsetCurrprf(s.cell());
    // Without a proof the same menu item gets as far as the file chooser, which is cancelled.
    s.dialogs->answer(DialogAnswer::cancel(DialogKind::FileOpen));
    s.menu("&File", "Load Theory");
    EXPECT_EQ(s.status(), "Theory load : no file selected");
    ::testing::internal::CaptureStdout();
    s.menu("&File", "Quit");
    std::string out = ::testing::internal::GetCapturedStdout();
    // The whole output is compared, so a line about saving a theory would fail the test: nothing
    // was modified.
    EXPECT_EQ(out, "Saving state...\n... done!\nclosing theories : \n... closed !!! \n");
    EXPECT_TRUE(s.dialogs->done());
    EXPECT_EQ(topLevelWindows(), 0);
}

TEST_F(ShellDisplay, GenerateAllAndSaveLevels) {
    Tmp t;
    std::filesystem::create_directories(t.data());
    std::ofstream(t.data() + "/_ACALAI.cumraiocht") << "S;" << t.fs() << "\n";
    Started s;
    start(s, t);
    ::testing::internal::CaptureStdout();
    s.menu("&Maintenance", "All");
    std::string out = ::testing::internal::GetCapturedStdout();
    std::vector<std::string> written;
    for (const auto& e : std::filesystem::directory_iterator(t.fs()))
        if (e.path().extension() == ".teoric") written.push_back(e.path().filename().string());
    EXPECT_EQ(written.size(), 14u);
    EXPECT_FALSE(std::filesystem::exists(t.fs() + "/QW3001.teoric"));
    EXPECT_FALSE(std::filesystem::exists(t.fs() + "/XYZDesign.teoric"));
    std::size_t rootAt = out.find("/_ROOT.teoric");
    std::size_t latexAt = out.find("/LaTeX-Test.teoric");
    ASSERT_NE(rootAt, std::string::npos) << out;
    ASSERT_NE(latexAt, std::string::npos);
    EXPECT_LT(rootAt, out.find("/Logic.teoric"));
    // Searching from the last archive line finds the same position as the first mention of
    // LaTeX-Test, so that theory is not mentioned before the last pair.
    const std::size_t lastPair = out.rfind("archive pcfname = ");
    EXPECT_EQ(out.find("/LaTeX-Test.teoric", lastPair), latexAt);  // the last theory written

    // Two theories with different marks: U, at Upgrade with number 3, is saved in History as U$4,
    // while L, at Log, is saved as L$0.
    Theory u = nmdNullPrfCtxt("U");
    u.modified = ModLevel::Upgrade;
    u.thrySeqNo = 3;
    Theory l = nmdNullPrfCtxt("L");
    l.modified = ModLevel::Log;
    setMstk(s.cell(), TheoryStack{u, l, rootTheory()});
    ::testing::internal::CaptureStdout();
    s.menu("&File", "Save Theories");
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::exists(t.fs() + "/History/U$4.teoric"));
    EXPECT_TRUE(std::filesystem::exists(t.fs() + "/History/L$0.teoric"));
    // Saving also updates the theory on the stack: the mark drops to Transient and the number
    // rises from 3 to 4.
    EXPECT_EQ(getMstk(s.cell())[0].modified, ModLevel::Transient);
    EXPECT_EQ(getMstk(s.cell())[0].thrySeqNo, 4);
}

TEST_F(ShellDisplay, AppearanceFlagIsAskedAtQuit) {
    Tmp t;
    std::filesystem::create_directories(t.data());
    std::ofstream(t.data() + "/_ACALAI.cumraiocht") << "S;" << t.fs() << "\n";
    Started s;
    start(s, t);
    s.menu("Appearance", "Reset");
    EXPECT_TRUE(getStyleStatus(s.cell()));
    // Queued before the close, because the question is asked while Close runs. Answering no lets
    // the shutdown go on without writing the style file.
    s.dialogs->answer(DialogAnswer::no());
    ::testing::internal::CaptureStdout();
    s.frame().Close();
    pumpEvents();
    ::testing::internal::GetCapturedStdout();
    ASSERT_FALSE(s.dialogs->calls.empty());
    EXPECT_EQ(s.dialogs->calls.back().message, "The appearance has been changed. Do you wish to save it?");
    EXPECT_FALSE(std::filesystem::exists(t.data() + "/_ACALAI.stile"));
    EXPECT_EQ(topLevelWindows(), 0);
}

TEST_F(ShellDisplay, CloseBoxSavesAndAFailedSaveKeepsTheMarks) {
    Tmp t;
    std::filesystem::create_directories(t.data());
    std::ofstream(t.data() + "/_ACALAI.cumraiocht") << "S;" << t.fs() << "\n";
    Started s;
    start(s, t);
    Theory a = nmdNullPrfCtxt("A");
    a.modified = ModLevel::Log;
    setMstk(s.cell(), TheoryStack{a, rootTheory()});
    // The stack is marked as modified besides theory A, and the stack file is checked at the end.
    setStkMod(s.cell(), true);
    // first the History folder is unusable: the save fails, the user stays
    std::filesystem::remove_all(t.fs() + "/History");
    // A plain file now takes the folder's name, so nothing can be written beneath it. The folder
    // has to be removed first, or this file could not be created.
    std::ofstream(t.fs() + "/History") << "not a folder";
    // The first answer acknowledges the error message, the second says no to the question after
    // it, which keeps the window open.
    s.dialogs->answer(DialogAnswer::ok(DialogKind::Error));
    s.dialogs->answer(DialogAnswer::no());
    ::testing::internal::CaptureStdout();
    s.frame().Close();
    pumpEvents();
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(s.frame().IsShown());
    // The mark must survive the failed save, or the second close would find nothing left to save
    // in A.
    EXPECT_EQ(getMstk(s.cell())[0].modified, ModLevel::Log);
    // then it works: the close box saves and every window goes
    std::filesystem::remove(t.fs() + "/History");
    std::filesystem::create_directory(t.fs() + "/History");
    ::testing::internal::CaptureStdout();
    s.frame().Close();
    pumpEvents();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("saving theory 'A'"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(t.fs() + "/A.teoric"));
    EXPECT_EQ(readTestFile(t.fs() + "/_ACALAI.creat"), "0\nA\n");
    // From here s.frame() must not be used, as the close has destroyed the window; the checks look
    // only at files, output and the window count.
    EXPECT_EQ(topLevelWindows(), 0);
}

}  // namespace
