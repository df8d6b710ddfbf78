// Finding, completing and checking law matches against a proof goal's focus.
//
// One law-matching request runs, for each law of a table and each candidate
// use of it (engine/Candidates.h), through:
//   pMatch            the pattern against the target: bindings and the
//                     deferred quantifier-list matches;
//   checkPBindings    predicate meta-variables bound to observations must be
//                     boolean;
//   completeMatch     the deferred matches shared out (engine/Completion.h),
//                     narrowed first by the law's side condition, then the
//                     side condition evaluated under the completed binding
//                     and its residue checked against the goal's condition
//                     (engine/SideCondEval.h);
// and every surviving match is ranked (rankAndLabel).
//
// A law may leave names that no match binds (names that occur only in the
// replacement). Such a match passes with those conditions unchecked; the
// names are supplied afterwards (the user's answers, by default the name
// itself), and the completed binding must then pass checkCompletedMatch
// before the match is applied.
//
// Example: the law ⟨(forall x;xs @ A) == (forall y;xs @ (A[ y//x ]))⟩ with
// ⟨notinP A y⟩, used left to right on ⟨forall x @ x = y⟩, matches with y
// unbound. Completed with y ↦ y the check refuses it (y is free in x = y and
// would be captured); completed with y ↦ z it is accepted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Datatypes.h"
#include "engine/Candidates.h"
#include "engine/Completion.h"
#include "engine/FVSet.h"
#include "engine/Laws.h"
#include "engine/Match.h"
#include "engine/MatchTypes.h"
#include "engine/SCNF.h"
#include "engine/SideCondEval.h"

