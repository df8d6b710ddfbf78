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
// A law's observations (lawObservations) and whether it writes a binder by
// name (hasNamedBinders) are kept too, by the law's node, for every law
// asked about: the law finder asks them of each law that matches the focus,
// on every "m", and the laws change seldom; so are the meta-variables each
// use of a law needs defined (lawDefinedness).
//
//     PredMemo kept;
//     kept.fvSet(mctx, goal);         // computed: the goal's and its focused part's
//     kept.fvSet(mctx, focusedPart);  // found
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>

#include "core/Datatypes.h"
#include "core/Recent.h"
#include "engine/Definedness.h"
#include "engine/FVSet.h"
#include "engine/Match.h"

namespace pel {

class PredMemo {
public:
    // predFVSet(mctx, p).
    FVSet fvSet(const MatchContext& mctx, const Pred& p);
    // clearPFocus(p).
    Pred cleared(const Pred& p);
    // lawObservations(law), kept by the law's node for as long as the memo
    // lives: the law finder asks it of every law that matches.
    Names observations(const Pred& law);
    // hasNamedBinders(law), kept with the observations.
    bool namedBinders(const Pred& law);
    // lawDefinedness(law), kept the same way.
    const LawDefinedness& definedness(const Pred& law);

private:
    struct LawFacts {
        Pred law;
        Names obs;
        bool named;
    };
    const LawFacts& facts(const Pred& law);

    struct KeptFVSet {
        Pred node;
        MatchContext mctx;
        FVSet fvs;
    };
    Recent<KeptFVSet, 4> fvsets_;
    Recent<std::pair<Pred, Pred>, 4> cleared_;
    // By node; each entry holds its law. Emptied when it reaches
    // kMaxLaws, so theories read again and again cannot grow it unbounded.
    static constexpr std::size_t kMaxLaws = 1 << 14;
    std::unordered_map<const void*, LawFacts> laws_;
    std::unordered_map<const void*, std::pair<Pred, LawDefinedness>> definedness_;
};

// The memo's result when one is given, else computed afresh.
FVSet predFVSetIn(PredMemo* kept, const MatchContext& mctx, const Pred& p);
Pred clearPFocusIn(PredMemo* kept, const Pred& p);
Names lawObservationsIn(PredMemo* kept, const Pred& law);
bool hasNamedBindersIn(PredMemo* kept, const Pred& law);
LawDefinedness lawDefinednessIn(PredMemo* kept, const Pred& law);

}  // namespace pel
