/*
 * Builds the text of the two proof panels, paints it, and finds which match lies under a point.
 * For the goal panel, goalPanelText joins a header to the sections chosen by proofDisplay, and
 * paintProof paints the lines split from it. For the matches, buildListing cuts the entries into
 * lines and notes where each entry starts; paintMatches paints those lines and derives the
 * pictures from the same listing, so that text and pictures agree. Pictures of this kind are what
 * getMatchIndex tests a point against. Both paint handlers reuse the memo held in the state when
 * there is one, and otherwise build the text afresh.
 */
#include "gui/proof/ProofDisplay.h"

#include <algorithm>
#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "gui/proof/MatchEntryText.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/render/RenderGeometry.h"
#include "gui/state/LumvaleStateStyles.h"
#include "gui/render/RenderLayout.h"
#include "gui/render/RenderPane.h"
#include "gui/render/RenderText.h"
#include "syntax/Print.h"
#include "theories/ProofScripts.h"

namespace pel {

namespace {

FontDescr styleFont(const Maybe<TextStyle>& ts) { return ts ? ts->textFont : defaultFont(); }
Colour styleColour(const Maybe<TextStyle>& ts) { return ts ? ts->textCol : defaultColour; }

}  // namespace

// ---- Goal and Proof panel ---------------------------------------------------------------

std::string contextDisplay(const FVSet& fvs, const Pred& p) {
    const auto* f = p.get<Pred::Pfocus>();
    if (!f) return "\nFree vars. : " + showFVSet(fvs);
    std::string out = showContext(f->ctx) + "        Free vars. : " + showFVSet(fvs);
    if (const auto* obs = f->focus.get<Pred::Obs>()) {
        // Both labels print the same obs->ty. Only an expression focus with a non-empty path reads
        // "Type"; one with an empty path reads "Underlying Type", just like an observation that
        // holds no expression focus.
        const auto* ef = obs->e.get<Expr::Efocus>();
        if (ef && !ef->path.empty()) out += "        Type : " + typeText(obs->ty);
        else out += "        Underlying Type : " + typeText(obs->ty);
    }
    return out;
}

std::string psDisplay(const Verbosity& vb, const ProofSection& s) {
    return contextDisplay(s.fvs, s.pred) + "\n\n" + showPredicate(vb, s.pred) + "\n\n" + showArgument(vb, s.args);
}

std::string proofDisplay(const Verbosity& vb, const Strategy& s) {
    // An Assume shows its inner strategy: unwrap them in a loop, a saved plan
    // may nest them deeply.
    const Strategy* cur = &s;
    while (const auto* a = std::get_if<Strategy::Assume>(&cur->alt)) cur = &a->strategy();
    return std::visit(
        [&](const auto& alt) -> std::string {
            using A = std::decay_t<decltype(alt)>;
            if constexpr (std::is_same_v<A, Strategy::NoStrategy>) return "";
            else if constexpr (std::is_same_v<A, Strategy::Reduce> || std::is_same_v<A, Strategy::Lhs2Rhs> ||
                               std::is_same_v<A, Strategy::Rhs2Lhs> || std::is_same_v<A, Strategy::LawReduce>)
                return psDisplay(vb, alt.sect);
            else if constexpr (std::is_same_v<A, Strategy::RedBoth>) {
                // Both sides are rendered before the side number is looked at, so showing one side
                // still costs the text of both.
                const std::string left = "\n**Lefthand Side**\n" + psDisplay(vb, alt.left);
                const std::string right = "\n**Righthand Side**\n" + psDisplay(vb, alt.right);
                if (alt.side == 1) return left;
                if (alt.side == 2) return right;
                return left + right;
            } else {
                // The loop above leaves cur on something other than an Assume, so this branch is
                // there for the compiler. The assertion stops the build if Strategy gains an
                // alternative that has no branch here, instead of letting it show as blank text.
                static_assert(std::is_same_v<A, Strategy::Assume>);
                return "";  // unwrapped above
            }
        },
        cur->alt);
}

std::string goalPanelText(const Verbosity& vb, const Proof& p) {
    std::string out = "Proof of   : '" + p.pname + "'" + "     user = " + p.prover;
    out += "\nGoal     : " + predText(p.goal);
    if (p.side.kind() == SideCond::kSCtrue) out += "\nNo Side-Condition.\n";
    else out += "\nProvided : " + showSideCond(p.side) + "\n";
    out += "Strategy  : " + strategyHeader(p.plan) + " " + (p.done ? "  --==** QED **==--" : "[incomplete]");
    // The text of an unfocused section begins with its own newline, so a blank line follows the
    // strategy line; a focused section starts directly on the next line.
    out += "\n" + proofDisplay(vb, p.plan);
    return out;
}

namespace {

// The goal panel's lines, kept in the proof window's memo for the proof and
// verbosity painted last (gui/state/ProofWindowMemo.h).
std::vector<std::string> goalPanelLines(const Verbosity& vb, const Proof& p) {
    return splitLines(goalPanelText(vb, p));
}

// The lines are rebuilt when the verbosity or the proof differs from the kept one. The reference
// returned points into the memo and holds only until a later call replaces the entry.
const std::vector<std::string>& goalPanelLines(ProofWindowMemo& memo, const Verbosity& vb, const Proof& p) {
    std::optional<GoalPanelLines>& kept = memo.goalPanel;
    // The test for an empty memo must come first, because the other two look inside it.
    if (!kept || !(kept->vb == vb) || !(kept->proof == p)) kept = GoalPanelLines{vb, p, goalPanelLines(vb, p)};
    // An equal proof of other nodes takes the place of the kept one, so that
    // the next comparison finds the very nodes at once.
    else kept->proof = p;
    return kept->lines;
}

}  // namespace

void paintProof(const FontDescr& /*font*/, Colour /*colour*/, StateCell& c, Canvas& cv, Rect view) {
    const Proof p = getCurrprfOrDummy(c);
    const Verbosity vb = getVb(c);
    const Colour before = cv.textColour();
    const Maybe<TextStyle> ts = getTextStyle(c);
    cv.setTextColour(styleColour(ts));
    // The shared pointer declared here keeps the memo alive until the painting ends, as the lines
    // are passed by reference out of it.
    if (const std::shared_ptr<ProofWindowMemo> memo = c.peek().guistate.proofGUI.memo)
        paintTextLines(styleFont(ts), goalPanelLines(*memo, vb, p), cv, view);
    else
        paintTextLines(styleFont(ts), goalPanelLines(vb, p), cv, view);
    cv.setTextColour(before);
}

ProofWindowCaption chkPrf(const StateCell& c) {
    const std::optional<Proof> p = getCurrprf(c);
    if (!p) return {"No proof", "No proof at present", false};
    const std::string q = p->thname + "$" + p->pname;
    return {"Proof of " + q, "Proof of '" + q + "' started", true};
}

// ---- Matches panel ------------------------------------------------------------------------

std::string matchEntryText(std::int32_t n, const RankedMatch& m) { return showMatchEntry(n, m); }

namespace {

MatchListing buildListing(const List<RankedMatch>& ms) {
    MatchListing l;
    // Stored with the listing so that listingOf can later tell whether it still belongs to the
    // list being painted.
    l.matches = ms;
    // With no matches the text comes from showMatches, and entries and starts stay empty;
    // matchPictures takes the empty entries as the sign that there is nothing to draw.
    if (ms.empty()) {
        for (std::string& line : splitLines(showMatches(ms))) l.lines.emplace_back(l.joined.emplace_back(std::move(line)));
        return l;
    }
    // Entries are all in place before the splitting begins, because the splitting takes string
    // views into them and a growing vector could move the strings.
    l.entries.reserve(ms.size());
    TermTexts texts;  // the entries share their bound terms' texts
    for (std::size_t k = 0; k < ms.size(); ++k)
        l.entries.push_back(showMatchEntry(static_cast<std::int64_t>(k + 1), ms[k], texts));
    // The lines of "Law Matches:\n\n" and the entries one after another,
    // split entry by entry; a line an entry leaves open is carried over.
    l.lines = {"Law Matches:", ""};
    l.starts.reserve(ms.size());
    std::string open;
    for (const std::string& e : l.entries) {
        l.starts.push_back(l.lines.size());
        std::size_t from = 0;
        for (std::size_t nl = e.find('\n'); nl != std::string::npos; from = nl + 1, nl = e.find('\n', from)) {
            if (open.empty()) {
                l.lines.emplace_back(std::string_view(e).substr(from, nl - from));
                continue;
            }
            open.append(e, from, nl - from);
            l.lines.emplace_back(l.joined.emplace_back(std::move(open)));
            // A moved-from string has an unspecified value, so it is emptied explicitly before it
            // collects the next open piece.
            open.clear();
        }
        open.append(e, from);
    }
    // The last entry need not end in a newline; what it leaves open still becomes a line.
    if (!open.empty()) l.lines.emplace_back(l.joined.emplace_back(std::move(open)));
    return l;
}

// The listing of ms, kept in the proof window's memo for the list painted
// last (gui/state/ProofWindowMemo.h).
const MatchListing& listingOf(ProofWindowMemo& memo, const List<RankedMatch>& ms) {
    std::optional<MatchListing>& kept = memo.listing;
    if (!kept || !kept->matches.sameAs(ms)) kept = buildListing(ms);
    return *kept;
}

// Rows are placed by the metrics of the font the canvas has at the time of the call, so the caller
// must have the wanted font set.
List<ImageDescr> matchPictures(const Maybe<TextStyle>& style, Canvas& cv, const MatchListing& l) {
    if (l.entries.empty()) return {};
    const TextExtent m = cv.textExtent("m");
    const std::int64_t lh = std::int64_t{m.height} + m.descent + m.leading;
    std::vector<ImageDescr> out;
    out.reserve(l.entries.size());
    for (std::size_t k = 0; k < l.entries.size(); ++k) {
        const std::int64_t s = static_cast<std::int64_t>(l.starts[k]);
        // An entry ends where the next one starts, and the last one ends with the listing.
        const std::int64_t e = static_cast<std::int64_t>(k + 1 < l.starts.size() ? l.starts[k + 1] : l.lines.size());
        const DrawSpec spec = DrawSpec::DrawText{style, l.entries[k]};
        // The layout measures the text in the style's own font, not the
        // smaller panel font the text was painted in.
        const std::int32_t w = getbb(drawSpecBB(cv, spec)).w;
        out.push_back(ImageDescr{Point{m.width, sat32(lh * (s + 1))}, spec, BB::AtmBB{Size{w, sat32(lh * (e - s))}}});
    }
    return List<ImageDescr>(std::move(out));
}

}  // namespace

List<ImageDescr> getMatchids(const Maybe<TextStyle>& style, Canvas& cv, const List<RankedMatch>& ms) {
    return matchPictures(style, cv, buildListing(ms));
}

void paintMatches(StateCell& c, Canvas& cv, Rect view) {
    const List<RankedMatch> ms = getMatches(c);
    const std::shared_ptr<ProofWindowMemo> memo = c.peek().guistate.proofGUI.memo;
    std::optional<MatchListing> own;  // a record without a memo keeps nothing
    // The listing is bound by reference in both cases, without a copy; own gives the one built
    // without a memo a lifetime that reaches the end of the paint.
    const MatchListing& listing = memo ? listingOf(*memo, ms) : own.emplace(buildListing(ms));
    const Colour colourBefore = cv.textColour();
    const FontDescr fontBefore = cv.font();
    const Maybe<TextStyle> ts = getTextStyle(c);
    cv.setTextColour(styleColour(ts));
    FontDescr panelFont = styleFont(ts);
    // An 11-point style paints at 9 points. The subtraction is done in 64 bits so that it cannot
    // overflow for an extreme size.
    panelFont.size = sat32(std::int64_t{panelFont.size} - 2);
    paintTextLines(panelFont, listing.lines, cv, view);
    // This has to come before the font is restored below, since the pictures' rows are measured in
    // the canvas's current font and must match the lines just painted.
    setMatchIDs(c, ImagesCell::make(matchPictures(ts, cv, listing)));
    cv.setTextColour(colourBefore);
    cv.setFont(fontBefore);
}

// The number itself is not compared with listed, so a caller must already know that the answer
// names no match. With 5 listed, "7x" gives "No match number 7: ...", while "-3" has no leading
// digit and is reported as not being a number.
std::string noSuchMatchText(std::string_view answer, std::size_t listed) {
    if (listed == 0) return "No matches listed: \"m\" lists the laws that match the focus";
    const std::string range = "from 1 to " + std::to_string(listed);
    if (answer.empty()) return "No match number given: type a number " + range;
    std::size_t digits = 0;
    while (digits < answer.size() && answer[digits] >= '0' && answer[digits] <= '9') ++digits;
    if (digits == 0) return "'" + std::string(answer) + "' is not a match number: type a number " + range;
    return "No match number " + std::string(answer.substr(0, digits)) + ": the matches are numbered " + range;
}

std::string showBB(const BB& bb) {
    const Size s = getbb(bb);
    const char* name = "AtmBB";
    switch (bb.kind()) {
        case BB::kAtmBB: name = "AtmBB"; break;
        case BB::kBoxBB: name = "BoxBB"; break;
        case BB::kListBB: name = "ListBB"; break;
        case BB::kTableBB: name = "TableBB"; break;
    }
    return std::string(name) + " (" + std::to_string(s.w) + "," + std::to_string(s.h) + ")";
}

std::int32_t getMatchIndex(Point p, std::int32_t first, const List<ImageDescr>& images) {
    std::int64_t i = first;
    for (const ImageDescr& im : images) {
        std::cerr << showBB(im.ibb) << "\n";
        const std::optional<HitPath> hit = pointLookup(p, im.ispec, im.ibb, im.iorigin);
        // Only a hit with an empty path counts; a hit with a longer path is passed over and the
        // search goes on. With first = 1, a hit on the third picture answers 3.
        if (hit && hit->empty()) return sat32(i);
        ++i;
    }
    return -1;
}

// ---- Repaint requests ------------------------------------------------------------------

void repaintGoal(const StateCell& c) { getGWin(c).refresh(); }
void repaintMatches(const StateCell& c) { getMWin(c).refresh(); }
void repaintProofPanels(const StateCell& c) {
    getGWinParent(c).refresh();
    getMWinParent(c).refresh();
}

}  // namespace pel
