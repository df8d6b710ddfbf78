// Match ranking: a weighted size (rank) of predicates and expressions, and
// the marker terms and marker laws with which an operation flags a place it
// cannot handle.
//
// The rank of a term is a constant for its form plus the ranks of some of
// its parts; names, operators, precedences, types, focus data and error
// texts add nothing. Ranks of terms are never negative; badRank (-666) is
// the only negative rank.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/Datatypes.h"

namespace pel {

using Rank = std::int32_t;

inline constexpr Rank badRank = -666;

Rank predRank(const Pred& p);
Rank exprRank(const Expr& e);
// Ordinary variables count 1, list variables 2.
Rank qRank(const QVars& q);
Rank esRank(const List<Expr>& es);
Rank psRank(const List<Pred>& ps);

// The number of pairs (ordinary and list); the marker and the replacements
// are not counted.
template <class R>
Rank sRank(const Substn<R>& s) {
    return static_cast<Rank>(s.vsubs.size() + s.lsubs.size());
}

// ---- Markers ----------------------------------------------------------------------------------

// A law's body: its predicate and side condition.
using Law = std::pair<Pred, SideCond>;
// (law name, (rank, law)).
using RankedLaw = std::pair<std::string, std::pair<Rank, Law>>;
// (name, defining predicate).
using PredDefn = std::pair<std::string, Pred>;

// Pvar " P" (a blank, then a capital P) and Evar " e" (a blank, a small e).
Pred markP();
Expr markE();

// App name e.
Expr errEMrk(const std::string& name, const Expr& e);
// Papp (Pvar name) p.
Pred errPMrk(const std::string& name, const Pred& p);

// (name, Ppabs "P" (Pvar "P")): the marker as the identity abstraction.
PredDefn mrkPDef(const std::string& name);
// (name, (badRank, (Eqv (Papp (Pvar name) markP) markP, SCtrue))).
RankedLaw mrkPLaw(const std::string& name);
// (name, (badRank, (Obs Tarb (Equal (App name markE) markE), SCtrue))).
RankedLaw mrkELaw(const std::string& name);

}  // namespace pel
