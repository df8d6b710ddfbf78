// The start-up script: writing, reading back, the load report, and saving
// theories with failures reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "gui/state/FileWrite.h"
#include "gui/shell/LumvaleFiles.h"
#include "gui/shell/LumvaleFilesScript.h"
#include "gui/shell/LumvaleMenus.h"
#include "gui/shell/LumvaleStacks.h"
#include "gui/render/RecordingCanvas.h"
#include "persist/Writers.h"
#include "test_shell_support.h"

namespace pel {
namespace {

using testing::named;
using testing::ShellFolder;

// Drives the start-up script and theory saving against real temporary folders and a test window
// set. A test puts .teoric files on disk with saveAs, or stacks into the state cell, then calls
// the loader or the savers and compares stack names, report text and files. The loader works from
// a folder and returns a workspace with its message; the savers read the cell and write levels,
// version numbers and the stack-changed flag back to it. saveAs takes the file name apart from the
// theory, so a file can hold a theory of another name. An empty or false save result means
// success.
void saveAs(const std::string& dir, const Theory& t, const std::string& file) {
    ASSERT_FALSE(writeWholeFile(dir + "/" + file + ".teoric", dumpPX(t)));
}

std::vector<std::string> names(const TheoryStack& s) {
    std::vector<std::string> out;
    for (const Theory& t : s) out.push_back(t.thryName);
    return out;
}

// The front of a stack is its top. The script lists the theories as one stack with the reserve
// ones uppermost: Equality, Lists, Sets, Arithmetic. Moving two off that top, one at a time, gives
// the reserve back as Lists over Equality. _ROOT is not written, yet it is at the bottom again
// after loading.
TEST(ShellScript, RoundTrip) {
    ShellFolder tmp;
    testing::ShellGui g(testing::spaceAt("fs", tmp.path));
    setMstk(g.cell, TheoryStack{named("Sets"), named("Arithmetic"), rootTheory()});
    setRstk(g.cell, TheoryStack{named("Lists"), named("Equality")});
    // Set beforehand, so that the check after saving proves that a successful write clears the
    // flag.
    setStkMod(g.cell, true);
    for (const char* n : {"Sets", "Arithmetic", "Lists", "Equality"}) saveAs(tmp.path, named(n), n);
    EXPECT_TRUE(saveStartupScript(g.cell).empty());
    EXPECT_FALSE(getStkMod(g.cell));
    EXPECT_EQ(readTestFile(tmp.sub("_ACALAI.creat")), "2\nEquality\nLists\nSets\nArithmetic\n");
    auto [ws, msg] = loadStartupScript(tmp.path, "u");
    EXPECT_EQ(names(ws.theories.mainStack), (std::vector<std::string>{"Sets", "Arithmetic", "_ROOT"}));
    EXPECT_EQ(names(ws.theories.reserveStack), (std::vector<std::string>{"Lists", "Equality"}));
    EXPECT_FALSE(ws.theories.stkModified);
    EXPECT_EQ(msg, "Theories loaded : |ok|ok|ok|ok");
}

// One script text with the report and the two stacks it must lead to, both listed top first. A
// message containing "import failed" is compared only as the start of the report.
struct ScriptCase {
    std::string script;
    std::string message;
    std::vector<std::string> main;
    std::vector<std::string> reserve;
};

TEST(ShellScript, Cases) {
    ShellFolder tmp;
    saveAs(tmp.path, named("A"), "A");
    saveAs(tmp.path, named("B"), "B");
    saveAs(tmp.path, named("X"), "X");
    // The file name is usable but the name stored inside is not, so loading Evil shows that the
    // stored name is checked too.
    saveAs(tmp.path, named("../evil"), "Evil");
    writeTestFile(tmp.sub("Bad.teoric"), "not a saved object");
    // The results fit loading from the last line upwards, newest report first, then moving the
    // counted number off the top into the reserve. For "1, A, blank, B": B loads, the blank name
    // ends the loading before A, and the one move takes B, leaving only _ROOT. A count that is
    // missing, negative or not a number acts as 0, and one too large moves everything but _ROOT. A
    // leading underscore is dropped and needs no file: there is no Sets.teoric here, while plain
    // Logic is not found.
    const std::vector<ScriptCase> cases = {
        {"0\n", "Theories loaded : ", {"_ROOT"}, {}},
        {"0\nX\nX\n", "'X' breaks invariant|ok", {"X", "_ROOT"}, {}},
        {"0\nLogic\nB\nA\n", "'Logic' not found|ok|ok", {"B", "A", "_ROOT"}, {}},
        {"0\n_Sets\n", "Theories loaded : |ok", {"Sets", "_ROOT"}, {}},
        {"", "Theories loaded : ", {"_ROOT"}, {}},
        {"\nA\n", "Theories loaded : |ok", {"A", "_ROOT"}, {}},
        {"-3\nA\n", "Theories loaded : |ok", {"A", "_ROOT"}, {}},
        {"x\nA\n", "Theories loaded : |ok", {"A", "_ROOT"}, {}},
        {"99999999999\nA\nB\n", "Theories loaded : |ok|ok", {"_ROOT"}, {"B", "A"}},
        {"5\nA\n", "Theories loaded : |ok", {"_ROOT"}, {"A"}},
        {"1\nA\n   \nB\n", "no theory name given|ok", {"_ROOT"}, {"B"}},
        {"0\n  A  \n", "Theories loaded : |ok", {"A", "_ROOT"}, {}},
        {"0\n_\n", "'' is not usable as a file name, nothing loaded", {"_ROOT"}, {}},
        {"0\n../A\n", "'../A' is not usable as a file name, nothing loaded", {"_ROOT"}, {}},
        {"0\nEvil\n", "'../evil' is not usable as a file name, nothing loaded", {"_ROOT"}, {}},
        {"0\nBad\n", "'Bad' import failed: ", {"_ROOT"}, {}},
    };
    for (const ScriptCase& c : cases) {
        writeTestFile(tmp.sub("_ACALAI.creat"), c.script);
        auto [ws, msg] = loadStartupScript(tmp.path, "u");
        // The text after "import failed: " is left open, so for that case rfind from position 0
        // tests only how the report begins.
        if (c.message.find("import failed") == std::string::npos)
            EXPECT_EQ(msg, c.message) << c.script;
        else
            EXPECT_EQ(msg.rfind(c.message, 0), 0u) << c.script << " gave " << msg;
        EXPECT_EQ(names(ws.theories.mainStack), c.main) << c.script;
        EXPECT_EQ(names(ws.theories.reserveStack), c.reserve) << c.script;
        EXPECT_FALSE(ws.theories.stkModified);
    }
}

// A folder without a script is a normal start and not an error. It differs from an empty script,
// which reports "Theories loaded : " with the same stacks.
TEST(ShellScript, NoScriptGivesTheRootWorkspace) {
    ShellFolder tmp;
    auto [ws, msg] = loadStartupScript(tmp.path, "u");
    EXPECT_EQ(msg, "Starting with root workspace only");
    EXPECT_EQ(names(ws.theories.mainStack), (std::vector<std::string>{"_ROOT"}));
    EXPECT_EQ(ws.username, "u");
}

// The two proof theories and _ROOT are skipped even though they are on the Main stack. The leading
// 1 counts reserve names only, so R belongs to the reserve and T to the Main stack.
TEST(ShellScript, ScriptLeavesOutSpecialNames) {
    TheoryStack main{named("_PLT_c"), named("_HYP_c"), named("T"), rootTheory()};
    EXPECT_EQ(startupScriptText(main, TheoryStack{named("R")}), "1\nR\nT\n");
}

// A proof's own theories go with the proof into the unfinished-proof file,
// whatever their level: a conjecture's name may hold a "/".
TEST(ShellScript, SaveLeavesTheProofsOwnTheoriesToTheProofFile) {
    ShellFolder tmp;
    // The numbered copy of a saved theory goes in here, such as T$0.teoric for T at version 0.
    std::filesystem::create_directory(tmp.sub("History"));
    testing::ShellGui g(testing::spaceAt("fs", tmp.path));
    setMstk(g.cell, TheoryStack{named("_HYP_/\\-Comm", ModLevel::Log), named("_PLT_/\\-Comm", ModLevel::Log),
                                named("T", ModLevel::Log), rootTheory()});
    ::testing::internal::CaptureStdout();
    // The proof's theories are at level Log like T, so it is their names and not their levels that
    // keep them from being written. Skipping them is no failure, hence the empty result.
    EXPECT_TRUE(saveTheories(g.cell).empty());
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(testing::exists(tmp.sub("T.teoric")));
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tmp.path))
        files.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared
    // with the exact list. That list also rules out stray files from the skipped theories.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"History", "T$0.teoric", "T.teoric"}));
    // Entry 1 is the _PLT_ theory. It keeps its level because it was not saved.
    EXPECT_EQ(getMstk(g.cell)[1].modified, ModLevel::Log);
}

