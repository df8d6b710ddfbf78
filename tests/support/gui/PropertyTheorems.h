// The theorems a stack holds, checked in finite models against the stack as
// it now is: a theorem is TRUE (so defined) wherever it is defined, with
// the predicate definitions the stack now gives and every predicate
// variable no definition names a random relation. A theorem whose
// definitions or laws changed after its proof shows here.
//
//     const std::vector<std::string> bad = falseTheorems(r, meaning, getMstk(cell), 3);
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/gui/PropertyModel.h"
#include "theories/Theories.h"

namespace pel::property {

// "<theory>$<theorem>: <goal> is false: <counterexample>" for each
// completed theorem of the theories that some model makes false; a theorem
// outside the evaluated fragment, or never defined, is not reported.
std::vector<std::string> falseTheorems(Rand& r, const StackMeaning& m, const TheoryStack& s, std::size_t models);

}  // namespace pel::property
