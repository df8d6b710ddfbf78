// What the proof window keeps from one command or paint for the next. The
// proof window's part of the state record holds it (ProofGUI::memo): made
// with the record at start-up (initialState), shared by every copy of the
// record, so it lives as long as the application; only the GUI thread
// touches it. A record made without one computes everything afresh.
//
//   - preds: the sets and cleared forms the proof check and the law finder
//     ask for (engine/PredMemo.h), by node, the last four of each kind; a
//     result is reused when the same node (and match context) is asked for
//     again, and dropped once four newer ones are kept; and each law's
//     observations, by the law's node;
//   - goalPanel: the goal panel's lines for the proof and verbosity painted
//     last (compared by value), replaced when another proof or verbosity is
//     painted, so "m" and every repaint that changes no step print nothing;
//   - listing: the Matches panel's listing of the match list painted last,
//     by the list's identity, replaced when another list is painted, so
//     repaints of one listing (scrolling, exposing) build nothing.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/List.h"
#include "engine/MatchTypes.h"
#include "engine/PredMemo.h"
#include "theories/Printing.h"
#include "theories/ProofTypes.h"

namespace pel {

struct GoalPanelLines {
    Verbosity vb;
    Proof proof;
    std::vector<std::string> lines;
};

// The listing of one match list: each entry's text, built once, the lines
// of the whole listing (showMatches's text) and the first line of each entry.
// The lines are views of the entries' texts, or of `joined` for a line that
// runs from one entry into the next, or of the no-matches text.
struct MatchListing {
    MatchListing() = default;
    MatchListing(MatchListing&&) = default;  // moving keeps every text where it is
    MatchListing& operator=(MatchListing&&) = default;
    MatchListing(const MatchListing&) = delete;  // a copy's lines would view the original
    MatchListing& operator=(const MatchListing&) = delete;

    List<RankedMatch> matches;  // held, so that no other list can take its place
    std::vector<std::string> entries;
    std::deque<std::string> joined;  // a deque: its texts never move
    std::vector<std::string_view> lines;
    std::vector<std::size_t> starts;
};

struct ProofWindowMemo {
    PredMemo preds;
    std::optional<GoalPanelLines> goalPanel;
    std::optional<MatchListing> listing;
};

}  // namespace pel