TEST(ShellScript, SaveWritesModifiedTheoriesOnly) {
    ShellFolder tmp;
    std::filesystem::create_directory(tmp.sub("History"));
    testing::ShellGui g(testing::spaceAt("fs", tmp.path));
    // Upgrade raises the version before writing, so U goes from 3 to 4 and its copy is U$4. Log
    // writes under the present number, so L stays at 1. T, given no level, is left alone.
    setMstk(g.cell, TheoryStack{named("U", ModLevel::Upgrade, 3), named("L", ModLevel::Log, 1), named("T")});
    setRstk(g.cell, TheoryStack{named("R", ModLevel::Log)});
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(saveTheories(g.cell).empty());
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("saving theory 'U'"), std::string::npos);
    EXPECT_EQ(out.find("saving theory 'T'"), std::string::npos);
    TheoryStack m = getMstk(g.cell);
    EXPECT_EQ(m[0].thrySeqNo, 4);
    EXPECT_EQ(m[0].modified, ModLevel::Transient);
    EXPECT_EQ(m[1].thrySeqNo, 1);
    // The Reserve stack is saved in the same call, and its theories drop to Transient as well.
    EXPECT_EQ(getRstk(g.cell)[0].modified, ModLevel::Transient);
    EXPECT_TRUE(testing::exists(tmp.sub("History/U$4.teoric")));
    EXPECT_TRUE(testing::exists(tmp.sub("History/L$1.teoric")));
    EXPECT_FALSE(testing::exists(tmp.sub("T.teoric")));
}

