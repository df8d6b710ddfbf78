/*
 * Assembles the pages of a theory window as data: caption, label, picture builder, painter and
 * mouse handlers. Table pages and law pages each have a small builder that fills in the printer
 * and handlers. Pictures are functions run at paint or redraw time, so they read the theory's
 * state then and not when the window was made. The window record ties the pages to their panes by
 * tab code and keeps a redraw action over the same list.
 */
#include "gui/theory_window/TheoryWindowPageTable.h"

#include "gui/theory_window/TheoryWindowConj.h"
#include "gui/theory_window/TheoryWindowLaws.h"
#include "gui/theory_window/TheoryWindowPages.h"
#include "gui/theory_window/TheoryWindowTheorems.h"
#include "syntax/Print.h"

namespace pel {

void nullClkHandler(StateCell&, Point) {}

// The returned painter owns its copies of the name, label and picture function, and builds the
// picture anew at each call.
PagePainter pagePainter(const std::string& thname, const PageLabel& label, PagePicture picture) {
    return [thname, label, picture = std::move(picture)](StateCell& c, Canvas& cv, Rect view) {
        return paintPagePicture(thname, label, picture(c), c, cv, view);
    };
}

PageSpec lawTableTab(TextPrinterPred pp, TextPrinterSC sp, const std::string& thname, const PageLabel& label,
                     LawSelector select, PageMouse dbl, PageMouse rht) {
    PagePicture picture = [=](const StateCell& c) { return lawsPagePicture(pp, sp, thname, label, select, c); };
    // The painter takes a copy of the picture function, so it must be made before the original is
    // moved into the PageSpec.
    PagePainter paint = pagePainter(thname, label, picture);
    return PageSpec{"", label, std::move(picture), std::move(paint), std::move(dbl), std::move(rht)};
}

PageSpec lawTableTabNH(TextPrinterPred pp, TextPrinterSC sp, const std::string& thname, const PageLabel& label,
                       LawSelector select) {
    return lawTableTab(std::move(pp), std::move(sp), thname, label, std::move(select), nullClkHandler, nullClkHandler);
}

namespace {
template <class V, class Printer, class Field>
PageSpec keyedPage(const std::string& caption, const PageLabel& label, const std::string& thname, Printer pr,
                   Field field) {
    // The field is a pointer to a member of Theory; the selector applies it to the theory it is
    // given, which lets one template serve every keyed table.
    PageSpec p = tableTab<V>(pr, TrieStyle::TSmulti, thname, label, [field](const Theory& t) { return t.*field; },
                             nullClkHandler, nullClkHandler);
    // The table builder leaves the caption empty, so it is set afterwards.
    p.caption = caption;
    return p;
}

PageSpec lawPage(const std::string& caption, const PageLabel& label, const std::string& thname, LawSelector select,
                 PageMouse dbl, PageMouse rht) {
    PageSpec p = lawTableTab(predText, showSideCond, thname, label, std::move(select), std::move(dbl), std::move(rht));
    p.caption = caption;
    return p;
}
}  // namespace

// The order of the pushes is the display order, and theoryWindowRecord matches panes to pages by
// position, so panes must be created in this order too.
std::vector<PageSpec> theoryPages(const std::string& thname, std::shared_ptr<FrameOpener> opener) {
    const auto tyP = [](const Type& t) { return typeText(t); };
    const auto exP = [](const Expr& e) { return exprText(e); };
    std::vector<PageSpec> pages;
    pages.push_back(keyedPage<Type>("OBS.", obsLbl(), thname, tyP, &Theory::obs));
    pages.push_back(keyedPage<LangSpec>("LANGUAGE", langLbl(), thname,
                                        [](const LangSpec& l) { return showLangSpec(l); }, &Theory::lang));
    pages.push_back(keyedPage<Precs>("PRECEDENCE", precsLbl(), thname, [](const Precs& p) { return textOf(p); },
                                     &Theory::precs));
    pages.push_back(keyedPage<Type>("TYPEdef", typedefsLbl(), thname, tyP, &Theory::typedefs));
    pages.push_back(keyedPage<Expr>("CONSTdef", constsLbl(), thname, exP, &Theory::consts));
    pages.push_back(keyedPage<Expr>("EXPRdef", exprsLbl(), thname, exP, &Theory::exprs));
    pages.push_back(keyedPage<Pred>("PREDdef", predsLbl(), thname, [](const Pred& p) { return predText(p); },
                                    &Theory::preds));
    pages.push_back(keyedPage<Type>("TYPES", typesLbl(), thname, tyP, &Theory::types));
    pages.push_back(lawPage("CONJ.", conjecturesLbl(), thname, conjectureRows,
                            [thname](StateCell& c, Point p) { handleConjDblClick(thname, c, p); },
                            [thname](StateCell& c, Point p) { handleConjRhtClick(thname, c, p); }));
    // The handler holds a share of the opener, which keeps it alive for as long as the page's
    // handler exists.
    pages.push_back(lawPage("THEOREMS", theoremsLbl(), thname, theoremRows, nullClkHandler,
                            [thname, opener](StateCell& c, Point p) { handleThmRhtClick(thname, c, p, opener); }));
    pages.push_back(lawPage("LAWS", lawsLbl(), thname, lawRows, nullClkHandler,
                            [thname](StateCell& c, Point p) { handleLawRhtClick(thname, c, p); }));
    return pages;
}

void redrawPages(const std::string& thname, const std::vector<PageSpec>& pages, StateCell& c) {
    // The cells are found by theory and tab code, so another window on the same theory, which
    // shares them, gets the new pictures as well.
    for (const PageSpec& p : pages) setNamedImage(theoryIDName(thname, p.label.code), p.picture(c), c);
}

TW theoryWindowRecord(const std::string& thname, WindowHandle frame, StatusHandle sts,
                      const std::vector<PageSpec>& pages, const std::vector<WindowHandle>& panes) {
    std::vector<TrieEntry<WindowHandle>> tabs;
    // Pages and panes are paired by index up to the shorter list: with 11 pages and 10 panes, LAWS
    // gets no entry and thTabRepaint does nothing for it.
    for (std::size_t i = 0; i < pages.size() && i < panes.size(); ++i) tabs.emplace_back(pages[i].label.code, panes[i]);
    return TW{std::move(frame), std::move(sts), lbuild<WindowHandle>(TrieEntries<WindowHandle>(std::move(tabs))),
              [thname, pages](StateCell& c) { redrawPages(thname, pages, c); }};
}

}  // namespace pel
