/*
 * Splits conjunctions, disjunctions and quantifiers in two, either by chosen positions or by a
 * test, and supplies small predicate helpers. The chosen part comes first, or becomes the outer
 * quantifier, and the remainder follows or is nested inside. The junction splits group each half
 * with mkAnd or mkOr unless it has a single member. predIsTrue and predIsFalse are also what the
 * simplifier uses to recognise constants.
 */
#include "engine/Split.h"

#include "core/Builders.h"
#include "core/Walk.h"

namespace pel {

const List<PredDefn>& manipErrPreds() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const List<PredDefn> defs{mrkPDef(mrkFreeCaptureNYI), mrkPDef(mrkPredOSubFocus),
                                     mrkPDef(mrkExprPSubPfocus), mrkPDef(mrkCannotExpandPfocus),
                                     mrkPDef(mrkAlphaSubstNYI)};
    return defs;
}

// Positions count from 1, run on from the ordinary to the list variables, and must be ascending
// without repeats. Positions [1, 3] on vars [x, y] and lvars [xs] choose x and xs and leave y.
std::pair<QVars, QVars> qvarsIxSplit(const Positions& ps, const QVars& qs) {
    std::vector<Name> chosenO, otherO, chosenL, otherL;
    std::size_t k = 0;
    std::int64_t pos = 0;
    // One step of the walk of indicesSplit.
    auto step = [&](const Name& v, std::vector<Name>& chosen, std::vector<Name>& other) {
        ++pos;
        if (k == ps.size() || pos < ps[k]) {
            other.push_back(v);
        } else if (pos == ps[k]) {
            chosen.push_back(v);
            ++k;
        } else {
            // The position was already passed, as with 0 or a repeat; it is used up and the
            // current name is not chosen.
            other.push_back(v);
            ++k;
        }
    };
    for (std::size_t j = 0; j < qs.vars.size(); ++j) {
        // With no positions left, the remaining ordinary variables and all list variables belong
        // to the second part.
        if (k == ps.size()) {
            otherO.insert(otherO.end(), qs.vars.begin() + static_cast<std::ptrdiff_t>(j), qs.vars.end());
            return {qvars(Names(std::move(chosenO))), QVars{Names(std::move(otherO)), qs.lvars}};
        }
        step(qs.vars[j], chosenO, otherO);
    }
    // pos and k carry over from the loop above, which makes the numbering continue.
    for (const Name& l : qs.lvars) step(l, chosenL, otherL);
    return {QVars{Names(std::move(chosenO)), Names(std::move(chosenL))},
            QVars{Names(std::move(otherO)), Names(std::move(otherL))}};
}

namespace {

Pred group(Pred (*mk)(const List<Pred>&), const List<Pred>& xs) { return xs.size() == 1 ? xs.front() : mk(xs); }

template <class Node>
Pred splitJunction(const Positions& ps, const List<Pred>& xs, Pred (*mk)(const List<Pred>&)) {
    auto [c, r] = indicesSplit(ps, xs);
    // When one side is empty the junction keeps a flat list, with no empty group. Otherwise
    // position 2 of And[a, b, c] gives And[b, And[a, c]].
    if (r.empty()) return Node{c};
    if (c.empty()) return Node{r};
    return Node{List<Pred>{group(mk, c), group(mk, r)}};
}

template <class Node>
Pred splitQuant(const Positions& ps, const Node& n) {
    auto [c, r] = qvarsIxSplit(ps, n.qs);
    // The range may mention variables bound only by the inner quantifier, so it stays there and
    // the outer range is TRUE: forall x, y | r @ p at position 1 gives forall x @ (forall y | r @
    // p). If all or none are chosen, one of the two binds nothing.
    return Node{c, truePred(), Pred(Node{r, n.rng, n.body})};
}

template <class Node>
Pred splitPQuant(const Positions& ps, const Node& n) {
    auto [c, r] = indicesSplit(ps, n.pvs);
    return Node{c, Pred(Node{r, n.body})};
}

}  // namespace

