// The proof lifecycle of the proof window: the small operations every proof
// command shares (focus rewrites, match-list helpers, the substitution
// reader, the proof's own theories), starting, showing and abandoning a
// proof, and completion: the one store path of a changed proof and the
// recording of a finished proof as a theorem.
//
// A proof's own theories are its proof-local theory ("_PLT_" name) and its
// hypothesis theories ("_HYP_" name). While the proof runs they lie on top
// of the Main stack; completion, abandonment and a strategy change drop
// exactly that run from the top, never the root theory or another theory
// whose name begins with "_":
//
//     Main [_HYP_c, _PLT_c, Logic, _ROOT]  --removeSPC-->  [Logic, _ROOT]
//     Main [_PLT_c, _ROOT]                 --removeSPC-->  [_ROOT]
//
// Commands take the state cell first. Repaints ask the toolkit to repaint
// the window concerned (its handle's refresh); the panels' paint handlers
// rebuild their pictures from the state.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/Datatypes.h"
#include "core/List.h"
#include "core/Tables.h"
#include "engine/Match.h"
#include "engine/Substitution.h"
#include "engine/MatchTypes.h"
#include "engine/PredMemo.h"
#include "engine/Tidy.h"
#include "gui/state/LumvaleState.h"
#include "theories/ProofTypes.h"
#include "theories/Theories.h"

