/*
 * Settles at launch which working folder the program uses, and prepares it. startupFileHandling
 * starts the chain: establishAppUserDir makes sure of the data folder, fileLookupFSPs finds the
 * list there, and readFSPFile takes the current folder from it or falls back to asking through
 * userCreateFS. Steps that change the state return a changed copy of the FileState they were
 * given. A cancelled directory dialog gives an empty optional, which travels back through the
 * chain to the caller. accessFrameworkData comes last, because it needs the settled folder.
 */
#include "gui/shell/LumvaleFiles.h"
#include "gui/state/LumvaleStateAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/Utilities.h"
#include "gui/shell/CueFiles.h"
#include "persist/Archive.h"
#include "persist/Files.h"

namespace pel {

namespace fsys = std::filesystem;

std::string startupFileName() { return std::string(acalai) + std::string(creat); }
std::string fsListFileName() { return std::string(acalai) + std::string(cumraiocht); }

// ---- User name ---------------------------------------------------------------------------------

std::string extractUsername(std::string collected, std::string_view remainingReversed) {
    // Each character goes to the front, which undoes the reversal: "bob/emoh/" builds "b", "ob",
    // "bob" and stops at the first separator.
    for (char ch : remainingReversed) {
        if (ch == '/' || ch == '\\') break;
        collected.insert(collected.begin(), ch);
    }
    return collected;
}

std::string lastPathComponent(std::string_view home) {
    std::string rev(home.rbegin(), home.rend());
    return extractUsername("", rev);
}

std::string getUsername(const std::optional<std::string>& home, const std::string& error) {
    if (!home) {
        toConsole("cannot get username: " + error);
        return "_anonymous_";
    }
    return lastPathComponent(*home);
}

std::pair<std::string, FileState> systemFilePaths(const std::optional<std::string>& home, const std::string& homeError,
                                                  const std::optional<std::string>& dataDir,
                                                  const std::string& dataError) {
    std::string user = getUsername(home, homeError);
    std::string folder;
    if (dataDir) {
        folder = *dataDir;
    } else {
        // Not fatal: the empty folder is carried in the state, and establishAppUserDir later tells
        // the user what follows from it.
        toConsole("cannot get App User Data Directory : " + dataError);
    }
    FileState fs = emptyFS();
    fs.appUserDir = folder;
    return {user, fs};
}

// ---- The list ------------------------------------------------------------------------------------

FileSpace fsParse(std::string_view line) {
    // Only the first ";" splits the line, so "a;b;c" gives the name "a" and the directory "b;c". A
    // directory may therefore contain ";", but a name may not, which is why stripSemicolons cleans
    // the names the user types.
    std::size_t k = line.find(';');
    // The empty directory makes validFS reject such a line, so parseFSPList drops it.
    if (k == std::string_view::npos) return FileSpace{std::string(line), ""};
    return FileSpace{std::string(line.substr(0, k)), std::string(line.substr(k + 1))};
}

// trim serves the test only; the directory itself is kept with its spaces.
bool validFS(const FileSpace& fs) { return !trim(fs.dir).empty(); }

std::vector<FileSpace> parseFSPList(std::string_view text) {
    std::vector<FileSpace> out;
    std::size_t pos = 0;
    // A final line feed puts pos at text.size() and ends the loop, so no empty last line is
    // parsed. Without one, end is set to text.size() and pos passes it by one, which ends the loop
    // as well.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        FileSpace fs = fsParse(text.substr(pos, end - pos));
        if (validFS(fs)) out.push_back(std::move(fs));
        pos = end + 1;
    }
    return out;
}

std::string fsListText(const FileState& fs) {
    // The current file space must come first, since readFSPFile takes the first valid line as the
    // current one.
    std::string out = fs.currentFileSpace.name + ";" + fs.currentFileSpace.dir + "\n";
    for (const FileSpace& p : fs.previousFileSpaces) out += p.name + ";" + p.dir + "\n";
    return out;
}