TEST(ShellScript, FailedSaveKeepsLevelAndIsAlerted) {
    ShellFolder tmp;  // no History folder: the copy cannot be written
    // The folder "gone" is never created, so the theory files and the script all fail to be
    // written.
    testing::ShellGui g(testing::spaceAt("fs", tmp.sub("gone")));
    setMstk(g.cell, TheoryStack{named("U", ModLevel::Upgrade, 3), named("L", ModLevel::Log), rootTheory()});
    setStkMod(g.cell, true);
    ::testing::internal::CaptureStdout();
    WriteFailures f = saveTheories(g.cell);
    WriteFailures s = saveStartupScript(g.cell);
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(f.size(), 2u);  // both attempted
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NE(s[0].find(tmp.sub("gone/_ACALAI.creat")), std::string::npos) << s[0];
    TheoryStack m = getMstk(g.cell);
    // A failed save must leave the level and version as they were. Otherwise U would pass for
    // saved, or a later attempt would skip from 3 to 5.
    EXPECT_EQ(m[0].modified, ModLevel::Upgrade);
    EXPECT_EQ(m[0].thrySeqNo, 3);
    EXPECT_EQ(m[1].modified, ModLevel::Log);
    EXPECT_TRUE(getStkMod(g.cell));
    // The status line holds the latest failure, here the script's, while a sound is played for
    // each one: two theories and one script make three.
    EXPECT_EQ(g.status->text, s[0]);
    EXPECT_EQ(g.sound->played.size(), 3u);
}

