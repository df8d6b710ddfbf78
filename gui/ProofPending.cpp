// Stand-ins until the proof-lifecycle and display operations land; see
// gui/ProofPending.h.
#include "gui/ProofPending.h"

#include "engine/Focus.h"
#include "gui/LumvaleStateAccess.h"
#include "theories/Proofs.h"

namespace pel {

// The proof is stored first, in the form checkProof gives it under the cell's match context, and
// the matches follow.
void setAndCheckProofState(StateCell& cell, Proof p, List<RankedMatch> ms) {
    proofSet(cell, checkProof(getMCtxt(cell), p));
    matchesSet(cell, std::move(ms));
}
void recordLaw(StateCell&, const std::string&, const Pred&, const SideCond&) {}
void repaintNamedTheory(StateCell&, const std::string&) {}

// This function and those down to redFocus return their predicate unchanged, whatever the other
// arguments are.
Pred simpPred(const Pred& p) { return p; }
Pred tdyPred(TidySpec, const Pred& p) { return p; }
Pred normPred(const std::function<Pred(const Pred&)>&, const Pred& p) { return p; }
Pred stripPred(const Pred& p) { return p; }
Pred bndrSplitPred(const Pred& p) { return p; }
Pred iSplitPred(const List<std::int32_t>&, const Pred& p) { return p; }
Pred subFocus(const MatchContext&, const SideCond&, const Pred& p) { return p; }
Pred redFocus(const MatchContext&, const SideCond&, const List<Trie<Pred>>&, const Pred& p) { return p; }

// Exact complement of onlyTREqv: a match passes one of the two filters and fails the other.
bool noTREqv(const RankedMatch& m) { return m.match.mtype != MatchType::TREqv; }
bool onlyTREqv(const RankedMatch& m) { return m.match.mtype == MatchType::TREqv; }
std::optional<RankedMatch> getMatch(std::int32_t n, const List<RankedMatch>& ms) {
    // Match numbers start at 1: with three matches, 3 reads ms[2], while 0 and 4 give nullopt. The
    // n < 1 test comes first because a negative n would become a huge value in the cast.
    if (n < 1 || static_cast<std::size_t>(n) > ms.size()) return std::nullopt;
    return ms[static_cast<std::size_t>(n - 1)];
}
ESubst mkESubs(const TheoryStack&, const std::string&) { return ESubst{}; }
std::int32_t getMatchIndex(Point, std::int32_t, const List<ImageDescr>&) { return -1; }

}  // namespace pel
