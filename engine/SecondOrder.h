// Replacing a predicate meta-variable by a predicate, renaming the variables
// of a binder, and beta reduction.
//
// predPSub(r, P, t) puts r in place of the free occurrences of Pvar P in t,
// every form included: constructs (Lang), refinement, nondeterministic
// choice, predicate substitutions (Psub: not where P is one of the
// substituted names), and the expressions of Sub, Esub and The. P stands for
// a predicate over every variable, so a binder of observation variables
// around P (Forall, Exists, Exists1, Setc, Seqc, The, Eabs, Peabs) reaches
// r as it reached P, as do Univ and RfdBy, which close over every variable:
// r goes in as it is. (Renaming such a binder apart would change what r
// sees: (!\ x @ P)(1) is P[ 1//x ], which r takes.) A binder of predicate
// names (Psetc, Pforall, Pexists, Ppabs) binding a free predicate variable
// of r renames it to "n" and a counter.
//
//     predPSub(x = 1, "P", exists x @ P)   gives   exists x @ x = 1
//     predPSub(Q, "P", P ; JAY)            gives   Q ; JAY
//
// Two forms are left as the explicit application Papp(Ppabs(P, form), r):
// a construct that names a free variable of r among its elements (a
// variable its definition may bind around r), and a Psub that substitutes
// for a free predicate variable of r. predPSubHeld reports that this
// happened.
//
// The match context of these steps is not consulted and is not part of the
// signatures.
#pragma once

#include "core/Datatypes.h"
#include "engine/Substitution.h"

namespace pel {

// A renaming: ordinary pairs (old variable, new name) and list-variable pairs.
using RenSubst = Substn<Name>;

Pred predPSub(const Pred& r, const Name& P, const Pred& t);
OSubResult predPSubHeld(const Pred& r, const Name& P, const Pred& t);
Expr exprPSub(const Pred& r, const Name& P, const Expr& e);

// The top-level binder (Forall, Exists, Exists1 or Peabs) with its variables
// renamed by n, range and body rewritten by predOSub under sc; the predicate
// unchanged for anything else or when n is not valid for the binder. n is
// valid when its old names are distinct, its new names are distinct, each
// old name is a variable of the binder of the pair's own kind (ordinary or
// list), and no new name that is not also an old name
//   - is a variable of the binder,
//   - is free in the range or the body,
//   - is written inside a construct there (";" leaves free what its
//     theory does not take for its intermediate state), or
//   - may be free in a predicate or expression meta-variable free there,
//     that is unless sc's constraint on that meta-variable excludes it
//     (SCdisj holding it, SCequal or SCsub not holding it).
// So x becomes y in "forall x @ A" only under a condition such as
// "notinP A y", and a swap of two bound names is valid.
Pred predASub(const SideCond& sc, const RenSubst& n, const Pred& p);

// Papp(Peabs(v, body), Obs(t, e)): body with e for v (predOSub under sc);
// Papp(Ppabs(v, body), a): predPSub of a for v in body; anything else
// (Peabs applied to a non-Obs included) unchanged.
Pred predBetaReduce(const SideCond& sc, const Pred& p);
// The same, and whether a part was kept explicit (predOSubHeld,
// predPSubHeld).
OSubResult predBetaReduceHeld(const SideCond& sc, const Pred& p);

// A name's new name under the ordinary pairs (first pair of that name), or
// the name itself.
Name varOSub(const RenSubst& n, const Name& v);
// Ordinary variables under the ordinary pairs, list variables under the
// list-variable pairs, each separately, order kept.
QVars qvarOSub(const RenSubst& n, const QVars& qs);

// The renaming as an expression substitution: each new name n as Var n.
ESubst renamingSubst(const RenSubst& n);

}  // namespace pel
