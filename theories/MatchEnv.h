// The proof environment: the Main theory stack seen as one body of
// knowledge. The match context lists, per theory (top first), the tables
// the matcher consults; matchInProofEnv matches the laws of every theory
// against the focus and lists the matches, each law named by its qualified
// name theory$version$law, in descending order of matches: rank, then match
// type, bindings (four tables in the structural order of tables),
// replacements, and last the qualified name. Equal matches keep the upper
// theory's first:
//
//     rank 0  "Sets$2$x"     before   rank 0 "Logic$0$x"   (same details)
//     rank -1 from a low theory   before   rank -40 from the top one
//
// The law finder is findLaws (engine/LawMatch.h) unless another is handed
// in: (match context, goal side condition, test predicate, law table) to the
// ranked matches of that table, in table order. Each theory's laws are
// matched in lawTheoryContext of that theory.
#pragma once

#include <compare>
#include <functional>
#include <string>
#include <string_view>

#include "core/Datatypes.h"
#include "core/Tables.h"
#include "engine/ApplicationParts.h"
#include "engine/FreeVars.h"
#include "engine/Match.h"
#include "engine/MatchTypes.h"
#include "engine/PredMemo.h"
#include "theories/Theories.h"

namespace pel {

MatchContext mkMatchContext(const TheoryStack& s);

// The reading of applications over s's predicate definitions and its
// partial names (stackPartialNames, engine/ApplicationParts.h).
ApplicationParts stackApplicationParts(const TheoryStack& s);
// The same for a target under binders of the predicate names bound (the
// binders around the focus, pvarsBoundAtFocus of engine/Focus.h) and of
// the ordinary names `around` binds (MatchContext::boundAround; its
// hiddenO: every name).
MatchContext mkMatchContextAt(const TheoryStack& s, const Names& bound, const FocusBinders& around = {});
// mctx (made from s) for matching the laws of the theory named thry: a law's
// meta-variables are read in its own theory, so observations declared only
// above it do not fix them (MatchContext::lawTheoryObs). mctx itself when no
// theory above thry declares observations, or s holds no theory of the name.
MatchContext lawTheoryContext(const MatchContext& mctx, const TheoryStack& s, std::string_view thry);

// Every value stored under the key, in table order.
template <class V>
List<V> lkpStack(std::string_view key, const List<Trie<V>>& tables) {
    std::vector<V> out;
    for (const Trie<V>& t : tables)
        if (const V* v = tfind(t, key)) out.push_back(*v);
    return List<V>(std::move(out));
}

template <class Sel>
auto lkpProofEnv(Sel&& select, std::string_view key, const TheoryStack& s) {
    using V = typename std::decay_t<decltype(select(std::declval<const Theory&>()))>::value_type;
    std::vector<Trie<V>> tables;
    for (const Theory& t : s) tables.push_back(select(t));
    return lkpStack(key, List<Trie<V>>(std::move(tables)));
}

// A binder around the focus that binds a defined predicate name makes it
// stand for the binder's variable there: a law naming it (free) neither
// matches it nor may put the definition's name where it would be captured.
// Matching at a focus leaves such laws out. definedAmong: the names of
// bound (sorted) that a theory of s defines; namesAnyOf: whether law names
// one of names free.
Names definedAmong(const TheoryStack& s, const Names& bound);
bool namesAnyOf(const Pred& law, const Names& names);

using LawFinder =
    std::function<List<RankedMatch>(const MatchContext&, const SideCond&, const Pred&, const LawTable&)>;

// The order of matches (ascending).
std::strong_ordering matchOrder(const RankedMatch& a, const RankedMatch& b);

// hypotheses: the finder for the laws of hypothesis theories (isHYP), when
// they are not found as laws.
List<RankedMatch> matchInProofContexts(const LawFinder& find, const SideCond& sc, const MatchContext& mctx,
                                       const Pred& test, const List<RankedMatch>& acc, const TheoryStack& ts,
                                       const LawFinder* hypotheses = nullptr);
List<RankedMatch> matchInProofEnv(const LawFinder& find, const SideCond& sc, const Pred& focus,
                                  const TheoryStack& s);
// The same with findLaws; kept: the caller's memo, for the test predicate
// and the sets findLaws asks for (engine/PredMemo.h); bound: the predicate
// variables the binders around the focus bind (pvarsBoundAtFocus,
// engine/Focus.h), whose defined names leave out the laws naming them;
// around: the binders around the focus (bindersAroundFocus), whose
// ordinary names are the binders' variables, not constants, in every law
// matched (MatchContext::boundAround). The laws of a hypothesis theory are
// found as hypotheses (LawUse::Hypothesis), each only where it holds with
// those binders around (hypothesisHoldsAt).
List<RankedMatch> matchInProofEnv(const SideCond& sc, const Pred& focus, const TheoryStack& s,
                                  PredMemo* kept = nullptr, const Names& bound = Names{},
                                  const FocusBinders& around = {});
// bindersAtFocus of the goal when the stack holds a hypothesis theory or
// defines a constant or an expression; no binders otherwise, as no law then
// needs them (so "m" walks the goal only where some law may).
FocusBinders bindersAroundFocus(const TheoryStack& s, const Pred& goal);
// The laws of the table that hold at a focus with those binders around it.
LawTable hypothesesHoldingAt(const LawTable& hyps, const FocusBinders& around);

}  // namespace pel
