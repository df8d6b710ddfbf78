// One-shot rewrites of a focused predicate: simplification by the unit,
// zero and one-point laws of the connectives and quantifiers, and expansion
// of named predicates by their definitions; with the scope test of the
// binder split.
//
// Simplification is a single pass: `Not(Not(TRUE))` gives `Not(FALSE)`.
// A quantified variable is dropped only when the body cannot mention it.
// A predicate variable, an expression meta-variable or a language construct
// may stand for anything, so where one occurs free every ordinary variable
// counts as used; list variables are never dropped:
//
//     forall x @ y = 1   gives   y = 1
//     forall x @ A       stays
//     forall x;xs @ y=1  gives   forall ;xs @ y = 1
//
// The parts of an application read with variables that may stand for
// undefined terms (engine/ApplicationParts.h) stay as they are, as the body
// of a substitution whose replacement may be undefined does: (!\ b @
// DEFD(b))(x / x = 1) keeps its DEFD(b).
#pragma once

#include <functional>

#include "core/Datatypes.h"
#include "core/Tables.h"
#include "engine/ApplicationParts.h"

namespace pel {

// Every name nothing binds read as open; `open` from the reading of the
// definitions in force, for p (ApplicationParts::openParts).
Pred predSimp(const Pred& p);
Pred predSimp(const Pred& p, const OpenParts& open);

// The ordinary variables of qs that q may mention, sorted, each once: those
// free in q as observation variables or expression meta-variables, or all
// of them when q holds a free predicate variable, a free expression
// meta-variable or a language construct.
Names simpDrop(const Pred& q, const QVars& qs);

// True when some element is Obs(t, y) with y equal to x.
bool oelem(const Expr& x, const List<Pred>& ps);

// True when none of vs is a free observation variable of q.
bool isFreeUnder(const Names& vs, const Pred& q);

// Adjacent-duplicate removal that starts from a current name v: observations
// of a variable (skipOvar) or predicate variables (skipPvar) at the front
// are dropped while they repeat the current name and otherwise become it;
// from the first element of another form on, plain adjacent-duplicate
// removal follows, that element kept.
List<Pred> skipOvar(const Name& v, const List<Pred>& ps);
List<Pred> skipPvar(const Name& v, const List<Pred>& ps);

}  // namespace pel
