/*
 * Stands in for windows and status fields by changing plain members and writing lines to a log
 * that several fakes can share. The calls test gone_ first, so after markGone neither the members
 * nor the log change. topFrame climbs the parent handles until it reaches a frame.
 */
#include "tests/support/gui/HandlesFake.h"

namespace pel {

std::string colourText(Colour c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

std::shared_ptr<FakeWindow> FakeWindow::frame(std::string name, std::shared_ptr<CallLog> log) {
    return std::make_shared<FakeWindow>(std::move(name), std::move(log), WindowHandle{}, true);
}

std::shared_ptr<FakeWindow> FakeWindow::pane(std::string name, std::shared_ptr<CallLog> log, WindowHandle parent) {
    return std::make_shared<FakeWindow>(std::move(name), std::move(log), std::move(parent), false);
}

FakeWindow::FakeWindow(std::string name, std::shared_ptr<CallLog> log, WindowHandle parent, bool isFrame)
    : name_(std::move(name)), log_(std::move(log)), parent_(std::move(parent)), isFrame_(isFrame) {}

// A null log is allowed: the state still changes and nothing is written.
void FakeWindow::log(const std::string& what) {
    if (log_) log_->add(name_ + "." + what);
}

void FakeWindow::show() {
    if (gone_) return;
    shown = true;
    log("show");
}

void FakeWindow::hide() {
    if (gone_) return;
    shown = false;
    log("hide");
}

void FakeWindow::raise() {
    if (gone_) return;
    log("raise");
}

// Logs the request alone; shown and gone_ stay as they are, so a test that wants the window
// destroyed calls markGone itself.
void FakeWindow::close() {
    if (gone_) return;
    log("close");
}

void FakeWindow::setTitle(const std::string& t) {
    if (gone_) return;
    title = t;
    log("title " + t);
}

void FakeWindow::focus() {
    if (gone_) return;
    log("focus");
}

void FakeWindow::refresh() {
    if (gone_) return;
    ++refreshes;
    log("refresh");
}

void FakeWindow::setBackground(Colour c) {
    if (gone_) return;
    background = c;
    log("background " + colourText(c));
}

WindowHandle FakeWindow::topFrame() const {
    if (gone_) return {};
    // In a const method shared_from_this gives a pointer to const, hence the cast. The fake must
    // be owned by a shared_ptr, as frame and pane make it.
    if (isFrame_) return WindowHandle(std::const_pointer_cast<FakeWindow>(shared_from_this()));
    return parent_.topFrame();
}

std::shared_ptr<FakeStatus> FakeStatus::make(std::string name, std::shared_ptr<CallLog> log) {
    return std::make_shared<FakeStatus>(std::move(name), std::move(log));
}

void FakeStatus::setText(const std::string& t) {
    if (gone_) return;
    text = t;
    if (log_) log_->add(name_ + ".text " + t);
}

}  // namespace pel
