// Matching single laws against the focus ("M", "?", the theory window's
// "Match against proof focus"), completing a law match with the names its
// replacement leaves unbound ("User Binding" dialogs), re-checking the
// completed match against the side conditions, and the commands that apply
// a match: double-click in Matches, "l", and the witness step "w".
//
// A completed match is applied only after recheckCompletedMatch accepts
// it: an instance of its law at the focus whose side condition holds; a
// refused one is alerted on the proof status field (kMatchUnfit,
// kRecheckRefused) and changes nothing. The strategy set-ups check their
// law instance's side condition the same way (checkCompletedMatch).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Tables.h"
#include "engine/BinderNames.h"
#include "engine/Laws.h"
#include "engine/MatchTypes.h"
#include "gui/state/LumvaleState.h"
#include "theories/Theories.h"

namespace pel {

// ---- Matching one law ---------------------------------------------------------------------

// Ascending by match type, then binding, then replacement list.
List<LawMatch> sortLawMatches(const List<LawMatch>& ms);

// Matches law (name n of theory t, version v) against the focus of the
// current proof's goal, through the match context of stack; the sorted
// matches, labelled t$v$n, become the match list. Notes "Matched against
// law: " + n on status. With no proof in progress only the note is
// written.
void matchLawAgainstGoal(StateCell& cell, const std::string& thry, std::int32_t ver, const std::string& n,
                         const Law& law, const StatusHandle& status, const TheoryStack& stack);

void matchLaw(StateCell& cell);     // "M"
void testPattern(StateCell& cell);  // "?"

// ---- Completion --------------------------------------------------------------------------

// The known definitions of a Main stack, top theory first.
struct KnownDefs {
    List<Trie<Expr>> exprs;
    List<Trie<Pred>> preds;
};
KnownDefs knownDefs(const TheoryStack& s);

// "\n" + key + " |-> " + value text per entry of every table in order; " none."
// when there is none.
std::string knownListing(const List<Trie<Pred>>& tables);
std::string knownListing(const List<Trie<Expr>>& tables);

// One "User Binding" dialog for name n: (false, b) for an empty or cancelled
// answer, else (true, b with n bound to wrap(answer)). The answer is taken
// whole.
template <class V>
std::pair<bool, Trie<V>> getBindingFromUser(const StateCell& cell, const WindowHandle& parent,
                                            const std::string& text, const std::string& kind,
                                            const std::function<V(const std::string&)>& wrap, const std::string& n,
                                            const std::string& rtext, const Trie<V>& b);

// One completion pass over names: bound names skipped, known ones bound
// without asking, the rest asked; (false, the table before the unanswered
// name) when an answer is missing.
template <class V>
std::pair<bool, Trie<V>> getUserBindings(const StateCell& cell, const std::string& text, const std::string& kind,
                                         const std::function<V(const std::string&)>& wrap,
                                         const List<Trie<V>>& known, const std::string& rtext,
                                         const WindowHandle& parent, const Names& names, const Trie<V>& b);

// The quantifier pass: every name of names that b leaves unbound is a new
// binder of the replacement (rtext), asked in a "User Binding" dialog whose
// default is a fresh name (freshBinderName, engine/BinderNames.h) that
// neither avoid nor the names given to the binders before it may hold. An
// answer they may hold would capture a variable of the focus (or share a
// name with another new binder): it is refused with binderCaptureNote on the
// proof status and the name is asked again, at most kBinderAsks times. When
// no fresh name exists (a meta-variable of the focus may hold any name) the
// pass ends at once with noBinderNameNote. (false, the table so far) when an
// answer is missing.
inline constexpr int kBinderAsks = 100;
std::string binderCaptureNote(const Name& answer, const Name& n);
std::string noBinderNameNote(const Name& n);
std::pair<bool, Trie<QVars>> getBinderNames(const StateCell& cell, const std::string& text, const std::string& rtext,
                                            const WindowHandle& parent, const Names& names, const Trie<QVars>& b,
                                            const Holdings& avoid);

// The names the quantifier pass asks for: every ordinary variable bound by
// a quantifier anywhere in r. A list variable of r's quantifiers that the
// match left unbound (the target supplied none) is bound to the empty list
// once the pass is complete.
Names completionQVars(const Pred& r);
Trie<QVars> emptyListVars(const Pred& r, const Trie<QVars>& qb);

// The predicate, expression and quantifier passes; (false, m) when the
// replacement is not one predicate or a pass is not completed. The
// observations that quantifiers of the replacement bind (lawObservationBinders)
// stand for themselves and are not asked; the new binders keep apart from
// binderAvoidance of the binding the first two passes give, under the
// proof's side condition.
// Binders::AsWritten is for a whole law instantiated as it stands (the
// induction set-up): its quantified names are asked with the names
// themselves as defaults and taken as given, the law's side condition being
// the only check; nothing is taken from a focus for them to capture.
// Binders::AsWrittenApart (the law-reduce set-up) asks them the same way,
// but an answer free in the law as the first two passes instantiate it, or
// given to another binder, would capture: it is refused with
// binderCaptureNote and asked again, as for KeptApart (DEF-subseteq's x
// answered s1 would make ⟨forall s1 @ (s1 in s1) => ...⟩, no instance).
enum class Binders { KeptApart, AsWritten, AsWrittenApart };
std::pair<bool, RankedMatch> finaliseMatch(const StateCell& cell, const std::string& header, const KnownDefs& known,
                                           const WindowHandle& parent, const RankedMatch& m,
                                           Binders binders = Binders::KeptApart);

// ---- The re-check of a completed match ---------------------------------------------------------

inline constexpr char kRecheckRefused[] = "Match not applied: side-condition fails for the names supplied";

// The law a match label names: theory$version$law (the first theory of
// that name whose version is at least the one given), a pattern-test
// label's law between "???-" and "-???", or a plain law name (the first
// theory from the top holding it).
std::optional<Law> lawOfMatchLabel(const std::string& label, const TheoryStack& s);
// mctx (made from s) for the law a label names: lawTheoryContext of the
// label's theory, or else of the first theory from the top holding the law.
MatchContext labelMatchContext(const MatchContext& mctx, const std::string& label, const TheoryStack& s);
// Every law of that name in that theory, in table order (a table may hold
// two laws of one name).
std::vector<Law> lawsOfMatchLabel(const std::string& label, const TheoryStack& s);

// A completed match that puts a term that may be undefined where its law
// needs a defined one (keepsDefinedness, engine/Definedness.h: a term the
// law drops, introduces or equates with itself) is refused with this text.
inline constexpr char kMayBeUndefined[] =
    "Match not applied: a term that may be undefined stands where the law needs a defined one";

inline constexpr char kMatchUnfit[] =
    "Match not applied: it leaves a quantified variable unbound or uncovered, or does not fit the focus";

// A completed match, or a strategy set-up's instance, that pairs a law's
// variable of a type its terms fix with a variable of another type
// (lawTypeClash, engine/LawMatch.h) is refused with this text.
inline constexpr char kTypesDiffer[] =
    "Match not applied: it pairs a law's variable with a variable of another type";

// The completed match m re-checked before it is applied to c: the laws its
// label names, the first of which m is an instance at the focus of c
// (instanceAtTarget, against the part of the focus that laws are matched
// against; the first law when c has no focus), and that law's side
// condition under the Main stack's match context and the proof's side
// condition (checkCompletedMatch, every name of the binding taken as
// supplied). The binding when accepted; otherwise the refusal:
// kRecheckRefused when the law is no longer found or its condition fails,
// kMatchUnfit when m is no instance of it at the focus (a pattern-test
// match whose completion failed, leaving quantified variables unbound; a
// match listed for the other side before "c"; a law naming a defined
// predicate that a binder around the focus binds, definedAmong and
// namesAnyOf of theories/MatchEnv.h) or, its condition passed, a binder of
// the law would capture what its meta-variables hold
// (lawBindersKeepVariables, engine/LawMatch.h); kTypesDiffer when it pairs
// variables of different types; kMayBeUndefined when it binds a term that
// may be undefined where the law needs a defined one.
struct Rechecked {
    std::optional<Binding> binds;
    const char* refusal = nullptr;
};
Rechecked recheckCompletedMatch(const TheoryStack& mstk, const SideCond& proofSC, const Pred& c,
                                const RankedMatch& m);

// ---- Applying ------------------------------------------------------------------------------

// The shared apply step: proof and c read before completion, done the result
// of finaliseMatch. Not completed: nothing. Refused by the re-check: its
// alert, nothing stored. Otherwise the focused part of c is
// replaced by the match's replacement and the step stored (updateProof).
// True when a step was stored.
bool applyCompletedMatch(StateCell& cell, const Proof& proof, const Pred& c,
                         const std::pair<bool, RankedMatch>& done);

void applyMatchMouse(std::int32_t n, StateCell& cell);  // match n, from 1
void findAndApplyLaw(StateCell& cell, Point p);         // double-click in Matches
void applyMatches(StateCell& cell);                     // "l"; a number naming no match is alerted

// A witness for a name the focused existential does not bind is refused
// with this text followed by the names, comma-separated; no step is stored.
inline constexpr char kWitnessUnbound[] = "Witness not applied: not bound by the focused existential: ";
// A witness that may be undefined (undefinedWitnesses, engine/Definedness.h)
// is refused with this text followed by the names it witnesses.
inline constexpr char kWitnessUndefined[] = "Witness not applied: it may be undefined: ";

// The substitution typed in the witness dialog (mkESubs); empty when
// unreadable.
ESubst getExprSubst(const StateCell& cell, const TheoryStack& stack, const WindowHandle& parent,
                    const std::string& caption);
void witnessIt(StateCell& cell);  // "w" (kWitnessUnbound, kWitnessUndefined)

}  // namespace pel
