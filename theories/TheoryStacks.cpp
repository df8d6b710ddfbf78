/*
 * Keeps theories in an order where each proof's citations point downwards, and finds or changes
 * entries in such a stack. Stacks are passed by const reference and every change comes back as a
 * new value. Pushing goes through TheoryPusher, whose name sets must grow in step with its pushed
 * theories, while insertTheory may move theories between the two stacks to make room lower down.
 * The lookups scan from the top, so a higher theory hides a lower one.
 */
#include "theories/TheoryStacks.h"

#include <vector>

#include "core/Utilities.h"
#include "theories/Citations.h"

namespace pel {

namespace {

Names sortedNames(const TheoryStack& s, std::size_t from) {
    std::vector<std::string> v;
    for (std::size_t i = from; i < s.size(); ++i) v.push_back(s[i].thryName);
    return lnorm(Names(std::move(v)));
}

}  // namespace

bool invTheoryStack(const TheoryStack& s) {
    // Walks from the bottom, collecting the names and the dependencies seen so far.
    std::vector<std::string> names, deps;
    // Going upwards means deps holds only what lower theories cite, so meeting a name already in
    // it shows a citation that points up the stack.
    for (std::size_t i = s.size(); i-- > 0;) {
        const std::string& n = s[i].thryName;
        if (std::find(names.begin(), names.end(), n) != names.end()) return false;
        if (std::find(deps.begin(), deps.end(), n) != deps.end()) return false;
        names.push_back(n);
        for (const std::string& d : theoryDependencies(s[i])) deps.push_back(d);
    }
    return true;
}

bool completeStack(const TheoryStack& s) {
    // The bottom theory is compared with an empty list, so it passes only if it has no
    // dependencies.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!subseteq(theoryDependencies(s[i]), sortedNames(s, i + 1))) return false;
    return true;
}

bool dependsOn(const Theory& a, const Theory& b) {
    return std::find(a.proofDeps.begin(), a.proofDeps.end(), b.thryName) != a.proofDeps.end();
}

std::optional<std::pair<TheoryStack, bool>> pushTheory(const Theory& t, const TheoryStack& s) {
    TheoryPusher p(s);
    const std::optional<bool> complete = p.push(t);
    if (!complete) return std::nullopt;
    return std::make_pair(p.stack(), *complete);
}

TheoryPusher::TheoryPusher(const TheoryStack& base) : base_(base) {
    for (const Theory& x : base) {
        names_.insert(x.thryName);
        cited_.insert(x.proofDeps.begin(), x.proofDeps.end());
    }
}

std::optional<bool> TheoryPusher::push(const Theory& t) {
    // Refusal comes before any set changes, so the pusher stays usable after an absent answer.
    if (names_.count(t.thryName) || cited_.count(t.thryName)) return std::nullopt;
    bool complete = true;
    // Checked before t's own name is entered, so a theory citing itself counts as incomplete.
    for (const std::string& d : t.proofDeps) complete = complete && names_.count(d) > 0;
    names_.insert(t.thryName);
    cited_.insert(t.proofDeps.begin(), t.proofDeps.end());
    pushed_.push_back(t);
    return complete;
}

TheoryStack TheoryPusher::stack() const {
    if (pushed_.empty()) return base_;
    std::vector<Theory> v(pushed_.rbegin(), pushed_.rend());
    v.insert(v.end(), base_.begin(), base_.end());
    return TheoryStack(std::move(v));
}

Placement insertTheory(const Theory& t, const TheoryStack& main, const TheoryStack& reserve) {
    std::vector<Theory> v(reserve.vec().rbegin(), reserve.vec().rend());
    v.insert(v.end(), main.begin(), main.end());
    for (std::size_t i = 0; i < v.size(); ++i) {
        // A theory of that name is already present, so the stacks are only split there and t
        // itself is dropped. With Main [X, Y, root], Reserve [W] and t named Y, i is 2 and the
        // result is Main [Y, root], Reserve [X, W].
        if (v[i].thryName != t.thryName) continue;
        std::vector<Theory> above(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i));
        std::reverse(above.begin(), above.end());
        return {false, TheoryStack(v.begin() + static_cast<std::ptrdiff_t>(i), v.end()),
                TheoryStack(std::move(above))};
    }
    // The lowest theory citing t: everything down to it moves to the reserve.
    std::size_t lowest = 0;  // one past it
    // Runs to the end without stopping, so the last match wins. With no citing theory lowest stays
    // 0: t lands on top of the whole virtual stack and the reserve comes back empty.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (dependsOn(v[i], t)) lowest = i + 1;
    std::vector<Theory> moved(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(lowest));
    std::reverse(moved.begin(), moved.end());
    std::vector<Theory> rest{t};
    rest.insert(rest.end(), v.begin() + static_cast<std::ptrdiff_t>(lowest), v.end());
    return {true, TheoryStack(std::move(rest)), TheoryStack(std::move(moved))};
}

std::optional<Theory> thlookup(std::string_view name, const TheoryStack& s) {
    for (const Theory& t : s)
        if (t.thryName == name) return t;
    return std::nullopt;
}

Trie<Unit> getTheoryObservables(std::string_view name, const TheoryStack& s) {
    const auto t = thlookup(name, s);
    return t ? sbuild(trieDom(t->obs)) : Trie<Unit>();
}

std::optional<FoundLaw> fullLawLookup(const std::string& lawName, const TheoryStack& s) {
    for (const Theory& t : s)
        if (auto l = lawLookup(t.laws, lawName)) return FoundLaw{*l, t.thryName, t.thrySeqNo};
    return std::nullopt;
}

std::pair<std::string, TheoryStack> notePLTPred(const std::string& n, const Pred& p, const TheoryStack& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!isPLT(s[i])) continue;
        std::vector<Theory> v = s.toVector();
        v[i].preds = tupdate(n, p, v[i].preds);
        return {v[i].thryName, TheoryStack(std::move(v))};
    }
    // The empty name tells the caller that nothing was recorded.
    return {"", s};
}

}  // namespace pel
