/*
 * Turns the program's colour, font and pen descriptions into toolkit objects and reads toolkit
 * objects back as descriptions. The small mappings in the unnamed namespace each translate one
 * field, and the font and pen functions at the end put them together. A trip out and back need not
 * give the same description: sizes and widths are clamped on the way out, and several toolkit
 * values share one of ours on the way back. No state is kept, so the functions can be called in
 * any order.
 */
#include "gui/wx/WxConvert.h"

#include <algorithm>

#include "core/Utilities.h"
#include "gui/wx/WxText.h"

namespace pel::wx {

namespace {

wxFontFamily toWxFamily(FontFamily f) {
    switch (f) {
        case FontDefault: return wxFONTFAMILY_DEFAULT;
        case FontDecorative: return wxFONTFAMILY_DECORATIVE;
        case FontRoman: return wxFONTFAMILY_ROMAN;
        case FontScript: return wxFONTFAMILY_SCRIPT;
        case FontSwiss: return wxFONTFAMILY_SWISS;
        case FontModern: return wxFONTFAMILY_MODERN;
    }
    // Reached only by a value that has no case above. A new family needs a case here and a test in
    // fromWxFamily; the other toWx switches pair with their fromWx functions in the same way.
    fatal("unknown font family");
}


wxFontStyle toWxStyle(FontShape s) {
    switch (s) {
        case ShapeNormal: return wxFONTSTYLE_NORMAL;
        case ShapeItalic: return wxFONTSTYLE_ITALIC;
        case ShapeSlant: return wxFONTSTYLE_SLANT;
    }
    fatal("unknown font shape");
}

FontShape fromWxStyle(wxFontStyle s) {
    if (s == wxFONTSTYLE_ITALIC) return ShapeItalic;
    if (s == wxFONTSTYLE_SLANT) return ShapeSlant;
    return ShapeNormal;
}

wxFontWeight toWxWeight(FontWeight w) {
    switch (w) {
        case WeightNormal: return wxFONTWEIGHT_NORMAL;
        case WeightBold: return wxFONTWEIGHT_BOLD;
        case WeightLight: return wxFONTWEIGHT_LIGHT;
    }
    fatal("unknown font weight");
}

// Folds the toolkit's numeric weights into three steps. Both limits count as normal: 400, 450 and
// 500 are normal, 600 is bold and 300 is light.
FontWeight fromNumericWeight(int w) {
    if (w > 500) return WeightBold;
    if (w < 400) return WeightLight;
    return WeightNormal;
}



wxPenStyle toWxPenStyle(PenKind k) {
    switch (k) {
        case PenSolid: return wxPENSTYLE_SOLID;
        case DashDot: return wxPENSTYLE_DOT;
        case DashLong: return wxPENSTYLE_LONG_DASH;
        case DashDotShort: return wxPENSTYLE_DOT_DASH;
    }
    fatal("unknown pen kind");
}

PenKind fromWxPenStyle(wxPenStyle s) {
    if (s == wxPENSTYLE_DOT) return DashDot;
    if (s == wxPENSTYLE_LONG_DASH) return DashLong;
    if (s == wxPENSTYLE_DOT_DASH) return DashDotShort;
    // Styles without a kind of ours, such as a short dash, end here.
    return PenSolid;
}

wxPenCap toWxCap(PenCap c) {
    switch (c) {
        case CapRound: return wxCAP_ROUND;
        case CapProjecting: return wxCAP_PROJECTING;
        case CapButt: return wxCAP_BUTT;
    }
    fatal("unknown pen cap");
}

PenCap fromWxCap(wxPenCap c) {
    if (c == wxCAP_PROJECTING) return CapProjecting;
    if (c == wxCAP_BUTT) return CapButt;
    return CapRound;
}

wxPenJoin toWxJoin(PenJoin j) {
    switch (j) {
        case JoinRound: return wxJOIN_ROUND;
        case JoinBevel: return wxJOIN_BEVEL;
        case JoinMiter: return wxJOIN_MITER;
    }
    fatal("unknown pen join");
}

PenJoin fromWxJoin(wxPenJoin j) {
    if (j == wxJOIN_BEVEL) return JoinBevel;
    if (j == wxJOIN_MITER) return JoinMiter;
    return JoinRound;
}

}  // namespace

FontFamily fromWxFamily(wxFontFamily f) {
    if (f == wxFONTFAMILY_DECORATIVE) return FontDecorative;
    if (f == wxFONTFAMILY_ROMAN) return FontRoman;
    if (f == wxFONTFAMILY_SCRIPT) return FontScript;
    if (f == wxFONTFAMILY_SWISS) return FontSwiss;
    if (f == wxFONTFAMILY_MODERN || f == wxFONTFAMILY_TELETYPE) return FontModern;
    return FontDefault;
}

wxFontEncoding toWxEncoding(std::int32_t e) {
    // wxFONTENCODING_MAX lies one past the last encoding, so it is refused too, which keeps the
    // cast below within the enumeration.
    if (e <= 0 || e >= wxFONTENCODING_MAX) return wxFONTENCODING_DEFAULT;
    return static_cast<wxFontEncoding>(e);
}

std::int32_t fromWxEncoding(wxFontEncoding e) {
    // toWxEncoding lets the UTF-8 number through, but here it reads as 0, so that number does not
    // survive a round trip.
    if (e == wxFONTENCODING_SYSTEM || e == wxFONTENCODING_DEFAULT || e == wxFONTENCODING_UTF8 ||
        e < 0 || e >= wxFONTENCODING_MAX) {
        return 0;
    }
    return static_cast<std::int32_t>(e);
}

wxColour toWxColour(Colour c) { return wxColour(c.r, c.g, c.b); }

Colour fromWxColour(const wxColour& c) {
    // Tested first because the components of an invalid colour must not be read. Any alpha value
    // is dropped below.
    if (!c.IsOk()) return Colour{0, 0, 0};
    return Colour{c.Red(), c.Green(), c.Blue()};
}

wxFont toWxFont(const FontDescr& f) {
    // A size of 0 becomes 1 and a size of 1000 becomes 512.
    const int size = std::clamp<std::int32_t>(f.size, kMinPointSize, kMaxPointSize);
    wxFontInfo info(size);
    info.Family(toWxFamily(f.family))
        .Style(toWxStyle(f.shape))
        .Weight(toWxWeight(f.weight))
        .Underlined(f.underline)
        .Encoding(toWxEncoding(f.encoding));
    // Without a face name the toolkit picks a font from the family.
    if (!f.face.empty()) info.FaceName(toWx(f.face));
    return wxFont(info);
}

wxFont toWxFont(const Maybe<TextStyle>& style) {
    if (!style) return *wxNORMAL_FONT;
    return toWxFont(style->textFont);
}

FontDescr fromWxFont(const wxFont& f) {
    if (!f.IsOk()) return defaultFont();
    FontDescr d;
    d.size = f.GetPointSize();
    d.family = fromWxFamily(f.GetFamily());
    d.shape = fromWxStyle(f.GetStyle());
    // The numeric weight is read rather than the enumerated one, so that weights between the named
    // steps are sorted by our own limits.
    d.weight = fromNumericWeight(f.GetNumericWeight());
    d.underline = f.GetUnderlined();
    d.face = fromWx(f.GetFaceName());
    d.encoding = fromWxEncoding(f.GetEncoding());
    return d;
}

wxPen toWxPen(const PenDescr& p) {
    // A width of 0 becomes 1 and a width of 100 becomes 64.
    wxPenInfo info(toWxColour(p.colour), std::clamp<std::int32_t>(p.width, kMinPenWidth, kMaxPenWidth),
                   toWxPenStyle(p.kind));
    info.Cap(toWxCap(p.cap)).Join(toWxJoin(p.join));
    return wxPen(info);
}

PenDescr fromWxPen(const wxPen& p) {
    if (!p.IsOk()) return defaultPen;
    PenDescr d;
    d.kind = fromWxPenStyle(p.GetStyle());
    d.colour = fromWxColour(p.GetColour());
    d.width = p.GetWidth();
    d.cap = fromWxCap(p.GetCap());
    d.join = fromWxJoin(p.GetJoin());
    return d;
}

}  // namespace pel::wx
