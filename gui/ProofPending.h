// Stand-ins for the proof-lifecycle operations until their own header
// lands: the store path, law recording, theory repaint, the focus rewrites
// and the match-list helpers. Removed once gui/ProofLifecycle.h exists.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Datatypes.h"
#include "engine/Match.h"
#include "engine/MatchTypes.h"
#include "engine/Tidy.h"
#include "gui/LumvaleState.h"
#include "theories/ProofTypes.h"

namespace pel {

void setAndCheckProofState(StateCell& cell, Proof p, List<RankedMatch> ms);
void recordLaw(StateCell& cell, const std::string& n, const Pred& g, const SideCond& s);
void repaintNamedTheory(StateCell& cell, const std::string& n);

Pred simpPred(const Pred& p);
Pred tdyPred(TidySpec t, const Pred& p);
Pred normPred(const std::function<Pred(const Pred&)>& norm, const Pred& p);
Pred stripPred(const Pred& p);
Pred bndrSplitPred(const Pred& p);
Pred iSplitPred(const List<std::int32_t>& is, const Pred& p);
Pred subFocus(const MatchContext& mctx, const SideCond& sc, const Pred& p);
Pred redFocus(const MatchContext& mctx, const SideCond& sc, const List<Trie<Pred>>& defs, const Pred& p);

bool noTREqv(const RankedMatch& m);
bool onlyTREqv(const RankedMatch& m);
std::optional<RankedMatch> getMatch(std::int32_t n, const List<RankedMatch>& ms);
inline constexpr std::int32_t matchMenuSize = 20;
ESubst mkESubs(const TheoryStack& s, const std::string& text);

// Of the match-list display.
std::int32_t getMatchIndex(Point p, std::int32_t i, const List<ImageDescr>& images);

}  // namespace pel
