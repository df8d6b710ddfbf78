// File spaces: the list's lines, the user name, the first launch and the
// failures of the data folder and the list.
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/shell/LumvaleFiles.h"
#include "gui/state/Sound.h"
#include "test_shell_support.h"

namespace pel {
namespace {

using testing::ShellFolder;

struct ListCase {
    std::string text;
    std::vector<FileSpace> read;
};

TEST(ShellFiles, ListLinesParse) {
    // A line is cut at its first semicolon, so a directory may hold more of them while a name
    // cannot. Lines without a semicolon, or with only blanks after it, are dropped; an empty name
    // is kept. The last case passes a length because its literal holds a NUL byte, which would
    // otherwise end the string early.
    const std::vector<ListCase> cases = {
        {"Work;C:\\proofs\n", {{"Work", "C:\\proofs"}}},
        {"A;b;c\n", {{"A", "b;c"}}},
        {";D:\\x\n", {{"", "D:\\x"}}},
        {"Old\n", {}},
        {"Old;   \n", {}},
        {"Test;/d\n<none>;\n", {{"Test", "/d"}}},
        {"a;/x\nb;/x", {{"a", "/x"}, {"b", "/x"}}},  // no final line feed; duplicates kept
        {"", {}},
        {std::string("\xff\x00;\x01\n", 5) + std::string(100000, 'z') + ";/long", {{std::string("\xff\x00", 2), "\x01"}, {std::string(100000, 'z'), "/long"}}},
    };
    for (const ListCase& c : cases) {
        std::vector<FileSpace> got = parseFSPList(c.text);
        // Shortened, since one case is over 100000 bytes long.
        EXPECT_EQ(got, c.read) << c.text.substr(0, 40);
    }
}

TEST(ShellFiles, ListTextAndNames) {
    FileState fs = newFS(emptyFS(), FileSpace{"Test", "/d"});
    // The second line has no directory, so parseFSPList skips it when the text is read back.
    EXPECT_EQ(fsListText(fs), "Test;/d\n<none>;\n");
    // A semicolon left in a name would be taken as the end of the name on reading.
    EXPECT_EQ(stripSemicolons("my;space"), "myspace");
}

TEST(ShellFiles, UserNames) {
    // A trailing separator leaves an empty last part; both slash and backslash separate.
    EXPECT_EQ(lastPathComponent("/home/bob/"), "");
    EXPECT_EQ(lastPathComponent("bob"), "bob");
    EXPECT_EQ(lastPathComponent("/home/bob"), "bob");
    EXPECT_EQ(lastPathComponent("C:\\Users\\alice"), "alice");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(getUsername(std::nullopt, "no HOME"), "_anonymous_");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "cannot get username: no HOME\n");
    ::testing::internal::CaptureStdout();
    auto [user, fs] = systemFilePaths(std::string("/home/carol"), "", std::nullopt, "no folder");
    // Without a data folder the reason is printed and the empty state returned, but the user name
    // is still found.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "cannot get App User Data Directory : no folder\n");
    EXPECT_EQ(user, "carol");
    EXPECT_EQ(fs, emptyFS());
}

// Startup changes the working directory of the whole process to the chosen space. The destructor
// puts it back, also when a fatal check leaves the test early, so that later tests do not start
// inside a temporary folder.
struct CwdGuard {
    std::filesystem::path saved = std::filesystem::current_path();
    ~CwdGuard() { std::filesystem::current_path(saved); }
};

TEST(ShellFiles, FirstLaunchWritesTheListAndTheNextReadsIt) {
    CwdGuard cwd;
    ShellFolder tmp;
    std::string data = tmp.sub(".Pelmora");
    std::string space = tmp.sub("space/inner");
    auto d = testing::failingDialogs();
    // Answers are queued in the order the dialogs open: directory first, then name.
    d->answer(DialogAnswer::dir(space));
    d->answer(DialogAnswer::entered("Te;st"));
    FileState init = emptyFS();
    init.appUserDir = data;
    const std::string home = tmp.sub("home");
    std::optional<FileState> fs = startupFileHandling(*d, WindowHandle{}, init, home);
    ASSERT_TRUE(fs);
    EXPECT_TRUE(d->done());
    EXPECT_EQ(d->calls[0].defaultText, home);  // the chooser starts in the home folder
    // The semicolon typed into the name is gone, and the list lies in the data folder, not in the
    // space.
    EXPECT_EQ(readTestFile(data + "/_ACALAI.cumraiocht"), "Test;" + space + "\n<none>;\n");
    EXPECT_TRUE(std::filesystem::is_directory(space + "/History"));
    for (std::string_view cue : {screamSound, alertSound, cheerSound})
        EXPECT_TRUE(std::filesystem::is_regular_file(space + "/" + std::string(cue))) << cue;
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(space));
    EXPECT_EQ(d->calls[0].caption, "Select Working FileSpace");
    EXPECT_EQ(d->calls[1].message, "FileSpace Name");

