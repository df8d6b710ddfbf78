// Whether a theory's text document reads back. The text writer (Theory2Txt.h)
// writes every entry, but the document reader reads an entry's text in the
// syntax of the theory's own SYNTAXFROM theories only: a conjecture using an
// operator that none of them declares ("7QC52Lists", whose conjectures use
// the list operators of "Lists" without naming it) reads back as a read
// failure under its name. The export reads its text back and says which.
//
//     TextReadBack r = textReadBack(below, t, theory2txt(below, t));
//     r.unread == {"conjecture pfx-refl", ...}
//     readBackLossText(r) == ", but 6 entries do not read back in its own syntax: conjecture ..."
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "theories/Theories.h"

namespace pel {

struct TextReadBack {
    // The reader's message when the document does not read at all (its
    // syntax theories missing from below, a definition that no longer
    // converts); empty when it reads.
    std::string refusal;
    // "law <name>" and "conjecture <name>" for every law (in table order),
    // then conjecture (in name order), that t holds without a read failure
    // and whose text reads back as one (firstReadFailure) or not at all.
    std::vector<std::string> unread;
};

// The text document of t read back against the theories below it.
TextReadBack textReadBack(const List<Theory>& below, const Theory& t, std::string_view text);

// What an export adds to its report: empty when everything reads back;
// else ", but its text does not read back in its own syntax: <refusal>"
// or ", but N entries do not read back in its own syntax: <names>". The
// refusal (on one line) and each name are cut as a message quotes input;
// at most ten names are given, then ", ..." when there are more.
std::string readBackLossText(const TextReadBack& r);

}  // namespace pel
