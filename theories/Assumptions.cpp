/*
 * Turns the antecedents of a goal into a temporary theory of hypotheses that a proof by assumption
 * can cite. The goal is split into hypotheses and consequent, the free names of the hypotheses are
 * gathered, and each is renamed with a leading underscore so that it stands for one fixed value.
 * mkAssumptionTheory defines the new names and lists the renamed hypotheses as laws.
 * assumedNameInUse has to find no clash first, which addAssumeHyps sees to by returning an empty
 * stack otherwise. The Renamer does the renaming and leaves bound names alone.
 */
#include "theories/Assumptions.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Builders.h"
#include "core/Walk.h"
#include "engine/FreeVars.h"
#include "engine/SideConds.h"
#include "engine/WrittenNames.h"

namespace pel {

// Walks down the right side of nested implications: A => (B => C) with empty acc gives [A, B] and
// C. An implication on the left stays whole as one hypothesis. A goal that is no implication gives
// back acc, reversed, and the goal itself.
std::pair<List<Pred>, Pred> findConsequent(const List<Pred>& acc, const Pred& p) {
    std::vector<Pred> hs(acc.begin(), acc.end());
    std::reverse(hs.begin(), hs.end());  // acc holds the latest antecedent first
    const Pred* cur = &p;
    while (const auto* imp = cur->get<Pred::Imp>()) {
        hs.push_back(imp->left);
        cur = &imp->right;
    }
    return {List<Pred>(std::move(hs)), *cur};
}

// Opens one level only, so a conjunction inside a conjunction stays one hypothesis. A conjunction
// of nothing yields no hypothesis at all.
List<Pred> splitHyp(const Pred& p) {
    if (const auto* a = p.get<Pred::And>()) return a->ps;
    return List<Pred>{p};
}

std::pair<List<Pred>, Pred> splitHypotheses(const std::pair<List<Pred>, Pred>& hc) {
    std::vector<Pred> out;
    for (const Pred& h : hc.first)
        for (const Pred& x : splitHyp(h)) out.push_back(x);
    return {List<Pred>(std::move(out)), hc.second};
}

std::pair<List<Pred>, Pred> assumptionSplit(const Pred& goal) {
    return splitHypotheses(findConsequent(List<Pred>(), goal));
}

FreeTriple hypothesesFreeVars(const List<Pred>& hyps) {
    return {predsFreeOVars(hyps), predsFreeEVars(hyps), predsFreePVars(hyps)};
}

// The dummy definitions below build their names with the same underscore. The two must agree, or
// the renamed hypotheses would use names that the assumption theory does not define.
std::string hypRename(const std::string& n) { return "_" + n; }
std::string sptName(const std::string& n) { return "_" + n; }
std::string hypName(const std::string& n) { return std::string(hypPrefix) + n; }

// Each new name is defined as itself: "x" gives "_x" with the value Var "_x". mkAssumptionTheory
// replaces some of these values afterwards.
DummyDef<Expr> dummyOVarDef(const Name& n) { return {"_" + n, Expr::Var{"_" + n}}; }
DummyDef<Expr> dummyEVarDef(const Name& n) { return {"_" + n, Expr::Evar{"_" + n}}; }
DummyDef<Pred> dummyPVarDef(const Name& n) { return {"_" + n, Pred::Pvar{"_" + n}}; }

// Numbers follow the order of the hypotheses from 1, and the list is reversed only after that. For
// the name "p" and [A, B] the table is "p.hyp.2" for B, then "p.hyp.1" for A.
LawTable genNamedAssumptions(const std::string& name, const List<Pred>& hyps) {
    std::vector<NamedLaw> out;
    std::int32_t k = 0;
    for (const Pred& h : hyps) {
        ++k;
        out.push_back({name + ".hyp." + std::to_string(k), Law{h, SideCond::SCtrue{}}});
    }
    std::reverse(out.begin(), out.end());
    return LawTable(std::move(out));
}

std::pair<Theory, FreeTriple> mkAssumptionTheory(const std::string& name, const List<Pred>& hyps,
                                                 const TheoryStack& stack) {
    // The names are gathered over all the hypotheses together, so one shared by two hypotheses is
    // renamed alike in both. The triple holds the old names and is returned with the theory.
    const FreeTriple fv = hypothesesFreeVars(hyps);
    Theory t = nmdNullPrfCtxt(hypName(name));
    // The hypothesis and proof-local theories of an earlier set-up of the
    // proof give way: the set-up drops them, so a name "d" gave there
    // ("_P") is no definition of a renamed name.
    std::vector<Theory> kept;
    for (const Theory& th : stack)
        if (!isHYP(th) && !isPLT(th)) kept.push_back(th);
    const TheoryStack ordinary(std::move(kept));
    t.consts = buildDummyDefs(dummyOVarDef, fv.os, envConsts(ordinary));
    t.exprs = buildDummyDefs(dummyEVarDef, fv.es, envExprs(ordinary));
    // A renamed name of a value that may be undefined (a constant or an
    // expression defined by a partial term) stands for that value: defined
    // as the name it renames, it is as partial as that name to the
    // definedness reading, which would take a name defined by itself as
    // defined.
    const PartialNames partial = stackPartialNames(ordinary);
    // For a partial "d", the entry "_d" becomes Evar "d" in the expression table and Var "d" in
    // the constant table. Entries of other names keep the value they were made with.
    const auto partialValue = [&](const Trie<Expr>& made, bool expression) {
        std::vector<std::pair<std::string, Expr>> defs;
        for (const auto& [n, d] : flattenTrie(made)) {
            // Takes off the single underscore put on by the dummy definitions. A prefix of another
            // length would need a change here too.
            const Name bare = n.substr(1);
            if (!partial.value(bare)) defs.emplace_back(n, d);
            else if (expression) defs.emplace_back(n, Expr::Evar{bare});
            else defs.emplace_back(n, Expr::Var{bare});
        }
        return lbuild(List<std::pair<std::string, Expr>>(std::move(defs)));
    };
    t.consts = partialValue(t.consts, false);
    t.exprs = partialValue(t.exprs, true);
    t.preds = buildDummyDefs(dummyPVarDef, fv.ps, envPreds(ordinary));
    std::vector<Pred> renamed;
    for (const Pred& h : hyps) renamed.push_back(predRename(fv, NameMap(hypRename), h));
    t.laws = genNamedAssumptions(name, List<Pred>(std::move(renamed)));
    return {t, fv};
}

namespace {

// b must be sorted for the binary search; the order of a does not matter.
bool meets(const Names& a, const Names& b) {
    return std::any_of(a.begin(), a.end(), [&](const Name& n) { return std::binary_search(b.begin(), b.end(), n); });
}

// The names a theory declares or defines (observations, variable types,
// constants, expressions, predicates) and those its definitions write.
Names theoryNames(const Theory& t) {
    std::vector<Name> out;
    auto keys = [&](const auto& table) {
        for (const auto& entry : flattenTrie(table)) out.push_back(entry.first);
    };
    auto bodies = [&](const auto& table) {
        for (const auto& entry : flattenTrie(table)) {
            const Names ns = writtenNames(entry.second, WrittenKinds::WithMetaVariables);
            out.insert(out.end(), ns.begin(), ns.end());
        }
    };
    // Observations and variable types give only their keys, while the other three tables are also
    // read for the names in their definitions. The result is sorted because firstMade searches it
    // by halves.
    keys(t.obs);
    keys(t.types);
    keys(t.consts);
    keys(t.exprs);
    keys(t.preds);
    bodies(t.consts);
    bodies(t.exprs);
    bodies(t.preds);
    return sortedOnce(std::move(out));
}

// The first of the names the renaming makes that ns holds.
std::optional<Name> firstMade(const FreeTriple& fv, const Names& ns) {
    // The three kinds are checked against the same ns, so a clash between kinds counts as well: a
    // free observation "x" meets a predicate name "_x".
    for (const Names* kind : {&fv.os, &fv.es, &fv.ps})
        for (const Name& n : *kind)
            if (std::binary_search(ns.begin(), ns.end(), hypRename(n))) return hypRename(n);
    return std::nullopt;
}

}  // namespace

// If "_x" already occurred, the renamed "x" could not be told from it, so the first such name is
// reported with its place. The goal is looked at first, then the side condition, then the theories
// from the top. Without free names in the hypotheses nothing is renamed and nothing can clash.
std::optional<NameInUse> assumedNameInUse(const Pred& goal, const SideCond& sc, const TheoryStack& stack) {
    const FreeTriple fv = hypothesesFreeVars(assumptionSplit(goal).first);
    if (fv.os.empty() && fv.es.empty() && fv.ps.empty()) return std::nullopt;
    if (auto n = firstMade(fv, writtenNames(goal, WrittenKinds::WithMetaVariables))) return NameInUse{*n, "the goal"};
    if (auto n = firstMade(fv, scWrittenNames(sc)))
        return NameInUse{*n, "the goal's side condition"};
    for (const Theory& t : stack)
        if (!isHYP(t) && !isPLT(t))
            if (auto n = firstMade(fv, theoryNames(t))) return NameInUse{*n, "theory '" + t.thryName + "'"};
    return std::nullopt;
}

namespace {

// Each conjunct of sc about a meta-variable the renaming renames, stated of
// the renamed name.
void renamedConjuncts(const FreeTriple& fv, const SideCond& sc, std::vector<SideCond>& out) {
    auto renamed = [&](MType k, const Name& m) -> std::optional<Name> {
        // Predicate meta-variables are looked up among the predicate names, the others among the
        // expression names. Type meta-variables are not renamed, so their conjuncts add nothing.
        const Names& ns = k == MType::PredM ? fv.ps : fv.es;
        if (k == MType::TypeM || std::find(ns.begin(), ns.end(), m) == ns.end()) return std::nullopt;
        return hypRename(m);
    };
    auto withVars = [&](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        // The same form of condition is built with the same kind and variables, and only the
        // meta-variable is new: "x not free in e" adds "x not free in _e".
        if (auto m = renamed(a.kind, a.mvar)) out.push_back(A{a.kind, a.vars, *m});
    };
    switch (sc.kind()) {
        case SideCond::kSCtrue: return;
        case SideCond::kSCisCond: {
            const auto& a = sc.as<SideCond::SCisCond>();
            if (auto m = renamed(a.kind, a.mvar)) out.push_back(SideCond::SCisCond{a.kind, *m});
            return;
        }
        case SideCond::kSCnotFreeIn: withVars(sc.as<SideCond::SCnotFreeIn>()); return;
        case SideCond::kSCareTheFreeOf: withVars(sc.as<SideCond::SCareTheFreeOf>()); return;
        case SideCond::kSCcoverTheFreeOf: withVars(sc.as<SideCond::SCcoverTheFreeOf>()); return;
        case SideCond::kSCAnd:
            // Nested conjunctions are flattened, since each level appends to the same out.
            for (const SideCond& c : sc.as<SideCond::SCAnd>().scs) renamedConjuncts(fv, c, out);
            return;
    }
}

}  // namespace

// The hypotheses now speak of the renamed names, so conditions on the old ones are repeated for
// the new. The original condition is kept in front and the copies are added to it. If no copy was
// made, the original is returned as it is and not wrapped in a conjunction of one.
SideCond assumedSideCond(const Proof& proof) {
    if (!std::holds_alternative<Strategy::Assume>(proof.plan.alt) || proof.side.kind() == SideCond::kSCtrue)
        return proof.side;
    std::vector<SideCond> made{proof.side};
    renamedConjuncts(hypothesesFreeVars(assumptionSplit(proof.goal).first), proof.side, made);
    if (made.size() == 1) return proof.side;
    return SideCond::SCAnd{List<SideCond>(std::move(made))};
}

// Tells whether a hypothesis still means the same under the binders around a focus. An observation
// "x" in it is spoilt by a binder of "x" but not by one of "y".
bool hypothesisHoldsAt(const Pred& hyp, const FocusBinders& b) {
    const Names os = predFreeOVars(hyp), es = predFreeEVars(hyp), ps = predFreePVars(hyp);
    if (!os.empty() && (b.hiddenO || meets(os, b.os))) return false;
    // An expression or predicate name may stand for something that depends on observations, so
    // here a binder of any observation is enough to refuse. For the hypothesis P under a binder of
    // "x" the answer is false.
    if ((!es.empty() || !ps.empty()) && (b.hiddenO || !b.os.empty())) return false;
    if (!es.empty() && (b.hiddenE || meets(es, b.es))) return false;
    if (!ps.empty() && (b.hiddenP || meets(ps, b.ps))) return false;
    return true;
}

// An empty stack means either that the plan is no Assume or that a new name would clash. Callers
// get no sign which, but assumedNameInUse tells.
TheoryStack addAssumeHyps(const TheoryStack& stack, const Proof& proof) {
    if (!std::holds_alternative<Strategy::Assume>(proof.plan.alt)) return {};
    if (assumedNameInUse(proof.goal, proof.side, stack)) return {};
    return TheoryStack{mkAssumptionTheory(proof.pname, assumptionSplit(proof.goal).first, stack).first};
}

List<LawTable> proofHypotheses(const TheoryStack& ts) {
    std::vector<LawTable> out;
    for (const Theory& t : ts)
        if (isHYP(t)) out.push_back(t.laws);
    return List<LawTable>(std::move(out));
}

// ---- NameMap ---------------------------------------------------------------------------------

namespace {

bool holds(const std::vector<Name>& ns, const Name& n) { return std::find(ns.begin(), ns.end(), n) != ns.end(); }

std::vector<Name> without(const std::vector<Name>& ns, const Names& drop) {
    std::vector<Name> out;
    for (const Name& n : ns)
        if (std::find(drop.begin(), drop.end(), n) == drop.end()) out.push_back(n);
    return out;
}

template <class R>
Names targets(const Substn<R>& s) {
    std::vector<Name> out;
    for (const auto& e : s.vsubs) out.push_back(e.first);
    return Names(std::move(out));
}

// os, es and ps are the names still free at the current point. Going under a binder makes a copy
// with the bound names removed, so the renamer outside is unchanged for the siblings. ren is
// borrowed and has to outlive the walk.
struct Renamer {
    std::vector<Name> os, es, ps;
    const NameMap* ren;

