// The key-help window of the proof window: a list of the first lines of the
// entries of the key-help file (in the data folder); a click on a line shows
// the whole entry in a "Help" box. The file is read anew at every paint and
// every click.
//
// File format: plain lines; a line of exactly "-----" ends an entry. An
// entry's text is its lines, each with a line feed, plus one more line feed
// when a separator ended it. Entries reading "------\n\n" or "\t\n\n" are
// dividers: listed, but they open nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/render/Canvas.h"
#include "gui/state/Dialogs.h"
#include "gui/state/LumvaleState.h"

namespace pel {

// The key-help file of a data folder; an empty folder has none.
std::string keyHelpPath(std::string_view dataFolder);

// The entries of a key-help text, in order.
std::vector<std::string> getKeyHelptext(std::string_view text);
// The entry starting at pos; pos moves past it.
std::string getHelpLines(std::string_view text, std::size_t& pos);

// The entries of the data folder's key-help file. A file that cannot be
// read (or an empty data folder) gives six one-line entries telling the
// user to copy it there.
std::vector<std::string> getKeyHelp(std::string_view dataFolder);
// The first line of each entry (empty for an empty entry).
std::vector<std::string> getMenuLines(const std::vector<std::string>& entries);
// "------\n\n" and "\t\n\n".
bool isKeyHelpDivider(std::string_view entry);

// The paint handler of the list: stores the line height in the state, then
// paints the menu lines in the canvas's current font.
void paintMenu(StateCell& c, Canvas& cv, Rect view);
// The entry number of the line under p: k for lh*(k+1) < y <= lh*(k+2);
// -1 for the first band, for y <= 0 and before any paint (no line height).
std::int32_t mouseOnWhichLine(const StateCell& c, Point p);
// Shows entry n of the data folder's file in an information box captioned
// "Help" over parent; nothing for a negative or too large number or a
// divider.
void displayKeyHelp(Dialogs& dialogs, const WindowHandle& parent, std::string_view dataFolder, std::int32_t n);
// The click handler of the list.
void showCurrentHelp(StateCell& c, const WindowHandle& keyHelpFrame, Point p);

// The Matches panel's key handler: "Hit key : " + the key's name in the
// proof status field, without a cue.
void showkey(StateCell& c, const std::string& keyName);

}  // namespace pel
