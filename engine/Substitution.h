// Substitution of expressions for observation variables, without capture.
//
// predOSub(sc, s, p) pushes the explicit substitution s (an ESubst) through
// p: into every form it can enter, renaming a bound variable that occurs
// free in a replacement, composing with nested substitutions, and letting
// only the pairs that the side condition allows reach a meta-variable. Forms
// it cannot enter keep it explicit (Sub(p, s), Esub(e, s)); a focus node is
// wrapped in its error marker. Finally Obs T and Obs F become TRUE and FALSE
// (liftE).
//
// The replacement list of a substitution: its ordinary pairs followed by its
// list-variable pairs, stably sorted by name. From there on both kinds are
// treated alike (a Var is replaced by the first pair of its name).
//
// Binders (Forall, Exists, Exists1, Setc, Seqc, Eabs) whose quantifier list
// holds only ordinary variables are entered: pairs for bound names are
// dropped, and a bound name occurring free in a remaining replacement gets
// a fresh name, its root (leading letters) and a counter shared by the whole
// list, skipping names in use. The fresh names avoid the free names of the
// replacements, the bound names, the free names of the binder's parts and
// the substituted names:
//
//     predOSub(true, [x/y], forall x @ x = y)   gives   forall x0 @ x0 = x
//
// A binder whose list needs a fresh name is not entered when a meta-variable
// of its parts (predicate or expression, bound or free) may hold the fresh
// name free, that is unless the side condition states that the name is not
// free in it, nor when its parts hold a language construct: the result is
// the explicit Sub(p, s) (Esub(e, s)). The abstraction rule of Peabs, which
// renames its variable to a fresh one, keeps the same rule:
//
//     predOSub(true, [y/x], forall y @ B)   gives   (forall y @ B)[ y//x ]
//     predOSub(notinP B y0, [y/x], forall y @ B)
//                                           gives   forall y0 @ B[ y,y0//x,y ]
//
// A binder whose list also holds list variables is not entered: the result
// is the explicit Sub(p, s) (Esub(e, s)), or the binder itself when s has no
// pairs, so that a bound list variable never becomes free.
//
// The match context of the substitution steps is not consulted and is not
// part of these signatures.
//
// Defined in engine/SubstOps.cpp and engine/OSub.cpp.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Tables.h"
#include "core/Utilities.h"
#include "engine/FVSet.h"
#include "engine/Match.h"
#include "engine/SCNF.h"
#include "engine/WrittenNames.h"

