#include "engine/BinderNames.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/Builders.h"
#include "core/Utilities.h"
#include "core/Walk.h"
#include "engine/FVSet.h"
#include "engine/FreeVars.h"
#include "engine/Instantiate.h"
#include "engine/SideCondEval.h"
#include "engine/Substitution.h"

namespace pel {

namespace {

// What the members of a free-variable set reduced by the goal's condition
// may hold: each member's enumerated names, conditional or not, and each
// meta-variable's atom any name but those it has removed.
Holdings setHoldings(const SCNF& nsc, const FVSet& fvs) {
    std::vector<Name> out;
    Holdings h;
    const FVSet reduced = reduceFVSetExpr(nsc, fvs);
    // The names removed from a meta-variable's set, and those the goal's
    // condition keeps out of it.
    auto but = [](const Names& removed, const std::optional<SCSingle>& c) {
        std::vector<Name> ns = removed.toVector();
        if (c && c->atom && c->atom->kind() == SCAtom::kSCdisj)
            ns.insert(ns.end(), c->atom->names().begin(), c->atom->names().end());
        return sortedOnce(std::move(ns));
    };
    for (const CondSet& c : reduced.members()) {
        if (const auto* e = c.atom.get<FVAtom::Enum>()) out.insert(out.end(), e->names.begin(), e->names.end());
        else if (const auto* n = c.atom.get<FVAtom::NameE>()) h.anyBut.push_back(but(n->removed, eSCNFlookup(nsc, n->name)));
        else if (const auto* q = c.atom.get<FVAtom::NameP>()) h.anyBut.push_back(but(q->removed, pSCNFlookup(nsc, q->name)));
    }
    h.names = sortedOnce(std::move(out));
    return h;
}

// What a meta-variable of the goal may hold: the names the goal's condition
// allows it (freeP, coverP), else any name but those it keeps out (notinP).
Holdings metaHoldings(const std::optional<SCSingle>& c) {
    if (c && c->atom) {
        switch (c->atom->kind()) {
            case SCAtom::kSCequal:
            case SCAtom::kSCsub: return Holdings{lnorm(c->atom->names()), {}};
            case SCAtom::kSCdisj: return Holdings{Names{}, {lnorm(c->atom->names())}};
        }
    }
    return Holdings{Names{}, {Names{}}};
}

// Every name a term writes, and what each meta-variable in it may hold,
// whatever binds them inside: an upper bound of what the term may hold free.
struct Written {
    const SCNF& nsc;
    Holdings h{};

    void operator()(const Pred& p) {
        byForm(
            p, [&](const Pred::Pvar& x) { h.add(metaHoldings(pSCNFlookup(nsc, x.name))); },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        byForm(
            e, [&](const Expr::Evar& x) { h.add(metaHoldings(eSCNFlookup(nsc, x.name))); },
            [&](const auto& x) { eachChild(x, *this); });
    }
};

template <class T>
Holdings writtenHoldings(const SCNF& nsc, const T& t) {
    Written w{nsc};
    w(t);
    w.h.add(Holdings{writtenNames(t), {}});
    return w.h;
}

// The constructs of a term: their free variables hang on their definitions
// (one may be missing), so each counts with all it writes. A closure
// ([[ ]], refinement) binds every variable of its body and adds nothing.
struct Closures {
    const SCNF& nsc;
    Holdings h{};

    void operator()(const Pred& p) {
        byForm(
            p, [&](const Pred::Lang&) { h.add(writtenHoldings(nsc, p)); },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) { eachChild(e, *this); }
};

template <class T>
Holdings closureHoldings(const SCNF& nsc, const T& t) {
    Closures c{nsc};
    c(t);
    return c.h;
}

// The variables b pairs with the quantified name w (ordinary and list).
Names pairedWith(const Binding& b, const Name& w) {
    const QVars* q = tfind(b.qbinds, w);
    if (!q) return Names{};
    return sortedOnce(append(q->vars, q->lvars).toVector());
}

// The meta-variables (keys of b's predicate and expression tables) that a
// term writes where no binder of it binds w (outside), and those it writes
// where one does (inside); of these, the law's ordinary variables (Var)
// written free inside (ordinaryInside). Univ and RfdBy close over every
// variable, w included, and count as neither; substituted names are bound
// in the substituted term.
struct Exposed {
    const Binding& b;
    const Name& w;
    std::vector<Name> outside;
    std::vector<Name> inside;
    std::vector<Name> ordinaryInside;
    std::vector<const Names*> bound;

