// The Appearance menu's actions: line width, dash kind and colour of the
// four line styles (rows, columns, both kinds of table), the text font and
// colour, the background of every window, and the reset to defaults.
//
// Each action makes its change, sets the appearance-changed flag (also when
// its dialog is cancelled) and asks every window to repaint. Dialogs are
// parented on the main pane.
#pragma once

#include <cstdint>

#include "gui/state/LumvaleState.h"
#include "gui/state/LumvaleTypes.h"
#include "core/Maybe.h"

namespace pel {

// ---- Menu actions ---------------------------------------------------------------------------

// Width 1, 2 or 3 in the four line styles.
void changePenWidth(std::int32_t n, StateCell& c);
// Table border style n (see tableStylePen) in the four line styles.
void changeTableStyle(std::int32_t n, StateCell& c);
void changeFont(StateCell& c);
void changeTextCol(StateCell& c);
void changeTCol(StateCell& c);
void changeBgColour(StateCell& c);
// Flag, default background everywhere, every style absent, repaint.
void resetStyles(StateCell& c);

// ---- Building blocks ------------------------------------------------------------------------

// The pen kind of a table border style number: 1 "----" DashDot, 2 "_ _ _"
// DashLong, 3 "- . -" DashDotShort, 4 "____" PenSolid; absent for others.
Maybe<PenKind> tableStylePen(std::int32_t n);

// Change one pen attribute in the four line styles (column, row, row-table,
// column-table), an absent style starting from its default.
void adjustPenWidth(std::int32_t n, StateCell& c);
// Another style number changes nothing.
void adjustTableStyle(std::int32_t n, StateCell& c);
void adjustTableColour(StateCell& c, Colour col);
// The text style ts (defaultTextStyle when absent) with colour col.
void adjustTextCol(StateCell& c, const Maybe<TextStyle>& ts, Colour col);
// Stores col and gives it to every window and every theory-window page.
void adjustBgColour(StateCell& c, Colour col);

// The font dialog and its effect; a cancel changes nothing.
void selectFont(StateCell& c);
// What a colour dialog changes: the background, the four line styles' pen
// colour, or the text colour.
enum class ColourKind { bg, table, text };
// The colour dialog and its effect; a cancel changes nothing.
void selectColour(StateCell& c, ColourKind kind);

// Asks for a repaint of the main frame, the proof window's frame, the main
// pane, the goal and match panels and each theory window's frame (not its
// pages), in that order.
void repaintFrames(const StateCell& c);

}  // namespace pel
