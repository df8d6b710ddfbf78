// The proof printer: one proof as a LaTeX proof script.
//
//     \ProofName{p1}
//     \begin{ppproof}True
//     \end{ppproof}
//     Reduce to True.
//     \begin{ppproof}True
//     \EQV{ \mbox{L} }
//     \\&& True
//     \end{ppproof}
//     \qed
//
// The name of the proved conjecture, the goal in a display, the hypotheses
// when there are any, the strategy's phrase and a display per proof section
// (the steps oldest first, each with its justification, then the section's
// current predicate), and "\qed " when the proof is complete.
//
// After building the document the printer runs, in order: sortAnnotations,
// cleanNil, filterMatchBindings (bindings only when the layout wants them),
// the rule names (word replacement, then escaping, in a \mbox), then the
// name steps renderDecoration, formatNames, formatPredTform (so a predicate
// variable applied as a function is the bold form of its converted name and
// a variable's decorations are rendered), and last topSplit.
#pragma once

#include <string>

#include "latex/export/LaTeXPretty.h"
#include "latex/export/PrettyContext.h"
#include "engine/Laws.h"
#include "theories/ProofTypes.h"

namespace pel {

std::string pprint_proof(const List<LawTable>& hyps, const List<Trie<Precs>>& precs, const LaTeXLayout& layout,
                         const Proof& proof);

ISeqs toISeq_Strat(const PrintContext& ctx, const Strategy& s, bool done);
ISeqs toISeq_ProofSec(const PrintContext& ctx, const ProofSection& s);
ISeq toISeq_arg(const PrintContext& ctx, const Argument& a);
ISeq toISeq_proofstep(const PrintContext& ctx, const ProofStep& s);
ISeq toISeq_just(const PrintContext& ctx, const Justification& j);
ISeq toISeq_infer(const PrintContext& ctx, const Inference& i);
// [INewLn, P_QED] when complete, else [INil].
ISeqs proofMark(bool done);
ISeq toISeq_prfRel(ProofRel r);

}  // namespace pel
