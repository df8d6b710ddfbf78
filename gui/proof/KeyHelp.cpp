/*
 * Splits the key-help text into entries, paints their first lines as a list and turns a click on
 * that list into a box with the full entry. paintMenu and displayKeyHelp both go through
 * getKeyHelp, so list positions and entry numbers agree as long as the file stays the same.
 * paintMenu also leaves the line height in the state cell, where mouseOnWhichLine needs it, so a
 * click finds no line until a paint has run.
 */
#include "gui/proof/KeyHelp.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/render/RenderText.h"
#include "persist/Files.h"

namespace pel {

std::string keyHelpPath(std::string_view dataFolder) {
    const std::string name = std::string(eochairAicearra) + std::string(cabhrach);
    if (dataFolder.empty()) return name;
    return std::string(dataFolder) + "/" + name;
}

// Takes lines from pos up to and including the next separator. For "a\n-----\nb" the first call
// returns "a\n\n" and the second "b\n", the missing last line feed being added. Only exactly five
// hyphens separate: a line of six stays text, and followed by a separator it yields the divider
// "------\n\n".
std::string getHelpLines(std::string_view text, std::size_t& pos) {
    std::string entry;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        const std::string_view line = text.substr(pos, end - pos);
        // On a last line without a line feed, nl + 1 would wrap round to 0 and the text would be
        // read again from its start.
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (line == "-----") {
            entry += "\n";
            return entry;
        }
        entry.append(line);
        entry += "\n";
    }
    return entry;
}

std::vector<std::string> getKeyHelptext(std::string_view text) {
    std::vector<std::string> out;
    // Each call moves pos forward while text remains, which is what ends this loop. An empty text
    // gives no entries.
    std::size_t pos = 0;
    while (pos < text.size()) out.push_back(getHelpLines(text, pos));
    return out;
}

namespace {

std::optional<std::string> readKeyHelpFile(std::string_view dataFolder) {
    if (dataFolder.empty()) return std::nullopt;  // never the filesystem root
    const std::string path = keyHelpPath(dataFolder);
    std::error_code ec;
    // The error_code overload returns false instead of throwing when the path is missing or cannot
    // be examined.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

std::vector<std::string> getKeyHelp(std::string_view dataFolder) {
    if (const std::optional<std::string> text = readKeyHelpFile(dataFolder)) return getKeyHelptext(*text);
    return {"Unable to open helpfile:",
            "   " + keyHelpPath(dataFolder),
            "Please copy it",
            "  from your installation material",
            "  to ",
            "   " + std::string(dataFolder)};
}

std::vector<std::string> getMenuLines(const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    out.reserve(entries.size());
    // Without a line feed, find gives npos and substr keeps the whole entry, as happens with the
    // fallback lines of getKeyHelp.
    for (const std::string& e : entries) out.push_back(e.substr(0, e.find('\n')));
    return out;
}

bool isKeyHelpDivider(std::string_view entry) { return entry == "------\n\n" || entry == "\t\n\n"; }

void paintMenu(StateCell& c, Canvas& cv, Rect view) {
    const TextExtent m = cv.textExtent("m");
    // Summed in 64 bits so that large font metrics cannot overflow, then clamped before the value
    // is narrowed for the state.
    const std::int64_t lh = std::int64_t{m.height} + m.descent + m.leading;
    setSCMenuLnHeight(c, static_cast<std::int32_t>(std::clamp<std::int64_t>(lh, 0, INT32_MAX)));
    paintLines(getMenuLines(getKeyHelp(getAppUser(c))), cv, view);
}

std::int32_t mouseOnWhichLine(const StateCell& c, Point p) {
    const std::int64_t lh = getSCMenuLnHeight(c);
    if (lh <= 0 || p.y <= 0) return -1;  // no band holds such a point
    // With lh = 10, y = 10 falls in band 0 and gives -1, y = 11 gives entry 0, and y = 30 is still
    // band 2, entry 1. Taking 1 from y puts a band's bottom edge inside that band.
    const std::int64_t band = (std::int64_t{p.y} - 1) / lh;  // lh*band < y <= lh*(band+1)
    return static_cast<std::int32_t>(band - 1);
}

void displayKeyHelp(Dialogs& dialogs, const WindowHandle& parent, std::string_view dataFolder, std::int32_t n) {
    if (n < 0) return;
    const std::vector<std::string> entries = getKeyHelp(dataFolder);
    // The file may have become shorter since the list was painted, so n is checked against the
    // entries just read.
    if (static_cast<std::size_t>(n) >= entries.size()) return;
    const std::string& entry = entries[static_cast<std::size_t>(n)];
    if (isKeyHelpDivider(entry)) return;
    dialogs.inform(MessageRequest{parent, "Help", entry});
}

void showCurrentHelp(StateCell& c, const WindowHandle& keyHelpFrame, Point p) {
    displayKeyHelp(c.dialogs(), keyHelpFrame, getAppUser(c), mouseOnWhichLine(c, p));
}

void showkey(StateCell& c, const std::string& keyName) { quiet(getPrfSts(c), "Hit key : " + keyName); }

}  // namespace pel
