// Switching the working file space: everything written into the old space
// first, the list rewritten, the new space's stacks read; failures cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "gui/shell/LumvaleFiles.h"
#include "gui/shell/LumvaleFilesSpace.h"
#include "gui/shell/LumvaleMenus.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/state/Sound.h"
#include "test_shell_support.h"

namespace pel {
namespace {

using testing::named;
using testing::ShellFolder;

std::vector<std::string> names(const TheoryStack& s) {
    std::vector<std::string> out;
    for (const Theory& t : s) out.push_back(t.thryName);
    return out;
}

struct SpaceFixture {
    ShellFolder tmp;
    std::string a = tmp.sub("A");
    std::string b = tmp.sub("B");
    std::string data = tmp.sub("data");
    testing::ShellGui g{FileState{data, FileSpace{"A", a}, {}}};
    SpaceFixture() {
        std::filesystem::create_directories(a + "/History");
        std::filesystem::create_directories(data);
        shellHooks().saveActiveProof = [](StateCell&) -> std::optional<std::string> { return std::nullopt; };
        shellHooks().loadActiveProof = [](const std::string&, Workspace ws) {
            return std::pair<Workspace, std::string>{std::move(ws), "no active proof"};
        };
    }
};

TEST(ShellSpace, SwitchAToBToA) {
    SpaceFixture f;
    StateCell& c = f.g.cell;
    setMstk(c, TheoryStack{named("T"), rootTheory()});
    setStkMod(c, true);
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(setWorking("B", f.b, c));
    ::testing::internal::GetCapturedStdout();
    // everything of A was written, whatever its level
    EXPECT_TRUE(testing::exists(f.a + "/T.teoric"));
    EXPECT_TRUE(testing::exists(f.a + "/History/T$0.teoric"));
    EXPECT_TRUE(testing::exists(f.a + "/History/_ROOT$0.teoric"));
    EXPECT_EQ(readTestFile(f.a + "/_ACALAI.creat"), "0\nT\n");
    EXPECT_TRUE(std::filesystem::is_directory(f.b + "/History"));
    for (std::string_view cue : {screamSound, alertSound, cheerSound})
        EXPECT_TRUE(std::filesystem::is_regular_file(f.b + "/" + std::string(cue))) << cue;
    EXPECT_EQ(readTestFile(f.data + "/_ACALAI.cumraiocht"), "B;" + f.b + "\nA;" + f.a + "\n");
    EXPECT_EQ(f.g.status->text, "Filespace 'B' - Starting with root workspace only, no active proof");
    EXPECT_EQ(names(getMstk(c)), (std::vector<std::string>{"_ROOT"}));
    EXPECT_FALSE(getStkMod(c));

    // back to A through the popup of previous file spaces
    f.g.dialogs->answer(DialogAnswer::item(0));
    ::testing::internal::CaptureStdout();
    revertWorking(f.g.frame->handle(), c);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(f.g.dialogs->calls.back().caption, "Previous Filespaces");
    EXPECT_EQ(getCurrFS(c), (FileSpace{"A", f.a}));
    FileState fs = getFileState(c);
    ASSERT_EQ(fs.previousFileSpaces.size(), 2u);
    EXPECT_EQ(fs.previousFileSpaces[0], (FileSpace{"B", f.b}));
    EXPECT_EQ(fs.previousFileSpaces[1], (FileSpace{"A", f.a}));
    EXPECT_EQ(names(getMstk(c)), (std::vector<std::string>{"T", "_ROOT"}));
    EXPECT_EQ(f.g.status->text, "Filespace 'A' - Theories loaded : |ok, no active proof");
}

// A file-space name (as the file-space list holds it) is quoted cut.
TEST(ShellSpace, ALongNameIsQuotedCut) {
    SpaceFixture f;
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(setWorking(std::string(200, 'n'), f.b, f.g.cell));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(f.g.status->text,
              "Filespace '" + std::string(80, 'n') + "...' - Starting with root workspace only, no active proof");
}

TEST(ShellSpace, ChangeCancelledOrUnnamedDoesNothing) {
    SpaceFixture f;
    f.g.dialogs->answer(DialogAnswer::cancel(DialogKind::DirChoose));
    changeWorking(f.g.frame->handle(), f.g.cell);
    f.g.dialogs->answer(DialogAnswer::dir(f.b));
    f.g.dialogs->answer(DialogAnswer::entered(";;"));
    changeWorking(f.g.frame->handle(), f.g.cell);
    EXPECT_EQ(getCurrFS(f.g.cell).name, "A");
    EXPECT_FALSE(testing::exists(f.a + "/_ACALAI.creat"));
    EXPECT_EQ(f.g.dialogs->calls[0].caption, "Select Working FileSpace");
}

TEST(ShellSpace, UnusableNewFolderKeepsTheOldSpace) {
    SpaceFixture f;
    writeTestFile(f.tmp.sub("file"), "x");
    setMstk(f.g.cell, TheoryStack{named("T", ModLevel::Log), rootTheory()});
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(setWorking("X", f.tmp.sub("file/sub"), f.g.cell));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(f.g.status->text.rfind("Filespace 'X' not opened, still working in 'A': Cannot use filespace '" +
                                          f.tmp.sub("file/sub") + "'",
                                      0),
              0u)
        << f.g.status->text;
    EXPECT_EQ(getCurrFS(f.g.cell).name, "A");
    EXPECT_EQ(names(getMstk(f.g.cell)), (std::vector<std::string>{"T", "_ROOT"}));
    EXPECT_FALSE(testing::exists(f.data + "/_ACALAI.cumraiocht"));
}

TEST(ShellSpace, FailedWriteIntoTheOldSpaceCancels) {
    SpaceFixture f;
    std::filesystem::remove_all(f.a);
    setMstk(f.g.cell, TheoryStack{named("T", ModLevel::Log), rootTheory()});
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(setWorking("B", f.b, f.g.cell));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(getCurrFS(f.g.cell).name, "A");
    EXPECT_EQ(getMstk(f.g.cell)[0].modified, ModLevel::Log);
    EXPECT_FALSE(testing::exists(f.b));
    EXPECT_EQ(f.g.status->text.rfind("Filespace 'B' not opened, still working in 'A': ", 0), 0u) << f.g.status->text;
}

// A refused switch's message gives way to the next command of the main
// window (one that says nothing leaves the field empty) and to the end or
// abandonment of a proof; the line of a switch that happened stays
// through a command that says nothing.
TEST(ShellSpace, ARefusalGivesWayToTheNextCommandAndToTheProofsEnd) {
    SpaceFixture f;
    StateCell& c = f.g.cell;
    writeTestFile(f.tmp.sub("file"), "x");
    setMstk(c, TheoryStack{named("T", ModLevel::Log), rootTheory()});
    const MenuModel file = mainMenus(c, f.g.frame->handle())[0];
    const auto refuse = [&] {
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(setWorking("gamma", f.tmp.sub("file/sub"), c));
        ::testing::internal::GetCapturedStdout();
        const std::string refusal = "Filespace 'gamma' not opened, still working in '" + getCurrFS(c).name + "': ";
        EXPECT_EQ(f.g.status->text.rfind(refusal, 0), 0u) << f.g.status->text;
    };
    const auto run = [&](const std::string& label) {
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(runMenuItem(c, file, label));
        ::testing::internal::GetCapturedStdout();
    };
    refuse();
    run("Save Theories");
    EXPECT_EQ(f.g.status->text, "");

    startProof(c, "T", "c1", Pred(Pred::TRUE{}), SideCond(SideCond::SCtrue{}));
    refuse();
    f.g.dialogs->answer(DialogAnswer::yes());
    abandonProof(c);
    EXPECT_EQ(f.g.status->text, "Proof of 'T$c1' abandoned");

    startProof(c, "T", "c1", Pred(Pred::TRUE{}), SideCond(SideCond::SCtrue{}));
    refuse();
    Proof done = *getCurrprf(c);
    done.done = true;
    setAPT(c, false);  // the promotion's note would go to the proof status, here the main one
    f.g.dialogs->answer(DialogAnswer::ok(DialogKind::Info));
    setTheorem(c, "c1", done);
    EXPECT_EQ(f.g.status->text, "Proof of 'T$c1' complete");

    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(setWorking("B", f.b, c));
    ::testing::internal::GetCapturedStdout();
    const std::string line = f.g.status->text;
    run("Save Theories");
    EXPECT_EQ(f.g.status->text, line);
    refuse();
    run("Save Stack Details");
    EXPECT_EQ(f.g.status->text, "");
}

// A proof whose conjecture's name holds a "/": its own theory goes into the
// unfinished-proof file, never a theory file, and the proof comes back with
// the old file space. The status follows the proof.
TEST(ShellSpace, SwitchDuringAProofOfASlashedConjectureAndBack) {
    SpaceFixture f;
    resetShellHooks();  // the real unfinished-proof file
    StateCell& c = f.g.cell;
    const std::string conj = "/\\-Comm";
    setMstk(c, TheoryStack{named("T", ModLevel::Log), rootTheory()});
    makePLT(c, conj);
    startProof(c, "T", conj, Pred(Pred::TRUE{}), SideCond(SideCond::SCtrue{}));
    ASSERT_EQ(getMstk(c)[0].thryName, "_PLT_" + conj);
    Theory plt = getMstk(c)[0];
    plt.modified = ModLevel::Log;  // a user-defined name, say
    setTopTheory(c, plt);

    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(setWorking("B", f.b, c)) << f.g.status->text;
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(testing::exists(f.a + "/T.teoric"));
    EXPECT_EQ(readTestFile(f.a + "/_ACALAI.creat"), "0\nT\n");
    EXPECT_NE(readTestFile(f.a + "/_ACALAI.cruthu"), "");
    for (const auto& e : std::filesystem::recursive_directory_iterator(f.a))
        EXPECT_EQ(e.path().filename().string().find("_PLT_"), std::string::npos) << e.path();
    EXPECT_EQ(f.g.status->text, "Filespace 'B' - Starting with root workspace only, no active proof found");
    EXPECT_FALSE(getCurrprf(c));
    EXPECT_EQ(names(getMstk(c)), (std::vector<std::string>{"_ROOT"}));

    // Back to A: the proof again, over its own theory.
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(setWorking("A", f.a, c)) << f.g.status->text;
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(f.g.status->text, "Filespace 'A' - Theories loaded : |ok, Active Proof Loaded");
    ASSERT_TRUE(getCurrprf(c));
    EXPECT_EQ(getCurrprf(c)->pname, conj);
    EXPECT_EQ(names(getMstk(c)), (std::vector<std::string>{"_PLT_" + conj, "T", "_ROOT"}));

    // Abandoned: the line no longer says a proof is loaded.
    f.g.dialogs->answer(DialogAnswer::yes());
    abandonProof(c);
    EXPECT_EQ(f.g.status->text, "Filespace 'A' - Theories loaded : |ok");
}

// Theory windows follow their theories through a switch: a window whose
// theory the new file space lacks closes, and the table forgets it (one the
// user closed already too).
TEST(ShellSpace, TheoryWindowsFollowTheSwitch) {
    SpaceFixture f;
    StateCell& c = f.g.cell;
    setMstk(c, TheoryStack{named("T", ModLevel::Log), rootTheory()});
    auto tw = FakeWindow::frame("T-window", f.g.log);
    auto gone = FakeWindow::frame("T2-window", f.g.log);
    gone->markGone();  // closed by the user
    setThryFrames(c, tupdate("T2", TW{gone->handle(), {}, {}}, tupdate("T", TW{tw->handle(), {}, {}}, Trie<TW>{})));
    setRstk(c, TheoryStack{named("T2")});
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(setWorking("B", f.b, c));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(f.g.log->lines.begin(), f.g.log->lines.end(), "T-window.close"), 1);
    EXPECT_TRUE(flattenTrie(getThryFrames(c)).empty());
}

TEST(ShellSpace, NoDataFolderWritesNoList) {
    ShellFolder tmp;
    std::filesystem::create_directories(tmp.sub("A/History"));
    testing::ShellGui g{FileState{"", FileSpace{"A", tmp.sub("A")}, {}}};
    shellHooks().saveActiveProof = [](StateCell&) -> std::optional<std::string> { return std::nullopt; };
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(setWorking("B", tmp.sub("B"), g.cell));
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(std::filesystem::exists("/_ACALAI.cumraiocht"));
    EXPECT_EQ(getCurrFS(g.cell).name, "B");
}

}  // namespace
}  // namespace pel
