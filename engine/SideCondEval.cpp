/*
 * Decides a law's side condition on the free variables of what a match bound, leaving as residue
 * what the goal's own meta-variables keep open. translateSideCondIC picks each atomic condition's
 * instance, translates the law's variables to target names and passes both to
 * evalPredSideCondition, which computes the symbolic set, reduces it by nsc and tests its members
 * one by one. sideCondCheck then asks whether nsc implies the residue. Earlier in matching,
 * sideCondResolve uses the same reduced sets to narrow candidate tables. Throughout, an empty
 * optional means failure and SCtrue means nothing is left to show. Reduction has to come before
 * the decisions, since they look at atoms without consulting nsc.
 */
#include "engine/SideCondEval.h"

#include <algorithm>
#include <vector>

#include "core/Builders.h"
#include "core/Utilities.h"
#include "engine/NameLists.h"
#include "engine/SideConds.h"
#include "engine/Substitution.h"

namespace pel {
namespace {

// The atom of the same kind as a (NameE or NameP) for m with removed names r.
FVAtom sameKind(const FVAtom& a, const Name& m, const Names& r) {
    // a has to be a NameE or NameP: whatever is not NameE, an Enum included, would come out as
    // NameP.
    if (a.is<FVAtom::NameE>()) return FVAtom::NameE{m, r};
    return FVAtom::NameP{m, r};
}

// m and rm of a NameE/NameP atom, with its entry in nsc.
struct MetaAtom {
    // rm holds the names taken out of m's free variables: the atom stands for what is free in m,
    // less rm.
    Name m;
    Names rm;
    // Empty when nsc has no entry for m. When present, isCond and atom are separate facts, and
    // atom may be missing.
    std::optional<SCSingle> entry;
    MType kind;
};

// None for an Enum, which has no meta-variable to look up. The decisions below pass SCNF{} because
// they need just the name, the removed names and the kind; they do not read the entry.
std::optional<MetaAtom> metaAtom(const SCNF& nsc, const FVAtom& a) {
    if (const auto* e = a.get<FVAtom::NameE>()) return MetaAtom{e->name, e->removed, eSCNFlookup(nsc, e->name), MType::ExprM};
    if (const auto* p = a.get<FVAtom::NameP>()) return MetaAtom{p->name, p->removed, pSCNFlookup(nsc, p->name), MType::PredM};
    return std::nullopt;
}

// Decides whether v is among the names a stands for. None means certainly not, true means
// certainly, and false carries the condition still open, its removed names trimmed to those that
// matter.
std::optional<std::pair<bool, SetCond>> reduceMetaVarCond(const FVAtom& a, const Name& v, const MetaAtom& ma) {
    using R = std::optional<std::pair<bool, SetCond>>;
    const R undecided = std::pair{false, SetCond{v, a}};
    // A removed name is never in the atom, whatever nsc says about m, so this test needs no entry.
    if (hasName(ma.rm, v)) return std::nullopt;
    if (!ma.entry) return undecided;
    // Tested before the atom because an entry may say no more than that m is a condition, and a
    // condition has no post-variables free.
    if (ma.entry->isCond && isPostVariable(v)) return std::nullopt;
    if (!ma.entry->atom) return undecided;
    const SCAtom& at = *ma.entry->atom;
    switch (at.kind()) {
        case SCAtom::kSCequal: {
            const Names vs = namesWithout(at.names(), ma.rm);
            if (hasName(vs, v)) return std::pair{true, SetCond{v, sameKind(a, ma.m, vs)}};
            return std::nullopt;
        }
        case SCAtom::kSCsub:
            // The bound allows v but does not promise it, so the question stays open. Removed
            // names outside the bound could not be free anyway and are dropped: bound [x, y] with
            // removed [x, z] leaves removed [x].
            if (hasName(at.names(), v)) return std::pair{false, SetCond{v, sameKind(a, ma.m, namesKeptIn(ma.rm, at.names()))}};
            return std::nullopt;
        case SCAtom::kSCdisj:
            if (hasName(at.names(), v)) return std::nullopt;
            // Names nsc already keeps out of m need no removal: disjoint from [y] with removed [x,
            // y] leaves removed [x].
            return std::pair{false, SetCond{v, sameKind(a, ma.m, namesWithout(lnorm(ma.rm), at.names()))}};
    }
    fatal("reduceMetaVarCond: unknown atom");
}

// The residues of a decision per member, joined with scand.
template <class F>
std::optional<SideCond> perMember(const FVSet& fvs, F&& f) {
    // The first member that fails fails the whole set. A set without members cannot fail here and
    // hands scand an empty list.
    std::vector<SideCond> rs;
    for (const CondSet& c : fvs.members()) {
        auto r = f(c);
        if (!r) return std::nullopt;
        rs.push_back(*r);
    }
    return scand(List<SideCond>(std::move(rs)));
}

// The same condition form with another kind, name list and meta-variable.
SideCond reform(const SideCond& sc, MType k, const Names& vs, const Name& m) {
    // SCisCond has no name list, so vs is dropped for it. SCtrue and SCAnd come back as they are,
    // without reaching into the parts of an SCAnd.
    switch (sc.kind()) {
        case SideCond::kSCtrue:
        case SideCond::kSCAnd: return sc;
        case SideCond::kSCisCond: return SideCond::SCisCond{k, m};
        case SideCond::kSCnotFreeIn: return SideCond::SCnotFreeIn{k, vs, m};
        case SideCond::kSCareTheFreeOf: return SideCond::SCareTheFreeOf{k, vs, m};
        case SideCond::kSCcoverTheFreeOf: return SideCond::SCcoverTheFreeOf{k, vs, m};
    }
    fatal("reform: unknown side condition");
}

}  // namespace

// The search is linear and goes by node, so an equal predicate built separately is computed again.
// The set is returned by value, so a later call that grows preds_ does not disturb it.
FVSet FVSetMemo::pred(const Pred& p) {
    for (const auto& [q, f] : preds_)
        if (q.sameNode(p)) return f;
    preds_.emplace_back(p, predFVSetIn(kept_, mctx_, p));
    return preds_.back().second;
}

FVSet FVSetMemo::expr(const Expr& e) {
    for (const auto& [x, f] : exprs_)
        if (x.sameNode(e)) return f;
    // Unlike pred, this does not consult kept_: an expression's set is remembered for the life of
    // this memo alone.
    exprs_.emplace_back(e, exprFVSet(mctx_, e));
    return exprs_.back().second;
}

// ---- Reduction ----------------------------------------------------------------------------------

FVAtom reduceAtomSet(const SCNF& nsc, const FVAtom& a) {
    const auto ma = metaAtom(nsc, a);
    if (!ma || !ma->entry || !ma->entry->atom) return a;
    const SCAtom& at = *ma->entry->atom;
    switch (at.kind()) {
        // The entry gives m's free variables exactly, so the symbolic atom becomes explicit: equal
        // to [x, y] with removed [x] gives Enum [y].
        case SCAtom::kSCequal: return FVAtom::Enum{namesWithout(lnorm(at.names()), ma->rm)};
        case SCAtom::kSCsub:
            // With each name of the bound removed, nothing can be left. An empty bound passes this
            // test too and gives the empty Enum.
            if (std::all_of(at.names().begin(), at.names().end(), [&](const Name& n) { return hasName(ma->rm, n); }))
                return FVAtom::Enum{};
            return sameKind(a, ma->m, namesKeptIn(ma->rm, at.names()));
        case SCAtom::kSCdisj: return sameKind(a, ma->m, namesWithout(ma->rm, at.names()));
    }
    fatal("reduceAtomSet: unknown atom");
}

std::optional<std::pair<bool, SetCond>> reduceSetCond(const SCNF& nsc, const SetCond& c) {
    // The atom is reduced first so that an exact entry turns into an Enum, where membership is
    // decided outright.
    const FVAtom a = reduceAtomSet(nsc, c.atom);
    if (const auto* e = a.get<FVAtom::Enum>()) {
        if (hasName(e->names, c.var)) return std::pair{true, c};
        return std::nullopt;
    }
    // The reduction may have dropped c.var from the removed names, but the answer is still none:
    // it drops a name when an SCsub bound lacks it or an SCdisj list holds it, and
    // reduceMetaVarCond fails on both. a is not an Enum here, so metaAtom has a value.
    return reduceMetaVarCond(a, c.var, *metaAtom(nsc, a));
}

std::optional<List<SetCond>> reduceSetConds(const SCNF& nsc, const List<SetCond>& cs) {
    std::vector<SetCond> out;
    for (const SetCond& c : cs) {
        auto r = reduceSetCond(nsc, c);
        if (!r) return std::nullopt;
        // The conditions are a conjunction, so a certain one adds nothing and is left out. An
        // empty result therefore means the member is unconditional.
        if (!r->first) out.push_back(r->second);
    }
    return List<SetCond>(std::move(out));
}

CondSet reduceCondSet(const SCNF& nsc, const CondSet& c) {
    auto cs = reduceSetConds(nsc, c.conds);
    // One failed condition means the member contributes no names, so its atom is not looked at.
    if (!cs) return condSetNull;
    return CondSet{*cs, reduceAtomSet(nsc, c.atom)};
}

FVSet reduceFVSetExpr(const SCNF& nsc, const FVSet& fvs) {
    // Returned before members() is read, so that callers can still see that the set could not be
    // computed.
    if (fvs.isBad()) return fvs;
    std::vector<CondSet> out;
    for (const CondSet& c : fvs.members()) {
        CondSet r = reduceCondSet(nsc, c);
        if (nonnullCondSet(r)) out.push_back(std::move(r));
    }
    return FVSet(fvsSubsume(lnorm(List<CondSet>(std::move(out)))));
}

// ---- Decisions ------------------------------------------------------------------------------------

std::optional<SideCond> isAtomACondition(const FVAtom& a) {
    // An explicit list is decided at once: one post-variable fails it, and an empty list passes.
    if (const auto* e = a.get<FVAtom::Enum>()) {
        for (const Name& n : e->names)
            if (isPostVariable(n)) return std::nullopt;
        return SideCond{SideCond::SCtrue{}};
    }
    // The residue asks that the whole meta-variable be a condition. The atom's removed names are
    // not taken into account, so this demands at least as much as the atom needs.
    if (const auto* e = a.get<FVAtom::NameE>()) return SideCond{SideCond::SCisCond{MType::ExprM, e->name}};
    return SideCond{SideCond::SCisCond{MType::PredM, a.get<FVAtom::NameP>()->name}};
}
// The member's own conditions are ignored here and in the two tests like it below: a member that
// might turn out absent is judged as if present.
std::optional<SideCond> isCondSetACondition(const CondSet& c) { return isAtomACondition(c.atom); }
std::optional<SideCond> isFVSetACondition(const FVSet& fvs) {
    return perMember(fvs, [](const CondSet& c) { return isCondSetACondition(c); });
}

std::optional<SideCond> areVariablesNotInAtom(const Names& vs, const FVAtom& a) {
    if (const auto* e = a.get<FVAtom::Enum>()) {
        if (disjoint(vs, e->names)) return SideCond{SideCond::SCtrue{}};
        return std::nullopt;
    }
    const auto ma = *metaAtom(SCNF{}, a);
    // When vs is removed entirely the atom cannot hold it. If just part is removed, the residue
    // still names all of vs: [x, y] against P less [x] asks that neither x nor y be free in P.
    if (issubset(vs, ma.rm)) return SideCond{SideCond::SCtrue{}};
    return SideCond{SideCond::SCnotFreeIn{ma.kind, vs, ma.m}};
}
std::optional<SideCond> areVariablesNotInCondSet(const Names& vs, const CondSet& c) {
    return areVariablesNotInAtom(vs, c.atom);
}
std::optional<SideCond> areVariablesNotInFVSet(const Names& vs, const FVSet& fvs) {
    return perMember(fvs, [&](const CondSet& c) { return areVariablesNotInCondSet(vs, c); });
}

std::optional<SideCond> doVariablesCoverAtom(const Names& vs, const FVAtom& a) {
    if (const auto* e = a.get<FVAtom::Enum>()) {
        if (issubset(e->names, vs)) return SideCond{SideCond::SCtrue{}};
        return std::nullopt;
    }
    const auto ma = *metaAtom(SCNF{}, a);
    // What is free in m less rm lies in vs exactly when what is free in m lies in vs joined with
    // rm. So [x] covering P less [y] becomes [x, y] covering P.
    return SideCond{SideCond::SCcoverTheFreeOf{ma.kind, lnorm(append(vs, ma.rm)), ma.m}};
}
std::optional<SideCond> doVariablesCoverCondSet(const Names& vs, const CondSet& c) {
    return doVariablesCoverAtom(vs, c.atom);
}
std::optional<SideCond> doVariablesCoverFVSet(const Names& vs, const FVSet& fvs) {
    return perMember(fvs, [&](const CondSet& c) { return doVariablesCoverCondSet(vs, c); });
}

std::optional<List<SideCond>> areVariablesTheAtom(const Names& vs, const FVAtom& a) {
    if (const auto* e = a.get<FVAtom::Enum>()) {
        // Both sides are normalised, so the order in which the names are written does not count.
        if (lnorm(e->names) == lnorm(vs)) return List<SideCond>{SideCond::SCtrue{}};
        return std::nullopt;
    }
    const auto ma = *metaAtom(SCNF{}, a);
    const SideCond are = SideCond::SCareTheFreeOf{ma.kind, vs, ma.m};
    if (ma.rm.empty()) return List<SideCond>{are};
    // Two residues together: for [x] against P less [y], x must be the free variables of P and y
    // must not be free in P. If vs shares a name with rm the answer is none, because the atom
    // cannot contain a name removed from it.
    if (disjoint(vs, ma.rm)) return List<SideCond>{are, SideCond::SCnotFreeIn{ma.kind, ma.rm, ma.m}};
    return std::nullopt;
}
std::optional<List<SideCond>> areVariablesTheCondSet(const Names& vs, const CondSet& c) {
    return areVariablesTheAtom(vs, c.atom);
}
// Does not go through perMember because a member may yield two residues, which are flattened into
// one list, and because a set without members needs its own test.
std::optional<SideCond> areVariablesTheFVSet(const Names& vs, const FVSet& fvs) {
    // A set without members has no free variables: only the empty list is them.
    if (fvs.members().empty() && !vs.empty()) return std::nullopt;
    std::vector<SideCond> rs;
    for (const CondSet& c : fvs.members()) {
        auto r = areVariablesTheCondSet(vs, c);
        if (!r) return std::nullopt;
        rs.insert(rs.end(), r->begin(), r->end());
    }
    return scand(List<SideCond>(std::move(rs)));
}

std::optional<SideCond> evalPredSideCondition(const MatchContext& mctx, const SCNF& nsc, const SideCond& sc,
                                              const Pred& p, FVSetMemo* memo) {
    const FVSet fvs = memo ? memo->pred(p) : predFVSet(mctx, p);
    // Comes before the condition is looked at, so a set that cannot be computed gives none even
    // for SCtrue.
    if (fvs.isBad()) return std::nullopt;
    const FVSet r = reduceFVSetExpr(nsc, fvs);
    // The SCAnd parts are evaluated against the same reduced set.
    auto eval = [&](auto&& self, const SideCond& c) -> std::optional<SideCond> {
        switch (c.kind()) {
            case SideCond::kSCtrue: return c;
            case SideCond::kSCisCond: return isFVSetACondition(r);
            case SideCond::kSCnotFreeIn: return areVariablesNotInFVSet(scVars(c), r);
            case SideCond::kSCcoverTheFreeOf: return doVariablesCoverFVSet(scVars(c), r);
            case SideCond::kSCareTheFreeOf: return areVariablesTheFVSet(scVars(c), r);
            case SideCond::kSCAnd: {
                const auto& parts = c.as<SideCond::SCAnd>().scs;
                std::vector<SideCond> rs;
                for (const SideCond& part : parts) {
                    auto x = self(self, part);
                    if (!x) return std::nullopt;
                    rs.push_back(*x);
                }
                // An empty conjunction holds, and a single residue is returned bare. Longer ones
                // are reversed, so parts a, b, c give the residues of c, b, a in that order.
                if (rs.empty()) return SideCond{SideCond::SCtrue{}};
                if (rs.size() == 1) return rs.front();
                std::reverse(rs.begin(), rs.end());
                return SideCond{SideCond::SCAnd{List<SideCond>(std::move(rs))}};
            }
        }
        fatal("evalPredSideCondition: unknown side condition");
    };
    return eval(eval, sc);
}

std::optional<SideCond> evalExprSideCondition(const MatchContext& mctx, const SCNF& nsc, const SideCond& sc,
                                              const Expr& e) {
    // Wrapping e as an observation lets the predicate evaluator do the work. No memo is passed, so
    // the set is computed afresh.
    return evalPredSideCondition(mctx, nsc, sc, Pred::Obs{Type::Tarb{}, e});
}

// ---- Law side conditions -----------------------------------------------------------------------------

namespace {

// With withSets false only the unbound names are gathered.
LawCondMetaVars lawCondMetaVars(const MatchContext& mctx, const SCNF& nsc, const Binding& b, const SideCond& lawSC,
                                FVSetMemo* memo, bool withSets) {
    auto pset = [&](const Pred& q) { return memo ? memo->pred(q) : predFVSet(mctx, q); };
    auto eset = [&](const Expr& e) { return memo ? memo->expr(e) : exprFVSet(mctx, e); };
    std::vector<std::pair<SideCond, FVSet>> pairs;  // in walk order; reversed at the end
    std::vector<Name> ups, ues;                      // likewise
    auto walk = [&](auto&& self, const SideCond& c) -> void {
        switch (c.kind()) {
            case SideCond::kSCtrue: return;
            case SideCond::kSCAnd:
                for (const SideCond& part : c.as<SideCond::SCAnd>().scs) self(self, part);
                return;
            case SideCond::kSCisCond:
            case SideCond::kSCnotFreeIn:
            case SideCond::kSCareTheFreeOf:
            case SideCond::kSCcoverTheFreeOf: {
                const Name n = scMetaVar(c);
                switch (scMetaType(c)) {
                    // Conditions on type meta-variables yield neither a set nor an unbound name.
                    case MType::TypeM: return;
                    case MType::PredM:
                        if (auto q = tlookup(b.pbinds, n)) {
                            // c keeps the law's own variable names. That is what sideCondResolve
                            // needs, since its constraints are on law variables.
                            if (withSets) pairs.emplace_back(c, reduceFVSetExpr(nsc, pset(*q)));
                        } else {
                            ups.push_back(n);
                        }
                        return;
                    case MType::ExprM:
                        if (auto e = tlookup(b.ebinds, n)) {
                            if (withSets) pairs.emplace_back(c, reduceFVSetExpr(nsc, eset(*e)));
                        } else {
                            ues.push_back(n);
                        }
                        return;
                }
                fatal("translateLawCondMetaVars: unknown kind");
            }
        }
        fatal("translateLawCondMetaVars: unknown side condition");
    };
    walk(walk, lawSC);
    std::reverse(pairs.begin(), pairs.end());
    std::reverse(ups.begin(), ups.end());
    std::reverse(ues.begin(), ues.end());
    return {List<std::pair<SideCond, FVSet>>(std::move(pairs)), Names(std::move(ups)), Names(std::move(ues))};
}

}  // namespace

LawCondMetaVars translateLawCondMetaVars(const MatchContext& mctx, const SCNF& nsc, const Binding& b,
                                         const SideCond& lawSC, FVSetMemo* memo) {
    return lawCondMetaVars(mctx, nsc, b, lawSC, memo, true);
}

std::pair<SideCond, Names> simplifyCondFVSetPair(const std::pair<SideCond, FVSet>& p) {
    // A set that could not be computed contributes no names, the same result as a set without
    // explicit members.
    if (p.second.isBad()) return {p.first, Names{}};
    std::vector<Name> ns;
    for (const CondSet& c : p.second.members())
        for (const Name& n : stripCondSet(c)) ns.push_back(n);
    return {p.first, lnorm(Names(std::move(ns)))};
}

SideCondResolution sideCondResolve(const MatchContext& mctx, const SCNF& nsc, const SideCond& lawSC,
                                   const SingleTab& s, const MultiTab& m, const Binding& b, FVSetMemo* memo) {
    // Without candidate tables there is nothing to narrow.
    const LawCondMetaVars t = lawCondMetaVars(mctx, nsc, b, lawSC, memo, !s.empty() || !m.empty());
    // The unbound names in t are gathered even when both tables are empty; in that case t.pairs is
    // empty and no constraint comes from it.
    std::vector<std::pair<SideCond, Names>> useful;
    for (const auto& pr : t.pairs) {
        auto sp = simplifyCondFVSetPair(pr);
        if (useableCondFVSetPair(sp)) useful.push_back(std::move(sp));
    }
    const auto cs = buildLawVarConstraints(List<std::pair<SideCond, Names>>(std::move(useful)));
    // Each pair of functions passed to applyLawConstraints has the difference first and the
    // intersection second. The q versions do the same for multi-variable entries, narrowing
    // ordinary and list variables separately by the same names.
    auto diff = [](const Names& a, const Names& b2) { return namesWithout(a, b2); };
    auto inter = [](const Names& a, const Names& b2) { return namesKeptIn(a, b2); };
    auto qdiff = [](const QVars& q, const Names& b2) { return QVars{namesWithout(q.vars, b2), namesWithout(q.lvars, b2)}; };
    auto qinter = [](const QVars& q, const Names& b2) { return QVars{namesKeptIn(q.vars, b2), namesKeptIn(q.lvars, b2)}; };
    return {t.unboundP, t.unboundE, applyLawConstraints(std::pair{diff, inter}, cs, s),
            applyLawConstraints(std::pair{qdiff, qinter}, cs, m)};
}

std::optional<SideCond> translateSideCondIC(const MatchContext& mctx, const SCNF& nsc, const Binding& b,
                                            const SideCond& lawSC, FVSetMemo* memo) {
    // A contradictory goal condition implies anything, so the law's condition holds without its
    // binding being looked at.
    if (nsc.kind() == SCNF::kSCNFfalse) return SideCond{SideCond::SCtrue{}};
    // Each atomic condition is evaluated on its own instance, since different parts may speak of
    // different meta-variables. One failing part fails the whole.
    auto walk = [&](auto&& self, const SideCond& c) -> std::optional<SideCond> {
        switch (c.kind()) {
            case SideCond::kSCtrue: return c;
            case SideCond::kSCAnd: {
                std::vector<SideCond> rs;
                for (const SideCond& part : c.as<SideCond::SCAnd>().scs) {
                    auto r = self(self, part);
                    if (!r) return std::nullopt;
                    rs.push_back(*r);
                }
                // Parts keep their order here and are not flattened, unlike the SCAnd residues of
                // evalPredSideCondition.
                return SideCond{SideCond::SCAnd{List<SideCond>(std::move(rs))}};
            }
            case SideCond::kSCisCond:
            case SideCond::kSCnotFreeIn:
            case SideCond::kSCareTheFreeOf:
            case SideCond::kSCcoverTheFreeOf: {
                const Name n = scMetaVar(c);
                const MType k = scMetaType(c);
                if (k == MType::TypeM) return SideCond{SideCond::SCtrue{}};
                Pred inst;
                if (k == MType::ExprM) {
                    const auto e = tlookup(b.ebinds, n);
                    // An unbound meta-variable gets its "?" name as a stand-alone variable, so
                    // evaluation can go on and the residue speaks of that name. The predicate case
                    // below does the same.
                    inst = Pred::Obs{Type::Tarb{}, e ? *e : Expr{Expr::Evar{query(n)}}};
                } else {
                    const auto p = tlookup(b.pbinds, n);
                    inst = p ? *p : Pred{Pred::Pvar{query(n)}};
                }
                std::vector<Name> vs;
                // One law variable may translate to several target names, so the results are
                // gathered into one list and normalised afterwards.
                for (const Name& v : scVars(c))
                    for (const Name& w : translateQVar(b.qbinds, mctx.patternObs(), mctx.knownConsts, v)) vs.push_back(w);
                // The "_" is a filler: the evaluator reads just the form and the names, and takes
                // meta-variables from inst. With P bound to Q and x to z, "x not free in P" is
                // asked as [z] against Q and comes back as "z not free in Q". An nsc entry keeping
                // z out of Q does not settle this here; nscImplies does so in sideCondCheck.
                return evalPredSideCondition(mctx, nsc, reform(c, k, lnorm(Names(std::move(vs))), "_"), inst, memo);
            }
        }
        fatal("translateSideCondIC: unknown side condition");
    };
    return walk(walk, lawSC);
}

std::optional<Binding> sideCondCheck(const MatchContext&, const Binding& b, const Names& unboundP,
                                     const Names& unboundE, const SCNF& nsc, const SideCond& residue) {
    // With names still unbound the residue is not consulted, so getting b back shows that the
    // condition holds only when both lists are empty.
    if (!unboundP.empty() || !unboundE.empty()) return b;
    if (nscImplies(nsc, residue)) return b;
    return std::nullopt;
}

}  // namespace pel
