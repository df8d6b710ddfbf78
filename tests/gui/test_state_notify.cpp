// Status messages, sound cues and the text helpers.
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "support/TestFiles.h"
#include "test_state_fixture.h"

namespace pel {
namespace {

using testing::FakeGui;

TEST(TextHelpers, ReadNat) {
    struct Case {
        const char* text;
        std::int32_t want;
    };
    const Case cases[] = {
        {"12a", 12},         {" 12", 0},           {"007", 7},        {"", 0},
        {"-3", 0},           {"2147483647", 2147483647}, {"2147483648", 2147483647},
        {"999999999999", 2147483647}, {"99999999999999999999999999999999", 2147483647},
        {"\xd9\xa3", 0},  // an Arabic-Indic digit is not an ASCII digit
    };
    for (const Case& c : cases) EXPECT_EQ(readNat(c.text), c.want) << c.text;
}

TEST(TextHelpers, WhiteSpaceIsTheSpaceSeparatorsAndTheAsciiControls) {
    struct Case {
        const char* text;
        const char* tidied;
        const char* leadingDropped;
    };
    const Case cases[] = {
        {"  a  b \t", "a  b", "a  b \t"},
        {" \t\n\v\f\r", "", ""},
        {"\u00a0x\u00a0", "x", "x\u00a0"},              // no-break space
        {"\u2003\u3000x\u2009", "x", "x\u2009"},         // em space, ideographic space, thin space
        {"\u2028x\u2029", "\u2028x\u2029", "\u2028x\u2029"},  // line and paragraph separators stay
        {"\x01x", "\x01x", "\x01x"},                     // other controls stay
        {"\xa0x", "\xa0x", "\xa0x"},                     // a stray byte is not a no-break space
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tidy(c.text), c.tidied) << c.text;
        EXPECT_EQ(remLdWht(c.text), c.leadingDropped) << c.text;
    }
}

TEST(StatusMessages, NoteReplacesTheTextWithoutSound) {
    FakeGui g;
    note(getSts(g.cell), "hello");
    EXPECT_EQ(g.status->text, "hello");
    quiet(getSts(g.cell), "");
    EXPECT_EQ(g.status->text, "");
    EXPECT_TRUE(g.sound->played.empty());
}

TEST(StatusMessages, CuesPlayFromTheFileSpaceFolder) {
    FakeGui g(FileState{"/data", FileSpace{"F", "/work/fs"}, {}});
    scream(g.cell, getSts(g.cell), "e");
    alert(g.cell, getSts(g.cell), "w");
    cheer(g.cell, getSts(g.cell), "s");
    EXPECT_EQ(g.status->text, "s");
    EXPECT_EQ(g.sound->played, (std::vector<std::string>{"/work/fs/Lumvale-scream.wav", "/work/fs/Lumvale-alert.wav",
                                                         "/work/fs/Lumvale-cheer.wav"}));
    // The message comes first, then the sound.
    EXPECT_EQ(g.log->lines, (std::vector<std::string>{"status.text e", "status.text w", "status.text s"}));
}

TEST(StatusMessages, NoFileSpaceFolderPlaysNothing) {
    FakeGui g;  // emptyFS: the current file space has no directory
    alert(g.cell, getSts(g.cell), "refused");
    EXPECT_EQ(g.status->text, "refused");
    EXPECT_TRUE(g.sound->played.empty());
}

TEST(StatusMessages, MessageToAGoneFieldIsIgnored) {
    FakeGui g(FileState{"", FileSpace{"F", "/fs/"}, {}});
    g.status->markGone();
    alert(g.cell, getSts(g.cell), "x");
    EXPECT_EQ(g.status->text, "");
    EXPECT_EQ(g.sound->played, std::vector<std::string>{"/fs/Lumvale-alert.wav"});
}

// A file dialog with the change-directory option moves the process's
// current directory; cues keep coming from the file space's folder.
TEST(StatusMessages, CuesIgnoreTheCurrentDirectory) {
    namespace fs = std::filesystem;
    const TempFolder tmp("pel-cues");
    const fs::path space = tmp.path;
    const fs::path elsewhere = space / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path before = fs::current_path();
    FakeGui g(FileState{"", FileSpace{"F", space.string()}, {}});
    fs::current_path(elsewhere);
    alert(g.cell, getSts(g.cell), "x");
    fs::current_path(before);
    EXPECT_EQ(g.sound->played, std::vector<std::string>{(space / "Lumvale-alert.wav").string()});
}

TEST(StatusMessages, CueFilesAreShortWaveFiles) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(PELMORA_TEST_DATA_DIR).parent_path().parent_path() / "gui" / "sounds";
    for (std::string_view cue : {screamSound, alertSound, cheerSound}) {
        const fs::path p = dir / std::string(cue);
        ASSERT_TRUE(fs::exists(p)) << p;
        EXPECT_LT(fs::file_size(p), 64u * 1024u) << p;
    }
}

// The main window's word on the unfinished proof follows the proof: the
// line loses it once it no longer holds, and a line another message has
// replaced is left alone.
TEST(StatusMessages, TheProofNoteFollowsTheProof) {
    const Proof p{"T", "c", Pred::Pvar{"P"}, SideCond::SCtrue{}, Strategy{Strategy::NoStrategy{}}, false, "tester"};
    struct Case {
        std::string proofNote;
        bool proofAfter;  // a proof current when the note is followed
        std::string shown;
    };
    const Case cases[] = {
        {"no active proof", false, "Welcome, lead, no active proof"},
        {"no active proof", true, "Welcome, lead"},
        {"no active proof found", true, "Welcome, lead"},
        {"No active proof: bad", true, "Welcome, lead"},
        {"Active Proof Loaded", true, "Welcome, lead, Active Proof Loaded"},
        {"Active Proof Loaded", false, "Welcome, lead"},
        {"Active Proof Loaded, missing theories : A,B", false, "Welcome, lead"},
    };
    for (const Case& c : cases) {
        FakeGui g;
        noteWithProofState(g.cell, "Welcome, lead, " + c.proofNote, c.proofNote);
        if (c.proofAfter) setCurrprf(g.cell, p);
        followProofNote(g.cell);
        EXPECT_EQ(g.status->text, c.shown) << c.proofNote;
        // Said once: a later line with the same ending is not cut.
        note(g.status->handle(), "Welcome, lead, " + c.proofNote);
        followProofNote(g.cell);
        EXPECT_EQ(g.status->text, "Welcome, lead, " + c.proofNote);
    }
    FakeGui g;
    noteWithProofState(g.cell, "Welcome, lead, no active proof", "no active proof");
    note(g.status->handle(), "Theory load : no file selected");
    setCurrprf(g.cell, p);
    followProofNote(g.cell);
    EXPECT_EQ(g.status->text, "Theory load : no file selected");
}

}  // namespace
}  // namespace pel
