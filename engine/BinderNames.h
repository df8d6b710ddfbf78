// The binders a law writes into the goal or takes out of it.
//
// A law may bind a variable on one side and not on the other ("set-
// extensionality": ⟨(s1 = s2) == (forall x @ (x in s1) == (x in s2))⟩).
//
// Used left to right, the replacement's binder over x is new: the match
// leaves x unbound, and the name it gets must not capture a variable of what
// the replacement takes from the focus. On ⟨{x} = {0}⟩ the name x would make
// ⟨forall x @ (x in {x}) == ...⟩; a fresh name (x0) keeps the meaning.
//
// Used right to left, the pattern's binder over x is dropped: a variable of
// the focus bound there must not occur in what the replacement puts outside
// every binder of it. ⟨forall w @ (w in {w}) == (w in {0})⟩ must not become
// ⟨{w} = {0}⟩, where w would be free.
//
// "What the replacement takes from the focus" is the values the binding
// gives the law's meta-variables, and the names of the replacement itself.
// A value's variables are its free-variable set (constructs through their
// definitions). A meta-variable of the goal in a value may hold any name
// that the goal's side condition does not rule out for it: a name it may
// hold is never safe. (A law over the theory's observations alone says so in
// the goal's side condition, as "freeP P ok,ok',x,x'" does.) A closure
// ([[ ]], refinement) binds every variable of its body. Inside a construct,
// and wherever the set cannot be computed, every name written counts, and
// every meta-variable with all it may hold: what a construct leaves free
// hangs on its definition.
#pragma once

#include <optional>
#include <vector>

#include "core/Datatypes.h"
#include "engine/Match.h"
#include "engine/SCNF.h"
#include "engine/WrittenNames.h"

namespace pel {

// By the goal's normalised side condition (see above).
Holdings valueVariables(const MatchContext& mctx, const SCNF& nsc, const Pred& p);
Holdings valueVariables(const MatchContext& mctx, const SCNF& nsc, const Expr& e);

// What a new binder of the replacement r may not be named under the binding
// b: what every value of b may hold, the variables the binding pairs with
// the law's binders, the variables free in r as b instantiates it, and the
// observations the theories declare.
Holdings binderAvoidance(const MatchContext& mctx, const SCNF& nsc, const Binding& b, const Pred& r);

// Whether the match b of pattern, with replacement repl, is an instance of
// the law in which no binder of the law captures a variable of what its
// meta-variables hold: for each quantified name w of either side that b
// pairs with variables of the focus, a meta-variable written both where a
// binder (quantifier, substitution) of w binds it and where none does must
// not be able to hold those variables. (A whole law matched at once,
// "DEF-subseteq" on ⟨({x} subseteq {0}) == (forall x @ (x in {x}) => ...)⟩,
// would read s1 = {x} as two different sets; a pattern binder the
// replacement drops would let the variable out free.) A predicate or
// expression meta-variable written under w alone may hold them: it stands
// for any predicate or expression, over every variable, and capture is what
// the binder is for. An ordinary variable of the law (a Var no binder of the
// law binds where it stands) stands for a value apart from the names the
// law binds: written under w at all, quantifier or substitution, it holds
// none of w's variables (the theorem ⟨(forall b @ b \/ c) == (exists b @
// c)⟩ does not match with c := b, nor ⟨((y = c)[ 0//y ]) == ...⟩ with
// c := y). A substitution binds for this rule alone: a meta-variable written
// where it substitutes and where it does not is what it is a function of
// ("DEF ; xyz"). Any match keeps them under a contradictory goal condition;
// a match pairing no binder costs nothing.
//
// A binder whose name the law writes as it is binds that very name of the
// focus: an abstraction's variable is checked as above. A meta-variable is
// read as a predicate or expression over ordinary variables, which no
// predicate binder reaches into ("a" on ⟨(!! Q @ X)(FALSE)⟩ gives X); so
// under a binder of a predicate variable (abstraction, Pforall, Pexists,
// predicate comprehension, predicate substitution) no meta-variable may
// hold what that variable stands for free, and the binder's own variable
// holds exactly it. ⟨((!! Q @ X)(FALSE)) == X⟩ does not match with X := Q.
//
// Where the law writes an ordinary variable inside a form that binds
// observations, its value stays clear of them: no dashed name inside a
// construct or closure, no observation of the stack (but the variable's own
// name) where undashed ones are bound (";"'s right operand, another
// construct); and a closure's variables hold variables, no two names its
// body writes the same one, as a quantifier's would.
bool keepsBoundVariables(const MatchContext& mctx, const SCNF& nsc, const Pred& pattern, const Pred& repl,
                         const Binding& b);

}  // namespace pel
