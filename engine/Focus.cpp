/*
 * Keeps a position inside a predicate or expression and moves it without losing the term around
 * it. A focus is the focused part with its ancestors, nearest first: a move down pushes the parent
 * it leaves, and a move up writes the part back into that parent. Inside an observation or a
 * substitution the position can be refined by an expression focus held within the focused
 * predicate, and moves then act on that one first. Downward predicate moves work on FocusParts,
 * from which focusValue builds the focus with its ancestors in step. A refused single move reports
 * false and returns its input.
 */
#include "engine/Focus.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Builders.h"
#include "core/Utilities.h"
#include "core/Walk.h"
#include "engine/ApplicationParts.h"
#include "engine/Definedness.h"
#include "engine/FreeVars.h"
#include "syntax/Print.h"

namespace pel {

// ---- Focus contexts --------------------------------------------------------------------

FocusCtxt ctxtPush(const Names& vs, const FocusCtxt& c) { return FocusCtxt{c.pol, cons(vs, c.bound)}; }
// Going down without binding still pushes an empty level, so bound gains one entry for each step
// to a sub-predicate, whether or not the step passes a binder.
FocusCtxt ctxtDn(const FocusCtxt& c) { return FocusCtxt{c.pol, cons(Names{}, c.bound)}; }
// No level is pushed here, because entering an expression or a replacement leaves the predicate
// path as it is. Steps to a sub-predicate use mxdDn, which adds the level.
FocusCtxt ctxtMxd(const FocusCtxt& c) { return FocusCtxt{Polarity::Mxd, c.bound}; }
FocusCtxt ctxtNeg(const FocusCtxt& c) { return FocusCtxt{polneg(c.pol), c.bound}; }

// ---- The focus model ---------------------------------------------------------------------

Pred setPFocus(const Pred& p) {
    // An existing focus keeps its context and path; wrapping it again would nest one focus in
    // another.
    if (p.is<Pred::Pfocus>()) return p;
    return Pred::Pfocus{nullCtxt, p, {}};
}

Expr setEFocus(const Expr& e) {
    if (e.is<Expr::Efocus>()) return e;
    return Expr::Efocus{e, {}};
}

Expr getEFocus(const Expr& e) {
    if (auto* f = e.get<Expr::Efocus>()) return f->focus;
    fatal("getEFocus: not an expression focus");
}

namespace {

// The numbers of the entries, outermost first.
template <class Anc>
FocusPath pathOf(const ConsList<Anc>& as) {
    std::vector<std::int32_t> path(as.size());
    // The entries are stored nearest parent first and the path is wanted outermost first, so it is
    // filled from the back: entries numbered 2 (nearest) and 1 give the path 1, 2.
    auto out = path.rbegin();
    for (const Anc& a : as) *out++ = a.index;
    return FocusPath(std::move(path));
}

// The entries in step with v: each parent rebuilt around the value below it.
PAncestor withParent(const PAncestor& a, Pred p) { return PAncestor{std::move(p), a.index, a.ctx}; }
EAncestor withParent(const EAncestor& a, Expr p) { return EAncestor{std::move(p), a.index}; }
Pred replaceSub(const PAncestor& a, const Pred& v) { return nthPReplace(a.index, v, a.parent); }
Expr replaceSub(const EAncestor& a, const Expr& v) { return nthEReplace(a.index, v, a.parent); }

template <class Anc, class V>
ConsList<Anc> inStep(const V& v, const ConsList<Anc>& as) {
    if (as.empty()) return as;
    V cur = v;
    auto entry = as.begin();
    return ConsList<Anc>::generate(as.size(), [&](std::size_t) {
        cur = replaceSub(*entry, cur);
        return withParent(*entry++, cur);
    });
}

}  // namespace

FocusPath getPFocusPath(const Pred& p) {
    auto* f = p.get<Pred::Pfocus>();
    return f ? pathOf(f->path) : FocusPath{};
}

FocusPath getEFocusPath(const Expr& e) {
    auto* f = e.get<Expr::Efocus>();
    return f ? pathOf(f->path) : FocusPath{};
}

PAncestors propPUp(const Pred& v, const PAncestors& as) { return inStep(v, as); }
EAncestors propEUp(const Expr& v, const EAncestors& as) { return inStep(v, as); }

Pred mkPFocus(const FocusCtxt& c, const Pred& q, const PAncestors& as) {
    if (as.empty()) return Pred::Pfocus{c, q, {}};
    // The ancestors are rebuilt around a focus on q with an empty path, not around the bare q, so
    // the enclosing terms show where the focus lies.
    return Pred::Pfocus{c, q, propPUp(Pred::Pfocus{c, q, {}}, as)};
}

Expr mkEFocus(const Expr& x, const EAncestors& as) {
    if (as.empty()) return Expr::Efocus{x, {}};
    return Expr::Efocus{x, propEUp(Expr::Efocus{x, {}}, as)};
}

// The parent becomes the nearest ancestor and its sub-part n is overwritten by the focused child,
// so child need not be what parent held there before.
Expr tieEFocus(std::int32_t n, const Expr& child, const Expr& parent, const EAncestors& as) {
    return mkEFocus(child, cons(EAncestor{parent, n}, as));
}

// Context and path stay, but the ancestors have to be rebuilt, since they would otherwise go on
// showing the old part. Without a focus in p the new part np is not used and p comes back.
Pred repPFocus(const Pred& np, const Pred& p) {
    auto* f = p.get<Pred::Pfocus>();
    if (!f) return p;
    return mkPFocus(f->ctx, np, f->path);
}

Expr repEFocus(const Expr& ne, const Expr& e) {
    auto* f = e.get<Expr::Efocus>();
    if (!f) return e;
    return mkEFocus(ne, f->path);
}

namespace {

// The whole predicate (expression) below a top focus, with the foci of its
// parent written back but any finer focus left in place.
Pred unfocusTopP(const Pred::Pfocus& f) {
    // Sub-part a.index of each parent is overwritten on the way out. The focus marks that mkPFocus
    // left there vanish with it, and ancestors that are out of step still give the right term.
    Pred cur = f.focus;
    for (const PAncestor& a : f.path) cur = nthPReplace(a.index, cur, a.parent);
    return cur;
}

template <class R>
Substn<R> unmarked(const Substn<R>& s) {
    return Substn<R>{0, s.vsubs, s.lsubs};
}

// Every focus form taken out and every substitution's focus marker set to
// 0; a term without any comes back as the same node.
struct StripFoci {
    // A focus is first written back into its whole term and the walk then starts again on that
    // term, because the focused part and its surroundings may hold further foci.
    Pred operator()(const Pred& p) const {
        return byForm(
            p, [&](const Pred::Pfocus& f) { return (*this)(unfocusTopP(f)); },
            [&](const Pred::Sub&) -> Pred {
                // The children go first, so the replacements have lost their expression foci by
                // the time the marker is cleared. mapChildren must keep the form of the node for
                // the cast on the next line to hold.
                const Pred q = mapChildren(p, *this);
                const auto& s = q.as<Pred::Sub>();
                return s.sub.focus == 0 ? q : Pred(Pred::Sub{s.p, unmarked(s.sub)});
            },
            [&](const Pred::Psub&) -> Pred {
                const Pred q = mapChildren(p, *this);
                const auto& s = q.as<Pred::Psub>();
                return s.sub.focus == 0 ? q : Pred(Pred::Psub{s.p, unmarked(s.sub)});
            },
            [&](const auto&) { return mapChildren(p, *this); });
    }
    Expr operator()(const Expr& e) const {
        return byForm(
            e, [&](const Expr::Efocus& f) { return (*this)(unfocusTopE(f)); },
            [&](const Expr::Esub&) -> Expr {
                const Expr q = mapChildren(e, *this);
                const auto& s = q.as<Expr::Esub>();
                return s.sub.focus == 0 ? q : Expr(Expr::Esub{s.e, unmarked(s.sub)});
            },
            [&](const auto&) { return mapChildren(e, *this); });
    }
};

}  // namespace

Pred clearPFocus(const Pred& p) { return StripFoci{}(p); }

// Unlike clearPFocus, this opens a focus at the root of e and does not search below it.
Expr clearEFocus(const Expr& e) {
    auto* f = e.get<Expr::Efocus>();
    if (!f) return e;
    return unfocusTopE(*f);
}

namespace {

bool obsHoldsEFocus(const Pred& q) {
    auto* o = q.get<Pred::Obs>();
    return o && o->e.is<Expr::Efocus>();
}

}  // namespace

// This and atTop are both false when p holds no predicate focus, so neither can stand for the
// negation of the other.
bool inDeep(const Pred& p) {
    auto* f = p.get<Pred::Pfocus>();
    if (!f) return false;
    return !f->path.empty() || obsHoldsEFocus(f->focus);
}

bool atTop(const Pred& p) {
    auto* f = p.get<Pred::Pfocus>();
    if (!f) return false;
    return f->path.empty() && !obsHoldsEFocus(f->focus);
}

namespace {

// The pairs are numbered from i; pair k gets the focus and the others lose theirs. After two
// ordinary pairs the second list counts from i = 3, so k = 4 picks its second pair. A k that meets
// no number, such as 0 with i = 1, clears the whole list.
template <class R, class SetF, class ClearF>
List<std::pair<Name, R>> focusOn(std::int64_t k, std::int64_t i, const List<std::pair<Name, R>>& pairs, SetF set,
                                 ClearF clear) {
    std::vector<std::pair<Name, R>> out;
    out.reserve(pairs.size());
    bool changed = false;
    std::int64_t j = i;
    for (const auto& [name, r] : pairs) {
        R nr = j == k ? set(r) : clear(r);
        changed = changed || !nr.sameNode(r);
        out.emplace_back(name, std::move(nr));
        ++j;
    }
    // If no replacement became a new node the old list is returned, so that unchanged terms go on
    // sharing it.
    if (!changed) return pairs;
    return List<std::pair<Name, R>>(std::move(out));
}

}  // namespace

PSubstPairs focusOnP(std::int64_t k, std::int64_t i, const PSubstPairs& pairs) {
    return focusOn(k, i, pairs, setPFocus, clearPFocus);
}

ESubstPairs focusOnE(std::int64_t k, std::int64_t i, const ESubstPairs& pairs) {
    return focusOn(k, i, pairs, setEFocus, clearEFocus);
}

// ---- Substitution focus ---------------------------------------------------------------

namespace {

template <class R, class FocusOn>
Substn<R> setSFocus(std::int32_t k, const Substn<R>& s, FocusOn focusOnF) {
    const auto a = static_cast<std::int64_t>(s.vsubs.size());
    const auto b = static_cast<std::int64_t>(s.lsubs.size());
    // Numbers outside the pairs and the number already marked change nothing. With a = 2 and b =
    // 1, k = 3 lies past a and is looked up in lsubs, whose first pair has the number a + 1 = 3.
    if (k < 1 || k == s.focus) return s;
    if (k <= a) return Substn<R>{k, focusOnF(k, 1, s.vsubs), s.lsubs};
    if (k <= a + b) return Substn<R>{k, s.vsubs, focusOnF(k, a + 1, s.lsubs)};
    return s;
}

// The replacement of pair m (ordinary pairs first), or null when m names none.
template <class R>
const R* markedReplacement(std::int64_t m, const Substn<R>& s) {
    const auto a = static_cast<std::int64_t>(s.vsubs.size());
    const auto b = static_cast<std::int64_t>(s.lsubs.size());
    // Marker 0, which stands for no focused replacement, ends here as null. Otherwise the pointer
    // leads into s and is good only as long as s is: with a = 2, m = 3 gives lsubs[0].
    if (m < 1 || m > a + b) return nullptr;
    if (m <= a) return &s.vsubs[static_cast<std::size_t>(m - 1)].second;
    return &s.lsubs[static_cast<std::size_t>(m - a - 1)].second;
}

// s with the replacement of pair m (in range) changed to r.
template <class R>
Substn<R> withReplacement(std::int64_t m, const R& r, const Substn<R>& s) {
    const auto a = static_cast<std::int64_t>(s.vsubs.size());
    // The name of the pair and the marker are kept. m is not checked here, so a caller must know
    // that it names a pair, for instance because markedReplacement gave a result.
    auto put = [&](const List<std::pair<Name, R>>& ps, std::size_t i) {
        return replaceAt(ps, i, std::pair<Name, R>{ps[i].first, r});
    };
    if (m <= a) return Substn<R>{s.focus, put(s.vsubs, static_cast<std::size_t>(m - 1)), s.lsubs};
    return Substn<R>{s.focus, s.vsubs, put(s.lsubs, static_cast<std::size_t>(m - a - 1))};
}

}  // namespace

ESubst setESFocus(std::int32_t k, const ESubst& s) { return setSFocus(k, s, focusOnE); }
PSubst setPSFocus(std::int32_t k, const PSubst& s) { return setSFocus(k, s, focusOnP); }

Expr getESFocus(const ESubst& s) {
    const Expr* r = markedReplacement(s.focus, s);
    // Marker 0 stops here. A marked replacement that holds no expression focus stops one step
    // later, in getEFocus.
    if (!r) fatal("getESFocus: no replacement holds the focus");
    return getEFocus(*r);
}

Pred getPSFocus(const PSubst& s) {
    const Pred* r = markedReplacement(s.focus, s);
    if (!r) fatal("getPSFocus: no replacement holds the focus");
    return getPFocus(*r);
}

ESubst clearESFocus(const ESubst& s) {
    if (s.focus == 0) return s;
    // No pair has the number 0, so k = 0 clears the replacements of both lists. A marker of 0 is
    // taken as proof that there is nothing to clear, and the pairs are then not looked at.
    return ESubst{0, focusOnE(0, 1, s.vsubs), focusOnE(0, 1, s.lsubs)};
}

PSubst clearPSFocus(const PSubst& s) {
    if (s.focus == 0) return s;
    return PSubst{0, focusOnP(0, 1, s.vsubs), focusOnP(0, 1, s.lsubs)};
}

ESubst repSFocus(const Expr& x, const ESubst& s) {
    const Expr* r = markedReplacement(s.focus, s);
    if (!r) return s;
    // Going through repEFocus puts x in place of the focused sub-expression alone and keeps the
    // rest of the replacement around it.
    return withReplacement(s.focus, repEFocus(x, *r), s);
}

namespace {

// The focused part q as laws see it, before any other focus is taken out.
Pred narrowedPart(const Pred& q) {
    return byForm(
        q,
        [&](const Pred::Obs& o) -> Pred {
            // For an observation of x + 1 with the focus on 1, laws see an observation of 1. The
            // type o.ty is carried over from the whole.
            if (auto* ef = o.e.get<Expr::Efocus>()) return Pred::Obs{o.ty, ef->focus};
            return q;
        },
        [&](const Pred::Sub& s) -> Pred { return Pred::Sub{s.p, clearESFocus(s.sub)}; },
        [&](const Pred::Psub& s) -> Pred { return Pred::Psub{s.p, clearPSFocus(s.sub)}; },
        [&](const auto&) -> Pred { return q; });
}

}  // namespace

Pred getPFocus(const Pred& p) {
    auto* f = p.get<Pred::Pfocus>();
    if (!f) fatal("getPFocus: not a predicate focus");
    // The order matters: clearPFocus writes a finer focus back into its whole expression, after
    // which the focused sub-expression could no longer be told apart.
    return clearPFocus(narrowedPart(f->focus));
}

Names pvarsBoundAtFocus(const Pred& p) {
    auto* f = p.get<Pred::Pfocus>();
    if (!f) return Names{};
    std::vector<Name> out;
    // Just the ancestors are searched. A binder that is itself the focused part binds inside that
    // part and does not count.
    for (const PAncestor& a : f->path) {
        const Pred& q = a.parent;
        auto add = [&](const Names& ns) { out.insert(out.end(), ns.begin(), ns.end()); };
        if (const auto* x = q.get<Pred::Pforall>()) add(x->pvs);
        else if (const auto* y = q.get<Pred::Pexists>()) add(y->pvs);
        else if (const auto* z = q.get<Pred::Psetc>()) add(z->pvs);
        else if (const auto* w = q.get<Pred::Ppabs>()) out.push_back(w->var);
    }
    // pvarCapturedAtFocus searches this list by bisection, which needs it ascending.
    return lnorm(Names(std::move(out)));
}

std::optional<Name> pvarCapturedAtFocus(const Pred& p, const Pred& before, const Pred& after) {
    const Names bound = pvarsBoundAtFocus(p);
    if (bound.empty()) return std::nullopt;
    // Both bisections need the free variables in ascending order, here and in the loop's test on
    // bound.
    const Names was = predFreePVars(before);
    for (const Name& n : predFreePVars(after))
        if (std::binary_search(bound.begin(), bound.end(), n) && !std::binary_search(was.begin(), was.end(), n))
            return n;
    return std::nullopt;
}

// ---- Expression and substitution moves ----------------------------------------------------

namespace {

// Sub-expression n of x, as the expression moves number them.
std::optional<Expr> subExpr(std::int32_t n, const Expr& x, const PartialNames& partial = {}) {
    auto pick2 = [n](const Expr& a, const Expr& b) -> std::optional<Expr> {
        if (n == 1) return a;
        if (n == 2) return b;
        return std::nullopt;
    };
    switch (x.kind()) {
        case Expr::kProd: return downList(n, x.as<Expr::Prod>().es);
        case Expr::kSet: return downList(n, x.as<Expr::Set>().es);
        case Expr::kSeq: return downList(n, x.as<Expr::Seq>().es);
        case Expr::kBuild: return downList(n, x.as<Expr::Build>().args);
        case Expr::kBin: return pick2(x.as<Expr::Bin>().left, x.as<Expr::Bin>().right);
        case Expr::kEqual: return pick2(x.as<Expr::Equal>().left, x.as<Expr::Equal>().right);
        case Expr::kApp: return x.as<Expr::App>().arg;
        case Expr::kEabs: return x.as<Expr::Eabs>().body;
        case Expr::kEsub: {
            // As for a predicate substitution: where a replacement may be
            // undefined, the body's variables are not read as defined.
            const auto& s = x.as<Expr::Esub>();
            if (!undefinedWitnesses(s.sub, partial).empty()) return std::nullopt;
            return s.e;
        }
        case Expr::kSetc:
            if (n == 2) return x.as<Expr::Setc>().body;
            return std::nullopt;
        case Expr::kSeqc:
            if (n == 2) return x.as<Expr::Seqc>().body;
            return std::nullopt;
        // Sub-part 2 is the condition, a predicate, which an expression focus cannot hold. The
        // numbers 1 and 3 agree with those that stepDown uses for Pred::If.
        case Expr::kCond: {
            const auto& c = x.as<Expr::Cond>();
            if (n == 1) return c.then;
            if (n == 3) return c.els;
            return std::nullopt;
        }
        // The forms without an expression move are named one by one and there is no default, so a
        // compiler can warn about a new kind left out of this switch.
        case Expr::kT:
        case Expr::kF:
        case Expr::kNum:
        case Expr::kVar:
        case Expr::kMap:
        case Expr::kThe:
        case Expr::kEvar:
        case Expr::kEerror:
        case Expr::kEfocus: return std::nullopt;
    }
    fatal("subExpr: an expression of no known form");
}

// How a move builds the focus it arrives at: with its ancestors in step (a
// single move), or with the new entry only pushed, the ancestors to be
// brought in step once at the end of a run of moves (ddownPFocus). Bringing
// in step writes the sub-part n of every parent afresh, so what a parent
// holds there in between is never read.
enum class Tie : std::uint8_t { InStep, Deferred };

// The number n is stored beside the parent, where upEFocus finds both the place to write the part
// back to and the number to report.
std::pair<bool, Expr> downEFocusBy(Tie tie, std::int32_t n, const Expr& e, const PartialNames& partial = {}) {
    auto* f = e.get<Expr::Efocus>();
    if (!f) return {false, e};
    std::optional<Expr> s = subExpr(n, f->focus, partial);
    if (!s) return {false, e};
    EAncestors as = cons(EAncestor{f->focus, n}, f->path);
    return {true, tie == Tie::InStep ? mkEFocus(*s, as) : Expr(Expr::Efocus{*s, std::move(as)})};
}

std::pair<bool, List<Expr>> downESBy(Tie tie, std::int32_t n, const List<Expr>& es) {
    // The first expression focus found decides: the search ends there even if the move is refused,
    // so a list is expected to hold no more than one.
    for (std::size_t i = 0; i < es.size(); ++i) {
        if (!es[i].is<Expr::Efocus>()) continue;
        auto [moved, e2] = downEFocusBy(tie, n, es[i]);
        if (!moved) return {false, es};
        return {true, replaceAt(es, i, e2)};
    }
    return {false, es};
}

std::pair<Names, List<Expr>> unzipPairs(const ESubstPairs& ps) {
    std::vector<Name> ns;
    std::vector<Expr> es;
    ns.reserve(ps.size());
    es.reserve(ps.size());
    for (const auto& [n, e] : ps) {
        ns.push_back(n);
        es.push_back(e);
    }
    return {Names(std::move(ns)), List<Expr>(std::move(es))};
}

ESubstPairs zipPairs(const Names& ns, const List<Expr>& es) {
    std::vector<std::pair<Name, Expr>> out;
    out.reserve(ns.size());
    // ns sets the length, so es must not be shorter. This holds for the lists of unzipPairs, whose
    // length downESBy keeps.
    for (std::size_t i = 0; i < ns.size(); ++i) out.emplace_back(ns[i], es[i]);
    return ESubstPairs(std::move(out));
}

// ---- Predicate foci in parts -------------------------------------------------------------

// A predicate focus taken apart: the moves read and build these, and the
// focus value is made once the move is done (focusValue).
struct FocusParts {
    FocusCtxt ctx;
    Pred focus;
    PAncestors path;
};
// The parts a move arrives at; none when the move is refused.
using Moved = std::optional<FocusParts>;

FocusParts partsOf(const Pred::Pfocus& f) { return {f.ctx, f.focus, f.path}; }

// The expression field of an observation form (Obs, Defd, TypeOf), or null.
const Expr* obsExpr(const Pred& q) {
    if (auto* o = q.get<Pred::Obs>()) return &o->e;
    if (auto* d = q.get<Pred::Defd>()) return &d->e;
    if (auto* t = q.get<Pred::TypeOf>()) return &t->e;
    return nullptr;
}

// The observation form q with its expression replaced by e.
Pred withObsExpr(const Pred& q, const Expr& e) {
    if (auto* o = q.get<Pred::Obs>()) return Pred::Obs{o->ty, e};
    if (auto* d = q.get<Pred::Defd>()) return Pred::Defd{d->ty, e};
    // q must be an observation form, one for which obsExpr is not null; what is left here is
    // TypeOf, whose asserted field has to be carried along.
    const auto& t = q.as<Pred::TypeOf>();
    return Pred::TypeOf{t.ty, e, t.asserted};
}

// q with the expression focus it holds (the expression of an observation, or
// the marked replacement of a substitution) brought in step.
Pred exprFocusInStep(const Pred& q) {
    // After deferred moves the entries have the right parents and numbers, but the parents do not
    // yet show the final focus. mkEFocus rebuilds them from the nearest outward.
    auto settle = [](const Expr& e) {
        auto* f = e.get<Expr::Efocus>();
        return f ? mkEFocus(f->focus, f->path) : e;
    };
    if (const Expr* e = obsExpr(q)) return withObsExpr(q, settle(*e));
    if (auto* s = q.get<Pred::Sub>()) {
        if (const Expr* r = markedReplacement(s->sub.focus, s->sub))
            return Pred::Sub{s->p, withReplacement(s->sub.focus, settle(*r), s->sub)};
    }
    return q;
}

// The focus value of the parts a move arrived at, everything in step.
Pred focusValue(const FocusParts& f, Tie tie) {
    // mkPFocus brings the predicate ancestors in step in both cases. Only an expression focus held
    // inside the focused part needs the extra step after deferred moves.
    return mkPFocus(f.ctx, tie == Tie::Deferred ? exprFocusInStep(f.focus) : f.focus, f.path);
}

std::pair<bool, Pred> arrive(const Pred& pf, const Moved& m) {
    if (!m) return {false, pf};
    return {true, focusValue(*m, Tie::InStep)};
}

// The focus of pf, whose focused part has one of the forms given; a fatal
// stop otherwise.
const Pred::Pfocus& focusOn(const Pred& pf, std::initializer_list<Pred::Kind> forms, const char* move,
                            const char* what) {
    // The reference returned leads into pf, so pf has to stay alive while it is used.
    if (auto* f = pf.get<Pred::Pfocus>()) {
        for (Pred::Kind k : forms)
            if (f->focus.kind() == k) return *f;
    }
    fatal(std::string(move) + ": not a focus on " + what);
}

const Pred::Pfocus& focusOnSub(const Pred& pf, const char* move) { return focusOn(pf, {Pred::kSub}, move, "a Sub"); }
const Pred::Pfocus& focusOnPsub(const Pred& pf, const char* move) {
    return focusOn(pf, {Pred::kPsub}, move, "a Psub");
}
const Pred::Pfocus& focusOnObs(const Pred& pf, const char* move) {
    return focusOn(pf, {Pred::kObs, Pred::kDefd, Pred::kTypeOf}, move, "an observation");
}

// The ordinary upward move of a predicate focus.
std::pair<std::int32_t, Pred> plainUp(const Pred& pf) {
    const auto& f = pf.as<Pred::Pfocus>();
    // At the top nothing moves, yet the number is 1, the same as after leaving a first sub-part. A
    // caller that needs the difference has to look at the path.
    if (f.path.empty()) return {1, pf};
    const PAncestor& top = f.path.front();
    // The downward move saved the parent's context in the entry, so polarity and bound names are
    // restored and not worked out backwards. Writing the bare part into the parent also overwrites
    // the focus mark there.
    return {top.index, mkPFocus(top.ctx, nthPReplace(top.index, f.focus, top.parent), f.path.tail())};
}

// The context the focus takes back when it leaves an expression or a
// substitution at the top of the focused part.
const FocusCtxt& outerCtxt(const PAncestors& as) { return as.empty() ? nullCtxt : as.front().ctx; }

Moved downIntoSub(Tie tie, std::int32_t n, const FocusParts& f, const PartialNames& partial = {}) {
    const auto& [body, s] = f.focus.as<Pred::Sub>();
    const auto a = static_cast<std::int64_t>(s.vsubs.size());
    const auto b = static_cast<std::int64_t>(s.lsubs.size());
    if (s.focus == 0) {
        // The body's variables stand for the replacements: where one may be
        // undefined, a step there would read it as a defined variable
        // (DEFD(x) TRUE, x = x by "=-refl"), so the focus stays outside
        // until "s" puts the replacements in.
        if (n == 1 && !undefinedWitnesses(s, partial).empty()) return std::nullopt;
        if (n == 1) return FocusParts{ctxtDn(f.ctx), body, cons(PAncestor{f.focus, 1, f.ctx}, f.path)};
        // The body is sub-part 1, so pair k is sub-part k + 1. With one pair in each list, n = 3
        // gives k = 2, which lies past a = 1, and focusOnE counts lsubs from 2.
        const std::int64_t k = static_cast<std::int64_t>(n) - 1;
        if (k < 1 || k > a + b) return std::nullopt;
        const auto marker = static_cast<std::int32_t>(k);
        const ESubst s2 = k <= a ? ESubst{marker, focusOnE(k, 1, s.vsubs), s.lsubs}
                                 : ESubst{marker, s.vsubs, focusOnE(k, a + 1, s.lsubs)};
        // No ancestor is pushed: the Sub stays the focused part, and the marker with the
        // expression focus in the marked pair holds the finer position.
        return FocusParts{ctxtMxd(f.ctx), Pred::Sub{body, s2}, f.path};
    }
    auto [vn, ve] = unzipPairs(s.vsubs);
    auto [ln, le] = unzipPairs(s.lsubs);
    // Once a marker is set, n no longer names a pair but a sub-part of the focused replacement.
    // Both lists are tried, and the one that holds no expression focus reports no move.
    auto [movedV, ve2] = downESBy(tie, n, ve);
    auto [movedL, le2] = downESBy(tie, n, le);
    if (!movedV && !movedL) return std::nullopt;
    ESubst s2{s.focus, movedV ? zipPairs(vn, ve2) : s.vsubs, movedL ? zipPairs(ln, le2) : s.lsubs};
    return FocusParts{ctxtMxd(f.ctx), Pred::Sub{body, s2}, f.path};
}

Moved downIntoPsub(const FocusParts& f) {
    // A Psub offers no way down, so its focus stays on the whole. The downward moves here do not
    // set its marker, and one that is set stops the program instead of being passed over.
    if (f.focus.as<Pred::Psub>().sub.focus != 0)
        fatal("downPSFocus: a predicate substitution with a focused replacement");
    return std::nullopt;
}

Moved downIntoObs(Tie tie, std::int32_t n, const FocusParts& f, const PartialNames& partial = {}) {
    const Expr& e = *obsExpr(f.focus);
    // The first move only enters the expression, whatever n is, and focuses the whole of it; later
    // moves use n to pick a sub-part. On an observation of x = y the moves 1, 2 therefore focus y.
    if (!e.is<Expr::Efocus>()) return FocusParts{ctxtMxd(f.ctx), withObsExpr(f.focus, Expr::Efocus{e, {}}), f.path};
    auto [moved, e2] = downEFocusBy(tie, n, e, partial);
    if (!moved) return std::nullopt;
    return FocusParts{ctxtMxd(f.ctx), withObsExpr(f.focus, e2), f.path};
}

FocusCtxt negDn(const FocusCtxt& c) { return ctxtNeg(ctxtDn(c)); }
FocusCtxt mxdDn(const FocusCtxt& c) { return ctxtMxd(ctxtDn(c)); }

// One move down from the parts f; the application parts hidden by `parts`
// stay outside.
Moved stepDown(Tie tie, std::int32_t n, const FocusParts& f, const ApplicationParts& parts) {
    const Pred& p = f.focus;
    auto go = [&](auto ctxOp, const Pred& child) -> Moved {
        // The entry saves the context of p itself, before ctxOp changes it for the child, because
        // plainUp puts that context back.
        return FocusParts{ctxOp(f.ctx), child, cons(PAncestor{p, n, f.ctx}, f.path)};
    };
    auto goOpt = [&](auto ctxOp, const std::optional<Pred>& child) -> Moved {
        if (!child) return std::nullopt;
        return go(ctxOp, *child);
    };
    // The returned operations hold vs by reference, so the names must live until go has applied
    // them. They are built and used within one statement below.
    auto push = [](const Names& vs) { return [&vs](const FocusCtxt& c) { return ctxtPush(vs, c); }; };
    auto pushNeg = [](const Names& vs) { return [&vs](const FocusCtxt& c) { return ctxtNeg(ctxtPush(vs, c)); }; };
    auto pick2 = [&](const Pred& a, const Pred& b) -> std::optional<Pred> {
        if (n == 1) return a;
        if (n == 2) return b;
        return std::nullopt;
    };

    switch (p.kind()) {
        case Pred::kObs:
        case Pred::kDefd:
        case Pred::kTypeOf: return downIntoObs(tie, n, f, parts.partial());
        case Pred::kSub: return downIntoSub(tie, n, f, parts.partial());
        case Pred::kPsub: return downIntoPsub(f);
        case Pred::kNot: return go(negDn, p.as<Pred::Not>().p);
        case Pred::kAnd: return goOpt(ctxtDn, downList(n, p.as<Pred::And>().ps));
        case Pred::kOr: return goOpt(ctxtDn, downList(n, p.as<Pred::Or>().ps));
        case Pred::kPset: return goOpt(ctxtDn, downList(n, p.as<Pred::Pset>().ps));
        case Pred::kImp: {
            const auto& a = p.as<Pred::Imp>();
            // Weakening the left side strengthens an implication, so the polarity turns there,
            // while the right side keeps it.
            if (n == 1) return go(negDn, a.left);
            return goOpt(ctxtDn, pick2(a.left, a.right));
        }
        case Pred::kNDC: {
            const auto& a = p.as<Pred::NDC>();
            if (n == 1) return go(negDn, a.left);
            return goOpt(ctxtDn, pick2(a.left, a.right));
        }
        case Pred::kRfdBy: {
            const auto& a = p.as<Pred::RfdBy>();
            // The sides are the other way round from Imp: here part 2 takes the turned polarity.
            if (n == 2) return go(negDn, a.right);
            return goOpt(ctxtDn, pick2(a.left, a.right));
        }
        case Pred::kEqv: {
            const auto& a = p.as<Pred::Eqv>();
            // Strengthening one side of an equivalence can strengthen or weaken the whole, so
            // neither side has a definite polarity.
            return goOpt(mxdDn, pick2(a.left, a.right));
        }
        case Pred::kIf: {
            const auto& a = p.as<Pred::If>();
            if (n == 1) return go(ctxtDn, a.then);
            // The condition chooses between the two branches, so a stronger condition may move the
            // result either way. The branches themselves keep the polarity.
            if (n == 2) return go(mxdDn, a.cond);
            if (n == 3) return go(ctxtDn, a.els);
            return std::nullopt;
        }
        case Pred::kForall: {
            const auto& a = p.as<Pred::Forall>();
            // The range acts as a premise of the body and so turns the polarity. The quantified
            // names are bound in both parts and are pushed for either one.
            if (n == 1) return go(pushNeg(a.qs.vars), a.rng);
            if (n == 2) return go(push(a.qs.vars), a.body);
            return std::nullopt;
        }
        case Pred::kExists: {
            const auto& a = p.as<Pred::Exists>();
            // An existential range stands beside the body like a conjunct, so unlike the range of
            // Forall it keeps the polarity.
            return goOpt(push(a.qs.vars), pick2(a.rng, a.body));
        }
        case Pred::kExists1: {
            const auto& a = p.as<Pred::Exists1>();
            return goOpt(push(a.qs.vars), pick2(a.rng, a.body));
        }
        case Pred::kUniv: {
            const Pred& q = p.as<Pred::Univ>().p;
            // Univ has no list of names to push here. It binds the free observation variables of
            // q, so these are worked out and pushed as the bound names.
            const Names free = predFreeOVars(q);
            return go(push(free), q);
        }
        case Pred::kPsetc: {
            const auto& a = p.as<Pred::Psetc>();
            return goOpt(ctxtDn, pick2(a.rng, a.body));
        }
        case Pred::kPforall: return go(ctxtDn, p.as<Pred::Pforall>().body);
        case Pred::kPexists: return go(ctxtDn, p.as<Pred::Pexists>().body);
        case Pred::kPeabs: return go(ctxtDn, p.as<Pred::Peabs>().body);
        case Pred::kPpabs: return go(ctxtDn, p.as<Pred::Ppabs>().body);
        case Pred::kPapp: {
            // A part whose variables may stand for undefined terms (the body
            // of an abstraction applied to one, an argument put under a
            // substitution of one) stays outside, as a substitution's body does.
            const auto& a = p.as<Pred::Papp>();
            if (parts.hidden(a, n, f.path)) return std::nullopt;
            return goOpt(ctxtDn, pick2(a.fn, a.arg));
        }
        // How an element bears on the construct depends on a definition that is not consulted
        // here, so its polarity is taken as mixed.
        case Pred::kLang: return goOpt(mxdDn, downLEList(n, p.as<Pred::Lang>().elems));
        case Pred::kTRUE:
        case Pred::kFALSE:
        case Pred::kPvar:
        case Pred::kPerror:
        case Pred::kPfocus: return std::nullopt;
    }
    fatal("downPFocus: a predicate of no known form");
}

}  // namespace

std::pair<bool, Expr> downEFocus(std::int32_t n, const Expr& e) { return downEFocusBy(Tie::InStep, n, e); }

std::pair<std::int32_t, Expr> upEFocus(const Expr& e) {
    auto* f = e.get<Expr::Efocus>();
    // The number 0 tells that e holds no focus. With an empty path the result is 1 and e
    // unchanged; otherwise it is the number that leads back down.
    if (!f) return {0, e};
    if (f->path.empty()) return {1, e};
    const EAncestor& top = f->path.front();
    return {top.index, mkEFocus(nthEReplace(top.index, f->focus, top.parent), f->path.tail())};
}

std::pair<bool, List<Expr>> downES(std::int32_t n, const List<Expr>& es) { return downESBy(Tie::InStep, n, es); }

std::pair<bool, Pred> downESFocus(std::int32_t n, const Pred& pf) {
    return arrive(pf, downIntoSub(Tie::InStep, n, partsOf(focusOnSub(pf, "downESFocus"))));
}

std::pair<std::int32_t, Pred> upESFocus(const Pred& pf) {
    const ESubst& s = focusOnSub(pf, "upESFocus").focus.as<Pred::Sub>().sub;
    // With marker 0 the focus lies on the whole Sub, which is then left like other predicates. Any
    // other marker means the replacement's own focus has to move first.
    if (s.focus == 0) return plainUp(pf);
    const Expr* r = markedReplacement(s.focus, s);
    if (!r) fatal("upESFocus: substitution marker " + std::to_string(s.focus) + " names no replacement");
    return upESFocusPrime(pf, *r);
}

std::pair<std::int32_t, Pred> upESFocusPrime(const Pred& pf, const Expr& r) {
    const auto& f = focusOnSub(pf, "upESFocus'");
    const auto& [body, s] = f.focus.as<Pred::Sub>();
    auto* rf = r.get<Expr::Efocus>();
    // r is expected to be the replacement that the marker names; upESFocus looks it up and passes
    // it on.
    if (!rf) fatal("upESFocus': the focused replacement holds no expression focus");
    if (rf->path.empty()) return {s.focus + 1, mkPFocus(outerCtxt(f.path), Pred::Sub{body, clearESFocus(s)}, f.path)};
    auto [j, r2] = upEFocus(r);
    // The focus inside the replacement goes up one level and is put back under the same marker, so
    // the Sub remains the focused part.
    return {j, mkPFocus(f.ctx, Pred::Sub{body, withReplacement(s.focus, r2, s)}, f.path)};
}

std::pair<bool, Pred> downPSFocus(std::int32_t, const Pred& pf) {
    return arrive(pf, downIntoPsub(partsOf(focusOnPsub(pf, "downPSFocus"))));
}

std::pair<std::int32_t, Pred> upPSFocus(const Pred& pf) {
    // The focus leaves a Psub like any other predicate focus.
    focusOnPsub(pf, "upPSFocus");
    return plainUp(pf);
}

// ---- Predicate moves --------------------------------------------------------------------------

std::pair<bool, Pred> downOFocus(std::int32_t n, const Pred& pf) {
    return arrive(pf, downIntoObs(Tie::InStep, n, partsOf(focusOnObs(pf, "downOFocus"))));
}

std::pair<std::int32_t, Pred> upOFocus(const Pred& pf) {
    const auto& f = focusOnObs(pf, "upOFocus");
    const Expr& e = *obsExpr(f.focus);
    auto* ef = e.get<Expr::Efocus>();
    // With no expression focus inside, the observation is left for its parent. Otherwise the finer
    // focus moves first, and it takes one move of its own to come off the whole expression.
    if (!ef) return plainUp(pf);
    if (ef->path.empty()) return {1, mkPFocus(outerCtxt(f.path), withObsExpr(f.focus, ef->focus), f.path)};
    auto [m, e2] = upEFocus(e);
    return {m, mkPFocus(f.ctx, withObsExpr(f.focus, e2), f.path)};
}

std::optional<Pred> downLEList(std::int32_t n, const List<LElem>& es) {
    if (n < 1) return std::nullopt;
    // Elements that cannot take the focus use up no number. For one such element followed by two
    // that can, n = 2 gives the last of the three.
    std::int32_t k = n;
    for (const LElem& e : es) {
        if (!isFocussable(e)) continue;
        if (k == 1) {
            if (auto* lp = e.get<LElem::LPred>()) return lp->p;
            // A predicate focus cannot hold a bare expression, so the element is presented as an
            // observation.
            return Pred::Obs{Type::Tarb{}, e.as<LElem::LExpr>().e};
        }
        --k;
    }
    return std::nullopt;
}

std::pair<bool, Pred> downPFocus(std::int32_t n, const Pred& f) { return downPFocus(n, f, ApplicationParts{}); }

std::pair<bool, Pred> downPFocus(std::int32_t n, const Pred& f, const ApplicationParts& parts) {
    auto* pf = f.get<Pred::Pfocus>();
    if (!pf) return {false, f};
    return arrive(f, stepDown(Tie::InStep, n, partsOf(*pf), parts));
}

std::pair<bool, Pred> ddownPFocus(const FocusPath& path, const Pred& f) {
    return ddownPFocus(path, f, ApplicationParts{});
}

std::pair<bool, Pred> ddownPFocus(const FocusPath& path, const Pred& f, const ApplicationParts& parts) {
    auto* pf = f.get<Pred::Pfocus>();
    // Without a focus an empty path counts as done and a longer one as refused.
    if (!pf) return {path.empty(), f};
    // The moves push entries only; the ancestors are brought in step once,
    // at the end, which keeps the whole run linear in the length of the path.
    FocusParts cur = partsOf(*pf);
    bool movedAny = false;
    for (std::int32_t n : path) {
        Moved next = stepDown(Tie::Deferred, n, cur, parts);
        // A run refused midway returns false with the focus at the place reached so far. The
        // starting focus comes back only if the first move is the one refused.
        if (!next) return {false, movedAny ? focusValue(cur, Tie::Deferred) : f};
        cur = std::move(*next);
        movedAny = true;
    }
    return {true, movedAny ? focusValue(cur, Tie::Deferred) : f};
}

namespace {

// The moves that made the finer focus of the focused part q, outermost
// first; empty when q holds none.
FocusPath finerFocusMoves(const Pred& q) {
    const Expr* e = nullptr;
    std::int32_t enter = 1;
    if (const Expr* oe = obsExpr(q)) {
        e = oe;
    } else if (auto* s = q.get<Pred::Sub>()) {
        // With marker 0 this is null, and the result is then empty. A pair is entered by its
        // marker plus 1, so marker 2 with the inner path 1, 2 gives the moves 3, 1, 2.
        e = markedReplacement(s->sub.focus, s->sub);
        enter = s->sub.focus + 1;  // sub-part 1 is the body
    }
    if (!e || !e->is<Expr::Efocus>()) return FocusPath{};
    const FocusPath inside = getEFocusPath(*e);
    std::vector<std::int32_t> moves{enter};
    moves.insert(moves.end(), inside.begin(), inside.end());
    return FocusPath(std::move(moves));
}

}  // namespace

bool holdsFinerFocus(const Pred& p) {
    const auto* pf = p.get<Pred::Pfocus>();
    // A finer focus on a whole expression still needs the entering move, so an empty list can only
    // mean that there is none.
    return pf && !finerFocusMoves(pf->focus).empty();
}

FocusPath focusMoves(const Pred& p) {
    const auto* pf = p.get<Pred::Pfocus>();
    if (!pf) return FocusPath{};
    const FocusPath finer = finerFocusMoves(pf->focus);
    if (finer.empty()) return getPFocusPath(p);
    // The predicate moves lead to the observation or substitution and the finer ones go on from
    // there, so ddownPFocus can follow the joined list from the top of the term.
    std::vector<std::int32_t> moves = getPFocusPath(p).toVector();
    moves.insert(moves.end(), finer.begin(), finer.end());
    return FocusPath(std::move(moves));
}

Pred clearPFocusButFiner(const Pred& p) {
    const Pred clean = clearPFocus(p);
    if (!holdsFinerFocus(p)) return clean;
    // clearPFocus has taken out the finer focus too, so it is made again by replaying the recorded
    // moves on the clean term. unfocusTopP then removes the predicate focus alone, and the null
    // context that setPFocus started from goes with it.
    const Pred fine = ddownPFocus(focusMoves(p), setPFocus(clean)).second;
    return unfocusTopP(fine.as<Pred::Pfocus>());
}

std::pair<std::int32_t, Pred> upPFocus(const Pred& f) {
    auto* pf = f.get<Pred::Pfocus>();
    if (!pf) return {0, f};
    using Up = std::pair<std::int32_t, Pred>;
    // The observation forms and Sub may hold an expression focus, which has to go up before the
    // predicate focus does. plainUp alone would write that inner focus into the parent term.
    return byForm(
        pf->focus,
        [&](const Pred::Obs&) -> Up { return upOFocus(f); },
        [&](const Pred::Defd&) -> Up { return upOFocus(f); },
        [&](const Pred::TypeOf&) -> Up { return upOFocus(f); },
        [&](const Pred::Sub&) -> Up { return upESFocus(f); },
        [&](const Pred::Psub&) -> Up { return upPSFocus(f); },
        [&](const auto&) -> Up { return plainUp(f); });
}

}  // namespace pel
