// Line breaking of layout documents.
//
// predSplit walks a list of parts from left to right, keeping the width used
// on the current line (PPState). Before a part that would overflow the line
// (looking one part ahead) it puts a continuation break and an indentation
// mark; a concatenation that does not fit is split into its own parts, one
// indentation level deeper. The threshold is the layout's lineLength; the
// comparison is strict.
//
//     predSplit(initState(layout45), [w, w, w, w, w])   // w: a 10-character word
//         == [w, w, w, IPNewLn, Indent 0, w, w]
//
// genSplitSearch and topSplit break only the concatenations tagged APred,
// each on a new continuation line, from the state given.
//
// Widths of shared or nested parts are computed once per call, and the walks
// keep their pending work on explicit stacks, so documents of any depth are
// broken without recursion.
#pragma once

#include <cstdint>

#include "latex/export/PrettyDoc.h"

namespace pel {

// The document's width: INil 0, INewLn and IPNewLn 1, Indent n 4n (0 for a
// negative n), INum 1, IString its number of characters, ITok the token's
// width, IConcat the sum of its parts, IAnnote its body's.
std::int64_t iSeq_len(const ISeq& d);

// The parts with breaks inserted, starting from state s.
ISeqs predSplit(const PPState& s, const ISeqs& parts);

// The parts with every APred-tagged concatenation broken by predSplit from
// state s, preceded by IPNewLn; everything else unchanged.
ISeqs genSplitSearch(const PPState& s, const ISeqs& parts);

// A concatenation becomes the concatenation of genSplitSearch over its
// parts; any other document is returned unchanged.
ISeq topSplit(const PPState& s, const ISeq& d);

// A concatenation whose first part is IPNewLn loses that part; under
// annotations the same applies to the body; everything else (an empty
// concatenation included) is returned unchanged.
ISeq removeFirstPNewLine(const ISeq& d);

}  // namespace pel
