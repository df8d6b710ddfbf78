// The names a term writes and binds, and fresh names for binders.
//
// writtenNames and quantifiedNames read a term as text: every name it
// writes, bound or free, and every name its quantifier lists bind. Holdings
// says which names something may hold (some listed, and for a meta-variable
// any name but some); freshBinderName picks a name it cannot hold
// (engine/BinderNames.h computes what the values of a law's match may hold).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Datatypes.h"

namespace pel {

// Which names writtenNames reads: the variables alone, or the predicate and
// expression meta-variables as well (predicate variables, the names that
// abstractions, second-order binders and predicate substitutions bind,
// expression meta-variables).
enum class WrittenKinds : std::uint8_t { Variables, WithMetaVariables };

// Every name a term writes as a variable, bound or free: variables,
// quantified names, substituted names, construct variables, the variable of
// Peabs; with WithMetaVariables the meta-variables too. Sorted, each once.
Names writtenNames(const Pred& p, WrittenKinds k = WrittenKinds::Variables);
Names writtenNames(const Expr& e, WrittenKinds k = WrittenKinds::Variables);
// Whether a term writes a dashed name (a post variable) anywhere; allocates
// nothing.
bool writesDashedName(const Pred& p);

// Every name written as a variable inside a language construct of a term:
// what a construct leaves free hangs on its definition (";" binds only its
// theory's observations), which the free-name walks do not read, so each
// may be free there. Sorted, each once.
Names constructNames(const Pred& p);
Names constructNames(const Expr& e);

// The names the quantifier lists of a term bind (ordinary and list
// variables). Sorted, each once.
Names quantifiedNames(const Pred& p);
// The names the expression substitutions of a term (Sub, Esub) substitute
// for, ordinary and list pairs, each binding its name in the substituted
// term. Sorted, each once.
Names substitutedNames(const Pred& p);

// The names of the binders that terms write as they are, not as a pattern
// matches them: the variables of expression abstractions (ordinary names),
// the predicate variables that predicate abstractions and predicate
// substitutions bind (fixed) and those that second-order quantifiers and
// predicate comprehensions bind (paired: a match pairs them with the
// target's). Each sorted, each once.
struct NamedBinders {
    Names abstracted;
    Names fixedPreds;
    Names pairedPreds;
};
NamedBinders namedBinders(const Pred& p, const Pred& q);
// The undashed ordinary variables p and q write inside a form that hides
// observations (a construct such as ";", the closure, refinement:
// HidesObservations, engine/FreeVars.h; an argument read elsewhere, as
// that of an applied predicate name: argumentHidesObservations), sorted,
// each once.
Names hiddenUndashedVariables(const Pred& p, const Pred& q);
// Whether a law writes any such binder, or an undashed variable inside a
// form that hides observations: its matches are checked by
// keepsBoundVariables (engine/BinderNames.h) whatever their quantifier
// bindings.
bool hasNamedBinders(const Pred& law);

// The names a value (or several) may hold free: some listed, and for each
// meta-variable of the goal among them, every name but those the goal's side
// condition rules out for it.
struct Holdings {
    Names names;                   // sorted
    std::vector<Names> anyBut;     // one list per meta-variable: the names it cannot hold (sorted)
    bool mayHold(const Name& n) const;
    void add(const Holdings& h);
};

// v when h cannot hold it, else the first of root(v) followed by 0, 1, 2,
// ... that h cannot hold (root: the leading letters of v); none when a
// meta-variable of h may hold every such name.
std::optional<Name> freshBinderName(const Name& v, const Holdings& h);

// The names sorted, each once.
Names sortedOnce(std::vector<Name> ns);

// Not empty and ending in "'".
bool isPostVariable(const Name& n);

}  // namespace pel
