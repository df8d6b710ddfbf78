#include "engine/FreeVars.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/Builders.h"
#include "core/Utilities.h"
#include "core/Walk.h"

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
    // With track set, the bound names where a focus form was met last (the
    // innermost focus, met after the ones around it); none, and hiddenAtFocus
    // set, where the observation walk meets it inside the argument of an
    // applied predicate name (opaque > 0).
    bool track = false;
    std::optional<Views> atFocus;
    bool hiddenAtFocus = false;
    int opaque = 0;

    void operator()(const Pred& p) {
        byForm(
            p,
            [&](const Pred::Pvar& x) {
                if constexpr (K == Kind::PVar) occurrence(x.name);
            },
            [&](const Pred::Sub& x) { substitution(x.p, x.sub); },
            [&](const Pred::Psub& x) { substitution(x.p, x.sub); },
            // No free observation variables; in the meta-variable families
            // every predicate and expression element of a construct is
            // visited (a meta-variable written in "y := (1 <| P |> 0)" is
            // free there as in any other part).
            [&]<HidesObservations N>(const N& x) {
                if constexpr (K != Kind::Obs) eachChild(x, *this);
            },
            [&](const Pred::Pfocus& x) {
                mark();
                eachChild(x, *this);
            },
            [&](const Pred::Papp& x) {
                const bool hides = K == Kind::Obs && track && argumentHidesObservations(x);
                (*this)(x.fn);
                opaque += hides ? 1 : 0;
                (*this)(x.arg);
                opaque -= hides ? 1 : 0;
            },
            [&](const auto& x) { scope(x); });
    }

    void operator()(const Expr& e) {
        byForm(
            e,
            [&](const Expr::Var& x) {
                if constexpr (K == Kind::Obs) occurrence(x.name);
            },
            [&](const Expr::Evar& x) {
                if constexpr (K == Kind::EVar) occurrence(x.name);
            },
            [&](const Expr::Esub& x) { substitution(x.e, x.sub); },
            [&](const Expr::Efocus& x) {
                mark();
                // The focused term stands in its ancestors, which the walk
                // does not visit: their binders are around it too.
                if (track && atFocus)
                    for (const EAncestor& a : x.path) ancestorBinders(a.parent);
                eachChild(x, *this);
            },
            [&](const auto& x) { scope(x); });
    }

    template <class T>
    void terms(const List<T>& ts) {
        for (const T& t : ts) (*this)(t);
    }

private:
    // The names an expression ancestor of an expression focus binds over
    // it: the focus moves go into the bodies of abstractions, comprehensions
    // and substitutions only.
    void ancestorBinders(const Expr& parent) {
        byForm(
            parent,
            [&]<BindsQVars N>(const N& q) {
                if constexpr (K == Kind::Obs) atFocus->insert(atFocus->end(), q.qs.vars.begin(), q.qs.vars.end());
            },
            [&](const Expr::Esub& q) {
                for (const auto& pr : q.sub.vsubs) atFocus->push_back(pr.first);
            },
            [&](const auto&) {});
    }
    void mark() {
        if (!track) return;
        hiddenAtFocus = opaque > 0;
        if (hiddenAtFocus) atFocus.reset();
        else atFocus = bound;
    }
    void occurrence(const Name& n) {
        if (!isIn(bound, n)) found.push_back(n);
    }
    void push(const Names& ns) {
        for (const Name& n : ns) bound.push_back(n);
    }
    void push(const Name& n) { bound.push_back(n); }

    // The names the node binds for this family, bound over all its children:
    //   O: the ordinary variables of a quantifier list (list variables never
    //      bind), and the variable of Peabs, which binds an observation
    //      variable as substitution and beta-reduction take it;
    //   E: nothing: an expression meta-variable under Peabs of its name
    //      still stands for any expression;
    //   P: the variable of Ppabs and the variable lists of Pforall, Pexists, Psetc.
    // Every other node binds nothing and its children are visited as they stand.
    template <class N>
    void scope(const N& x) {
        if constexpr (K == Kind::Obs && BindsQVars<N>) bindOver(x, x.qs.vars);
        else if constexpr (K == Kind::PVar && BindsPVars<N>) bindOver(x, x.pvs);
        else if constexpr ((K == Kind::Obs && std::is_same_v<N, Pred::Peabs>) ||
                           (K == Kind::PVar && std::is_same_v<N, Pred::Ppabs>))
            bindOver(x, x.var);
        else eachChild(x, *this);
    }

    template <class N, class Bound>
    void bindOver(const N& x, const Bound& names) {
        const std::size_t mark = bound.size();
        push(names);
        eachChild(x, *this);
        bound.erase(bound.begin() + static_cast<std::ptrdiff_t>(mark), bound.end());
    }

    // The free names of the body alone, less the substituted variables and
    // the bound names, then those of each ordinary replacement under the
    // bound names. List-variable pairs take no part. A substitution's
    // targets are names of one kind: an expression substitution's
    // observations, a predicate substitution's predicate variables; a name
    // of another kind written as a target stays free in the body (P is free
    // in P[ 1//P ], x in (x = 1)[ Q//x ]).
    template <class B, class R>
    void substitution(const B& body, const Substn<R>& s) {
        if constexpr (K == (std::is_same_v<R, Expr> ? Kind::Obs : Kind::PVar)) bindingSubstitution(body, s);
        else {
            (*this)(body);
            for (const auto& pr : s.vsubs) (*this)(pr.second);
        }
    }
    template <class B, class R>
    void bindingSubstitution(const B& body, const Substn<R>& s) {
        FreeWalk inner;
        inner.track = track;
        inner.opaque = opaque;
        inner(body);
        if (inner.hiddenAtFocus) {
            hiddenAtFocus = true;
            atFocus.reset();
        } else if (inner.atFocus) {
            // In the body the substituted names are bound too.
            Views at = bound;
            for (const auto& pr : s.vsubs) at.push_back(pr.first);
            at.insert(at.end(), inner.atFocus->begin(), inner.atFocus->end());
            atFocus = std::move(at);
        }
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
        for (const auto& pr : s.vsubs) (*this)(pr.second);
    }
};

