/*
 * Checks the helpers that classify and split file names, the guard that joins a folder with one
 * name, and the functions that write files without exposing a half-written one. stageFile puts the
 * text in a temporary file, after which commitStaged moves it to its final name or discardStaged
 * drops it; writeFileAtomic gives the same outcome in one call. writeFileIfAbsent writes only
 * where nothing stands yet. Both of these writers return an error text on failure and no value on
 * success, so has_value() being false is the good outcome.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "persist/Files.h"
#include "support/TestFiles.h"
#include "support/WriteLimit.h"

namespace pel {
namespace {

namespace fs = std::filesystem;

// The extension has to match in full, with its dot and in lower case, at the very end of the name.
// Nothing is needed before the dot, so ".teoric" alone counts.
TEST(FileKinds, ExtensionTests) {
    EXPECT_TRUE(isTeoric("Sets.teoric"));
    EXPECT_TRUE(isTeoric(".teoric"));
    EXPECT_FALSE(isTeoric("Sets.TEORIC"));
    EXPECT_FALSE(isTeoric("Sets.teoric~"));
    EXPECT_FALSE(isTeoric("teoric"));
    const std::vector<std::pair<bool (*)(std::string_view), std::string>> tests = {
        {isTeoric, "a.teoric"}, {isUttxt, "a.uttxt"},     {isUtp, "a.utp"},
        {isCruthu, "a.cruthu"}, {isBuille, "a.buille"},   {isTeoirime, "a.teoirime"},
        {isDlithe, "a.dlithe"}, {isDearbhu, "a.dearbhu"}, {isCreat, "a.creat"},
        {isCumraiocht, "a.cumraiocht"}, {isStile, "a.stile"}, {isCabhrach, "a.cabhrach"}};
    // Tries all 12 tests on all 12 names, 144 pairs. Only the pairs with i == j may match, which
    // shows that no extension is taken for another.
    for (std::size_t i = 0; i < tests.size(); ++i)
        for (std::size_t j = 0; j < tests.size(); ++j)
            EXPECT_EQ(tests[i].first(tests[j].second), i == j) << i << " " << tests[j].second;
}

// stripExt cuts at the last dot and gives an empty text when there is none, so "name" yields ""
// while "name." yields "name".
TEST(FileKinds, StripExtAndDir) {
    EXPECT_EQ(stripExt("a.b.teoric"), "a.b");
    EXPECT_EQ(stripExt("name"), "");
    EXPECT_EQ(stripExt(".teoric"), "");
    EXPECT_EQ(stripExt("name."), "name");
    // The last dot is looked for in the whole text, folders included, so the cut here falls inside
    // "dir.d". A caller holding a path needs stripDir first.
    EXPECT_EQ(stripExt("dir.d/file"), "dir");
    EXPECT_EQ(stripDir("a/b/c.teoric"), "c.teoric");
    // Slash and backslash both separate, and whichever comes last decides, even when a path mixes
    // them.
    EXPECT_EQ(stripDir("a\\b\\c"), "c");
    EXPECT_EQ(stripDir("a\\b/c"), "c");
    EXPECT_EQ(stripDir("name"), "name");
    EXPECT_EQ(stripDir("a/b/"), "");
}

TEST(FileKinds, Filters) {
    // Labels are compared exactly, so the leading space in many of them is part of the expected
    // value.
    EXPECT_EQ(predFiles(), (FileFilter{" Predicate Files", {"*.dearbhu"}}));
    EXPECT_EQ(conjFiles(), (FileFilter{" Conjecture Files", {"*.buille"}}));
    EXPECT_EQ(proofFiles(), (FileFilter{" Proof Files", {"*.cruthu"}}));
    EXPECT_EQ(theoremFiles(), (FileFilter{" Theorem Files", {"*.teoirime"}}));
    EXPECT_EQ(lawFiles(), (FileFilter{" Law Files", {"*.dlithe"}}));
    EXPECT_EQ(contextFiles(), (FileFilter{" Context/Theory Files", {"*.teoric"}}));
    EXPECT_EQ(theoryFiles(), (FileFilter{" Theory Files", {"*.teoric", "*.utp", "*.uttxt"}}));
    EXPECT_EQ(startFiles(), (FileFilter{" Startup Files", {"*.creat"}}));
    EXPECT_EQ(bundleTxtThryFiles(), (FileFilter{" Text/Theory Bundle Files", {"*.uttxt", "*.teoric"}}));
    EXPECT_EQ(anyFiles(), (FileFilter{"Any file type", {"*.*"}}));
    EXPECT_EQ(texFiles(), (FileFilter{"Z LaTeX Source", {"*.tex"}}));
    EXPECT_EQ(zedFiles(), (FileFilter{"LaTeX Z Source", {"*.zed"}}));
    EXPECT_EQ(txtFiles(), (FileFilter{"ASCII Text", {"*.txt"}}));
    EXPECT_EQ(std::string(acalai) + std::string(cruthu), "_ACALAI.cruthu");
    EXPECT_EQ(histFolder, "History");
    EXPECT_EQ(eochairAicearra, "eochairAicearra");
}

TEST(PathGuard, NamesTheCharacterThatIsNotPrintable) {
    // The three bytes are the UTF-8 form of U+2028. The message shows the character escaped in
    // decimal, 8232 = 0x2028, so the message itself stays printable.
    EXPECT_EQ(guardedPath("/fs", "a\xE2\x80\xA8", ".teoric").refusal,
              "cannot use \"a&8232;\" as a file name: it holds a character that is not printable (U+2028)");
}

TEST(PathGuard, JoinsOneComponent) {
    EXPECT_EQ(guardedPath("/fs", "Sets", ".teoric").path, "/fs/Sets.teoric");
    // A folder that already ends in a slash gets no second one, and an empty folder, as in the
    // next check, gives a bare relative name rather than one under the root.
    EXPECT_EQ(guardedPath("/fs/", "Sets$4", ".teoric").path, "/fs/Sets$4.teoric");
    EXPECT_EQ(guardedPath("", "Sets", ".teoric").path, "Sets.teoric");
    // Accented letters, spaces and trailing dots are allowed; only the names "." and ".." are
    // refused for their dots.
    EXPECT_EQ(guardedPath("/fs", "M\xC3\xA9lange ...", "").path, "/fs/M\xC3\xA9lange ...");
}

TEST(PathGuard, RefusesNamesThatLeaveTheFolder) {
    // Covers separators, empty and dot names, control characters, invisible Unicode characters and
    // invalid UTF-8. The last literal is split after \xFF because a hex escape runs on through hex
    // digits and would swallow the "b" of "byte".
    for (const std::string& bad : std::vector<std::string>{"../x", "a/b", "", "..", ".", "/etc", "a\\b", std::string("a\0b", 3), "tab\there",
                            std::string("\x7F"),
                            "line\xE2\x80\xA8sep", "para\xE2\x80\xA9sep", "zero\xE2\x80\x8Bwidth", "bad\xFF" "byte"}) {
        const auto g = guardedPath("/fs", bad, ".teoric");
        EXPECT_FALSE(g.path.has_value()) << bad;
        EXPECT_FALSE(g.refusal.empty()) << bad;
    }
}

class AtomicWrite : public ::testing::Test {
protected:
    // Counts direct entries of every kind, links and folders included, so a leftover temporary
    // file would raise the number.
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
    TempFolder tmp{"pelmora_atomic"};
    const fs::path dir = tmp.path;
};

TEST_F(AtomicWrite, CreatesAndReplaces) {
    const std::string p = (dir / "T.teoric").string();
    EXPECT_FALSE(writeFileAtomic(p, "first").has_value());
    EXPECT_EQ(readTestFile(p), "first");
    // Eight bytes with a line break, a byte that is invalid in UTF-8 and a zero byte: content must
    // be stored as it is, not cut at the zero. The explicit length keeps the part after it.
    const std::string bytes("v2.2\n\xFF\0x", 8);
    EXPECT_FALSE(writeFileAtomic(p, bytes).has_value());
    EXPECT_EQ(readTestFile(p), bytes);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicWrite, ReplacesALinkRatherThanWritingThroughIt) {
    const fs::path target = dir / "elsewhere";
    std::ofstream(target) << "keep";
    fs::create_symlink(target, dir / "T.teoric");
    EXPECT_FALSE(writeFileAtomic((dir / "T.teoric").string(), "new").has_value());
    // The new file takes over the link's name, so the file the link pointed to keeps its text.
    EXPECT_EQ(readTestFile(target), "keep");
    EXPECT_FALSE(fs::is_symlink(dir / "T.teoric"));
    EXPECT_EQ(readTestFile(dir / "T.teoric"), "new");
}

TEST_F(AtomicWrite, FailsWhenADirectoryStandsThere) {
    fs::create_directory(dir / "T.teoric");
    const auto err = writeFileAtomic((dir / "T.teoric").string(), "x");
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(err->find("T.teoric"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / "T.teoric"));
    EXPECT_EQ(entries(), 1u);  // no temporary file left behind
}

TEST_F(AtomicWrite, FailsInAMissingFolderAndCreatesNone) {
    const std::string p = (dir / "History" / "T$1.teoric").string();
    const auto err = writeFileAtomic(p, "x");
    ASSERT_TRUE(err.has_value());
    // The error names the path the caller asked for, so it can be shown to a user as it stands.
    EXPECT_NE(err->find(p), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "History"));
    EXPECT_EQ(entries(), 0u);
}

using test::WriteLimit;

TEST_F(AtomicWrite, NeverTouchesAUsersFileOrLinkOfAnyTemporaryLookingName) {
    const fs::path target = dir / "T.teoric";
    const fs::path elsewhere = dir / "elsewhere";
    std::ofstream(elsewhere) << "theirs";
    std::ofstream(dir / "T.teoric.part~") << "mine";
    fs::create_symlink(elsewhere, dir / ".pelmora-000000000000.part~");
    EXPECT_FALSE(writeFileAtomic(target.string(), "new").has_value());
    EXPECT_EQ(readTestFile(target), "new");
    EXPECT_EQ(readTestFile(dir / "T.teoric.part~"), "mine");
    EXPECT_EQ(readTestFile(elsewhere), "theirs");
    EXPECT_TRUE(fs::is_symlink(dir / ".pelmora-000000000000.part~"));
    // The four are the two files planted above, the planted link and the new T.teoric.
    EXPECT_EQ(entries(), 4u);  // nothing left behind
}

TEST_F(AtomicWrite, AFailedWriteKeepsTheOldFileAndLeavesNothing) {
    const std::string p = (dir / "T.teoric").string();
    std::ofstream(p) << "old";
    {
        // The limit of 8 is far below the 100 characters written, so the write fails with EFBIG
        // after the target already exists. The limit object lives only in this block, ahead of the
        // checks on what remains.
        WriteLimit limit(8);
        const auto err = writeFileAtomic(p, std::string(100, 'x'));
        ASSERT_TRUE(err.has_value());
        EXPECT_EQ(*err, "cannot write \"" + p + "\": " + std::strerror(EFBIG));
    }
    EXPECT_EQ(readTestFile(p), "old");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicWrite, AStagedFileIsInvisibleUntilCommitted) {
    const std::string p = (dir / "T.teoric").string();
    const Staged s = stageFile(p, "text");
    ASSERT_TRUE(s.file) << s.failure;
    EXPECT_FALSE(fs::exists(p));
    // The temporary file shares the target's folder, which keeps both on one file system, as a
    // rename needs. Its name must not end in .teoric, or isTeoric would accept an unfinished file
    // as a theory.
    EXPECT_EQ(fs::path(s.file->temp).parent_path(), dir);
    EXPECT_FALSE(s.file->temp.ends_with(".teoric"));
    EXPECT_FALSE(commitStaged(*s.file));
    EXPECT_EQ(readTestFile(p), "text");
    // Staging over an existing file and then discarding must leave the committed text alone.
    const Staged d = stageFile(p, "dropped");
    ASSERT_TRUE(d.file);
    discardStaged(*d.file);
    EXPECT_EQ(readTestFile(p), "text");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicWrite, WriteIfAbsentKeepsWhateverStandsThere) {
    const fs::path elsewhere = dir / "elsewhere";
    std::ofstream(elsewhere) << "theirs";
    std::ofstream(dir / "mine.sty") << "edited";
    fs::create_symlink(elsewhere, dir / "link.sty");
    fs::create_directory(dir / "folder.sty");
    // Finding something in place is not an error: a file, a link and a folder all give no value,
    // just as a completed write does.
    for (const char* n : {"mine.sty", "link.sty", "folder.sty"})
        EXPECT_FALSE(writeFileIfAbsent((dir / n).string(), "shipped").has_value()) << n;
    EXPECT_EQ(readTestFile(dir / "mine.sty"), "edited");
    EXPECT_EQ(readTestFile(elsewhere), "theirs");
    EXPECT_TRUE(fs::is_symlink(dir / "link.sty"));
    EXPECT_FALSE(writeFileIfAbsent((dir / "new.sty").string(), "shipped").has_value());
    EXPECT_EQ(readTestFile(dir / "new.sty"), "shipped");
    {
        WriteLimit limit(3);
        // Only 3 of the 7 characters of "shipped" fit. The cut file must go, since a later call
        // would find it standing there and keep the partial text.
        EXPECT_TRUE(writeFileIfAbsent((dir / "cut.sty").string(), "shipped").has_value());
    }
    EXPECT_FALSE(fs::exists(dir / "cut.sty"));
    // A missing parent folder is reported as an error and not mistaken for a file that is already
    // present.
    EXPECT_TRUE(writeFileIfAbsent((dir / "no" / "x.sty").string(), "shipped").has_value());
}

}  // namespace
}  // namespace pel
