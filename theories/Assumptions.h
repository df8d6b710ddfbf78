// Assumptions: an implication H1 => (H2 => ... => C) is proved by taking
// its antecedents, split at conjunctions, as the laws of a hypothesis
// theory and proving C. The variables free in the hypotheses stand for
// fixed values: each gets "_" in front, in the hypotheses and in C, and the
// hypothesis theory defines the new names so that no law can bind them.
//
//     goal  x = y /\ P => Q
//     hypotheses  ["_x = _y", "_P"]  as laws  c.hyp.2, c.hyp.1
//     theory "_HYP_c": consts _x, _y; preds _P
//
// The renaming takes only the occurrences that the free-name walks find free
// (engine/FreeVars.h): not the names a quantifier, abstraction or
// substitution binds, nor the observation names inside a closure, a
// refinement or a construct (";" binds its intermediate state), nor those
// in an argument read elsewhere (argumentHidesObservations: R2 substitutes
// for tr in its argument, (!! Q @ TRUE ; Q) reads its argument at the
// intermediate state). A goal that
// already writes a name the renaming would make ("_x" beside a free x of a
// hypothesis), bound or free, is not set up (assumedNameInUse): the
// hypothesis's constant would be taken for the goal's own name; nor is one
// whose side condition names it, or whose stack declares, defines or uses
// it in a definition.
//
// A hypothesis holds at the goal's current values, not everywhere as a law
// does: it is used at a focus only where no binder around the focus binds
// one of its names (hypothesisHoldsAt), and it is matched against the
// focus as it stands, an outer quantifier or closure kept.
//
// A renamed name always gets its dummy definition (a theory of the stack
// that defines the renamed name itself keeps the goal from being set up;
// the proof's own theories, which the set-up drops, count for nothing): a
// definition of the bare name says nothing about the new one, and without a
// definition the new name would be an unknown meta-variable that matches
// anything.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "core/Datatypes.h"
#include "engine/FreeVars.h"
#include "engine/Laws.h"
#include "theories/ProofTypes.h"
#include "theories/Theories.h"

namespace pel {

// (observation, expression, predicate) variable names.
struct FreeTriple {
    Names os;
    Names es;
    Names ps;
    friend bool operator==(const FreeTriple&, const FreeTriple&) = default;
};

// A renaming of names, applied to each free occurrence.
using NameMap = std::function<Name(const Name&)>;

std::pair<List<Pred>, Pred> findConsequent(const List<Pred>& acc, const Pred& p);
List<Pred> splitHyp(const Pred& p);
std::pair<List<Pred>, Pred> splitHypotheses(const std::pair<List<Pred>, Pred>& hc);
std::pair<List<Pred>, Pred> assumptionSplit(const Pred& goal);
FreeTriple hypothesesFreeVars(const List<Pred>& hyps);

std::string hypRename(const std::string& n);  // "_" n
std::string sptName(const std::string& n);    // "_" n
std::string hypName(const std::string& n);    // "_HYP_" n

template <class V>
using DummyDef = std::pair<Name, V>;
DummyDef<Expr> dummyOVarDef(const Name& n);
DummyDef<Expr> dummyEVarDef(const Name& n);
DummyDef<Pred> dummyPVarDef(const Name& n);

// The dummy definitions of names whose renamed form no table defines.
template <class V>
Trie<V> buildDummyDefs(DummyDef<V> (*mk)(const Name&), const Names& names, const List<Trie<V>>& tables) {
    std::vector<std::pair<std::string, V>> defs;
    for (const Name& n : names) {
        DummyDef<V> d = mk(n);
        if (!tslookup(tables, d.first)) defs.push_back(std::move(d));
    }
    return lbuild(List<std::pair<std::string, V>>(std::move(defs)));
}

// (name.hyp.k, (hyp k, SCtrue)) for k = 1, 2, ..., the last hypothesis first.
LawTable genNamedAssumptions(const std::string& name, const List<Pred>& hyps);
std::pair<Theory, FreeTriple> mkAssumptionTheory(const std::string& name, const List<Pred>& hyps,
                                                 const TheoryStack& stack);
TheoryStack addAssumeHyps(const TheoryStack& stack, const Proof& proof);
List<LawTable> proofHypotheses(const TheoryStack& ts);

// A name the renaming would make that something already uses, and what
// uses it ("the goal", "the goal's side condition", "theory 'T'").
struct NameInUse {
    Name name;
    std::string user;
};

// The name that the renaming of the goal's hypotheses would make and that
// the goal (as a variable, meta-variable or bound name) or its side
// condition already writes, or that a theory of the stack other than the
// proof's own (hypothesis and proof-local theories, which a set-up drops)
// declares, defines or writes in a definition; or none.
// A definition of "_P" would be read for the hypothesis P, and a side
// condition on "_P" would become one on it.
std::optional<NameInUse> assumedNameInUse(const Pred& goal, const SideCond& sc, const TheoryStack& stack);

// The side condition the steps of a proof work under: the goal's, and under
// Assume each of its conjuncts about a meta-variable the renaming renames
// stated of the renamed name as well (notinP P x gives notinP _P x: _P is
// P's value).
SideCond assumedSideCond(const Proof& proof);

// Whether a hypothesis (as renamed) may be used at a focus with the binders
// b around it: no binder there binds one of its free names, a closure,
// construct or applied name's argument there hides none of its observation
// names, and one with a free predicate or expression meta-variable (which
// may stand for any name) has no observation binder around it at all.
//
//     _x = 1   at «_x + 1 = 2»: yes;   in forall y @ «_x = 1»: yes;
//     in forall _x @ «_x = 1»: no;     in [[ «_x = 1» ]]: no;
//     _P       in forall y @ «_P»: no;  in R2 (~«_P»): no
bool hypothesisHoldsAt(const Pred& hyp, const FocusBinders& b);

// The free occurrences of the triple's names renamed; bound ones stay.
Pred predRename(const FreeTriple& fv, const NameMap& ren, const Pred& p);
Expr exprRename(const FreeTriple& fv, const NameMap& ren, const Expr& e);

}  // namespace pel
