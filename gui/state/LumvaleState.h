// The application state: one record value, held in the one state cell made
// at start-up and handed to every window builder and event handler.
//
// Records have their fields in a fixed order. Window and status handles and
// image cells are shared by copies; the theory stacks are shared immutable
// lists; so copying a record is cheap. Every reader takes the record out of
// the cell, every writer puts a whole new record back
// (gui/state/LumvaleStateAccess.h).
//
//     StateCell cell(initialState, dialogs, soundPlayer);
//     TheoryStack m = getMstk(cell);
//     setMstk(cell, m);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/List.h"
#include "core/Tables.h"
#include "engine/MatchTypes.h"
#include "gui/state/Dialogs.h"
#include "gui/state/Handles.h"
#include "gui/state/LumvaleStateCells.h"
#include "gui/state/LumvaleTypes.h"
#include "gui/state/ProofWindowMemo.h"
#include "gui/state/Sound.h"
#include "latex/LaTeXLayout.h"
#include "theories/Printing.h"
#include "theories/ProofTypes.h"
#include "theories/Theories.h"

namespace pel {

// The two theory stacks, top first, and whether their make-up changed
// since the start-up script was last written.
struct TheorySpace {
    TheoryStack mainStack;
    TheoryStack reserveStack;
    bool stkModified = false;
};

struct Workspace {
    std::string username;
    TheorySpace theories;
    std::optional<Proof> currProof;  // present exactly while a proof is active
    List<RankedMatch> matches;       // in the order the Matches panel lists them
};

struct LexicalData {
    LaTeXLayout latex;
};

class StateCell;

// One open theory window.
struct TW {
    TW() = default;
    TW(WindowHandle frame, StatusHandle sts, Trie<WindowHandle> tabs, std::function<void(StateCell&)> redraw = {})
        : twFrame(std::move(frame)), twSts(std::move(sts)), twTabs(std::move(tabs)), twRedraw(std::move(redraw)) {}

    WindowHandle twFrame;
    StatusHandle twSts;
    Trie<WindowHandle> twTabs;  // tab pages by tab label
    // Rebuilds the picture of every page (its named image cell) from the
    // theory as the stacks hold it now; empty for a record without pages.
    std::function<void(StateCell&)> twRedraw;
};

// A main-window message that ends with the unfinished-proof message
// (", no active proof", ", Active Proof Loaded", ...): the line as written
// and that message.
struct ProofNote {
    std::string line;
    std::string proofNote;
};

struct ProofGUI {
    WindowHandle proofFrame;
    StatusHandle proofStatus;
    WindowHandle goalWindow;
    WindowHandle matchWindow;
    ImageCell goalID;
    ImagesCell matchIDs;
    bool autoSaveThm = true;
    bool autoPromoteThm = true;
    Verbosity verbosity;
    std::shared_ptr<ProofWindowMemo> memo;  // shared by copies (gui/state/ProofWindowMemo.h)
};

struct GUIState {
    WindowHandle guiTop;              // the main "Theories" pane
    StatusHandle topStatus;           // the main status field
    ProofNote topProofNote;           // what the main status field says of the proof
    ImageCell topID;                  // the main pane's picture
    Trie<TW> theoryFrames;            // open theory windows by theory name
    Trie<ImageCell> namedImages;      // theory-window tab pictures by name
    ProofGUI proofGUI;
    std::int32_t shortcutMenuLineHeight = 0;
    WindowHandle frame1;              // the main frame
    DrawStyles drawStyles;
};

// A file space: (name, directory).
struct FileSpace {
    std::string name;
    std::string dir;
    friend bool operator==(const FileSpace&, const FileSpace&) = default;
};

struct FileState {
    std::string appUserDir;
    FileSpace currentFileSpace;
    List<FileSpace> previousFileSpaces;  // most recent first
    friend bool operator==(const FileState&, const FileState&) = default;
};

struct LumvaleState {
    Workspace workspace;
    LexicalData lexical;
    GUIState guistate;
    FileState filestate;
};

// ---- Constants ---------------------------------------------------------------------------

// Main stack [rootTheory], empty Reserve stack, not modified.
TheorySpace rootTS();
// (u, rootTS, no proof, no matches).
Workspace rootWS(const std::string& u);
// The default LaTeX layout.
LexicalData defaultLD();
// No data folder, current file space ("<none>", ""), no previous ones.
FileState emptyFS();

// name + " -- " + directory.
std::string showFS(const FileSpace& fs);
// The same directory (exact text); names play no part.
bool fileSpaceEq(const FileSpace& a, const FileSpace& b);
// "AppUserData  =  <dir>\nCurrent FileSpace =  <showFS>\nPrevious FileSpaces:\n\n"
// then "  <showFS>\n" per previous file space.
std::string showFileState(const FileState& fs);

// The record built at start-up around the main window's handles: the given
// workspace, file state and styles; defaultLD; new image cells holding
// nullID (the match list's cell [nullID]); no theory windows or named
// images; the main frame, status field and pane standing in for the proof
// window's frame, status field and panels until it is built; auto-save and
// auto-promotion on; verbosity succinct; a new, empty proof window memo.
LumvaleState initialState(Workspace ws, FileState fs, DrawStyles styles, WindowHandle frame, WindowHandle top,
                          StatusHandle status);

// ---- The state cell -------------------------------------------------------------------------

// The one cell holding the state record, with the services every handler
// reaches through it: the dialog seam and the sound player. Made once at
// start-up; touched only on the GUI thread.
class StateCell {
public:
    // dialogs must be given; a null sound player plays nothing.
    StateCell(LumvaleState s, std::shared_ptr<Dialogs> dialogs, std::shared_ptr<SoundPlayer> sound);
    StateCell(const StateCell&) = delete;
    StateCell& operator=(const StateCell&) = delete;

    // A copy of the record.
    LumvaleState read() const { return state_; }
    // The record, for readers that take one part of it.
    const LumvaleState& peek() const { return state_; }
    void write(LumvaleState s) { state_ = std::move(s); }

    Dialogs& dialogs() const { return *dialogs_; }
    // Plays a cue file of the current file space's folder, synchronously;
    // nothing when that folder is empty.
    void playCue(std::string_view cue) const;

private:
    LumvaleState state_;
    std::shared_ptr<Dialogs> dialogs_;
    std::shared_ptr<SoundPlayer> sound_;
};

}  // namespace pel
