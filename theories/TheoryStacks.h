// Theory stacks (top first). A theory stands above every theory its proofs
// cite. The Main and Reserve stacks form one virtual stack: the Reserve
// stack reversed, then the Main stack.
//
// insertTheory places a new theory N directly below the lowest theory that
// cites it; everything above goes to the Reserve stack:
//
//     Main [X, Y, root], Reserve [W], only Y cites N:
//     virtual [W, X, Y, root]  ->  (true, Main [N, root], Reserve [Y, X, W])
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Tables.h"
#include "theories/Theories.h"

namespace pel {

// Names unique, and no theory's name among the dependencies of one below it.
bool invTheoryStack(const TheoryStack& s);
// Every theory's dependencies are names of theories below it.
bool completeStack(const TheoryStack& s);

bool dependsOn(const Theory& a, const Theory& b);  // b's name among a's proofDeps

template <class T>
bool subseteq(const List<T>& xs, const List<T>& ys) {
    return within(xs, ys);
}

// Absent when t's name is on the stack or cited by a theory of it; else
// (t on top, whether every theory t cites is on the stack).
std::optional<std::pair<TheoryStack, bool>> pushTheory(const Theory& t, const TheoryStack& s);

// pushTheory over a series of theories onto one stack, each checked in time
// independent of the stack's height (the names on the stack and those its
// theories cite are kept as sets), so a long series is pushed in time
// linear in its length.
class TheoryPusher {
public:
    explicit TheoryPusher(const TheoryStack& base);
    // pushTheory's answer for the stack so far: absent (t not pushed), or
    // whether every theory t cites is on the stack.
    std::optional<bool> push(const Theory& t);
    // The stack: the pushed theories, newest on top, above the base.
    TheoryStack stack() const;

private:
    TheoryStack base_;
    std::vector<Theory> pushed_;  // oldest first
    std::set<std::string> names_;
    std::set<std::string> cited_;
};

struct Placement {
    bool placed = false;
    TheoryStack main;
    TheoryStack reserve;
};
Placement insertTheory(const Theory& t, const TheoryStack& main, const TheoryStack& reserve);

// The stack without its leading special theories, and extra.
template <class X>
std::pair<TheoryStack, X> popSPCTheories(const TheoryStack& s, const X& extra) {
    std::size_t i = 0;
    while (i < s.size() && isSPC(s[i])) ++i;
    return {TheoryStack(s.begin() + static_cast<std::ptrdiff_t>(i), s.end()), extra};
}

std::optional<Theory> thlookup(std::string_view name, const TheoryStack& s);
Trie<Unit> getTheoryObservables(std::string_view name, const TheoryStack& s);

struct FoundLaw {
    Law law;
    std::string thryName;
    std::int32_t thrySeqNo = 0;
};
// The first theory from the top holding the law name.
std::optional<FoundLaw> fullLawLookup(const std::string& lawName, const TheoryStack& s);

// Enters n |-> p in the preds of the highest proof-local theory; (its name,
// the new stack), or ("", s) when the stack has none.
std::pair<std::string, TheoryStack> notePLTPred(const std::string& n, const Pred& p, const TheoryStack& s);

}  // namespace pel
