// File kinds, extensions, dialog filters, and the two file-space helpers
// every save goes through: the path guard and the atomic whole-file writer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/List.h"

namespace pel {

// ---- Extensions and fixed names ---------------------------------------------------------
inline constexpr std::string_view teoric = ".teoric";
inline constexpr std::string_view uttxt = ".uttxt";
inline constexpr std::string_view utp = ".utp";
inline constexpr std::string_view cruthu = ".cruthu";
inline constexpr std::string_view buille = ".buille";
inline constexpr std::string_view teoirime = ".teoirime";
inline constexpr std::string_view dlithe = ".dlithe";
inline constexpr std::string_view dearbhu = ".dearbhu";
inline constexpr std::string_view creat = ".creat";
inline constexpr std::string_view cumraiocht = ".cumraiocht";
inline constexpr std::string_view stile = ".stile";
inline constexpr std::string_view cabhrach = ".cabhrach";
inline constexpr std::string_view tex = ".tex";
inline constexpr std::string_view zed = ".zed";
inline constexpr std::string_view txt = ".txt";
inline constexpr std::string_view anyExt = ".*";

inline constexpr std::string_view acalai = "_ACALAI";
inline constexpr std::string_view eochairAicearra = "eochairAicearra";
inline constexpr std::string_view histFolder = "History";
inline constexpr std::string_view anyName = "*";

// ---- Extension tests --------------------------------------------------------------------
// Whether name ends with ext (case-sensitive).
bool hasExt(std::string_view ext, std::string_view name);
bool isTeoric(std::string_view name);
bool isUttxt(std::string_view name);
bool isUtp(std::string_view name);
bool isCruthu(std::string_view name);
bool isBuille(std::string_view name);
bool isTeoirime(std::string_view name);
bool isDlithe(std::string_view name);
bool isDearbhu(std::string_view name);
bool isCreat(std::string_view name);
bool isCumraiocht(std::string_view name);
bool isStile(std::string_view name);
bool isCabhrach(std::string_view name);

// Everything after the last "/" or backslash; the whole path without one.
std::string stripDir(std::string_view path);
// Everything before the last "."; "" when there is none ("a/b.c/d" gives "a/b").
std::string stripExt(std::string_view name);

// ---- Dialog filters -----------------------------------------------------------------------
struct FileFilter {
    std::string description;
    List<std::string> patterns;  // each "*" followed by an extension
    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

const FileFilter& predFiles();
const FileFilter& conjFiles();
const FileFilter& proofFiles();
const FileFilter& theoremFiles();
const FileFilter& lawFiles();
const FileFilter& contextFiles();
const FileFilter& theoryFiles();
const FileFilter& startFiles();
const FileFilter& bundleTxtThryFiles();
const FileFilter& anyFiles();
const FileFilter& texFiles();
const FileFilter& zedFiles();
const FileFilter& txtFiles();

// ---- Paths built from names -----------------------------------------------------------------

// The path dir + "/" + name + ext, or a refusal message when name is not
// exactly one path component: empty, "." or "..", or holding "/", a
// backslash, NUL or another control character, or any other character that
// is not printable (core/Unicode.h: line and paragraph separators, format
// characters, bytes that are not UTF-8, ...). Joined as text, so an
// absolute-looking name can never replace dir. An empty dir gives
// name + ext.
struct GuardedPath {
    std::optional<std::string> path;
    std::string refusal;  // set when path is absent
};
GuardedPath guardedPath(std::string_view dir, std::string_view name, std::string_view ext);

// Replaces the file at path with contents, all or nothing: stages it and
// commits it (below). Creates no folder. On failure the temporary file is
// removed and the message names the path and the system's reason; success
// gives no message.
std::optional<std::string> writeFileAtomic(const std::string& path, std::string_view contents);

// A whole file written beside its target and not yet in place: the
// temporary file has a fresh hidden name in the target's folder (never
// ending in a file kind's extension), was created exclusively, never
// through a link, and is flushed to disk and closed.
struct StagedFile {
    std::string target;
    std::string temp;
};
struct Staged {
    std::optional<StagedFile> file;
    std::string failure;  // "cannot write \"<path>\": <reason>" when file is absent
};
Staged stageFile(const std::string& path, std::string_view contents);
// Renames the staged file over its target (a link there is replaced, never
// followed). On failure the temporary file is removed and the target is
// left as it was.
std::optional<std::string> commitStaged(const StagedFile& f);
// Removes the staged file; the target is untouched.
void discardStaged(const StagedFile& f);

// Creates the file at path with contents when nothing of that name is
// there (a file, folder or link of that name is kept as it is, and counts
// as success). Never follows a link. On a failed write the new file is
// removed again.
std::optional<std::string> writeFileIfAbsent(const std::string& path, std::string_view contents);

}  // namespace pel
