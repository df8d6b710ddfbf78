// The main window's "Theories" pane: the Main and Reserve stacks as two
// titled tables (name$version, syntax deps, proof deps), the double-click
// that opens a theory window, and the stack manipulations of its popup menu.
//
// The pane's picture is a column [Main title, Main table, Reserve title,
// Reserve table]; a hit path [2, r] is cell r of the Main table, counted row
// by row from 1 with the header cells 1 to 3, so the k-th theory's name cell
// is 3k+1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/render/Canvas.h"
#include "gui/state/LumvaleState.h"
#include "gui/render/RenderPane.h"

namespace pel {

// ---- The picture ---------------------------------------------------------------------------------

// The two title texts: "Main Theory Stack (<fs name>)" and the Reserve one,
// each ending " (modified)" when the stacks changed.
std::string mainTitle(const LumvaleState& s);
std::string reserveTitle(const LumvaleState& s);
// The column the pane shows for the state.
DrawSpec topSpec(const LumvaleState& s);
// Builds the picture, stores it (origin (30, 30)) and paints it.
void paintTop(StateCell& c, Canvas& cv, Rect view);

// "[2,7]".
std::string hitPathText(const HitPath& p);
// Prints the hit path and opens the theory window of a name cell.
void handleTopDoubleClick(StateCell& c, Point at);

// ---- Decoding a cell --------------------------------------------------------------------------------

// The theory whose name cell is r (double-click form); none for a header,
// a dependency cell or a cell past the stack.
std::optional<Theory> decodestk(const TheoryStack& s, std::int32_t r);
// The row (from 0) of any of the three cells r of a theory (right-click
// form); none for the header or past the stack.
std::optional<std::int32_t> decodestkRow(const TheoryStack& s, std::int32_t r);
// The Main-stack row under the point, from the stored picture.
std::optional<std::int32_t> mainRowAt(const LumvaleState& s, Point at);

// ---- List helpers ----------------------------------------------------------------------------------------

// The list with position i (from 0) replaced; unchanged when i is outside.
TheoryStack replaceat(const Theory& x, std::int32_t i, const TheoryStack& s);
// Positions i and i+1 (i counted from 1) swapped; unchanged when i is 0 or
// less, the last position, or past the end.
TheoryStack moveup(std::int32_t i, const TheoryStack& s);

template <class T>
std::vector<T> moveupV(std::int32_t i, std::vector<T> v) {
    if (i <= 0 || static_cast<std::size_t>(i) >= v.size()) return v;
    std::swap(v[static_cast<std::size_t>(i) - 1], v[static_cast<std::size_t>(i)]);
    return v;
}

// ---- Actions -------------------------------------------------------------------------------------------------

// The refusal of swapping the theory at position i (from 0) with the one
// beneath it, naming both; none when i or i + 1 is outside. A law is read
// in its own theory, with the observations declared there and beneath, so
// the upper theory may not go beneath one declaring an observation that
// its laws or theorems write and that neither it nor a theory beneath both
// declares (its laws would read the name as a meta-variable):
//     "Theory 'T2' writes v, an observation of theory 'T1', so it cannot go beneath it"
// Nor may the lower one go above the upper one when the upper declares an
// observation that the lower one's laws or theorems using a language
// construct write as a plain name (declared neither by it nor beneath
// both): they would read it as fixed, and hidden by ";", which they were
// not written with:
//     "Theory 'T1' writes n, which theory 'T3' declares an observation, so it cannot go above it"
// Nor may the lower one, above the other then, redefine one of its names
// (redefinitionRefusal).
std::optional<std::string> swapRefusal(const TheoryStack& m, std::int32_t i);

// Both swap rows x - 1 and x (Up) or x and x + 1 (Down); a swapRefusal alerted.
void moveTheoryUp(const TheoryStack& m, std::int32_t x, StateCell& c);
void moveTheoryDown(const TheoryStack& m, std::int32_t x, StateCell& c);
// Archives the theory and puts the saved one at row x; a failure alerted,
// the theory left as it was.
void saveTheory(const Theory& t, const TheoryStack& m, StateCell& c, std::int32_t x);
void touchTheory(ModLevel level, const Theory& t, const TheoryStack& m, StateCell& c, std::int32_t x);
void dropTheory(StateCell& c, std::int32_t x);
void moveMainTopToReserve(const TheoryStack& m, const TheoryStack& r, StateCell& c);
void moveReserveTopToMain(const TheoryStack& m, const TheoryStack& r, StateCell& c);
void moveAllReserveToMain(const TheoryStack& m, const TheoryStack& r, StateCell& c);

// "Log" or "Upgrade" ("Transient" for the unsaved-free level).
std::string levelName(ModLevel l);

}  // namespace pel
