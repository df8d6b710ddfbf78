// File spaces, the data folder and the user name.
//
// A file space is a named working folder; the known ones are listed in the
// data folder's "_ACALAI.cumraiocht", one "name;directory" line each, the
// current one first:
//
//     Test;/home/bob/proofs
//     <none>;
//
// Reading drops lines whose directory is blank, so the placeholder line
// written at a first launch is dropped again at the next.
//
// The operations take what the platform says (home folder, data folder) as
// arguments and ask the user through the dialog seam, so they run without a
// display. Lines for the user go to standard output.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/state/Dialogs.h"
#include "gui/state/FileWrite.h"
#include "gui/state/LumvaleState.h"
#include "persist/FileRead.h"

namespace pel {

inline constexpr std::string_view lumvaleExeName = "Pelmora";
inline constexpr std::string_view namePathSep = ";";
// "_ACALAI.creat", the start-up script inside a file space.
std::string startupFileName();
// "_ACALAI.cumraiocht", the file-space list inside the data folder.
std::string fsListFileName();

// ---- User name -------------------------------------------------------------------------------

// The text collected so far followed by the remaining (reversed) text up to
// its first "/" or backslash, reversed back: extractUsername("", reverse of
// "/home/bob") is "bob".
std::string extractUsername(std::string collected, std::string_view remainingReversed);
// The last component of a home folder: "" for "/home/bob/", "bob" for "bob".
std::string lastPathComponent(std::string_view home);
// The user name from the home folder the platform gave, or "_anonymous_"
// with the line "cannot get username: <error>" when it gave none.
std::string getUsername(const std::optional<std::string>& home, const std::string& error);

// (user name, emptyFS with the data folder). A data folder the platform
// could not give prints "cannot get App User Data Directory : <error>" and
// leaves the folder empty.
std::pair<std::string, FileState> systemFilePaths(const std::optional<std::string>& home, const std::string& homeError,
                                                  const std::optional<std::string>& dataDir,
                                                  const std::string& dataError);

// ---- The file-space list -----------------------------------------------------------------------

// Text before the first ";", text after it ("" without one).
FileSpace fsParse(std::string_view line);
// The directory is not blank.
bool validFS(const FileSpace& fs);
// The valid pairs of a list text, in file order. Any bytes, long lines and
// a missing final line feed are read.
std::vector<FileSpace> parseFSPList(std::string_view text);
// "name;dir\n" for the current file space, then for each previous one.
std::string fsListText(const FileState& fs);
// The list's path in the data folder; none when there is no data folder.
std::optional<std::string> fsListPath(const FileState& fs);
// Writes the list at path; the failure when it cannot.
std::optional<WriteFailure> writeFSPFile(const std::string& path, const FileState& fs);

// ---- Asking the user ---------------------------------------------------------------------------

// The name dialog: every ";" removed; "" when cancelled.
std::string fsNameDialog(Dialogs& d, const WindowHandle& parent);
// The text without ";".
std::string stripSemicolons(std::string_view s);
// Asks for a directory and a name and makes that file space current; none
// when the directory dialog was cancelled (after the "FATAL ERROR" box).
// The directory dialog starts in the home folder (the process's current
// directory when there is none).
std::optional<FileState> userCreateFS(Dialogs& d, const WindowHandle& frame, const FileState& fs,
                                     const std::string& home);

// ---- Start-up ------------------------------------------------------------------------------------

// Makes sure of the data folder (its last component only), reads the list
// or asks for a file space, writes the list when it was missing, then
// creates the file space's folder and "History", places the cue files it
// lacks (placeCueFiles; a failure is a console line) and makes it the current
// directory. None when the user cancelled the directory choice: the caller
// stops the program ("No FileSpace defined --- can't go on"). `home` is
// where the directory dialog starts (userCreateFS).
std::optional<FileState> startupFileHandling(Dialogs& d, const WindowHandle& frame, const FileState& fs,
                                             const std::string& home);
std::optional<FileState> determineAppData(Dialogs& d, const WindowHandle& frame, const FileState& fs,
                                          const std::string& home);
FileState establishAppUserDir(Dialogs& d, const WindowHandle& frame, const FileState& fs);
std::optional<FileState> determineFSPs(Dialogs& d, const WindowHandle& frame, const FileState& fs,
                                       const std::string& home);
std::optional<FileState> fileLookupFSPs(Dialogs& d, const WindowHandle& frame, const FileState& fs,
                                        const std::string& home);
std::optional<FileState> readFSPFile(Dialogs& d, const WindowHandle& frame, const FileState& fs, const std::string& path,
                                     const std::string& home);
const FileState& accessFrameworkData(const FileState& fs);

// The fatal stop's text.
inline constexpr std::string_view noFileSpaceMessage = "No FileSpace defined --- can't go on";

// ---- Small helpers ---------------------------------------------------------------------------------

// The theory, or a new empty theory of the name when there is none.
Theory usePCdefault(const std::string& name, const std::optional<Theory>& loaded);


// Directory services; each gives the system's reason on failure.
bool dirExists(const std::string& path);
bool fileExists(const std::string& path);
std::optional<std::string> createDirLast(const std::string& path);
std::optional<std::string> createDirAll(const std::string& path);
std::optional<std::string> setCurrentDir(const std::string& path);

}  // namespace pel
