// Results kept for one owner that asks the same questions of one unchanged
// predicate again and again: its free-variable set and its form cleared of
// foci. The proof window owns one for as long as it runs (the state record's
// proof window part, gui/state/ProofWindowMemo.h): every change of the
// proof checks the proof, which computes the set and the cleared form of the
// predicate being transformed; "m" then asks for the focused part's set (the
// laws' side conditions), checks the unchanged proof again, and so finds
// both kept.
//
// Each kind of result keeps the last four, newest first, by node (an entry
// holds its node, so no other node can come to live at its address); a set
// is kept with its match context too, compared by value. A fifth result
// drops the oldest. A set asked for a focus form is kept for its focused
// part as well, whose set it is. Without a memo the same functions compute
// afresh (predFVSet, clearPFocus): results never differ.
//
//     PredMemo kept;
//     kept.fvSet(mctx, goal);         // computed: the goal's and its focused part's
//     kept.fvSet(mctx, focusedPart);  // found
#pragma once

#include <utility>

#include "core/Datatypes.h"
#include "core/Recent.h"
#include "engine/FVSet.h"
#include "engine/Match.h"

namespace pel {

class PredMemo {
public:
    // predFVSet(mctx, p).
    FVSet fvSet(const MatchContext& mctx, const Pred& p);
    // clearPFocus(p).
    Pred cleared(const Pred& p);

private:
    struct KeptFVSet {
        Pred node;
        MatchContext mctx;
        FVSet fvs;
    };
    Recent<KeptFVSet, 4> fvsets_;
    Recent<std::pair<Pred, Pred>, 4> cleared_;
};

// The memo's result when one is given, else computed afresh.
FVSet predFVSetIn(PredMemo* kept, const MatchContext& mctx, const Pred& p);
Pred clearPFocusIn(PredMemo* kept, const Pred& p);

}  // namespace pel