// File > Save Theories after a theory was loaded onto the Main stack: the
// theories and the changed stacks are saved, so neither heading of the
// "Theories" pane says "(modified)" any more.
TEST(ShellScript, SaveTheoriesSavesTheChangedStacks) {
    ShellFolder tmp;
    std::filesystem::create_directory(tmp.sub("History"));
    saveAs(tmp.path, named("QWLogic"), "QWLogic");
    testing::ShellGui g(testing::spaceAt("fs", tmp.path));
    const MenuModel file = mainMenus(g.cell, g.frame->handle())[0];
    // Repaints the pane from the present state at each call and keeps only the two heading texts,
    // so it can be compared before and after saving.
    const auto headings = [&] {
        RecordingCanvas cv;
        paintTop(g.cell, cv, Rect{0, 0, 1000, 2000});
        std::vector<std::string> out;
        for (const CanvasCall& call : cv.calls())
            if (call.kind == CanvasCall::Text && call.text.find("Theory Stack") != std::string::npos)
                out.push_back(call.text);
        return out;
    };
    // The answer must be queued before the menu item runs, because the item asks for the file
    // while it is running.
    g.dialogs->answer(DialogAnswer::openPath(tmp.sub("QWLogic.teoric")));
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(runMenuItem(g.cell, file, "Load &Theory"));
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(names(getMstk(g.cell)), (std::vector<std::string>{"QWLogic", "_ROOT"}));
    // Only the Main stack changed, but one flag serves both stacks, so both headings are marked.
    EXPECT_EQ(headings(),
              (std::vector<std::string>{"Main Theory Stack (fs) (modified)", "Reserve Theory Stack (fs) (modified)"}));

    // Zeroed so that refreshes caused by loading do not count towards the check after saving.
    g.top->refreshes = 0;
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(runMenuItem(g.cell, file, "Save Theories"));
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(getStkMod(g.cell));
    EXPECT_EQ(readTestFile(tmp.sub("_ACALAI.creat")), "0\nQWLogic\n");
    EXPECT_GT(g.top->refreshes, 0);
    EXPECT_EQ(headings(), (std::vector<std::string>{"Main Theory Stack (fs)", "Reserve Theory Stack (fs)"}));
}

// A false result means the folder is there, whether just made or already present. Missing parents
// are not created, so "no/such" fails.
TEST(ShellScript, HistoryFolder) {
    ShellFolder tmp;
    EXPECT_FALSE(ensureHistoryExists(tmp.path));
    EXPECT_TRUE(std::filesystem::is_directory(tmp.sub("History")));
    EXPECT_FALSE(ensureHistoryExists(tmp.path));
    EXPECT_TRUE(ensureHistoryExists(tmp.sub("no/such")));
}

// Names load from left to right here, so the last one ends on top, the reverse of the order in a
// script. B has no file and comes from its underscore form.
TEST(ShellScript, NamedLoadsFromRoot) {
    ShellFolder tmp;
    saveAs(tmp.path, named("A"), "A");
    auto [s, msg] = loadNamedProofContexts(tmp.path, {"A", "_B"});
    EXPECT_EQ(names(s), (std::vector<std::string>{"B", "A", "_ROOT"}));
    EXPECT_EQ(msg, "Theories loaded : |ok|ok");
    EXPECT_EQ(usePCdefault("Z", std::nullopt).thryName, "Z");
}

}  // namespace
}  // namespace pel
