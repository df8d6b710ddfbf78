// Real drawing through the canvas over a toolkit device context: the table
// rules of a laid-out table land on the pixels the layout gives them, and a
// table of short texts painted through paintSpec shows ink inside each cell
// where its stored layout places it. The bitmaps are saved as PNG artifacts,
// one painted straight into a memory DC and one taken from the screen.
#include "DisplaySupport.h"

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "gui/render/RenderPaint.h"
#include "gui/render/RenderPane.h"
#include "gui/wx/WxCanvas.h"

using namespace pel;
using namespace pel::display;

namespace {

const Rgb kWhite{255, 255, 255};

bool isInk(Rgb p) { return p.r < 160 && p.g < 160 && p.b < 160; }

// A white bitmap with a memory DC selected into it.
struct WhiteBitmap {
    explicit WhiteBitmap(int w, int h) : bitmap(w, h, 24) {
        dc.SelectObject(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    wxBitmap finish() {
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    }
    wxBitmap bitmap;
    wxMemoryDC dc;
};

TEST(WxPaint, TableRulesLandOnTheirPixels) {
    WhiteBitmap canvasBitmap(120, 90);
    {
        wx::WxCanvas cv(canvasBitmap.dc);
        cv.setPen(defaultPen);
        drawBorders(Size{44, 25}, List<std::int32_t>{15, 20}, List<std::int32_t>{7, 9}, Point{30, 30}, cv,
                    Rect{0, 0, 120, 90});
    }
    const wxBitmap bitmap = canvasBitmap.finish();
    EXPECT_FALSE(saveArtifact(bitmap, "table-rules").empty());
    // Along the row y = 36 (inside the first row of cells): rules at 31, 49
    // and 72; background just inside the first cell's edges.
    const int y = 36;
    for (int x : {31, 49, 72}) EXPECT_TRUE(isInk(pixelAt(bitmap, x, y))) << "x = " << x;
    for (int x : {32, 48}) EXPECT_EQ(pixelAt(bitmap, x, y), kWhite) << "x = " << x;
    // Along the column x = 40: rules at 31, 41 and 53.
    for (int yy : {31, 41, 53}) EXPECT_TRUE(isInk(pixelAt(bitmap, 40, yy))) << "y = " << yy;
    EXPECT_EQ(pixelAt(bitmap, 40, 36), kWhite);
}

// A ruled table of short texts, 3 cells per row, 2 rows.
DrawSpec textTable() {
    auto cell = [](const char* t) { return DrawSpec(DrawSpec::DrawChars{Maybe<TextStyle>{}, t}); };
    return drawVTable(Maybe<VTableStyle>{}, 3, DrawTight, DrawTight, true,
                      List<List<DrawSpec>>{List<DrawSpec>{cell("Wq"), cell("M"), cell("xyzzy")},
                                           List<DrawSpec>{cell("HH"), cell("lawful"), cell("#")}});
}

// Each cell of the painted table (the cell's BB placed by the stored layout)
// holds ink.
void expectInkInEachCell(const wxBitmap& bitmap, const ImageDescr& shown) {
    const auto* table = shown.ibb.get<BB::TableBB>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->colWidths.size(), 3u);
    ASSERT_EQ(table->rowHeights.size(), 2u);
    // Cells start 3 pixels inside the table and 3 pixels after the previous
    // cell (the rule and a gap of one pixel on each side).
    const wxImage image = bitmap.ConvertToImage();
    int y = shown.iorigin.y + 3;
    for (std::size_t r = 0; r < table->rowHeights.size(); ++r) {
        int x = shown.iorigin.x + 3;
        for (std::size_t c = 0; c < table->colWidths.size(); ++c) {
            const int w = table->colWidths[c];
            const int h = table->rowHeights[r];
            int ink = 0;
            for (int yy = y; yy < y + h; ++yy)
                for (int xx = x; xx < x + w; ++xx) ink += isInk(pixelAt(image, xx, yy));
            EXPECT_GT(ink, 0) << "cell " << r << "," << c << " at (" << x << "," << y << ") " << w << "x" << h;
            x += w + 3;
        }
        y += table->rowHeights[r] + 3;
    }
}

TEST(WxPaint, TextTableShowsInkInEveryCellOfItsStoredLayout) {
    WhiteBitmap canvasBitmap(300, 120);
    const ImageCell cell(ImageDescr{Point{20, 15}, textTable(), nullBB()});
    {
        wx::WxCanvas cv(canvasBitmap.dc);
        paintSpec(cell, cv, Rect{0, 0, 300, 120});
    }
    const wxBitmap bitmap = canvasBitmap.finish();
    EXPECT_FALSE(saveArtifact(bitmap, "text-table").empty());
    expectInkInEachCell(bitmap, cell.get());
}

TEST(WxPaint, ScreenshotOfAPanePaintedByPaintSpec) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "paint", wxDefaultPosition, wxSize(360, 200));
    auto* pane = new wxPanel(frame);
    pane->SetBackgroundColour(*wxWHITE);
    const ImageCell cell(ImageDescr{Point{20, 15}, textTable(), nullBB()});
    pane->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        wxPaintDC dc(pane);
        wx::WxCanvas cv(dc);
        paintSpec(cell, cv, Rect{0, 0, 360, 200});
    });
    ASSERT_TRUE(showAndWait(*frame));
    pane->Refresh();
    pane->Update();
    pumpEvents();
    const wxBitmap shot = screenshot(*pane);
    EXPECT_FALSE(saveArtifact(shot, "pane-screenshot").empty());
    expectInkInEachCell(shot, cell.get());
    frame->Destroy();
    pumpEvents();
}

}  // namespace
