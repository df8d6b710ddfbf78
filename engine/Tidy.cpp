/*
 * Rewrites a predicate bottom up, passing the components of each conjunction and disjunction it
 * reaches through a list transform chosen by the spec. The public entries meet in tidyWith, which
 * recurses by form and hands already tidied components to the transforms. A TidySpec becomes a
 * pair of transforms in transformsOf, built from flattening, sorting and duplicate removal. One
 * OpenParts value, computed from the whole predicate or given by the caller, travels unchanged
 * through the recursion and decides which parts must stay untouched. No state outlives a call.
 */
#include "engine/Tidy.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Builders.h"
#include "core/Traversal.h"
#include "core/Utilities.h"
#include "core/Walk.h"
#include "engine/ApplicationParts.h"
#include "engine/Definedness.h"
#include "engine/PredParts.h"
#include "engine/Split.h"

namespace pel {

const char* showTidySpec(TidySpec s) {
    switch (s) {
        case TidySpec::Tflt: return "assoc";
        case TidySpec::Tsrt: return "comm";
        case TidySpec::Trdp: return "comm-idem";
        case TidySpec::Tsf: return "assoc-comm";
        case TidySpec::Tall: return "assoc-comm-idem";
    }
    // Reached only by a value outside the enumerators, such as a bad cast.
    fatal("showTidySpec: not a tidy spec");
}

const char* tidySpecName(TidySpec s) {
    switch (s) {
        case TidySpec::Tflt: return "Tflt";
        case TidySpec::Tsrt: return "Tsrt";
        case TidySpec::Trdp: return "Trdp";
        case TidySpec::Tsf: return "Tsf";
        case TidySpec::Tall: return "Tall";
    }
    fatal("tidySpecName: not a tidy spec");
}

namespace {

// Since acc comes newest first and the result goes out oldest first, acc [y, x] with comps [a]
// gives [x, y, a].
List<Pred> flattenOnto(Pred::Kind unit, Pred::Kind join, const List<Pred>& acc, const List<Pred>& comps) {
    // Held oldest first, so that putting in front is a push_back.
    std::vector<Pred> rev(acc.vec().rbegin(), acc.vec().rend());
    for (const Pred& c : comps) {
        // If only units come in and acc is empty, the result is empty, so mkAnd and mkOr must
        // accept an empty list.
        if (c.kind() == unit) continue;
        if (c.kind() == join) {
            const List<Pred>& qs = join == Pred::kAnd ? c.as<Pred::And>().ps : c.as<Pred::Or>().ps;
            // A join nested inside qs is not opened here. Within tidyWith one level is enough,
            // because the component was itself flattened first.
            rev.insert(rev.end(), qs.vec().rbegin(), qs.vec().rend());
        } else {
            rev.push_back(c);
        }
    }
    return List<Pred>(std::move(rev));
}

Pred tidyWith(const TidyTransforms& tf, const OpenParts& open, const Pred& p);

template <class Q>
Pred tidyQuant(const TidyTransforms& tf, const OpenParts& open, const Q& q) {
    // The qs go through lqnorm whatever the transforms are, so even a sort-only tidying applies
    // it.
    return Q{lqnorm(q.qs), tidyWith(tf, open, q.rng), tidyWith(tf, open, q.body)};
}

// Gives one result per component in the same order; dropping and reordering are left to the
// transform.
[[gnu::noinline]] List<Pred> tidyAll(const TidyTransforms& tf, const OpenParts& open, const List<Pred>& ps) {
    std::vector<Pred> out;
    out.reserve(ps.size());
    for (const Pred& p : ps) out.push_back(tidyWith(tf, open, p));
    return List<Pred>(std::move(out));
}

Pred tidyWith(const TidyTransforms& tf, const OpenParts& open, const Pred& p) {
    auto sub = [&](const Pred& q) { return tidyWith(tf, open, q); };
    auto same = [&](const auto&) { return p; };
    // The last, generic lambda takes each form without a lambda of its own, so a new form that
    // must stay untouched needs its own entry here.
    return byForm(
        p, [&](const Pred::And& x) { return mkAnd(tf.conj(tidyAll(tf, open, x.ps))); },
        [&](const Pred::Or& x) { return mkOr(tf.disj(tidyAll(tf, open, x.ps))); },
        [&](const Pred::Defd& x) {
            // Only a bare variable qualifies; DEFD of a compound expression stays. Children go
            // first, so a TRUE made here is dropped when the enclosing conjunction is flattened.
            return x.e.is<Expr::Var>() && !mayBeUndefined(x.e, open.partial()) ? truePred() : p;
        },
        [&](const Pred::Forall& x) { return tidyQuant(tf, open, x); },
        [&](const Pred::Exists& x) { return tidyQuant(tf, open, x); },
        [&](const Pred::Exists1& x) { return tidyQuant(tf, open, x); },
        // A substitution's body speaks of its replacements: where one may be
        // undefined, DEFD of a variable there is not TRUE, and it stays.
        [&](const Pred::Sub& x) { return undefinedWitnesses(x.sub, open.partial()).empty() ? mapChildren(p, sub) : p; },
        // So do the parts of an application read with variables that may
        // stand for undefined terms (engine/ApplicationParts.h).
        [&](const Pred::Papp& x) -> Pred {
            Pred fn = open.fnOpen(x) ? sub(x.fn) : x.fn;
            Pred arg = open.argOpen(x) ? sub(x.arg) : x.arg;
            // When neither part changed, the original node is returned and stays shared.
            if (fn.sameNode(x.fn) && arg.sameNode(x.arg)) return p;
            return Pred::Papp{std::move(fn), std::move(arg)};
        },
        // Refinements, constructs, predicate substitutions, errors and foci
        // stay as they are.
        [&](const Pred::RfdBy& x) { return same(x); }, [&](const Pred::Lang& x) { return same(x); },
        [&](const Pred::Psub& x) { return same(x); }, [&](const Pred::Perror& x) { return same(x); },
        [&](const Pred::Pfocus& x) { return same(x); },
        // The rest: their predicate parts tidied (expressions stay).
        [&](const auto&) { return mapChildren(p, sub); });
}

}  // namespace

List<Pred> conjFlatten(const List<Pred>& acc, const List<Pred>& comps) {
    return flattenOnto(Pred::kTRUE, Pred::kAnd, acc, comps);
}

List<Pred> disjFlatten(const List<Pred>& acc, const List<Pred>& comps) {
    return flattenOnto(Pred::kFALSE, Pred::kOr, acc, comps);
}

List<Pred> lsort(const List<Pred>& ps) {
    std::vector<Pred> v = ps.toVector();
    // Stability keeps components that compare equal in their incoming order.
    std::stable_sort(v.begin(), v.end(), [](const Pred& a, const Pred& b) { return a < b; });
    return List<Pred>(std::move(v));
}

// The open parts are read from the whole p: taken from a subterm alone, a name bound further out
// would look unbound.
Pred prTidy(const TidyTransforms& tf, const Pred& p) { return tidyWith(tf, ApplicationParts{}.openParts(p), p); }

List<Pred> predConjTidy(bool removeDups, const List<Pred>& ps) {
    // Flattening must precede sorting, so that spliced components are ordered with the rest. With
    // a < b < c, [c, And[a, b], TRUE, a] flattens to [c, b, a, a], sorts to [a, a, b, c] and, with
    // removeDups, ends as [a, b, c].
    List<Pred> s = lsort(conjFlatten({}, ps));
    return removeDups ? removeDupPreds(s) : s;
}

List<Pred> predDisjTidy(bool removeDups, const List<Pred>& ps) {
    // Only FALSE is dropped; a TRUE disjunct is sorted like any other component.
    List<Pred> s = lsort(disjFlatten({}, ps));
    return removeDups ? removeDupPreds(s) : s;
}

namespace {

TidyTransforms transformsOf(TidySpec s) {
    auto flatC = [](const List<Pred>& ps) { return conjFlatten({}, ps); };
    auto flatD = [](const List<Pred>& ps) { return disjFlatten({}, ps); };
    auto srt = [](const List<Pred>& ps) { return lsort(ps); };
    // Sorts too, so removing duplicates also reorders; nested joins and units stay in the list.
    auto rdp = [](const List<Pred>& ps) { return removeDupPreds(lsort(ps)); };
    auto sfC = [](const List<Pred>& ps) { return predConjTidy(false, ps); };
    auto sfD = [](const List<Pred>& ps) { return predDisjTidy(false, ps); };
    auto allC = [](const List<Pred>& ps) { return predConjTidy(true, ps); };
    auto allD = [](const List<Pred>& ps) { return predDisjTidy(true, ps); };
    switch (s) {
        case TidySpec::Tflt: return {flatC, flatD};
        // Sorting ignores the connective, so both slots share one transform; flattening needs a
        // separate one for each.
        case TidySpec::Tsrt: return {srt, srt};
        case TidySpec::Trdp: return {rdp, rdp};
        case TidySpec::Tsf: return {sfC, sfD};
        case TidySpec::Tall: return {allC, allD};
    }
    fatal("tidyPred: not a tidy spec");
}

}  // namespace

std::function<Pred(const Pred&)> tidyPred(TidySpec s) {
    // The transforms are captured by value and reusable, while the open parts are computed anew
    // for each predicate.
    return [tf = transformsOf(s)](const Pred& p) { return prTidy(tf, p); };
}

Pred tidyPred(TidySpec s, const Pred& p) { return prTidy(transformsOf(s), p); }

// Uses the caller's open parts as given, without computing any from p.
Pred tidyPred(TidySpec s, const Pred& p, const OpenParts& open) { return tidyWith(transformsOf(s), open, p); }

Pred predTidy(bool removeDups, const Pred& p) {
    return prTidy(removeDups ? transformsOf(TidySpec::Tall) : transformsOf(TidySpec::Tsf), p);
}

Pred predFlatten(const Pred& p) { return tidyPred(TidySpec::Tflt, p); }
Pred predSort(const Pred& p) { return tidyPred(TidySpec::Tsrt, p); }
Pred predRemDup(const Pred& p) { return tidyPred(TidySpec::Trdp, p); }

}  // namespace pel
