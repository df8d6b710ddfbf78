// Switching the working file space: everything written into the old space
// first, the list rewritten, the new space's stacks read; failures cancel.
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/shell/LumvaleFiles.h"
#include "gui/shell/LumvaleFilesSpace.h"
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
    EXPECT_EQ(f.g.status->text.rfind("Cannot use filespace '" + f.tmp.sub("file/sub") + "'", 0), 0u) << f.g.status->text;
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