template <Kind K, class T>
Names traverse(const Names& bound, const Names& gathered, const T& t) {
    FreeWalk<K> w;
    for (const Name& n : bound) w.bound.push_back(n);
    w(t);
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
    w(t);
    return sortedNames(std::move(w.found));
}

template <Kind K, class T>
Names freeOfAll(const List<T>& ts) {
    FreeWalk<K> w;
    for (const T& t : ts) w(t);
    return sortedNames(std::move(w.found));
}

template <class T>
Names freeVarsOf(const T& t) {
    FreeWalk<Kind::Obs> o;
    o(t);
    FreeWalk<Kind::EVar> e;
    e(t);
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

// The names a node declares, then those of its children joined in field
// order. Binders declare their list variables (Forall, Exists, Exists1, The)
// or their ordinary variables (Setc, Seqc, Eabs); a substitution is joined
// from its body and its ordinary replacements; constructs and Psub give none.
struct QVarsWalk {
    Views operator()(const Pred& p) const {
        return byForm(
            p,
            [&]<BindsQVars N>(const N& x) { return declaring(x.qs.lvars, x); },
            [&](const Pred::Sub& x) { return substitution(x.p, x.sub); },
            [&](const Pred::Psub&) { return Views{}; }, [&](const Pred::Lang&) { return Views{}; },
            [&](const auto& x) { return joined(x); });
    }

    Views operator()(const Expr& e) const {
        return byForm(
            e, [&](const Expr::The& x) { return declaring(x.qs.lvars, x); },
            [&]<BindsQVars N>(const N& x) { return declaring(x.qs.vars, x); },
            [&](const Expr::Esub& x) { return substitution(x.e, x.sub); }, [&](const auto& x) { return joined(x); });
    }

    template <class N>
    Views declaring(const Names& own, const N& x) const {
        Views acc = namesOf(own);
        joinChildren(acc, x);
        return acc;
    }

    // The first child's names as they stand, each later child's joined.
    template <class N>
    Views joined(const N& x) const {
        Views acc;
        bool first = true;
        eachChild(x, Overload{[&](const Pred& q) { add(acc, first, (*this)(q)); },
                              [&](const Expr& f) { add(acc, first, (*this)(f)); }});
        return acc;
    }

    template <class N>
    void joinChildren(Views& acc, const N& x) const {
        eachChild(x, Overload{[&](const Pred& q) { joinInto(acc, (*this)(q)); },
                              [&](const Expr& f) { joinInto(acc, (*this)(f)); }});
    }

    static void add(Views& acc, bool& first, Views more) {
        if (first) acc = std::move(more);
        else joinInto(acc, more);
        first = false;
    }

    template <class B>
    Views substitution(const B& body, const ESubst& s) const {
        Views acc = (*this)(body);
        for (const auto& pr : s.vsubs) joinInto(acc, (*this)(pr.second));
        return acc;
    }
};

Views qvarsOfP(const Pred& p) { return QVarsWalk{}(p); }
Views qvarsOfE(const Expr& e) { return QVarsWalk{}(e); }

Names namesFromViews(const Views& vs) {
    std::vector<Name> out;
    out.reserve(vs.size());
    for (std::string_view v : vs) out.emplace_back(v);
    return Names(std::move(out));
}

}  // namespace

namespace {


// Whether the predicate variable v, free in a term, stands somewhere under
// a binder of observations (quantifiers, comprehensions, The, expression
// abstractions, substitutions of expressions), inside a form that hides
// them, or in an argument that hides them.
struct PlacedUnderBinder {
    const Name& v;
    int depth = 0;
    bool found = false;

