/*
 * Changes the stored text, line and background styles and asks the windows to show the result. The
 * menu actions run one building block and then finish, which raises the style flag and repaints;
 * the building blocks themselves do neither, so a new action has to end the same way. An absent
 * style stands for its default: a change fills in the default first and then stores a full style,
 * while a reset makes the styles absent again.
 */
#include "gui/render/Appearance.h"

#include "gui/state/Dialogs.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateStyles.h"

namespace pel {

namespace {

// Applies change to the pen of the four line styles, in the order columns,
// rows, row-stored tables, column-stored tables.
template <class F>
void adjustLinePens(StateCell& c, F&& change) {
    // Each style is taken whole, so a change to one pen attribute keeps the others. All four are
    // written back, even those that were absent: after setting width 2 on a fresh state, four
    // explicit styles are stored, each with its default dash kind and colour.
    const Maybe<VertStyle> vs = getVertStyle(c);
    const Maybe<HorizStyle> hs = getHorizStyle(c);
    const Maybe<VTableStyle> vts = getVtStyle(c);
    const Maybe<HTableStyle> hts = getHtStyle(c);
    VertStyle v = vs ? *vs : defaultVertStyle;
    HorizStyle h = hs ? *hs : defaultHorizStyle;
    VTableStyle vt = vts ? *vts : defaultVTStyle;
    HTableStyle ht = hts ? *hts : defaultHTStyle;
    change(v.vPen);
    change(h.hPen);
    change(vt.vtPen);
    change(ht.htPen);
    setVertStyle(c, v);
    setHorizStyle(c, h);
    setVtStyle(c, vt);
    setHtStyle(c, ht);
}

// Comes after the change so that the repaint finds the new styles stored. It is not told whether
// anything changed, so picking the width already in use raises the flag too.
void finish(StateCell& c) {
    setStyleStatus(c, true);
    repaintFrames(c);
}

}  // namespace

void changePenWidth(std::int32_t n, StateCell& c) {
    adjustPenWidth(n, c);
    finish(c);
}

void changeTableStyle(std::int32_t n, StateCell& c) {
    adjustTableStyle(n, c);
    finish(c);
}

void changeFont(StateCell& c) {
    selectFont(c);
    finish(c);
}

void changeTextCol(StateCell& c) {
    selectColour(c, ColourKind::text);
    finish(c);
}

void changeTCol(StateCell& c) {
    selectColour(c, ColourKind::table);
    finish(c);
}

void changeBgColour(StateCell& c) {
    selectColour(c, ColourKind::bg);
    finish(c);
}

void resetStyles(StateCell& c) {
    // The flag and the repaint are done here directly, not through finish. The background is given
    // an actual colour because the windows must be told it, whereas the other styles are just made
    // absent. The repaint stays last, so that no window is asked to redraw while some old styles
    // remain.
    setStyleStatus(c, true);
    adjustBgColour(c, colourFromInt(defaultFrameCol));
    setTextStyle(c, {});
    setBoxStyle(c, {});
    setVertStyle(c, {});
    setHorizStyle(c, {});
    setVtStyle(c, {});
    setHtStyle(c, {});
    repaintFrames(c);
}

Maybe<PenKind> tableStylePen(std::int32_t n) {
    switch (n) {
    case 1: return DashDot;
    case 2: return DashLong;
    case 3: return DashDotShort;
    case 4: return PenSolid;
    default: return {};
    }
}

void adjustPenWidth(std::int32_t n, StateCell& c) {
    adjustLinePens(c, [n](PenDescr& p) { p.width = n; });
}

void adjustTableStyle(std::int32_t n, StateCell& c) {
    const Maybe<PenKind> kind = tableStylePen(n);
    // Leaves before adjustLinePens, which would otherwise store defaults for absent styles. With
    // style number 7 the four styles stay as they were, though changeTableStyle still raises the
    // flag and repaints.
    if (!kind) return;
    adjustLinePens(c, [k = *kind](PenDescr& p) { p.kind = k; });
}

void adjustTableColour(StateCell& c, Colour col) {
    adjustLinePens(c, [col](PenDescr& p) { p.colour = col; });
}

void adjustTextCol(StateCell& c, const Maybe<TextStyle>& ts, Colour col) {
    // The font comes from ts, not from the cell, so a caller must pass the current text style or
    // the stored font is replaced along with the colour.
    TextStyle t = ts ? *ts : defaultTextStyle();
    t.textCol = col;
    setTextStyle(c, t);
}

void adjustBgColour(StateCell& c, Colour col) {
    const Trie<TW> tws = getThryFrames(c);
    const WindowHandle prf = getPrfFrm(c);
    const WindowHandle top = getTop(c);
    const WindowHandle goal = getGWin(c);
    const WindowHandle match = getMWin(c);
    const WindowHandle frame = getFrame(c);
    setBgColour(c, col);
    prf.setBackground(col);
    top.setBackground(col);
    frame.setBackground(col);
    goal.setBackground(col);
    match.setBackground(col);
    // Kept in a list because it is walked twice: the theory windows' frames get the colour first,
    // then the pages inside them.
    const List<TW> windows = trieRng(tws);
    for (const TW& tw : windows) tw.twFrame.setBackground(col);
    for (const TW& tw : windows)
        for (const WindowHandle& page : trieRng(tw.twTabs)) page.setBackground(col);
}

void selectFont(StateCell& c) {
    const Maybe<TextStyle> ts = getTextStyle(c);
    const WindowHandle top = getTop(c);
    const std::optional<FontDescr> f = c.dialogs().chooseFont(FontRequest{top, ts ? ts->textFont : defaultFont()});
    // A cancel returns before the default is filled in, so an absent text style stays absent.
    if (!f) return;
    TextStyle t = ts ? *ts : defaultTextStyle();
    t.textFont = *f;
    setTextStyle(c, t);
}

void selectColour(StateCell& c, ColourKind kind) {
    const Maybe<TextStyle> ts = getTextStyle(c);
    const Maybe<VTableStyle> vts = getVtStyle(c);
    const Colour bg = getBgColour(c);
    const WindowHandle top = getTop(c);
    Colour initial;
    switch (kind) {
    case ColourKind::bg: initial = bg; break;
    // One dialog colour serves all four line styles, so the row-stored table's pen stands for them
    // as the starting colour. adjustTableColour gives the four the same colour, so they agree
    // after the first choice.
    case ColourKind::table: initial = vts ? vts->vtPen.colour : defaultPen.colour; break;
    case ColourKind::text: initial = ts ? ts->textCol : defaultColour; break;
    }
    const std::optional<Colour> chosen = c.dialogs().chooseColour(ColourRequest{top, initial});
    if (!chosen) return;
    switch (kind) {
    case ColourKind::bg: adjustBgColour(c, *chosen); break;
    case ColourKind::table: adjustTableColour(c, *chosen); break;
    case ColourKind::text: adjustTextCol(c, ts, *chosen); break;
    }
}

void repaintFrames(const StateCell& c) {
    const WindowHandle frame = getFrame(c);
    const WindowHandle prf = getPrfFrm(c);
    const WindowHandle top = getTop(c);
    const WindowHandle goal = getGWin(c);
    const WindowHandle match = getMWin(c);
    const Trie<TW> tws = getThryFrames(c);
    frame.refresh();
    prf.refresh();
    top.refresh();
    goal.refresh();
    match.refresh();
    for (const TW& tw : trieRng(tws)) tw.twFrame.refresh();
}

}  // namespace pel
