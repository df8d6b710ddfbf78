// The expansion of a user construct (Lang) by its definitions.
#pragma once

#include <optional>

#include "core/Datatypes.h"
#include "engine/Match.h"

namespace pel {

// The first definition whose pattern matches the construct (from the top,
// empty bound lists), instantiated from that match, the definition's own
// binders (not its observations) renamed apart from what the match gives
// (newBindersApart); absent when none does.
std::optional<Pred> ldefsMatch(const MatchContext& mctxt, const Pred& lang, const LangDefns& defs);
// The same, with the names given to the definition's own binders.
struct LangExpansion {
    Pred pred;
    Names binders;
};
std::optional<LangExpansion> ldefsExpand(const MatchContext& mctxt, const Pred& lang, const LangDefns& defs);

}  // namespace pel
