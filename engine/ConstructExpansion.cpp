/*
 * Rewrites a construct in one place, ldefsExpand, where matching, renaming and building happen in
 * that order; ldefsMatch runs the same steps and strips the binder names from the result.
 */
#include "engine/ConstructExpansion.h"

#include <utility>
#include <vector>

#include "engine/Instantiate.h"
#include "engine/Laws.h"
#include "engine/Rename.h"

namespace pel {

std::optional<Pred> ldefsMatch(const MatchContext& mctxt, const Pred& lang, const LangDefns& defs) {
    std::optional<LangExpansion> e = ldefsExpand(mctxt, lang, defs);
    if (!e) return std::nullopt;
    return std::move(e->pred);
}

std::optional<LangExpansion> ldefsExpand(const MatchContext& mctxt, const Pred& lang, const LangDefns& defs) {
    for (const auto& [pattern, defn] : defs)
        if (MatchResult r = pMatch(mctxt, lang, pattern)) {
            std::vector<Name> chosen;
            // Pattern and definition go in as one equivalence so that lawObservations sees both
            // sides.
            const Binding b = newBindersApart(r->binds, defn, lawObservations(Pred::Eqv{pattern, defn}), &chosen);
            return LangExpansion{buildPred(b, defn), Names(std::move(chosen))};
        }
    return std::nullopt;
}

}  // namespace pel
