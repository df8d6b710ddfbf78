// Recording fakes of the window handles, for tests without a display.
//
// Every call on a fake that is not gone appends one line to a shared
// CallLog ("<name>.refresh", "<name>.background 240,240,240",
// "<name>.text <message>", ...), so a test sees the order of calls across
// windows. markGone() makes a fake behave as a destroyed window: its calls
// do nothing (and log nothing) and its queries answer absent.
//
//     auto log = std::make_shared<CallLog>();
//     auto frame = FakeWindow::frame("main", log);
//     auto pane = FakeWindow::pane("top", log, frame->handle());
//     pane->handle().refresh();        // log->lines == {"top.refresh"}
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/state/Handles.h"

namespace pel {

class CallLog {
public:
    void add(std::string line) { lines.push_back(std::move(line)); }
    void clear() { lines.clear(); }
    std::vector<std::string> lines;
};

// "r,g,b", as the fakes log a colour.
std::string colourText(Colour c);

class FakeWindow : public Window, public std::enable_shared_from_this<FakeWindow> {
public:
    // A top-level frame: its own top frame.
    static std::shared_ptr<FakeWindow> frame(std::string name, std::shared_ptr<CallLog> log);
    // A pane inside the given window; its top frame is that window's.
    static std::shared_ptr<FakeWindow> pane(std::string name, std::shared_ptr<CallLog> log, WindowHandle parent);

    WindowHandle handle() { return WindowHandle(shared_from_this()); }
    void markGone() { gone_ = true; }

    bool present() const override { return !gone_; }
    void show() override;
    void hide() override;
    void raise() override;
    void close() override;
    void setTitle(const std::string& title) override;
    void focus() override;  // logs "<name>.focus"
    void refresh() override;
    void setBackground(Colour c) override;
    WindowHandle topFrame() const override;

    // What the window holds now.
    const std::string& name() const { return name_; }
    bool shown = false;
    std::string title;
    std::optional<Colour> background;
    int refreshes = 0;

    FakeWindow(std::string name, std::shared_ptr<CallLog> log, WindowHandle parent, bool isFrame);

private:
    void log(const std::string& what);
    std::string name_;
    std::shared_ptr<CallLog> log_;
    WindowHandle parent_;
    bool isFrame_;
    bool gone_ = false;
};

class FakeStatus : public StatusField, public std::enable_shared_from_this<FakeStatus> {
public:
    static std::shared_ptr<FakeStatus> make(std::string name, std::shared_ptr<CallLog> log);
    FakeStatus(std::string name, std::shared_ptr<CallLog> log) : name_(std::move(name)), log_(std::move(log)) {}

    StatusHandle handle() { return StatusHandle(shared_from_this()); }
    void markGone() { gone_ = true; }

    bool present() const override { return !gone_; }
    void setText(const std::string& t) override;
    std::string shownText() const override { return gone_ ? std::string() : text; }

    std::string text;

private:
    std::string name_;
    std::shared_ptr<CallLog> log_;
    bool gone_ = false;
};

}  // namespace pel
