// A proof window over a given Main stack, driven by its keys, for the tests
// of theorems whose definitions or laws change after the proof: theories
// read from documents, the keys, the matches listed and applied.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofMatching.h"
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

}  // namespace pel::testing
