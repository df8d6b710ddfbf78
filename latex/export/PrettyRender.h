// Rendering a document to LaTeX text, and a diagnostic view of its shape.
//
//     iDisplay(IConcat [IString "x", ITok P_AND])  == "x \\land "
//     iDisplay(IPNewLn)                            == "\n\\\\&& "
//     dupquad(3)                                   == "\\quad\\qquad"
//
// Both write into one growing buffer and keep pending parts on an explicit
// stack, so documents of any depth render.
#pragma once

#include <cstdint>
#include <string>

#include "latex/export/PrettyDoc.h"

namespace pel {

// The document's LaTeX text: breaks, indentation, numbers, words (each
// followed by a blank) and token texts in order; annotations print nothing.
std::string iDisplay(const ISeq& d);
// Appends the document's LaTeX text to out.
void appendDisplay(std::string& out, const ISeq& d);

// The spacing of an indentation level: "\quad" once when n is odd, then
// "\qquad" n div 2 times. A negative level counts as 0.
std::string dupquad(std::int32_t n);

// A diagnostic text of the document's structure; depth (0 at the top) sets
// the tabs before a nested concatenation.
std::string fprint(std::int32_t depth, const ISeq& d);

}  // namespace pel
