// The style file "_ACALAI.stile" in the per-user data folder: the user's
// appearance between sessions, as keyword lines in seven sections.
//
// Reading never fails and never reports: no data folder, a file that cannot
// be read, missing sections and bad fields all give defaults. A line is
// split into words at runs of ASCII white space (bytes 0x80 and up are
// never separators, so a face name keeps any bytes); a carriage return
// before the line feed is dropped. Each section's block runs from the line
// after its keyword to the next section keyword; its first line is its
// first non-blank line.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gui/state/LumvaleState.h"
#include "gui/state/LumvaleTypes.h"
#include "core/Maybe.h"

namespace pel {

using StyleLines = std::span<const std::string>;

// "_ACALAI.stile".
std::string styleFileName();
// dataDir + "/" + styleFileName().
std::string styleFilePath(std::string_view dataDir);

// The styles of the style file in dataDir; setDefaultStyles when dataDir is
// empty (nothing is opened) or the file cannot be read.
DrawStyles loadStyleFile(std::string_view dataDir);

// The text's lines: split at line feeds, a carriage return before each
// dropped, no empty last line after a final line feed.
std::vector<std::string> styleFileLines(std::string_view text);

// The styles the lines describe, flag false.
DrawStyles setFileStyles(StyleLines lines);

// ---- Reading helpers --------------------------------------------------------------------------

// The words of a line.
std::vector<std::string_view> lineWords(std::string_view line);
// The lines of the block after the first line whose first word is keyword,
// up to the next section keyword; found false when no line starts with it.
struct StyleSection {
    bool found = false;
    StyleLines block;
};
StyleSection findSection(StyleLines lines, std::string_view keyword);

Maybe<TextStyle> findTextStyle(StyleLines lines);
Maybe<BoxStyle> findBoxStyle(StyleLines lines);
Maybe<HorizStyle> findHorizStyle(StyleLines lines);
Maybe<VertStyle> findVertStyle(StyleLines lines);
Maybe<HTableStyle> findHTableStyle(StyleLines lines);
Maybe<VTableStyle> findVTableStyle(StyleLines lines);
Colour findBackground(StyleLines lines);

// The font of a text block: the default font unless its first line starts
// with "FontSize".
FontDescr getFontStyle(StyleLines block);
// The pen of a pen block; absent unless its first line starts with "PenKind".
Maybe<PenDescr> getPenStyle(StyleLines block);
// The second word of the first line whose first word is label; "" when none.
std::string getDetail(std::string_view label, StyleLines block);
// The words after the label of the first "FontFace" line that has any,
// joined by single blanks; "" when none.
std::string getFontFace(StyleLines block);
std::string concatFontFace(const std::vector<std::string_view>& words);
// The "TextColour" value; black when missing or bad.
Colour getColour(StyleLines block);
FontFamily getFontFamily(std::string_view w);  // FontDefault for any other word
FontShape getFontShape(std::string_view w);    // ShapeNormal for any other word
FontWeight getFontWeight(std::string_view w);  // WeightNormal for any other word
bool getFontULine(std::string_view w);         // "True"; false for any other word
PenKind getPenKind(std::string_view w);        // PenSolid for any other word
// The dash style of a dash word; absent for any other word.
Maybe<PenKind> getDash(std::string_view w);
// A decimal integer ("-" allowed) within 32 bits; absent otherwise.
std::optional<std::int32_t> readStyleInt(std::string_view w);

// ---- Writing ------------------------------------------------------------------------------------

// The lines of a text block / pen block, appended to out.
void printTextStyle(std::vector<std::string>& out, const Maybe<TextStyle>& ts);
void printPenStyle(std::vector<std::string>& out, const Maybe<PenDescr>& pen);
// The seven sections of the state's styles.
std::vector<std::string> saveStyles(const StateCell& c);
// Writes the style file into the data folder and clears the
// appearance-changed flag once the new file is in place. With no data
// folder, or when the write fails, it alerts on the main status field
// ("Unable (<reason>) to save style to <path>") and keeps the flag.
void saveStyleState(StateCell& c);

}  // namespace pel
