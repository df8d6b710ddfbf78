// The style file: writing, reading back, bad input and saving.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateStyles.h"
#include "gui/render/StyleFile.h"
#include "support/TestFiles.h"
#include "support/WriteLimit.h"
#include "test_state_fixture.h"

namespace pel {
namespace {

namespace fs = std::filesystem;
using testing::FakeGui;

// Styles make a round trip here: saveStyles turns those in the state into lines, setFileStyles
// reads lines back, and the result is compared with a DrawStyles built by hand. The reading tests
// pass in hand-written lines, so that damaged or reordered text can be tried without a file. The
// last group saves and loads real files in a temporary folder, and checks the changed flag, the
// status text and the sounds played to see whether a save reported success or failure.
std::vector<std::string> lines(std::initializer_list<const char*> ls) { return {ls.begin(), ls.end()}; }

DrawStyles readBack(const std::vector<std::string>& ls) { return setFileStyles(ls); }

// Every style present, nothing at its default.
DrawStyles everyStyle() {
    DrawStyles d = setDefaultStyles();
    d.backgroundCol = Colour{1, 2, 3};
    d.textStyle = TextStyle{FontDescr{12, FontSwiss, ShapeItalic, WeightBold, true, "DejaVu Sans", 33}, Colour{255, 0, 0}};
    // The pens here have round caps and joins because the reader gives these whatever was written;
    // other values would break the comparison after reading back.
    d.boxStyle = BoxStyle{PenDescr{DashDot, Colour{0, 255, 0}, 2, CapRound, JoinRound}};
    d.horizStyle = HorizStyle{PenDescr{DashLong, Colour{0, 0, 255}, 3, CapRound, JoinRound}};
    d.vertStyle = VertStyle{PenDescr{DashDotShort, Colour{9, 9, 9}, 4, CapRound, JoinRound}};
    d.htStyle = HTableStyle{PenDescr{PenSolid, Colour{255, 255, 255}, 5, CapRound, JoinRound}};
    d.vtStyle = VTableStyle{PenDescr{DashDot, Colour{16, 32, 64}, -1, CapRound, JoinRound}};
    return d;
}

TEST(StyleFileWrite, DefaultsAreFourteenLines) {
    FakeGui g;
    const std::vector<std::string> out = saveStyles(g.cell);
    // Six style blocks of a keyword and "Nothing" make twelve lines, and the background, which has
    // a colour even by default, adds two. Its number packs red, green and blue as 240 * 65536 +
    // 240 * 256 + 240 = 15790320.
    EXPECT_EQ(out, lines({"TEXTSTYLE", "Nothing", "BOXSTYLE", "Nothing", "HORIZSTYLE", "Nothing", "VERTSTYLE",
                          "Nothing", "HTABLESTYLE", "Nothing", "VTABLESTYLE", "Nothing", "BACKGROUND",
                          "Colour 15790320"}));
    const DrawStyles back = readBack(out);
    DrawStyles want = setDefaultStyles();
    want.textStyle = defaultTextStyle();  // a "Nothing" text block reads as a present default style
    EXPECT_EQ(back, want);
}

TEST(StyleFileWrite, EveryStyleIsFortyOneLinesAndReadsBack) {
    FakeGui g(emptyFS(), everyStyle());
    const std::vector<std::string> out = saveStyles(g.cell);
    // The text block takes 9 lines, the five pen blocks 6 each and the background 2: 9 + 30 + 2 =
    // 41.
    ASSERT_EQ(out.size(), 41u);
    EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 9),
              lines({"TEXTSTYLE", "FontSize 12", "FontFamily FontSwiss", "FontShape ShapeItalic",
                     "FontWeight WeightBold", "FontULine True", "FontFace DejaVu Sans", "FontEncode 33",
                     "TextColour 16711680"}));
    EXPECT_EQ(std::vector<std::string>(out.begin() + 9, out.begin() + 15),
              lines({"BOXSTYLE", "PenKind DashDot", "PenColor 65280", "PenWidth 2", "PenCap CapRound",
                     "PenJoin JoinRound"}));
    // The last pen block starts at index 33, so its colour is at 35: 16 * 65536 + 32 * 256 + 64 =
    // 1056832.
    EXPECT_EQ(out[35], "PenColor 1056832");
    EXPECT_EQ(out[36], "PenWidth -1");
    EXPECT_EQ(out[40], "Colour 66051");
    EXPECT_EQ(readBack(out), everyStyle());
}

