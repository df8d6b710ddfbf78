#include "gui/state/TheoryWindows.h"

#include "gui/state/LumvaleStateAccess.h"
#include "theories/QualNames.h"

namespace pel {

std::string theoryWindowTitle(const Theory& t) { return "Theory '" + pcqname(t) + "'"; }

void followTheoryWindows(StateCell& c) {
    Trie<TW> frames = getThryFrames(c);
    for (const auto& [name, tw] : flattenTrie(frames)) {
        const std::optional<Theory> t = doTheoryLookup(name, c);
        if (t) {
            tw.twFrame.setTitle(theoryWindowTitle(*t));
            // Every page drawn whole from the theory as it is now: a page
            // repainted only where it was uncovered would pair rows of two
            // versions.
            if (tw.twRedraw) tw.twRedraw(c);
            for (const WindowHandle& page : trieRng(tw.twTabs)) page.refresh();
            continue;
        }
        frames = tblank(name, frames);
        tw.twFrame.close();
    }
    setThryFrames(c, frames);
}

}  // namespace pel
