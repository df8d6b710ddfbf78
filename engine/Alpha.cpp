/*
 * Compares two terms by walking them in step, carrying the names bound so far downwards and a
 * partial renaming back upwards. The mutually recursive comparisons for predicates, expressions
 * and construct elements dispatch on the node's form and join the results of the parts with
 * alfMerge. At a leaf, a pair of bound variables enters the renaming. At a binder, bindScope adds
 * a context level, compares the body, then checks and removes the pairs belonging to that level.
 * Substitutions work likewise, with the targets as the level, and then match the replacements in
 * the surrounding context. An absent result at any point ends the comparison as not equivalent.
 */
#include "engine/Alpha.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Builders.h"
#include "core/Utilities.h"
#include "engine/Types.h"

namespace pel {

namespace {

// Only right names are checked, since a Renaming already holds each left name once. Sorting
// pointers brings equal names together without copying them: {(a, x), (b, x)} puts x beside x and
// fails.
bool oneToOne(const Renaming& r) {
    std::vector<const Name*> rights;
    rights.reserve(r.size());
    for (const auto& pr : r) rights.push_back(&pr.second);
    std::sort(rights.begin(), rights.end(), [](const Name* a, const Name* b) { return *a < *b; });
    for (std::size_t i = 1; i < rights.size(); ++i)
        if (*rights[i - 1] == *rights[i]) return false;
    return true;
}

// Relies on no pair, but the flag travels up through the merges, so that the enclosing binders
// demand identical names.
AlfResult opaqueOk() { return Alf{{}, true}; }

// Of the body's pairs, those of names bound here (the left name in `here1`
// exactly when the right one is in `here2`, and each paired with itself when
// `identity`) are dropped; a pair binding one side here and the other
// further out is not equivalent.
AlfResult dropLocal(const Alf& body, const Names& here1, const Names& here2, bool identity) {
    // Pairs are kept in the order of body.ren, so the result stays sorted by left name.
    std::vector<std::pair<Name, Name>> outer;
    outer.reserve(body.ren.size());
    for (const auto& [a, b] : body.ren) {
        const bool l = elemn(a, here1);
        // With x bound here on the left and z on the right, a body pair (x, y) fails: x is in {x}
        // but y is not in {z}.
        if (l != elemn(b, here2)) return std::nullopt;
        if (l) {
            if (identity && a != b) return std::nullopt;
            continue;
        }
        outer.emplace_back(a, b);
    }
    // The flag outlives the binder because the opaque part may also mention names bound further
    // out.
    return Alf{Renaming(std::move(outer)), body.opaque};
}

// The binder rules around a body comparison run under the extended context.
template <class Body>
AlfResult bindScope(const AlfCtxt& c, const QVars& qs1, const QVars& qs2, bool countsMatter, Body&& body) {
    // The names are normalised because boundLeft and boundRight use binary search. They are kept
    // for dropLocal, which must judge the body's pairs against the same level.
    const Names here1 = lnorm(getqvars(qs1));
    const Names here2 = lnorm(getqvars(qs2));
    AlfResult r = body(AlfCtxt{here1, here2, &c});
    if (!r) return r;
    // Without either condition, unused variables go unnoticed: forall x,y @ x = x against forall z
    // @ z = z yields only (x, z) and succeeds. With countsMatter, two variables against one fail.
    if (countsMatter || r->opaque) {
        const Names v1 = lnorm(qs1.vars), v2 = lnorm(qs2.vars);
        // Ordinary and list variables are compared apart, so a name that is ordinary on one side
        // and a list variable on the other does not match under an opaque body.
        const Names l1 = lnorm(qs1.lvars), l2 = lnorm(qs2.lvars);
        if (v1.size() != v2.size() || l1.size() != l2.size()) return std::nullopt;
        if (r->opaque && (v1 != v2 || l1 != l2)) return std::nullopt;
    }
    return dropLocal(*r, here1, here2, r->opaque);
}

// Compares a1 with a2 and then b1 with b2 in one context. The second comparison is skipped when
// the first fails.
template <class B, class Cmp>
AlfResult bothOf(const AlfCtxt& c, Cmp&& cmp, const B& a1, const B& a2, const B& b1, const B& b2) {
    AlfResult r = cmp(c, a1, a2);
    if (!r) return r;
    return alfMerge(r, cmp(c, b1, b2));
}

AlfResult predsAlf(const AlfCtxt& c, const List<Pred>& ps, const List<Pred>& qs) {
    return alflist([&](const Pred& a, const Pred& b) { return palfequiv(c, a, b); }, ps, qs);
}

AlfResult exprsAlf(const AlfCtxt& c, const List<Expr>& es, const List<Expr>& fs) {
    return alflist([&](const Expr& a, const Expr& b) { return ealfequiv(c, a, b); }, es, fs);
}

// Range and body share one level, so a variable must have the same partner in both: (x, z) from
// the range and (x, w) from the body do not merge.
template <class Q>
[[gnu::noinline]] AlfResult quantAlf(const AlfCtxt& c, const Q& p, const Q& q, bool countsMatter) {
    return bindScope(c, p.qs, q.qs, countsMatter, [&](const AlfCtxt& in) {
        return bothOf(in, palfequiv, p.rng, q.rng, p.body, q.body);
    });
}

// The targets are not renamed, so no level is added: the body and the replacements are both
// compared under c.
[[gnu::noinline]] AlfResult psubAlf(const AlfCtxt& c, const Pred::Psub& p, const Pred::Psub& q) {
    auto targets = [](const List<std::pair<Name, Pred>>& xs) {
        std::vector<Name> ns;
        for (const auto& pr : xs) ns.push_back(pr.first);
        return ns;
    };
    // Targets must agree in order as well as in name. Equal lists also have equal lengths, which
    // lets the loops below index both sides with one i.
    if (targets(p.sub.vsubs) != targets(q.sub.vsubs) || targets(p.sub.lsubs) != targets(q.sub.lsubs))
        return std::nullopt;
    AlfResult r = palfequiv(c, p.p, q.p);
    for (std::size_t i = 0; i < p.sub.vsubs.size() && r; ++i)
        r = alfMerge(r, palfequiv(c, p.sub.vsubs[i].second, q.sub.vsubs[i].second));
    for (std::size_t i = 0; i < p.sub.lsubs.size() && r; ++i)
        r = alfMerge(r, palfequiv(c, p.sub.lsubs[i].second, q.sub.lsubs[i].second));
    return r;
}

// The construct's name, precedence and syntax must be equal before its elements are compared; only
// the elements can contribute pairs.
[[gnu::noinline]] AlfResult langAlf(const AlfCtxt& c, const Pred::Lang& p, const Pred::Lang& q) {
    if (p.name != q.name || p.prec != q.prec || p.syn != q.syn) return std::nullopt;
    AlfResult r = alflist([&](const LElem& a, const LElem& b) { return lalfequiv(c, a, b); }, p.elems, q.elems);
    // Pairs from the elements stay beside the flag. An enclosing binder then accepts (x, x) but
    // refuses (x, y).
    if (r) r->opaque = true;
    return r;
}

// The types are compared without the context, so only the expression contributes to the renaming.
template <class N>
[[gnu::noinline]] AlfResult typedAlf(const AlfCtxt& c, const N& p, const N& q) {
    if (!tlequiv(p.ty, q.ty)) return std::nullopt;
    return ealfequiv(c, p.e, q.e);
}

}  // namespace

// Searches from the innermost level outwards and tells only whether v is bound, not where. That
// both names of a pair belong to the same level is checked later, when the level is closed.
bool AlfCtxt::boundLeft(const Name& v) const {
    for (const AlfCtxt* c = this; c; c = c->outer)
        if (std::binary_search(c->left.begin(), c->left.end(), v)) return true;
    return false;
}

bool AlfCtxt::boundRight(const Name& w) const {
    for (const AlfCtxt* c = this; c; c = c->outer)
        if (std::binary_search(c->right.begin(), c->right.end(), w)) return true;
    return false;
}

// The flag is set if either side has it, even when that side's renaming is empty.
AlfResult alfMerge(const AlfResult& a, const AlfResult& b) {
    if (!a || !b) return std::nullopt;
    const bool opaque = a->opaque || b->opaque;
    // With one side empty the other is returned unchecked, which relies on each input being
    // one-to-one already.
    if (a->ren.empty()) return Alf{b->ren, opaque};
    if (b->ren.empty()) return Alf{a->ren, opaque};
    // Two valid renamings can still clash: {(x, z)} and {(y, z)} give z two partners, which
    // oneToOne refuses.
    std::optional<Renaming> m = alglue(a->ren, b->ren);
    if (!m || !oneToOne(*m)) return std::nullopt;
    return Alf{std::move(*m), opaque};
}

// A bound pair is recorded even when both names are equal, because (y, y) is what makes a later
// (x, y) fail to merge.
AlfResult valfequiv(const AlfCtxt& c, const Name& v, const Name& w) {
    const bool l = c.boundLeft(v);
    const bool r = c.boundRight(w);
    if (l && r) return Alf{Renaming{{v, w}}, false};
    // One name bound and the other free can never match, even when they are spelled alike.
    if (l || r) return std::nullopt;
    if (v == w) return aok();
    return std::nullopt;
}

// The lists are matched by position inside the new level, and their merged renaming then passes
// the binder checks.
AlfResult qalfequiv(const AlfCtxt& c, const List<Pred>& ps, const QVars& qs, const List<Pred>& ps2,
                    const QVars& qs2, bool countsMatter) {
    return bindScope(c, qs, qs2, countsMatter, [&](const AlfCtxt& in) { return predsAlf(in, ps, ps2); });
}

// Each target is paired once at most. Pairs come first from the body's renaming, or by name if the
// body is opaque; what remains is settled by search.
AlfResult ralfequiv(ExprAlf fr, const AlfCtxt& c, const Alf& body, const ESubst& s1, const ESubst& s2) {
    // Ordinary and list targets go into one list ordered by name, so that an index found in the
    // keys also selects the replacement.
    auto entries = [](const ESubst& s) { return alnorm(append(s.vsubs, s.lsubs)); };
    const List<std::pair<Name, Expr>> e1 = entries(s1), e2 = entries(s2);
    auto keys = [](const List<std::pair<Name, Expr>>& es) {
        std::vector<Name> ks;
        for (const auto& pr : es) ks.push_back(pr.first);
        return Names(std::move(ks));
    };
    const Names t1 = keys(e1), t2 = keys(e2);
    auto indexOf = [](const Names& ts, const Name& n) {
        // Called only for names elemn has already found, so the lower bound is the name itself and
        // not merely its place.
        return static_cast<std::size_t>(std::lower_bound(ts.begin(), ts.end(), n) - ts.begin());
    };
    std::vector<bool> used1(e1.size()), used2(e2.size());
    // Starts with the body's flag, so opacity is kept even if no replacement is compared.
    AlfResult acc = Alf{{}, body.opaque};
    if (body.opaque) {
        // The body may mention any target: each is paired with itself.
        if (lnorm(keys(s1.vsubs)) != lnorm(keys(s2.vsubs)) || lnorm(keys(s1.lsubs)) != lnorm(keys(s2.lsubs)))
            return std::nullopt;
        // The keys agree by now, so index i names the same target on both sides. Marking all
        // entries used leaves the search below nothing to do.
        for (std::size_t i = 0; i < e1.size() && acc; ++i) acc = alfMerge(acc, fr(c, e1[i].second, e2[i].second));
        if (!acc) return acc;
        std::fill(used1.begin(), used1.end(), true);
        std::fill(used2.begin(), used2.end(), true);
    }
    std::vector<std::pair<Name, Name>> outer;
    for (const auto& [x, y] : body.ren) {
        // The targets act as a binder's level: a target on one side may not stand against an outer
        // name on the other.
        const bool l = elemn(x, t1);
        if (l != elemn(y, t2)) return std::nullopt;
        if (!l) {
            outer.emplace_back(x, y);
            continue;
        }
        if (body.opaque) {
            // These replacements were compared above, so only the identity of the names is left to
            // check.
            if (x != y) return std::nullopt;
            continue;
        }
        // For (x + y)[1/x, 2/y] against (u + w)[1/u, 2/w] the body gives (x, u) and (y, w), so 1
        // is compared with 1 and 2 with 2.
        const std::size_t i = indexOf(t1, x), j = indexOf(t2, y);
        acc = alfMerge(acc, fr(c, e1[i].second, e2[j].second));
        if (!acc) return acc;
        used1[i] = used2[j] = true;
    }
    // Targets the body does not mention: any target whose replacement fits.
    for (std::size_t i = 0; i < e1.size(); ++i) {
        if (used1[i]) continue;
        bool found = false;
        for (std::size_t j = 0; j < e2.size() && !found; ++j) {
            if (used2[j]) continue;
            AlfResult r = fr(c, e1[i].second, e2[j].second);
            if (!r) continue;
            acc = alfMerge(acc, r);
            if (!acc) return acc;
            used2[j] = true;
            found = true;
        }
        if (!found) return std::nullopt;
    }
    // A right target without a partner also fails; ralfequiv does not compare the number of
    // targets on this path.
    for (bool u : used2)
        if (!u) return std::nullopt;
    // Outer names in the body and in the replacements belong to the same context, so (x, z) from
    // one and (x, w) from the other must not both hold.
    return alfMerge(acc, Alf{Renaming(std::move(outer)), body.opaque});
}

namespace {

// The targets are bound only in the body. The replacements are therefore compared under c, outside
// the level made for fb.
template <class Body, class BodyAlf>
AlfResult substAlf(BodyAlf fb, ExprAlf fr, const AlfCtxt& c, const Body& b1, const ESubst& s1, const Body& b2,
                   const ESubst& s2) {
    if (s1.vsubs.size() != s2.vsubs.size() || s1.lsubs.size() != s2.lsubs.size()) return std::nullopt;
    const Names here1 = lnorm(getqvars(mkSubQ(s1)));
    const Names here2 = lnorm(getqvars(mkSubQ(s2)));
    AlfResult body = fb(AlfCtxt{here1, here2, &c}, b1, b2);
    if (!body) return body;
    return ralfequiv(fr, c, *body, s1, s2);
}

}  // namespace

AlfResult salfequiv(PredAlf fb, ExprAlf fr, const AlfCtxt& c, const Pred& b1, const ESubst& s1, const Pred& b2,
                    const ESubst& s2) {
    return substAlf(fb, fr, c, b1, s1, b2, s2);
}

AlfResult salfequiv(ExprAlf fb, ExprAlf fr, const AlfCtxt& c, const Expr& b1, const ESubst& s1, const Expr& b2,
                    const ESubst& s2) {
    return substAlf(fb, fr, c, b1, s1, b2, s2);
}

namespace {

// The listed predicate fields of two nodes of form N, compared in order.
template <class N, auto... Fields>
[[gnu::noinline]] AlfResult partsAlf(const AlfCtxt& c, const Pred& p, const Pred& q) {
    // Both casts depend on palfequiv having found the kinds equal.
    const N& a = p.as<N>();
    const N& b = q.as<N>();
    // The fields run from left to right, and after a failure the rest are not compared.
    AlfResult r = aok();
    ((r = r ? alfMerge(r, palfequiv(c, a.*Fields, b.*Fields)) : r), ...);
    return r;
}

// Operands match by position: a conjunction with its parts swapped is not recognised as the same.
template <class N>
[[gnu::noinline]] AlfResult listAlf(const AlfCtxt& c, const Pred& p, const Pred& q) {
    return predsAlf(c, p.as<N>().ps, q.as<N>().ps);
}

// Both the type and the asserted type must agree before the expressions are looked at.
[[gnu::noinline]] AlfResult typeOfAlf(const AlfCtxt& c, const Pred::TypeOf& a, const Pred::TypeOf& b) {
    if (!tlequiv(a.ty, b.ty) || !tlequiv(a.asserted, b.asserted)) return std::nullopt;
    return ealfequiv(c, a.e, b.e);
}

[[gnu::noinline]] AlfResult subAlf(const AlfCtxt& c, const Pred::Sub& a, const Pred::Sub& b) {
    return salfequiv(palfequiv, ealfequiv, c, a.p, a.sub, b.p, b.sub);
}

// Peabs and Ppabs: the abstracted names are never renamed.
template <class N>
[[gnu::noinline]] AlfResult absAlf(const AlfCtxt& c, const N& a, const N& b) {
    // No level is added, since the context holds expression names; occurrences of the variable in
    // the body are matched by name in pvarAlf.
    if (a.var != b.var) return std::nullopt;
    return palfequiv(c, a.body, b.body);
}

// For forall x @ P against forall y @ P this succeeds with the flag set, and bindScope then
// refuses because {x} differs from {y}.
AlfResult pvarAlf(const Pred& p, const Pred& q) {
    if (p.as<Pred::Pvar>().name != q.as<Pred::Pvar>().name) return std::nullopt;
    return opaqueOk();
}

}  // namespace

AlfResult palfequiv(const AlfCtxt& c, const Pred& p, const Pred& q) {
    // Must come first: the casts below take the form of q from the kind of p.
    if (p.kind() != q.kind()) return std::nullopt;
    using P = Pred;
    switch (p.kind()) {
        case P::kTRUE:
        case P::kFALSE: return aok();
        case P::kObs: return typedAlf(c, p.as<P::Obs>(), q.as<P::Obs>());
        case P::kDefd: return typedAlf(c, p.as<P::Defd>(), q.as<P::Defd>());
        case P::kTypeOf: return typeOfAlf(c, p.as<P::TypeOf>(), q.as<P::TypeOf>());
        case P::kNot: return partsAlf<P::Not, &P::Not::p>(c, p, q);
        case P::kUniv: return partsAlf<P::Univ, &P::Univ::p>(c, p, q);
        case P::kAnd: return listAlf<P::And>(c, p, q);
        case P::kOr: return listAlf<P::Or>(c, p, q);
        case P::kImp: return partsAlf<P::Imp, &P::Imp::left, &P::Imp::right>(c, p, q);
        case P::kEqv: return partsAlf<P::Eqv, &P::Eqv::left, &P::Eqv::right>(c, p, q);
        case P::kNDC: return partsAlf<P::NDC, &P::NDC::left, &P::NDC::right>(c, p, q);
        case P::kRfdBy: return partsAlf<P::RfdBy, &P::RfdBy::left, &P::RfdBy::right>(c, p, q);
        case P::kPapp: return partsAlf<P::Papp, &P::Papp::fn, &P::Papp::arg>(c, p, q);
        case P::kIf: return partsAlf<P::If, &P::If::cond, &P::If::then, &P::If::els>(c, p, q);
        case P::kForall: return quantAlf(c, p.as<P::Forall>(), q.as<P::Forall>(), false);
        case P::kExists: return quantAlf(c, p.as<P::Exists>(), q.as<P::Exists>(), false);
        // Passes true, unlike Forall and Exists, because a variable the body does not use still
        // counts towards uniqueness.
        case P::kExists1: return quantAlf(c, p.as<P::Exists1>(), q.as<P::Exists1>(), true);
        case P::kSub: return subAlf(c, p.as<P::Sub>(), q.as<P::Sub>());
        case P::kPvar: return pvarAlf(p, q);
        case P::kLang: return langAlf(c, p.as<P::Lang>(), q.as<P::Lang>());
        case P::kPsub: return psubAlf(c, p.as<P::Psub>(), q.as<P::Psub>());
        case P::kPeabs: return absAlf(c, p.as<P::Peabs>(), q.as<P::Peabs>());
        case P::kPpabs: return absAlf(c, p.as<P::Ppabs>(), q.as<P::Ppabs>());
        // These forms have no equivalence here: even a term compared with itself gives nothing.
        case P::kPset:
        case P::kPsetc:
        case P::kPforall:
        case P::kPexists:
        case P::kPerror:
        case P::kPfocus: return std::nullopt;
    }
    fatal("palfequiv: not a predicate form");
}

namespace {

// Set and sequence comprehensions: range and element under the binder.
template <class C>
[[gnu::noinline]] AlfResult comprehensionAlf(const AlfCtxt& c, const C& a, const C& b) {
    // The range is a predicate and the element an expression, so the two comparisons are merged
    // directly instead of through bothOf, which takes one comparison for both.
    return bindScope(c, a.qs, b.qs, true, [&](const AlfCtxt& in) {
        return alfMerge(palfequiv(in, a.rng, b.rng), ealfequiv(in, a.body, b.body));
    });
}

// Maplets match by position, with all left parts merged before the right parts.
[[gnu::noinline]] AlfResult mapAlf(const AlfCtxt& c, const Expr::Map& a, const Expr::Map& b) {
    if (a.maplets.size() != b.maplets.size()) return std::nullopt;
    AlfResult r = aok();
    for (std::size_t i = 0; i < a.maplets.size() && r; ++i)
        r = alfMerge(r, ealfequiv(c, a.maplets[i].first, b.maplets[i].first));
    for (std::size_t i = 0; i < a.maplets.size() && r; ++i)
        r = alfMerge(r, ealfequiv(c, a.maplets[i].second, b.maplets[i].second));
    return r;
}

}  // namespace

namespace {

// Forms that leafAlf must decide, including pairs of different kinds such as a variable against a
// meta-variable.
bool leafKind(Expr::Kind k) {
    return k == Expr::kT || k == Expr::kF || k == Expr::kNum || k == Expr::kVar || k == Expr::kEvar;
}

// Constants and variables: the only successes when either side is one.
// A free observation variable matches the meta-variable of its name.
[[gnu::noinline]] AlfResult leafAlf(const AlfCtxt& c, const Expr& e, const Expr& f) {
    const Expr::Kind k = e.kind(), l = f.kind();
    if (k == Expr::kT && l == Expr::kT) return aok();
    if (k == Expr::kF && l == Expr::kF) return aok();
    if (k == Expr::kNum && l == Expr::kNum) {
        if (e.as<Expr::Num>().n == f.as<Expr::Num>().n) return aok();
        return std::nullopt;
    }
    if (k == Expr::kEvar && l == Expr::kEvar) {
        // The flag is needed because the meta-variable may stand for a term mentioning names bound
        // around it.
        if (e.as<Expr::Evar>().name == f.as<Expr::Evar>().name) return opaqueOk();
        return std::nullopt;
    }
    if (k == Expr::kVar && l == Expr::kVar) return valfequiv(c, e.as<Expr::Var>().name, f.as<Expr::Var>().name);
    if (k == Expr::kVar && l == Expr::kEvar) {
        const Name& v = e.as<Expr::Var>().name;
        // A bound v is subject to renaming and cannot match by spelling. If only the right side
        // binds this name, the flag makes the enclosing level refuse, as its names then differ.
        if (v == f.as<Expr::Evar>().name && !c.boundLeft(v)) return opaqueOk();
        return std::nullopt;
    }
    if (k == Expr::kEvar && l == Expr::kVar) {
        const Name& v = f.as<Expr::Var>().name;
        if (v == e.as<Expr::Evar>().name && !c.boundRight(v)) return opaqueOk();
        return std::nullopt;
    }
    return std::nullopt;
}

// The counterpart of partsAlf for expression fields, with the same early stop; the kinds must
// already agree.
template <class N, auto... Fields>
[[gnu::noinline]] AlfResult epartsAlf(const AlfCtxt& c, const Expr& e, const Expr& f) {
    const N& a = e.as<N>();
    const N& b = f.as<N>();
    AlfResult r = aok();
    ((r = r ? alfMerge(r, ealfequiv(c, a.*Fields, b.*Fields)) : r), ...);
    return r;
}

// Elements match by position even for sets, so {1, 2} and {2, 1} are not equivalent here.
template <class N>
[[gnu::noinline]] AlfResult elistAlf(const AlfCtxt& c, const Expr& e, const Expr& f) {
    return exprsAlf(c, e.as<N>().es, f.as<N>().es);
}

// The function's name must be equal as it stands and is not looked up in the context.
[[gnu::noinline]] AlfResult appAlf(const AlfCtxt& c, const Expr::App& a, const Expr::App& b) {
    if (a.fn != b.fn) return std::nullopt;
    return ealfequiv(c, a.arg, b.arg);
}

[[gnu::noinline]] AlfResult binAlf(const AlfCtxt& c, const Expr& e, const Expr& f) {
    const auto& a = e.as<Expr::Bin>();
    const auto& b = f.as<Expr::Bin>();
    // Precedence is part of the comparison: the same operator with another precedence is a
    // different term.
    if (a.op != b.op || a.prec != b.prec) return std::nullopt;
    return epartsAlf<Expr::Bin, &Expr::Bin::left, &Expr::Bin::right>(c, e, f);
}

[[gnu::noinline]] AlfResult condAlf(const AlfCtxt& c, const Expr& e, const Expr& f) {
    // The condition is a predicate, so it is compared apart from the two branches and merged with
    // their result.
    AlfResult r = palfequiv(c, e.as<Expr::Cond>().cond, f.as<Expr::Cond>().cond);
    if (!r) return r;
    return alfMerge(r, epartsAlf<Expr::Cond, &Expr::Cond::then, &Expr::Cond::els>(c, e, f));
}

[[gnu::noinline]] AlfResult buildAlf(const AlfCtxt& c, const Expr::Build& a, const Expr::Build& b) {
    if (a.name != b.name) return std::nullopt;
    return exprsAlf(c, a.args, b.args);
}

// Without a range, only the body is compared under the level, but the number of variables must
// still agree.
[[gnu::noinline]] AlfResult eabsAlf(const AlfCtxt& c, const Expr::Eabs& a, const Expr::Eabs& b) {
    return bindScope(c, a.qs, b.qs, true, [&](const AlfCtxt& in) { return ealfequiv(in, a.body, b.body); });
}

[[gnu::noinline]] AlfResult esubAlf(const AlfCtxt& c, const Expr::Esub& a, const Expr::Esub& b) {
    return salfequiv(ealfequiv, ealfequiv, c, a.e, a.sub, b.e, b.sub);
}

}  // namespace

AlfResult ealfequiv(const AlfCtxt& c, const Expr& e, const Expr& f) {
    using E = Expr;
    // Comes before the test for equal kinds, which would otherwise refuse a free variable against
    // the meta-variable of its name.
    if (leafKind(e.kind()) || leafKind(f.kind())) return leafAlf(c, e, f);
    if (e.kind() != f.kind()) return std::nullopt;
    switch (e.kind()) {
        // The leaf kinds were handled above, so only the last two forms reach this return, and
        // they match nothing.
        case E::kT:
        case E::kF:
        case E::kNum:
        case E::kVar:
        case E::kEvar:
        case E::kEerror:
        case E::kEfocus: return std::nullopt;
        case E::kProd: return elistAlf<E::Prod>(c, e, f);
        case E::kSet: return elistAlf<E::Set>(c, e, f);
        case E::kSeq: return elistAlf<E::Seq>(c, e, f);
        case E::kApp: return appAlf(c, e.as<E::App>(), f.as<E::App>());
        case E::kBin: return binAlf(c, e, f);
        case E::kEqual: return epartsAlf<E::Equal, &E::Equal::left, &E::Equal::right>(c, e, f);
        case E::kMap: return mapAlf(c, e.as<E::Map>(), f.as<E::Map>());
        case E::kCond: return condAlf(c, e, f);
        case E::kBuild: return buildAlf(c, e.as<E::Build>(), f.as<E::Build>());
        case E::kSetc: return comprehensionAlf(c, e.as<E::Setc>(), f.as<E::Setc>());
        case E::kSeqc: return comprehensionAlf(c, e.as<E::Seqc>(), f.as<E::Seqc>());
        // Has the same parts as a quantifier, a range and a predicate body, so quantAlf serves it
        // with the count check on.
        case E::kThe: return quantAlf(c, e.as<E::The>(), f.as<E::The>(), true);
        case E::kEabs: return eabsAlf(c, e.as<E::Eabs>(), f.as<E::Eabs>());
        case E::kEsub: return esubAlf(c, e.as<E::Esub>(), f.as<E::Esub>());
    }
    fatal("ealfequiv: not an expression form");
}

// Variables in a construct follow the same renaming as those in expressions, while nested lists
// recurse by position.
AlfResult lalfequiv(const AlfCtxt& c, const LElem& a, const LElem& b) {
    if (a.kind() != b.kind()) return std::nullopt;
    switch (a.kind()) {
        case LElem::kLVar: return valfequiv(c, a.as<LElem::LVar>().name, b.as<LElem::LVar>().name);
        case LElem::kLType:
            if (!tlequiv(a.as<LElem::LType>().t, b.as<LElem::LType>().t)) return std::nullopt;
            return aok();
        case LElem::kLExpr: return ealfequiv(c, a.as<LElem::LExpr>().e, b.as<LElem::LExpr>().e);
        case LElem::kLPred: return palfequiv(c, a.as<LElem::LPred>().p, b.as<LElem::LPred>().p);
        case LElem::kLList:
            return alflist([&](const LElem& x, const LElem& y) { return lalfequiv(c, x, y); },
                           a.as<LElem::LList>().elems, b.as<LElem::LList>().elems);
        case LElem::kLCount:
            return alflist([&](const LElem& x, const LElem& y) { return lalfequiv(c, x, y); },
                           a.as<LElem::LCount>().elems, b.as<LElem::LCount>().elems);
    }
    fatal("lalfequiv: not a construct element");
}

// Starts with nothing bound, so free names must be equal: x = y and x = z differ. Only the
// presence of a result matters here, because pairs are dropped at the level that binds them.
bool predAlphaEqv(const Pred& p, const Pred& q) { return palfequiv(AlfCtxt{}, p, q).has_value(); }
bool exprAlphaEqv(const Expr& e, const Expr& f) { return ealfequiv(AlfCtxt{}, e, f).has_value(); }

}  // namespace pel
