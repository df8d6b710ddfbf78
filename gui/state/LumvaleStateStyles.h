// The display-style accessors on the state cell: a getter reads one field
// of the state's DrawStyles; a setter rebuilds the record with exactly that
// field replaced. Only setStyleStatus changes the appearance-changed flag.
#pragma once

#include "gui/state/LumvaleState.h"
#include "gui/state/LumvaleTypes.h"

namespace pel {

inline Colour getBgColour(const StateCell& c) { return c.peek().guistate.drawStyles.backgroundCol; }
inline Maybe<TextStyle> getTextStyle(const StateCell& c) { return c.peek().guistate.drawStyles.textStyle; }
inline Maybe<BoxStyle> getBoxStyle(const StateCell& c) { return c.peek().guistate.drawStyles.boxStyle; }
inline Maybe<HorizStyle> getHorizStyle(const StateCell& c) { return c.peek().guistate.drawStyles.horizStyle; }
inline Maybe<VertStyle> getVertStyle(const StateCell& c) { return c.peek().guistate.drawStyles.vertStyle; }
inline Maybe<HTableStyle> getHtStyle(const StateCell& c) { return c.peek().guistate.drawStyles.htStyle; }
inline Maybe<VTableStyle> getVtStyle(const StateCell& c) { return c.peek().guistate.drawStyles.vtStyle; }
inline bool getStyleStatus(const StateCell& c) { return c.peek().guistate.drawStyles.stylesChanged; }

void setBgColour(StateCell& c, Colour v);
void setTextStyle(StateCell& c, Maybe<TextStyle> v);
void setBoxStyle(StateCell& c, Maybe<BoxStyle> v);
void setHorizStyle(StateCell& c, Maybe<HorizStyle> v);
void setVertStyle(StateCell& c, Maybe<VertStyle> v);
void setHtStyle(StateCell& c, Maybe<HTableStyle> v);
void setVtStyle(StateCell& c, Maybe<VTableStyle> v);
void setStyleStatus(StateCell& c, bool changed);

}  // namespace pel
