#include "theories/Citations.h"

#include <algorithm>
#include <vector>

#include "core/Builders.h"
#include "core/Traversal.h"
#include "core/Utilities.h"
#include "core/Walk.h"
#include "engine/SideConds.h"
#include "theories/QualNames.h"

namespace pel {

namespace {

void append(std::vector<Citation>& out, const Citations& cs) { out.insert(out.end(), cs.begin(), cs.end()); }

}  // namespace

Citations mkCitation(std::string_view thname, std::string_view qname) {
    const QualName q = qparse(qname);
    if (q.thry.empty()) return Citations{{{"???", q.ver}, q.law}};
    if (isHYPName(q.thry)) return {};
    if (q.thry == thname) return {};  // a theory does not cite itself
    return Citations{{{q.thry, q.ver}, q.law}};
}

Citations inferCite(std::string_view thname, const Inference& inf) {
    if (const auto* nl = std::get_if<Inference::NamedLaw>(&inf.alt)) return mkCitation(thname, nl->name);
    return {};
}

Citations prfSecCites(std::string_view thname, const ProofSection& sect) {
    std::vector<Citation> out;
    for (const Argument& a : sect.args) append(out, argCites(thname, a));
    return Citations(std::move(out));
}

Citations argCites(std::string_view thname, const Argument& arg) {
    if (const auto* j = std::get_if<Argument::Justify>(&arg.alt)) return inferCite(thname, j->step.just.inf);
    const auto& ca = std::get<Argument::CaseAnalysis>(arg.alt);
    std::vector<Citation> out;
    for (const ProofCase& pc : ringToList(ca.cases).first) append(out, proofCaseCites(thname, pc));
    return Citations(std::move(out));
}

Citations proofCaseCites(std::string_view thname, const ProofCase& pc) { return prfSecCites(thname, pc.sect); }

Citations stratCites(std::string_view thname, const Strategy& strat) {
    // Walks Assume iteratively: a saved plan may nest it deeply.
    const Strategy* s = &strat;
    while (const auto* as = std::get_if<Strategy::Assume>(&s->alt)) s = &as->strategy();
    return std::visit(
        [&](const auto& alt) -> Citations {
            using A = std::decay_t<decltype(alt)>;
            if constexpr (std::is_same_v<A, Strategy::NoStrategy> || std::is_same_v<A, Strategy::Assume>) {
                return {};
            } else if constexpr (std::is_same_v<A, Strategy::RedBoth>) {
                std::vector<Citation> out;
                append(out, prfSecCites(thname, alt.left));
                append(out, prfSecCites(thname, alt.right));
                return Citations(std::move(out));
            } else if constexpr (std::is_same_v<A, Strategy::LawReduce>) {
                std::vector<Citation> out;
                append(out, mkCitation(thname, alt.law));
                append(out, prfSecCites(thname, alt.sect));
                return Citations(std::move(out));
            } else {
                return prfSecCites(thname, alt.sect);
            }
        },
        s->alt);
}

Citations proofCites(std::string_view thname, const Proof& p) { return stratCites(thname, p.plan); }

Citations citations(const Theory& t) {
    std::vector<Citation> out;
    for (const Proof& p : trieRng(t.theorems)) append(out, proofCites(t.thryName, p));
    std::stable_sort(out.begin(), out.end());
    return Citations(std::move(out));
}

namespace {

// The theories a theory's proofs cite, walked straight from the proofs: the
// same names as citations(t) gives, without building the citations.
struct CitedTheories {
    std::string_view self;
    std::vector<std::string_view> names;

    // The theory part of a qualified name as qparse reads it: the text
    // before the first '$' when there are two or three parts, else "".
    static std::string_view theoryPart(std::string_view q) {
        const auto seps = std::count(q.begin(), q.end(), qualSep);
        return seps == 1 || seps == 2 ? q.substr(0, q.find(qualSep)) : std::string_view{};
    }

    void law(std::string_view q) {
        const std::string_view th = theoryPart(q);
        if (th.empty())
            names.push_back("???");
        else if (!isHYPName(th) && th != self)
            names.push_back(th);
    }
    void section(const ProofSection& sect) {
        for (const Argument& a : sect.args) {
            if (const auto* j = std::get_if<Argument::Justify>(&a.alt)) {
                if (const auto* nl = std::get_if<Inference::NamedLaw>(&j->step.just.inf.alt)) law(nl->name);
            } else {
                for (const ProofCase& pc : ringToList(std::get<Argument::CaseAnalysis>(a.alt).cases).first)
                    section(pc.sect);
            }
        }
    }
    void strategy(const Strategy& strat) {
        const Strategy* s = &strat;
        while (const auto* as = std::get_if<Strategy::Assume>(&s->alt)) s = &as->strategy();
        std::visit(
            [&](const auto& alt) {
                using A = std::decay_t<decltype(alt)>;
                if constexpr (std::is_same_v<A, Strategy::NoStrategy> || std::is_same_v<A, Strategy::Assume>) {
                } else if constexpr (std::is_same_v<A, Strategy::RedBoth>) {
                    section(alt.left);
                    section(alt.right);
                } else if constexpr (std::is_same_v<A, Strategy::LawReduce>) {
                    law(alt.law);
                    section(alt.sect);
                } else {
                    section(alt.sect);
                }
            },
            s->alt);
    }
};

}  // namespace

Names theoryDependencies(const Theory& t) {
    CitedTheories c{t.thryName, {}};
    // Every proof, in no particular order (the names are sorted below),
    // walking the table with a stack of its own: a key may be long.
    std::vector<const Trie<Proof>*> todo{&t.theorems};
    while (!todo.empty()) {
        const Trie<Proof>* n = todo.back();
        todo.pop_back();
        if (n->value()) c.strategy(n->value()->plan);
        btForEach(n->children(), [&](char32_t, const Trie<Proof>& sub) { todo.push_back(&sub); });
    }
    std::sort(c.names.begin(), c.names.end());
    c.names.erase(std::unique(c.names.begin(), c.names.end()), c.names.end());
    return Names(c.names.begin(), c.names.end());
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
