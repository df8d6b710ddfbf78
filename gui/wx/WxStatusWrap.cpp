#include "gui/wx/WxStatusWrap.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/settings.h>

namespace pel::wx {

namespace {

// Between the bar's edge and the text, and what the size grip takes.
constexpr int kMargin = 4;
constexpr int kGrip = 20;

int widthOf(const wxDC& dc, const wxString& s) { return dc.GetTextExtent(s).x; }

// One line of the message (no line feed) broken to the width.
void wrapLine(const wxDC& dc, const wxString& line, int width, std::vector<wxString>& out) {
    wxString cur;
    auto flush = [&] {
        out.push_back(cur);
        cur.clear();
    };
    const wxArrayString words = wxSplit(line, ' ', '\0');
    for (size_t i = 0; i < words.size(); ++i) {
        wxString word = words[i];
        const wxString joined = cur.empty() ? word : cur + " " + word;
        if (widthOf(dc, joined) <= width || (cur.empty() && word.empty())) {
            cur = joined;
            continue;
        }
        if (!cur.empty()) flush();
        // A word too wide for a line of its own goes character by character.
        while (widthOf(dc, word) > width && word.length() > 1) {
            size_t n = 1;
            while (n < word.length() && widthOf(dc, word.Left(n + 1)) <= width) ++n;
            out.push_back(word.Left(n));
            word = word.Mid(n);
        }
        cur = word;
    }
    flush();
}

}  // namespace

std::vector<wxString> wrapStatusLines(const wxDC& dc, const wxString& text, int width) {
    std::vector<wxString> out;
    const int w = std::max(width, 1);
    for (const wxString& line : wxSplit(text, '\n', '\0')) wrapLine(dc, line, w, out);
    if (out.empty()) out.emplace_back();
    return out;
}

WxWrappingStatusBar::WxWrappingStatusBar(wxWindow* frame) : wxStatusBar(frame, wxID_ANY, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE) {
    SetFieldsCount(1);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { paint(); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        CallAfter([this] { fitHeight(); });
    });
}

void WxWrappingStatusBar::DoUpdateStatusText(int number) {
    wxStatusBar::DoUpdateStatusText(number);
    fitHeight();
    Refresh();
}

int WxWrappingStatusBar::wrapWidth() const { return GetClientSize().x - 2 * kMargin - kGrip; }

std::vector<wxString> WxWrappingStatusBar::shownLines() const {
    wxClientDC dc(const_cast<WxWrappingStatusBar*>(this));
    dc.SetFont(GetFont());
    return wrapStatusLines(dc, GetStatusText(0), wrapWidth());
}

void WxWrappingStatusBar::fitHeight() {
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    const int lines = static_cast<int>(shownLines().size());
    const int want = lines * dc.GetCharHeight() + 2 * kMargin;
    // The frame may settle on another height: asked once, not again.
    if (want == asked_) return;
    asked_ = want;
    // The width stays the frame's; the frame places the bar by its height.
    SetSize(wxDefaultCoord, wxDefaultCoord, GetSize().x, want, wxSIZE_USE_EXISTING);
    if (auto* frame = dynamic_cast<wxFrame*>(GetParent())) frame->SendSizeEvent();
}

void WxWrappingStatusBar::paint() {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    const int h = dc.GetCharHeight();
    int y = kMargin;
    for (const wxString& line : wrapStatusLines(dc, GetStatusText(0), wrapWidth())) {
        dc.DrawText(line, kMargin, y);
        y += h;
    }
}

}  // namespace pel::wx
