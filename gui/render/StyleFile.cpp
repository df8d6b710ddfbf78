/*
 * Turns the user's appearance settings into lines of words and back. Loading splits the file into
 * lines; then a finder per section looks up its keyword and picks labelled values out of the block
 * below it, so sections may stand in any order. The first word of a block matters more than the
 * rest, as it decides whether a font or pen is read at all. Saving prints the state's styles with
 * the same keywords and labels, so a change to one direction needs the same change in the other.
 * The changed flag is cleared only after a successful write.
 */
#include "gui/render/StyleFile.h"

#include <array>
#include <limits>

#include "gui/state/FileWrite.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/state/LumvaleStateStyles.h"
#include "persist/FileRead.h"
#include "persist/Files.h"

namespace pel {

namespace {

// These words end the block before them. A section keyword left out here would be taken as part of
// the preceding section.
constexpr std::array<std::string_view, 7> kKeywords = {"TEXTSTYLE",   "BOXSTYLE",    "HORIZSTYLE", "VERTSTYLE",
                                                       "HTABLESTYLE", "VTABLESTYLE", "BACKGROUND"};

// The order must match the enum values: reading casts a word's index to the enum, and writing uses
// the enum value as the index. The same holds for the shapes and weights.
constexpr std::array<std::string_view, 6> kFamilies = {"FontDefault", "FontDecorative", "FontRoman",
                                                       "FontScript",  "FontSwiss",      "FontModern"};
constexpr std::array<std::string_view, 3> kShapes = {"ShapeNormal", "ShapeItalic", "ShapeSlant"};
constexpr std::array<std::string_view, 3> kWeights = {"WeightNormal", "WeightBold", "WeightLight"};
// Indexed by the enum value when writing, but not used when reading, which goes through getDash. A
// new pen kind needs an entry in both places.
constexpr std::array<std::string_view, 4> kPenKinds = {"PenSolid", "DashDot", "DashLong", "DashDotShort"};
constexpr std::array<std::string_view, 3> kCaps = {"CapRound", "CapProjecting", "CapButt"};
constexpr std::array<std::string_view, 3> kJoins = {"JoinRound", "JoinBevel", "JoinMiter"};

// The range from tab to carriage return also covers line feed, vertical tab and form feed. Bytes
// from 0x80 up fail both tests whether char is signed or not.
constexpr bool isBlank(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// Gives a view into the line, empty for a blank line. The line must outlive the view.
std::string_view firstWord(std::string_view line) {
    std::size_t b = 0;
    while (b < line.size() && isBlank(line[b])) ++b;
    std::size_t e = b;
    while (e < line.size() && !isBlank(line[e])) ++e;
    return line.substr(b, e - b);
}

bool isKeyword(std::string_view w) {
    for (std::string_view k : kKeywords)
        if (w == k) return true;
    return false;
}

// The index of w in the table; absent for any other word.
template <std::size_t N>
std::optional<std::size_t> indexOf(const std::array<std::string_view, N>& table, std::string_view w) {
    for (std::size_t i = 0; i < N; ++i)
        if (table[i] == w) return i;
    return std::nullopt;
}

// The first word of the block's first non-blank line; "" when none.
std::string_view blockHead(StyleLines block) {
    for (const std::string& l : block) {
        std::string_view w = firstWord(l);
        if (!w.empty()) return w;
    }
    return {};
}

// A missing label, a label without a value and a bad number all end in the default, because
// getDetail gives "" for the first two and readStyleInt rejects "".
std::int32_t detailInt(std::string_view label, StyleLines block, std::int32_t dflt) {
    return readStyleInt(getDetail(label, block)).value_or(dflt);
}

Colour detailColour(std::string_view label, StyleLines block, Colour dflt) {
    if (auto n = readStyleInt(getDetail(label, block))) return colourFromInt(*n);
    return dflt;
}

// Shared by the five pen styles, each built from a pen alone. A missing section and a block that
// does not start with "PenKind", such as "Nothing", both give an absent style.
template <class Style>
Maybe<Style> findPenSection(StyleLines lines, std::string_view keyword) {
    const StyleSection s = findSection(lines, keyword);
    if (!s.found) return {};
    Maybe<PenDescr> pen = getPenStyle(s.block);
    if (!pen) return {};
    return Style{*pen};
}

}  // namespace

std::string styleFileName() { return std::string(acalai) + std::string(stile); }

std::string styleFilePath(std::string_view dataDir) { return std::string(dataDir) + "/" + styleFileName(); }

DrawStyles loadStyleFile(std::string_view dataDir) {
    if (dataDir.empty()) return setDefaultStyles();
    const TextRead f = readTextFile(styleFilePath(dataDir));
    if (!f.text) return setDefaultStyles();
    const std::vector<std::string> lines = styleFileLines(*f.text);
    // From here on defaults apply section by section: a file that lacks a pen section leaves that
    // one style absent and does not bring in setDefaultStyles.
    return setFileStyles(lines);
}

std::vector<std::string> styleFileLines(std::string_view text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        // The end of the text acts as a last line feed, so an unfinished last line is still kept;
        // pos then passes the size and ends the loop.
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        // Drops one carriage return at most; any further ones stay in the line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.emplace_back(line);
        pos = nl + 1;
    }
    return out;
}

// Every finder scans the lines from the start on its own, so none depends on another having run.
DrawStyles setFileStyles(StyleLines lines) {
    DrawStyles d;
    d.backgroundCol = findBackground(lines);
    d.textStyle = findTextStyle(lines);
    d.boxStyle = findBoxStyle(lines);
    d.horizStyle = findHorizStyle(lines);
    d.vertStyle = findVertStyle(lines);
    d.htStyle = findHTableStyle(lines);
    d.vtStyle = findVTableStyle(lines);
    // The styles have just come from the file, so there is nothing to save yet.
    d.stylesChanged = false;
    return d;
}

// The words are views into the line and stay valid only as long as its text does.
std::vector<std::string_view> lineWords(std::string_view line) {
    std::vector<std::string_view> ws;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        std::size_t b = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        // Trailing blanks leave i equal to b at the end of the line, and this test keeps them from
        // adding an empty word.
        if (i > b) ws.push_back(line.substr(b, i - b));
    }
    return ws;
}

