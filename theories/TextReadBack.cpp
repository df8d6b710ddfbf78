/*
 * Checks a written theory by parsing its text again and comparing the outcome, entry by entry,
 * with the theory it came from. textReadBack collects either a refusal or the names of lost
 * entries, and readBackLossText turns that into a phrase for a report. Only read failures and
 * absence count as loss; a law that reads back differently is not noticed.
 */
#include "theories/TextReadBack.h"

#include <algorithm>
#include <map>

#include "core/Utilities.h"
#include "theories/DocTextParser.h"
#include "theories/Theory2Txt.h"

namespace pel {

TextReadBack textReadBack(const List<Theory>& below, const Theory& t, std::string_view text) {
    TextReadBack out;
    const Conv<Theory> r = theoryTextParser(below, t.thryName, text);
    if (convFailed(r)) {
        out.refusal = convMsg(r);
        return out;
    }
    const Theory& back = convVal(r);
    // Laws of one name come back in the order written.
    std::multimap<std::string, const Law*> readLaws;
    // The map holds pointers into r, which lives to the end of the function.
    for (const auto& [name, law] : back.laws) readLaws.emplace(name, &law);
    for (const auto& [name, law] : t.laws) {
        if (firstReadFailure(law.first)) continue;
        const auto it = readLaws.find(name);
        const bool lost = it == readLaws.end() || firstReadFailure(it->second->first).has_value();
        // Erasing the match keeps it from serving a second law of the same name. It must follow
        // the test above, which still uses the iterator.
        if (it != readLaws.end()) readLaws.erase(it);
        if (lost) out.unread.push_back("law " + name);
    }
    for (const auto& [name, law] : flattenTrie(t.conjectures)) {
        if (firstReadFailure(law.first)) continue;
        const std::optional<Law> read = tlookup(back.conjectures, name);
        if (!read || firstReadFailure(read->first)) out.unread.push_back("conjecture " + name);
    }
    return out;
}

std::string readBackLossText(const TextReadBack& r) {
    if (!r.refusal.empty()) {
        // One line on the status field.
        std::string refusal = shownToken(r.refusal);
        std::replace(refusal.begin(), refusal.end(), '\n', ' ');
        return ", but its text does not read back in its own syntax: " + refusal;
    }
    if (r.unread.empty()) return "";
    constexpr std::size_t kNamesShown = 10;
    std::string out = ", but " + std::to_string(r.unread.size()) +
                      (r.unread.size() == 1 ? " entry does" : " entries do") + " not read back in its own syntax: ";
    // With 12 entries the count says 12, ten names follow, then ", ..."; with exactly 10 there are
    // no dots.
    for (std::size_t k = 0; k < r.unread.size() && k < kNamesShown; ++k) {
        if (k > 0) out += ", ";
        out += shownToken(r.unread[k]);
    }
    if (r.unread.size() > kNamesShown) out += ", ...";
    return out;
}

}  // namespace pel
