// The main window's status bar: one field whose message wraps at the
// field's width instead of being cut, the bar growing by a line for each
// line the message takes (the frame's contents above it give way).
//
//     auto* bar = new WxWrappingStatusBar(frame);
//     frame->SetStatusBar(bar);
//     bar->SetStatusText("a long message ...");   // wraps; GetStatusText
//                                                // still gives the message
#pragma once

#include <vector>

#include <wx/dc.h>
#include <wx/statusbr.h>

namespace pel::wx {

// The message's lines at most width wide in the dc's font: broken at
// blanks, a word wider than the width broken between characters; line
// feeds of the message kept. At least one line.
std::vector<wxString> wrapStatusLines(const wxDC& dc, const wxString& text, int width);

class WxWrappingStatusBar final : public wxStatusBar {
public:
    explicit WxWrappingStatusBar(wxWindow* frame);
    // The width the message wraps at: the field's, less its margins.
    int wrapWidth() const;
    // The lines the message is drawn in.
    std::vector<wxString> shownLines() const;

protected:
    // Every new text comes here: the bar takes the height it needs.
    void DoUpdateStatusText(int number) override;

private:
    void fitHeight();
    void paint();
    int asked_ = -1;  // the height last asked for
};

}  // namespace pel::wx
