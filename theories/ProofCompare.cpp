/*
 * Picks the part of a predicate that laws are matched against, renames the variables of induction
 * laws, and compares and hashes proofs. Two renamings serve induction: renameInductionBinders
 * moves the law's own binders away from the goal's names, so that replaceQVar can then put the
 * induction variable in place of the law's. Where a renaming cannot be made, the quantifier
 * (replaceQVar) or the entire law (renameInductionBinders) comes back as it was. The comparisons
 * hand lawMatch to the header's templates, which run it in both directions. The hash is taken over
 * the printed text of a proof, so a change in the printed forms changes it too.
 */
#include "theories/ProofCompare.h"

#include <algorithm>
#include <vector>

#include "core/Builders.h"
#include "core/Unicode.h"
#include "core/Walk.h"
#include "engine/FreeVars.h"
#include "engine/LawMatch.h"
#include "engine/SecondOrder.h"
#include "theories/Printing.h"

namespace pel {

namespace {

// The focus mark is what locates the part, so getTestPredicate must call this before it clears the
// marks that are left.
Pred testPart(const Pred& p) {
    if (const auto* o = p.get<Pred::Obs>())
        if (const auto* f = o->e.get<Expr::Efocus>()) return Pred::Obs{o->ty, f->focus};
    if (const auto* s = p.get<Pred::Sub>()) {
        // The marker counts the ordinary pairs, then the list pairs, from 1;
        // a marker that names no focused replacement (a saved predicate)
        // leaves p as it is.
        const ESubst& sub = s->sub;
        const auto m = static_cast<std::int64_t>(sub.focus);
        const auto a = static_cast<std::int64_t>(sub.vsubs.size());
        const auto b = static_cast<std::int64_t>(sub.lsubs.size());
        if (m >= 1 && m <= a + b) {
            // The marker runs over both lists in turn. With two ordinary pairs and one list pair,
            // a is 2 and b is 1: marker 2 picks vsubs[1], and marker 3 picks lsubs[3 - 2 - 1],
            // which is lsubs[0].
            const Expr& r = m <= a ? sub.vsubs[static_cast<std::size_t>(m - 1)].second
                                   : sub.lsubs[static_cast<std::size_t>(m - a - 1)].second;
            if (r.kind() == Expr::kEfocus) return Pred::Obs{Type::Tarb{}, getESFocus(sub)};
        }
    }
    return p;
}

}  // namespace

// Any focus left in the part is taken out: the matcher reads an expression
// focus as its focused part, and a law replacing the whole form must see the
// whole (a Defd or TypeOf whose expression is focused, a copy of a focus
// that a step left in the part).
Pred getTestPredicate(const Pred& p, PredMemo* kept) { return clearPFocusIn(kept, testPart(p)); }

namespace {

bool holds(const Names& ns, const Name& n) { return std::find(ns.begin(), ns.end(), n) != ns.end(); }

// Only targets are renamed; the replacements pass through as they are, so a caller that wants
// those renamed maps them first. Pairs keep their order and number, so the focus marker still
// points at the same pair.
template <class R>
Substn<R> renameTargets(const Name& from, const Name& to, const Substn<R>& s) {
    auto ren = [&](const List<std::pair<Name, R>>& ps) {
        std::vector<std::pair<Name, R>> out;
        for (const auto& [n, r] : ps) out.emplace_back(n == from ? to : n, r);
        return List<std::pair<Name, R>>(std::move(out));
    };
    return Substn<R>{s.focus, ren(s.vsubs), ren(s.lsubs)};
}

// Every free Var from becomes Var to. Meeting one under a binder of to
// would capture it: the walk then reports failure.
struct RenameFree {
    Name from, to;
    std::vector<Name> bound;  // binders passed that bind `to`
    bool captured = false;

    bool capturing() const { return !bound.empty(); }

    Pred operator()(const Pred& p) { return pred(p); }
    Expr operator()(const Expr& e) { return expr(e); }

