/*
 * Carries each style change from the state cell to the DrawStyles setter of the same name. Every
 * setter goes through updateStyles, which takes a copy of the whole state, replaces its style
 * record and writes the state back in one step.
 */
#include "gui/state/LumvaleStateStyles.h"

namespace pel {

namespace {

// change takes the style record by value and returns the new one; the cell keeps its old state
// until the final write.
template <class F>
void updateStyles(StateCell& c, F&& change) {
    LumvaleState s = c.read();
    s.guistate.drawStyles = change(std::move(s.guistate.drawStyles));
    c.write(std::move(s));
}

}  // namespace

void setBgColour(StateCell& c, Colour v) {
    // Passing a DrawStyles first selects the record's overload, so this does not call itself.
    updateStyles(c, [&](DrawStyles d) { return setBgColour(std::move(d), v); });
}
void setTextStyle(StateCell& c, Maybe<TextStyle> v) {
    updateStyles(c, [&](DrawStyles d) { return setTextStyle(std::move(d), std::move(v)); });
}
void setBoxStyle(StateCell& c, Maybe<BoxStyle> v) {
    updateStyles(c, [&](DrawStyles d) { return setBoxStyle(std::move(d), std::move(v)); });
}
void setHorizStyle(StateCell& c, Maybe<HorizStyle> v) {
    updateStyles(c, [&](DrawStyles d) { return setHorizStyle(std::move(d), std::move(v)); });
}
void setVertStyle(StateCell& c, Maybe<VertStyle> v) {
    updateStyles(c, [&](DrawStyles d) { return setVertStyle(std::move(d), std::move(v)); });
}
void setHtStyle(StateCell& c, Maybe<HTableStyle> v) {
    updateStyles(c, [&](DrawStyles d) { return setHtStyle(std::move(d), std::move(v)); });
}
void setVtStyle(StateCell& c, Maybe<VTableStyle> v) {
    updateStyles(c, [&](DrawStyles d) { return setVtStyle(std::move(d), std::move(v)); });
}
void setStyleStatus(StateCell& c, bool changed) {
    updateStyles(c, [&](DrawStyles d) { return setStyleStatus(std::move(d), changed); });
}

}  // namespace pel
