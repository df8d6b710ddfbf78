// The text-entry form with a scrollable read-only text area above the entry
// line, for messages too long for the plain text-entry dialog.
#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

namespace pel::wx {

class WxTextAreaDialog final : public wxDialog {
public:
    WxTextAreaDialog(wxWindow* parent, const wxString& caption, const wxString& message,
                     const wxString& area, const wxString& defaultText);

    wxString GetValue() const { return entry_->GetValue(); }
    wxTextCtrl* area() const { return area_; }
    wxTextCtrl* entry() const { return entry_; }

private:
    wxTextCtrl* area_;
    wxTextCtrl* entry_;
};

}  // namespace pel::wx
