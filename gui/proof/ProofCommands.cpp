#include "gui/proof/ProofCommands.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "engine/PredExpansion.h"
#include "engine/Simplify.h"
#include "engine/Split.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/proof/ProofCommandStart.h"
#include "gui/proof/ProofDisplay.h"
#include "gui/proof/ProofLifecycle.h"
#include "theories/Assumptions.h"
#include "theories/MatchEnv.h"
#include "theories/Normalise.h"
#include "theories/Proofs.h"
#include "theories/Theories.h"

namespace pel {

namespace {

// The focused part, when p carries a focus at its top.
const Pred::Pfocus* focusOf(const Pred& p) { return p.get<Pred::Pfocus>(); }

// A rewrite of the predicate being transformed, recorded as one step.
enum class PathFrom { Old, New };
enum class Store { Update, Direct };

template <class F>
void rewriteStep(StateCell& cell, F&& rewrite, const Inference& inf, PathFrom from, Store store) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const Pred p = currProofPred(at->proof);
    const Pred q = rewrite(*at, p);
    const Justification j = eqvStep(getPFocusPath(from == PathFrom::Old ? p : q), inf);
    storeProofStep(cell, at->proof, q, j, store == Store::Update);
}

Inference inference(Inference::Alts a) { return Inference{std::move(a)}; }

// The focused part of p replaced by f of it; p unchanged without a focus.
template <class F>
Pred atFocus(const Pred& p, F&& f) {
    const Pred::Pfocus* pf = focusOf(p);
    if (!pf) return p;
    return repPFocus(f(pf->focus), p);
}

// The forms with one sub-part, into which a downward move goes whatever
// number it is given: they have no sibling to move to.
bool singlePart(const Pred& focus) {
    const Pred::Pfocus* pf = focus.get<Pred::Pfocus>();
    if (!pf) return false;
    const Pred::Kind k = pf->focus.kind();
    return k == Pred::kNot || k == Pred::kUniv || k == Pred::kPforall || k == Pred::kPexists ||
           k == Pred::kPeabs || k == Pred::kPpabs || k == Pred::kPsub;
}

// Up one level, then down into the sub-part delta away from the one left,
// repeated from the parent while it lies below the top.
Pred focusAlong(const Pred& p, std::int32_t delta, const ApplicationParts& parts) {
    Pred cur = p;
    for (;;) {
        auto [k, up] = upPFocus(cur);
        const std::int64_t next = static_cast<std::int64_t>(k) + delta;
        if (next >= 1 && next <= INT32_MAX && !(next != 1 && singlePart(up))) {
            auto [moved, down] = downPFocus(static_cast<std::int32_t>(next), up, parts);
            if (moved) return down;
        }
        if (!inDeep(up) || up == cur) return p;
        cur = up;
    }
}

}  // namespace

// ---- Storing a step ------------------------------------------------------------------------

Justification eqvStep(const List<std::int32_t>& path, Inference inf) {
    return Justification{ProofRel::EQV, path, std::move(inf), Binding{}};
}

void storeProofStep(StateCell& cell, const Proof& proof, const Pred& q, const Justification& j, bool retype) {
    const Pred next = retype ? fixType(getMstk(cell), q) : q;
    setAndCheckProofState(cell, addProofStep(next, j, proof), List<RankedMatch>{});
    repaintProofPanels(cell);
}

void updateProof(StateCell& cell, const Pred& q, const Justification& j) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    storeProofStep(cell, at->proof, q, j, true);
}

// ---- Rewriting commands ----------------------------------------------------------------------

namespace {

// The substitution of a focused Sub as a step. Where a binder keeps it
// explicit the status says why, and a step that changes nothing is not
// recorded.
void substitutionStep(StateCell& cell, const ProofCommandStart& at, const Inference& inf, PathFrom from) {
    const Pred p = currProofPred(at.proof);
    const OSubResult r = subFocusHeld(focusSideCond(at.proof), p);
    if (r.held) alert(cell, at.status, kSubstitutionHeld);
    if (r.held && r.pred == p) return;
    const Justification j = eqvStep(getPFocusPath(from == PathFrom::Old ? p : r.pred), inf);
    storeProofStep(cell, at.proof, r.pred, j, true);
}

bool focusedSub(const Pred& p) {
    const Pred::Pfocus* pf = focusOf(p);
    return pf != nullptr && pf->focus.kind() == Pred::kSub;
}

}  // namespace

std::string boundAtFocusNote(const std::string& command, const Name& n) {
    return command + ": '" + n + "' is bound at the focus";
}

