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

using PagePainter = std::function<ImageCell(StateCell&, Canvas&, Rect)>;
using PageMouse = std::function<void(StateCell&, Point)>;

struct PageSpec {
    std::string caption;  // the notebook caption
    PageLabel label;
    PagePainter paint;
    PageMouse dblClick;
    PageMouse rhtClick;
};

// The do-nothing mouse handler.
void nullClkHandler(StateCell& c, Point p);

// A keyed-table page: painted by paintTheoryTrie with the printer and style.
template <class V, class Printer, class Selector>
PageSpec tableTab(Printer pr, TrieStyle style, const std::string& thname, const PageLabel& label, Selector select,
                  PageMouse dbl, PageMouse rht) {
    PagePainter paint = [=](StateCell& c, Canvas& cv, Rect view) {
        return paintTheoryTrie<V>(pr, style, thname, label, select, c, cv, view);
    };
    return PageSpec{"", label, std::move(paint), std::move(dbl), std::move(rht)};
}
template <class V, class Printer, class Selector>
PageSpec tableTabNH(Printer pr, TrieStyle style, const std::string& thname, const PageLabel& label, Selector select) {
    return tableTab<V>(std::move(pr), style, thname, label, std::move(select), nullClkHandler, nullClkHandler);
}

// A law-list page: painted by paintTheoryLaws.
PageSpec lawTableTab(TextPrinterPred pp, TextPrinterSC sp, const std::string& thname, const PageLabel& label,
                     LawSelector select, PageMouse dbl, PageMouse rht);
PageSpec lawTableTabNH(TextPrinterPred pp, TextPrinterSC sp, const std::string& thname, const PageLabel& label,
                       LawSelector select);

// "OBS.", "LANGUAGE", "PRECEDENCE", "TYPEdef", "CONSTdef", "EXPRdef",
// "PREDdef", "TYPES", "CONJ.", "THEOREMS", "LAWS". The opener makes the
// theorem menu's citation frames.
std::vector<PageSpec> theoryPages(const std::string& thname, std::shared_ptr<FrameOpener> opener);

}  // namespace pel