TEST(StyleFileRead, WrittenButUnreadAndNormalisedFields) {
    DrawStyles d = setDefaultStyles();
    // Butt caps and miter joins are written to the file, but the reader puts round ones in their
    // place.
    d.vertStyle = VertStyle{PenDescr{PenSolid, Colour{}, 1, CapButt, JoinMiter}};
    d.textStyle = TextStyle{FontDescr{10, FontDefault, ShapeNormal, WeightNormal, false, "A  B", 0}, Colour{}};
    FakeGui g(emptyFS(), d);
    const std::vector<std::string> out = saveStyles(g.cell);
    // The double space reaches the file unchanged. It is lost in reading, where the words of the
    // face are joined again with single spaces.
    EXPECT_EQ(out[6], "FontFace A  B");
    const DrawStyles back = readBack(out);
    EXPECT_EQ(back.vertStyle->vPen.cap, CapRound);
    EXPECT_EQ(back.vertStyle->vPen.join, JoinRound);
    EXPECT_EQ(back.textStyle->textFont.face, "A B");

    d.textStyle = TextStyle{FontDescr{}, Colour{}};
    FakeGui g2(emptyFS(), d);
    const std::vector<std::string> out2 = saveStyles(g2.cell);
    // The label keeps its trailing space when the face is empty, and reads back as an empty face.
    EXPECT_EQ(out2[6], "FontFace ");
    EXPECT_EQ(readBack(out2).textStyle->textFont.face, "");
}

TEST(StyleFileRead, SectionsInAnyOrderFirstOccurrenceCounts) {
    // VERTSTYLE and BACKGROUND each come twice. The first counts even when the later one says
    // "Nothing", so the pen stays and the colour is 255, not 1.
    const auto ls = lines({"BACKGROUND", "Colour 255", "VERTSTYLE", "PenKind DashLong", "PenColor 7", "PenWidth 3",
                           "TEXTSTYLE", "Nothing", "VERTSTYLE", "Nothing", "BACKGROUND", "Colour 1"});
    const DrawStyles d = readBack(ls);
    EXPECT_EQ(d.backgroundCol, (Colour{0, 0, 255}));
    ASSERT_TRUE(d.vertStyle);
    EXPECT_EQ(d.vertStyle->vPen, (PenDescr{DashLong, Colour{0, 0, 7}, 3, CapRound, JoinRound}));
    EXPECT_EQ(d.textStyle, Maybe<TextStyle>(defaultTextStyle()));
    // A pen block that is missing from the file leaves its style absent, whereas the text block
    // with "Nothing" above gives a present default.
    EXPECT_FALSE(d.boxStyle);
    EXPECT_FALSE(d.stylesChanged);
}

TEST(StyleFileRead, Cases) {
    // This is the background expected when the block is missing or its next line holds no readable
    // colour. "Nothing" followed by "Colour 255" also gives it, as the reader does not look past
    // the "Nothing".
    const Colour grey = colourFromInt(defaultFrameCol);
    struct Case {
        const char* what;
        std::vector<std::string> file;
        // Empty when the file should give no box style at all, which differs from a pen made of
        // defaults.
        Maybe<PenDescr> box;
        Colour bg;
    };
    auto pen = [](PenKind k, Colour c, std::int32_t w) { return Maybe<PenDescr>(PenDescr{k, c, w, CapRound, JoinRound}); };
    // The first non-blank line after BOXSTYLE decides: unless it is a PenKind line there is no
    // pen, even if one follows. After that each bad or missing field falls back alone, to
    // PenSolid, Colour{} or width 1. A width of 2147483648 is one too large and becomes 1, while
    // -2147483648 just fits. Colour -1 is accepted, and its low 24 bits give 255, 255, 255.
    const Case cases[] = {
        {"empty file", {}, {}, grey},
        {"BACKGROUND then Nothing", lines({"BACKGROUND", "Nothing", "Colour 255"}), {}, grey},
        {"BACKGROUND last", lines({"BACKGROUND"}), {}, grey},
        {"unknown pen kind", lines({"BOXSTYLE", "PenKind Dotty", "PenColor 1", "PenWidth 2"}), pen(PenSolid, Colour{0, 0, 1}, 2), grey},
        {"block head Nothing", lines({"BOXSTYLE", "Nothing", "PenKind DashDot"}), {}, grey},
        {"block head other", lines({"BOXSTYLE", "PenColor 1", "PenKind DashDot"}), {}, grey},
        {"keyword last", lines({"BOXSTYLE"}), {}, grey},
        {"blank lines before the head", lines({"BOXSTYLE", "", "   \t", "PenKind DashDot"}), pen(DashDot, Colour{}, 1), grey},
        {"missing fields take defaults, not the next block's",
         lines({"BOXSTYLE", "PenKind DashDot", "HORIZSTYLE", "PenKind PenSolid", "PenColor 5", "PenWidth 9"}),
         pen(DashDot, Colour{}, 1), grey},
        {"labels without values", lines({"BOXSTYLE", "PenKind", "PenColor", "PenWidth", "BACKGROUND", "Colour"}),
         pen(PenSolid, Colour{}, 1), grey},
        {"numbers that are not decimal integers in range",
         lines({"BOXSTYLE", "PenKind DashLong", "PenColor 0x10", "PenWidth 2147483648", "BACKGROUND", "Colour 1e3"}),
         pen(DashLong, Colour{}, 1), grey},
        {"signs and limits", lines({"BOXSTYLE", "PenKind DashLong", "PenColor -1", "PenWidth -2147483648"}),
         pen(DashLong, Colour{255, 255, 255}, -2147483647 - 1), grey},
        {"plus sign refused", lines({"BOXSTYLE", "PenKind DashLong", "PenWidth +2", "BACKGROUND", "Colour -"}),
         pen(DashLong, Colour{}, 1), grey},
        {"CRLF line ends", {"BOXSTYLE\r", "PenKind DashDotShort\r", "PenWidth 3\r", "BACKGROUND\r", "Colour 16\r"},
         pen(DashDotShort, Colour{}, 3), Colour{0, 0, 16}},
        {"extra words ignored", lines({"BOXSTYLE extra", "PenKind DashDot more", "PenWidth 4 5"}), pen(DashDot, Colour{}, 4), grey},
    };
    for (const Case& c : cases) {
        const DrawStyles d = readBack(c.file);
        Maybe<PenDescr> box;
        // Taking the pen out only when the style is there lets an absent style compare equal to an
        // empty expectation.
        if (d.boxStyle) box = d.boxStyle->boxPen;
        EXPECT_EQ(box, c.box) << c.what;
        EXPECT_EQ(d.backgroundCol, c.bg) << c.what;
    }
}

