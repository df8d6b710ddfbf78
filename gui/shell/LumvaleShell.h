// The program's identity, the welcome text, the Options menu's toggles,
// saving the whole state, and shutdown.
//
// closeDown (File > Quit and the main frame's close box): the appearance
// question, the saves, then every window closed and the event loop ended.
// When a write failed, the failures are listed and the user is asked
// "Quit anyway?" (default No); No keeps the program running with every
// modification mark intact.
#pragma once

#include <string>

#include "gui/shell/LumvaleFilesScript.h"
#include "gui/state/LumvaleState.h"

namespace pel {

inline constexpr const char* progname = "Lumvale";
inline constexpr const char* version = "0.86a10(2010-08-23)";
std::string fullname();
// "built (<arch>-<os>-<compiler>-<version>)", from the compiler's macros.
std::string buildLine();
std::string aboutText();
// "Lumvale v0.86a10(2010-08-23) - <user>".
std::string mainTitleFor(const std::string& user);
// "Welcome, <user>, to <fullname>, <m1>, <m2>".
std::string welcomeText(const std::string& user, const std::string& m1, const std::string& m2);

void toggleAST(StateCell& c);
void toggleAPT(StateCell& c);

// Saves modified theories, the script when the stacks changed, and the
// unfinished proof; the failures, in the order attempted.
WriteFailures saveState(StateCell& c);
// Shutdown. True when the program is closing; false when the user chose to
// stay after a failed write.
bool closeDown(const WindowHandle& frame, StateCell& c);
// Whether closeDown has started closing the windows (the close box of the
// main frame then lets the frame go).
bool closingDown();
void resetClosingDown();

}  // namespace pel
