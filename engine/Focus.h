// The focus of a proof: a place inside the goal where the next step applies.
//
//   - sub-part numbering of every predicate and expression form, and the
//     replacement of one numbered sub-part (nth*Replace);
//   - the focus model: Pfocus / Efocus values, their contexts, building,
//     reading, replacing and removing a focus;
//   - the substitution focus (a marker in a Substn plus a focus on the marked
//     replacement) and getPFocus, the focused part read for matching;
//   - the moves: down, up and along paths, through predicates, observations,
//     expressions and substitutions; transformations at the focus or of the
//     whole goal with the focus kept (localPFapp, globalPFapp).
//
// Sub-parts count from 1. A focus path lists the numbers of the ancestor
// entries from the top of the goal down.
//
// Ancestors: a focus value with ancestors is kept in step with them: the
// innermost parent holds, at the focused sub-part, the same focus without
// ancestors (same context and focused part, empty ancestor list); each outer
// parent holds the rebuilt parent inside it. So the outermost parent is the
// whole goal with the focus marked in place, and nothing refers back.
//
// Moves never fail with a message: a downward move gives (moved, value) and
// an upward move gives (number, value), the value unchanged when nothing
// moves. A sub-part number that a form refuses on replacement is a
// programming error (a fatal stop with the refusal text).
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/Datatypes.h"

