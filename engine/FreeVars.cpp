#include "engine/FreeVars.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/Builders.h"
#include "core/Utilities.h"
#include "engine/Instantiate.h"

namespace pel {

namespace {

using Views = std::vector<std::string_view>;

bool isIn(const Views& ns, std::string_view n) {
    for (auto it = ns.rbegin(); it != ns.rend(); ++it)
        if (*it == n) return true;
    return false;
}

Names sortedNames(Views vs) {
    std::sort(vs.begin(), vs.end());
    vs.erase(std::unique(vs.begin(), vs.end()), vs.end());
    std::vector<Name> out;
    out.reserve(vs.size());
    for (std::string_view v : vs) out.emplace_back(v);
    return Names(std::move(out));
}

// ---- The walks -------------------------------------------------------------------------------
//
// One walk per kind of variable. The names found are views into the term
// (alive for the whole walk), appended in the order they are met; a name in
// the bound stack at its occurrence is skipped. Binders push onto the bound
// stack for their scope and pop afterwards.

enum class Kind { Obs, EVar, PVar };

template <Kind K>
class FreeWalk {
public:
    Views bound;
    Views found;

    void pred(const Pred& p) {
        switch (p.kind()) {
            case Pred::kObs:
                expr(p.as<Pred::Obs>().e);
                return;
            case Pred::kDefd:
                expr(p.as<Pred::Defd>().e);
                return;
            case Pred::kTypeOf:
                expr(p.as<Pred::TypeOf>().e);
                return;
            case Pred::kNot:
                pred(p.as<Pred::Not>().p);
                return;
            case Pred::kAnd:
                preds(p.as<Pred::And>().ps);
                return;
            case Pred::kOr:
                preds(p.as<Pred::Or>().ps);
                return;
            case Pred::kImp:
                pred(p.as<Pred::Imp>().left);
                pred(p.as<Pred::Imp>().right);
                return;
            case Pred::kEqv:
                pred(p.as<Pred::Eqv>().left);
                pred(p.as<Pred::Eqv>().right);
                return;
            case Pred::kForall:
                quant(p.as<Pred::Forall>());
                return;
            case Pred::kExists:
                quant(p.as<Pred::Exists>());
                return;
            case Pred::kExists1:
                quant(p.as<Pred::Exists1>());
                return;
            case Pred::kUniv:
                if constexpr (K != Kind::Obs) pred(p.as<Pred::Univ>().p);
                return;
            case Pred::kSub: {
                const auto& s = p.as<Pred::Sub>();
                substitution(s.p, s.sub);
                return;
            }
            case Pred::kPvar:
                if constexpr (K == Kind::PVar) occurrence(p.as<Pred::Pvar>().name);
                return;
            case Pred::kIf: {
                const auto& x = p.as<Pred::If>();
                pred(x.cond);
                pred(x.then);
                pred(x.els);
                return;
            }
            case Pred::kNDC:
                pred(p.as<Pred::NDC>().left);
                pred(p.as<Pred::NDC>().right);
                return;
            case Pred::kRfdBy:
                if constexpr (K != Kind::Obs) {
                    pred(p.as<Pred::RfdBy>().left);
                    pred(p.as<Pred::RfdBy>().right);
                }
                return;
            case Pred::kLang:
                if constexpr (K != Kind::Obs) langPreds(p.as<Pred::Lang>().elems);
                return;
            case Pred::kPset:
                // Every family visits the members (nothing is bound here).
                preds(p.as<Pred::Pset>().ps);
                return;
            case Pred::kPsetc: {
                const auto& x = p.as<Pred::Psetc>();
                const std::size_t mark = bound.size();
                if constexpr (K == Kind::PVar) push(x.pvs);
                pred(x.rng);
                pred(x.body);
                bound.resize(mark);
                return;
            }
            case Pred::kPforall:
                predQuant(p.as<Pred::Pforall>());
                return;
            case Pred::kPexists:
                predQuant(p.as<Pred::Pexists>());
                return;
            case Pred::kPsub: {
                const auto& s = p.as<Pred::Psub>();
                substitution(s.p, s.sub);
                return;
            }
            case Pred::kPeabs: {
                const auto& x = p.as<Pred::Peabs>();
                const std::size_t mark = bound.size();
                if constexpr (K == Kind::EVar) bound.push_back(x.var);
                pred(x.body);
                bound.resize(mark);
                return;
            }
            case Pred::kPpabs: {
                const auto& x = p.as<Pred::Ppabs>();
                const std::size_t mark = bound.size();
                if constexpr (K == Kind::PVar) bound.push_back(x.var);
                pred(x.body);
                bound.resize(mark);
                return;
            }
            case Pred::kPapp:
                pred(p.as<Pred::Papp>().fn);
                pred(p.as<Pred::Papp>().arg);
                return;
            case Pred::kPfocus:
                pred(p.as<Pred::Pfocus>().focus);
                return;
            default:  // TRUE, FALSE, Perror
                return;
        }
    }

