// The cue files built into the program and their placing into a file
// space's folder: the shipped bytes, a user's file kept, failures named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/shell/CueFiles.h"
#include "gui/state/Sound.h"
#include "test_shell_support.h"

namespace pel {
namespace {

using testing::ShellFolder;

const std::string soundsDir = std::string(PELMORA_TEST_DATA_DIR) + "/../../gui/sounds/";

TEST(CueFiles, ShippedFilesAreTheProjectsCueSounds) {
    std::vector<std::string> names;
    for (const ShippedFile& f : shippedCueFiles()) {
        names.emplace_back(f.name);
        EXPECT_EQ(std::string(f.bytes), readTestFile(soundsDir + std::string(f.name))) << f.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{std::string(alertSound), std::string(cheerSound), std::string(screamSound)}));
}

TEST(CueFiles, MissingFilesArePlacedAndNothingIsOverwritten) {
    ShellFolder tmp;
    const std::string mine = "my own scream";
    writeTestFile(tmp.sub(std::string(screamSound)), mine);
    std::filesystem::create_directory(tmp.sub(std::string(cheerSound)));  // a folder of that name
    EXPECT_TRUE(placeCueFiles(tmp.path).empty());
    EXPECT_EQ(readTestFile(tmp.sub(std::string(screamSound))), mine);
    EXPECT_TRUE(std::filesystem::is_directory(tmp.sub(std::string(cheerSound))));
    EXPECT_EQ(readTestFile(tmp.sub(std::string(alertSound))), readTestFile(soundsDir + std::string(alertSound)));

    // A second time, with every name taken, changes nothing.
    writeTestFile(tmp.sub(std::string(alertSound)), "edited");
    EXPECT_TRUE(placeCueFiles(tmp.path + "/").empty());
    EXPECT_EQ(readTestFile(tmp.sub(std::string(alertSound))), "edited");
}

TEST(CueFiles, UnwritableFolderNamesEachFile) {
    ShellFolder tmp;
    const std::string gone = tmp.sub("gone");
    const std::vector<std::string> failures = placeCueFiles(gone);
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0], "cannot place " + gone + "/" + std::string(alertSound) + " : No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_TRUE(placeCueFiles("").empty());  // no folder: nothing to place
}

}  // namespace
}  // namespace pel
