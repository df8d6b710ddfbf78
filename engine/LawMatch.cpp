#include "engine/LawMatch.h"

#include <cstdio>
#include <algorithm>
#include <string>
#include <vector>

#include "core/Builders.h"
#include "core/Debug.h"
#include "engine/ApplicationParts.h"
#include "engine/BinderNames.h"
#include "engine/Definedness.h"
#include "engine/Laws.h"
#include "engine/NameLists.h"
#include "engine/SideCondEval.h"
#include "engine/SideConds.h"
#include "engine/Types.h"
#include "engine/WrittenNames.h"
#include "syntax/Print.h"

namespace pel {
namespace {

// The goal's condition in normal form, made on first use: most attempts fail
// in the matcher and never need it.
class GoalCond {
public:
    GoalCond(const MatchContext& mctx, const SideCond& sc, PredMemo* kept = nullptr)
        : memo(mctx, kept), kept(kept), sc_(sc) {}
    FVSetMemo memo;
    PredMemo* kept;
    const SCNF& nsc() {
        if (!nf_) nf_ = mergeSCintoNF(SCNF{}, sc_);
        return *nf_;
    }

private:
    const SideCond& sc_;
    std::optional<SCNF> nf_;
};

std::optional<Binding> lawMatchIn(const MatchContext& mctx, GoalCond& gc, const Pred& target, const Pred& pattern,
                                  const SideCond& lawSC) {
    const MatchResult r = pMatch(mctx, target, pattern);
    if (!r) return std::nullopt;
    if (!checkPBindings(mctx.knownTypes, r->binds.pbinds)) return std::nullopt;
    return completeMatch(mctx, gc.nsc(), lawSC, r->binds, r->deferred, &gc.memo);
}

Binding withObservationBinders(const Pred& law, Binding b) {
    b.qbinds = withObservationBinders(law, std::move(b.qbinds));
    return b;
}

// Whether the observations a law fixes are observations where it is used:
// where the theories declare observations, a law's observation must be one
// of them (";" composes over those alone); where they declare none, any
// name is.
bool observationsInForce(const MatchContext& mctx, const Names& fixed) {
    const auto& obs = mctx.knownObs;
    if (fixed.empty() || std::all_of(obs.begin(), obs.end(), [](const Trie<Type>& t) { return isEmptyTrie(t); }))
        return true;
    return std::all_of(fixed.begin(), fixed.end(), [&](const Name& n) {
        return std::any_of(obs.begin(), obs.end(), [&](const Trie<Type>& t) { return tfind(t, n) != nullptr; });
    });
}

// The context a law is matched in: its fixed observations match only
// themselves.
MatchContext withLawObservations(const MatchContext& mctx, Names fixed) {
    MatchContext ctx = mctx;
    ctx.lawObs = std::move(fixed);
    return ctx;
}

// The names a hypothesis fixes: every name it writes as a variable, bound
// or free. It speaks of the goal's values as they are, so a binder of it
// pairs only with a binder of the same name (forall y @ _P is not forall
// z @ _P, where _P may depend on z), and a name it leaves as it is (inside
// a closure, a construct or an applied definition) stands for itself.
Names hypothesisNames(const Pred& hyp) { return writtenNames(hyp); }

// Whether the law writes a constant among the names (every name, with
// all) that binders around the target bind: there the name is the binder's
// variable, and the law would read it as the constant or put the constant
// where the binder captures it.
bool writesConstantAmong(const MatchContext& mctx, const Pred& law, const Names& names, bool all) {
    if (names.empty() && !all) return false;
    auto constant = [&](const Name& n) {
        return std::any_of(mctx.knownConsts.begin(), mctx.knownConsts.end(),
                           [&](const Trie<Expr>& t) { return tfind(t, n) != nullptr; });
    };
    if (!all && std::none_of(names.begin(), names.end(), constant)) return false;
    const Names written = writtenNames(law);
    return std::any_of(written.begin(), written.end(), [&](const Name& n) {
        return (all || std::binary_search(names.begin(), names.end(), n)) && constant(n);
    });
}

bool writesConstantBoundAround(const MatchContext& mctx, const Pred& law) {
    return writesConstantAmong(mctx, law, mctx.boundAround, mctx.allBoundAround);
}

// The names remOuterForall takes off a target (its outer quantifiers'
// variables; every name under a closure): a law's All candidate sees the
// target without those binders, yet they bind the names there.
struct Stripped {
    Names names;
    bool all = false;
};

Stripped strippedNames(const Pred& target) {
    std::vector<Name> out;
    for (const Pred* cur = &target;;) {
        if (const auto* f = cur->get<Pred::Forall>()) {
            out.insert(out.end(), f->qs.vars.begin(), f->qs.vars.end());
            if (f->rng.kind() != Pred::kTRUE) break;
            cur = &f->body;
        } else if (cur->is<Pred::Univ>()) {
            return Stripped{{}, true};
        } else {
            break;
        }
    }
    return Stripped{sortedOnce(std::move(out)), false};
}

// Every candidate use of the law that matches, handed to out(mtype, binding,
// replacement). The All candidate sees whole, the others plain.
template <class Out>
void candidateMatches(const MatchContext& mctx, GoalCond& gc, const Pred& whole, const Pred& plain,
                      const Stripped& stripped, const Law& law, LawUse use, Out&& out) {
    const bool obs = plain.kind() == Pred::kObs || whole.kind() == Pred::kObs;
    // The law's facts (its observations among them) are read, in one
    // lookup, once a candidate matches without the observations: these
    // only narrow what a pattern variable matches (a fixed name matches
    // itself alone, and stays out of quantifier-list pairings), so a
    // candidate that fails without them fails with them, and most laws
    // fail for every candidate with no walk over the law. A hypothesis fixes
    // every name it writes (hypothesisNames), observations or not: its
    // renamed names are the goal's values, and its binders its own.
    const LawFacts* facts = nullptr;
    std::optional<LawFacts> computed;
    bool inForce = true;
    std::optional<MatchContext> own;
    std::optional<bool> wholeInForce;  // the All candidate: no constant the target's stripped binders bind
    forEachCandidate(law, obs, [&](MatchType mt, auto&& pattern, auto&& repl) {
        const Pred& t = mt == MatchType::All ? whole : plain;
        const Pred pat = pattern();
        MatchResult m = pMatch(mctx, t, pat);
        if (!m) return;
        if (mt == MatchType::All && use == LawUse::Law) {
            if (!wholeInForce) wholeInForce = !writesConstantAmong(mctx, law.first, stripped.names, stripped.all);
            if (!*wholeInForce) return;
        }
        if (!facts) {
            facts = gc.kept ? &gc.kept->facts(law.first) : &computed.emplace(lawFacts(law.first));
            inForce = !writesConstantBoundAround(mctx, law.first);
            if (use == LawUse::Law) {
                inForce = inForce && observationsInForce(mctx, facts->obs);
                if (!facts->obs.empty()) own = withLawObservations(mctx, facts->obs);
            } else if (Names fixed = hypothesisNames(law.first); !fixed.empty()) {
                own = withLawObservations(mctx, std::move(fixed));
            }
        }
        if (!inForce) return;
        if (own) m = pMatch(*own, t, pat);
        if (!m || !checkPBindings(mctx.knownTypes, m->binds.pbinds)) return;
        // The meta-variables this use needs defined hold no term that may
        // be undefined (engine/Definedness.h).
        if (!definednessAllows(facts->defined, law.first, mt, m->binds, mctx.partial)) return;
        if (!appliedFunctionsHideNothing(mctx, facts->applied, m->binds)) return;
        const MatchContext& ctx = own ? *own : mctx;
        auto b = completeMatch(ctx, gc.nsc(), law.second, m->binds, m->deferred, &gc.memo);
        if (!b) return;
        // No binder of the law captures what its meta-variables hold (a
        // law whose binders met no variable of the target, and that writes
        // none by name, binds none).
        List<Pred> r = repl();
        if ((facts->named || !isEmptyTrie(b->qbinds)) && !keepsBoundVariables(ctx, gc.nsc(), pat, r[0], *b)) return;
        // No variable of the law meets a target variable of another type.
        if (bindingTypeClash(mctx, facts->types, *b)) return;
        if (own && use == LawUse::Law) *b = withObservationBinders(law.first, std::move(*b));
        out(mt, std::move(*b), std::move(r));
    });
}

}  // namespace

bool appliedFunctionsHideNothing(const MatchContext& mctx, const Names& applied, const Binding& b) {
    std::optional<ApplicationParts> parts;
    for (const Name& n : applied) {
        const Pred* f = tfind(b.pbinds, n);
        if (!f) continue;
        // The law's name at the target's name: the same definition or the
        // same open transformer, unless a binder around binds it.
        const auto* v = f->get<Pred::Pvar>();
        if (v && v->name == n && !std::binary_search(mctx.pvarsAround.begin(), mctx.pvarsAround.end(), n))
            continue;
        if (!parts) parts.emplace(mctx.knownPreds, mctx.partial);
        if (parts->hidesArgumentOf(*f, mctx.pvarsAround)) return false;
    }
    return true;
}

std::optional<Binding> completeMatch(const MatchContext& mctx, const SCNF& nsc, const SideCond& lawSC,
                                     const Binding& b, const QMatches& deferred, FVSetMemo* memo) {
    const auto stripped = stripEBinds(b.ebinds, b.qbinds, deferred);
    if (!stripped) return std::nullopt;
    const auto& [qb1, d1] = *stripped;
    const auto [s, m] = getFeasibleMatches(d1);
    const auto pruned = pruneSingleMatches(qb1, m, s);
    if (!pruned) return std::nullopt;
    const Binding b1{b.pbinds, b.ebinds, b.tbinds, qb1};
    const SideCondResolution t = sideCondResolve(mctx, nsc, lawSC, pruned->first, pruned->second, b1, memo);
    // A pattern variable the side condition leaves without candidates would
    // otherwise drop out unbound, and its condition would pass unchecked.
    for (const auto& [v, cs] : t.singles)
        if (cs.empty()) return std::nullopt;
    const auto [si, mi] = smInvertTab(t.singles, t.multis);
    const auto u = forceMatch(qb1, si, mi);
    // A target variable that no pattern variable took (the side condition
    // narrowed it away, or earlier bindings did) would drop out of its
    // quantifier: the law does not apply.
    if (!u || !coversTargets(*u, deferred)) return std::nullopt;
    const Binding b2{b.pbinds, b.ebinds, b.tbinds, *u};
    const auto v = translateSideCondIC(mctx, nsc, b2, lawSC, memo);
    if (!v) return std::nullopt;
    return sideCondCheck(mctx, b2, t.unboundP, t.unboundE, nsc, *v);
}

namespace {

const Type* fixedTypeOf(const List<std::pair<Name, Type>>& lawTypes, const Name& n) {
    const auto it = std::lower_bound(lawTypes.begin(), lawTypes.end(), n,
                                     [](const std::pair<Name, Type>& e, const Name& k) { return e.first < k; });
    return it != lawTypes.end() && it->first == n ? &it->second : nullptr;
}

}  // namespace

std::optional<TypeClash> bindingTypeClash(const MatchContext& mctx, const List<std::pair<Name, Type>>& lawTypes,
                                          const Binding& b) {
    if (lawTypes.empty()) return std::nullopt;  // most laws fix no variable's type
    // (law variable, target variable) for every pairing of a variable of fixed type.
    std::vector<std::pair<Name, Name>> pairs;
    for (const auto& [k, q] : flattenTrie(b.qbinds))
        if (fixedTypeOf(lawTypes, k))
            for (const Name& v : q.vars) pairs.emplace_back(k, v);
    for (const auto& [k, e] : flattenTrie(b.ebinds))
        if (const auto* v = e.get<Expr::Var>(); v && fixedTypeOf(lawTypes, k)) pairs.emplace_back(k, v->name);
    if (pairs.empty()) return std::nullopt;
    std::vector<Name> targets;
    for (const auto& pr : pairs) targets.push_back(pr.second);
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    std::vector<Pred> ps;
    for (const auto& [k, p] : flattenTrie(b.pbinds)) ps.push_back(p);
    std::vector<Expr> es;
    for (const auto& [k, e] : flattenTrie(b.ebinds)) es.push_back(e);
    const Names names(targets);
    const List<Type> types = namedVariableTypes(mctx.knownTypes, List<Pred>(std::move(ps)), List<Expr>(std::move(es)), names);
    for (const auto& [k, v] : pairs) {
        const std::size_t at = static_cast<std::size_t>(std::lower_bound(targets.begin(), targets.end(), v) - targets.begin());
        const Type& lawType = *fixedTypeOf(lawTypes, k);
        const Type& targetType = types[at];
        if (!tlequiv(carrierType(lawType), carrierType(targetType))) return TypeClash{k, lawType, v, targetType};
    }
    return std::nullopt;
}

std::optional<TypeClash> lawTypeClash(const MatchContext& mctx, const Pred& law, const Binding& b) {
    return bindingTypeClash(mctx, fixedVariableTypes(law), b);
}

std::optional<Binding> checkCompletedMatch(const MatchContext& mctx, const SideCond& goalSC, const SideCond& lawSC,
                                           const Binding& b) {
    const SCNF nsc = mergeSCintoNF(SCNF{}, goalSC);
    const auto v = translateSideCondIC(mctx, nsc, b, lawSC);
    if (!v) return std::nullopt;
    return sideCondCheck(mctx, b, Names{}, Names{}, nsc, *v);
}

namespace {

// Every entry of `part` is in `whole` with the same value.
template <class V>
bool keeps(const Trie<V>& whole, const Trie<V>& part) {
    for (const auto& [k, v] : flattenTrie(part)) {
        const V* w = tfind(whole, k);
        if (!w || !(*w == v)) return false;
    }
    return true;
}

// The pattern list of one deferred pair shared out within its target list:
// every pattern variable bound, an ordinary one to one ordinary target
// variable (the one its expression binding names, when that is a
// variable), a list one to target variables.
bool sharedWithin(const Binding& b, const QMatch& pair) {
    const auto& [target, pattern] = pair;
    for (const Name& v : pattern.vars) {
        const QVars* q = tfind(b.qbinds, v);
        if (!q || q->vars.size() != 1 || !q->lvars.empty() || !hasName(target.vars, q->vars.front())) return false;
        const Expr* e = tfind(b.ebinds, v);
        if (e && e->kind() == Expr::kVar && e->as<Expr::Var>().name != q->vars.front()) return false;
    }
    for (const Name& lv : pattern.lvars) {
        const QVars* q = tfind(b.qbinds, lv);
        if (!q) return false;
        for (const Name& n : q->vars)
            if (!hasName(target.vars, n)) return false;
        for (const Name& n : q->lvars)
            if (!hasName(target.lvars, n)) return false;
    }
    return true;
}

}  // namespace

Trie<QVars> withObservationBinders(const Pred& law, Trie<QVars> qb) {
    for (const Name& n : lawObservationBinders(law))
        if (!tfind(qb, n)) qb = tupdate(n, qvar(n), qb);
    return qb;
}

bool lawObservationsInForce(const MatchContext& mctx, const Pred& law) {
    return observationsInForce(mctx, lawObservations(law));
}

bool instanceAtTarget(const MatchContext& mctx, const Pred& target, const Law& law, MatchType mt, const Binding& b,
                      LawUse use) {
    // Matched again in the context it was listed in.
    const MatchContext ctx =
        withLawObservations(mctx, use == LawUse::Law ? lawObservations(law.first) : hypothesisNames(law.first));
    bool fits = false;
    if (writesConstantBoundAround(mctx, law.first)) return false;
    if (mt == MatchType::All && use == LawUse::Law) {
        const Stripped stripped = strippedNames(target);
        if (writesConstantAmong(mctx, law.first, stripped.names, stripped.all)) return false;
    }
    forEachCandidate(law, true, [&](MatchType c, auto&& pattern, auto&&) {
        if (c != mt) return;
        const Pred t = candidateTarget(mt == MatchType::All && use == LawUse::Law ? remOuterForall(target) : target);
        const MatchResult r = pMatch(ctx, t, pattern());
        if (!r || !keeps(b.pbinds, r->binds.pbinds) || !keeps(b.ebinds, r->binds.ebinds) ||
            !keeps(b.tbinds, r->binds.tbinds) || !keeps(b.qbinds, r->binds.qbinds))
            return;
        for (const QMatch& pair : r->deferred)
            if (!sharedWithin(b, pair)) return;
        fits = coversTargets(b.qbinds, r->deferred);
    });
    return fits;
}

bool lawBindersKeepVariables(const MatchContext& mctx, const SideCond& goalSC, const Law& law, MatchType mt,
                             const Binding& b, LawUse use) {
    if (isEmptyTrie(b.qbinds) && !hasNamedBinders(law.first)) return true;
    const MatchContext ctx =
        withLawObservations(mctx, use == LawUse::Law ? lawObservations(law.first) : hypothesisNames(law.first));
    bool kept = true;
    forEachCandidate(law, true, [&](MatchType c, auto&& pattern, auto&& repl) {
        if (c == mt) kept = keepsBoundVariables(ctx, mergeSCintoNF(SCNF{}, goalSC), pattern(), repl()[0], b);
    });
    return kept;
}

std::optional<Binding> lawMatch(const MatchContext& mctx, const SideCond& goalSC, const Pred& target,
                                const Law& law) {
    GoalCond gc(mctx, goalSC);
    const Names fixed = lawObservations(law.first);
    if (fixed.empty()) return lawMatchIn(mctx, gc, target, law.first, law.second);
    if (!observationsInForce(mctx, fixed)) return std::nullopt;
    auto b = lawMatchIn(withLawObservations(mctx, fixed), gc, target, law.first, law.second);
    if (!b) return b;
    return withObservationBinders(law.first, std::move(*b));
}

namespace {

// The target the All candidate of a law used so sees.
Pred wholeTarget(const Pred& target, const Pred& plain, LawUse use) {
    return use == LawUse::Law ? candidateTarget(remOuterForall(target)) : plain;
}

}  // namespace

List<LawMatch> subLawMatch(const MatchContext& mctx, const SideCond& goalSC, const Pred& target, const Law& law,
                           LawUse use) {
    GoalCond gc(mctx, goalSC);
    const Pred plain = candidateTarget(target);
    const Pred whole = wholeTarget(target, plain, use);
    const Stripped stripped = use == LawUse::Law ? strippedNames(target) : Stripped{};
    std::vector<LawMatch> out;
    candidateMatches(mctx, gc, whole, plain, stripped, law, use, [&](MatchType mt, Binding b, List<Pred> repl) {
        out.push_back(LawMatch{mt, std::move(b), std::move(repl)});
    });
    return List<LawMatch>(std::move(out));
}

List<RankedMatch> findLaws(const MatchContext& mctx, const SideCond& goalSC, const Pred& target,
                           const LawTable& laws, PredMemo* kept, LawUse use) {
    GoalCond gc(mctx, goalSC, kept);
    const Pred plain = candidateTarget(target);
    const Pred whole = wholeTarget(target, plain, use);
    const Stripped stripped = use == LawUse::Law ? strippedNames(target) : Stripped{};
    std::vector<RankedMatch> out;
    for (const auto& entry : laws) {
        const auto& name = entry.first;
        candidateMatches(mctx, gc, whole, plain, stripped, entry.second, use,
                         [&](MatchType mt, Binding b, List<Pred> repl) {
            out.push_back(rankAndLabel(name, LawMatch{mt, std::move(b), std::move(repl)}));
        });
    }
    return List<RankedMatch>(std::move(out));
}

// ---- The traced pattern test ------------------------------------------------------------------

namespace {

void say(const std::string& s) { std::fputs(s.c_str(), stdout); }

void sayTables(const Binding& b) {
    auto table = [](const char* label, const std::string& text) {
        if (!text.empty()) say(std::string("\n") + label + "\n" + text);
    };
    table(" - PRED-BINDS : ", bindsText(b.pbinds));
    table(" - EXPR-BINDS : ", bindsText(b.ebinds));
    table(" - TYPE-BINDS : ", bindsText(b.tbinds));
    table(" - QVAR-BINDS : ", bindsText(b.qbinds));
}

std::string showQMatches(const QMatches& d) {
    std::string out = "[";
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (i) out += ",";
        out += "(" + showQVars(d[i].first) + "," + showQVars(d[i].second) + ")";
    }
    return out + "]";
}

}  // namespace