    bool boundHere(const Name& n) const {
        for (const Names* ns : bound)
            if (std::find(ns->begin(), ns->end(), n) != ns->end()) return true;
        return false;
    }
    bool isBound() const { return boundHere(w); }
    void meta(const Name& n, bool pred) {
        if (pred ? tfind(b.pbinds, n) == nullptr : tfind(b.ebinds, n) == nullptr) return;
        (isBound() ? inside : outside).push_back(n);
    }
    // A Var of the law that no binder of it binds where it stands is an
    // ordinary variable: it stands for a value.
    void ordinary(const Name& n) {
        meta(n, false);
        if (tfind(b.ebinds, n) && isBound() && !boundHere(n)) ordinaryInside.push_back(n);
    }
    template <class N>
    void under(const Names& ns, const N& x) {
        bound.push_back(&ns);
        eachChild(x, *this);
        bound.pop_back();
    }
    template <class N>
    void quantified(const N& x) {
        const Names all = append(x.qs.vars, x.qs.lvars);
        under(all, x);
    }
    // The replacements are outside the substitution's scope; its names are
    // bound in the substituted term.
    template <class T>
    void substituted(const T& body, const ESubst& s) {
        std::vector<Name> ts;
        for (const auto* side : {&s.vsubs, &s.lsubs})
            for (const auto& pr : *side) {
                ts.push_back(pr.first);
                (*this)(pr.second);
            }
        const Names names(std::move(ts));
        bound.push_back(&names);
        (*this)(body);
        bound.pop_back();
    }
    void operator()(const Pred& p) {
        byForm(
            p, [&](const Pred::Pvar& x) { meta(x.name, true); }, [&]<BindsQVars N>(const N& x) { quantified(x); },
            [&](const Pred::Sub& x) { substituted(x.p, x.sub); },
            [&](const Pred::Peabs& x) { under(Names{x.var}, x); }, [&](const Pred::Univ&) {},
            [&](const Pred::RfdBy&) {}, [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        byForm(
            e, [&](const Expr::Var& x) { ordinary(x.name); }, [&](const Expr::Evar& x) { meta(x.name, false); },
            [&]<BindsQVars N>(const N& x) { quantified(x); },
            [&](const Expr::Esub& x) { substituted(x.e, x.sub); },
            [&](const auto& x) { eachChild(x, *this); });
    }
    // The meta-variables that must not hold what w is paired with: those
    // written both outside and inside, and the ordinary variables written
    // inside at all.
    Names capturable() {
        const Names out = sortedOnce(std::move(outside));
        const Names in = sortedOnce(std::move(inside));
        std::vector<Name> both;
        std::set_intersection(out.begin(), out.end(), in.begin(), in.end(), std::back_inserter(both));
        both.insert(both.end(), ordinaryInside.begin(), ordinaryInside.end());
        return sortedOnce(std::move(both));
    }
};

// The meta-variables (keys of b's predicate and expression tables) that a
// term writes where a binder of the predicate variable w binds it: an
// abstraction, a second-order quantifier or comprehension, the substituted
// term of a predicate substitution. Only these bind predicate variables.
struct PredExposed {
    const Binding& b;
    const Name& w;
    std::vector<Name> inside;
    std::int32_t depth = 0;

    void meta(const Name& n, bool pred) {
        if (depth == 0) return;
        if (pred ? tfind(b.pbinds, n) != nullptr : tfind(b.ebinds, n) != nullptr) inside.push_back(n);
    }
    template <class T>
    void under(bool binds, const T& t) {
        depth += binds ? 1 : 0;
        (*this)(t);
        depth -= binds ? 1 : 0;
    }
    void operator()(const Pred& p) {
        byForm(
            p, [&](const Pred::Pvar& x) { meta(x.name, true); },
            [&](const Pred::Ppabs& x) { under(x.var == w, x.body); },
            [&]<BindsPVars N>(const N& x) {
                const bool binds = std::find(x.pvs.begin(), x.pvs.end(), w) != x.pvs.end();
                depth += binds ? 1 : 0;
                eachChild(x, *this);
                depth -= binds ? 1 : 0;
            },
            [&](const Pred::Psub& x) {
                bool binds = false;
                for (const auto& pr : x.sub.vsubs) {
                    binds = binds || pr.first == w;
                    (*this)(pr.second);
                }
                under(binds, x.p);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        byForm(
            e, [&](const Expr::Var& x) { meta(x.name, false); }, [&](const Expr::Evar& x) { meta(x.name, false); },
            [&](const auto& x) { eachChild(x, *this); });
    }
};

// Whether a value names one of the predicate variables free.
bool namesFree(const Binding& b, const Name& m, const Names& ps) {
    Names free;
    if (const Pred* p = tfind(b.pbinds, m)) free = predFreePVars(*p);
    else if (const Expr* e = tfind(b.ebinds, m)) free = exprFreePVars(*e);
    for (const Name& n : ps)
        if (std::find(free.begin(), free.end(), n) != free.end()) return true;
    return false;
}

// The name of the predicate variable a value is, or none.
const Name* pvarName(const Binding& b, const Name& m) {
    const Pred* p = tfind(b.pbinds, m);
    const auto* v = p ? p->get<Pred::Pvar>() : nullptr;
    return v ? &v->name : nullptr;
}

// A law's meta-variables are read, by the law and by every step, as
// predicates and expressions over ordinary variables alone: no predicate
// binder of the law reaches into one ("a" on (!! Q @ X)(FALSE) gives X).
// So no meta-variable written under a binder of the predicate variable w
// may hold what it stands for free, wherever else it is written; w itself
// there holds exactly the binder's own variable.
//
// The predicate variables of the focus that w stands for: w itself where
// the law writes the name as it is (abstraction, substitution), and the
// target's variable a second-order quantifier or comprehension of w met.
bool keepsBoundPredicates(const Binding& b, const Pred& pattern, const Pred& repl, const NamedBinders& nb) {
    const Names& fixed = nb.fixedPreds;
    for (const Name& w : sortedOnce(append(fixed, nb.pairedPreds).toVector())) {
        const bool isFixed = std::binary_search(fixed.begin(), fixed.end(), w);
        std::vector<Name> paired{w};
        if (const Name* t = pvarName(b, w); t && !isFixed) paired = {*t};
        PredExposed ex{b, w, {}};
        ex(pattern);
        ex(repl);
        for (const Name& m : sortedOnce(std::move(ex.inside))) {
            if (m != w) {
                if (namesFree(b, m, Names(paired))) return false;
                continue;
            }
            const Name* own = pvarName(b, m);
            if (!own || *own != paired.front()) return false;
        }
    }
    return true;
}

// Where a law writes its ordinary variables inside a form that binds
// observations. A construct binds them by their decoration: ";" takes the
// dashed names of its left operand and the undashed of its right for its
// intermediate state; what another construct binds, or what binds in an
// argument read elsewhere (argumentHidesObservations: the definition of an
// applied predicate name, the body of an applied abstraction), hangs on
// its definition. A
// closure ([[ ]], refinement) binds every variable of its body.
struct HiddenUses {
    explicit HiddenUses(const List<Trie<Pred>>& d) : defs(d) {}
    const List<Trie<Pred>>& defs;    // the predicate definitions in force
    std::vector<Name> hidden;        // undashed, inside any such form
    std::vector<Name> intermediate;  // undashed, where an undashed observation is bound
    std::vector<Pred> closures;      // the closures' bodies
    // Undashed, in the argument of an applied abstraction or defined name
    // whose body binds observations around its variable: each with the
    // names the body binds.
    std::vector<std::pair<Name, Names>> boundInBody;
    std::vector<Name> bodyBinders;  // the names the enclosing such bodies bind
    int hiding = 0;
    int binding = 0;

    template <class N>
    void within(const N& x, bool bindsUndashed) {
        ++hiding;
        binding += bindsUndashed ? 1 : 0;
        eachChild(x, *this);
        binding -= bindsUndashed ? 1 : 0;
        --hiding;
    }
    void operator()(const Pred& p) {
        byForm(
            p,
            [&](const Pred::Univ& x) {
                closures.push_back(x.p);
                within(x, false);
            },
            [&](const Pred::RfdBy& x) {
                closures.push_back(Pred::And{List<Pred>{x.left, x.right}});
                within(x, false);
            },
            [&](const Pred::Lang& x) { construct(x); },
            [&](const Pred::Papp& x) {
                (*this)(x.fn);
                const int add = argumentHidesObservations(x) ? 1 : 0;
                const std::size_t mark = bodyBinders.size();
                if (add > 0) bindersOfBody(x.fn);
                hiding += add;
                binding += add;
                (*this)(x.arg);
                binding -= add;
                hiding -= add;
                bodyBinders.resize(mark);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
    // The observation names the function's body binds (quantified,
    // substituted, abstracted), where it is an abstraction or a defined
    // name, with those of the definitions its body applies (R2 quantifies
    // tr0, and RR applies R2).
    void bindersOfBody(const Pred& fn) {
        const Pred* f = &fn;
        while (const auto* pf = f->get<Pred::Pfocus>()) f = &pf->focus;
        std::vector<Name> visited;
        if (const auto* abs = f->get<Pred::Ppabs>()) bindersOf(abs->body, visited);
        else if (const auto* v = f->get<Pred::Pvar>()) definedBinders(v->name, visited);
    }
    void definedBinders(const Name& n, std::vector<Name>& visited) {
        if (std::find(visited.begin(), visited.end(), n) != visited.end()) return;
        visited.push_back(n);
        if (const std::optional<Pred> def = tslookup(defs, n)) bindersOf(*def, visited);
    }
    void bindersOf(const Pred& body, std::vector<Name>& visited) {
        for (const Names& ns :
             {quantifiedNames(body), substitutedNames(body), namedBinders(body, Pred::TRUE{}).abstracted})
            bodyBinders.insert(bodyBinders.end(), ns.begin(), ns.end());
        for (const Name& n : writtenNames(body, WrittenKinds::WithMetaVariables)) definedBinders(n, visited);
    }
    void construct(const Pred::Lang& x) {
        const auto* left = x.elems.size() == 2 ? x.elems[0].get<LElem::LPred>() : nullptr;
        const auto* right = x.elems.size() == 2 ? x.elems[1].get<LElem::LPred>() : nullptr;
        if (x.name != ";" || !left || !right) {
            within(x, true);
            return;
        }
        ++hiding;
        (*this)(left->p);
        ++binding;
        (*this)(right->p);
        --binding;
        --hiding;
    }
    void operator()(const Expr& e) {
        byForm(
            e,
            [&](const Expr::Var& x) {
                if (isPostVariable(x.name)) return;
                if (hiding > 0) hidden.push_back(x.name);
                if (binding > 0) intermediate.push_back(x.name);
                if (!bodyBinders.empty()) boundInBody.emplace_back(x.name, sortedOnce(bodyBinders));
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
};

// Whether a name may be an observation where the law is used: one the
// theories declare, or any name where they declare none.
bool mayBeObservation(const MatchContext& mctx, const Name& n) {
    bool declared = false;
    for (const Trie<Type>& t : mctx.knownObs) {
        if (tfind(t, n)) return true;
        declared = declared || !isEmptyTrie(t);
    }
    return !declared;
}

// Whether a name may be an observation where the law being matched was
// written (MatchContext::patternObs): one declared there, or any name where
// nothing is.
bool mayBeObservationWhereWritten(const MatchContext& mctx, const Name& n) {
    bool declared = false;
    for (const Trie<Type>& t : mctx.patternObs()) {
        if (tfind(t, n)) return true;
        declared = declared || !isEmptyTrie(t);
    }
    return !declared;
}

// A law's undashed variable written inside a form that binds observations
// keeps its meaning only for a value without dashed names (a dashed one the
// law fixes, and it stands for itself): a theorem "(b /\ P) ; Q == b /\ (P ; Q)"
// over the condition b does not match c' for b. Where the form binds
// undashed observations (";"'s right operand, another construct), the value
// holds none either, but the variable itself where the law's own theory
// may read it as an observation too: "P ; (n = 1) == ..." over n does not
// match x = 1 where x is an observation, nor n = 1 where n is one declared
// above a theory that leaves n plain.
bool keepsHiddenDecorations(const MatchContext& mctx, const SCNF& nsc, const HiddenUses& uses, const Binding& b) {
    const Names hidden = sortedOnce(uses.hidden);
    const Names intermediate = sortedOnce(uses.intermediate);
    for (const Name& m : hidden) {
        const Expr* e = tfind(b.ebinds, m);
        if (!e) continue;
        const Holdings vs = valueVariables(mctx, nsc, *e);
        if (!vs.anyBut.empty()) return false;
        for (const Name& n : vs.names)
            if (isPostVariable(n)) return false;
        if (!std::binary_search(intermediate.begin(), intermediate.end(), m)) continue;
        // The variable may hold itself only where the law was written may
        // read it as an observation too: a name its theory leaves plain,
        // declared an observation above it, is hidden by ";" here and was
        // not there.
        const bool itself = mayBeObservationWhereWritten(mctx, m);
        for (const Name& n : vs.names)
            if ((n != m || !itself) && mayBeObservation(mctx, n)) return false;
    }
    // An applied abstraction's body, or an applied name's definition, binds
    // the names it quantifies or substitutes around where it puts the
    // argument: a variable there holds none of them, nor what the match
    // pairs them with ("((!! Q @ forall w @ Q)(m = 1)) == (m = 1)" does not
    // match with m := w, nor "R2 (m = []) == (m = [])" with m := tr0).
    for (const auto& [m, binders] : uses.boundInBody) {
        const Expr* e = tfind(b.ebinds, m);
        if (!e) continue;
        const Holdings vs = valueVariables(mctx, nsc, *e);
        for (const Name& w : binders) {
            if (vs.mayHold(w)) return false;
            for (const Name& t : pairedWith(b, w))
                if (vs.mayHold(t)) return false;
            if (const Expr* we = tfind(b.ebinds, w))
                if (const auto* v = we->get<Expr::Var>(); v && vs.mayHold(v->name)) return false;
        }
    }
    return true;
}

// A closure binds every variable of its body: a law's variable there
// stands for a variable the closure binds, as a quantifier's does. So it
// holds a variable, and two names the closure's body writes (an observation
// the law writes as it is among them) do not hold the same one: the theorem
// "[[ b => c ]] == [[ (exists b @ b) => c ]]" does not match [[ c => c ]],
// TRUE, with b := c, nor, over R, "[[ b => ok ]] == ..." [[ ok => ok ]].
bool keepsClosedVariables(const HiddenUses& uses, const Binding& b) {
    for (const Pred& body : uses.closures) {
        std::vector<Name> held;
        for (const Name& n : writtenNames(body)) {
            if (const Expr* e = tfind(b.ebinds, n)) {
                const auto* v = e->get<Expr::Var>();
                if (!v) return false;
                held.push_back(v->name);
            } else if (const QVars* q = tfind(b.qbinds, n)) {
                held.insert(held.end(), q->vars.begin(), q->vars.end());
                held.insert(held.end(), q->lvars.begin(), q->lvars.end());
            } else {
                held.push_back(n);  // a name matched as it is: an observation
            }
        }
        if (sortedOnce(held).size() != held.size()) return false;
    }
    return true;
}

// What term t (a predicate or an expression) may hold, by its free-variable
// set fvs where that could be computed.
template <class T>
Holdings holdingsBySet(const SCNF& nsc, const T& t, const FVSet& fvs) {
    if (fvs.isBad()) return writtenHoldings(nsc, t);
    Holdings h = setHoldings(nsc, fvs);
    h.add(closureHoldings(nsc, t));
    return h;
}

}  // namespace

Holdings valueVariables(const MatchContext& mctx, const SCNF& nsc, const Pred& p) {
    return holdingsBySet(nsc, p, predFVSet(mctx, p));
}

Holdings valueVariables(const MatchContext& mctx, const SCNF& nsc, const Expr& e) {
    return holdingsBySet(nsc, e, exprFVSet(mctx, e));
}

Holdings binderAvoidance(const MatchContext& mctx, const SCNF& nsc, const Binding& b, const Pred& r) {
    Holdings h;
    for (const auto& [k, v] : flattenTrie(b.pbinds)) h.add(valueVariables(mctx, nsc, v));
    for (const auto& [k, v] : flattenTrie(b.ebinds)) h.add(valueVariables(mctx, nsc, v));
    std::vector<Name> out;
    auto add = [&](const Names& ns) { out.insert(out.end(), ns.begin(), ns.end()); };
    for (const auto& [k, q] : flattenTrie(b.qbinds)) {
        add(q.vars);
        add(q.lvars);
    }
    add(predFreeOVars(buildPred(b, r)));
    for (const Trie<Type>& t : mctx.knownObs)
        for (const auto& [k, ty] : flattenTrie(t)) out.push_back(k);
    h.add(Holdings{sortedOnce(std::move(out)), {}});
    return h;
}

bool keepsBoundVariables(const MatchContext& mctx, const SCNF& nsc, const Pred& pattern, const Pred& repl,
                         const Binding& b) {
    // A goal whose condition is contradictory holds whatever a step does.
    if (nsc.kind() == SCNF::kSCNFfalse) return true;
    const NamedBinders named = namedBinders(pattern, repl);
    if (!keepsBoundPredicates(b, pattern, repl, named)) return false;
    HiddenUses uses(mctx.knownPreds);
    uses(pattern);
    uses(repl);
    if (!keepsHiddenDecorations(mctx, nsc, uses, b) || !keepsClosedVariables(uses, b)) return false;
    const Names& abstracted = named.abstracted;
    // No binder of the law is paired with a variable of the focus, and
    // none writes its name: nothing of the focus is bound by one.
    if (isEmptyTrie(b.qbinds) && abstracted.empty()) return true;
    std::vector<Name> binders = append(quantifiedNames(pattern), abstracted).toVector();
    if (!(repl.kind() == Pred::kTRUE)) binders = append(Names(std::move(binders)), quantifiedNames(repl)).toVector();
    const Names quantified = sortedOnce(binders);
    // A substitution binds its names for the law's ordinary variables alone:
    // a meta-variable written both where it substitutes and where it does
    // not is what the substitution is a function of ("DEF ; xyz").
    for (const Pred* t : {&pattern, &repl}) {
        const Names targets = substitutedNames(*t);
        binders.insert(binders.end(), targets.begin(), targets.end());
    }
    const Names ws = sortedOnce(std::move(binders));
    for (const Name& w : ws) {
        // An abstraction's variable is the focus's own name.
        Names paired = pairedWith(b, w);
        if (std::binary_search(abstracted.begin(), abstracted.end(), w))
            paired = sortedOnce(append(paired, Names{w}).toVector());
        if (paired.empty()) continue;
        Exposed ex{b, w, {}, {}, {}, {}};
        ex(pattern);
        ex(repl);
        const Names held = std::binary_search(quantified.begin(), quantified.end(), w)
                               ? ex.capturable()
                               : sortedOnce(std::move(ex.ordinaryInside));
        for (const Name& m : held) {
            Holdings vs;
            if (const Pred* p = tfind(b.pbinds, m)) vs = valueVariables(mctx, nsc, *p);
            else if (const Expr* e = tfind(b.ebinds, m)) vs = valueVariables(mctx, nsc, *e);
            for (const Name& t : paired)
                if (vs.mayHold(t)) return false;
        }
    }
    return true;
}

}  // namespace pel