TEST(StyleFileRead, TextBlockCases) {
    // Each unreadable field falls back by itself, so ShapeSlant survives between a bad family and
    // a bad weight. The bare FontFace label is passed over for the next one, whose bytes are kept
    // even though they are not valid UTF-8. Colour 65535 is 255 * 256 + 255, so green and blue are
    // full.
    const DrawStyles bad = readBack(lines({"TEXTSTYLE", "FontSize ten", "FontFamily Fancy", "FontShape ShapeSlant",
                                           "FontWeight heavy", "FontULine yes", "FontFace", "FontFace  \xff\xfe  x ",
                                           "TextColour 65535"}));
    ASSERT_TRUE(bad.textStyle);
    EXPECT_EQ(bad.textStyle->textFont,
              (FontDescr{10, FontDefault, ShapeSlant, WeightNormal, false, "\xff\xfe x", 0}));
    EXPECT_EQ(bad.textStyle->textCol, (Colour{0, 255, 255}));

    // A head that is neither "Nothing" nor "FontSize" reads as "Nothing";
    // the colour is still read.
    const DrawStyles other = readBack(lines({"TEXTSTYLE", "FontFace X", "FontSize 20", "TextColour 1"}));
    EXPECT_EQ(other.textStyle, Maybe<TextStyle>(TextStyle{defaultFont(), Colour{0, 0, 1}}));

    const DrawStyles none = readBack(lines({"BOXSTYLE", "Nothing"}));
    // Without its keyword the text style stays absent; only a TEXTSTYLE line brings in the
    // default.
    EXPECT_FALSE(none.textStyle);
}

TEST(StyleFileRead, LinesOfTheText) {
    // The carriage return goes with the line end, and an empty line in the middle is kept. A final
    // newline does not start another line, and empty text gives no lines at all.
    EXPECT_EQ(styleFileLines("a\r\nb\n\nc"), lines({"a", "b", "", "c"}));
    EXPECT_EQ(styleFileLines("a\n"), lines({"a"}));
    EXPECT_EQ(styleFileLines(""), lines({}));
}

TEST(StyleFileRead, AMegabyteFile) {
    std::string text = "TEXTSTYLE\nFontSize 14\n";
    // One line of 1048576 characters and 20000 unknown lines stand between FontSize and FontFace.
    // The text block has to run on past them to the next keyword, with no limit on line length or
    // distance.
    text += std::string(1 << 20, 'x') + "\n";
    for (int i = 0; i < 20000; ++i) text += "filler line " + std::to_string(i) + "\n";
    text += "FontFace " + std::string(100000, 'F') + "\nBACKGROUND\nColour 7\n";
    const DrawStyles d = setFileStyles(styleFileLines(text));
    ASSERT_TRUE(d.textStyle);
    EXPECT_EQ(d.textStyle->textFont.size, 14);
    EXPECT_EQ(d.textStyle->textFont.face.size(), 100000u);
    EXPECT_EQ(d.backgroundCol, (Colour{0, 0, 7}));
}

