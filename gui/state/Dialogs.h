// The one dialog seam of the windows: every modal dialog and popup menu goes
// through a Dialogs object. The toolkit adapter shows native dialogs;
// ScriptedDialogs (tests/support/gui/DialogsFake.h) answers tests from a queue.
//
// Each kind takes a request record and gives the user's answer; a cancelled
// dialog gives an empty optional (or "no").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "gui/state/Handles.h"
#include "gui/state/LumvaleTypes.h"
#include "persist/Files.h"

namespace pel {

// The kinds, in the order the Dialogs members are declared.
enum class DialogKind { FileOpen, FileSave, DirChoose, TextEntry, YesNo, Info, Error, PopupMenu, FontChoose, ColourChoose };
const char* dialogKindName(DialogKind k);  // "FileOpen", ...

// File open and file save.
struct FileRequest {
    WindowHandle parent;
    std::string message;
    std::vector<FileFilter> filters;  // listed in this order
    std::string directory;            // where the dialog starts
    std::string name;                 // the file name shown first
    bool changeDir = false;           // the chosen file's folder becomes the current directory
    bool readOnly = false;            // open: read-only files may be chosen
    bool overwritePrompt = false;     // save: ask before replacing a file
};

// Directory chooser.
struct DirRequest {
    WindowHandle parent;
    std::string message;
    std::string directory;  // where the dialog starts
    bool newFolderButton = false;
};

// Text entry: caption, message and default answer. With area set, a
// scrollable read-only text area holding it stands above the entry line
// (for messages too long for the plain form).
struct TextRequest {
    WindowHandle parent;
    std::string caption;
    std::string message;
    std::string defaultText;
    std::optional<std::string> area;
};

// Yes/No confirmation.
struct YesNoRequest {
    WindowHandle parent;
    std::string caption;
    std::string message;
    bool defaultYes = false;
};

// Information and error boxes.
struct MessageRequest {
    WindowHandle parent;
    std::string caption;
    std::string message;
};

// Popup menu at a point of the parent window; the answer is the index of the
// chosen item, counted from 0. An empty item text stands for a separator.
struct MenuRequest {
    WindowHandle parent;
    Point at;
    std::string title;
    std::vector<std::string> items;
};

struct FontRequest {
    WindowHandle parent;
    FontDescr initial;
};

struct ColourRequest {
    WindowHandle parent;
    Colour initial;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen path; none when cancelled.
    virtual std::optional<std::string> openFile(const FileRequest& r) = 0;
    virtual std::optional<std::string> saveFile(const FileRequest& r) = 0;
    // The chosen directory; none when cancelled.
    virtual std::optional<std::string> chooseDir(const DirRequest& r) = 0;
    // The text entered; none when cancelled.
    virtual std::optional<std::string> enterText(const TextRequest& r) = 0;
    // True for yes.
    virtual bool askYesNo(const YesNoRequest& r) = 0;
    virtual void inform(const MessageRequest& r) = 0;
    virtual void showError(const MessageRequest& r) = 0;
    // The chosen item's index; none when dismissed.
    virtual std::optional<std::size_t> popupMenu(const MenuRequest& r) = 0;
    // The chosen font or colour; none when cancelled.
    virtual std::optional<FontDescr> chooseFont(const FontRequest& r) = 0;
    virtual std::optional<Colour> chooseColour(const ColourRequest& r) = 0;
};

}  // namespace pel
