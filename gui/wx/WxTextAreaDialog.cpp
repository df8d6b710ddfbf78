/*
 * Builds a text-entry form as one column: the read-only area, an optional message, the entry line
 * and the buttons. The constructor does all the work, and the caller reads the entry's text
 * afterwards.
 */
#include "gui/wx/WxTextAreaDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace pel::wx {

WxTextAreaDialog::WxTextAreaDialog(wxWindow* parent, const wxString& caption, const wxString& message,
                                   const wxString& area, const wxString& defaultText)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    area_ = new wxTextCtrl(this, wxID_ANY, area, wxDefaultPosition, wxSize(520, 240),
                           wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
    // Proportion 1 gives this row the extra height on resizing; the others keep theirs.
    column->Add(area_, 1, wxEXPAND | wxALL, 8);
    if (!message.empty()) column->Add(new wxStaticText(this, wxID_ANY, message), 0, wxLEFT | wxRIGHT, 8);
    // Without wxTE_PROCESS_ENTER the control would send no wxEVT_TEXT_ENTER, and Enter would not
    // reach the handler.
    entry_ = new wxTextCtrl(this, wxID_ANY, defaultText, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    entry_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { EndModal(wxID_OK); });
    column->Add(entry_, 0, wxEXPAND | wxALL, 8);
    if (wxSizer* buttons = CreateSeparatedButtonSizer(wxOK | wxCANCEL)) {
        column->Add(buttons, 0, wxEXPAND | wxALL, 8);
    }
    SetSizerAndFit(column);
    entry_->SetFocus();
}

}  // namespace pel::wx