struct StyleFiles : ::testing::Test {
    // Must stay declared before dir, which is initialised from its path; members are initialised
    // in the order of declaration.
    TempFolder tmp{"pel-stile"};
    const fs::path dir = tmp.path;
    // The data folder is the temporary one while the file space is /fs, so style paths and sound
    // paths cannot be mistaken for each other.
    FileState state() const { return FileState{dir.string(), FileSpace{"F", "/fs"}, {}}; }
};

TEST_F(StyleFiles, NoFileOrNoFolderGivesDefaults) {
    EXPECT_EQ(loadStyleFile(dir.string()), setDefaultStyles());
    EXPECT_EQ(loadStyleFile(""), setDefaultStyles());
    // A pipe in the file's place is never waited on.
    ASSERT_EQ(::mkfifo((dir / "_ACALAI.stile").c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until something opens it for writing, so a loader
    // that simply opened the path would hang here.
    EXPECT_EQ(loadStyleFile(dir.string()), setDefaultStyles());
}

TEST_F(StyleFiles, SaveWritesTheFileAndClearsTheFlag) {
    DrawStyles d = everyStyle();
    // The flag is raised by hand because everyStyle leaves it down; otherwise the check after the
    // save would prove nothing.
    d.stylesChanged = true;
    FakeGui g(state(), d);
    saveStyleState(g.cell);
    EXPECT_FALSE(getStyleStatus(g.cell));
    EXPECT_EQ(g.status->text, "");
    EXPECT_TRUE(g.sound->played.empty());
    const std::string text = readTestFile(dir / "_ACALAI.stile").value_or("");
    // As many newlines as lines means that the last line is ended too.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 41);
    EXPECT_EQ(loadStyleFile(dir.string()), everyStyle());
}

TEST_F(StyleFiles, FailedSaveKeepsTheFlagAndAlerts) {
    // A folder under the file's own name makes the save fail whatever the user's permissions are.
    fs::create_directory(dir / "_ACALAI.stile");
    // A failed save must leave the flag as it found it: still raised when there are changes to
    // keep, and not raised when there were none.
    for (bool flag : {true, false}) {
        DrawStyles d = setDefaultStyles();
        d.stylesChanged = flag;
        FakeGui g(state(), d);
        saveStyleState(g.cell);
        EXPECT_EQ(getStyleStatus(g.cell), flag);
        EXPECT_EQ(g.status->text, "Unable (Is a directory) to save style to " + (dir / "_ACALAI.stile").string());
        EXPECT_EQ(g.sound->played, std::vector<std::string>{"/fs/Lumvale-alert.wav"});
    }
    EXPECT_TRUE(fs::is_directory(dir / "_ACALAI.stile"));
    // The blocking folder is the only entry, so the failed save left no partial file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

TEST_F(StyleFiles, FailedSaveLeavesTheOldFile) {
    // The new text cannot be written in full (as on a full disk) while an
    // old file stands there.
    FakeGui g(state(), everyStyle());
    // The unnamed stream is destroyed at the end of the statement, so the old text is on disk
    // before the save begins.
    std::ofstream(dir / "_ACALAI.stile") << "TEXTSTYLE\nNothing\n";
    setStyleStatus(g.cell, true);
    {
        // The inner block keeps the limit to the save alone. At 64 bytes the write stops partway,
        // since the 41 lines need far more.
        test::WriteLimit limit(64);
        saveStyleState(g.cell);
    }
    EXPECT_TRUE(getStyleStatus(g.cell));
    // The old text survives whole, so the save must not empty or overwrite the file before the new
    // text is complete.
    EXPECT_EQ(readTestFile(dir / "_ACALAI.stile"), "TEXTSTYLE\nNothing\n");
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the message and leaves out the path, which changes with the folder.
    EXPECT_EQ(g.status->text.rfind("Unable (File too large) to save style to ", 0), 0u) << g.status->text;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

TEST_F(StyleFiles, NoDataFolderRefusesToSave) {
    FakeGui g(FileState{"", FileSpace{"F", "/fs"}, {}});
    setStyleStatus(g.cell, true);
    saveStyleState(g.cell);
    EXPECT_TRUE(getStyleStatus(g.cell));
    // With no data folder the save is refused, not tried in the current directory, and the message
    // names the bare file. The alert still sounds, because its path comes from the file space.
    EXPECT_EQ(g.status->text, "Unable (no data folder) to save style to _ACALAI.stile");
    EXPECT_EQ(g.sound->played, std::vector<std::string>{"/fs/Lumvale-alert.wav"});
}

}  // namespace
}  // namespace pel
