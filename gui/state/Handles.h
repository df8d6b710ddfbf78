// Window handles: how the pure code reaches the toolkit's windows.
//
// A Window is a frame or a pane; a StatusField is one field of a window's
// status bar. The toolkit adapter implements both over weak references: once
// the window is gone (destroyed, or being destroyed) every call on it does
// nothing and its queries answer "absent". The state record keeps
// WindowHandle and StatusHandle values: shared, cheap to copy, and safe on
// an empty handle too (calls do nothing, queries answer absent).
//
//     WindowHandle w = getTop(cell);
//     w.setBackground(Colour{240, 240, 240});
//     w.refresh();
//     WindowHandle frame = w.topFrame();   // empty when w is gone
#pragma once

#include <memory>
#include <string>

#include "gui/state/LumvaleTypes.h"

namespace pel {

class WindowHandle;

// A frame or a pane of the toolkit.
class Window {
public:
    virtual ~Window() = default;
    // False once the window is gone.
    virtual bool present() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void raise() = 0;
    virtual void close() = 0;
    virtual void setTitle(const std::string& title) = 0;
    // Gives the window the keyboard focus.
    virtual void focus() = 0;
    // Asks for a repaint; a frame's refresh also repaints its child panes.
    virtual void refresh() = 0;
    // The toolkit background colour; repaints nothing by itself.
    virtual void setBackground(Colour c) = 0;
    // The nearest frame among this window and its parents (the window's
    // top-level parent); an empty handle when the window is gone.
    virtual WindowHandle topFrame() const = 0;
    // What identifies the window: two handle objects of one window give the
    // same identity (an adapter gives its toolkit window). Null once gone.
    virtual const void* identity() const { return present() ? this : nullptr; }
};

// One field of a status bar.
class StatusField {
public:
    virtual ~StatusField() = default;
    virtual bool present() const = 0;
    // Replaces the text the field shows.
    virtual void setText(const std::string& text) = 0;
    // The text it shows; empty once gone.
    virtual std::string shownText() const = 0;
};

class WindowHandle {
public:
    WindowHandle() = default;
    explicit WindowHandle(std::shared_ptr<Window> w) : p_(std::move(w)) {}

    bool present() const { return p_ && p_->present(); }
    void show() const { if (p_) p_->show(); }
    void hide() const { if (p_) p_->hide(); }
    void raise() const { if (p_) p_->raise(); }
    void close() const { if (p_) p_->close(); }
    void setTitle(const std::string& t) const { if (p_) p_->setTitle(t); }
    void focus() const { if (p_) p_->focus(); }
    void refresh() const { if (p_) p_->refresh(); }
    void setBackground(Colour c) const { if (p_) p_->setBackground(c); }
    WindowHandle topFrame() const { return p_ ? p_->topFrame() : WindowHandle{}; }

    // The implementation behind the handle (the adapter's own type, for
    // dialog parents); null for an empty handle.
    Window* get() const { return p_.get(); }
    bool empty() const { return !p_; }
    // The same handle object, or handles of the same live window.
    friend bool operator==(const WindowHandle& a, const WindowHandle& b) {
        if (a.p_ == b.p_) return true;
        if (!a.p_ || !b.p_) return false;
        const void* ia = a.p_->identity();
        return ia != nullptr && ia == b.p_->identity();
    }

private:
    std::shared_ptr<Window> p_;
};

class StatusHandle {
public:
    StatusHandle() = default;
    explicit StatusHandle(std::shared_ptr<StatusField> s) : p_(std::move(s)) {}

    bool present() const { return p_ && p_->present(); }
    void setText(const std::string& t) const { if (p_) p_->setText(t); }
    std::string shownText() const { return p_ ? p_->shownText() : std::string(); }

    StatusField* get() const { return p_.get(); }
    bool empty() const { return !p_; }
    friend bool operator==(const StatusHandle& a, const StatusHandle& b) { return a.p_ == b.p_; }

private:
    std::shared_ptr<StatusField> p_;
};

}  // namespace pel