// The first matching section wins and later duplicates are ignored, as are further words on the
// keyword's own line. The block is a view into the caller's lines and must not outlive them.
StyleSection findSection(StyleLines lines, std::string_view keyword) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (firstWord(lines[i]) != keyword) continue;
        std::size_t e = i + 1;
        while (e < lines.size() && !isKeyword(firstWord(lines[e]))) ++e;
        return StyleSection{true, lines.subspan(i + 1, e - (i + 1))};
    }
    return StyleSection{};
}

Maybe<TextStyle> findTextStyle(StyleLines lines) {
    const StyleSection s = findSection(lines, "TEXTSTYLE");
    if (!s.found) return {};
    // Unlike the pen sections, a found text section gives a style whatever its block holds: for
    // "Nothing" that is the default font and colour.
    return TextStyle{getFontStyle(s.block), getColour(s.block)};
}

Maybe<BoxStyle> findBoxStyle(StyleLines lines) { return findPenSection<BoxStyle>(lines, "BOXSTYLE"); }
Maybe<HorizStyle> findHorizStyle(StyleLines lines) { return findPenSection<HorizStyle>(lines, "HORIZSTYLE"); }
Maybe<VertStyle> findVertStyle(StyleLines lines) { return findPenSection<VertStyle>(lines, "VERTSTYLE"); }
Maybe<HTableStyle> findHTableStyle(StyleLines lines) { return findPenSection<HTableStyle>(lines, "HTABLESTYLE"); }
Maybe<VTableStyle> findVTableStyle(StyleLines lines) { return findPenSection<VTableStyle>(lines, "VTABLESTYLE"); }

Colour findBackground(StyleLines lines) {
    const Colour dflt = colourFromInt(defaultFrameCol);
    const StyleSection s = findSection(lines, "BACKGROUND");
    // A block headed "Nothing" gives the default even if a "Colour" line follows.
    if (!s.found || blockHead(s.block) == "Nothing") return dflt;
    return detailColour("Colour", s.block, dflt);
}

