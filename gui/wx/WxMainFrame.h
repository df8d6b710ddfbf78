// The main window and the program's start-up over the toolkit.
//
// lumvale_gui runs the start-up in its fixed order: user and data folder,
// the main frame, the file space (its dialogs over the still empty frame),
// the start-up lines, the script and the unfinished proof, the pane and the
// status field, the styles, the state cell, the proof window, the pane's
// handlers, the menus (File, Options, Help, Maintenance, Appearance, shown
// File, Options, Help, Appearance, Maintenance), then the frame is shown.
// The close box runs the same shutdown as File > Quit.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gui/state/Dialogs.h"
#include "gui/state/LumvaleState.h"
#include "gui/state/Sound.h"

class wxFrame;
class wxScrolledWindow;

namespace pel::wx {

// What the platform says about the user's folders.
struct PlatformPaths {
    std::optional<std::string> home;
    std::string homeError;
    std::optional<std::string> dataDir;
    std::string dataError;
};
// The home folder (wxGetHomeDir) and the per-user data folder of the
// application name already set (GetUserDataDir: $HOME/.Pelmora).
PlatformPaths platformPaths();

// The running shell: the state cell every handler shares, and the frame.
struct Shell {
    std::shared_ptr<StateCell> cell;
    wxFrame* frame = nullptr;
    wxScrolledWindow* pane = nullptr;
};

// The start-up. None when the user cancelled the choice of a file space:
// the caller then stops the program.
std::optional<Shell> lumvale_gui(const PlatformPaths& paths, std::shared_ptr<Dialogs> dialogs,
                                 std::shared_ptr<SoundPlayer> sound);

// Installs the toolkit side of the shell's hooks (theory and proof windows,
// the font viewer, the parse display, the end of the program).
void installToolkitHooks();

// Closes every top-level window still open and ends the event loop.
void endProgram();

}  // namespace pel::wx
