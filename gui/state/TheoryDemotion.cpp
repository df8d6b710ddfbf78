/*
 * Works out which theories lose theorems or laws when one theory replaces another, and puts the
 * changed ones back on the stacks. demotedAbove only computes; storeDemotedAbove writes its result
 * to the cell.
 */
#include "gui/state/TheoryDemotion.h"

#include "core/Utilities.h"
#include "gui/state/LumvaleStateAccess.h"
#include "persist/Archive.h"

namespace pel {

DemotedAbove demotedAbove(const Theory& replacement, const Theory& loaded, const TheorySpace& stacks) {
    std::vector<Theory> assessed{replacement};
    for (const TheoryStack* s : {&stacks.mainStack, &stacks.reserveStack})
        for (const Theory& t : *s)
            if (t.thryName != loaded.thryName) assessed.push_back(t);
    const Conflicts cs = theoryConflicts(replacement, loaded);
    auto [ts, impacts] = demoteAbove(cs, replacement, loaded, TheoryStack(std::move(assessed)));
    DemotedAbove d;
    std::vector<Impact> named;
    for (std::size_t i = 0; i < ts.size(); ++i) {
        // ts and impacts run in parallel, so one index serves both. A theory with no impact is
        // left out, which keeps d.theories empty when nothing was demoted, the case withDemoted
        // and storeDemotedAbove test for.
        if (impacts[i].second.empty()) continue;
        d.theories.push_back(ts[i]);
        named.push_back(impacts[i]);
    }
    d.impacts = List<Impact>(std::move(named));
    return d;
}

DemotedAbove demotedAbove(const Theory& replacement, const Theory& loaded, const StateCell& c) {
    return demotedAbove(replacement, loaded, getTheories(c));
}

TheorySpace withDemoted(const DemotedAbove& d, TheorySpace stacks) {
    auto placed = [&](const TheoryStack& s) {
        std::vector<Theory> v(s.begin(), s.end());
        for (Theory& t : v)
            for (const Theory& u : d.theories)
                if (u.thryName == t.thryName) t = raiseTheoryMod(u, ModLevel::Log);
        return TheoryStack(std::move(v));
    };
    if (d.theories.empty()) return stacks;
    stacks.mainStack = placed(stacks.mainStack);
    stacks.reserveStack = placed(stacks.reserveStack);
    stacks.stkModified = true;
    return stacks;
}

void storeDemotedAbove(const DemotedAbove& d, StateCell& c) {
    if (d.theories.empty()) return;
    // Both new stacks come from one reading of the cell, taken before either is set.
    const TheorySpace now = withDemoted(d, getTheories(c));
    setMstk(c, now.mainStack);
    setRstk(c, now.reserveStack);
    setStkMod(c, true);
}

void printDemoted(const DemotedAbove& d) {
    if (!d.impacts.empty()) toConsole("IMPACT:" + impactListText(d.impacts));
}

}  // namespace pel
