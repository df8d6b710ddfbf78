/*
 * Checks how a theory is saved to disk: one current copy in the folder and one numbered copy under
 * History, with a failed save leaving both as they were. A case builds a theory with sets, hands
 * it to archiveProofContext with a stream that collects the announced paths, then compares the
 * result with the files. The modification level decides the version: Upgrade adds one, while Log
 * and Transient keep it. The last cases cover sReadFile, which the fixture also uses to look at
 * saved text.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include "persist/Archive.h"
#include "persist/ImportExport.h"
#include "support/TestFiles.h"

namespace pel {
namespace {

namespace fs = std::filesystem;

// The default version 3 is why later cases look for Sets$4 after an upgrade and Sets$3 after a Log
// save. The single law gives the read-back comparison some content beyond the header fields.
Theory sets(ModLevel m, std::int32_t version = 3) {
    Theory t = nmdNullPrfCtxt("Sets");
    t.thrySeqNo = version;
    t.modified = m;
    t.laws = LawTable{NamedLaw{"ax", Law{Pred::Pvar{"P"}, SideCond::SCtrue{}}}};
    return t;
}

class Archive : public ::testing::Test {
protected:
    // A save does not create History itself, so it has to exist before any case that expects
    // success.
    void SetUp() override { fs::create_directories(dir / "History"); }
    // Dereferences the text unchecked, so callers must name a file that exists and can be read.
    std::string read(const fs::path& p) const { return *sReadFile(p.string()).text; }
    // Counts regular files at any depth. The History folder adds nothing, so 0 means that no copy
    // was written anywhere.
    std::size_t count(const fs::path& d) const {
        std::size_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(d)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }
    TempFolder tmp{"pelmora_archive"};
    // Must stay below tmp: members are initialised in declaration order and this one reads
    // tmp.path.
    const fs::path dir = tmp.path;
};

// The levels rank Transient, Log, Upgrade, and the result is the higher of the two: Transient
// raised to Log gives Log, but Upgrade stays Upgrade.
TEST(RaiseTheoryMod, NeverLowers) {
    EXPECT_EQ(raiseTheoryMod(sets(ModLevel::Upgrade), ModLevel::Log).modified, ModLevel::Upgrade);
    EXPECT_EQ(raiseTheoryMod(sets(ModLevel::Transient), ModLevel::Log).modified, ModLevel::Log);
    EXPECT_EQ(raiseTheoryMod(sets(ModLevel::Log), ModLevel::Log), sets(ModLevel::Log));
}

TEST_F(Archive, UpgradeWritesBothCopiesOneVersionUp) {
    std::ostringstream out;
    const ArchiveResult r = archiveProofContext(dir.string(), sets(ModLevel::Upgrade), out);
    ASSERT_TRUE(r.saved) << r.failure;
    // The current copy is announced first, and the history name already carries the new version, 3
    // + 1 = 4.
    EXPECT_EQ(out.str(), "archive pcfname = " + (dir / "Sets.teoric").string() + "\narchive vfname = " +
                             (dir / "History" / "Sets$4.teoric").string() + "\n");
    EXPECT_EQ(r.saved->thrySeqNo, 4);
    // The returned theory is Transient again, so saving it once more would keep version 4 instead
    // of moving to 5.
    EXPECT_EQ(r.saved->modified, ModLevel::Transient);
    for (const fs::path& p : {dir / "Sets.teoric", dir / "History" / "Sets$4.teoric"}) {
        const auto back = loadPX(read(p));
        ASSERT_TRUE(back.r.ok) << back.r.msg;
        EXPECT_EQ(back.v->thrySeqNo, 4);
        EXPECT_EQ(back.v->modified, ModLevel::Transient);
        EXPECT_EQ(back.v->laws, sets(ModLevel::Transient).laws);
    }
}

TEST_F(Archive, LogKeepsTheVersionAndReplacesTheHistoryCopy) {
    std::ostringstream out;
    // Makes sure no copy of version 3 stands there yet, so the text to be replaced is known to be
    // the one planted next.
    ASSERT_TRUE(sReadFile((dir / "History" / "Sets$3.teoric").string()).failure.size() > 0);
    { std::ofstream((dir / "History" / "Sets$3.teoric")) << "old"; }
    const ArchiveResult r = archiveProofContext(dir.string(), sets(ModLevel::Log), out);
    ASSERT_TRUE(r.saved) << r.failure;
    EXPECT_EQ(r.saved->thrySeqNo, 3);
    // The whole file must equal the dump of the Transient theory at version 3: the planted text is
    // gone and the Log level leaves no trace.
    EXPECT_EQ(read(dir / "History" / "Sets$3.teoric"), dumpPX(sets(ModLevel::Transient)));
    // Transient: written from the unchanged theory, which comes back equal.
    const ArchiveResult t = archiveProofContext(dir.string(), sets(ModLevel::Transient), out);
    ASSERT_TRUE(t.saved);
    EXPECT_EQ(*t.saved, sets(ModLevel::Transient));
}

TEST_F(Archive, AFailedSaveKeepsBothFilesAndGivesNoTheory) {
    std::ostringstream out;
    // This first save supplies the current copy that each failed attempt below must leave byte for
    // byte the same.
    ASSERT_TRUE(archiveProofContext(dir.string(), sets(ModLevel::Transient), out).saved);
    const std::string before = read(dir / "Sets.teoric");
    // The history copy cannot be written (no History folder, a file in its
    // place, a folder where the copy goes): neither copy changes.
    const std::vector<std::pair<const char*, std::function<void()>>> blocks = {
        {"no History folder", [&] { fs::remove_all(dir / "History"); }},
        {"History is a file", [&] { std::ofstream(dir / "History") << "x"; }},
        {"a folder at Sets$4", [&] {
             fs::remove_all(dir / "History");
             fs::create_directories(dir / "History" / "Sets$4.teoric");
         }}};
    // The order matters, as each block starts from the state the one before left: the file named
    // History can be made only once the folder is gone, and the third block removes that file
    // before building folders in its place.
    for (const auto& [what, block] : blocks) {
        block();
        const ArchiveResult r = archiveProofContext(dir.string(), sets(ModLevel::Upgrade), out);
        EXPECT_FALSE(r.saved) << what;
        EXPECT_NE(r.failure.find("History"), std::string::npos) << what << ": " << r.failure;
        EXPECT_EQ(read(dir / "Sets.teoric"), before) << what;
    }
    EXPECT_TRUE(fs::is_directory(dir / "History" / "Sets$4.teoric"));

    // A directory where the current copy should be: nothing replaces it, and
    // the history copy is put back as it was: gone when new, its old text
    // when it stood there before.
    fs::remove_all(dir / "History");
    fs::create_directories(dir / "History");
    fs::create_directories(dir / "Dir.teoric");
    Theory d = sets(ModLevel::Upgrade);
    d.thryName = "Dir";
    const ArchiveResult rd = archiveProofContext(dir.string(), d, out);
    EXPECT_FALSE(rd.saved);
    EXPECT_NE(rd.failure.find("Dir.teoric"), std::string::npos) << rd.failure;
    EXPECT_TRUE(fs::is_directory(dir / "Dir.teoric"));
    // Version 3 upgraded would be Dir$4, a name not used before, so undoing the save means
    // removing it.
    EXPECT_FALSE(fs::exists(dir / "History" / "Dir$4.teoric"));
    { std::ofstream(dir / "History" / "Dir$3.teoric") << "old"; }
    // Log keeps version 3, so this attempt aims at the Dir$3 file just planted and undoing it
    // means restoring the old text.
    d.modified = ModLevel::Log;
    EXPECT_FALSE(archiveProofContext(dir.string(), d, out).saved);
    EXPECT_EQ(read(dir / "History" / "Dir$3.teoric"), "old");
    // No temporary file is left behind.
    for (const auto& e : fs::recursive_directory_iterator(dir))
        EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
}

TEST_F(Archive, AnUpgradePastTheHighestVersionIsRefused) {
    std::ostringstream out;
    // 2147483647 is the largest 32-bit signed value, so adding one would overflow. The refusal
    // comes before any path is announced or file written.
    const ArchiveResult r = archiveProofContext(dir.string(), sets(ModLevel::Upgrade, 2147483647), out);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.failure, "cannot upgrade theory \"Sets\": version 2147483647 is the highest a theory can have");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(count(dir), 0u);
    // Kept at that version, it is still saved.
    const ArchiveResult log = archiveProofContext(dir.string(), sets(ModLevel::Log, 2147483647), out);
    ASSERT_TRUE(log.saved) << log.failure;
    EXPECT_TRUE(fs::exists(dir / "History" / "Sets$2147483647.teoric"));
}

TEST_F(Archive, NamesOutsideTheFileSpaceAreRefused) {
    // The length 3 is passed explicitly because a plain literal would end at the zero byte and
    // test only "a".
    for (const std::string& n : std::vector<std::string>{"../x", "a/b", "", "..", std::string("a\0b", 3), "/abs"}) {
        std::ostringstream out;
        Theory t = sets(ModLevel::Upgrade);
        t.thryName = n;
        const ArchiveResult r = archiveProofContext(dir.string(), t, out);
        EXPECT_FALSE(r.saved) << n;
        EXPECT_FALSE(r.failure.empty());
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(count(dir.parent_path() / dir.filename()), 0u);
    // Where "../x" would land if it were joined to the folder unchecked.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "x.teoric"));
}

TEST(ReadFile, MissingFileIsAFailure) {
    const FileText r = sReadFile("/nonexistent/pelmora/x.teoric");
    EXPECT_FALSE(r.text);
    EXPECT_NE(r.failure.find("/nonexistent/pelmora/x.teoric"), std::string::npos);
}

TEST_F(Archive, ReadingAFolderOrAPipeFailsAtOnce) {
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // a read would wait for a writer
    const FileText pipe = sReadFile((dir / "pipe").string());
    EXPECT_FALSE(pipe.text);
    EXPECT_EQ(pipe.failure, "cannot read '" + (dir / "pipe").string() + "': not a regular file");
    const FileText folder = sReadFile((dir / "History").string());
    EXPECT_FALSE(folder.text);
    // For a folder the reason is the system's own error text, unlike the fixed wording used for
    // the pipe.
    EXPECT_EQ(folder.failure, "cannot read '" + (dir / "History").string() + "': Is a directory");
}

}  // namespace
}  // namespace pel
