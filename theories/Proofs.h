// Operations on proofs: choosing a strategy, the active section, steps,
// undo, switching sides, and the completion check.
//
// The active section of a plan: the only section of Reduce, Lhs2Rhs,
// Rhs2Lhs and LawReduce; the left (side 1) or right (side 2) section of
// RedBoth; the active section of the inner plan of Assume. A plan without an
// active section (NoStrategy, RedBoth with another side, an Assume around
// either) takes no steps: the operations that change a plan give it back
// unchanged. Its current goal is the goal it stands for: the assumed
// predicate for Assume a NoStrategy (at any depth), the proof's goal for a
// bare NoStrategy.
//
//     setStrategy(stack, SSL2R, proof with goal A == B)
//       plan Lhs2Rhs (A focused, Closed, []), no theories
//     addProofStep(A', just, proof)
//       plan Lhs2Rhs (A', Closed, [Justify (just, A)])
//
// Saved plans may nest Assume deeply; every operation here walks the chain
// of Assumes in a loop.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/Datatypes.h"
#include "engine/FVSet.h"
#include "engine/Laws.h"
#include "engine/Match.h"
#include "engine/PredMemo.h"
#include "engine/Tidy.h"
#include "theories/ProofTypes.h"
#include "theories/Theories.h"

namespace pel {

// ---- Strategies --------------------------------------------------------------------------

// (p focused at its top, fvClosed, no steps).
ProofSection newSection(const Pred& p);

Inference udefTX(const std::string& n);
Inference spltTX(const List<std::int32_t>& is);
Inference tidyTX(TidySpec t);
Inference stripTX();
Inference appTX();
Inference simpTX();
Inference subTX();
Inference rexpTX();
Inference replTX();

// The proof with the plan the choice gives, and the hypothesis theories it
// needs; a choice that does not fit the goal leaves the proof unchanged, as
// does an Assume on a goal that already writes a name its renaming would
// make (assumedNameInUse).
std::pair<Proof, TheoryStack> setStrategy(const TheoryStack& stack, const StrategyChoice& choice, const Proof& proof);
Proof setLawReduce(const NamedLaw& law, const Proof& proof);
bool isSCompatible(const StrategyChoice& choice, const Pred& goal);
Law proofLaw(const Proof& proof);

// ---- The active section ------------------------------------------------------------------

// The (predicate, set) of the active section, or of the goal the plan stands
// for; absent only for a bare NoStrategy.
std::optional<std::pair<Pred, FVSet>> currStrategyGoal(const Strategy& s);
std::pair<Pred, FVSet> currProofGoal(const Proof& p);
Pred currProofPred(const Proof& p);
FVSet currProofFVSet(const Proof& p);

Strategy setStrategyGoal(const Pred& p, const FVSet& fvs, const Strategy& s);
Proof setProofGoal(const Pred& p, const FVSet& fvs, const Proof& proof);
Proof setProofPred(const Pred& p, const Proof& proof);

Strategy addStrategyStep(const Pred& next, const Justification& j, const Strategy& s);
Proof addProofStep(const Pred& next, const Justification& j, const Proof& proof);

std::pair<bool, ProofSection> undoProofSec(const ProofSection& s);
std::pair<bool, Strategy> undoStrategy(const Strategy& s);
std::pair<bool, Strategy> caseSSwitch(const Strategy& s);
std::pair<bool, Proof> caseSwitch(const Proof& proof);

ProofSection activatePS(const ProofSection& s);
Strategy activatePlan(const Strategy& s);
Proof makeLive(const Proof& proof);

std::int64_t planLength(const Strategy& s);
std::int64_t proofLength(const Proof& proof);

// ---- Completion ---------------------------------------------------------------------------

// The section with its free-variable set recomputed under the goal's side
// condition.
ProofSection setPSFreeVars(const MatchContext& mctx, const SideCond& sc, const ProofSection& s,
                           PredMemo* kept = nullptr);
// The proof with refreshed sets and done set by the check. A LawReduce plan
// is complete only when the goal's side condition also guarantees the side
// condition of the law it started from. kept: the caller's memo for the
// sets and cleared forms of the predicates checked (engine/PredMemo.h).
Proof checkProof(const MatchContext& mctx, const Proof& proof, PredMemo* kept = nullptr);
bool alphaEqvOp(const Pred& a, const Pred& b);  // =!=
std::string proofDiagnosis(const Proof& proof);
bool incompatibleBinds(const Binding& a, const Binding& b);
bool invalidBnds(const Binding& b);

}  // namespace pel