namespace {

bool boundAt(const Pred& p, const Name& n) {
    const Names bound = pvarsBoundAtFocus(p);
    return std::binary_search(bound.begin(), bound.end(), n);
}

// The applied predicate variable of a focused application.
const Pred::Pvar* appliedPvar(const Pred& p) {
    const Pred::Pfocus* pf = focusOf(p);
    if (!pf) return nullptr;
    const auto* app = pf->focus.get<Pred::Papp>();
    return app ? app->fn.get<Pred::Pvar>() : nullptr;
}

// Refused on the status when the step would take a name bound at the focus
// for its definition, or put a definition where a binder around the focus
// captures a name it uses: a definition's names are the theory's, and the
// binders around the focus cannot be renamed apart from here.
bool refusedAtFocus(StateCell& cell, const std::string& command, const Pred& p, const std::optional<Name>& named,
                    const std::optional<Name>& captured) {
    std::optional<Name> n;
    if (named && boundAt(p, *named)) n = named;
    else n = captured;
    if (!n) return false;
    alert(cell, getPrfSts(cell), boundAtFocusNote(command, *n));
    return true;
}

// The first name a binder around the focus of p binds that the definition
// uses free.
std::optional<Name> capturedFrom(const Pred& p, const Pred& definition) {
    return pvarCapturedAtFocus(p, Pred(Pred::TRUE{}), definition);
}

}  // namespace

void redApp(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const Pred p = currProofPred(at->proof);
    if (focusedSub(p)) {
        substitutionStep(cell, *at, inference(Inference::IApply{}), PathFrom::Old);
        return;
    }
    const Pred::Pvar* fn = appliedPvar(p);
    if (fn && boundAt(p, fn->name)) {
        alert(cell, at->status, boundAtFocusNote("Apply", fn->name));
        return;
    }
    const OSubResult r = redFocusHeld(focusSideCond(at->proof), envPreds(at->stack), p);
    // Part of the body left explicit: refused, nothing recorded.
    if (r.held) {
        alert(cell, at->status, kApplicationHeld);
        return;
    }
    if (fn) {
        const std::optional<Pred> d = tslookup(envPreds(at->stack), fn->name);
        if (d && refusedAtFocus(cell, "Apply", p, std::nullopt, capturedFrom(p, *d))) return;
    }
    storeProofStep(cell, at->proof, r.pred, eqvStep(getPFocusPath(p), inference(Inference::IApply{})), true);
}

void doSub(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    substitutionStep(cell, *at, inference(Inference::ISubstitute{}), PathFrom::New);
}

void tidyUp(TidySpec spec, StateCell& cell) {
    rewriteStep(
        cell, [&](const ProofCommandStart& at, const Pred& p) { return tdyPred(spec, p, envPreds(at.stack)); },
        tidyTX(spec), PathFrom::New,
        Store::Update);
}

void doDNF(StateCell& cell) {
    rewriteStep(
        cell, [](const ProofCommandStart&, const Pred& p) { return normPred([](const Pred& x) { return dnf(x); }, p); },
        inference(Inference::INorm{"DNF"}), PathFrom::New, Store::Update);
}

void doCNF(StateCell& cell) {
    rewriteStep(
        cell, [](const ProofCommandStart&, const Pred& p) { return normPred([](const Pred& x) { return cnf(x); }, p); },
        inference(Inference::INorm{"CNF"}), PathFrom::New, Store::Update);
}

void simplifyIt(StateCell& cell) {
    rewriteStep(
        cell, [](const ProofCommandStart& at, const Pred& p) { return simpPred(p, envPreds(at.stack)); },
        inference(Inference::ISimplify{}),
        PathFrom::New, Store::Update);
}

void stripLRGoal(StateCell& cell) {
    rewriteStep(
        cell, [](const ProofCommandStart&, const Pred& p) { return stripPred(p); }, inference(Inference::ForallStrip{}),
        PathFrom::New, Store::Update);
}

void stripForall(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    if (std::holds_alternative<Strategy::LawReduce>(at->proof.plan.alt)) {
        stripLRGoal(cell);
        return;
    }
    alert(cell, at->status, "Can only strip forall in LawReduce strategy");
}

void binderSplitIt(StateCell& cell) {
    rewriteStep(
        cell, [](const ProofCommandStart&, const Pred& p) { return bndrSplitPred(p); }, inference(Inference::BinderSplit{}),
        PathFrom::New, Store::Update);
}

void replPvar(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const Pred p = currProofPred(at->proof);
    Pred q = p;
    std::optional<Name> named;
    std::optional<Name> captured;
    if (const Pred::Pfocus* pf = focusOf(p))
        if (const Pred::Pvar* v = pf->focus.get<Pred::Pvar>()) {
            named = v->name;
            const List<Pred> defs = lkpProofEnv([](const Theory& t) { return t.preds; }, v->name, at->stack);
            if (!defs.empty()) {
                q = repPFocus(defs[0], p);
                captured = capturedFrom(p, defs[0]);
            }
        }
    if (q != p && refusedAtFocus(cell, "Replace", p, named, captured)) return;
    storeProofStep(cell, at->proof, q, eqvStep(getPFocusPath(p), inference(Inference::NameReplace{})), false);
}