FontDescr getFontStyle(StyleLines block) {
    FontDescr f = defaultFont();
    if (blockHead(block) != "FontSize") return f;
    // A missing size or encoding keeps the default font's value. A missing family, shape or weight
    // takes the fixed fallback of its own reader, and a missing face becomes empty.
    f.size = detailInt("FontSize", block, f.size);
    f.family = getFontFamily(getDetail("FontFamily", block));
    f.shape = getFontShape(getDetail("FontShape", block));
    f.weight = getFontWeight(getDetail("FontWeight", block));
    f.underline = getFontULine(getDetail("FontULine", block));
    f.face = getFontFace(block);
    f.encoding = detailInt("FontEncode", block, f.encoding);
    return f;
}

Maybe<PenDescr> getPenStyle(StyleLines block) {
    if (blockHead(block) != "PenKind") return {};
    // Starting from the default pen gives values to the fields that are not read below.
    PenDescr p = defaultPen;
    p.kind = getPenKind(getDetail("PenKind", block));
    p.colour = detailColour("PenColor", block, defaultPen.colour);
    p.width = detailInt("PenWidth", block, defaultPen.width);
    // "PenCap" and "PenJoin" are written but not read: round caps and joins.
    return p;
}

std::string getDetail(std::string_view label, StyleLines block) {
    for (const std::string& l : block) {
        const std::vector<std::string_view> ws = lineWords(l);
        // The first line with the label decides, even when it has no value, so a later duplicate
        // is not consulted. Words after the second are ignored.
        if (!ws.empty() && ws[0] == label) return ws.size() > 1 ? std::string(ws[1]) : std::string();
    }
    return {};
}

// A face name may have several words, which getDetail would cut to the first. "FontFace  My
// Face" gives "My Face", so runs of blanks shrink to one. A bare label is skipped and the search
// goes on.
std::string getFontFace(StyleLines block) {
    for (const std::string& l : block) {
        std::vector<std::string_view> ws = lineWords(l);
        if (ws.size() > 1 && ws[0] == "FontFace") {
            ws.erase(ws.begin());
            return concatFontFace(ws);
        }
    }
    return {};
}

std::string concatFontFace(const std::vector<std::string_view>& words) {
    std::string s;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) s += ' ';
        s += words[i];
    }
    return s;
}

Colour getColour(StyleLines block) { return detailColour("TextColour", block, defaultColour); }

FontFamily getFontFamily(std::string_view w) {
    return static_cast<FontFamily>(indexOf(kFamilies, w).value_or(FontDefault));
}
FontShape getFontShape(std::string_view w) { return static_cast<FontShape>(indexOf(kShapes, w).value_or(ShapeNormal)); }
FontWeight getFontWeight(std::string_view w) {
    return static_cast<FontWeight>(indexOf(kWeights, w).value_or(WeightNormal));
}
bool getFontULine(std::string_view w) { return w == "True"; }

PenKind getPenKind(std::string_view w) {
    Maybe<PenKind> d = getDash(w);
    // "PenSolid" itself also arrives here as the fallback, since getDash knows only the dashed
    // kinds.
    return d ? *d : PenSolid;
}

Maybe<PenKind> getDash(std::string_view w) {
    if (w == "DashDot") return DashDot;
    if (w == "DashLong") return DashLong;
    if (w == "DashDotShort") return DashDotShort;
    return {};
}

