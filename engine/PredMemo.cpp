#include "engine/PredMemo.h"

#include "engine/Focus.h"

namespace pel {

FVSet PredMemo::fvSet(const MatchContext& mctx, const Pred& p) {
    if (const KeptFVSet* k = fvsets_.find([&](const KeptFVSet& e) { return e.node.sameNode(p) && e.mctx == mctx; }))
        return k->fvs;
    FVSet fvs = predFVSet(mctx, p);
    fvsets_.put(KeptFVSet{p, mctx, fvs});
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

FVSet predFVSetIn(PredMemo* kept, const MatchContext& mctx, const Pred& p) {
    return kept ? kept->fvSet(mctx, p) : predFVSet(mctx, p);
}

Pred clearPFocusIn(PredMemo* kept, const Pred& p) { return kept ? kept->cleared(p) : clearPFocus(p); }

}  // namespace pel