namespace pel {

using FocusPath = List<std::int32_t>;
using PSubstPairs = List<std::pair<Name, Pred>>;
using ESubstPairs = List<std::pair<Name, Expr>>;

// ---- Sub-part numbering and replacement ----------------------------------------

// The parent with predicate sub-part n replaced by r. Sub, Psub, Not, Univ,
// Pforall, Pexists, Peabs, Ppabs take any n; If counts in written order
// (then, condition, else); Obs is replaced whole; Defd stays as it is.
Pred nthPReplace(std::int32_t n, const Pred& r, const Pred& parent);
// The parent with expression sub-part n replaced by r. Cond counts in written
// order and refuses 2 (its condition); Setc and Seqc replace their term (2).
Expr nthEReplace(std::int32_t n, const Expr& r, const Expr& parent);
List<Pred> nthPListRep(std::int32_t n, const Pred& r, const List<Pred>& ps);
// Only LExpr and LPred elements count; an LExpr takes the expression of an
// observation r and ignores any other r.
List<LElem> nthLEListRep(std::int32_t n, const Pred& r, const List<LElem>& es);
List<Expr> nthEListRep(std::int32_t n, const Expr& r, const List<Expr>& es);

// Texts of a refused replacement:
//   label " -- Cannot replace sub-part " n " in" NL parent NL " by " NL r
//   label " -- Cannot replace sub-part " n "in list of length " len NL " by " NL r
std::string nthRepText(const std::string& label, std::int64_t n, const Pred& r, const Pred& parent);
std::string nthRepText(const std::string& label, std::int64_t n, const Expr& r, const Expr& parent);
std::string nthRepLText(const std::string& label, std::int64_t n, const Pred& r, std::size_t len);
std::string nthRepLText(const std::string& label, std::int64_t n, const Expr& r, std::size_t len);
// Fatal stops with those texts.
[[noreturn]] void nthRepError(const std::string& label, std::int64_t n, const Pred& r, const Pred& parent);
[[noreturn]] void nthRepError(const std::string& label, std::int64_t n, const Expr& r, const Expr& parent);
[[noreturn]] void nthRepLError(const std::string& label, std::int64_t n, const Pred& r, const List<Pred>& xs);
[[noreturn]] void nthRepLError(const std::string& label, std::int64_t n, const Pred& r, const List<LElem>& xs);
[[noreturn]] void nthRepLError(const std::string& label, std::int64_t n, const Expr& r, const List<Expr>& xs);

// LExpr and LPred elements have sub-part numbers; the other kinds do not.
bool isFocussable(const LElem& e);
// The element old with the edited predicate written back, followed by rest.
List<LElem> leReplace(const LElem& old, const Pred& np, const List<LElem>& rest);

// ---- Focus contexts ------------------------------------------------------------

FocusCtxt ctxtPush(const Names& vs, const FocusCtxt& c);  // a level of names in front
FocusCtxt ctxtDn(const FocusCtxt& c);                     // an empty level in front
FocusCtxt ctxtMxd(const FocusCtxt& c);                    // polarity Mxd
FocusCtxt ctxtNeg(const FocusCtxt& c);                    // polarity negated (Mxd stays)

// ---- The focus model ------------------------------------------------------------

// p unchanged when already a Pfocus; else Pfocus(nullCtxt, p, no ancestors).
Pred setPFocus(const Pred& p);
Expr setEFocus(const Expr& e);
// The focused sub-expression; a fatal stop on anything but an Efocus.
Expr getEFocus(const Expr& e);
// Sub-part numbers from the top down; empty without a focus.
FocusPath getPFocusPath(const Pred& p);
FocusPath getEFocusPath(const Expr& e);

// The focus with its focused part replaced, ancestors rebuilt around it.
// Anything without a focus comes back unchanged.
Pred repPFocus(const Pred& np, const Pred& p);
Expr repEFocus(const Expr& ne, const Expr& e);

// The ancestors brought in step with the value v below the innermost entry.
List<PAncestor> propPUp(const Pred& v, const List<PAncestor>& as);
List<EAncestor> propEUp(const Expr& v, const List<EAncestor>& as);

// Builds a focus value with its ancestors in step (see the header comment).
Pred mkPFocus(const FocusCtxt& c, const Pred& q, const List<PAncestor>& as);
Expr mkEFocus(const Expr& x, const List<EAncestor>& as);

// A focus on child, one level below parent (sub-part n), parent being at
// context c; the child's context is f(c).
template <class F>
Pred tiePFocus(std::int32_t n, F&& f, const FocusCtxt& c, const Pred& child, const Pred& parent,
               const List<PAncestor>& as) {
    return mkPFocus(f(c), child, cons(PAncestor{parent, n, c}, as));
}
Expr tieEFocus(std::int32_t n, const Expr& child, const Expr& parent, const List<EAncestor>& as);

// The whole predicate without its top focus (finer foci inside stay).
Pred clearPFocus(const Pred& p);
Expr clearEFocus(const Expr& e);

// Focus below the top (an expression focus inside a focused Obs counts).
bool inDeep(const Pred& p);
bool atTop(const Pred& p);

// Member n of xs, counting from 1; absent for 0, negatives and beyond the end.
template <class T>
std::optional<T> downList(std::int32_t n, const List<T>& xs) {
    if (n < 1 || static_cast<std::size_t>(n) > xs.size()) return std::nullopt;
    return xs[static_cast<std::size_t>(n) - 1];
}

// Pairs numbered i, i+1, ...: pair k gets a focus at its top, the others lose theirs.
PSubstPairs focusOnP(std::int64_t k, std::int64_t i, const PSubstPairs& pairs);
ESubstPairs focusOnE(std::int64_t k, std::int64_t i, const ESubstPairs& pairs);

// ---- Substitution focus -----------------------------------------------------------

// The focus on pair k (ordinary pairs first, then list-variable pairs);
// unchanged for k out of range or already marked.
ESubst setESFocus(std::int32_t k, const ESubst& s);
PSubst setPSFocus(std::int32_t k, const PSubst& s);
// The focused sub-term of the marked replacement (marker from 1 up).
Expr getESFocus(const ESubst& s);
Pred getPSFocus(const PSubst& s);
// Marker 0 and no focus in any replacement, edits kept.
ESubst clearESFocus(const ESubst& s);
PSubst clearPSFocus(const PSubst& s);
// The focused part of the marked replacement replaced by x.
ESubst repSFocus(const Expr& x, const ESubst& s);
// The focused sub-predicate read for matching: an expression focus in an Obs
// narrows it to Obs(t, focused expression); a substitution focus is cleared.
// A fatal stop on a predicate without a focus.
Pred getPFocus(const Pred& p);

// ---- Expression and substitution moves -------------------------------------------

std::pair<bool, Expr> downEFocus(std::int32_t n, const Expr& e);
std::pair<std::int32_t, Expr> upEFocus(const Expr& e);
std::pair<bool, List<Expr>> downES(std::int32_t n, const List<Expr>& es);
// pf is the whole focus, p its focused Sub(body, s), at context ctxt.
std::pair<bool, Pred> downESFocus(const Pred& pf, const Pred& p, const FocusCtxt& ctxt, std::int32_t n,
                                  const List<PAncestor>& as, const ESubst& s, const Pred& body);
std::pair<std::int32_t, Pred> upESFocus(const Pred& pf, const FocusCtxt& ctxt, const List<PAncestor>& as,
                                        const Pred& body, const ESubst& s);
// The second half of upESFocus, once the focused replacement r is picked out.
std::pair<std::int32_t, Pred> upESFocusPrime(const Pred& pf, const FocusCtxt& ctxt, const List<PAncestor>& as,
                                             const Pred& body, const ESubst& s, const Expr& r);
// A Psub is never entered; moving up from one returns to its parent.
std::pair<bool, Pred> downPSFocus(const Pred& pf, const Pred& p, const FocusCtxt& ctxt, std::int32_t n,
                                  const List<PAncestor>& as, const PSubst& s, const Pred& body);
std::pair<std::int32_t, Pred> upPSFocus(const Pred& pf, const FocusCtxt& ctxt, const List<PAncestor>& as,
                                        const Pred& body, const PSubst& s);

// ---- Predicate moves -----------------------------------------------------------------

std::pair<bool, Pred> downPFocus(std::int32_t n, const Pred& f);
// Follows the path down; stops at the last level reached (false).
std::pair<bool, Pred> ddownPFocus(const FocusPath& path, const Pred& f);
std::pair<std::int32_t, Pred> upPFocus(const Pred& f);

// Rebuilds Obs, Defd or TypeOf from a type and an expression.
using ORebuild = Pred (*)(const Pred& focused, const Type& t, const Expr& e);
std::pair<bool, Pred> downOFocus(const Pred& f, const FocusCtxt& cx, std::int32_t n, const List<PAncestor>& as,
                                 ORebuild rebuild, const Pred& focused, const Type& t, const Expr& e);
std::pair<std::int32_t, Pred> upOFocus(const Pred& f, const FocusCtxt& cx, const List<PAncestor>& as,
                                       ORebuild rebuild, const Pred& focused, const Type& t, const Expr& e);

// The n-th focusable element as a predicate (an LExpr e as Obs(Tarb, e)).
std::optional<Pred> downLEList(std::int32_t n, const List<LElem>& es);

// A transformation of predicates.
template <class F>
concept PredTransform = requires(F f, const Pred& p) {
    { f(p) } -> std::convertible_to<Pred>;
};

// f applied at the focus (to the whole of p when p has no focus).
template <PredTransform F>
Pred localPFapp(F&& f, const Pred& p) {
    if (auto* pf = p.get<Pred::Pfocus>()) return mkPFocus(pf->ctx, f(pf->focus), pf->path);
    return f(p);
}

// f applied to the whole goal; the focus is put back along the old path,
// as deep as the transformed goal allows.
template <PredTransform F>
Pred globalPFapp(F&& f, const Pred& p) {
    if (!p.is<Pred::Pfocus>()) return f(p);
    FocusPath path = getPFocusPath(p);
    Pred whole = f(clearPFocus(p));
    return ddownPFocus(path, setPFocus(whole)).second;
}

}  // namespace pel
