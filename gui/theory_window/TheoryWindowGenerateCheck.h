// Whether a theory in the file space (or on the stacks) holds work that a
// built-in theory of the same name would replace, and the words that tell
// the user what that work is.
//
//     sameTheoryContent(loadedCopy, qwLogicProofContext())  // false once a theorem was proved
//     theoryExtras(loadedCopy, qwLogicProofContext())        // theorems {"==-refl"}, laws {"==-refl"}
//     extrasText(extras)                                     // "1 theorem (==-refl) and 1 law (==-refl)"
#pragma once

#include <string>
#include <vector>

#include "theories/Theories.h"

namespace pel {

// The same theory as its saved file holds it, whatever its version and
// modification level: tables by their entries, not their shape, and only
// what the saved form keeps (a theory read back from its file is the same
// as the value written, though the reader leaves some details at their
// defaults, such as the first type of a type annotation).
bool sameTheoryContent(const Theory& a, const Theory& b);

// What a copy holds that the built-in does not: entry names added to its
// theorems, laws and conjectures (in name order, laws in list order), and
// whether anything else differs (a conjecture that left for the theorems
// does not count).
struct TheoryExtras {
    std::vector<std::string> theorems;
    std::vector<std::string> laws;
    std::vector<std::string> conjectures;
    bool otherChanges = false;
};
TheoryExtras theoryExtras(const Theory& copy, const Theory& builtin);

// "1 theorem (t1), 2 laws (l1, l2) and 1 conjecture (c)", at most three
// names each ("4 laws (a, b, c, ...)"); with other changes besides,
// " and other changes"; with nothing but other changes, "changes to its tables".
std::string extrasText(const TheoryExtras& e);

}  // namespace pel
