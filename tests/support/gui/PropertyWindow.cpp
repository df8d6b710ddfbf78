/*
 * Supplies the scripted dialogs and the silenced window in which the property checks run commands.
 * Keys go through quietly, which empties the recorded calls, diverts both C++ and C output while
 * the command runs, and then puts the streams back.
 */
#include "tests/support/gui/PropertyWindow.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <streambuf>

#include "gui/state/LumvaleStateAccess.h"

namespace pel::property {

std::optional<std::string> AnsweringDialogs::enterText(const TextRequest& r) {
    if (r.caption == "User Binding") {
        ++bindingAsks;
        return binding ? binding(r) : r.defaultText;
    }
    // find is used so that an unknown caption reads as a cancelled dialog and adds no entry to
    // texts.
    const auto it = texts.find(r.caption);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

std::optional<std::size_t> AnsweringDialogs::popupMenu(const MenuRequest& r) {
    if (menuItem >= r.items.size()) return std::nullopt;
    return menuItem;
}

// cell is declared last in the struct, so the fakes, dialogs and sound it takes are already built.
PropertyWindow::PropertyWindow()
    : cell(initialState(rootWS("tester"), emptyFS(), setDefaultStyles(), frame->handle(), top->handle(),
                        status->handle()),
           dialogs, sound) {
    setPrfFrm(cell, proofFrame->handle());
    setGWin(cell, goalPane->handle());
    setMWin(cell, matchPane->handle());
    setPrfSts(cell, proofStatus->handle());
    setAST(cell, false);  // a completed proof writes no file
    setAPT(cell, false);
}

namespace {

// Swallows what it is given.
class NullBuffer : public std::streambuf {
protected:
    // With no put area each character arrives here, and returning it reports success, so the
    // stream stays usable.
    int overflow(int c) override { return c; }
};

}  // namespace

// Calls may nest, as when a key is sent inside f: each call restores the streams it found. An
// inner call also clears the log again.
void PropertyWindow::quietly(const std::function<void()>& f) {
    log->clear();
    sound->played.clear();
    // The streams and the C library's (the pattern test's trace goes there).
    NullBuffer quiet;
    std::streambuf* const out = std::cout.rdbuf(&quiet);
    std::streambuf* const err = std::cerr.rdbuf(&quiet);
    // Text still buffered belongs to the real output and must leave before the descriptors are
    // switched.
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = ::dup(STDOUT_FILENO);
    const int savedErr = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    f();
    // Flushed while the descriptors still point at /dev/null; later, the command's buffered trace
    // would reach the real output.
    std::fflush(stdout);
    std::fflush(stderr);
    if (savedOut >= 0) ::dup2(savedOut, STDOUT_FILENO);
    if (savedErr >= 0) ::dup2(savedErr, STDERR_FILENO);
    for (const int fd : {null, savedOut, savedErr})
        if (fd >= 0) ::close(fd);
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
}

void PropertyWindow::key(const Key& k) {
    quietly([&] { handleKeys(cell, k); });
}

}  // namespace pel::property