std::optional<std::string> fsListPath(const FileState& fs) {
    if (fs.appUserDir.empty()) return std::nullopt;
    return fs.appUserDir + "/" + fsListFileName();
}

std::optional<WriteFailure> writeFSPFile(const std::string& path, const FileState& fs) {
    return writeWholeFile(path, fsListText(fs));
}

// ---- Asking ----------------------------------------------------------------------------------------

std::string stripSemicolons(std::string_view s) {
    std::string out;
    for (char ch : s)
        if (ch != ';') out += ch;
    return out;
}

std::string fsNameDialog(Dialogs& d, const WindowHandle& parent) {
    std::optional<std::string> a = d.enterText(TextRequest{parent, "Name (no semicolons)", "FileSpace Name", "", std::nullopt});
    // A cancelled dialog and an empty entry give the same result, and neither stops userCreateFS.
    return a ? stripSemicolons(*a) : std::string();
}

std::optional<FileState> userCreateFS(Dialogs& d, const WindowHandle& frame, const FileState& fs,
                                     const std::string& home) {
    // With ec, a failing current_path gives an empty path instead of throwing; the dialog then
    // gets an empty start folder.
    std::error_code ec;
    // Not the process's current directory: started from the source tree,
    // that is where the user is told not to work.
    const std::string start = home.empty() ? fsys::current_path(ec).string() : home;
    std::optional<std::string> dir = d.chooseDir(DirRequest{frame, "Select Working FileSpace", start, true});
    if (!dir) {
        d.showError(MessageRequest{frame, "FATAL ERROR", "Can't run without knowing the current filespace"});
        return std::nullopt;
    }
    std::string name = fsNameDialog(d, frame);
    // An empty name is accepted: validFS looks only at the directory when the list is read again.
    return newFS(fs, FileSpace{name, *dir});
}

// ---- Start-up ------------------------------------------------------------------------------------------

FileState establishAppUserDir(Dialogs& d, const WindowHandle& frame, const FileState& fs) {
    if (!fs.appUserDir.empty() && dirExists(fs.appUserDir)) return fs;
    // createDirLast gives no value on success, which becomes an empty reason here. A named folder
    // with an empty reason has thus just been created or was found after all, and the next line
    // returns the state unchanged.
    std::string reason = fs.appUserDir.empty() ? std::string("no data folder") : createDirLast(fs.appUserDir).value_or("");
    if (!fs.appUserDir.empty() && reason.empty()) return fs;
    d.showError(MessageRequest{frame, "Cannot create dir",
                               "Cannot create application user data directory\n " + fs.appUserDir + "\n " + reason +
                                   "\n- consult a os-wizard for assistance.\n\nFor now, you will be prompted for your "
                                   "working filespace\nevery time this application is launched\n"});
    FileState out = fs;
    // Clearing the folder makes determineFSPs go straight to userCreateFS, so no list is read or
    // written in this run.
    out.appUserDir.clear();
    return out;
}

std::optional<FileState> readFSPFile(Dialogs& d, const WindowHandle& frame, const FileState& fs, const std::string& path,
                                     const std::string& home) {
    TextRead ft = readTextFile(path);
    if (!ft.text) toConsole("the file-space list is not usable: " + ft.failure);
    // An unreadable list is treated like one with no valid line: the user is asked for a file
    // space.
    std::vector<FileSpace> valid = ft.text ? parseFSPList(*ft.text) : std::vector<FileSpace>{};
    if (valid.empty()) return userCreateFS(d, frame, fs, home);
    FileState out = fs;
    // valid has at least one element here, so front() and begin() + 1 are within range. Lines x,
    // y, z make x current and leave y, z as the previous ones, in that order.
    out.currentFileSpace = valid.front();
    out.previousFileSpaces = List<FileSpace>(std::vector<FileSpace>(valid.begin() + 1, valid.end()));
    return out;
}