    template <class N>
    void under(const N& x) {
        ++depth;
        eachChild(x, *this);
        --depth;
    }
    template <class N>
    void rebinding(const N& x, bool binds) {
        if (!binds) eachChild(x, *this);
    }
    void operator()(const Pred& p) {
        if (found) return;
        byForm(
            p, [&](const Pred::Pvar& x) { found = found || (x.name == v && depth > 0); },
            [&]<BindsQVars N>(const N& x) { under(x); }, [&]<HidesObservations N>(const N& x) { under(x); },
            [&](const Pred::Sub& x) { under(x); }, [&](const Pred::Peabs& x) { under(x); },
            [&]<BindsPVars N>(const N& x) {
                rebinding(x, std::find(x.pvs.begin(), x.pvs.end(), v) != x.pvs.end());
            },
            [&](const Pred::Ppabs& x) { rebinding(x, x.var == v); },
            [&](const Pred::Psub& x) {
                bool substituted = false;
                for (const auto& pr : x.sub.vsubs) substituted = substituted || pr.first == v;
                if (substituted) {
                    for (const auto& pr : x.sub.vsubs) (*this)(pr.second);
                } else eachChild(x, *this);
            },
            [&](const Pred::Papp& x) {
                (*this)(x.fn);
                const int add = argumentHidesObservations(x) ? 1 : 0;
                depth += add;
                (*this)(x.arg);
                depth -= add;
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        if (found) return;
        byForm(
            e, [&]<BindsQVars N>(const N& x) { under(x); }, [&](const Expr::Esub& x) { under(x); },
            [&](const auto& x) { eachChild(x, *this); });
    }
};

}  // namespace

const Pred& unfocused(const Pred& p) {
    const Pred* q = &p;
    while (const auto* f = q->get<Pred::Pfocus>()) q = &f->focus;
    return *q;
}

bool argumentHidesObservations(const Pred::Papp& a) {
    const Pred& fn = unfocused(a.fn);
    if (fn.is<Pred::Peabs>()) return false;
    const auto* abs = fn.get<Pred::Ppabs>();
    if (!abs) return true;
    PlacedUnderBinder w{abs->var};
    w(abs->body);
    return w.found;
}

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

// ---- Names bound at the focus ----------------------------------------------------------------

namespace {

template <Kind K>
bool boundAtFocus(const Pred& whole, Names& out) {
    FreeWalk<K> w;
    w.track = true;
    w(whole);
    if (!w.atFocus) return false;
    out = sortedNames(std::move(*w.atFocus));
    return true;
}

}  // namespace

FocusBinders bindersAtFocus(const Pred& goal) {
    const Pred* whole = &goal;
    if (const auto* pf = goal.get<Pred::Pfocus>(); pf && !pf->path.empty()) whole = &pf->path.back().parent;
    FocusBinders b;
    b.hiddenO = !boundAtFocus<Kind::Obs>(*whole, b.os);
    b.hiddenE = !boundAtFocus<Kind::EVar>(*whole, b.es);
    b.hiddenP = !boundAtFocus<Kind::PVar>(*whole, b.ps);
    return b;
}

// ---- Helpers --------------------------------------------------------------------------------

std::string langFVerr(const Name& construct, const std::string& detail) {
    std::string out = "User construct `";
    out += construct;
    out += "` ";
    out += detail;
    return out;
}

namespace {

// The children of sort T of the elements, in order, nested lists in place.
template <class T>
List<T> elemChildren(const List<LElem>& es) {
    std::vector<T> out;
    for (const LElem& e : es) eachChild(e, [&](const T& t) { out.push_back(t); });
    return List<T>(std::move(out));
}

}  // namespace

List<Pred> lePreds(const LElem& e) { return elemChildren<Pred>(List<LElem>{e}); }
List<Pred> lesPreds(const List<LElem>& es) { return elemChildren<Pred>(es); }
List<Expr> leExprs(const LElem& e) { return elemChildren<Expr>(List<LElem>{e}); }
List<Expr> lesExprs(const List<LElem>& es) { return elemChildren<Expr>(es); }
List<Type> leTypes(const LElem& e) { return elemChildren<Type>(List<LElem>{e}); }
List<Type> lesTypes(const List<LElem>& es) { return elemChildren<Type>(es); }

Names extendBound(const Names& bound, const QVars& qs) { return append(bound, qs.vars); }

// ---- Names declared by binders ------------------------------------------------------------

Names predQVars(const Pred& p) { return namesFromViews(qvarsOfP(p)); }
Names exprQVars(const Expr& e) { return namesFromViews(qvarsOfE(e)); }
Names predsQVars(const List<Pred>& ps) { return namesFromViews(joinPreds(ps)); }
Names exprsQVars(const List<Expr>& es) { return namesFromViews(joinExprs(es)); }

}  // namespace pel