namespace pel {

// ---- Focus rewrites ------------------------------------------------------------------------
// Each replaces the focused part of the current predicate (a Pfocus at its
// top) by the operation's result; a predicate without a focus comes back
// unchanged.

// Simplify and tidy leave alone an application's parts read with variables
// that may stand for undefined terms (engine/ApplicationParts.h), reading
// the definitions and partial names of parts (the forms without them:
// none).
Pred simpPred(const Pred& p);
Pred simpPred(const Pred& p, const ApplicationParts& parts);
Pred tdyPred(TidySpec spec, const Pred& p);
Pred tdyPred(TidySpec spec, const Pred& p, const ApplicationParts& parts);
Pred normPred(const std::function<Pred(const Pred&)>& norm, const Pred& p);
// Only when the whole predicate is focused.
Pred stripPred(const Pred& p);
// Splits off the components in which no binder of the focus context is free.
Pred bndrSplitPred(const Pred& p);
Pred iSplitPred(const List<std::int32_t>& indices, const Pred& p);
// A focused Sub (P, s) becomes P with s carried out (s whole, a focus in
// one of its replacements taken out); so does an Esub at the focused
// expression, or making up the focused observation's whole expression.
Pred subFocus(const MatchContext& mctx, const SideCond& sc, const Pred& p);
// subFocus, and whether some binder kept the substitution explicit since
// the fresh name it needed may be free in a meta-variable (predOSubHeld).
OSubResult subFocusHeld(const SideCond& sc, const Pred& p);
// The status text of a substitution kept explicit at a binder.
inline constexpr char kSubstitutionHeld[] =
    "Substitution left explicit under a binder: a renamed bound variable might occur free in a predicate or "
    "expression variable (state it is not free there in the side condition)";
// As subFocus for a Sub; an application of a defined predicate variable or
// of any other non-variable predicate is beta-reduced.
Pred redFocus(const MatchContext& mctx, const SideCond& sc, const List<Trie<Pred>>& defs, const Pred& p);
// redFocus, and whether the reduction kept a part explicit (a binder or
// construct of the body that the argument cannot be kept apart from, or a
// substitution held at a binder).
OSubResult redFocusHeld(const SideCond& sc, const List<Trie<Pred>>& defs, const Pred& p);
// The status text of an application that "a" does not reduce.
inline constexpr char kApplicationHeld[] =
    "Application not reduced: the argument would be captured inside the abstraction's body, or a substitution "
    "there is held under a binder";

// ---- Match-list helpers ----------------------------------------------------------------------

bool noTREqv(const RankedMatch& m);
bool onlyTREqv(const RankedMatch& m);
// The n-th match, counted from 1; none below 1 or beyond the list.
std::optional<RankedMatch> getMatch(std::int32_t n, const List<RankedMatch>& ms);
inline constexpr std::int32_t matchMenuSize = 20;

// The substitution the user typed (without braces), read as "0[ text ]"
// against the stack; the empty substitution when it does not read as one.
ESubst mkESubs(const TheoryStack& stack, std::string_view text);

// "_ACALAI.cruthu": the unfinished-proof file of a file space.
std::string proofFileName();

// ---- The proof's own theories ------------------------------------------------------------------

// A proof-local or hypothesis theory.
bool isProofTheory(const Theory& t);
// The unbroken run of proof-local and hypothesis theories at the top.
TheoryStack proofTheoriesOnTop(const TheoryStack& s);
// The stack without that run.
TheoryStack dropProofTheories(const TheoryStack& s);
// Of a saved list of special theories, those that are proof-local or
// hypothesis theories, in order.
TheoryStack keepProofTheories(const TheoryStack& saved);
// The first theory from the top that is neither proof-local nor hypothesis.
std::optional<Theory> firstOrdinaryTheory(const TheoryStack& s);

// Pushes an empty proof-local theory for the conjecture onto the Main stack.
void makePLT(StateCell& c, const std::string& conjecture);

// The theories to put, in this order, on top of Main stack m for a proof
// that comes with the special theories ts (top first): ts, then a new
// hypothesis theory for an Assume plan unless ts holds one, then a new
// proof-local theory unless ts holds one.
TheoryStack fixSpecialTheories(const TheoryStack& m, const Proof& p, const TheoryStack& ts);

// ---- Lifecycle -----------------------------------------------------------------------------------

struct ProofTheories {
    bool allPresent = false;
    List<std::string> missing;  // needed theories in neither stack
    Proof proof;                // checked against the new Main stack
    TheorySpace space;          // stkModified: whether any theory moved
};
// Brings the theories the proof needs (its own theory, those its steps cite
// and alsoNeeded) onto the Main stack, taking Reserve theories from the top
// one at a time until none is missing or the Reserve stack is empty. Pure.
ProofTheories setProofTheories(const Proof& p, const TheorySpace& ts, const List<std::string>& alsoNeeded = {});

// Stores a new proof (no strategy, not done, the user as prover) and shows
// the proof window. Callers refuse first when a proof is in progress.
void startProof(StateCell& c, const std::string& thname, const std::string& pname, const Pred& goal,
                const SideCond& side);
// Titles and shows the proof frame, notes "Proof of '<name>' started".
void activateProofWindow(StateCell& c, const std::string& name);
// After "Abandon Proof" is confirmed: hide the window, clear the proof, drop
// the proof's own theories (their windows close; the main window's word on
// the proof follows, or "Proof of '<T$c>' abandoned" replaces what else it
// shows: noteProofEnd). Nothing while no proof is in progress.
void abandonProof(StateCell& c);
// Drops the proof's own theories from the top of the Main stack.
void removeSPC(StateCell& c);

// ---- Completion --------------------------------------------------------------------------------

// The one store path of a changed proof: checked against the Main stack
// (with the proof window's memo), stored with the match list in one write,
// and, when complete, recorded as a theorem (completeProof).
void setAndCheckProofState(StateCell& c, const Proof& p, const List<RankedMatch>& ms);
// The proof window's memo for the proof check and the law finder
// (gui/state/ProofWindowMemo.h); null in a record made without one.
PredMemo* proofPredMemo(const StateCell& c);
// completeProof of the proof in progress when it is complete.
void assessTheorem(StateCell& c);
// Cheers the completed proof p on the proof status and records it (setTheorem).
void completeProof(StateCell& c, const Proof& p);
// Records the completed proof p as theorem n of the conjecture's theory;
// refused, with the proof kept, when its goal names what only the proof's
// own theories define. The "Success !" dialog comes first, over the proof
// window still showing the completed proof; the proof ends once it is
// dismissed (the main window: noteProofEnd with "Proof of '<T$c>' complete").
void setTheorem(StateCell& c, const std::string& n, const Proof& p);
// Adds the law to the first theory from the top that is neither proof-local
// nor hypothesis.
void recordLaw(StateCell& c, const std::string& n, const Pred& g, const SideCond& s);
// Archives the top theory into the file space; on failure the theory stays
// as it was (still modified) and the failure is alerted on the proof status.
void saveTopTheory(StateCell& c);
void repaintNamedTheory(StateCell& c, const std::string& name);
void repaintTopTheory(StateCell& c);

// The end-play command, and the theorem a play proof ends as: (possible,
// theorem with an empty name), under the proof's side condition. The names
// the proof's own theories on top of the stack define are expanded in the
// theorem.
void endPlay(StateCell& c);
std::pair<bool, Proof> playEnding(const TheoryStack& stack, const Proof& p);
// p with the predicate names the proof's own theories on top of the stack
// define replaced by their definitions.
Pred withoutProofNames(const TheoryStack& stack, const Pred& p);
// The first name the proof's own theories on top of the stack define that
// p holds free or the side condition names; none when there is none.
std::optional<std::string> proofNameIn(const TheoryStack& stack, const Pred& p, const SideCond& sc);

// ---- Re-checking a completed match -----------------------------------------------------------------
// (The re-check itself, recheckCompletedMatch, is with the matching commands.)

// The side condition lawSC instantiated by the completed binding b, checked
// against the goal's condition; none when it fails.
std::optional<SideCond> instantiatedSideCond(const MatchContext& mctx, const SideCond& goalSC, const SideCond& lawSC,
                                             const Binding& b);

}  // namespace pel
