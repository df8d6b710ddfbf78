// The built-in theories stacked as a user loads them, top first, for the
// proof-window tests.
#pragma once

#include <vector>

#include "builtin/Logic.h"
#include "builtin/Mathematics.h"
#include "builtin/R.h"
#include "builtin/RAlg.h"
#include "builtin/UTP.h"
#include "theories/Theories.h"

namespace pel::testing {

// Builds each stack afresh from its theories, listed from the top down to rootTheory(), which ends
// all of them. Among the mathematics stacks, setsStack() and mathStack() each put one theory on
// top of the stack before, and rStack() sets two contexts over the whole of mathStack()'s list, so
// a change to one list has to be carried into the longer ones.
inline TheoryStack logicStack() { return TheoryStack{logicProofContext(), rootTheory()}; }
inline TheoryStack arithmeticStack() {
    return TheoryStack{theoryArithmetic(), theoryEquality(), logicProofContext(), rootTheory()};
}
inline TheoryStack setsStack() {
    return TheoryStack{theorySets(), theoryArithmetic(), theoryEquality(), logicProofContext(), rootTheory()};
}
inline TheoryStack mathStack() {
    return TheoryStack{theoryLists(),       theorySets(), theoryArithmetic(), theoryEquality(),
                       logicProofContext(), rootTheory()};
}
inline TheoryStack utpStack() { return TheoryStack{utpProofContext(), logicProofContext(), rootTheory()}; }
inline TheoryStack xyzStack() { return TheoryStack{xyzProofContext(), logicProofContext(), rootTheory()}; }
inline TheoryStack rStack() {
    return TheoryStack{rProofContext(),    utpProofContext(), theoryLists(),       theorySets(),
                       theoryArithmetic(), theoryEquality(),  logicProofContext(), rootTheory()};
}
inline TheoryStack rAlgStack() {
    // Put in first so that it is the top; the loop then keeps rStack()'s order below it, nine
    // theories in all.
    std::vector<Theory> s{rAlgAxProofContext()};
    for (const Theory& t : rStack()) s.push_back(t);
    return TheoryStack(std::move(s));
}

}  // namespace pel::testing
