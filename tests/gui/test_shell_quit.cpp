// Options, saving the state and shutdown, with the faults of failed writes,
// the close box and a missing data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/shell/LumvaleShell.h"
#include "gui/shell/LumvaleStacks.h"
#include "gui/state/LumvaleStateStyles.h"
#include "test_shell_support.h"

namespace pel {
namespace {

using testing::named;
using testing::ShellFolder;

// Both options start out on, and each message names the value after the change. The second toggle
// shows that switching is reversible.
TEST(ShellOptions, TogglesReportTheNewValue) {
    testing::ShellGui g;
    toggleAST(g.cell);
    EXPECT_EQ(g.status->text, "Auto-save of Theorems is now OFF");
    toggleAST(g.cell);
    EXPECT_EQ(g.status->text, "Auto-save of Theorems is now ON");
    toggleAPT(g.cell);
    EXPECT_EQ(g.status->text, "Auto-promotion of Theorems is now OFF");
    EXPECT_FALSE(getAPT(g.cell));
}

TEST(ShellIdentity, TitleWelcomeAndAbout) {
    EXPECT_EQ(mainTitleFor("bob"), "Lumvale v0.86a10(2010-08-23) - bob");
    EXPECT_EQ(welcomeText("bob", "m1", "m2"), "Welcome, bob, to Lumvale v0.86a10(2010-08-23), m1, m2");
    std::string about = aboutText();
    // The comparison ends at the opening bracket after "built", so what the bracket holds is left
    // open.
    EXPECT_EQ(about.rfind("Lumvale v0.86a10(2010-08-23)\n\n2nd-order Partial-Logic Equational-Reasoning Proof-Assistant "
                          "for UTP\n\nbuilt (",
                          0),
              0u);
    EXPECT_NE(about.find("\xc2\xab\xc2\xb0\xc2\xba\xc2\xbb !!_!!\n"), std::string::npos) << about;
}

// What one shutdown leaves for checking: the console output and the result of closeDown, false
// when the user chose to stay.
struct QuitRun {
    std::string out;
    bool closed;
};

// Runs closeDown with the console captured. The capture is ended on every call, whatever the
// result, so the next test can start its own.
QuitRun quit(testing::ShellGui& g) {
    ::testing::internal::CaptureStdout();
    bool closed = closeDown(g.frame->handle(), g.cell);
    // The closing-down state is not kept in g, so it is reset here to let the next test begin a
    // shutdown of its own.
    resetClosingDown();
    return {::testing::internal::GetCapturedStdout(), closed};
}

TEST(ShellQuit, NothingModifiedWritesOnlyTheProofFile) {
    ShellFolder tmp;
    testing::ShellGui g(testing::spaceAt("fs", tmp.path));
    bool ended = false;
    int proofSaves = 0;
    // Replaces the real ending of the program, so the test process goes on and can see that the
    // end was reached.
    shellHooks().endProgram = [&] { ended = true; };
    // The proof is saved even though nothing is marked as modified; returning nullopt reports no
    // fault.
    shellHooks().saveActiveProof = [&](StateCell&) -> std::optional<std::string> {
        ++proofSaves;
        return std::nullopt;
    };
    QuitRun r = quit(g);
    EXPECT_TRUE(r.closed);
    EXPECT_TRUE(ended);
    EXPECT_EQ(proofSaves, 1);
    EXPECT_EQ(r.out, "Saving state...\n... done!\nclosing theories : \n... closed !!! \n");
    EXPECT_TRUE(g.dialogs->calls.empty());
    // The stack mark is clear, so the stack configuration is not written.
    EXPECT_FALSE(testing::exists(tmp.sub("_ACALAI.creat")));
    // Passes whether the main window is gone or merely hidden.
    EXPECT_FALSE(g.frame->present() && g.frame->shown);
}

// Window records may outlive their windows, so closing must skip those already gone while still
// naming their theories.
TEST(ShellQuit, ClosesRecordedWindowsThatStillExist) {
    ShellFolder tmp;
    testing::ShellGui g(testing::spaceAt("fs", tmp.path));
    auto a = FakeWindow::frame("A", g.log);
    auto b = FakeWindow::frame("B", g.log);
    auto pf = FakeWindow::frame("proof", g.log);
    // B stays recorded below but no longer exists: it is printed in the closing line and gets no
    // close call.
    b->markGone();
    Trie<TW> frames;
    // tupdate returns the updated trie, so the result has to be assigned back.
    frames = tupdate(std::string("A"), TW{a->handle(), {}, {}}, frames);
    frames = tupdate(std::string("B"), TW{b->handle(), {}, {}}, frames);
    setThryFrames(g.cell, frames);
    setPrfFrm(g.cell, pf->handle());
    // Windows are on loaded theories (a window follows its theory).
    setMstk(g.cell, TheoryStack{testing::named("A"), testing::named("B"), rootTheory()});
    // Drops the lines logged during set-up, leaving only what the shutdown does.
    g.log->clear();
    QuitRun r = quit(g);
    EXPECT_NE(r.out.find("closing theories : A,B\n"), std::string::npos) << r.out;
    std::vector<std::string> closes;
    for (const std::string& l : g.log->lines)
        if (l.find(".close") != std::string::npos) closes.push_back(l);
    // The order matters: theory windows first, then the proof window, and the main window last.
    EXPECT_EQ(closes, (std::vector<std::string>{"A.close", "proof.close", "main.close"}));
}

// A save that fails must not lose work silently: the faults are shown, and No keeps the program
// open with everything still marked.
TEST(ShellQuit, FailedSaveAsksAndNoKeepsTheMarks) {
    ShellFolder tmp;
    // This subfolder is never created, so each write into it fails.
    testing::ShellGui g(testing::spaceAt("fs", tmp.sub("gone")));
    setMstk(g.cell, TheoryStack{named("T", ModLevel::Log), rootTheory()});
    // With the stack marked too, the configuration file is also tried, and its path must show in
    // the error.
    setStkMod(g.cell, true);
    // All failures come in one error dialog, followed by a single question, hence two answers.
    g.dialogs->answer(DialogAnswer::ok(DialogKind::Error));
    g.dialogs->answer(DialogAnswer::no());
    bool ended = false;
    shellHooks().endProgram = [&] { ended = true; };
    QuitRun r = quit(g);
    EXPECT_FALSE(r.closed);
    EXPECT_FALSE(ended);
    ASSERT_EQ(g.dialogs->calls.size(), 2u);
    EXPECT_EQ(g.dialogs->calls[0].kind, DialogKind::Error);
    EXPECT_NE(g.dialogs->calls[0].message.find(tmp.sub("gone/T.teoric")), std::string::npos)
        << g.dialogs->calls[0].message;
    EXPECT_NE(g.dialogs->calls[0].message.find(tmp.sub("gone/_ACALAI.creat")), std::string::npos);
    EXPECT_EQ(g.dialogs->calls[1].message, "Quit anyway?");
    EXPECT_EQ(g.dialogs->calls[1].defaultText, "No");
    // The marks survive the failed save, so a later save will take up the same theory again.
    EXPECT_EQ(getMstk(g.cell)[0].modified, ModLevel::Log);
    EXPECT_TRUE(getStkMod(g.cell));
    EXPECT_EQ(mainTitle(g.cell.peek()), "Main Theory Stack (fs) (modified)");
    EXPECT_EQ(r.out.find("closing theories"), std::string::npos);
}

// The same failed save, but Yes lets the shutdown go through with the theory unsaved.
TEST(ShellQuit, FailedSaveYesCloses) {
    ShellFolder tmp;
    testing::ShellGui g(testing::spaceAt("fs", tmp.sub("gone")));
    setMstk(g.cell, TheoryStack{named("T", ModLevel::Log), rootTheory()});
    g.dialogs->answer(DialogAnswer::ok(DialogKind::Error));
    g.dialogs->answer(DialogAnswer::yes());
    EXPECT_TRUE(quit(g).closed);
}

TEST(ShellQuit, AppearanceQuestionWithNoDataFolderWritesNothingAtTheRoot) {
    ShellFolder tmp;
    // The machine may already have such a file, so its presence is compared before and after
    // instead of being ruled out.
    bool before = std::filesystem::exists("/_ACALAI.stile");
    testing::ShellGui g(testing::spaceAt("fs", tmp.path, ""));
    setStyleStatus(g.cell, true);
    // The answers in turn: save the appearance, acknowledge that it failed, quit anyway.
    g.dialogs->answer(DialogAnswer::yes());
    g.dialogs->answer(DialogAnswer::ok(DialogKind::Error));
    g.dialogs->answer(DialogAnswer::yes());
    QuitRun r = quit(g);
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(g.dialogs->calls[0].caption, "Confirm");
    EXPECT_EQ(g.dialogs->calls[0].message, "The appearance has been changed. Do you wish to save it?");
    EXPECT_EQ(g.dialogs->calls[0].defaultText, "Yes");
    EXPECT_EQ(std::filesystem::exists("/_ACALAI.stile"), before);
    EXPECT_FALSE(std::filesystem::exists("/_ACALAI.cumraiocht"));
    EXPECT_FALSE(std::filesystem::exists("/_ACALAI.creat"));
}

// Here the data folder exists, so the save succeeds: one answer is enough, and the style mark is
// cleared.
TEST(ShellQuit, AppearanceSavedFirstWhenAnsweredYes) {
    ShellFolder tmp;
    testing::ShellGui g(testing::spaceAt("fs", tmp.path, tmp.path));
    setStyleStatus(g.cell, true);
    g.dialogs->answer(DialogAnswer::yes());
    EXPECT_TRUE(quit(g).closed);
    EXPECT_TRUE(testing::exists(tmp.sub("_ACALAI.stile")));
    EXPECT_FALSE(getStyleStatus(g.cell));
}

}  // namespace
}  // namespace pel
