// Shared pieces of the shell's tests: a temporary folder removed at the
// end, file reading and writing, theories at a level, and the fake GUI
// with its current file space in a folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gui/shell/LumvaleShellHooks.h"
#include "gui/state/LumvaleStateAccess.h"
#include "test_state_fixture.h"
#include "theories/Theories.h"

namespace pel::testing {

struct TempFolder {
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pelmora-shell-XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        if (made) path = made;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string sub(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void spit(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline bool exists(const std::string& path) { return std::filesystem::exists(path); }

inline Theory named(const std::string& name, ModLevel level = ModLevel::Transient, std::int32_t version = 0) {
    Theory t = nmdNullPrfCtxt(name);
    t.modified = level;
    t.thrySeqNo = version;
    return t;
}

inline FileState spaceAt(const std::string& name, const std::string& dir, const std::string& appDir = "") {
    return FileState{appDir, FileSpace{name, dir}, {}};
}

// The fake GUI with hooks reset around each test.
struct ShellGui : FakeGui {
    explicit ShellGui(FileState fs = emptyFS()) : FakeGui(std::move(fs)) { resetShellHooks(); }
    ~ShellGui() { resetShellHooks(); }
};

}  // namespace pel::testing
