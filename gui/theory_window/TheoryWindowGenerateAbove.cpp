/*
 * Flattens the demoted theorems, grouped by theory, into one sentence: theories are parted by
 * semicolons, names by commas, and a full stop closes it; no impacts give an empty text.
 */
#include "gui/theory_window/TheoryWindowGenerateAbove.h"

namespace pel {

std::string demotedAboveText(const DemotedAbove& d) {
    if (d.impacts.empty()) return "";
    std::string out = "\nThese theorems use what the built-in lacks and become conjectures again: ";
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

}  // namespace pel