namespace pel {

// How a law is used. A law holds everywhere: its All candidate sees the
// target with its outer universal quantifiers and closures removed
// (remOuterForall), and its dashed names are observations of the theories.
// A hypothesis (an assumed antecedent) holds at the goal's current values
// only: every candidate sees the target as it stands, and its names are the
// constants its renaming made, not observations. Every name it writes,
// bound or free, matches only that same name of the target, as a law's
// fixed observations do: its binders pair only with binders of their own
// names (forall y @ _P matches forall y @ _P, not forall z @ _P, where _P,
// P's value, may depend on z).
enum class LawUse : std::uint8_t { Law, Hypothesis };

// The completed binding b of a match of a law whose side condition is lawSC,
// on a goal whose side condition is goalSC: b when the law's condition holds
// under b, every name taken as bound (a name b leaves unbound stands for
// itself prefixed by "?"), and what it leaves about the goal's meta-variables
// follows from goalSC; otherwise none. Every completed match passes here
// before it is applied.
std::optional<Binding> checkCompletedMatch(const MatchContext& mctx, const SideCond& goalSC, const SideCond& lawSC,
                                           const Binding& b);

// qb with each observation a quantifier of law binds (lawObservationBinders)
// bound to itself where qb leaves it unbound: such an observation stands for
// itself, and completion never asks for it.
Trie<QVars> withObservationBinders(const Pred& law, Trie<QVars> qb);

// Whether the observations law fixes (its dashed names and their undashed
// partners, lawObservations) are observations where it is used: where the
// theories of mctx declare observations, each must be one of them; where
// they declare none, any name is. A law failing this is never listed, and
// a strategy set-up refuses to start from it.
bool lawObservationsInForce(const MatchContext& mctx, const Pred& law);

// Whether b, the completed binding of the use mt of law (as subLawMatch
// lists it against the focus target), makes that use an instance of the law
// at target: the law's side that mt matches (the whole law for All) matches
// target again with bindings that b keeps unchanged, and every quantifier
// list it pairs with one of target is shared out in full: each pattern
// variable of it bound (an ordinary one to one ordinary variable of that
// target list, agreeing with its expression binding, a list variable to
// variables of it) and every variable of the target list taken. Every
// completed match passes; a pattern-test match whose completion failed
// (its quantified variables left unbound, or dropped by the answers) and a
// match listed at another focus do not:
//     law (exists x;xs @ A) == (exists ;xs @ A), LEqv, target
//     exists x,y @ x = y, b = {A: x = y, xs: ()}: false (x unbound, and
//     neither x nor y taken).
bool instanceAtTarget(const MatchContext& mctx, const Pred& target, const Law& law, MatchType mt, const Binding& b,
                      LawUse use = LawUse::Law);
// Whether no binder of law captures what its meta-variables hold in the use
// mt with the completed binding b, under the goal's condition goalSC
// (keepsBoundVariables, engine/BinderNames.h): a listed match passed this
// when listed, a pattern-test match ("?") never did.
bool lawBindersKeepVariables(const MatchContext& mctx, const SideCond& goalSC, const Law& law, MatchType mt,
                             const Binding& b, LawUse use = LawUse::Law);

// A match joining two variables of different types: the law's variable, of
// the type the law's own terms fix (fixedVariableTypes, engine/Types.h), and
// the target variable the completed binding pairs it with (in a quantifier
// list, a substitution, or as the expression the law's variable holds),
// whose type, as the binding's values (what the law's meta-variables hold)
// fix it under the stack's declared types (mctx.knownTypes,
// namedVariableTypes of engine/Types.h), is known and another: its
// carrierType is not type-lenient equal to the law's. Such a match states
// another law: "induction-Int" (x : Z) at forall ell @ ~(ell|:t+:|) would
// put integers for a sequence. A type variable on either side, an error
// or a variable no value types, is no clash, so laws over any type match
// at every type.
struct TypeClash {
    Name lawVar;
    Type lawType;
    Name targetVar;
    Type targetType;
};
std::optional<TypeClash> bindingTypeClash(const MatchContext& mctx, const List<std::pair<Name, Type>>& lawTypes,
                                          const Binding& b);
// The same for a law whose fixed types are not at hand.
std::optional<TypeClash> lawTypeClash(const MatchContext& mctx, const Pred& law, const Binding& b);

// Whether no predicate name of a law that it applies (applied,
// appliedPredicateNames of engine/Definedness.h) is bound by b to a
// function that hides its argument (engine/ApplicationParts.h, with the
// definitions and partial names of mctx, the names of
// MatchContext::pvarsAround standing for anything): the law reads its
// argument with variables that stand for defined values, which such a
// function does not (G(DEFD(y)) == G(TRUE) at R2, which puts tr' -- tr in).
bool appliedFunctionsHideNothing(const MatchContext& mctx, const Names& applied, const Binding& b);

// The completion of a match (bindings and deferred pairs) against the
// normalised goal condition nsc; none when the quantifier lists cannot be
// shared out or the law's side condition fails.
// memo: the free-variable sets of this request (engine/SideCondEval.h).
std::optional<Binding> completeMatch(const MatchContext& mctx, const SCNF& nsc, const SideCond& lawSC,
                                     const Binding& b, const QMatches& deferred, FVSetMemo* memo = nullptr);

// The completed binding of one pattern law (pattern, lawSC) against the
// target, or none.
std::optional<Binding> lawMatch(const MatchContext& mctx, const SideCond& goalSC, const Pred& target,
                                const Law& law);

// Every candidate use of one law that matches: (match type, binding,
// replacement) in candidate order.
List<LawMatch> subLawMatch(const MatchContext& mctx, const SideCond& goalSC, const Pred& target, const Law& law,
                           LawUse use = LawUse::Law);

// Every law of the table against the target, each match ranked and labelled
// with the law's name: table order, then candidate order; nothing sorted or
// removed. kept: the caller's memo, asked for the sets the request has not
// computed yet (FVSetMemo).
List<RankedMatch> findLaws(const MatchContext& mctx, const SideCond& goalSC, const Pred& target,
                           const LawTable& laws, PredMemo* kept = nullptr, LawUse use = LawUse::Law);

// The traced variant of lawMatch: every stage written to standard output.
// A match whose completion fails is still reported, with the uncompleted
// binding. fvs is the goal's free-variable set, printed in the trace.
std::optional<Binding> patternTest(const FVSet& fvs, const MatchContext& mctx, const SideCond& goalSC,
                                   const Pred& target, const Law& law);
List<LawMatch> subPatternTest(const FVSet& fvs, const MatchContext& mctx, const SideCond& goalSC, const Pred& target,
                              const Law& law);

}  // namespace pel
