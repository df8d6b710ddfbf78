// One entry per reader of a user's file: the bytes of a file handed to the
// reader exactly as the program hands them over once the file is read. The
// fuzz targets and the test over the stored inputs call these, so both
// exercise the same paths.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace pel {

// What a reader made of the bytes: a result, or the message refusing them.
struct ReaderAnswer {
    bool refused = false;
    std::string message;
};
inline ReaderAnswer refusedWith(std::string message) { return ReaderAnswer{true, std::move(message)}; }

// A theory document (".uttxt"), and the same bytes as a law or conjecture
// text file, read against Logic and the root theory.
ReaderAnswer readTheoryDocumentBytes(std::string_view bytes);
// A saved object as every saved kind a user's file holds: theory, proof
// bundle, conjecture table, theorem table, law table.
ReaderAnswer readSavedObjectBytes(std::string_view bytes);
// A LaTeX theory document, read against the root theory.
ReaderAnswer readLaTeXDocumentBytes(std::string_view bytes);
// The style file.
ReaderAnswer readStyleFileBytes(std::string_view bytes);
// The file-space list.
ReaderAnswer readFileSpaceListBytes(std::string_view bytes);
// The start-up script of a file space holding no theory files.
ReaderAnswer readStartupScriptBytes(std::string_view bytes);
// The key-help file.
ReaderAnswer readKeyHelpBytes(std::string_view bytes);

// Every reader by the name of its folder of stored inputs
// (fuzz/seeds/<name>, fuzz/reproducers/<name>).
struct ReaderEntry {
    std::string_view name;
    ReaderAnswer (*read)(std::string_view bytes);
};
std::span<const ReaderEntry> readerEntries();
// The entry of that name; null when there is none.
const ReaderEntry* readerEntry(std::string_view name);

}  // namespace pel
