/*
 * Renders match entries through a cache that prints each predicate or expression node once and
 * reuses the text.
 */
#include "gui/proof/MatchEntryText.h"

#include "syntax/Print.h"

namespace pel {

const std::string& TermTexts::pred(const Pred& p) {
    // Growing an unordered_map does not move its elements, so text references returned earlier
    // stay valid while the TermTexts lives.
    auto [it, fresh] = preds_.try_emplace(p.nodeId(), p, std::string());
    if (fresh) it->second.second = predText(p);
    return it->second.second;
}

const std::string& TermTexts::expr(const Expr& e) {
    auto [it, fresh] = exprs_.try_emplace(e.nodeId(), e, std::string());
    if (fresh) it->second.second = exprText(e);
    return it->second.second;
}

std::string showMatchEntry(std::int64_t n, const RankedMatch& m, TermTexts& texts) {
    // Without the explicit return types these lambdas would return copies of the cached strings.
    return showMatchEntry(
        n, m, [&](const Pred& p) -> const std::string& { return texts.pred(p); },
        [&](const Expr& e) -> const std::string& { return texts.expr(e); });
}

}  // namespace pel
