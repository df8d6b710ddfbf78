// Matching single laws against the focus ("M", "?", the theory window's
// "Match against proof focus"), completing a law match with the names its
// replacement leaves unbound ("User Binding" dialogs), re-checking the
// completed match against the side conditions, and the commands that apply
// a match: double-click in Matches, "l", and the witness step "w".
//
// A completed match is applied only after recheckCompletedMatch accepts
// it; a refused one is alerted on the proof status field with
// kRecheckRefused and changes nothing. The strategy set-ups use the same
// re-check.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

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
// strategy set-ups): its quantified names are asked with the names
// themselves as defaults and taken as given, the law's side condition being
// the only check; nothing is taken from a focus for them to capture.
enum class Binders { KeptApart, AsWritten };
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

// The completed match re-checked under the Main stack's match context, the
// proof's side condition and the side condition of the law it names (every
// name of the binding taken as supplied): its binding when accepted; none
// when refused or the law is no longer found.
std::optional<Binding> recheckCompletedMatch(const TheoryStack& mstk, const SideCond& proofSC, const RankedMatch& m);

// ---- Applying ------------------------------------------------------------------------------

// The shared apply step: proof and c read before completion, done the result
// of finaliseMatch. Not completed: nothing. Refused by the re-check: the
// alert kRecheckRefused, nothing stored. Otherwise the focused part of c is
// replaced by the match's replacement and the step stored (updateProof).
// True when a step was stored.
bool applyCompletedMatch(StateCell& cell, const Proof& proof, const Pred& c,
                         const std::pair<bool, RankedMatch>& done);

void applyMatchMouse(std::int32_t n, StateCell& cell);  // match n, from 1
void findAndApplyLaw(StateCell& cell, Point p);         // double-click in Matches
void applyMatches(StateCell& cell);                     // "l"

// The substitution typed in the witness dialog (mkESubs); empty when
// unreadable.
ESubst getExprSubst(const StateCell& cell, const TheoryStack& stack, const WindowHandle& parent,
                    const std::string& caption);
void witnessIt(StateCell& cell);  // "w"

}  // namespace pel
