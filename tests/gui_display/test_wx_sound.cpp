// Sound cues through the toolkit: a missing file and a real one both return
// promptly, the message stays in the status field, and no window (a log
// dialog) appears.
#include "DisplaySupport.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>

#include <filesystem>

#include "tests/support/TestFiles.h"
#include "tests/support/gui/DialogsFake.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/wx/WxHandles.h"
#include "gui/wx/WxSoundPlayer.h"

using namespace pel;
using namespace pel::display;

namespace {

std::size_t topLevelWindows() {
    pumpEvents();
    return wxTopLevelWindows.GetCount();
}

TEST(WxSound, CuesReturnPromptlyWithTheMessageAndNoDialog) {
    namespace fs = std::filesystem;
    const TempFolder tmp("pelmora-cues");
    const fs::path dir = tmp.path;
    fs::copy_file(fs::path(PELMORA_SOUNDS_DIR) / "Lumvale-alert.wav", dir / "Lumvale-alert.wav");

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "cues");
    wxStatusBar* bar = frame->CreateStatusBar(1);
    ASSERT_TRUE(showAndWait(*frame));
    StateCell cell(initialState(rootWS("tester"), emptyFS(), setDefaultStyles(), wx::windowHandle(frame),
                                wx::windowHandle(frame), wx::statusHandle(bar, 0)),
                   std::make_shared<ScriptedDialogs>(), std::make_shared<wx::WxSoundPlayer>());
    FileState files = emptyFS();
    files.currentFileSpace = FileSpace{"cues", dir.string()};
    setFileState(cell, files);

    const std::size_t windowsBefore = topLevelWindows();
    struct Case {
        const char* what;
        void (*cue)(const StateCell&, const StatusHandle&, const std::string&);
    };
    for (const Case& c : {Case{"real file (alert)", &alert}, Case{"missing file (scream)", &scream}}) {
        wxStopWatch watch;
        c.cue(cell, getSts(cell), c.what);
        EXPECT_LT(watch.Time(), 5000) << c.what;
        EXPECT_EQ(bar->GetStatusText(0), c.what);
        EXPECT_EQ(topLevelWindows(), windowsBefore) << c.what;
    }
    // Straight through the player: a path that does not exist, and a directory.
    wx::WxSoundPlayer player;
    player.playSync((dir / "absent.wav").string());
    player.playSync(dir.string());
    EXPECT_EQ(topLevelWindows(), windowsBefore);

    frame->Destroy();
    pumpEvents();
}

}  // namespace
