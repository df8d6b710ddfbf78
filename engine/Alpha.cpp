#include "engine/Alpha.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Builders.h"
#include "core/Utilities.h"
#include "engine/Types.h"

namespace pel {

namespace {

bool oneToOne(const Renaming& r) {
    std::vector<const Name*> rights;
    rights.reserve(r.size());
    for (const auto& pr : r) rights.push_back(&pr.second);
    std::sort(rights.begin(), rights.end(), [](const Name* a, const Name* b) { return *a < *b; });
    for (std::size_t i = 1; i < rights.size(); ++i)
        if (*rights[i - 1] == *rights[i]) return false;
    return true;
}

AlfResult opaqueOk() { return Alf{{}, true}; }

// Of the body's pairs, those of names bound here (the left name in `here1`
// exactly when the right one is in `here2`, and each paired with itself when
// `identity`) are dropped; a pair binding one side here and the other
// further out is not equivalent.
AlfResult dropLocal(const Alf& body, const Names& here1, const Names& here2, bool identity) {
    std::vector<std::pair<Name, Name>> outer;
    outer.reserve(body.ren.size());
    for (const auto& [a, b] : body.ren) {
        const bool l = elemn(a, here1);
        if (l != elemn(b, here2)) return std::nullopt;
        if (l) {
            if (identity && a != b) return std::nullopt;
            continue;
        }
        outer.emplace_back(a, b);
    }
    return Alf{Renaming(std::move(outer)), body.opaque};
}

// The binder rules around a body comparison run under the extended context.
template <class Body>
AlfResult bindScope(const AlfCtxt& c, const QVars& qs1, const QVars& qs2, bool countsMatter, Body&& body) {
    const Names here1 = lnorm(getqvars(qs1));
    const Names here2 = lnorm(getqvars(qs2));
    AlfResult r = body(AlfCtxt{here1, here2, &c});
    if (!r) return r;
    if (countsMatter || r->opaque) {
        const Names v1 = lnorm(qs1.vars), v2 = lnorm(qs2.vars);
        const Names l1 = lnorm(qs1.lvars), l2 = lnorm(qs2.lvars);
        if (v1.size() != v2.size() || l1.size() != l2.size()) return std::nullopt;
        if (r->opaque && (v1 != v2 || l1 != l2)) return std::nullopt;
    }
    return dropLocal(*r, here1, here2, r->opaque);
}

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

template <class Q>
[[gnu::noinline]] AlfResult quantAlf(const AlfCtxt& c, const Q& p, const Q& q, bool countsMatter) {
    return bindScope(c, p.qs, q.qs, countsMatter, [&](const AlfCtxt& in) {
        return bothOf(in, palfequiv, p.rng, q.rng, p.body, q.body);
    });
}

[[gnu::noinline]] AlfResult psubAlf(const AlfCtxt& c, const Pred::Psub& p, const Pred::Psub& q) {
    auto targets = [](const List<std::pair<Name, Pred>>& xs) {
        std::vector<Name> ns;
        for (const auto& pr : xs) ns.push_back(pr.first);
        return ns;
    };
    if (targets(p.sub.vsubs) != targets(q.sub.vsubs) || targets(p.sub.lsubs) != targets(q.sub.lsubs))
        return std::nullopt;
    AlfResult r = palfequiv(c, p.p, q.p);
    for (std::size_t i = 0; i < p.sub.vsubs.size() && r; ++i)
        r = alfMerge(r, palfequiv(c, p.sub.vsubs[i].second, q.sub.vsubs[i].second));
    for (std::size_t i = 0; i < p.sub.lsubs.size() && r; ++i)
        r = alfMerge(r, palfequiv(c, p.sub.lsubs[i].second, q.sub.lsubs[i].second));
    return r;
}

[[gnu::noinline]] AlfResult langAlf(const AlfCtxt& c, const Pred::Lang& p, const Pred::Lang& q) {
    if (p.name != q.name || p.prec != q.prec || p.syn != q.syn) return std::nullopt;
    AlfResult r = alflist([&](const LElem& a, const LElem& b) { return lalfequiv(c, a, b); }, p.elems, q.elems);
    if (r) r->opaque = true;
    return r;
}

template <class N>
AlfResult typedAlf(const AlfCtxt& c, const N& p, const N& q) {
    if (!tlequiv(p.ty, q.ty)) return std::nullopt;
    return ealfequiv(c, p.e, q.e);
}

}  // namespace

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

AlfResult alfMerge(const AlfResult& a, const AlfResult& b) {
    if (!a || !b) return std::nullopt;
    const bool opaque = a->opaque || b->opaque;
    if (a->ren.empty()) return Alf{b->ren, opaque};
    if (b->ren.empty()) return Alf{a->ren, opaque};
    std::optional<Renaming> m = alglue(a->ren, b->ren);
    if (!m || !oneToOne(*m)) return std::nullopt;
    return Alf{std::move(*m), opaque};
}

AlfResult valfequiv(const AlfCtxt& c, const Name& v, const Name& w) {
    const bool l = c.boundLeft(v);
    const bool r = c.boundRight(w);
    if (l && r) return Alf{Renaming{{v, w}}, false};
    if (l || r) return std::nullopt;
    if (v == w) return aok();
    return std::nullopt;
}

AlfResult qalfequiv(const AlfCtxt& c, const List<Pred>& ps, const QVars& qs, const List<Pred>& ps2,
                    const QVars& qs2, bool countsMatter) {
    return bindScope(c, qs, qs2, countsMatter, [&](const AlfCtxt& in) { return predsAlf(in, ps, ps2); });
}

AlfResult ralfequiv(ExprAlf fr, const AlfCtxt& c, const Alf& body, const ESubst& s1, const ESubst& s2) {
    auto entries = [](const ESubst& s) { return alnorm(append(s.vsubs, s.lsubs)); };
    const List<std::pair<Name, Expr>> e1 = entries(s1), e2 = entries(s2);
    auto keys = [](const List<std::pair<Name, Expr>>& es) {
        std::vector<Name> ks;
        for (const auto& pr : es) ks.push_back(pr.first);
        return Names(std::move(ks));
    };
    const Names t1 = keys(e1), t2 = keys(e2);
    auto indexOf = [](const Names& ts, const Name& n) {
        return static_cast<std::size_t>(std::lower_bound(ts.begin(), ts.end(), n) - ts.begin());
    };
    std::vector<bool> used1(e1.size()), used2(e2.size());
    AlfResult acc = Alf{{}, body.opaque};
    if (body.opaque) {
        // The body may mention any target: each is paired with itself.
        if (lnorm(keys(s1.vsubs)) != lnorm(keys(s2.vsubs)) || lnorm(keys(s1.lsubs)) != lnorm(keys(s2.lsubs)))
            return std::nullopt;
        for (std::size_t i = 0; i < e1.size() && acc; ++i) acc = alfMerge(acc, fr(c, e1[i].second, e2[i].second));
        if (!acc) return acc;
        std::fill(used1.begin(), used1.end(), true);
        std::fill(used2.begin(), used2.end(), true);
    }
    std::vector<std::pair<Name, Name>> outer;
    for (const auto& [x, y] : body.ren) {
        const bool l = elemn(x, t1);
        if (l != elemn(y, t2)) return std::nullopt;
        if (!l) {
            outer.emplace_back(x, y);
            continue;
        }
        if (body.opaque) {
            if (x != y) return std::nullopt;
            continue;
        }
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
    for (bool u : used2)
        if (!u) return std::nullopt;
    return alfMerge(acc, Alf{Renaming(std::move(outer)), body.opaque});
}

namespace {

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

AlfResult palfequiv(const AlfCtxt& c, const Pred& p, const Pred& q) {
    if (p.kind() != q.kind()) return std::nullopt;
    switch (p.kind()) {
        case Pred::kTRUE:
        case Pred::kFALSE: return aok();
        case Pred::kObs: return typedAlf(c, p.as<Pred::Obs>(), q.as<Pred::Obs>());
        case Pred::kDefd: return typedAlf(c, p.as<Pred::Defd>(), q.as<Pred::Defd>());
        case Pred::kTypeOf: {
            const auto &a = p.as<Pred::TypeOf>(), &b = q.as<Pred::TypeOf>();
            if (!tlequiv(a.ty, b.ty) || !tlequiv(a.asserted, b.asserted)) return std::nullopt;
            return ealfequiv(c, a.e, b.e);
        }
        case Pred::kNot: return palfequiv(c, p.as<Pred::Not>().p, q.as<Pred::Not>().p);
        case Pred::kUniv: return palfequiv(c, p.as<Pred::Univ>().p, q.as<Pred::Univ>().p);
        case Pred::kAnd: return predsAlf(c, p.as<Pred::And>().ps, q.as<Pred::And>().ps);
        case Pred::kOr: return predsAlf(c, p.as<Pred::Or>().ps, q.as<Pred::Or>().ps);
        case Pred::kImp: {
            const auto &a = p.as<Pred::Imp>(), &b = q.as<Pred::Imp>();
            return bothOf(c, palfequiv, a.left, b.left, a.right, b.right);
        }
        case Pred::kEqv: {
            const auto &a = p.as<Pred::Eqv>(), &b = q.as<Pred::Eqv>();
            return bothOf(c, palfequiv, a.left, b.left, a.right, b.right);
        }
        case Pred::kNDC: {
            const auto &a = p.as<Pred::NDC>(), &b = q.as<Pred::NDC>();
            return bothOf(c, palfequiv, a.left, b.left, a.right, b.right);
        }
        case Pred::kRfdBy: {
            const auto &a = p.as<Pred::RfdBy>(), &b = q.as<Pred::RfdBy>();
            return bothOf(c, palfequiv, a.left, b.left, a.right, b.right);
        }
        case Pred::kPapp: {
            const auto &a = p.as<Pred::Papp>(), &b = q.as<Pred::Papp>();
            return bothOf(c, palfequiv, a.fn, b.fn, a.arg, b.arg);
        }
        case Pred::kIf: {
            const auto &a = p.as<Pred::If>(), &b = q.as<Pred::If>();
            return alfMerge(palfequiv(c, a.cond, b.cond), bothOf(c, palfequiv, a.then, b.then, a.els, b.els));
        }
        case Pred::kForall: return quantAlf(c, p.as<Pred::Forall>(), q.as<Pred::Forall>(), false);
        case Pred::kExists: return quantAlf(c, p.as<Pred::Exists>(), q.as<Pred::Exists>(), false);
        case Pred::kExists1: return quantAlf(c, p.as<Pred::Exists1>(), q.as<Pred::Exists1>(), true);
        case Pred::kSub: {
            const auto &a = p.as<Pred::Sub>(), &b = q.as<Pred::Sub>();
            return salfequiv(palfequiv, ealfequiv, c, a.p, a.sub, b.p, b.sub);
        }
        case Pred::kPvar:
            if (p.as<Pred::Pvar>().name != q.as<Pred::Pvar>().name) return std::nullopt;
            return opaqueOk();
        case Pred::kLang: return langAlf(c, p.as<Pred::Lang>(), q.as<Pred::Lang>());
        case Pred::kPsub: return psubAlf(c, p.as<Pred::Psub>(), q.as<Pred::Psub>());
        case Pred::kPeabs: {
            const auto &a = p.as<Pred::Peabs>(), &b = q.as<Pred::Peabs>();
            if (a.var != b.var) return std::nullopt;
            return palfequiv(c, a.body, b.body);
        }
        case Pred::kPpabs: {
            const auto &a = p.as<Pred::Ppabs>(), &b = q.as<Pred::Ppabs>();
            if (a.var != b.var) return std::nullopt;
            return palfequiv(c, a.body, b.body);
        }
        case Pred::kPset:
        case Pred::kPsetc:
        case Pred::kPforall:
        case Pred::kPexists:
        case Pred::kPerror:
        case Pred::kPfocus: return std::nullopt;
    }
    fatal("palfequiv: not a predicate form");
}

namespace {

// Set and sequence comprehensions: range and element under the binder.
template <class C>
[[gnu::noinline]] AlfResult comprehensionAlf(const AlfCtxt& c, const C& a, const C& b) {
    return bindScope(c, a.qs, b.qs, true, [&](const AlfCtxt& in) {
        return alfMerge(palfequiv(in, a.rng, b.rng), ealfequiv(in, a.body, b.body));
    });
}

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

AlfResult ealfequiv(const AlfCtxt& c, const Expr& e, const Expr& f) {
    const Expr::Kind k = e.kind();
    if (k == Expr::kT && f.kind() == Expr::kT) return aok();
    if (k == Expr::kF && f.kind() == Expr::kF) return aok();
    if (k == Expr::kNum && f.kind() == Expr::kNum) {
        if (e.as<Expr::Num>().n == f.as<Expr::Num>().n) return aok();
        return std::nullopt;
    }
    if (k == Expr::kEvar && f.kind() == Expr::kEvar) {
        if (e.as<Expr::Evar>().name == f.as<Expr::Evar>().name) return opaqueOk();
        return std::nullopt;
    }
    if (k == Expr::kVar && f.kind() == Expr::kVar) return valfequiv(c, e.as<Expr::Var>().name, f.as<Expr::Var>().name);
    if (k == Expr::kVar && f.kind() == Expr::kEvar) {
        const Name& v = e.as<Expr::Var>().name;
        if (v == f.as<Expr::Evar>().name && !c.boundLeft(v)) return opaqueOk();
        return std::nullopt;
    }
    if (k == Expr::kEvar && f.kind() == Expr::kVar) {
        const Name& v = f.as<Expr::Var>().name;
        if (v == e.as<Expr::Evar>().name && !c.boundRight(v)) return opaqueOk();
        return std::nullopt;
    }
    if (k != f.kind()) return std::nullopt;
    switch (k) {
        case Expr::kT:
        case Expr::kF:
        case Expr::kNum:
        case Expr::kVar:
        case Expr::kEvar:
        case Expr::kEerror:
        case Expr::kEfocus: return std::nullopt;
        case Expr::kProd: return exprsAlf(c, e.as<Expr::Prod>().es, f.as<Expr::Prod>().es);
        case Expr::kSet: return exprsAlf(c, e.as<Expr::Set>().es, f.as<Expr::Set>().es);
        case Expr::kSeq: return exprsAlf(c, e.as<Expr::Seq>().es, f.as<Expr::Seq>().es);
        case Expr::kApp: {
            const auto &a = e.as<Expr::App>(), &b = f.as<Expr::App>();
            if (a.fn != b.fn) return std::nullopt;
            return ealfequiv(c, a.arg, b.arg);
        }
        case Expr::kBin: {
            const auto &a = e.as<Expr::Bin>(), &b = f.as<Expr::Bin>();
            if (a.op != b.op || a.prec != b.prec) return std::nullopt;
            return bothOf(c, ealfequiv, a.left, b.left, a.right, b.right);
        }
        case Expr::kEqual: {
            const auto &a = e.as<Expr::Equal>(), &b = f.as<Expr::Equal>();
            return bothOf(c, ealfequiv, a.left, b.left, a.right, b.right);
        }
        case Expr::kMap: return mapAlf(c, e.as<Expr::Map>(), f.as<Expr::Map>());
        case Expr::kCond: {
            const auto &a = e.as<Expr::Cond>(), &b = f.as<Expr::Cond>();
            return alfMerge(palfequiv(c, a.cond, b.cond), bothOf(c, ealfequiv, a.then, b.then, a.els, b.els));
        }
        case Expr::kBuild: {
            const auto &a = e.as<Expr::Build>(), &b = f.as<Expr::Build>();
            if (a.name != b.name) return std::nullopt;
            return exprsAlf(c, a.args, b.args);
        }
        case Expr::kSetc: return comprehensionAlf(c, e.as<Expr::Setc>(), f.as<Expr::Setc>());
        case Expr::kSeqc: return comprehensionAlf(c, e.as<Expr::Seqc>(), f.as<Expr::Seqc>());
        case Expr::kThe: return quantAlf(c, e.as<Expr::The>(), f.as<Expr::The>(), true);
        case Expr::kEabs: {
            const auto &a = e.as<Expr::Eabs>(), &b = f.as<Expr::Eabs>();
            return bindScope(c, a.qs, b.qs, true, [&](const AlfCtxt& in) { return ealfequiv(in, a.body, b.body); });
        }
        case Expr::kEsub: {
            const auto &a = e.as<Expr::Esub>(), &b = f.as<Expr::Esub>();
            return salfequiv(ealfequiv, ealfequiv, c, a.e, a.sub, b.e, b.sub);
        }
    }
    fatal("ealfequiv: not an expression form");
}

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

bool predAlphaEqv(const Pred& p, const Pred& q) { return palfequiv(AlfCtxt{}, p, q).has_value(); }
bool exprAlphaEqv(const Expr& e, const Expr& f) { return ealfequiv(AlfCtxt{}, e, f).has_value(); }

}  // namespace pel
