#include "gui/theory_window/TheoryWindowGenerateAbove.h"

#include <algorithm>

#include "gui/state/LumvaleStateAccess.h"
#include "persist/Archive.h"

namespace pel {

DemotedAbove demotedAbove(const Theory& replacement, const Theory& loaded, const StateCell& c) {
    std::vector<Theory> above;
    const TheoryStack& main = getMstk(c);
    const bool inMain = std::any_of(main.begin(), main.end(), [&](const Theory& t) { return t.thryName == loaded.thryName; });
    for (const Theory& t : inMain ? main : TheoryStack{}) {
        if (t.thryName == loaded.thryName) break;
        above.push_back(t);
    }
    for (const Theory& t : getRstk(c))
        if (t.thryName != loaded.thryName) above.push_back(t);
    const Conflicts cs = theoryConflicts(replacement, loaded);
    auto [ts, impacts] = demoteAbove(cs, replacement, loaded, TheoryStack(std::move(above)));
    DemotedAbove d;
    std::vector<Impact> named;
    for (std::size_t i = 0; i < ts.size(); ++i) {
        if (impacts[i].second.empty()) continue;
        d.theories.push_back(ts[i]);
        named.push_back(impacts[i]);
    }
    d.impacts = List<Impact>(std::move(named));
    return d;
}

std::string demotedAboveText(const DemotedAbove& d) {
    if (d.impacts.empty()) return "";
    std::string out = "\nThese theorems above it use what the built-in lacks and become conjectures again: ";
    bool firstTheory = true;
    for (const Impact& i : d.impacts) {
        out += (firstTheory ? "" : "; ") + i.first + ":";
        firstTheory = false;
        bool first = true;
        for (const std::string& n : i.second) {
            out += (first ? " " : ", ") + n;
            first = false;
        }
    }
    return out + ".";
}

void storeDemotedAbove(const DemotedAbove& d, StateCell& c) {
    for (const Theory& t : d.theories) doTheoryUpdate(t.thryName, raiseTheoryMod(t, ModLevel::Log), c);
    if (!d.theories.empty()) setStkMod(c, true);
}

}  // namespace pel
