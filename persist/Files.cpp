/*
 * Tests file names, builds dialog filters and checked paths, and replaces whole files so that a
 * target holds either its old or its new contents. A save runs stageFile, which writes and syncs a
 * temporary file beside the target, then commitStaged, which renames it into place; discardStaged
 * drops it instead. writeFileAtomic runs the first two in a row, while writeFileIfAbsent creates
 * the target directly and leaves an existing one alone.
 */
#include "persist/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "core/Unicode.h"
#include "persist/TokenStream.h"

namespace pel {

bool hasExt(std::string_view ext, std::string_view name) { return name.ends_with(ext); }
bool isTeoric(std::string_view n) { return hasExt(teoric, n); }
bool isUttxt(std::string_view n) { return hasExt(uttxt, n); }
bool isUtp(std::string_view n) { return hasExt(utp, n); }
bool isCruthu(std::string_view n) { return hasExt(cruthu, n); }
bool isBuille(std::string_view n) { return hasExt(buille, n); }
bool isTeoirime(std::string_view n) { return hasExt(teoirime, n); }
bool isDlithe(std::string_view n) { return hasExt(dlithe, n); }
bool isDearbhu(std::string_view n) { return hasExt(dearbhu, n); }
bool isCreat(std::string_view n) { return hasExt(creat, n); }
bool isCumraiocht(std::string_view n) { return hasExt(cumraiocht, n); }
bool isStile(std::string_view n) { return hasExt(stile, n); }
bool isCabhrach(std::string_view n) { return hasExt(cabhrach, n); }

// Both separators count on every platform: "a\b/c.txt" gives "c.txt". A path ending in a separator
// gives an empty string.
std::string stripDir(std::string_view path) {
    const std::size_t sep = path.find_last_of("/\\");
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

// A name whose only dot comes first, such as ".tex", also gives the empty string, so the result
// cannot tell it from a name with no dot.
std::string stripExt(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(0, dot));
}

namespace {
std::string pattern(std::string_view ext) {
    std::string p(anyName);
    p.append(ext);
    return p;
}
FileFilter filter(const char* desc, std::initializer_list<std::string_view> exts) {
    std::vector<std::string> ps;
    for (auto e : exts) ps.push_back(pattern(e));
    return FileFilter{desc, List<std::string>(std::move(ps))};
}
}  // namespace

// Each expansion defines one function whose filter is built on the first call and then shared, so
// callers get a reference to the same object. Patterns keep the order of the extensions:
// theoryFiles gives *.teoric, *.utp, *.uttxt.
#define PEL_FILTER(fn, desc, ...)                          \
    const FileFilter& fn() {                               \
        static const FileFilter f = filter(desc, {__VA_ARGS__}); \
        return f;                                          \
    }
PEL_FILTER(predFiles, " Predicate Files", dearbhu)
PEL_FILTER(conjFiles, " Conjecture Files", buille)
PEL_FILTER(proofFiles, " Proof Files", cruthu)
PEL_FILTER(theoremFiles, " Theorem Files", teoirime)
PEL_FILTER(lawFiles, " Law Files", dlithe)
PEL_FILTER(contextFiles, " Context/Theory Files", teoric)
PEL_FILTER(theoryFiles, " Theory Files", teoric, utp, uttxt)
PEL_FILTER(startFiles, " Startup Files", creat)
PEL_FILTER(bundleTxtThryFiles, " Text/Theory Bundle Files", uttxt, teoric)
PEL_FILTER(anyFiles, "Any file type", anyExt)
PEL_FILTER(texFiles, "Z LaTeX Source", tex)
PEL_FILTER(zedFiles, "LaTeX Z Source", zed)
PEL_FILTER(txtFiles, "ASCII Text", txt)
#undef PEL_FILTER

GuardedPath guardedPath(std::string_view dir, std::string_view name, std::string_view ext) {
    auto refuse = [&](std::string_view why) {
        std::string m = "cannot use \"";
        m += encodeString(name);
        m += "\" as a file name: ";
        m += why;
        return GuardedPath{std::nullopt, m};
    };
    if (name.empty()) return refuse("it is empty");
    if (name == "." || name == "..") return refuse("it names a folder");
    std::size_t pos = 0;
    while (pos < name.size()) {
        // decodeUtf8At moves pos past the character it returns, which is the loop's only progress.
        // The printable test comes last so that separators, control characters and stray bytes get
        // their own messages.
        const char32_t c = decodeUtf8At(name, pos);
        if (c == U'/' || c == U'\\') return refuse("it holds a path separator");
        if (isControl(c)) return refuse("it holds a control character");
        if (isByteEscape(c)) return refuse("it holds a byte that is not UTF-8");
        if (!isPrintable(c)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            return refuse(std::string("it holds a character that is not printable (") + code + ")");
        }
    }
    std::string p(dir);
    if (!p.empty() && p.back() != '/') p.push_back('/');
    p.append(name);
    p.append(ext);
    return GuardedPath{std::move(p), std::string()};
}

namespace {

std::string writeFailure(const std::string& path, int err) {
    std::string m = "cannot write \"";
    m += path;
    m += "\": ";
    m += std::strerror(err);
    return m;
}

// Writes all of contents to fd and flushes it to disk: 0, or the errno.
int writeAllAndSync(int fd, std::string_view contents) {
    // write may take fewer bytes than asked, so done marks where the next call resumes; after
    // EINTR it stays put and the same part is tried again. Empty contents skip the loop and are
    // only synced.
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) != 0 ? errno : 0;
}

// Closes fd: 0, or the errno.
int closeChecked(int fd) { return ::close(fd) != 0 ? errno : 0; }

// "a/b" gives "a", "b" gives "." and "/b" gives "/", so the result is not empty in these cases.
// Only the forward slash counts, unlike in stripDir.
std::string folderOf(const std::string& path) {
    const std::size_t sep = path.rfind('/');
    if (sep == std::string::npos) return ".";
    return sep == 0 ? std::string("/") : path.substr(0, sep);
}

// A fresh name in folder: hidden, and never ending in a file kind's extension.
std::string freshName(const std::string& folder) {
    static constexpr char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 gen{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    std::string name = folder == "/" ? std::string("/") : folder + "/";
    name += ".pelmora-";
    // sizeof digits includes the terminating NUL, so one is taken off to pick among the 36
    // characters.
    for (int i = 0; i < 12; ++i) name.push_back(digits[gen() % (sizeof digits - 1)]);
    name += ".part~";
    return name;
}

// Makes the folder's new entries durable; a folder that cannot be synced
// (some file systems refuse it) leaves them as durable as the system makes them.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Staged stageFile(const std::string& path, std::string_view contents) {
    const std::string folder = folderOf(path);
    int fd = -1;
    std::string temp;
    // Only a name already taken leads to another try, up to 100 in all; a different error ends the
    // search at once. The messages name the target, not the temporary file.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = freshName(folder);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return {std::nullopt, writeFailure(path, errno)};
    }
    if (fd < 0) return {std::nullopt, writeFailure(path, EEXIST)};
    const int err = writeAllAndSync(fd, contents);
    // Closes even after a failed write so the descriptor is not leaked. When both fail, the
    // write's error is reported, as it came first.
    const int closeErr = closeChecked(fd);
    if (err != 0 || closeErr != 0) {
        ::unlink(temp.c_str());
        return {std::nullopt, writeFailure(path, err != 0 ? err : closeErr)};
    }
    // From here the temporary file is the caller's to dispose of, through commitStaged or
    // discardStaged.
    return {StagedFile{path, std::move(temp)}, std::string()};
}

