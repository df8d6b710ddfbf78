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

// Arithmetic and what it stands on.
inline TheoryStack arithmeticStack() {
    return TheoryStack{theoryArithmetic(), theoryEquality(), logicProofContext(), rootTheory()};
}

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

struct KeyGui : CommandGui {
    explicit KeyGui(const TheoryStack& s) { setMstk(cell, s); }
    // "f" with the name answered.
    void fold(const std::string& name) {
        dialogs->answer(DialogAnswer::entered(name));
        key(U'f');
    }
    // "m" and the law's first match applied; false when it is not listed.
    bool applyLaw(const std::string& law) {
        key(U'm');
        const std::size_t n = listed(law);
        if (n == 0) return false;
        apply(n);
        return true;
    }
};

}  // namespace pel::testing
