/*
 * Runs readers on raw bytes, turns each outcome into a ReaderAnswer, and keeps the table through
 * which callers find a reader by name. The style, file-space and key-help readers have their
 * results dropped, so they answer without a refusal whatever the bytes.
 */
#include "fuzz/ReaderEntries.h"

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "gui/proof/KeyHelp.h"
#include "gui/shell/LumvaleFiles.h"
#include "gui/shell/LumvaleFilesScript.h"
#include "gui/render/StyleFile.h"
#include "latex/read/LaTeXParserIF.h"

namespace pel {

ReaderAnswer readLaTeXDocumentBytes(std::string_view bytes) {
    const ZSpecResult r = utpParser(List<Theory>{rootTheory()}, bytes);
    // A string in the variant is the refusal's message; any other alternative counts as read.
    if (const auto* msg = std::get_if<std::string>(&r)) return refusedWith(*msg);
    return ReaderAnswer{};
}

ReaderAnswer readStyleFileBytes(std::string_view bytes) {
    const std::vector<std::string> lines = styleFileLines(bytes);
    (void)setFileStyles(lines);
    return ReaderAnswer{};
}

ReaderAnswer readFileSpaceListBytes(std::string_view bytes) {
    (void)parseFSPList(bytes);
    return ReaderAnswer{};
}

ReaderAnswer readStartupScriptBytes(std::string_view bytes) {
    // A folder that does not exist: every named theory is missing, and a
    // name with a leading "_" gives an empty theory.
    auto [ws, message] = startupScriptWorkspace("/nonexistent/pelmora-script-input", bytes, "user");
    (void)ws;
    // Success is told by the message alone. rfind from position 0 matches only at the very start,
    // so the same words further on still make a refusal.
    if (message.rfind("Theories loaded : ", 0) == 0) return ReaderAnswer{};
    return refusedWith(std::move(message));
}

ReaderAnswer readKeyHelpBytes(std::string_view bytes) {
    const std::vector<std::string> entries = getKeyHelptext(bytes);
    (void)getMenuLines(entries);
    for (const std::string& e : entries) (void)isKeyHelpDivider(e);
    return ReaderAnswer{};
}

std::span<const ReaderEntry> readerEntries() {
    // Static, so the span and the pointers readerEntry gives out stay valid. The size must follow
    // the rows: a missing row would leave an entry with an empty name and a null read.
    static constexpr std::array<ReaderEntry, 7> kEntries = {{
        {"document", readTheoryDocumentBytes},
        {"saved", readSavedObjectBytes},
        {"latex", readLaTeXDocumentBytes},
        {"style", readStyleFileBytes},
        {"filespaces", readFileSpaceListBytes},
        {"script", readStartupScriptBytes},
        {"keyhelp", readKeyHelpBytes},
    }};
    return kEntries;
}

const ReaderEntry* readerEntry(std::string_view name) {
    for (const ReaderEntry& e : readerEntries())
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace pel
