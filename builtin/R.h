// The built-in theory "R" of reactive processes: the observations ok, wait,
// state, tr and ref with their dashed forms, 21 predicate definitions (the
// healthiness conditions and standard processes), the one law "DEF-R-;" and
// eleven conjectures.
//
// rComp(n, P, Q) composes over intermediate names with suffix n; for n = 0:
//     exists ok0,ref0,state0,tr0,wait0 @ P[ ok0,...//ok',...] and Q[ ok0,...//ok,...]
// (the dashed observations of P and the plain ones of Q renamed).
#pragma once

#include <string>

#include "theories/Theories.h"

namespace pel {

// The trace extension tr' -- tr.
Expr trdiff();
// [ s, s ++ (tr' -- tr) // tr, tr' ]
ESubst r2sub(const Name& s);
Pred defR2(const Name& s);
Pred defDOA(const Name& a);
Pred defDOTHEN(const Name& a);
// Obs(t, Equal(e1, e2)) from Obs(t, e1) and Obs(t2, e2); anything else is a
// programming error (fatal).
Pred eqbool(const Pred& a, const Pred& b);
Pred rComp(int n, const Pred& p, const Pred& q);

Trie<Pred> predR9();

Theory makeRProofContext();
const Theory& rProofContext();

}  // namespace pel