    template <class N>
    N underQ(const N& x) {
        if (holds(x.qs.vars, from) || holds(x.qs.lvars, from)) return x;  // from is rebound here
        const bool bindsTo = holds(x.qs.vars, to) || holds(x.qs.lvars, to);
        // bound works as a stack of the binders of to around the current place. The pop has to
        // match the push, or occurrences of from outside the binder would be taken for captured
        // ones.
        if (bindsTo) bound.push_back(to);
        N y = withChildren(x, *this);
        if (bindsTo) bound.pop_back();
        return y;
    }

    Pred pred(const Pred& p) {
        return byForm(
            p, [&]<BindsQVars N>(const N& x) -> Pred { return underQ(x); },
            [&](const Pred::Sub& x) -> Pred {
                // Both sides of the pairs change: mapSub runs this walk over the replacements,
                // then renameTargets renames the targets, which keeps them in step with the
                // renamed body x.p.
                auto sub = renameTargets(from, to, mapSub(*this, x.sub));
                return Pred::Sub{pred(x.p), sub};
            },
            [&](const auto&) { return mapChildren(p, *this); });
    }

    Expr expr(const Expr& e) {
        return byForm(
            e,
            [&](const Expr::Var& x) -> Expr {
                if (x.name != from) return e;
                // The walk only notes the capture and runs on. Renaming x to k in (exists k @ x =
                // k) meets x while bound holds k, so captured is set and renameForall drops the
                // renamed copy.
                if (capturing()) captured = true;
                return Expr::Var{to};
            },
            [&]<BindsQVars N>(const N& x) -> Expr { return underQ(x); },
            [&](const Expr::Esub& x) -> Expr {
                auto sub = renameTargets(from, to, mapSub(*this, x.sub));
                return Expr::Esub{expr(x.e), sub};
            },
            [&](const auto&) { return mapChildren(e, *this); });
    }
};

// The range and body are renamed at any depth by RenameFree, not by the narrower walk of
// ReplaceQVar. whole is the predicate that holds f and is returned on refusal, so the result is
// either completely renamed or untouched.
Pred renameForall(const Name& from, const Name& to, const Pred::Forall& f, const Pred& whole) {
    const Names free = mrgnorm(lnorm(predFreeOVars(f.rng)), lnorm(predFreeOVars(f.body)));
    // If to were bound here already, two variables would merge into one; if it were free in the
    // range or body, the renamed binder would catch it. With from x and to k, (forall x @ x < k)
    // would become (forall k @ k < k).
    if (holds(f.qs.vars, to) || holds(f.qs.lvars, to) || holds(free, to)) return whole;
    RenameFree r{from, to, {}, false};
    Pred rng = r.pred(f.rng);
    Pred body = r.pred(f.body);
    if (r.captured) return whole;
    std::vector<Name> vs;
    for (const Name& v : f.qs.vars) vs.push_back(v == from ? to : v);
    return Pred::Forall{QVars{lnorm(Names(std::move(vs))), f.qs.lvars}, rng, body};
}

struct ReplaceQVar {
    Name from, to;

