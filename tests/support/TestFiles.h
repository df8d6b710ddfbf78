// Files for tests: a temporary folder that removes itself, and whole-file
// reads and writes.
//
//     TempFolder tmp("pelmora-latex");          // a fresh folder under the system's temporary folder
//     writeTestFile(tmp.path / "a.txt", "x");
//     readTestFile(tmp.path / "a.txt")          // "x"; none when the file cannot be read
//
// A test class that wants a folder of its own derives from TempFolderTest.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace pel {

// A new, empty folder "<prefix>-XXXXXX" under the system's temporary folder,
// removed with everything in it when the value goes (unless kept). The path
// is empty when the folder could not be made.
struct TempFolder {
    std::filesystem::path path;
    bool keep = false;  // leaves the folder in place, for looking at a failure

    explicit TempFolder(const std::string& prefix = "pelmora-test") {
        std::string templ = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) path = buf.data();
    }
    ~TempFolder() {
        if (path.empty() || keep) return;
        // A test may have taken its own rights away from the folder.
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

// A test fixture with a fresh temporary folder per test.
class TempFolderTest : public ::testing::Test {
protected:
    TempFolder tmp_;
    const std::filesystem::path& dir() const { return tmp_.path; }
};

// The whole file, byte for byte; none when it cannot be opened.
inline std::optional<std::string> readTestFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the text as the whole file (made or replaced); whether it worked.
inline bool writeTestFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace pel