std::optional<Binding> patternTest(const FVSet& fvs, const MatchContext& lawsCtx, const SideCond& goalSC,
                                   const Pred& target, const Law& law) {
    MatchContext mctx = lawsCtx;
    mctx.lawObs = lawObservations(law.first);
    say("\n\nMATCH-TEST " + std::string(50, '='));
    say("\n ********** GOAL PRED : " + dshow(target));
    say("\n - GOAL FVARS : " + showFVSet(fvs));
    say("\n - GOAL SIDECOND : " + showSideCond(goalSC));
    say("\n ********** LAW PRED : " + dshow(law.first));
    say("\n - LAW SIDECOND : " + showSideCond(law.second));
    const MatchResult r = pMatch(mctx, target, law.first);
    if (!r) {
        say("\n ****** NO MATCH\n");
        std::fflush(stdout);
        return std::nullopt;
    }
    say("\n ****** MATCHED, BINDINGS:");
    sayTables(r->binds);
    say("\n - QVMS : " + showQMatches(r->deferred));
    std::optional<Binding> out;
    if (!checkPBindings(mctx.knownTypes, r->binds.pbinds)) {
        say("\n **** PVar Binds to Non-Bool Expression");
    } else if (auto c = completeMatch(mctx, mergeSCintoNF(SCNF{}, goalSC), law.second, r->binds, r->deferred)) {
        say("\n ****** COMPLETED, REVISED BINDINGS:");
        sayTables(*c);
        out = withObservationBinders(law.first, std::move(*c));
    } else {
        say("\n ****** COMPLETION FAILS");
        out = r->binds;
    }
    say("\n");
    std::fflush(stdout);
    return out;
}

List<LawMatch> subPatternTest(const FVSet& fvs, const MatchContext& mctx, const SideCond& goalSC, const Pred& target,
                              const Law& law) {
    auto m = [&](const FVSet& f, const MatchContext& c, const SideCond& sc, const Pred& t, const Law& l) {
        return patternTest(f, c, sc, t, l);
    };
    std::vector<LawMatch> out;
    for (auto& [mt, b, repl] : subMatch(m, fvs, mctx, goalSC, target, law))
        out.push_back(LawMatch{mt, std::move(b), std::move(repl)});
    return List<LawMatch>(std::move(out));
}

}  // namespace pel
