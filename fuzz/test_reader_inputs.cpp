// Every stored input of the fuzz targets (the seeds and every reproducer of
// a fault found) read by its reader, in the ordinary and sanitizer builds:
// an answer for each, a refusal always with its message, and that message
// short. A refusal of a long token quotes a cut of it, whatever its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "builtin/Logic.h"
#include "core/Utilities.h"
#include "fuzz/ReaderEntries.h"
#include "theories/TextParsers.h"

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

// The longest refusal a stored input may get: the longest fixed wording
// (a list of expected items) is some 600 bytes, and the input adds a few
// cuts of kTokenShown characters. Each reproducer of an uncut message holds
// a token longer than this.
constexpr std::size_t kLongestMessage = 1000;

class StoredInputs : public testing::TestWithParam<ReaderEntry> {};

TEST_P(StoredInputs, EachIsAnsweredAndARefusalSaysWhy) {
    const ReaderEntry& reader = GetParam();
    const std::vector<fs::path> inputs = storedInputs(reader.name);
    ASSERT_FALSE(inputs.empty()) << "no seeds for " << reader.name;
    for (const fs::path& p : inputs) {
        SCOPED_TRACE(p.string());
        const ReaderAnswer a = reader.read(bytesOf(p));
        EXPECT_TRUE(!a.refused || !a.message.empty()) << "refused without a message";
        EXPECT_LE(a.message.size(), kLongestMessage) << a.message.substr(0, 300);
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, StoredInputs, testing::ValuesIn(readerEntries().begin(), readerEntries().end()),
                         [](const testing::TestParamInfo<ReaderEntry>& i) { return std::string(i.param.name); });

// A law typed by the user (or read from a law file), against Logic.
ReaderAnswer readLawText(std::string_view bytes) {
    const auto r = lawTextParser(List<Theory>{logicProofContext(), rootTheory()}, "law", bytes);
    return convFailed(r) ? refusedWith(convMsg(r)) : ReaderAnswer{};
}

ReaderAnswer byName(std::string_view reader, std::string_view bytes) {
    if (reader == "law") return readLawText(bytes);
    return readerEntry(reader)->read(bytes);
}

// An input with long tokens: the pieces joined by n copies of a character.
struct LongToken {
    const char* reader;
    char run;
    std::vector<std::string> pieces;
};

const std::string kLaTeXHead = "\\begin{theoryid}\n  \\theoryNameVersion{M}{1}\n\\end{theoryid}\n";

// Every refusal that quotes a token (or a name, or a term) of its input
// quotes a cut of it: a token of a million characters gives the message a
// token of a hundred gives (the columns of later positions aside).
TEST(LongTokens, TheRefusalQuotesACutOfTheToken) {
    const LongToken cases[] = {
        // A constant defined as one symbol run; a number out of range.
        {"document", '+', {"T 1\nSYNTAXFROM\nCONSTDEF\n c ^= ", "\nEND\n"}},
        {"document", '7', {"T 1\nSYNTAXFROM\nCONSTDEF\n c ^= ", "\nEND\n"}},
        // An unexpected name; a missing syntax theory; a definition's name; a
        // type error naming a function.
        {"document", 'a', {"T 1\nSYNTAXFROM\nTYPEDEF\n S ^= P Z ", "\nEND\n"}},
        {"document", 'M', {"T 1\nSYNTAXFROM\n", "\nEND\n"}},
        {"document", 'e', {"T 1\nSYNTAXFROM\nEXPRDEF\n ", " ^= forall x @ x\nEND\n"}},
        {"document", 'f', {"T 1\nSYNTAXFROM\nTYPES\n ", " : Z\nEXPRDEF\n e ^= ", " 1\nEND\n"}},
        {"law", '+', {"P /\\ ", ""}},
        {"law", '%', {"P ,- notinP P ", ""}},
        // A number in a constant definition (quoted twice); an unexpected word.
        {"latex", '1', {kLaTeXHead + "\\begin{consts}\n  zero \\defs ", "\n\\end{consts}\n"}},
        {"latex", 'w', {"\\begin{theoryid}\n  ", "\n\\end{theoryid}\n"}},
        {"saved", 'Q', {"v2.2\n!", "\n"}},
        {"script", 'n', {"0\n", "\n"}},
    };
    for (const LongToken& c : cases) {
        auto message = [&](std::size_t n) {
            std::string input = c.pieces.front();
            for (std::size_t k = 1; k < c.pieces.size(); ++k) input += std::string(n, c.run) + c.pieces[k];
            const ReaderAnswer a = byName(c.reader, input);
            EXPECT_TRUE(a.refused);
            return a.message;
        };
        const std::string shortOne = message(100), longOne = message(1000000);
        SCOPED_TRACE(std::string(c.reader) + ": " + shortOne);
        EXPECT_NE(shortOne.find(std::string(20, c.run) + "..."), std::string::npos);
        EXPECT_EQ(shortOne.find(std::string(kTokenShown + 1, c.run)), std::string::npos);
        EXPECT_LE(longOne.size(), shortOne.size() + 12) << longOne.substr(0, 300);
    }
}

}  // namespace
}  // namespace pel
