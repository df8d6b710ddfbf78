// The five mathematics theories: "Equality", "Arithmetic", "Sets", "Lists"
// and "7QC52Lists", a tower each written on top of the ones before.
//
// Every law is written with expression meta-variables (e1, l1, s1, ...) and
// then passed through simpleLaws, which attaches the trivial side condition
// and conditions the law against no theories: every variable comes out as an
// ordinary variable. So the stored "=-refl" is
//     Obs(t x t, Equal(Var "e1", Var "e1"))   with SCtrue.
// simpleLaws keeps the input order: "Equality"'s laws begin with "=-refl" and
// end with "/=-symm", unsorted.
//
// Each theory has an uncached build function (make...) and an accessor built
// once on first use.
//
// Defined in builtin/Equality.cpp (with simpleLaws and withSideConds),
// builtin/Arithmetic.cpp, builtin/Sets.cpp and builtin/Lists.cpp (with
// 7QC52Lists).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "builtin/MathRows.h"
#include "core/List.h"
#include "engine/Laws.h"
#include "theories/Theories.h"

namespace pel {

// Each entry with SCtrue, conditioned against no theories; input order kept,
// equal names kept, no law form.
LawTable simpleLaws(const NamedPreds& named);

// The laws with the side condition of each law named in conds replaced by
// the one given; every other law, and the order, kept.
LawTable withSideConds(const LawTable& laws, std::initializer_list<std::pair<std::string, SideCond>> conds);

inline constexpr char equalityName[] = "Equality";
inline constexpr char arithmeticName[] = "Arithmetic";
inline constexpr char setsName[] = "Sets";
inline constexpr char listsName[] = "Lists";

// Built on each call (the theories' accessors cache).
NamedPreds lawsEquality();
Trie<Type> typesEquality();

Theory makeTheoryEquality();
Theory makeTheoryArithmetic();
Theory makeTheorySets();
Theory makeTheoryLists();
Theory makeTheory7QC52Lists();

const Theory& theoryEquality();
const Theory& theoryArithmetic();
const Theory& theorySets();
const Theory& theoryLists();
const Theory& theory7QC52Lists();

}  // namespace pel
