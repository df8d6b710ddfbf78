// Deciding side conditions on symbolic free-variable sets.
//
// A law's side condition speaks of the law's meta-variables; once a match has
// bound them, each condition is decided on the free-variable set (FVSet) of
// the term a meta-variable stands for. Those terms may hold the goal's own
// meta-variables, about which only the goal's side condition (in normal form,
// nsc) knows something, so a decision is one of: holds (SCtrue), fails
// (none), or a residue about the goal's meta-variables that must follow from
// nsc.
//
// Example: the law condition ⟨notinP P x⟩ with x paired with the target
// variable z: P ↦ (y = 1) gives SCtrue; P ↦ (z = 1) gives none; P ↦ Q, a
// predicate variable of the goal, gives the residue ⟨notinP Q z⟩, which only
// a goal condition saying z is not free in Q discharges.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "engine/Completion.h"
#include "engine/FVSet.h"
#include "engine/Match.h"
#include "engine/PredMemo.h"
#include "engine/SCNF.h"

namespace pel {

// The free-variable sets already computed within one law-matching request,
// by node: the laws of a table bind their meta-variables to the same few
// parts of the goal again and again. Every operation below that computes a
// set takes an optional memo; without one it computes afresh. A predicate's
// set not yet computed in the request is asked of the caller's memo `kept`
// when one is given (the focused part's set, kept from the proof's last
// check), which then keeps it too.
class FVSetMemo {
public:
    explicit FVSetMemo(const MatchContext& mctx, PredMemo* kept = nullptr) : mctx_(mctx), kept_(kept) {}
    FVSet pred(const Pred& p);
    FVSet expr(const Expr& e);

private:
    const MatchContext& mctx_;
    PredMemo* kept_;
    std::vector<std::pair<Pred, FVSet>> preds_;
    std::vector<std::pair<Expr, FVSet>> exprs_;
};

// ---- Reducing free-variable sets by the goal's condition --------------------------------------

// NameE(m, rm) / NameP(m, rm) with m's entry in nsc: SCequal vs gives
// Enum(vs less rm); SCsub vs gives Enum[] when vs lies in rm, else the atom
// with the names of rm that are in vs; SCdisj vs gives the atom with rm less
// vs. Enum, and an atom without entry, stay.
FVAtom reduceAtomSet(const SCNF& nsc, const FVAtom& a);
// (certainly true, the reduced condition), or none when certainly false.
std::optional<std::pair<bool, SetCond>> reduceSetCond(const SCNF& nsc, const SetCond& c);
// The undecided conditions in order; none when one is certainly false.
std::optional<List<SetCond>> reduceSetConds(const SCNF& nsc, const List<SetCond>& cs);
// A member whose conditions fail becomes condSetNull.
CondSet reduceCondSet(const SCNF& nsc, const CondSet& c);
// Every member reduced, empty members dropped, sorted, subsumption applied;
// a BadFVSet stays as it is.
FVSet reduceFVSetExpr(const SCNF& nsc, const FVSet& fvs);

// ---- Decisions on a reduced set (none: the condition fails) ----------------------------------

std::optional<SideCond> isAtomACondition(const FVAtom& a);
std::optional<SideCond> isCondSetACondition(const CondSet& c);
std::optional<SideCond> isFVSetACondition(const FVSet& fvs);
std::optional<SideCond> areVariablesNotInAtom(const Names& vs, const FVAtom& a);
std::optional<SideCond> areVariablesNotInCondSet(const Names& vs, const CondSet& c);
std::optional<SideCond> areVariablesNotInFVSet(const Names& vs, const FVSet& fvs);
std::optional<SideCond> doVariablesCoverAtom(const Names& vs, const FVAtom& a);
std::optional<SideCond> doVariablesCoverCondSet(const Names& vs, const CondSet& c);
std::optional<SideCond> doVariablesCoverFVSet(const Names& vs, const FVSet& fvs);
std::optional<List<SideCond>> areVariablesTheAtom(const Names& vs, const FVAtom& a);
std::optional<List<SideCond>> areVariablesTheCondSet(const Names& vs, const CondSet& c);
// Each member must equal the names by itself; a closed set is the free
// variables of nothing but the empty list.
std::optional<SideCond> areVariablesTheFVSet(const Names& vs, const FVSet& fvs);

// The residue of the condition form sc (only its form and name list count)
// for the predicate p; none when it fails or p's set cannot be computed.
// SCAnd residues come in reverse order.
std::optional<SideCond> evalPredSideCondition(const MatchContext& mctx, const SCNF& nsc, const SideCond& sc,
                                              const Pred& p, FVSetMemo* memo = nullptr);
// The same for Obs(Tarb, e).
std::optional<SideCond> evalExprSideCondition(const MatchContext& mctx, const SCNF& nsc, const SideCond& sc,
                                              const Expr& e);

// ---- Law side conditions under a match ---------------------------------------------------------

struct LawCondMetaVars {
    // (atomic law condition, reduced set of what its meta-variable is bound
    // to); the pairs of later SCAnd parts first.
    List<std::pair<SideCond, FVSet>> pairs;
    Names unboundP;  // latest first
    Names unboundE;
};
LawCondMetaVars translateLawCondMetaVars(const MatchContext& mctx, const SCNF& nsc, const Binding& b,
                                         const SideCond& lawSC, FVSetMemo* memo = nullptr);

// (x, the names of the set's unconditional explicit members, sorted); a
// BadFVSet gives none.
std::pair<SideCond, Names> simplifyCondFVSetPair(const std::pair<SideCond, FVSet>& p);

struct SideCondResolution {
    Names unboundP;
    Names unboundE;
    SingleTab singles;
    MultiTab multis;
};
// The candidate tables narrowed by the law's condition: a law variable x with
// ⟨x not free in P⟩ loses the free variables of P's instance; with ⟨x are the
// free variables of P⟩ keeps only those.
SideCondResolution sideCondResolve(const MatchContext& mctx, const SCNF& nsc, const SideCond& lawSC,
                                   const SingleTab& s, const MultiTab& m, const Binding& b,
                                   FVSetMemo* memo = nullptr);

// The residue of the law's condition under the binding (names through the
// quantifier bindings, unbound meta-variables as "?" followed by the name);
// SCtrue whatever the law says when nsc is SCNFfalse.
std::optional<SideCond> translateSideCondIC(const MatchContext& mctx, const SCNF& nsc, const Binding& b,
                                            const SideCond& lawSC, FVSetMemo* memo = nullptr);

// b unchecked while the law leaves meta-variables unbound; otherwise b when
// the residue adds nothing to nsc, else none. The residue's names are target
// names already and are taken as they are.
std::optional<Binding> sideCondCheck(const MatchContext& mctx, const Binding& b, const Names& unboundP,
                                     const Names& unboundE, const SCNF& nsc, const SideCond& residue);

}  // namespace pel
