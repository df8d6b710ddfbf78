#include "theories/Citations.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "core/Builders.h"
#include "core/Traversal.h"
#include "core/Utilities.h"
#include "core/Walk.h"
#include "engine/SideConds.h"
#include "theories/Conflicts.h"
#include "theories/QualNames.h"

namespace pel {

namespace {

// Calls f(q) for the qualified name q of every law a proof part cites, in
// citation order: a law-reduce's law before its section, a reduce-both's
// left section before its right, the cases of a split in ring order.
template <class F>
void forEachCitedLaw(const ProofSection& sect, F& f);

template <class F>
void forEachCitedLaw(const Argument& arg, F& f) {
    if (const auto* j = std::get_if<Argument::Justify>(&arg.alt)) {
        if (const auto* nl = std::get_if<Inference::NamedLaw>(&j->step.just.inf.alt)) f(nl->name);
        return;
    }
    for (const ProofCase& pc : ringToList(std::get<Argument::CaseAnalysis>(arg.alt).cases).first)
        forEachCitedLaw(pc.sect, f);
}

template <class F>
void forEachCitedLaw(const ProofSection& sect, F& f) {
    for (const Argument& a : sect.args) forEachCitedLaw(a, f);
}

template <class F>
void forEachCitedLaw(const Strategy& strat, F& f) {
    // Walks Assume iteratively: a saved plan may nest it deeply.
    const Strategy* s = &strat;
    while (const auto* as = std::get_if<Strategy::Assume>(&s->alt)) s = &as->strategy();
    std::visit(
        [&](const auto& alt) {
            using A = std::decay_t<decltype(alt)>;
            if constexpr (std::is_same_v<A, Strategy::NoStrategy> || std::is_same_v<A, Strategy::Assume>) {
            } else if constexpr (std::is_same_v<A, Strategy::RedBoth>) {
                forEachCitedLaw(alt.left, f);
                forEachCitedLaw(alt.right, f);
            } else if constexpr (std::is_same_v<A, Strategy::LawReduce>) {
                f(alt.law);
                forEachCitedLaw(alt.sect, f);
            } else {
                forEachCitedLaw(alt.sect, f);
            }
        },
        s->alt);
}

// The theory that qualified name qname cites from theory thname: "???"
// when it names none; nothing for thname itself or a hypothesis theory.
std::optional<std::string_view> citedTheory(std::string_view thname, std::string_view qname) {
    const std::string_view th = qualTheory(qname);
    if (th.empty()) return "???";
    if (isHYPName(th) || th == thname) return std::nullopt;  // a theory does not cite itself
    return th;
}

std::optional<Citation> citationOf(std::string_view thname, std::string_view qname) {
    const auto th = citedTheory(thname, qname);
    if (!th) return std::nullopt;
    const QualName q = qparse(qname);
    return Citation{{std::string(*th), q.ver}, q.law};
}

// The citations of a proof part, in citation order.
template <class Part>
Citations citesOf(std::string_view thname, const Part& part) {
    std::vector<Citation> out;
    auto add = [&](std::string_view q) {
        if (auto c = citationOf(thname, q)) out.push_back(std::move(*c));
    };
    forEachCitedLaw(part, add);
    return Citations(std::move(out));
}

}  // namespace

Citations mkCitation(std::string_view thname, std::string_view qname) {
    if (auto c = citationOf(thname, qname)) return Citations{std::move(*c)};
    return {};
}

Citations inferCite(std::string_view thname, const Inference& inf) {
    if (const auto* nl = std::get_if<Inference::NamedLaw>(&inf.alt)) return mkCitation(thname, nl->name);
    return {};
}

Citations prfSecCites(std::string_view thname, const ProofSection& sect) { return citesOf(thname, sect); }
Citations argCites(std::string_view thname, const Argument& arg) { return citesOf(thname, arg); }
Citations proofCaseCites(std::string_view thname, const ProofCase& pc) { return citesOf(thname, pc.sect); }
Citations stratCites(std::string_view thname, const Strategy& strat) { return citesOf(thname, strat); }
Citations proofCites(std::string_view thname, const Proof& p) { return citesOf(thname, p.plan); }

bool standsOnOwnName(const Theory& t, const std::string& n, const Proof& p, const TheoryStack& others) {
    const Law stated{p.goal, p.side};
    auto named = [&](std::string_view th) -> const Theory* {
        if (th == t.thryName) return &t;
        for (const Theory& o : others)
            if (o.thryName == th) return &o;
        return nullptr;
    };
    std::vector<const Proof*> todo{&p};
    std::set<std::pair<std::string, std::string>, std::less<>> seen;
    bool found = false;
    // The law m of theory w reached: t's own law n decides; else the
    // theorem m of w is followed, and a law m of w that no theorem of w
    // states is a copy (Make Law) of a theorem m of another theory, each
    // such theorem followed in turn (t's own n, which p would replace,
    // deciding).
    auto reach = [&](const Theory& w, const std::string& m) {
        if (found || !seen.insert({w.thryName, m}).second) return;
        if (&w == &t && m == n) {
            found = std::any_of(t.laws.begin(), t.laws.end(),
                                [&](const NamedLaw& l) { return l.first == n && sameLaw(l.second, stated); });
            return;
        }
        const Proof* own = tfind(w.theorems, m);
        if (own) todo.push_back(own);
        for (const NamedLaw& l : w.laws) {
            if (l.first != m || (own && sameLaw(l.second, Law{own->goal, own->side}))) continue;
            std::vector<const Theory*> sources{&t};
            for (const Theory& o : others) sources.push_back(&o);
            for (const Theory* v : sources) {
                if (v == &w || (v != &t && v->thryName == t.thryName)) continue;
                const Proof* from = tfind(v->theorems, m);
                if (!from || !sameLaw(l.second, Law{from->goal, from->side})) continue;
                if (v == &t && m == n) {
                    found = found || sameLaw(l.second, stated);
                } else {
                    todo.push_back(from);
                }
            }
        }
    };
    auto cited = [&](std::string_view q) {
        if (found) return;
        const std::string_view th = qualTheory(q);
        const std::string law = qparse(q).law;
        // A law without a theory part may be any theory's: t's first.
        if (th.empty()) {
            reach(t, law);
            for (const Theory& o : others)
                if (o.thryName != t.thryName) reach(o, law);
        } else if (const Theory* w = named(th)) {
            reach(*w, law);
        }
    };
    while (!todo.empty() && !found) {
        const Proof* q = todo.back();
        todo.pop_back();
        forEachCitedLaw(q->plan, cited);
    }
    return found;
}

Citations citations(const Theory& t) {
    std::vector<Citation> out;
    for (const Proof& p : trieRng(t.theorems)) {
        const Citations cs = proofCites(t.thryName, p);
        out.insert(out.end(), cs.begin(), cs.end());
    }
    std::stable_sort(out.begin(), out.end());
    return Citations(std::move(out));
}

// The same names as the citations give, without building them.
Names theoryDependencies(const Theory& t) {
    std::vector<std::string_view> names;
    auto add = [&](std::string_view q) {
        if (const auto th = citedTheory(t.thryName, q)) names.push_back(*th);
    };
    // Every proof, in no particular order (the names are sorted below),
    // walking the table with a stack of its own: a key may be long.
    std::vector<const Trie<Proof>*> todo{&t.theorems};
    while (!todo.empty()) {
        const Trie<Proof>* n = todo.back();
        todo.pop_back();
        if (n->value()) forEachCitedLaw(n->value()->plan, add);
        btForEach(n->children(), [&](char32_t, const Trie<Proof>& sub) { todo.push_back(&sub); });
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return Names(names.begin(), names.end());
}

Theory markTheoryDeps(const Theory& t) {
    Theory r = t;
    r.proofDeps = theoryDependencies(t);
    return r;
}

// ---- Conditioning ---------------------------------------------------------------------------

namespace {

struct Conditioner {
    Names metaNames;  // sorted

    static Names extend(const Names& bound, const QVars& qs) {
        return mrgnorm(bound, mrgnorm(lnorm(qs.vars), lnorm(qs.lvars)));
    }
    template <class R>
    static Names extend(const Names& bound, const Substn<R>& sub) {
        std::vector<std::string> vs;
        for (const auto& e : sub.vsubs) vs.push_back(e.first);
        for (const auto& e : sub.lsubs) vs.push_back(e.first);
        return mrgnorm(bound, lnorm(Names(std::move(vs))));
    }

    ESubst subst(const Names& bound, const ESubst& s) const {
        return mapSub([&](const Expr& e) { return expr(bound, e); }, s);
    }

    // The walk at one level of bound names.
    struct At {
        const Conditioner& c;
        const Names& bound;
        Pred operator()(const Pred& x) const { return c.pred(bound, x); }
        Expr operator()(const Expr& x) const { return c.expr(bound, x); }
    };

    // The quantifiers and comprehensions bind their variables over their
    // parts; a substitution binds its variables over its body. The focus
    // forms are walked through, their ancestors kept.
    Pred pred(const Names& bound, const Pred& p) const {
        return byForm(
            p, [&](const Pred::Forall& q) { return binder(bound, q, p); },
            [&](const Pred::Exists& q) { return binder(bound, q, p); },
            [&](const Pred::Exists1& q) { return binder(bound, q, p); },
            [&](const Pred::Sub& s) -> Pred { return Pred::Sub{pred(extend(bound, s.sub), s.p), subst(bound, s.sub)}; },
            [&](const auto&) { return mapChildren(p, At{*this, bound}); });
    }

    Expr expr(const Names& bound, const Expr& e) const {
        return byForm(
            e,
            [&](const Expr::Var& x) -> Expr {
                if (elemn(x.name, bound) || !elemn(x.name, metaNames)) return e;
                return Expr::Evar{x.name};
            },
            [&](const Expr::Evar& x) -> Expr {
                if (!elemn(x.name, bound) && elemn(x.name, metaNames)) return e;
                return Expr::Var{x.name};
            },
            [&](const Expr::Setc& q) { return binder(bound, q, e); },
            [&](const Expr::Seqc& q) { return binder(bound, q, e); },
            [&](const Expr::Esub& s) -> Expr { return Expr::Esub{expr(extend(bound, s.sub), s.e), subst(bound, s.sub)}; },
            [&](const auto&) { return mapChildren(e, At{*this, bound}); });
    }

    template <class Node, class Sort>
    Sort binder(const Names& bound, const Node& q, const Sort& t) const {
        const Names b = extend(bound, q.qs);
        return mapChildren(t, At{*this, b});
    }
};

}  // namespace

Law conditionLaw(const List<Theory>& theories, const Law& law) {
    std::vector<std::string> metas;
    for (const Theory& t : theories)
        for (const std::string& n : trieDom(t.exprs)) metas.push_back(n);
    for (const std::string& n : trieDom(partitionSC(law.second).first)) metas.push_back(n);
    const Conditioner c{lnorm(Names(std::move(metas)))};
    return {c.pred(Names{}, law.first), law.second};
}

}  // namespace pel
