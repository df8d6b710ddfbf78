/*
 * Takes a predicate apart at its negations, conjunctions and disjunctions into lists of literal
 * lists, then builds a sorted, simplified predicate from those lists. dnf and cnf share one
 * recursion, normLists, which differs only in the junction it is given; childLists joins the
 * results for the operands, either end to end or as a product. A result above the size bound
 * travels up as nullopt through every level, and dnf and cnf then return their argument. Otherwise
 * formOf builds the inner lists first and the outer one from them. pushPF is a separate walk that
 * keeps the And/Or shape.
 */
#include "theories/Normalise.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Builders.h"
#include "core/Utilities.h"
#include "core/Walk.h"
#include "engine/Split.h"

namespace pel {

namespace {

// Inner lists plus literals.
std::int64_t sizeOf(const Alternatives& alts) {
    std::int64_t n = static_cast<std::int64_t>(alts.size());
    for (const List<Pred>& a : alts) n += static_cast<std::int64_t>(a.size());
    return n;
}

// The size of a child is added and tested before its lists are copied, so a result above the bound
// is given up without copying the child that passes it.
std::optional<Alternatives> concatAll(const List<Alternatives>& children) {
    std::vector<List<Pred>> out;
    std::int64_t size = 0;
    for (const Alternatives& a : children) {
        size += sizeOf(a);
        if (size > kMaxNormalFormSize) return std::nullopt;
        out.insert(out.end(), a.begin(), a.end());
    }
    return Alternatives(std::move(out));
}

// Negates the literals and leaves the list structure alone. This is right because the caller
// computed alts in the dual reading: for dnf of Not(And[P, Q]) the conjunctive lists are [[P],
// [Q]], and the result [[Not P], [Not Q]] is read as a disjunction of conjunctions.
Alternatives mapPnot(const Alternatives& alts) {
    std::vector<List<Pred>> out;
    out.reserve(alts.size());
    for (const List<Pred>& a : alts) {
        std::vector<Pred> inner;
        inner.reserve(a.size());
        for (const Pred& p : a) inner.push_back(pnot(p));
        out.emplace_back(std::move(inner));
    }
    return Alternatives(std::move(out));
}

// The alternatives of p read as `outer` of `inner`s: dnf is (Disj, Conj).
std::optional<Alternatives> normLists(Junction outer, const Pred& p);

// Stops at the first child above the bound. With no operands, concatenation gives no lists and the
// product gives one empty list, so in the disjunctive reading Or[] ends as FALSE and And[] as
// TRUE.
[[gnu::noinline]] std::optional<Alternatives> childLists(Junction outer, const List<Pred>& ps, bool product) {
    std::vector<Alternatives> kids;
    kids.reserve(ps.size());
    for (const Pred& q : ps) {
        std::optional<Alternatives> a = normLists(outer, q);
        if (!a) return std::nullopt;
        kids.push_back(std::move(*a));
    }
    List<Alternatives> children(std::move(kids));
    return product ? distrlist(children) : concatAll(children);
}

std::optional<Alternatives> normLists(Junction outer, const Pred& p) {
    const Junction dual = outer == Junction::Disj ? Junction::Conj : Junction::Disj;
    using Result = std::optional<Alternatives>;
    // A negation, conjunction or disjunction is taken apart; every other
    // form is a literal.
    return byForm(
        p,
        [&](const Pred::Not& n) -> Result {
            Result a = normLists(dual, n.p);
            if (!a) return a;
            return mapPnot(*a);
        },
        [&](const Pred::And& a) -> Result { return childLists(outer, a.ps, outer == Junction::Disj); },
        [&](const Pred::Or& o) -> Result { return childLists(outer, o.ps, outer == Junction::Conj); },
        [&](const auto&) -> Result { return Alternatives{List<Pred>{p}}; });
}

// Steps through every combination of one index per list, the last index
// varying fastest; calls visit with the chosen indexes.
template <class Visit>
void odometer(const std::vector<std::size_t>& sizes, Visit&& visit) {
    // One empty list means there is no combination at all; without this test the first visit would
    // carry index 0 into it.
    for (std::size_t n : sizes)
        if (n == 0) return;
    std::vector<std::size_t> ix(sizes.size(), 0);
    while (true) {
        visit(ix);
        std::size_t k = sizes.size();
        while (k > 0) {
            --k;
            // Counts like a clock: for sizes 2 and 3 the indexes run 00, 01, 02, 10, 11, 12. A
            // full position returns to 0 and carries to its left neighbour, and a carry out of
            // position 0 ends the walk.
            if (++ix[k] < sizes[k]) break;
            ix[k] = 0;
            if (k == 0) return;
        }
        // With no lists the inner loop has no position to advance, so the single visit with an
        // empty index vector must end here or the loop would not stop.
        if (sizes.empty()) return;
    }
}

}  // namespace

Pred pnot(const Pred& p) {
    if (const auto* n = p.get<Pred::Not>()) return n->p;
    return Pred::Not{p};
}

// Applies no size bound, unlike distrlist: three lists of 10 elements give 1000 combinations.
Alternatives distribute(const Alternatives& alts) {
    std::vector<std::size_t> sizes;
    for (const List<Pred>& a : alts) sizes.push_back(a.size());
    std::vector<List<Pred>> out;
    odometer(sizes, [&](const std::vector<std::size_t>& ix) {
        std::vector<Pred> combo;
        combo.reserve(ix.size());
        for (std::size_t k = 0; k < ix.size(); ++k) combo.push_back(alts[k][ix[k]]);
        out.emplace_back(std::move(combo));
    });
    return Alternatives(std::move(out));
}

std::optional<Alternatives> distrlist(const List<Alternatives>& children) {
    // Size of the product, child by child, before anything is built.
    std::int64_t combos = 1, literals = 0;
    std::vector<std::size_t> sizes;
    for (const Alternatives& a : children) {
        const auto n = static_cast<std::int64_t>(a.size());
        // An empty child reached within the bound makes the whole product empty, so later children
        // need no counting.
        if (n == 0) return Alternatives{};
        const std::int64_t lits = sizeOf(a) - n;
        // Each earlier combination is repeated n times, and each literal of this child appears in
        // combos combinations, so combos must still hold its old value here. For [[P], [Q]] and
        // then [[R, S]]: 2 literals and 2 combinations become 2*1 + 2*2 = 6 literals and 2
        // combinations, size 8.
        literals = literals * n + lits * combos;
        combos *= n;
        // Testing after every child means the next multiplication starts from totals no larger
        // than the bound.
        if (combos + literals > kMaxNormalFormSize) return std::nullopt;
        sizes.push_back(a.size());
    }
    std::vector<List<Pred>> out;
    out.reserve(static_cast<std::size_t>(combos));
    odometer(sizes, [&](const std::vector<std::size_t>& ix) {
        std::vector<Pred> combo;
        for (std::size_t k = 0; k < ix.size(); ++k) {
            const List<Pred>& part = children[k][ix[k]];
            combo.insert(combo.end(), part.begin(), part.end());
        }
        out.emplace_back(std::move(combo));
    });
    return Alternatives(std::move(out));
}

List<Pred> distrpair(const Pred& x, const List<Pred>& combo) { return cons(x, combo); }

Alternatives listpairs(const List<Pred>& xs, const Alternatives& combos) {
    std::vector<List<Pred>> out;
    out.reserve(xs.size() * combos.size());
    for (const Pred& x : xs)
        for (const List<Pred>& c : combos) out.push_back(distrpair(x, c));
    return Alternatives(std::move(out));
}

std::optional<Alternatives> dnfLists(const Pred& p) { return normLists(Junction::Disj, p); }
std::optional<Alternatives> cnfLists(const Pred& p) { return normLists(Junction::Conj, p); }

std::optional<List<Pred>> cleanList(Junction j, const List<Pred>& ps) {
    const Pred::Kind unit = j == Junction::Conj ? Pred::kTRUE : Pred::kFALSE;
    const Pred::Kind zero = j == Junction::Conj ? Pred::kFALSE : Pred::kTRUE;
    std::vector<Pred> out;
    out.reserve(ps.size());
    // Order and repeats are kept. For a conjunction [P, TRUE, Q] gives [P, Q], [P, FALSE] gives
    // nullopt, and [TRUE] gives an empty list, which listToPred turns back into TRUE.
    for (const Pred& p : ps) {
        if (p.kind() == zero) return std::nullopt;
        if (p.kind() != unit) out.push_back(p);
    }
    return List<Pred>(std::move(out));
}

Pred listToPred(Junction j, const List<Pred>& ps) {
    if (ps.empty()) return j == Junction::Conj ? truePred() : falsePred();
    if (ps.size() == 1) return ps.front();
    std::vector<Pred> v = ps.toVector();
    std::stable_sort(v.begin(), v.end(), [](const Pred& a, const Pred& b) { return a < b; });
    const List<Pred> sorted = removeDupPreds(List<Pred>(std::move(v)));
    return j == Junction::Conj ? mkAnd(sorted) : mkOr(sorted);
}

Pred andList(const List<Pred>& ps) {
    std::optional<List<Pred>> c = cleanList(Junction::Conj, ps);
    return c ? listToPred(Junction::Conj, *c) : falsePred();
}

Pred orList(const List<Pred>& ps) {
    std::optional<List<Pred>> c = cleanList(Junction::Disj, ps);
    return c ? listToPred(Junction::Disj, *c) : truePred();
}

namespace {

Pred formOf(Junction outer, const Alternatives& alts) {
    const Junction inner = outer == Junction::Disj ? Junction::Conj : Junction::Disj;
    std::vector<Pred> parts;
    parts.reserve(alts.size());
    // Inner results are simplified before the outer list sees them: in the disjunctive reading
    // [[P, FALSE], [Q]] becomes FALSE and Q, and orList then drops the FALSE and returns Q.
    for (const List<Pred>& a : alts) parts.push_back(inner == Junction::Conj ? andList(a) : orList(a));
    List<Pred> ps(std::move(parts));
    return outer == Junction::Disj ? orList(ps) : andList(ps);
}

}  // namespace

Pred dnfPred(const Alternatives& alts) { return formOf(Junction::Disj, alts); }
Pred cnfPred(const Alternatives& alts) { return formOf(Junction::Conj, alts); }

Pred dnf(const Pred& p) {
    std::optional<Alternatives> a = dnfLists(p);
    return a ? dnfPred(*a) : p;
}

Pred cnf(const Pred& p) {
    std::optional<Alternatives> a = cnfLists(p);
    return a ? cnfPred(*a) : p;
}

// A negation is handed to f whole, and And and Or are rebuilt as they were, without sorting,
// simplifying or swapping. So pushNot of And[P, Not(Q)] is And[Not(P), Q], which is not the
// negation of the whole predicate.
Pred pushPF(FnRef<Pred(const Pred&)> f, const Pred& p) {
    auto all = [&](const List<Pred>& ps) {
        std::vector<Pred> out;
        out.reserve(ps.size());
        for (const Pred& q : ps) out.push_back(pushPF(f, q));
        return List<Pred>(std::move(out));
    };
    if (const auto* a = p.get<Pred::And>()) return Pred::And{all(a->ps)};
    if (const auto* o = p.get<Pred::Or>()) return Pred::Or{all(o->ps)};
    return f(p);
}

Pred pushNot(const Pred& p) { return pushPF(pnot, p); }

}  // namespace pel