    Renamer inner(const Names& dropO, const Names& dropE, const Names& dropP) const {
        return {without(os, dropO), without(es, dropE), without(ps, dropP), ren};
    }

    Pred operator()(const Pred& p) const { return pred(p); }
    Expr operator()(const Expr& e) const { return expr(e); }

    template <class N>
    N under(const N& x, const Renamer& in) const {
        return withChildren(x, in);
    }

    Pred pred(const Pred& p) const {
        return byForm(
            p,
            [&](const Pred::Pvar& x) -> Pred {
                if (holds(ps, x.name)) return Pred::Pvar{(*ren)(x.name)};
                return p;
            },
            [&]<BindsQVars N>(const N& x) -> Pred { return under(x, inner(getqovars(x.qs), {}, {})); },
            [&]<BindsPVars N>(const N& x) -> Pred { return under(x, inner({}, {}, x.pvs)); },
            // As the free-name walks see them: no observation name is free
            // inside; the meta-variables of a construct's predicate and
            // expression elements are.
            [&]<HidesObservations N>(const N& x) -> Pred {
                const Renamer in{{}, es, ps, ren};
                return withChildren(x, Overload{[&](const Pred& q) { return in.pred(q); },
                                                [&](const Expr& e) { return in.expr(e); }});
            },
            // The argument of an applied predicate name is read where the
            // name's definition (or any transformer an open name stands for)
            // puts it, and that of an applied abstraction where its body
            // puts its variable, either of which may bind its observations
            // (R2 substitutes for tr): no observation name is renamed in it
            // either.
            [&](const Pred::Papp& x) -> Pred {
                if (!argumentHidesObservations(x)) return mapChildren(p, *this);
                return Pred::Papp{pred(x.fn), Renamer{{}, es, ps, ren}.pred(x.arg)};
            },
            [&](const Pred::Sub& x) -> Pred {
                // The body loses the targets, but the replacements stand outside the substitution
                // and keep the full set. With "x" free and x replaced by Var x, the "x" in the
                // body and the target stay, and the replacement becomes Var "_x".
                return Pred::Sub{inner(targets(x.sub), {}, {}).pred(x.p), mapSub(*this, x.sub)};
            },
            [&](const Pred::Psub& x) -> Pred {
                return Pred::Psub{inner({}, {}, targets(x.sub)).pred(x.p), mapSub(*this, x.sub)};
            },
            [&](const Pred::Peabs& x) -> Pred {
                // The abstracted name is a variable: it is bound within the
                // body whichever kind of name it meets there, and kept.
                return Pred::Peabs{x.var, inner(Names{x.var}, Names{x.var}, {}).pred(x.body)};
            },
            [&](const Pred::Ppabs& x) -> Pred { return Pred::Ppabs{x.var, inner({}, {}, Names{x.var}).pred(x.body)}; },
            [&](const auto&) { return mapChildren(p, *this); });
    }

