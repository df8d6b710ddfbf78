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
// What the law finder asks of each law that matches the focus, on every
// "m" (its observations, whether it writes a binder by name, the
// meta-variables each use needs defined, the types it fixes: LawFacts), is kept too, in one
// entry by the law's node, for every law asked about: the laws change
// seldom.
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

// What finding asks of a law once one of its patterns has matched.
struct LawFacts {
    Names obs;               // lawObservations(law)
    bool named = false;      // hasNamedBinders(law)
    LawDefinedness defined;  // lawDefinedness(law)
    List<std::pair<Name, Type>> types;  // fixedVariableTypes(law)
    Names applied;                      // appliedPredicateNames(law)
};
LawFacts lawFacts(const Pred& law);

class PredMemo {
public:
    // predFVSet(mctx, p).
    FVSet fvSet(const MatchContext& mctx, const Pred& p);
    // clearPFocus(p).
    Pred cleared(const Pred& p);
    // lawFacts(law), kept by the law's node for as long as the memo lives
    // (the reference holds until the next law is asked about).
    const LawFacts& facts(const Pred& law);

private:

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
    std::unordered_map<const void*, std::pair<Pred, LawFacts>> laws_;
};

// The memo's result when one is given, else computed afresh.
FVSet predFVSetIn(PredMemo* kept, const MatchContext& mctx, const Pred& p);
Pred clearPFocusIn(PredMemo* kept, const Pred& p);
LawFacts lawFactsIn(PredMemo* kept, const Pred& law);

}  // namespace pel