std::optional<FileState> fileLookupFSPs(Dialogs& d, const WindowHandle& frame, const FileState& fs,
                                        const std::string& home) {
    std::optional<std::string> path = fsListPath(fs);
    if (!path) return userCreateFS(d, frame, fs, home);
    bool present = fileExists(*path);
    traceLine(std::string("present:") + (present ? "True" : "False"));
    if (present) return readFSPFile(d, frame, fs, *path, home);
    std::optional<FileState> made = userCreateFS(d, frame, fs, home);
    // After a cancelled choice there is no file space to record, so no list is written.
    if (!made) return made;
    // A failed write costs only a console line; the file space just chosen still holds for this
    // run.
    if (std::optional<WriteFailure> f = writeFSPFile(*path, *made))
        toConsole("cannot write the file-space list " + f->path + " : " + f->reason);
    return made;
}

std::optional<FileState> determineFSPs(Dialogs& d, const WindowHandle& frame, const FileState& fs,
                                       const std::string& home) {
    if (fs.appUserDir.empty()) return userCreateFS(d, frame, fs, home);
    return fileLookupFSPs(d, frame, fs, home);
}

std::optional<FileState> determineAppData(Dialogs& d, const WindowHandle& frame, const FileState& fs,
                                          const std::string& home) {
    return determineFSPs(d, frame, establishAppUserDir(d, frame, fs), home);
}

// The order matters: the folder must exist before the history folder and the cue files can go into
// it. Changing the current directory comes last, so that a relative dir means the same place in
// each step before it. The reference returned is the argument itself, so it lives no longer than
// that does.
const FileState& accessFrameworkData(const FileState& fs) {
    const std::string& dir = fs.currentFileSpace.dir;
    if (dir.empty()) return fs;
    (void)createDirAll(dir);
    (void)createDirLast(dir + "/" + std::string(histFolder));
    for (const std::string& f : placeCueFiles(dir)) toConsole(f);
    (void)setCurrentDir(dir);
    return fs;
}

std::optional<FileState> startupFileHandling(Dialogs& d, const WindowHandle& frame, const FileState& fs,
                                             const std::string& home) {
    std::optional<FileState> settled = determineAppData(d, frame, fs, home);
    if (settled) accessFrameworkData(*settled);
    return settled;
}

// ---- Helpers ----------------------------------------------------------------------------------------------

Theory usePCdefault(const std::string& name, const std::optional<Theory>& loaded) {
    return loaded ? *loaded : nmdNullPrfCtxt(name);
}

// With ec a failed query gives false instead of an exception, so a path that cannot be examined
// counts as absent. Links are followed: a link to a folder is a folder here.
bool dirExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fsys::is_directory(path, ec);
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fsys::exists(path, ec);
}

std::optional<std::string> createDirLast(const std::string& path) {
    if (path.empty()) return std::string("no folder named");
    std::error_code ec;
    // Makes one level only, so a missing parent is an error. False without an error means that
    // nothing was created because the name was already there; the checks below then accept a
    // folder and refuse anything else.
    if (fsys::create_directory(path, ec)) return std::nullopt;
    if (ec) return ec.message();
    if (fsys::is_directory(path, ec)) return std::nullopt;
    return std::string("File exists");
}

std::optional<std::string> createDirAll(const std::string& path) {
    if (path.empty()) return std::string("no folder named");
    std::error_code ec;
    // The returned bool is ignored, because false also covers a folder that already existed; ec
    // and the check below decide.
    fsys::create_directories(path, ec);
    if (ec) return ec.message();
    if (!fsys::is_directory(path, ec)) return std::string("Not a directory");
    return std::nullopt;
}

std::optional<std::string> setCurrentDir(const std::string& path) {
    std::error_code ec;
    // This changes the directory of the whole process, so relative paths used afterwards resolve
    // against the file space.
    fsys::current_path(path, ec);
    if (ec) return ec.message();
    return std::nullopt;
}

}  // namespace pel
