// Our font, pen and colour descriptions as toolkit objects and back, and the
// canvas over a real device context keeping its font, pen and colour.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "gui/wx/WxCanvas.h"
#include "gui/wx/WxConvert.h"

using namespace pel;
using namespace pel::wx;

namespace {

// Takes each description to a wxPen and back. The constant names don't line up across the two
// sides: DashDot is the toolkit's plain dotted style, while DashDotShort is its dot-dash. The
// table fixes that pairing, and the equality check at the end of the loop needs the reverse
// conversion to undo it.
TEST(WxConvert, PenKindsCapsJoinsAndColours) {
    struct Case {
        PenKind kind;
        wxPenStyle style;
    };
    for (const Case& c : {Case{PenSolid, wxPENSTYLE_SOLID}, Case{DashDot, wxPENSTYLE_DOT},
                          Case{DashLong, wxPENSTYLE_LONG_DASH}, Case{DashDotShort, wxPENSTYLE_DOT_DASH}}) {
        const PenDescr d{c.kind, Colour{200, 10, 30}, 3, CapButt, JoinMiter};
        const wxPen pen = toWxPen(d);
        EXPECT_EQ(pen.GetStyle(), c.style);
        EXPECT_EQ(pen.GetWidth(), 3);
        EXPECT_EQ(pen.GetCap(), wxCAP_BUTT);
        EXPECT_EQ(pen.GetJoin(), wxJOIN_MITER);
        EXPECT_EQ(pen.GetColour(), wxColour(200, 10, 30));
        EXPECT_EQ(fromWxPen(pen), d);
    }
    // A toolkit style with no matching kind reads back as PenSolid, so converting such a pen to a
    // description and back would lose its dashes.
    EXPECT_EQ(fromWxPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH)).kind, PenSolid);
    // A null pen has no attributes to query, so the conversion answers with the default
    // description.
    EXPECT_EQ(fromWxPen(wxNullPen), defaultPen);
}

TEST(WxConvert, OutOfRangeSizesAreClampedButKept) {
    PenDescr pen = defaultPen;
    // Widths below 1 come out as 1, so 0 and -5 both give 1, and 100000 comes out as kMaxPenWidth
    // if that is smaller.
    for (std::int32_t w : {0, -5, 1, 64, 100000}) {
        pen.width = w;
        const int expected = w < 1 ? 1 : (w > kMaxPenWidth ? kMaxPenWidth : w);
        EXPECT_EQ(toWxPen(pen).GetWidth(), expected) << w;
        // The limit applies to the toolkit pen alone: after converting -5 the description still
        // says -5, so an odd stored value is not rewritten.
        EXPECT_EQ(pen.width, w);
    }
    FontDescr font = defaultFont();
    for (std::int32_t s : {0, -3, 12, 1000000}) {
        font.size = s;
        const int expected = s < 1 ? 1 : (s > kMaxPointSize ? kMaxPointSize : s);
        const wxFont f = toWxFont(font);
        // An assertion rather than an expectation, because asking an invalid font for its size is
        // itself a toolkit error.
        ASSERT_TRUE(f.IsOk()) << s;
        EXPECT_EQ(f.GetPointSize(), expected) << s;
    }
}

