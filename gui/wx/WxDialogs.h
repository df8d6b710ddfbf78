// The dialog seam over the toolkit's native dialogs.
#pragma once

#include "gui/state/Dialogs.h"

namespace pel::wx {

// Every kind is a modal native dialog parented on the request's window (none
// when that window is gone): wxFileDialog, wxDirDialog, wxTextEntryDialog (a
// small dialog of our own for the form with a scrollable text area),
// wxMessageDialog, a popup wxMenu, wxFontDialog and wxColourDialog.
class WxDialogs final : public Dialogs {
public:
    std::optional<std::string> openFile(const FileRequest& r) override;
    std::optional<std::string> saveFile(const FileRequest& r) override;
    std::optional<std::string> chooseDir(const DirRequest& r) override;
    std::optional<std::string> enterText(const TextRequest& r) override;
    bool askYesNo(const YesNoRequest& r) override;
    void inform(const MessageRequest& r) override;
    void showError(const MessageRequest& r) override;
    std::optional<std::size_t> popupMenu(const MenuRequest& r) override;
    std::optional<FontDescr> chooseFont(const FontRequest& r) override;
    std::optional<Colour> chooseColour(const ColourRequest& r) override;
};

// The wildcard text of a file dialog: "description|*.a;*.b" per filter, in order.
std::string fileWildcard(const std::vector<FileFilter>& filters);

}  // namespace pel::wx
