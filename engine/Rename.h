// Renaming bound variables apart.
//
// freeBoundPartition gives a predicate of the same shape in which no binder
// among Forall, Exists, Exists1, The and Eabs binds a name that is free in the
// predicate or bound by another such binder above it: each clashing bound
// variable x gets the fresh name x1, x2, ... (the first not yet used), in its
// binder and at all its bound occurrences. Only ordinary variables take
// part; list variables keep their names. Other binders (Setc, Seqc, Psetc,
// Pforall, Pexists, Peabs, Ppabs) keep theirs. A closure ([[ ]],
// refinement) binds every variable of its body: a renaming made outside
// does not reach in. Only the focused part of a focused predicate is
// rewritten.
#pragma once

#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Tables.h"
#include "engine/Match.h"

namespace pel {

// A renaming of variables: old name to new name.
using Renaming = Trie<Name>;

// For each variable in order: the first x1, x2, ... not among the used names
// becomes its new name; it joins the used names (kept ascending) and the
// renaming (replacing an earlier entry for the variable).
std::pair<Names, Renaming> genNewV(const Names& used, const Renaming& ren, const Names& vars);

Pred freeBoundPartition(const Pred& p);

// b with every quantified name of r that b leaves unbound, fixed ones apart,
// bound to a fresh name (also as an expression, for its occurrences as a
// variable), apart from every name the values of b and the rest of r write.
// The names given are added to chosen when it is given.
Binding newBindersApart(const Binding& b, const Pred& r, const Names& fixed, std::vector<Name>* chosen = nullptr);

}  // namespace pel
