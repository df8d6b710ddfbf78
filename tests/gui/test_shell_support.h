// Shared pieces of the shell's tests: a temporary folder with its path as
// text, theories at a level, and the fake GUI with its current file space in
// a folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gui/shell/LumvaleShellHooks.h"
#include "gui/state/LumvaleStateAccess.h"
#include "support/TestFiles.h"
#include "test_state_fixture.h"
#include "theories/Theories.h"

namespace pel::testing {

// The shared temporary folder with its path as text, the form the shell's
// functions take.
struct ShellFolder {
    TempFolder folder{"pelmora-shell"};
    std::string path = folder.path.string();
    std::string sub(const std::string& name) const { return path + "/" + name; }
};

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
