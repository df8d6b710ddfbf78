/*
 * Carries out the program's dialog requests with modal toolkit dialogs. Each method turns the
 * request's texts and parent handle into toolkit values, blocks until the user answers, and
 * converts the answer back. Where a method returns an optional, nullopt means that the user gave
 * no usable answer, so callers can tell a cancelled dialog from an empty entry. The dialogs are
 * local objects, so their results must be read before the method returns.
 */
#include "gui/wx/WxDialogs.h"

#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "gui/wx/WxConvert.h"
#include "gui/wx/WxHandles.h"
#include "gui/wx/WxText.h"
#include "gui/wx/WxTextAreaDialog.h"

namespace pel::wx {

// The bar separates descriptions from patterns as well as filter from filter, and the semicolon
// separates patterns within a filter. Filters "A" with *.a and *.b, then "All" with *, give
// "A|*.a;*.b|All|*". No filters give an empty string.
std::string fileWildcard(const std::vector<FileFilter>& filters) {
    std::string out;
    for (const FileFilter& f : filters) {
        if (!out.empty()) out += '|';
        out += f.description;
        out += '|';
        bool first = true;
        for (const std::string& p : f.patterns) {
            if (!first) out += ';';
            out += p;
            first = false;
        }
    }
    return out;
}

namespace {

// The shared path of openFile and saveFile, which differ only in the style bits they pass in.
std::optional<std::string> showFileDialog(const FileRequest& r, long style) {
    if (r.changeDir) style |= wxFD_CHANGE_DIR;
    wxFileDialog dialog(toolkitWindow(r.parent), toWx(r.message), toWx(r.directory), toWx(r.name),
                        toWx(fileWildcard(r.filters)), style);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return fromWx(dialog.GetPath());
}

}  // namespace

std::optional<std::string> WxDialogs::openFile(const FileRequest& r) {
    // The toolkit has no read-only choice; an opened file must exist.
    return showFileDialog(r, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

std::optional<std::string> WxDialogs::saveFile(const FileRequest& r) {
    long style = wxFD_SAVE;
    // With this flag the toolkit itself asks before an existing file is accepted, so the caller
    // gets a path only after the user has agreed.
    if (r.overwritePrompt) style |= wxFD_OVERWRITE_PROMPT;
    return showFileDialog(r, style);
}

std::optional<std::string> WxDialogs::chooseDir(const DirRequest& r) {
    long style = wxDD_DEFAULT_STYLE;
    // This style limits the choice to existing folders and so takes away the button for creating
    // one.
    if (!r.newFolderButton) style |= wxDD_DIR_MUST_EXIST;
    wxDirDialog dialog(toolkitWindow(r.parent), toWx(r.message), toWx(r.directory), style);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return fromWx(dialog.GetPath());
}

std::optional<std::string> WxDialogs::enterText(const TextRequest& r) {
    wxWindow* parent = toolkitWindow(r.parent);
    if (r.area) {
        // Our own dialog takes the caption before the message; wxTextEntryDialog below takes them
        // the other way round.
        WxTextAreaDialog dialog(parent, toWx(r.caption), toWx(r.message), toWx(*r.area), toWx(r.defaultText));
        if (dialog.ShowModal() != wxID_OK) return std::nullopt;
        return fromWx(dialog.GetValue());
    }
    wxTextEntryDialog dialog(parent, toWx(r.message), toWx(r.caption), toWx(r.defaultText));
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return fromWx(dialog.GetValue());
}

bool WxDialogs::askYesNo(const YesNoRequest& r) {
    wxMessageDialog dialog(toolkitWindow(r.parent), toWx(r.message), toWx(r.caption),
                           wxYES_NO | wxICON_QUESTION | (r.defaultYes ? wxYES_DEFAULT : wxNO_DEFAULT));
    // Any result other than Yes counts as no.
    return dialog.ShowModal() == wxID_YES;
}

void WxDialogs::inform(const MessageRequest& r) {
    wxMessageDialog dialog(toolkitWindow(r.parent), toWx(r.message), toWx(r.caption), wxOK | wxICON_INFORMATION);
    dialog.ShowModal();
}

void WxDialogs::showError(const MessageRequest& r) {
    wxMessageDialog dialog(toolkitWindow(r.parent), toWx(r.message), toWx(r.caption), wxOK | wxICON_ERROR);
    dialog.ShowModal();
}

std::optional<std::size_t> WxDialogs::popupMenu(const MenuRequest& r) {
    wxWindow* parent = toolkitWindow(r.parent);
    // The menu is popped up by the parent window, so unlike the other dialogs it cannot do without
    // one.
    if (parent == nullptr || r.items.empty()) return std::nullopt;
    // Starting above wxID_HIGHEST keeps the item ids clear of the toolkit's stock ids.
    constexpr int kFirstId = wxID_HIGHEST + 1;
    wxMenu menu(toWx(r.title));
    // The id carries the item's index, and separators use up an index too. For "Open", "" and
    // "Close" the ids are kFirstId and kFirstId + 2, so choosing "Close" returns 2, its place in
    // r.items.
    for (std::size_t i = 0; i < r.items.size(); ++i) {
        if (r.items[i].empty()) {
            menu.AppendSeparator();  // an empty label stands for a separator
        } else {
            menu.Append(kFirstId + static_cast<int>(i), toWx(r.items[i]));
        }
    }
    const int chosen = parent->GetPopupMenuSelectionFromUser(menu, wxPoint(r.at.x, r.at.y));
    // A menu dismissed without a choice gives an id outside this range.
    if (chosen < kFirstId || chosen >= kFirstId + static_cast<int>(r.items.size())) return std::nullopt;
    return static_cast<std::size_t>(chosen - kFirstId);
}

std::optional<FontDescr> WxDialogs::chooseFont(const FontRequest& r) {
    wxFontData data;
    data.SetInitialFont(toWxFont(r.initial));
    wxFontDialog dialog(toolkitWindow(r.parent), data);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    // Must come before the conversion: fromWxFont reads an invalid font as the default font, which
    // would look like a choice by the user.
    if (!chosen.IsOk()) return std::nullopt;
    return fromWxFont(chosen);
}

std::optional<Colour> WxDialogs::chooseColour(const ColourRequest& r) {
    wxColourData data;
    data.SetColour(toWxColour(r.initial));
    wxColourDialog dialog(toolkitWindow(r.parent), &data);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const wxColour chosen = dialog.GetColourData().GetColour();
    // Likewise, fromWxColour would turn an invalid colour into black.
    if (!chosen.IsOk()) return std::nullopt;
    return fromWxColour(chosen);
}

}  // namespace pel::wx