Pred indicesSplitPred(const Positions& ps, const Pred& p) {
    // The junctions and Forall, Exists, Pforall, Pexists split; every other
    // form is kept.
    return byForm(
        p, [&](const Pred::And& x) { return splitJunction<Pred::And>(ps, x.ps, mkAnd); },
        [&](const Pred::Or& x) { return splitJunction<Pred::Or>(ps, x.ps, mkOr); },
        [&](const Pred::Forall& x) { return splitQuant(ps, x); },
        [&](const Pred::Exists& x) { return splitQuant(ps, x); },
        [&](const Pred::Pforall& x) { return splitPQuant(ps, x); },
        [&](const Pred::Pexists& x) { return splitPQuant(ps, x); },
        [&](const auto&) { return p; });
}

List<Pred> joinsplit(const std::function<Pred(const List<Pred>&)>& mk, const List<Pred>& xs,
                     const List<Pred>& ys) {
    // With one side empty the other comes back ungrouped: [] and [a, b] give [a, b], while [a, b]
    // and [c] give [mk[a, b], c].
    if (xs.empty()) return ys;
    if (ys.empty()) return xs;
    auto grp = [&](const List<Pred>& g) { return g.size() == 1 ? g.front() : mk(g); };
    return List<Pred>{grp(xs), grp(ys)};
}

namespace {

Pred splitBy(const std::function<bool(const Pred&)>& test, const List<Pred>& ps,
             Pred (*mk)(const List<Pred>&)) {
    std::vector<Pred> yes, no;
    for (const Pred& q : ps) (test(q) ? yes : no).push_back(q);
    // A test that does not separate the components leaves them in one ungrouped junction.
    // Otherwise both halves keep their original order.
    if (yes.empty() || no.empty()) return mk(ps);
    return mk(List<Pred>{group(mk, List<Pred>(std::move(yes))), group(mk, List<Pred>(std::move(no)))});
}

}  // namespace

Pred splitPred(const std::function<bool(const Pred&)>& test, const Pred& p) {
    if (const auto* a = p.get<Pred::And>()) return splitBy(test, a->ps, mkAnd);
    if (const auto* o = p.get<Pred::Or>()) return splitBy(test, o->ps, mkOr);
    return p;
}

Pred assertDefined(const Pred& p) {
    // The definedness condition takes the observation's own type and expression. The result is an
    // And, so a second application changes nothing.
    if (const auto* o = p.get<Pred::Obs>()) return Pred::And{List<Pred>{p, Pred::Defd{o->ty, o->e}}};
    return p;
}

List<Pred> remPred(const std::function<bool(const Pred&)>& test, const List<Pred>& ps) {
    std::vector<Pred> out;
    for (const Pred& q : ps)
        if (!test(q)) out.push_back(q);
    return List<Pred>(std::move(out));
}

// Looks at the top node only; a conjunction of TRUEs is not recognised.
bool predIsTrue(const Pred& p) {
    if (p.kind() == Pred::kTRUE) return true;
    const auto* o = p.get<Pred::Obs>();
    return o && o->e.kind() == Expr::kT;
}

bool predIsFalse(const Pred& p) {
    if (p.kind() == Pred::kFALSE) return true;
    const auto* o = p.get<Pred::Obs>();
    return o && o->e.kind() == Expr::kF;
}

List<std::pair<Name, Name>> alwres(const Names& ns, const List<std::pair<Name, Name>>& pairs) {
    auto member = [&](const Name& n) {
        for (const Name& m : ns)
            if (m == n) return true;
        return false;
    };
    std::vector<std::pair<Name, Name>> out;
    for (const auto& pr : pairs)
        if (member(pr.first) || member(pr.second)) out.push_back(pr);
    return List<std::pair<Name, Name>>(std::move(out));
}

}  // namespace pel