    void expr(const Expr& e) {
        switch (e.kind()) {
            case Expr::kVar:
                if constexpr (K == Kind::Obs) occurrence(e.as<Expr::Var>().name);
                return;
            case Expr::kEvar:
                if constexpr (K == Kind::EVar) occurrence(e.as<Expr::Evar>().name);
                return;
            case Expr::kProd:
                exprs(e.as<Expr::Prod>().es);
                return;
            case Expr::kSet:
                exprs(e.as<Expr::Set>().es);
                return;
            case Expr::kSeq:
                exprs(e.as<Expr::Seq>().es);
                return;
            case Expr::kBuild:
                exprs(e.as<Expr::Build>().args);
                return;
            case Expr::kApp:
                expr(e.as<Expr::App>().arg);
                return;
            case Expr::kBin:
                expr(e.as<Expr::Bin>().left);
                expr(e.as<Expr::Bin>().right);
                return;
            case Expr::kEqual:
                expr(e.as<Expr::Equal>().left);
                expr(e.as<Expr::Equal>().right);
                return;
            case Expr::kSetc:
            case Expr::kSeqc: {
                const auto& x = e.is<Expr::Setc>() ? e.as<Expr::Setc>().fields() : e.as<Expr::Seqc>().fields();
                const std::size_t mark = bound.size();
                if constexpr (K == Kind::Obs) push(std::get<0>(x).vars);
                pred(std::get<1>(x));
                expr(std::get<2>(x));
                bound.resize(mark);
                return;
            }
            case Expr::kMap:
                for (const auto& [a, b] : e.as<Expr::Map>().maplets) {
                    expr(a);
                    expr(b);
                }
                return;
            case Expr::kCond: {
                const auto& x = e.as<Expr::Cond>();
                pred(x.cond);
                expr(x.then);
                expr(x.els);
                return;
            }
            case Expr::kThe: {
                const auto& x = e.as<Expr::The>();
                const std::size_t mark = bound.size();
                if constexpr (K == Kind::Obs) push(x.qs.vars);
                pred(x.rng);
                pred(x.body);
                bound.resize(mark);
                return;
            }
            case Expr::kEabs: {
                const auto& x = e.as<Expr::Eabs>();
                const std::size_t mark = bound.size();
                if constexpr (K == Kind::Obs) push(x.qs.vars);
                expr(x.body);
                bound.resize(mark);
                return;
            }
            case Expr::kEsub: {
                const auto& s = e.as<Expr::Esub>();
                substitution(s.e, s.sub);
                return;
            }
            case Expr::kEfocus:
                expr(e.as<Expr::Efocus>().focus);
                return;
            default:  // T, F, Num, Eerror
                return;
        }
    }

    void preds(const List<Pred>& ps) {
        for (const Pred& p : ps) pred(p);
    }
    void exprs(const List<Expr>& es) {
        for (const Expr& e : es) expr(e);
    }
    void term(const Pred& p) { pred(p); }
    void term(const Expr& e) { expr(e); }

private:
    void occurrence(const Name& n) {
        if (!isIn(bound, n)) found.push_back(n);
    }
    void push(const Names& ns) {
        for (const Name& n : ns) bound.push_back(n);
    }