void expandPvars(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const Pred p = currProofPred(at->proof);
    // The names bound around the focus stand for their binders' variables;
    // a binder in the focus is renamed apart from the definitions expanded
    // beneath it, and a renamed one avoids the names of the goal.
    const Names avoid = predFreePVars(clearPFocus(p));
    Names captured;
    const Pred q = atFocus(p, [&](const Pred& f) {
        PredExpansion e =
            expandPredAt([](const Pred& x) { return x; }, envPreds(at->stack), f, pvarsBoundAtFocus(p), avoid);
        captured = e.captured;
        return std::move(e.pred);
    });
    const std::optional<Name> first = captured.empty() ? std::nullopt : std::optional<Name>(captured.front());
    if (refusedAtFocus(cell, "Expand", p, std::nullopt, first)) return;
    storeProofStep(cell, at->proof, q, eqvStep(getPFocusPath(p), inference(Inference::RecExpand{})), false);
}

void assertDefinedness(StateCell& cell) {
    rewriteStep(
        cell,
        [](const ProofCommandStart& start, const Pred& p) {
            // At an expression focus the step takes the whole observation:
            // the focus goes back to it first, typed as after the moves up,
            // so that no copy of the expression focus is made.
            const Pred at = holdsFinerFocus(p)
                                ? fixType(start.stack, ddownPFocus(getPFocusPath(p), setPFocus(clearPFocus(p))).second)
                                : p;
            return atFocus(at, [](const Pred& f) { return assertDefined(f); });
        },
        inference(Inference::AssertDefined{}), PathFrom::Old, Store::Direct);
}

// ---- Matches, cases, undo ------------------------------------------------------------------

void findMatches(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const Pred g = currProofGoal(at->proof).first;
    List<RankedMatch> ms;
    if (const Pred::Pfocus* pf = focusOf(g))
        ms = matchInProofEnv(focusSideCond(at->proof), pf->focus, at->stack, proofPredMemo(cell), pvarsBoundAtFocus(g),
                             bindersAroundFocus(at->stack, g));
    setAndCheckProofState(cell, at->proof, ms);
    repaintProofPanels(cell);
}

void switchIt(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    auto [changed, next] = caseSwitch(at->proof);
    if (!changed) {
        alert(cell, at->status, "No case/branch to switch");
        return;
    }
    setAndCheckProofState(cell, next, getMatches(cell));
    repaintProofPanels(cell);
}

void undoProof(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    auto [changed, plan] = undoStrategy(at->proof.plan);
    if (!changed) return;
    Proof proof = at->proof;
    proof.plan = plan;
    setAndCheckProofState(cell, proof, List<RankedMatch>{});
    repaintProofPanels(cell);
}

// ---- Focus moves ------------------------------------------------------------------------------

void chgCurrPred(StateCell& cell, const std::function<Pred(const Pred&)>& f) {
    chgCurrPred(cell, [&f](const TheoryStack&, const Pred& p) { return f(p); });
}

void chgCurrPred(StateCell& cell, const std::function<Pred(const TheoryStack&, const Pred&)>& f) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const Pred next = fixType(at->stack, f(at->stack, currProofPred(at->proof)));
    setAndCheckProofState(cell, setProofPred(next, at->proof), List<RankedMatch>{});
    repaintProofPanels(cell);
}

Pred focusUpPred(const Pred& p) { return upPFocus(p).second; }
Pred focusDownPred(std::int32_t n, const Pred& p) { return focusDownPred(n, p, ApplicationParts{}); }
Pred focusRightPred(const Pred& p) { return focusRightPred(p, ApplicationParts{}); }
Pred focusLeftPred(const Pred& p) { return focusLeftPred(p, ApplicationParts{}); }
Pred focusDownPred(std::int32_t n, const Pred& p, const ApplicationParts& parts) {
    return downPFocus(n, p, parts).second;
}
Pred focusRightPred(const Pred& p, const ApplicationParts& parts) { return focusAlong(p, 1, parts); }
Pred focusLeftPred(const Pred& p, const ApplicationParts& parts) { return focusAlong(p, -1, parts); }

namespace {

// A move down or along, reading the applications by the definitions in force.
template <class Move>
void moveDown(StateCell& cell, Move&& move) {
    chgCurrPred(cell, [&](const TheoryStack& s, const Pred& p) { return move(p, ApplicationParts(envPreds(s))); });
}

}  // namespace

void focusUp(StateCell& cell) { chgCurrPred(cell, focusUpPred); }
void focusDown(StateCell& cell, std::int32_t n) {
    moveDown(cell, [n](const Pred& p, const ApplicationParts& parts) { return focusDownPred(n, p, parts); });
}
void focusRight(StateCell& cell) {
    moveDown(cell, [](const Pred& p, const ApplicationParts& parts) { return focusRightPred(p, parts); });
}
void focusLeft(StateCell& cell) {
    moveDown(cell, [](const Pred& p, const ApplicationParts& parts) { return focusLeftPred(p, parts); });
}

}  // namespace pel
