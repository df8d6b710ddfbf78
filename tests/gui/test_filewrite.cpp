// Whole-file writes: all or nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "gui/state/FileWrite.h"
#include "support/TestFiles.h"

namespace pel {
namespace {

namespace fs = std::filesystem;

struct FileWrite : ::testing::Test {
    TempFolder tmp{"pel-filewrite"};
    const fs::path dir = tmp.path;
    // Directory iteration has no fixed order, so the names are sorted before they are compared
    // with a plain list.
    std::vector<std::string> entries() const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(FileWrite, CreatesAndReplaces) {
    const std::string p = (dir / "a.txt").string();
    // The result holds a failure or nothing, so EXPECT_FALSE means that the write succeeded.
    EXPECT_FALSE(writeWholeFile(p, "one\n"));
    EXPECT_EQ(readTestFile(p), "one\n");
    // The explicit length 4 keeps the zero byte; built from the literal alone, the string would
    // end after "t".
    EXPECT_FALSE(writeWholeFile(p, std::string("t\0wo", 4)));
    EXPECT_EQ(readTestFile(p), std::string("t\0wo", 4));
    EXPECT_EQ(entries(), std::vector<std::string>{"a.txt"});
}

TEST_F(FileWrite, DirectoryAtTheTargetFailsAndLeavesNoTemporaryFile) {
    const fs::path target = dir / "_ACALAI.stile";
    fs::create_directory(target);
    // The inner folder makes the target non-empty, so a write that cleared or replaced it would
    // show in the last check.
    fs::create_directory(target / "inside");
    const auto failure = writeWholeFile(target.string(), "text");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->path, target.string());
    EXPECT_EQ(failure->reason, "Is a directory");
    // A temporary file left beside the target would appear here as a second name.
    EXPECT_EQ(entries(), std::vector<std::string>{"_ACALAI.stile"});
    EXPECT_TRUE(fs::is_directory(target / "inside"));
}

TEST_F(FileWrite, MissingFolderIsNotCreated) {
    const fs::path target = dir / "no" / "such.txt";
    const auto failure = writeWholeFile(target.string(), "text");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, "No such file or directory");
    EXPECT_FALSE(fs::exists(dir / "no"));
}

}  // namespace
}  // namespace pel
