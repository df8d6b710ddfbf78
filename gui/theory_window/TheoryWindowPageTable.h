// The pages of a theory window, in display order: caption, label, painter
// and the two mouse handlers, each already given the theory's name. The
// toolkit window builds one scrolled pane per entry (virtual size at least
// 2000 x 5000, scroll rate 20, size 300 x 250, the background colour) and
// calls these with points in the pane's unscrolled coordinates.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/render/Canvas.h"
#include "gui/state/FrameOpener.h"
#include "gui/state/LumvaleState.h"
#include "gui/theory_window/TheoryWindowLabels.h"
#include "gui/theory_window/TheoryWindowPages.h"

namespace pel {

using PagePicture = std::function<ImageDescr(const StateCell&)>;
using PagePainter = std::function<ImageCell(StateCell&, Canvas&, Rect)>;
using PageMouse = std::function<void(StateCell&, Point)>;

struct PageSpec {
    std::string caption;  // the notebook caption
    PageLabel label;
    PagePicture picture;  // the page's picture, from the theory as the stacks hold it now
    PagePainter paint;    // the picture stored in the page's image cell and painted
    PageMouse dblClick;
    PageMouse rhtClick;
};

// The do-nothing mouse handler.
void nullClkHandler(StateCell& c, Point p);

// The painter of a page of the named theory: builds the picture, stores it
// in the page's image cell and paints it.
PagePainter pagePainter(const std::string& thname, const PageLabel& label, PagePicture picture);

// A keyed-table page: its picture by trieTablePicture with the printer and style.
template <class V, class Printer, class Selector>
PageSpec tableTab(Printer pr, TrieStyle style, const std::string& thname, const PageLabel& label, Selector select,
                  PageMouse dbl, PageMouse rht) {
    PagePicture picture = [=](const StateCell& c) {
        return trieTablePicture<V>(pr, style, thname, label, select, c);
    };
    PagePainter paint = pagePainter(thname, label, picture);
    return PageSpec{"", label, std::move(picture), std::move(paint), std::move(dbl), std::move(rht)};
}
template <class V, class Printer, class Selector>
PageSpec tableTabNH(Printer pr, TrieStyle style, const std::string& thname, const PageLabel& label, Selector select) {
    return tableTab<V>(std::move(pr), style, thname, label, std::move(select), nullClkHandler, nullClkHandler);
}

// A law-list page: its picture by lawsPagePicture.
PageSpec lawTableTab(TextPrinterPred pp, TextPrinterSC sp, const std::string& thname, const PageLabel& label,
                     LawSelector select, PageMouse dbl, PageMouse rht);
PageSpec lawTableTabNH(TextPrinterPred pp, TextPrinterSC sp, const std::string& thname, const PageLabel& label,
                       LawSelector select);

// "OBS.", "LANGUAGE", "PRECEDENCE", "TYPEdef", "CONSTdef", "EXPRdef",
// "PREDdef", "TYPES", "CONJ.", "THEOREMS", "LAWS". The opener makes the
// theorem menu's citation frames.
std::vector<PageSpec> theoryPages(const std::string& thname, std::shared_ptr<FrameOpener> opener);

// Rebuilds every page's picture into its image cell, from the named theory
// as the stacks hold it now; the next paint lays it out.
void redrawPages(const std::string& thname, const std::vector<PageSpec>& pages, StateCell& c);

// The record of a window on the named theory showing the pages, one pane
// per page in the same order (entered under the page's tab code): its
// redraw rebuilds every page's picture.
TW theoryWindowRecord(const std::string& thname, WindowHandle frame, StatusHandle sts,
                      const std::vector<PageSpec>& pages, const std::vector<WindowHandle>& panes);

}  // namespace pel
