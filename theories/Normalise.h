// Disjunctive and conjunctive normal forms of the propositional skeleton of
// a predicate: Not, And and Or are restructured, every other form is an
// atom. The conjunctions and disjunctions built here are sorted by the term
// order and freed of repeats:
//
//     dnf(And[Or[P, Q], R])  =  Or[And[P, R], And[Q, R]]
//     dnf(And[Or[], Q, R])   =  FALSE
//
// Alternatives are a list of inner lists: in the disjunctive reading a
// disjunction of conjunctions, in the conjunctive reading the dual.
//
// A normal form can be exponentially larger than its input (n conjoined
// two-way disjunctions give 2^n conjunctions). Its size (inner lists plus
// literals) is counted before any product is built; above
// kMaxNormalFormSize dnf and cnf give the predicate back unchanged.
#pragma once

#include <cstdint>
#include <optional>

#include "core/Datatypes.h"
#include "core/Traversal.h"

namespace pel {

using Alternatives = List<List<Pred>>;

inline constexpr std::int64_t kMaxNormalFormSize = 1'000'000;

// The normal forms; p itself when they would exceed the size bound.
Pred dnf(const Pred& p);
Pred cnf(const Pred& p);

// The alternatives of the two forms; absent above the size bound.
std::optional<Alternatives> dnfLists(const Pred& p);
std::optional<Alternatives> cnfLists(const Pred& p);

// Not(q) gives q; any other p gives Not(p).
Pred pnot(const Pred& p);

// The cartesian product: one element from each list, in list order, the
// choice in the first list varying slowest. No lists give one empty
// combination; an empty list gives none.
Alternatives distribute(const Alternatives& alts);
// The product of the children's alternatives, each combination's inner
// lists concatenated (the And case of dnfLists, the Or case of cnfLists);
// absent above the size bound.
std::optional<Alternatives> distrlist(const List<Alternatives>& children);
// The two pieces the product is defined by: distribute = foldr listpairs
// [[]], listpairs xs cs = [distrpair x c | x <- xs, c <- cs].
Alternatives listpairs(const List<Pred>& xs, const Alternatives& combos);
List<Pred> distrpair(const Pred& x, const List<Pred>& combo);

// Which connective a list is read as.
enum class Junction : std::uint8_t { Conj, Disj };

// TRUE dropped and FALSE absorbing for a conjunction (the dual for a
// disjunction); absent when absorbed. Only those two constructors count.
std::optional<List<Pred>> cleanList(Junction j, const List<Pred>& ps);
// The unit for no element, the element for one, otherwise the elements
// sorted, repeats removed, joined by mkAnd (mkOr).
Pred listToPred(Junction j, const List<Pred>& ps);
Pred andList(const List<Pred>& ps);
Pred orList(const List<Pred>& ps);

// orList of the andLists of the inner lists; the dual.
Pred dnfPred(const Alternatives& alts);
Pred cnfPred(const Alternatives& alts);

// The And/Or tree of p with f applied to every other form.
Pred pushPF(FnRef<Pred(const Pred&)> f, const Pred& p);
Pred pushNot(const Pred& p);

}  // namespace pel
