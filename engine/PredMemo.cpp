/*
 * Answers repeated questions about a predicate from small stores, computing only on a miss.
 * Lookups go by node identity, so an equal predicate built as a separate node is computed again.
 * The free functions taking a memo pointer accept null and then compute directly.
 */
#include "engine/PredMemo.h"

#include "engine/Focus.h"
#include "engine/Laws.h"
#include "engine/Types.h"
#include "engine/WrittenNames.h"

namespace pel {

FVSet PredMemo::fvSet(const MatchContext& mctx, const Pred& p) {
    if (const KeptFVSet* k = fvsets_.find([&](const KeptFVSet& e) { return e.node.sameNode(p) && e.mctx == mctx; }))
        return k->fvs;
    FVSet fvs = predFVSet(mctx, p);
    fvsets_.put(KeptFVSet{p, mctx, fvs});
    // A focus form so takes two of the four places: two such misses in a row push out everything
    // older.
    if (const auto* f = p.get<Pred::Pfocus>()) fvsets_.put(KeptFVSet{f->focus, mctx, fvs});
    return fvs;
}

Pred PredMemo::cleared(const Pred& p) {
    if (const auto* k = cleared_.find([&](const std::pair<Pred, Pred>& e) { return e.first.sameNode(p); }))
        return k->second;
    Pred c = clearPFocus(p);
    cleared_.put(std::pair{p, c});
    return c;
}

LawFacts lawFacts(const Pred& law) {
    return LawFacts{lawObservations(law), hasNamedBinders(law), lawDefinedness(law), fixedVariableTypes(law),
                    appliedPredicateNames(law)};
}

const LawFacts& PredMemo::facts(const Pred& law) {
    if (const auto it = laws_.find(law.nodeId()); it != laws_.end()) return it->second.second;
    // Clearing at 16384 entries ends every reference handed out earlier; it comes before the
    // insertion so that the new entry survives.
    if (laws_.size() >= kMaxLaws) laws_.clear();
    return laws_.emplace(law.nodeId(), std::pair{law, lawFacts(law)}).first->second.second;
}

FVSet predFVSetIn(PredMemo* kept, const MatchContext& mctx, const Pred& p) {
    return kept ? kept->fvSet(mctx, p) : predFVSet(mctx, p);
}

Pred clearPFocusIn(PredMemo* kept, const Pred& p) { return kept ? kept->cleared(p) : clearPFocus(p); }

// Returns a copy, which stays valid when the table is later emptied.
LawFacts lawFactsIn(PredMemo* kept, const Pred& law) { return kept ? kept->facts(law) : lawFacts(law); }

}  // namespace pel
