// The two text panels of the proof window: "Goal and Proof" (the current
// proof: header, goal, side condition, strategy and the sections being
// worked on) and "Matches" (the current law matches, with one picture per
// match for the double-click).
//
// Both are rebuilt from the state at every paint; the texts of the proof and
// list painted last are kept in the proof window's memo
// (gui/state/ProofWindowMemo.h). A command that changes the proof or the
// match list asks for a repaint through the panels' handles:
//
//     setMatches(cell, ms);
//     repaintMatches(cell);          // the Matches panel only
//     repaintProofPanels(cell);      // both panels, through their frames
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/List.h"
#include "engine/FVSet.h"
#include "engine/MatchTypes.h"
#include "gui/render/Canvas.h"
#include "gui/state/LumvaleState.h"
#include "gui/state/LumvaleTypes.h"
#include "theories/Printing.h"
#include "theories/ProofTypes.h"

namespace pel {

// ---- Goal and Proof panel ---------------------------------------------------------------

// The paint handler of the goal panel. The font and colour given are not
// used: the panel's font and colour come from the state's text style (the
// default font and black without one). The canvas's text colour is restored.
void paintProof(const FontDescr& font, Colour colour, StateCell& c, Canvas& cv, Rect view);

// The whole text of the goal panel for a proof (dummyProof when none):
//
//     Proof of   : 'c1'     user = me
//     Goal     : A == A
//     No Side-Condition.
//     Strategy  : Reduce Left to Right [incomplete]
//     ...the sections of proofDisplay...
std::string goalPanelText(const Verbosity& vb, const Proof& p);

// The text of the strategy's sections being shown: a RedBoth shows its
// active side only (both once the side is neither 1 nor 2); an Assume shows
// its inner strategy.
std::string proofDisplay(const Verbosity& vb, const Strategy& s);
// Context line, "\n\n", the current predicate, "\n\n", the steps.
std::string psDisplay(const Verbosity& vb, const ProofSection& s);
// "\nFree vars. : <set>" for an unfocused predicate; for a focused one the
// focus context, the set and, for a focused observation, its type.
std::string contextDisplay(const FVSet& fvs, const Pred& p);

// The proof window's caption, first status text and whether it starts shown.
struct ProofWindowCaption {
    std::string caption;
    std::string status;
    bool active = false;
    friend bool operator==(const ProofWindowCaption&, const ProofWindowCaption&) = default;
};
// ("No proof", "No proof at present", false), or for a proof of c in T
// ("Proof of T$c", "Proof of 'T$c' started", true).
ProofWindowCaption chkPrf(const StateCell& c);

// ---- Matches panel ------------------------------------------------------------------------

// The paint handler of the Matches panel: paints the match list's text in
// the text style's font made 2 points smaller, computes one picture per
// match and stores them in a new cell of the state (setMatchIDs). The
// canvas's text colour and font are restored.
void paintMatches(StateCell& c, Canvas& cv, Rect view);

// The entry text of the match listed as number n (from 1), as showMatches
// writes it: first line "(n)   <replacement>   --- <law> : <type>(<rank>)",
// then the binding lines.
std::string matchEntryText(std::int32_t n, const RankedMatch& m);

// One picture per match, in list order: origin (width of "m", line height ×
// (first line + 1)) with the line metrics of the canvas's current font;
// spec DrawText (style, entry text); BB AtmBB (the text's layout width, line
// height × the entry's line count). The layout measures the text in the
// style's own font (the canvas's font without a style).
List<ImageDescr> getMatchids(const Maybe<TextStyle>& style, Canvas& cv, const List<RankedMatch>& ms);

// first + the position of the first picture whose text is under p; -1 when
// none is. Writes the text form of each picture's BB tested to standard
// error, one line each.
std::int32_t getMatchIndex(Point p, std::int32_t first, const List<ImageDescr>& images);

// What the status field says when the answer to "l" ("Match No.") names no
// match of a list of `listed`: no list, no answer, an answer with no leading
// digit, or a number (its leading digits) out of range.
//
//     "No matches listed: \"m\" lists the laws that match the focus"
//     "No match number given: type a number from 1 to 5"
//     "'abc' is not a match number: type a number from 1 to 5"
//     "No match number 12: the matches are numbered from 1 to 5"
std::string noSuchMatchText(std::string_view answer, std::size_t listed);

// "AtmBB (w,h)", "BoxBB (w,h)", ...: the constructor name and the size.
std::string showBB(const BB& bb);

// ---- Repaint requests ------------------------------------------------------------------

void repaintGoal(const StateCell& c);
void repaintMatches(const StateCell& c);
// Refreshes each panel's frame (the proof window, once for each panel),
// which repaints the panels with it: what a command that changed the proof
// or the match list asks for.
void repaintProofPanels(const StateCell& c);

}  // namespace pel
