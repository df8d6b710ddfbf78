// Tidying conjunctions and disjunctions by their associative, commutative
// and idempotent laws: flattening nested ones, sorting the components into
// the term order and removing duplicates.
//
// A tidying is given by two component transforms, one for conjunctions and
// one for disjunctions; each sees the already tidied components of one node.
// Flattening splices one level and keeps the block order of the accumulator
// it builds in reverse, so nested components come out reversed:
//
//     Tflt on And[a, And[b, c], TRUE, d]  gives  And[a, c, b, d]
//
// Every tidying also turns Defd(t, Var x) into TRUE. RfdBy, Lang, Psub and
// focused parts are left as they are, inside and out, and so are the body
// of a substitution whose replacement may be undefined and the parts of an
// application read with variables that may stand for undefined terms
// (engine/ApplicationParts.h; every name nothing binds read as open, but
// where `open` is given from the definitions in force).
#pragma once

#include <cstdint>
#include <functional>

#include "core/Datatypes.h"
#include "engine/ApplicationParts.h"

namespace pel {

// Flatten; sort; sort and remove duplicates; flatten and sort; all three.
enum class TidySpec : std::uint8_t { Tflt, Tsrt, Trdp, Tsf, Tall };

// "assoc", "comm", "comm-idem", "assoc-comm", "assoc-comm-idem".
const char* showTidySpec(TidySpec s);
// The constructor name ("Tflt", ...), as saved proofs store it.
const char* tidySpecName(TidySpec s);

using CompTransform = std::function<List<Pred>(const List<Pred>&)>;
// (conjunction transform, disjunction transform).
struct TidyTransforms {
    CompTransform conj;
    CompTransform disj;
};

// The tidied predicate, bottom up.
Pred prTidy(const TidyTransforms& tf, const Pred& p);

// The tidying a spec selects.
std::function<Pred(const Pred&)> tidyPred(TidySpec s);
// The same, applied at once.
Pred tidyPred(TidySpec s, const Pred& p);
Pred tidyPred(TidySpec s, const Pred& p, const OpenParts& open);

// Flatten, sort and, when d, remove duplicates, on both connectives.
Pred predTidy(bool removeDups, const Pred& p);
Pred predFlatten(const Pred& p);  // Tflt
Pred predSort(const Pred& p);     // Tsrt
Pred predRemDup(const Pred& p);   // Trdp

// The component transforms of predTidy.
List<Pred> predConjTidy(bool removeDups, const List<Pred>& ps);
List<Pred> predDisjTidy(bool removeDups, const List<Pred>& ps);

// One level of flattening onto an accumulator held newest first (empty at
// the start): TRUE (FALSE) components dropped, And (Or) components spliced
// in as a block; the result is the final accumulator reversed.
List<Pred> conjFlatten(const List<Pred>& acc, const List<Pred>& comps);
List<Pred> disjFlatten(const List<Pred>& acc, const List<Pred>& comps);

// Stable sort into the term order.
List<Pred> lsort(const List<Pred>& ps);

}  // namespace pel