namespace pel {

using ESubstPairList = List<std::pair<Name, Expr>>;

// ---- The substitutions ----------------------------------------------------------------------

Pred predOSub(const SideCond& sc, const ESubst& s, const Pred& p);
Expr exprOSub(const SideCond& sc, const ESubst& s, const Expr& e);
// predOSub, and whether some binder kept the substitution explicit since a
// fresh name may be free in a meta-variable or construct of its parts.
struct OSubResult {
    Pred pred;
    bool held = false;
};
OSubResult predOSubHeld(const SideCond& sc, const ESubst& s, const Pred& p);
// exprOSub, and whether some binder kept the substitution explicit.
struct EOSubResult {
    Expr expr;
    bool held = false;
};
EOSubResult exprOSubHeld(const SideCond& sc, const ESubst& s, const Expr& e);
// The same with the side condition already normalised.
Pred predOSubNF(const SCNF& nf, const ESubst& s, const Pred& p);
Expr exprOSubNF(const SCNF& nf, const ESubst& s, const Expr& e);

// Obs T becomes TRUE and Obs F becomes FALSE at any depth of predicate
// nesting; expressions are not entered; a focus node stays as it is.
Pred liftE(const Pred& p);

// ---- Replacement lists and substitutions ----------------------------------------------------

// Ordinary then list-variable pairs, stably sorted by name.
template <class R>
List<std::pair<Name, R>> subToAlist(const Substn<R>& s) {
    std::vector<std::pair<Name, R>> v = append(s.vsubs, s.lsubs).toVector();
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return List<std::pair<Name, R>>(std::move(v));
}

// The pairs as ordinary pairs, marker 0.
template <class R>
Substn<R> alistToSub(const List<std::pair<Name, R>>& pairs) {
    return Substn<R>{0, pairs, {}};
}

// (the substitution of the pairs whose name is not bound, in their order;
// the free observation variables of their replacements, sorted, duplicates
// kept).
std::pair<ESubst, Names> detSubsScope(const Names& bound, const ESubstPairList& pairs);

// For each bound name in R (must not be captured): root + counter, the
// counter shared by the whole list and skipping names in avoid. Gives (the
// bound names, renamed ones replaced, in order; the renaming substitution,
// most recent pair first, or none when nothing changed).
std::pair<Names, std::optional<ESubst>> avoidVarCapture(const Names& mustNotCapture, const Names& avoid,
                                                        const Names& bound);

// The sorted list with each added name inserted unless already present.
Names extendOrdVars(const Names& add, const Names& sorted);

// The binder rule's bits: (qvars of the new ordinary variables, the renaming
// if any, the substitution for the body). avoidOf maps the sorted list of
// the replacements' free names with the bound names inserted to every name
// a fresh name must avoid; it is called only when some name must change.
std::tuple<QVars, std::optional<ESubst>, ESubst> binderSubstnBits(const QVars& qs,
                                                                  const std::function<Names(const Names&)>& avoidOf,
                                                                  const ESubstPairList& pairs);

// The first of "n0", "n1", ... not among the names.
Name freshIn(const Names& avoid);
// count such names, skipping the names to avoid, the last made first; none
// for a count of 0 or less.
Names mfreshIn(const Names& avoid, std::int32_t count);

// The composition of inner and outer: the outer pairs merged by name with
// the inner pairs (each replacement rewritten by applyOuter(outer, r)), the
// inner pair winning; then only the pairs passing test; ordinary and list
// parts separately, each sorted by name; marker 0. Either may come in the
// order it was written ([0, 2 // z, n]): both are sorted first (of two pairs
// for one name the first counts, as in a lookup), so that a name replaced
// by both gets one pair.
template <class R, class F, class Test>
Substn<R> substnComp(F&& applyOuter, Test&& test, const Substn<R>& inner, const Substn<R>& outer) {
    auto part = [&](const List<std::pair<Name, R>>& in, const List<std::pair<Name, R>>& out) {
        List<std::pair<Name, R>> rewritten = mapsnd([&](const R& r) { return applyOuter(outer, r); }, alnorm(in));
        std::vector<std::pair<Name, R>> kept;
        for (const auto& pr : aloverride(alnorm(out), rewritten))
            if (test(pr)) kept.push_back(pr);
        return List<std::pair<Name, R>>(std::move(kept));
    };
    return Substn<R>{0, part(inner.vsubs, outer.vsubs), part(inner.lsubs, outer.lsubs)};
}

// False exactly for (v, Var v); for predicates, for (v, Obs of Var v).
bool eNonTrivSub(const std::pair<Name, Expr>& pr);
bool prNonTrivSub(const std::pair<Name, Pred>& pr);

// ---- Meta-variable constraints ------------------------------------------------------------

// Whether the pair (w, _) may reach a meta-variable so constrained: a
// condition drops post variables; SCequal/SCsub keep names in the list,
// SCdisj names not in it; no atom keeps everything else.
bool keepSub(const SCSingle& c, const Name& w);
template <class R>
bool keepSub(const SCSingle& c, const std::pair<Name, R>& pr) {
    return keepSub(c, pr.first);
}

// The pairs kept under m's constraint in the table (all when m has none).
ESubstPairList keepFree(const ESubstPairList& pairs, const Name& m, const SCTable& table);
// keepFree with the expression (E) or predicate (P) table; all pairs for
// SCNFtrue and SCNFfalse.
ESubstPairList keepFreeInE(const ESubstPairList& pairs, const Name& m, const SCNF& nf);
ESubstPairList keepFreeInP(const ESubstPairList& pairs, const Name& m, const SCNF& nf);

// ---- (replacement, name) pair filters ----------------------------------------------------

template <class R>
List<std::pair<R, Name>> maskvars(const Names& ns, const List<std::pair<R, Name>>& pairs) {
    std::vector<std::pair<R, Name>> out;
    for (const auto& pr : pairs)
        if (std::find(ns.begin(), ns.end(), pr.second) == ns.end()) out.push_back(pr);
    return List<std::pair<R, Name>>(std::move(out));
}

template <class R>
List<std::pair<R, Name>> onlyvars(const Names& ns, const List<std::pair<R, Name>>& pairs) {
    std::vector<std::pair<R, Name>> out;
    for (const auto& pr : pairs)
        if (std::find(ns.begin(), ns.end(), pr.second) != ns.end()) out.push_back(pr);
    return List<std::pair<R, Name>>(std::move(out));
}

// (each substituted name to its replacement, a list-variable pair winning
// over an ordinary one of the same name and the earlier pair within each
// group; the free-variable sets of the replacements, ordinary pairs first;
// the free predicate meta-variables of the replacements, concatenated).
std::tuple<Trie<Expr>, List<FVSet>, Names> subpre(const MatchContext& mctxt, const ESubst& s);

}  // namespace pel
