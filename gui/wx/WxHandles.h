// Window handles over toolkit windows.
//
// Each adapter holds a wxWeakRef to its window. A window that is gone (the
// reference cleared by its destruction) or that reports IsBeingDeleted()
// (Destroy() called, deletion pending) counts as gone: every call on it does
// nothing and its queries answer "absent".
#pragma once

#include <wx/statusbr.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "gui/state/Handles.h"

namespace pel::wx {

class WxWindow final : public Window {
public:
    explicit WxWindow(wxWindow* w) : window_(w) {}

    bool present() const override;
    void show() override;
    void hide() override;
    void raise() override;
    void close() override;
    void setTitle(const std::string& title) override;
    void focus() override;
    void refresh() override;
    void setBackground(Colour c) override;
    WindowHandle topFrame() const override;
    // The toolkit window itself, so two handles of one window compare equal.
    const void* identity() const override { return window(); }

    // The window while it is present; null once it is gone.
    wxWindow* window() const;

private:
    wxWeakRef<wxWindow> window_;
};

class WxStatusField final : public StatusField {
public:
    WxStatusField(wxStatusBar* bar, int field) : bar_(bar), field_(field) {}

    bool present() const override;
    void setText(const std::string& text) override;
    std::string shownText() const override;

private:
    wxWeakRef<wxStatusBar> bar_;
    int field_;
};

// Handles for the state record; a null window gives an empty handle.
WindowHandle windowHandle(wxWindow* w);
StatusHandle statusHandle(wxStatusBar* bar, int field);

// The toolkit window behind a handle, for parenting dialogs: null for an
// empty handle, a handle not made here, or a window that is gone.
wxWindow* toolkitWindow(const WindowHandle& h);

// True while the window exists and is not being deleted.
bool alive(const wxWindow* w);

}  // namespace pel::wx