TEST(WxConvert, FontsBothWays) {
    FontDescr d{12, FontModern, ShapeItalic, WeightBold, true, "", 0};
    const wxFont f = toWxFont(d);
    EXPECT_EQ(f.GetPointSize(), 12);
    EXPECT_EQ(f.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(f.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(f.GetUnderlined());
    const FontDescr back = fromWxFont(f);
    EXPECT_EQ(back.size, 12);
    EXPECT_EQ(back.family, FontModern);  // the toolkit may report teletype
    EXPECT_EQ(back.shape, ShapeItalic);
    EXPECT_EQ(back.weight, WeightBold);
    EXPECT_TRUE(back.underline);
    EXPECT_EQ(back.encoding, 0);

    // Numeric weights: above 500 bold, below 400 light, else normal.
    struct W {
        int numeric;
        FontWeight weight;
    };
    // Both thresholds are tried from each side: 399 is light and 400 normal, 500 is normal and 501
    // bold. Changing either comparison between strict and inclusive breaks one of these cases.
    for (const W& w : {W{100, WeightLight}, W{399, WeightLight}, W{400, WeightNormal}, W{500, WeightNormal},
                       W{501, WeightBold}, W{900, WeightBold}}) {
        wxFont g = toWxFont(defaultFont());
        g.SetNumericWeight(w.numeric);
        EXPECT_EQ(fromWxFont(g).weight, w.weight) << w.numeric;
    }
    // Two toolkit families map to FontModern, which is why the round trip above holds whichever of
    // them the toolkit reports.
    EXPECT_EQ(fromWxFamily(wxFONTFAMILY_TELETYPE), FontModern);
    EXPECT_EQ(fromWxFamily(wxFONTFAMILY_UNKNOWN), FontDefault);
    EXPECT_EQ(fromWxFamily(wxFONTFAMILY_DEFAULT), FontDefault);
    EXPECT_EQ(fromWxFamily(wxFONTFAMILY_SCRIPT), FontScript);
    EXPECT_EQ(fromWxFont(wxNullFont), defaultFont());
}

TEST(WxConvert, AbsentTextStyleIsTheNormalFontAndEncodingZeroTheDefault) {
    EXPECT_EQ(toWxFont(Maybe<TextStyle>{}), *wxNORMAL_FONT);
    EXPECT_EQ(toWxEncoding(0), wxFONTENCODING_DEFAULT);
    // Negative and unknown numbers fall back to the default just as 0 does, so an encoding number
    // need not be checked before it is converted.
    EXPECT_EQ(toWxEncoding(-1), wxFONTENCODING_DEFAULT);
    EXPECT_EQ(toWxEncoding(999999), wxFONTENCODING_DEFAULT);
    EXPECT_EQ(toWxEncoding(wxFONTENCODING_ISO8859_2), wxFONTENCODING_ISO8859_2);
    // What GTK reports for every font reads back as 0.
    EXPECT_EQ(fromWxFont(toWxFont(defaultFont())).encoding, 0);
    EXPECT_EQ(fromWxEncoding(wxFONTENCODING_ISO8859_2), wxFONTENCODING_ISO8859_2);
    FontDescr odd = defaultFont();
    odd.encoding = 999999;
    // An unknown encoding must still leave a usable font, not an invalid one.
    EXPECT_TRUE(toWxFont(odd).IsOk());
}

// The starting pen is short-dashed, a style that fromWxPen reads as PenSolid. Rebuilding the pen
// from its description alone would therefore leave a solid line, yet the device must end up
// short-dashed again.
TEST(WxCanvas, SettingBackWhatItGaveRestoresTheDevice) {
    wxBitmap bitmap(50, 50, 24);
    wxMemoryDC dc(bitmap);
    const wxFont startFont(wxFontInfo(11).FaceName("DejaVu Sans"));
    dc.SetFont(startFont);
    dc.SetPen(wxPen(wxColour(1, 2, 3), 2, wxPENSTYLE_SHORT_DASH));
    dc.SetTextForeground(wxColour(9, 8, 7));
    WxCanvas cv(dc);
    // The three values must be read before any setter runs, since they are what gets handed back
    // at the end.
    const FontDescr f = cv.font();
    const PenDescr p = cv.pen();
    const Colour c = cv.textColour();
    cv.setFont(FontDescr{20, FontRoman, ShapeSlant, WeightLight, false, "", 0});
    // These two setters each change one attribute of the font now in the device, overriding the
    // false and WeightLight just given to setFont.
    cv.setFontUnderlined(true);
    cv.setFontWeight(WeightBold);
    EXPECT_TRUE(dc.GetFont().GetUnderlined());
    EXPECT_EQ(dc.GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    // Width 0 reaches the device as 1, the same lower limit that toWxPen applies.
    cv.setPen(PenDescr{DashLong, Colour{255, 0, 0}, 0, CapButt, JoinBevel});
    EXPECT_EQ(dc.GetPen().GetWidth(), 1);
    cv.setTextColour(Colour{255, 255, 0});
    cv.setFont(f);
    cv.setPen(p);
    cv.setTextColour(c);
    EXPECT_EQ(dc.GetFont(), startFont);
    EXPECT_EQ(dc.GetPen().GetStyle(), wxPENSTYLE_SHORT_DASH);
    EXPECT_EQ(dc.GetTextForeground(), wxColour(9, 8, 7));
    const TextExtent e = cv.textExtent("m");
    EXPECT_GT(e.width, 0);
    EXPECT_GT(e.height, e.descent);
    // Invalid UTF-8 measures and draws (as a replacement character).
    EXPECT_GT(cv.textExtent("a\xff").width, cv.textExtent("a").width);
    cv.drawText("a\xff", Point{1, 1});
}

}  // namespace
