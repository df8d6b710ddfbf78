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

    void key(char32_t c) { handleKeys(cell, Key::character(c)); }
    void keys(const std::u32string& ks) {
        for (const char32_t c : ks) key(c);
    }
    void up() { handleKeys(cell, Key::up()); }
    std::string focus() const {
        const Pred p = currProofPred(proof());
        return p.get<Pred::Pfocus>() ? predText(getPFocus(p)) : "";
    }
    bool proved() const { return !getCurrprf(cell); }
    // "f" with the name answered.
    void fold(const std::string& name) {
        dialogs->answer(DialogAnswer::entered(name));
        key(U'f');
    }
    // The listed match of the law (by its own name), from 1, or 0.
    std::size_t listed(const std::string& law) const {
        const List<RankedMatch> ms = getMatches(cell);
        for (std::size_t i = 0; i < ms.size(); ++i)
            if (ms[i].law.ends_with("$" + law)) return i + 1;
        return 0;
    }
    void apply(std::size_t n) {
        dialogs->defaultTextEntries = true;
        dialogs->answer(DialogAnswer::entered(std::to_string(n)));
        key(U'l');
    }
    // "m" and the law's first match applied; false when it is not listed.
    bool applyLaw(const std::string& law) {
        key(U'm');
        const std::size_t n = listed(law);
        if (n == 0) return false;
        apply(n);
        return true;
    }
    // Up to the top, then "==-same" when it is listed.
    void closeBySame() {
        for (int i = 0; i < 8; ++i) up();
        applyLaw("==-same");
    }
};

}  // namespace pel::testing