    template <class Q>
    void quant(const Q& q) {
        const std::size_t mark = bound.size();
        if constexpr (K == Kind::Obs) push(q.qs.vars);
        pred(q.rng);
        pred(q.body);
        bound.resize(mark);
    }

    // Pforall, Pexists: the body is visited by every family (the mended
    // expression family included); only the predicate family binds.
    template <class Q>
    void predQuant(const Q& q) {
        const std::size_t mark = bound.size();
        if constexpr (K == Kind::PVar) push(q.pvs);
        pred(q.body);
        bound.resize(mark);
    }

    void langPreds(const List<LElem>& els) {
        for (const LElem& el : els) {
            switch (el.kind()) {
                case LElem::kLPred:
                    pred(el.as<LElem::LPred>().p);
                    break;
                case LElem::kLList:
                    langPreds(el.as<LElem::LList>().elems);
                    break;
                case LElem::kLCount:
                    langPreds(el.as<LElem::LCount>().elems);
                    break;
                default:
                    break;
            }
        }
    }

    // The free names of the body alone, less the substituted variables and
    // the bound names, then those of each ordinary replacement under the
    // bound names. List-variable pairs take no part.
    template <class B, class R>
    void substitution(const B& body, const Substn<R>& s) {
        FreeWalk inner;
        inner.term(body);
        Views names = std::move(inner.found);
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (std::string_view n : names) {
            bool substituted = false;
            for (const auto& pr : s.vsubs)
                if (pr.first == n) {
                    substituted = true;
                    break;
                }
            if (!substituted && !isIn(bound, n)) found.push_back(n);
        }
        for (const auto& pr : s.vsubs) term(pr.second);
    }
};

template <Kind K, class T>
Names traverse(const Names& bound, const Names& gathered, const T& t) {
    FreeWalk<K> w;
    for (const Name& n : bound) w.bound.push_back(n);
    w.term(t);
    if (w.found.empty()) return gathered;
    std::vector<Name> out;
    out.reserve(w.found.size() + gathered.size());
    for (auto it = w.found.rbegin(); it != w.found.rend(); ++it) out.emplace_back(*it);
    out.insert(out.end(), gathered.begin(), gathered.end());
    return Names(std::move(out));
}

template <Kind K, class T>
Names freeOf(const T& t) {
    FreeWalk<K> w;
    w.term(t);
    return sortedNames(std::move(w.found));
}

template <Kind K, class T>
Names freeOfAll(const List<T>& ts) {
    FreeWalk<K> w;
    for (const T& t : ts) w.term(t);
    return sortedNames(std::move(w.found));
}

template <class T>
Names freeVarsOf(const T& t) {
    FreeWalk<Kind::Obs> o;
    o.term(t);
    FreeWalk<Kind::EVar> e;
    e.term(t);
    o.found.insert(o.found.end(), e.found.begin(), e.found.end());
    return sortedNames(std::move(o.found));
}

// ---- Names declared by binders ---------------------------------------------------------------
//
// A join keeps its first part as it is and adds, from each later part, the
// names not yet present.

void joinInto(Views& acc, const Views& more) {
    for (std::string_view n : more)
        if (std::find(acc.begin(), acc.end(), n) == acc.end()) acc.push_back(n);
}

Views qvarsOfP(const Pred& p);
Views qvarsOfE(const Expr& e);

Views namesOf(const Names& ns) { return Views(ns.begin(), ns.end()); }

template <class T, class F>
Views joinAll(const List<T>& xs, F&& f) {
    Views acc;
    bool first = true;
    for (const T& x : xs) {
        if (first) acc = f(x);
        else joinInto(acc, f(x));
        first = false;
    }
    return acc;
}

Views joinPreds(const List<Pred>& ps) { return joinAll(ps, qvarsOfP); }
Views joinExprs(const List<Expr>& es) { return joinAll(es, qvarsOfE); }

Views qvarsOfP(const Pred& p) {
    switch (p.kind()) {
        case Pred::kObs:
            return qvarsOfE(p.as<Pred::Obs>().e);
        case Pred::kDefd:
            return qvarsOfE(p.as<Pred::Defd>().e);
        case Pred::kTypeOf:
            return qvarsOfE(p.as<Pred::TypeOf>().e);
        case Pred::kNot:
            return qvarsOfP(p.as<Pred::Not>().p);
        case Pred::kUniv:
            return qvarsOfP(p.as<Pred::Univ>().p);
        case Pred::kAnd:
            return joinPreds(p.as<Pred::And>().ps);
        case Pred::kOr:
            return joinPreds(p.as<Pred::Or>().ps);
        case Pred::kPset:
            return joinPreds(p.as<Pred::Pset>().ps);
        case Pred::kImp:
            return joinPreds({p.as<Pred::Imp>().left, p.as<Pred::Imp>().right});
        case Pred::kEqv:
            return joinPreds({p.as<Pred::Eqv>().left, p.as<Pred::Eqv>().right});
        case Pred::kNDC:
            return joinPreds({p.as<Pred::NDC>().left, p.as<Pred::NDC>().right});
        case Pred::kRfdBy:
            return joinPreds({p.as<Pred::RfdBy>().left, p.as<Pred::RfdBy>().right});
        case Pred::kPapp:
            return joinPreds({p.as<Pred::Papp>().fn, p.as<Pred::Papp>().arg});
        case Pred::kIf: {
            const auto& x = p.as<Pred::If>();
            return joinPreds({x.cond, x.then, x.els});
        }
        case Pred::kForall:
        case Pred::kExists:
        case Pred::kExists1: {
            const QVars* qs = nullptr;
            const Pred* rng = nullptr;
            const Pred* body = nullptr;
            if (const auto* x = p.get<Pred::Forall>()) qs = &x->qs, rng = &x->rng, body = &x->body;
            if (const auto* x = p.get<Pred::Exists>()) qs = &x->qs, rng = &x->rng, body = &x->body;
            if (const auto* x = p.get<Pred::Exists1>()) qs = &x->qs, rng = &x->rng, body = &x->body;
            Views acc = namesOf(qs->lvars);
            joinInto(acc, qvarsOfP(*rng));
            joinInto(acc, qvarsOfP(*body));
            return acc;
        }
        case Pred::kSub: {
            const auto& x = p.as<Pred::Sub>();
            Views acc = qvarsOfP(x.p);
            for (const auto& pr : x.sub.vsubs) joinInto(acc, qvarsOfE(pr.second));
            return acc;
        }
        case Pred::kPsetc: {
            const auto& x = p.as<Pred::Psetc>();
            Views acc = qvarsOfP(x.rng);
            joinInto(acc, qvarsOfP(x.body));
            return acc;
        }
        case Pred::kPforall:
            return qvarsOfP(p.as<Pred::Pforall>().body);
        case Pred::kPexists:
            return qvarsOfP(p.as<Pred::Pexists>().body);
        case Pred::kPeabs:
            return qvarsOfP(p.as<Pred::Peabs>().body);
        case Pred::kPpabs:
            return qvarsOfP(p.as<Pred::Ppabs>().body);
        case Pred::kPfocus:
            return qvarsOfP(p.as<Pred::Pfocus>().focus);
        default:  // TRUE, FALSE, Pvar, Lang, Psub, Perror
            return {};
    }
}

Views qvarsOfE(const Expr& e) {
    switch (e.kind()) {
        case Expr::kProd:
            return joinExprs(e.as<Expr::Prod>().es);
        case Expr::kSet:
            return joinExprs(e.as<Expr::Set>().es);
        case Expr::kSeq:
            return joinExprs(e.as<Expr::Seq>().es);
        case Expr::kBuild:
            return joinExprs(e.as<Expr::Build>().args);
        case Expr::kApp:
            return qvarsOfE(e.as<Expr::App>().arg);
        case Expr::kBin:
            return joinExprs({e.as<Expr::Bin>().left, e.as<Expr::Bin>().right});
        case Expr::kEqual:
            return joinExprs({e.as<Expr::Equal>().left, e.as<Expr::Equal>().right});
        case Expr::kSetc:
        case Expr::kSeqc: {
            const auto* sc = e.get<Expr::Setc>();
            const auto* sq = e.get<Expr::Seqc>();
            const QVars& qs = sc ? sc->qs : sq->qs;
            Views acc = namesOf(qs.vars);
            joinInto(acc, qvarsOfP(sc ? sc->rng : sq->rng));
            joinInto(acc, qvarsOfE(sc ? sc->body : sq->body));
            return acc;
        }
        case Expr::kMap: {
            Views acc;
            bool first = true;
            for (const auto& [a, b] : e.as<Expr::Map>().maplets) {
                Views pair = qvarsOfE(a);
                joinInto(pair, qvarsOfE(b));
                if (first) acc = std::move(pair);
                else joinInto(acc, pair);
                first = false;
            }
            return acc;
        }
        case Expr::kCond: {
            const auto& x = e.as<Expr::Cond>();
            Views acc = qvarsOfP(x.cond);
            joinInto(acc, qvarsOfE(x.then));
            joinInto(acc, qvarsOfE(x.els));
            return acc;
        }
        case Expr::kThe: {
            const auto& x = e.as<Expr::The>();
            Views acc = namesOf(x.qs.lvars);
            joinInto(acc, qvarsOfP(x.rng));
            joinInto(acc, qvarsOfP(x.body));
            return acc;
        }
        case Expr::kEabs: {
            const auto& x = e.as<Expr::Eabs>();
            Views acc = namesOf(x.qs.vars);
            joinInto(acc, qvarsOfE(x.body));
            return acc;
        }
        case Expr::kEsub: {
            const auto& x = e.as<Expr::Esub>();
            Views acc = qvarsOfE(x.e);
            for (const auto& pr : x.sub.vsubs) joinInto(acc, qvarsOfE(pr.second));
            return acc;
        }
        case Expr::kEfocus:
            return qvarsOfE(e.as<Expr::Efocus>().focus);
        default:  // T, F, Num, Var, Evar, Eerror
            return {};
    }
}

Names namesFromViews(const Views& vs) {
    std::vector<Name> out;
    out.reserve(vs.size());
    for (std::string_view v : vs) out.emplace_back(v);
    return Names(std::move(out));
}

}  // namespace

// ---- Traversals -------------------------------------------------------------------------------

Names pfreeovars(const Names& b, const Names& g, const Pred& p) { return traverse<Kind::Obs>(b, g, p); }
Names efreeovars(const Names& b, const Names& g, const Expr& e) { return traverse<Kind::Obs>(b, g, e); }
Names pfreeevars(const Names& b, const Names& g, const Pred& p) { return traverse<Kind::EVar>(b, g, p); }
Names efreeevars(const Names& b, const Names& g, const Expr& e) { return traverse<Kind::EVar>(b, g, e); }
Names pfreepvars(const Names& b, const Names& g, const Pred& p) { return traverse<Kind::PVar>(b, g, p); }
Names efreepvars(const Names& b, const Names& g, const Expr& e) { return traverse<Kind::PVar>(b, g, e); }

// ---- Free variables of terms and lists --------------------------------------------------------

Names predFreeOVars(const Pred& p) { return freeOf<Kind::Obs>(p); }
Names predsFreeOVars(const List<Pred>& ps) { return freeOfAll<Kind::Obs>(ps); }
Names exprFreeOVars(const Expr& e) { return freeOf<Kind::Obs>(e); }
Names exprsFreeOVars(const List<Expr>& es) { return freeOfAll<Kind::Obs>(es); }
Names predFreeEVars(const Pred& p) { return freeOf<Kind::EVar>(p); }
Names predsFreeEVars(const List<Pred>& ps) { return freeOfAll<Kind::EVar>(ps); }
Names exprFreeEVars(const Expr& e) { return freeOf<Kind::EVar>(e); }
Names exprsFreeEVars(const List<Expr>& es) { return freeOfAll<Kind::EVar>(es); }
Names predFreePVars(const Pred& p) { return freeOf<Kind::PVar>(p); }
Names predsFreePVars(const List<Pred>& ps) { return freeOfAll<Kind::PVar>(ps); }
Names exprFreePVars(const Expr& e) { return freeOf<Kind::PVar>(e); }
Names exprsFreePVars(const List<Expr>& es) { return freeOfAll<Kind::PVar>(es); }
Names predFreeVars(const Pred& p) { return freeVarsOf(p); }
Names exprFreeVars(const Expr& e) { return freeVarsOf(e); }

// ---- Helpers --------------------------------------------------------------------------------

std::optional<Pred> ldefsMatch(const MatchContext& mctxt, const Pred& lang, const LangDefns& defs) {
    for (const auto& [pattern, defn] : defs)
        if (MatchResult r = pMatch(mctxt, lang, pattern)) return buildPred(r->binds, defn);
    return std::nullopt;
}

std::string langFVerr(const Name& construct, const std::string& detail) {
    std::string out = "User construct `";
    out += construct;
    out += "` ";
    out += detail;
    return out;
}

namespace {

// Collects the elements of one alternative A (LPred, LExpr or LType), in
// order, from inside lists and counted lists.
template <class A, class T>
void leCollectInto(const LElem& e, std::vector<T>& out) {
    if (const A* a = e.get<A>()) {
        out.push_back(std::get<0>(a->fields()));
    } else if (const auto* l = e.get<LElem::LList>()) {
        for (const auto& x : l->elems) leCollectInto<A>(x, out);
    } else if (const auto* c = e.get<LElem::LCount>()) {
        for (const auto& x : c->elems) leCollectInto<A>(x, out);
    }
}
void lePredsInto(const LElem& e, std::vector<Pred>& out) { leCollectInto<LElem::LPred>(e, out); }
void leExprsInto(const LElem& e, std::vector<Expr>& out) { leCollectInto<LElem::LExpr>(e, out); }
void leTypesInto(const LElem& e, std::vector<Type>& out) { leCollectInto<LElem::LType>(e, out); }

template <class T, class F>
List<T> selectAll(const List<LElem>& es, F&& into) {
    std::vector<T> out;
    for (const auto& e : es) into(e, out);
    return List<T>(std::move(out));
}

}  // namespace

List<Pred> lePreds(const LElem& e) { return selectAll<Pred>(List<LElem>{e}, lePredsInto); }
List<Pred> lesPreds(const List<LElem>& es) { return selectAll<Pred>(es, lePredsInto); }
List<Expr> leExprs(const LElem& e) { return selectAll<Expr>(List<LElem>{e}, leExprsInto); }
List<Expr> lesExprs(const List<LElem>& es) { return selectAll<Expr>(es, leExprsInto); }
List<Type> leTypes(const LElem& e) { return selectAll<Type>(List<LElem>{e}, leTypesInto); }
List<Type> lesTypes(const List<LElem>& es) { return selectAll<Type>(es, leTypesInto); }

Names extendBound(const Names& bound, const QVars& qs) { return append(bound, qs.vars); }

// ---- Names declared by binders ------------------------------------------------------------

Names predQVars(const Pred& p) { return namesFromViews(qvarsOfP(p)); }
Names exprQVars(const Expr& e) { return namesFromViews(qvarsOfE(e)); }
Names predsQVars(const List<Pred>& ps) { return namesFromViews(joinPreds(ps)); }
Names exprsQVars(const List<Expr>& es) { return namesFromViews(joinExprs(es)); }

}  // namespace pel
