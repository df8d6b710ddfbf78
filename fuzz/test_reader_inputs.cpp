// Every stored input of the fuzz targets (the seeds and every reproducer of
// a fault found) read by its reader, in the ordinary and sanitizer builds:
// an answer for each, a refusal always with its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/ReaderEntries.h"

namespace pel {

// Test names and failures show a reader by its name.
void PrintTo(const ReaderEntry& e, std::ostream* os) { *os << e.name; }

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> storedInputs(std::string_view reader) {
    std::vector<fs::path> out;
    for (const char* kind : {"seeds", "reproducers"}) {
        const fs::path dir = fs::path(PELMORA_FUZZ_DIR) / kind / reader;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        for (const fs::directory_entry& f : fs::directory_iterator(dir))
            if (f.is_regular_file()) out.push_back(f.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class StoredInputs : public testing::TestWithParam<ReaderEntry> {};

TEST_P(StoredInputs, EachIsAnsweredAndARefusalSaysWhy) {
    const ReaderEntry& reader = GetParam();
    const std::vector<fs::path> inputs = storedInputs(reader.name);
    ASSERT_FALSE(inputs.empty()) << "no seeds for " << reader.name;
    for (const fs::path& p : inputs) {
        SCOPED_TRACE(p.string());
        const ReaderAnswer a = reader.read(bytesOf(p));
        EXPECT_TRUE(!a.refused || !a.message.empty()) << "refused without a message";
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, StoredInputs, testing::ValuesIn(readerEntries().begin(), readerEntries().end()),
                         [](const testing::TestParamInfo<ReaderEntry>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace pel