    // Only conjunctions, implications, substitutions and universal
    // quantifiers are entered; a TypeOf of the variable itself is renamed;
    // every other form stays as it is.
    Pred operator()(const Pred& p) const {
        return byForm(
            p,
            [&](const Pred::TypeOf& t) -> Pred {
                if (const auto* v = t.e.get<Expr::Var>(); v && v->name == from)
                    return Pred::TypeOf{t.ty, Expr::Var{to}, t.asserted};
                return p;
            },
            [&](const Pred::And& a) -> Pred {
                std::vector<Pred> ps;
                for (const Pred& q : a.ps) ps.push_back((*this)(q));
                return Pred::And{List<Pred>(std::move(ps))};
            },
            [&](const Pred::Imp& i) -> Pred { return Pred::Imp{(*this)(i.left), (*this)(i.right)}; },
            [&](const Pred::Forall& f) -> Pred {
                // renameForall deals with everything below a quantifier that binds from, so this
                // walk does not go on inside it. Any other universal quantifier is entered in
                // search of deeper ones.
                if (holds(f.qs.vars, from)) return renameForall(from, to, f, p);
                return Pred::Forall{f.qs, (*this)(f.rng), (*this)(f.body)};
            },
            [&](const Pred::Sub& s) -> Pred { return Pred::Sub{(*this)(s.p), renameTargets(from, to, s.sub)}; },
            [&](const auto&) -> Pred { return p; });
    }
};

}  // namespace

Pred replaceQVar(const Name& oldName, const Name& newName, const Pred& p) {
    if (oldName == newName) return p;
    return ReplaceQVar{oldName, newName}(p);
}

namespace {

// The side condition with each name of its variable lists renamed by ren.
SideCond renameSideCondVars(const Trie<Name>& ren, const SideCond& sc) {
    // A name without an entry in ren stays, and the list keeps its order. The meta-variable of a
    // condition is not renamed.
    auto names = [&](const Names& ns) {
        std::vector<Name> out;
        for (const Name& n : ns) out.push_back(tfind(ren, n) ? *tfind(ren, n) : n);
        return Names(std::move(out));
    };
    return byForm(
        sc, [&](const SideCond::SCnotFreeIn& a) -> SideCond { return SideCond::SCnotFreeIn{a.kind, names(a.vars), a.mvar}; },
        [&](const SideCond::SCareTheFreeOf& a) -> SideCond {
            return SideCond::SCareTheFreeOf{a.kind, names(a.vars), a.mvar};
        },
        [&](const SideCond::SCcoverTheFreeOf& a) -> SideCond {
            return SideCond::SCcoverTheFreeOf{a.kind, names(a.vars), a.mvar};
        },
        [&](const SideCond::SCAnd& a) -> SideCond {
            std::vector<SideCond> out;
            for (const SideCond& c : a.scs) out.push_back(renameSideCondVars(ren, c));
            return SideCond::SCAnd{List<SideCond>(std::move(out))};
        },
        [&](const auto&) { return sc; });
}

// The names a side condition states are not free in some meta-variable.
void notFreeNames(const SideCond& sc, std::vector<Name>& out) {
    // Repeats are kept in out; renameInductionBinders skips a name that it has already given a
    // fresh one.
    if (const auto* a = sc.get<SideCond::SCnotFreeIn>()) out.insert(out.end(), a->vars.begin(), a->vars.end());
    if (const auto* a = sc.get<SideCond::SCAnd>())
        for (const SideCond& c : a->scs) notFreeNames(c, out);
}

// Each quantifier binding a renamed name renamed by predASub under sc.
struct RenameBinders {
    // Both members are references, so the table and the condition must outlive the walk.
    const Trie<Name>& ren;
    const SideCond& sc;
    bool refused = false;

