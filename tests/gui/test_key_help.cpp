// The key-help file, its list and its clicks.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "gui/proof/KeyHelp.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/render/RecordingCanvas.h"
#include "support/TestFiles.h"
#include "test_state_fixture.h"

namespace pel {
namespace {

using testing::FakeGui;
using Entries = std::vector<std::string>;

TEST(KeyHelpFile, EntriesAndSeparators) {
    struct Case {
        std::string text;
        Entries want;
    } cases[] = {
        {"a\nb\n-----\nc\n-----\nd\n", {"a\nb\n\n", "c\n\n", "d\n"}},
        {"a\n-----\n-----\nb", {"a\n\n", "\n", "b\n"}},             // an empty entry between two separators
        {"a\n-----\n", {"a\n\n"}},                                   // none after a final separator
        {"a\nb\n", {"a\nb\n"}},                                      // no separators at all
        {"a\r\n-----\r\nb\r\n", {"a\r\n-----\r\nb\r\n"}},            // CRLF: "-----\r" is no separator
        {"------\n-----\n\t\n-----\n------\n", {"------\n\n", "\t\n\n", "------\n"}},
        {"", {}},
    };
    // Lines enter an entry with their newline and a separator adds one more: "a\n-----\nb" would
    // give "a\n\n" and "b\n". That extra newline tells an entry followed by a separator from the
    // last one.
    for (const Case& c : cases) EXPECT_EQ(getKeyHelptext(c.text), c.want) << c.text;
    // A menu line is the entry's text up to its first newline. The empty entry "\n" still yields a
    // line, so positions in the list of lines and in the list of entries stay the same.
    EXPECT_EQ(getMenuLines({"a\nb\n\n", "\n", "------\n\n"}), (Entries{"a", "", "------"}));
    EXPECT_TRUE(isKeyHelpDivider("------\n\n"));
    EXPECT_TRUE(isKeyHelpDivider("\t\n\n"));
    EXPECT_FALSE(isKeyHelpDivider("------\n"));  // the last entry, no separator after it
}

// What getKeyHelp returns in place of entries, one list element per line: the path it tried, then
// the folder the file belongs in.
Entries missingLines(const std::string& path, const std::string& folder) {
    return {"Unable to open helpfile:", "   " + path, "Please copy it", "  from your installation material", "  to ",
            "   " + folder};
}

TEST(KeyHelpFile, MissingFileGivesSixLines) {
    const TempFolder tmp("keyhelp_missing");
    const std::string dir = tmp.path.string();
    EXPECT_EQ(getKeyHelp(dir), missingLines(dir + "/eochairAicearra.cabhrach", dir));
    // An empty data folder is a missing file, never one at the root.
    EXPECT_EQ(getKeyHelp(""), missingLines("eochairAicearra.cabhrach", ""));
    // A folder in the file's place reads as missing too.
    std::filesystem::create_directories(dir + "/eochairAicearra.cabhrach");
    // The size alone is compared; six is the number of elements in missingLines.
    EXPECT_EQ(getKeyHelp(dir).size(), 6u);
}

TEST(KeyHelpFile, ShippedFileDescribesTheKeys) {
    const std::optional<std::string> text =
        readTestFile(std::string(PELMORA_TEST_DATA_DIR) + "/../../gui/data/eochairAicearra.cabhrach");
    // Stops here when the file cannot be read, since the next line dereferences the optional.
    ASSERT_TRUE(text);
    const Entries entries = getKeyHelptext(*text);
    const Entries lines = getMenuLines(entries);
    for (const char* key : {"m :", "M :", "l :", "X :", "u :", "p :", "1 .. 9", "Down arrow", "T :", "i :"}) {
        bool found = false;
        // A search from position 0 backwards can match at the start alone, so the key must begin a
        // menu line and not merely occur in it.
        for (const std::string& l : lines) found = found || l.rfind(key, 0) == 0;
        EXPECT_TRUE(found) << key;
    }
}

// The data folder, made before the fake GUI that is given it.
struct KeyHelpFolder {
    TempFolder tmp{"keyhelp_gui"};
};

// Bases are constructed in the order listed, so tmp exists when folderState reads its path. As a
// member of KeyHelpGui it would be constructed after FakeGui, too late for that.
struct KeyHelpGui : KeyHelpFolder, FakeGui {
    KeyHelpGui() : FakeGui(folderState(tmp.path.string())) {}
    static FileState folderState(const std::string& dir) {
        FileState fs = emptyFS();
        fs.appUserDir = dir;
        return fs;
    }
    void writeFile(const std::string& text) { writeTestFile(tmp.path / "eochairAicearra.cabhrach", text); }
};

TEST(KeyHelpWindow, PaintStoresTheLineHeightAndListsFirstLines) {
    KeyHelpGui g;
    g.writeFile("one\nmore\n-----\ntwo\n-----\n------\n-----\nthree\n");
    RecordingCanvas cv;
    paintMenu(g.cell, cv, Rect{});
    EXPECT_EQ(getSCMenuLnHeight(g.cell), 15);
    // Row n, counted from 0, is drawn at y = 15 * (n + 1), and the second line "more" of the first
    // entry is left out.
    EXPECT_EQ(cv.draws(), (Entries{"text 9 15 one", "text 9 30 two", "text 9 45 ------", "text 9 60 three"}));
}

TEST(KeyHelpWindow, LineUnderTheMouse) {
    KeyHelpGui g;
    // Before any paint there is no line height: nothing, and the search ends.
    for (std::int32_t y : {-5, 0, 1, 100}) EXPECT_EQ(mouseOnWhichLine(g.cell, Point{5, y}), -1) << y;
    setSCMenuLnHeight(g.cell, 15);
    struct Case {
        std::int32_t y, want;
    } cases[] = {{-100, -1}, {0, -1}, {1, -1}, {15, -1}, {16, 0}, {30, 0}, {31, 1}, {45, 1}, {46, 2}};
    // With height 15 the row for these positive y is (y - 1) / 15 - 1 in whole numbers: 16 gives 1
    // - 1 = 0, 30 still 0, and 31 gives 2 - 1 = 1. Results below row 0 come back as -1.
    for (const Case& c : cases) EXPECT_EQ(mouseOnWhichLine(g.cell, Point{5, c.y}), c.want) << c.y;
}

TEST(KeyHelpWindow, ClicksShowEntriesButNotDividers) {
    KeyHelpGui g;
    g.writeFile("one\nmore\n-----\ntwo\n-----\n------\n-----\n\t\n-----\nlast\n");
    g.dialogs->acknowledgeMessages = true;
    // Nothing is painted in this test, so the height is set by hand; without it no click would
    // find a row.
    setSCMenuLnHeight(g.cell, 15);
    const WindowHandle frame = g.frame->handle();
    // (20 - 1) / 15 - 1 = 0, the first entry.
    showCurrentHelp(g.cell, frame, Point{5, 20});   // entry 0
    showCurrentHelp(g.cell, frame, Point{5, 40});   // entry 1
    showCurrentHelp(g.cell, frame, Point{5, 50});   // divider "------"
    showCurrentHelp(g.cell, frame, Point{5, 65});   // divider tab
    showCurrentHelp(g.cell, frame, Point{5, 5});    // above the first line
    // (200 - 1) / 15 - 1 = 12, beyond the five entries.
    showCurrentHelp(g.cell, frame, Point{5, 200});  // below the last line
    showCurrentHelp(g.cell, frame, Point{5, 80});   // last entry
    std::vector<std::string> shown;
    for (const DialogCall& call : g.dialogs->calls) {
        EXPECT_EQ(call.kind, DialogKind::Info);
        EXPECT_EQ(call.caption, "Help");
        shown.push_back(call.message);
    }
    // Seven clicks leave three dialogs. The whole entry is shown, including the extra newline that
    // its separator added.
    EXPECT_EQ(shown, (Entries{"one\nmore\n\n", "two\n\n", "last\n"}));
}

TEST(KeyHelpWindow, EditedFileIsReadAgain) {
    KeyHelpGui g;
    g.writeFile("old\n");
    g.dialogs->acknowledgeMessages = true;
    setSCMenuLnHeight(g.cell, 15);
    showCurrentHelp(g.cell, g.frame->handle(), Point{5, 20});
    // The height and the click stay the same, so a new message can come only from reading the file
    // again at the click.
    g.writeFile("new\n");
    showCurrentHelp(g.cell, g.frame->handle(), Point{5, 20});
    ASSERT_EQ(g.dialogs->calls.size(), 2u);
    EXPECT_EQ(g.dialogs->calls[0].message, "old\n");
    EXPECT_EQ(g.dialogs->calls[1].message, "new\n");
}

// No help file is set up: the key is written to the status text and nothing else is logged.
TEST(KeyHelpWindow, KeyInTheMatchesPanelIsOnlyNamed) {
    FakeGui g;
    showkey(g.cell, "m");
    EXPECT_EQ(g.log->lines, (Entries{"status.text Hit key : m"}));
}

}  // namespace
}  // namespace pel
