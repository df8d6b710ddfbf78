/*
 * Applies a law to a goal by matching, completing the quantifier bindings, checking the side
 * condition and then building the replacement. The stages run in that order because each one needs
 * the bindings left by the one before, and a failure at one of them ends the attempt with an
 * absent result.
 */
#include "LawUse.h"

#include <algorithm>

#include "engine/Candidates.h"
#include "engine/Completion.h"
#include "engine/FreeVars.h"
#include "engine/Instantiate.h"
#include "engine/Match.h"

namespace pel::golden {

namespace {

// The names v stands for after the match.
Names translated(const Trie<QVars>& qb, const Names& vs) {
    // A bound name gives way to its ordinary and list variables together, and one bound to nothing
    // drops out. With xs bound to y and z, the names xs, w become y, z, w.
    std::vector<Name> out;
    for (const Name& v : vs) {
        if (std::optional<QVars> q = tlookup(qb, v)) {
            out.insert(out.end(), q->vars.begin(), q->vars.end());
            out.insert(out.end(), q->lvars.begin(), q->lvars.end());
        } else {
            out.push_back(v);
        }
    }
    return Names(std::move(out));
}

// True when none of the translated names is free in what the meta-variable was bound to. An
// unbound meta-variable counts as a failure, unlike an unbound quantifier variable.
bool holds(const Binding& b, const SideCond& c) {
    if (c.kind() != SideCond::kSCnotFreeIn) return false;
    const auto& nf = c.as<SideCond::SCnotFreeIn>();
    Names free;
    if (nf.kind == MType::PredM) {
        std::optional<Pred> p = tlookup(b.pbinds, nf.mvar);
        if (!p) return false;
        free = predFreeOVars(*p);
    } else if (nf.kind == MType::ExprM) {
        std::optional<Expr> e = tlookup(b.ebinds, nf.mvar);
        if (!e) return false;
        free = exprFreeOVars(*e);
    } else {
        return false;
    }
    for (const Name& v : translated(b.qbinds, nf.vars))
        if (std::find(free.begin(), free.end(), v) != free.end()) return false;
    return true;
}

}  // namespace

std::optional<Pred> rewriteLeft(const Law& law, const Pred& goal) {
    for (const LawCandidate& c : lawCandidates(law)) {
        // The first left-to-right candidate with a replacement decides the outcome: if it fails
        // later on, no further candidate is tried.
        if (c.mtype != MatchType::LEqv || c.repl.empty()) continue;
        MatchResult r = pMatch(MatchContext{}, goal, c.pattern.first);
        if (!r) return std::nullopt;
        auto stripped = stripEBinds(r->binds.ebinds, r->binds.qbinds, r->deferred);
        if (!stripped) return std::nullopt;
        auto [single, multi] = getFeasibleMatches(stripped->second);
        auto pruned = pruneSingleMatches(stripped->first, multi, single);
        if (!pruned) return std::nullopt;
        auto [si, mi] = smInvertTab(pruned->first, pruned->second);
        std::optional<QBinds> qb = forceMatch(stripped->first, si, mi);
        if (!qb) return std::nullopt;
        // The match leaves some quantifier lists deferred, so its qbinds are replaced by the
        // completed ones before holds and buildPred read them.
        Binding b = r->binds;
        b.qbinds = *qb;
        for (const SideCond& sc : scFlatten(law.second))
            if (!holds(b, sc)) return std::nullopt;
        return buildPred(b, c.repl.front());
    }
    return std::nullopt;
}

}  // namespace pel::golden