    // Runs with the same empty state and no answer left, so the space has to come from the stored
    // list.
    std::optional<FileState> again = startupFileHandling(*d, WindowHandle{}, init, home);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->currentFileSpace, (FileSpace{"Test", space}));
    EXPECT_TRUE(again->previousFileSpaces.empty());
    EXPECT_EQ(d->calls.size(), 2u);  // no further dialog
}

TEST(ShellFiles, CancelledDirectoryIsFatalAfterTheErrorBox) {
    ShellFolder tmp;
    auto d = testing::failingDialogs();
    d->answer(DialogAnswer::cancel(DialogKind::DirChoose));
    d->answer(DialogAnswer::ok(DialogKind::Error));
    FileState init = emptyFS();
    init.appUserDir = tmp.sub("data");
    // With no space chosen there is nothing to run on: startup returns no state, and no list is
    // written.
    EXPECT_FALSE(startupFileHandling(*d, WindowHandle{}, init, ""));
    ASSERT_EQ(d->calls.size(), 2u);
    EXPECT_EQ(d->calls[1].caption, "FATAL ERROR");
    EXPECT_EQ(d->calls[1].message, "Can't run without knowing the current filespace");
    EXPECT_FALSE(std::filesystem::exists(init.appUserDir + "/_ACALAI.cumraiocht"));
}

TEST(ShellFiles, ListWithNoValidLineAsksAndIsNotRewritten) {
    CwdGuard cwd;
    ShellFolder tmp;
    writeTestFile(tmp.sub("_ACALAI.cumraiocht"), "Old\n");
    auto d = testing::failingDialogs();
    d->answer(DialogAnswer::dir(tmp.sub("fs")));
    // Cancelling the name is not fatal, unlike cancelling the directory; the space goes on with an
    // empty name.
    d->answer(DialogAnswer::cancel(DialogKind::TextEntry));
    FileState init = emptyFS();
    init.appUserDir = tmp.path;
    std::optional<FileState> fs = startupFileHandling(*d, WindowHandle{}, init, "");
    ASSERT_TRUE(fs);
    EXPECT_EQ(fs->currentFileSpace, (FileSpace{"", tmp.sub("fs")}));
    // The existing list is left as it was, although none of its lines could be used.
    EXPECT_EQ(readTestFile(tmp.sub("_ACALAI.cumraiocht")), "Old\n");
}

TEST(ShellFiles, UncreatableDataFolderAsksWithoutStoring) {
    CwdGuard cwd;
    ShellFolder tmp;
    auto d = testing::failingDialogs();
    d->answer(DialogAnswer::ok(DialogKind::Error));
    d->answer(DialogAnswer::dir(tmp.sub("fs")));
    d->answer(DialogAnswer::entered("n"));
    FileState init = emptyFS();
    init.appUserDir = tmp.sub("missing/parent");  // only the last component is made
    std::optional<FileState> fs = startupFileHandling(*d, WindowHandle{}, init, "");
    ASSERT_TRUE(fs);
    EXPECT_EQ(d->calls[0].caption, "Cannot create dir");
    // The path is cleared, so there is nowhere to store a list, yet startup still succeeds with
    // the chosen space.
    EXPECT_EQ(fs->appUserDir, "");
    EXPECT_FALSE(std::filesystem::exists(tmp.sub("missing")));
}

TEST(ShellFiles, UnreadableListIsReportedAndAsks) {
    CwdGuard cwd;
    ShellFolder tmp;
    std::filesystem::create_directory(tmp.sub("_ACALAI.cumraiocht"));  // exists, cannot be read as a file
    auto d = testing::failingDialogs();
    d->answer(DialogAnswer::dir(tmp.sub("fs")));
    d->answer(DialogAnswer::entered("n"));
    FileState init = emptyFS();
    init.appUserDir = tmp.path;
    ::testing::internal::CaptureStdout();
    std::optional<FileState> fs = startupFileHandling(*d, WindowHandle{}, init, "");
    // Fetched before the fatal check, so that a failure does not leave standard output captured.
    std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(fs);
    // The report goes to standard output; no error box is queued here, unlike for the data folder
    // that could not be made.
    EXPECT_NE(out.find("the file-space list is not usable"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::is_directory(tmp.sub("_ACALAI.cumraiocht")));
}

}  // namespace
}  // namespace pel