    Pred operator()(const Pred& p) {
        return byForm(
            p,
            [&]<BindsQVars N>(const N& q) -> Pred {
                std::vector<std::pair<Name, Name>> pairs;
                for (const Name& v : q.qs.vars)
                    if (const Name* w = tfind(ren, v)) pairs.emplace_back(v, *w);
                if (pairs.empty()) return mapChildren(p, *this);
                // All names to be renamed in one quantifier go to predASub in a single
                // substitution. Getting p back unchanged counts as a refusal. The walk then
                // continues below r, so nested quantifiers are renamed from the same table.
                const Pred r = predASub(sc, RenSubst{0, List<std::pair<Name, Name>>(std::move(pairs)), {}}, p);
                if (r == p) refused = true;
                return mapChildren(r, *this);
            },
            [&](const auto&) { return mapChildren(p, *this); });
    }
    // Expressions are not entered, so a quantifier inside one keeps its names.
    Expr operator()(const Expr& e) { return e; }
};

}  // namespace

Law renameInductionBinders(const Name& newName, const Names& avoid, const Law& law) {
    const auto& [lp, sc] = law;
    std::vector<Name> named;
    notFreeNames(sc, named);
    const Names lawFree = predFreeOVars(lp);
    // taken holds what a fresh name must differ from: the law's free and bound names, the goal's
    // names, the names in the condition and newName. Each fresh name joins it, so two renamed
    // variables cannot end up the same.
    std::vector<Name> taken = lawFree.toVector();
    for (const Name& n : predQVars(lp)) taken.push_back(n);
    taken.insert(taken.end(), avoid.begin(), avoid.end());
    taken.insert(taken.end(), named.begin(), named.end());
    taken.push_back(newName);
    Trie<Name> ren = tnil<Name>();
    bool any = false;
    std::int64_t k = 0;
    for (const Name& v : named) {
        const bool clashes = v == newName || holds(avoid, v);
        // A name that is also free in the law is left alone, since only binders and the condition
        // are renamed and its free occurrences would be left behind. The lookup in ren passes over
        // repeats.
        if (!clashes || holds(lawFree, v) || tfind(ren, v)) continue;
        const std::string root = stripDecor(v);
        // k is shared by all the names and only grows. If n and m both clash and n0 is taken, n
        // becomes n1, k moves on to 2, and m becomes m2.
        std::string fresh = root + std::to_string(k);
        while (std::find(taken.begin(), taken.end(), fresh) != taken.end()) fresh = root + std::to_string(++k);
        ++k;
        taken.push_back(fresh);
        ren = tupdate(v, fresh, ren);
        any = true;
    }
    if (!any) return law;
    const SideCond renamed = renameSideCondVars(ren, sc);
    // The walk gets both conditions: the original keeps the old names out of their meta-variables,
    // the renamed one does the same for the fresh names.
    const SideCond both = SideCond::SCAnd{List<SideCond>{renamed, sc}};
    RenameBinders walk{ren, both};
    const Pred p = walk(lp);
    // One refused binder cancels the whole renaming, because the renamed condition would no longer
    // speak of the name that binder still has.
    if (walk.refused) return law;
    return Law{p, renamed};
}

namespace {
// Fits lawMatch to the five arguments the templates pass. The unnamed int takes their extra
// argument x, for which the callers below give 0.
std::optional<Binding> byLawMatch(int, const MatchContext& m, const SideCond& sc, const Pred& target,
                                  const Law& law) {
    return lawMatch(m, sc, target, law);
}
}  // namespace

// The first binding comes from matching p1 with p2 as the law, the second from the reverse. If the
// first match fails, the second is not tried.
std::optional<std::pair<Binding, Binding>> alphaCompare(const MatchContext& m, const SideCond& sc, const Pred& p1,
                                                        const Pred& p2) {
    return alphaCompare(byLawMatch, 0, m, sc, p1, p2);
}

bool alphaEquiv(const MatchContext& m, const SideCond& sc, const Pred& p1, const Pred& p2) {
    return alphaEquiv(byLawMatch, 0, m, sc, p1, p2);
}

bool proofEquiv(const MatchContext& m, const SideCond& sc, const Pred& p1, const Pred& p2) {
    return proofEquiv(byLawMatch, 0, m, sc, p1, p2);
}

// Works on code points, not bytes, and all unsigned sums and products wrap at 32 bits. An empty
// text gives the starting value, 1013904242.
std::string hashText(std::string_view s) {
    std::uint32_t acc = 1013904242u;
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::uint32_t c = static_cast<std::uint32_t>(decodeUtf8At(s, pos));
        const auto x = static_cast<std::int32_t>(acc);
        // x is at most 2^31 in size and the factor is below 2^30, so the product fits in a signed
        // 64-bit integer. The upper half is then taken through an unsigned cast, so a negative
        // product is shifted as plain bits.
        const std::int64_t prod = static_cast<std::int64_t>(x) * 1013904242LL;
        const auto upper = static_cast<std::uint32_t>(static_cast<std::uint64_t>(prod) >> 32);
        const std::uint32_t mix = acc + upper;
        acc = c * 0xDEADBEEFu + mix;
    }
    // The result is read as signed, so the decimal text can start with a minus sign.
    return std::to_string(static_cast<std::int32_t>(acc));
}

std::string hashProof(const Proof& p) { return hashText(textOf(p)); }

}  // namespace pel
