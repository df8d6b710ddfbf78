#include <gtest/gtest.h>

#include "core/Unicode.h"
#include "test_render_util.h"

namespace pel {
namespace {

using namespace pel::testing;

struct RecordingOpener : FrameOpener {
    std::vector<ScrolledFrameRequest> opened;
    void openScrolledFrame(const ScrolledFrameRequest& r) override { opened.push_back(r); }
};

TEST(FontViewer, OpensOneMoreFrameEachTime) {
    RecordingOpener o;
    viewFonts(o);
    viewFonts(o);
    ASSERT_EQ(o.opened.size(), 2u);
    const auto& r = o.opened[0];
    EXPECT_EQ(r.title, "View Fonts");
    EXPECT_EQ(r.virtualSize, (Size{800, 500}));
    EXPECT_EQ(r.paneSize, (Size{800, 500}));
    EXPECT_EQ(r.scrollRate, 10);
    EXPECT_EQ(r.margin, 5);
    RecordingCanvas cv;
    r.paint(cv, Rect{});
    EXPECT_FALSE(cv.draws().empty());
}

TEST(FontViewer, DrawTextCPKeepsItsAttributes) {
    RecordingCanvas cv;
    FontDescr bold = defaultFont();
    bold.weight = WeightBold;
    EXPECT_EQ(drawTextCP(cv, "ab", {10, 20}, {bold}), (Point{30, 20}));
    EXPECT_EQ(cv.font(), bold);
    EXPECT_EQ(drawTextCP(cv, "c", {30, 20}, {FaceName{"Symbol"}, Underlined{true}}), (Point{40, 20}));
    EXPECT_EQ(cv.font().face, "Symbol");
    EXPECT_TRUE(cv.font().underline);
    EXPECT_EQ(cv.font().weight, WeightBold);
    drawTextWith(cv, "d", {0, 0}, {Underlined{false}});
    EXPECT_TRUE(cv.font().underline);
}

TEST(FontViewer, Chart) {
    RecordingCanvas cv;
    old_paintTest(cv, Rect{});
    std::vector<const CanvasCall*> texts;
    for (const auto& c : cv.calls())
        if (c.kind == CanvasCall::Text) texts.push_back(&c);
    // Six sample lines of a label and eleven pieces, five demonstration
    // pieces, two charts of a title and eight labelled rows.
    ASSERT_EQ(texts.size(), 6u * 12 + 5 + 2 * 17);
    // The first sample line: label in its font, then the formula from x = 120.
    EXPECT_EQ(describe(*texts[0]), "text 20 20 Default");
    EXPECT_EQ(describe(*texts[1]), "text 120 20 \"");
    EXPECT_EQ(texts[1]->font.face, "Symbol");
    EXPECT_EQ(describe(*texts[2]), "text 129 20 x ");
    EXPECT_EQ(texts[2]->font, defaultFont());
    // "Small" is drawn in size 8; its first symbol keeps the previous line's size.
    EXPECT_EQ(describe(*texts[24]), "text 20 60 Small");
    EXPECT_EQ(texts[24]->font.size, 8);
    EXPECT_EQ(texts[25]->font.size, 10);
    EXPECT_EQ(texts[25]->font.face, "Symbol");
    EXPECT_EQ(texts[27]->font.size, 8);
    // The demonstration: only "text" and "highlighting" underlined.
    const std::size_t demo = 6 * 12;
    const char* words[] = {"try some ", "text", " based ", "highlighting", " for effect"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(texts[demo + i]->text, words[i]);
        EXPECT_EQ(texts[demo + i]->font.underline, i == 1 || i == 3) << words[i];
    }
    EXPECT_EQ(texts[demo]->a, (Point{20, 150}));
    // Charts: labels 0..31 to 224..255 in the current font, codes in the chart's face.
    const std::size_t sym = demo + 5;
    EXPECT_EQ(describe(*texts[sym]), "text 20 200 Symbol");
    EXPECT_EQ(describe(*texts[sym + 1]), "text 20 240 0..31");
    EXPECT_FALSE(texts[sym + 1]->font.underline);
    EXPECT_EQ(texts[sym + 2]->a, (Point{120, 240}));
    EXPECT_EQ(texts[sym + 2]->font.face, "Symbol");
    EXPECT_EQ(utf8Length(texts[sym + 2]->text), 32u);
    EXPECT_EQ(describe(*texts[sym + 15]), "text 20 380 224..255");
    EXPECT_EQ(describe(*texts[sym + 17]), "text 20 500 Default");
    EXPECT_EQ(texts[sym + 18]->a, (Point{20, 540}));
    EXPECT_EQ(texts.back()->font.face, "Default");
    EXPECT_NE(cv.font().face, "Default");  // applied for that draw only
}

}  // namespace
}  // namespace pel