std::optional<std::string> commitStaged(const StagedFile& f) {
    if (std::rename(f.temp.c_str(), f.target.c_str()) != 0) {
        const int err = errno;
        ::unlink(f.temp.c_str());
        return writeFailure(f.target, err);
    }
    // The new name is recorded in the folder, so the folder is synced after the rename. By then
    // the target is in place, and a failed sync is not reported.
    syncFolder(folderOf(f.target));
    return std::nullopt;
}

void discardStaged(const StagedFile& f) { ::unlink(f.temp.c_str()); }

std::optional<std::string> writeFileAtomic(const std::string& path, std::string_view contents) {
    const Staged s = stageFile(path, contents);
    if (!s.file) return s.failure;
    return commitStaged(*s.file);
}

std::optional<std::string> writeFileIfAbsent(const std::string& path, std::string_view contents) {
    // O_EXCL makes the existence test and the creation one step, so a file that another process
    // makes just before is kept and not overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? std::nullopt : std::optional<std::string>(writeFailure(path, errno));
    const int err = writeAllAndSync(fd, contents);
    const int closeErr = closeChecked(fd);
    if (err == 0 && closeErr == 0) return std::nullopt;
    ::unlink(path.c_str());
    return writeFailure(path, err != 0 ? err : closeErr);
}

}  // namespace pel
