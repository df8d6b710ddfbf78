// Name formatting in the printers' documents: single-node formatters, run
// through cLeafMap on the leaves whose annotation list passes a test.
//
//   formatPTform    IString s (also under one IAnnote)  ->  "\mathbf{" s "}"
//   formatName      IString s, ITok (P_PROPNAME s), IAnnote a (IString s)
//                   ->  s rendered by verb_AtoT_M
//   renderVarDecor  IString s (also under one IAnnote)  ->  the decorated name
//   makeText        IString s  ->  "\mbox{" s "}"
// Every other node, a concatenation included, comes back unchanged.
//
// renderVarDecor writes a variable as decor_AtoT does ("x12^ab" gives
// "x_{12}^{ab}", "x'" gives "x'"), with every character that LaTeX treats
// specially in its root, decoration and superscript written as in math
// mode ("x1_y" gives "x1\_y", "a%b" gives "a\%b", "x^~" gives "x^{\tilde{}}").
#pragma once

#include <string>

#include "latex/export/PrettyTransforms.h"

namespace pel {

std::string enbold(const std::string& s);  // "\mathbf{" s "}"

ISeq formatPTform(const ISeq& d);
ISeq formatName(const ISeq& d);
ISeq renderVarDecor(const ISeq& d);
ISeq makeText(const ISeq& d);

// The decorated LaTeX math form of a variable name (see above).
std::string renderVarName(const std::string& name);

// cLeafMap with the test and formatName, formatPTform, renderVarDecor.
ISeq formatNames(const AnnoteTest& p, const ISeq& d);
ISeq formatPredTform(const AnnoteTest& p, const ISeq& d);
ISeq renderDecoration(const AnnoteTest& p, const ISeq& d);

// The printers' standard clean-up, in order: sortAnnotations, cleanNil,
// formatNames with hasName, formatPredTform with hasPApp, renderDecoration
// with hasVar.
//
//     doTransforms(pepost(), d)
const Transforms& pepost();

}  // namespace pel