std::optional<std::int32_t> readStyleInt(std::string_view w) {
    std::size_t i = 0;
    const bool neg = !w.empty() && w[0] == '-';
    if (neg) i = 1;
    // Rejects both an empty word and a lone "-".
    if (i == w.size()) return std::nullopt;
    // Magnitude up to 2^31 (the negative limit); checked before it can overflow.
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t v = 0;
    for (; i < w.size(); ++i) {
        if (w[i] < '0' || w[i] > '9') return std::nullopt;
        v = v * 10 + (w[i] - '0');
        // Tested after every digit, so v is at most 2^31 before the next step and ten times that
        // fits easily in 64 bits, however long the word is.
        if (v > kLimit) return std::nullopt;
    }
    // Negated in 64 bits, so "-2147483648" is accepted, while the same digits without the sign
    // fail the next test.
    if (neg) return static_cast<std::int32_t>(-v);
    if (v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// ---- Writing --------------------------------------------------------------------------------------

void printTextStyle(std::vector<std::string>& out, const Maybe<TextStyle>& ts) {
    if (!ts) {
        out.emplace_back("Nothing");
        return;
    }
    const FontDescr& f = ts->textFont;
    // Must be the block's first line, because getFontStyle gives the default font for a block with
    // any other head.
    out.push_back("FontSize " + std::to_string(f.size));
    // A value outside the table makes at() throw, so no wrong word gets written.
    out.push_back("FontFamily " + std::string(kFamilies.at(f.family)));
    out.push_back("FontShape " + std::string(kShapes.at(f.shape)));
    out.push_back("FontWeight " + std::string(kWeights.at(f.weight)));
    out.push_back(std::string("FontULine ") + (f.underline ? "True" : "False"));
    // An empty face leaves the bare label, which reads back as an empty face.
    out.push_back("FontFace " + f.face);
    out.push_back("FontEncode " + std::to_string(f.encoding));
    out.push_back("TextColour " + std::to_string(colourInt(ts->textCol)));
}

void printPenStyle(std::vector<std::string>& out, const Maybe<PenDescr>& pen) {
    if (!pen) {
        out.emplace_back("Nothing");
        return;
    }
    // Must come first, since getPenStyle takes a block with any other head as no pen.
    out.push_back("PenKind " + std::string(kPenKinds.at(pen->kind)));
    out.push_back("PenColor " + std::to_string(colourInt(pen->colour)));
    out.push_back("PenWidth " + std::to_string(pen->width));
    out.push_back("PenCap " + std::string(kCaps.at(pen->cap)));
    out.push_back("PenJoin " + std::string(kJoins.at(pen->join)));
}

std::vector<std::string> saveStyles(const StateCell& c) {
    const Maybe<TextStyle> ts = getTextStyle(c);
    const Maybe<BoxStyle> bs = getBoxStyle(c);
    const Maybe<HorizStyle> hs = getHorizStyle(c);
    const Maybe<VertStyle> vs = getVertStyle(c);
    const Maybe<HTableStyle> hts = getHtStyle(c);
    const Maybe<VTableStyle> vts = getVtStyle(c);
    const Colour bg = getBgColour(c);
    // Picks the pen out of any of the five style types through a member pointer. An absent style
    // becomes an absent pen, which is printed as "Nothing".
    auto penOf = [](const auto& style, auto field) -> Maybe<PenDescr> {
        if (!style) return {};
        return (*style).*field;
    };
    std::vector<std::string> out;
    out.emplace_back("TEXTSTYLE");
    printTextStyle(out, ts);
    out.emplace_back("BOXSTYLE");
    printPenStyle(out, penOf(bs, &BoxStyle::boxPen));
    out.emplace_back("HORIZSTYLE");
    printPenStyle(out, penOf(hs, &HorizStyle::hPen));
    out.emplace_back("VERTSTYLE");
    printPenStyle(out, penOf(vs, &VertStyle::vPen));
    out.emplace_back("HTABLESTYLE");
    printPenStyle(out, penOf(hts, &HTableStyle::htPen));
    out.emplace_back("VTABLESTYLE");
    printPenStyle(out, penOf(vts, &VTableStyle::vtPen));
    out.emplace_back("BACKGROUND");
    // The state always holds a background colour, so this section has no "Nothing" form.
    out.push_back("Colour " + std::to_string(colourInt(bg)));
    return out;
}

void saveStyleState(StateCell& c) {
    const std::string dir = getAppUser(c);
    if (dir.empty()) {
        // Names the file alone, as there is no folder to build a path from.
        alert(c, getSts(c), "Unable (no data folder) to save style to " + styleFileName());
        return;
    }
    const std::string path = styleFilePath(dir);
    std::string text;
    // The whole text is put together before the file is touched. Every line gets a line feed, the
    // last too, which styleFileLines reads back without an extra empty line.
    for (const std::string& l : saveStyles(c)) {
        text += l;
        text += '\n';
    }
    if (std::optional<WriteFailure> f = writeWholeFile(path, text)) {
        alert(c, getSts(c), "Unable (" + f->reason + ") to save style to " + path);
        return;
    }
    // Both failure branches return earlier, so unsaved changes stay marked as such.
    setStyleStatus(c, false);
}

}  // namespace pel
