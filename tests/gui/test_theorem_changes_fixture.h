// A proof window over a given Main stack, driven by its keys, for the tests
// of theorems whose definitions or laws change after the proof: theories
// read from documents, the keys, the matches listed and applied.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofMatching.h"
#include "gui/shell/LumvaleMenus.h"
#include "gui/state/MenuModel.h"
#include "gui/theory_window/TheoryWindowGenerate.h"
#include "support/TestFiles.h"
#include "syntax/Print.h"
#include "test_proof_commands_fixture.h"
#include "theories/DocTextParser.h"

namespace pel::testing {

// The stack with t on top.
inline TheoryStack onTop(const Theory& t, const TheoryStack& s) {
    std::vector<Theory> v{t};
    v.insert(v.end(), s.begin(), s.end());
    return TheoryStack(std::move(v));
}

// The document read over the stack; a failed read is the test's failure.
inline Theory readDocument(const TheoryStack& below, const std::string& text) {
    const Conv<Theory> r = theoryTextParser(below, "test", text);
    if (convFailed(r)) {
        ADD_FAILURE() << "cannot read the document: " << convMsg(r);
        return nmdNullPrfCtxt("unread");
    }
    return convVal(r);
}

struct KeyGui : StackGui {
    using StackGui::StackGui;
    // "f" with the name answered.
    void fold(const std::string& name) {
        dialogs->answer(DialogAnswer::entered(name));
        key(U'f');
    }
};

inline bool hasLaw(const Theory& t, const std::string& n) { return lawsLkp(n, t).has_value(); }

// The item of the "Theories" pane's popup at the Main stack's row.
inline bool runStackItem(KeyGui& g, std::int32_t row, const std::string& item) {
    return runMenuItem(g.cell, thryManipMenu(getMstk(g.cell), getRstk(g.cell), row), item);
}

// Arithmetic with the user's law X, x = 1 (read with x a meta-variable), and
// the empty theory T2 above it, in a file space of its own; completed proofs
// promote their theorems to laws.
struct UserLawX : ::testing::Test {
    TempFolder tmp{"pelmora-generate"};
    KeyGui g{arithmeticStack()};

    void SetUp() override {
        std::filesystem::create_directory(tmp.path / "History");
        setFileState(g.cell, FileState{"", FileSpace{"fs", tmp.path.string()}, {}});
        setAPT(g.cell, true);
        const TheoryStack withX = addLaw("X", Law{g.parse("x = 1"), SideCond::SCtrue{}}, arithmeticStack());
        setMstk(g.cell, onTop(nmdNullPrfCtxt("T2"), withX));
    }
    // T2's theorem c, y = 1, proved by X.
    void proveYIsOne() {
        g.start(g.parse("y = 1"));
        ASSERT_TRUE(g.applyListed("X"));
        ASSERT_TRUE(g.proved());
    }
    // Generate Proof Context over Arithmetic, its question answered.
    void generate(bool yes) {
        g.dialogs->answer(yes ? DialogAnswer::yes() : DialogAnswer::no());
        ::testing::internal::CaptureStdout();
        genProofCtxt(theoryArithmetic(), g.cell);
        ::testing::internal::GetCapturedStdout();
    }
};

}  // namespace pel::testing