    Expr expr(const Expr& e) const {
        return byForm(
            e,
            [&](const Expr::Var& x) -> Expr {
                if (holds(os, x.name)) return Expr::Var{(*ren)(x.name)};
                return e;
            },
            [&](const Expr::Evar& x) -> Expr {
                if (holds(es, x.name)) return Expr::Evar{(*ren)(x.name)};
                return e;
            },
            [&]<BindsQVars N>(const N& x) -> Expr { return under(x, inner(getqovars(x.qs), {}, {})); },
            [&](const Expr::Esub& x) -> Expr {
                // The same scoping as for a substitution in a predicate: targets are bound in the
                // body and not in the replacements.
                return Expr::Esub{inner(targets(x.sub), {}, {}).expr(x.e), mapSub(*this, x.sub)};
            },
            [&](const auto&) { return mapChildren(e, *this); });
    }
};

}  // namespace

Pred predRename(const FreeTriple& fv, const NameMap& ren, const Pred& p) {
    Renamer r{{fv.os.begin(), fv.os.end()}, {fv.es.begin(), fv.es.end()}, {fv.ps.begin(), fv.ps.end()}, &ren};
    return r.pred(p);
}

Expr exprRename(const FreeTriple& fv, const NameMap& ren, const Expr& e) {
    // The expression is wrapped in an observation so that one walk serves both. An observation
    // binds nothing and is rebuilt as an observation, so the expression can be taken out again.
    const Pred p = predRename(fv, ren, Pred::Obs{Type::Tarb{}, e});
    return p.as<Pred::Obs>().e;
}

}  // namespace pel
