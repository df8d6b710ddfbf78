#include "persist/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

std::string stripDir(std::string_view path) {
    const std::size_t sep = path.find_last_of("/\\");
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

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
    auto refuse = [&](const char* why) {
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
        const char32_t c = decodeUtf8At(name, pos);
        if (c == U'/' || c == U'\\') return refuse("it holds a path separator");
        if (isControl(c)) return refuse("it holds a control character");
    }
    std::string p(dir);
    if (!p.empty() && p.back() != '/') p.push_back('/');
    p.append(name);
    p.append(ext);
    return GuardedPath{std::move(p), std::string()};
}

std::optional<std::string> writeFileAtomic(const std::string& path, std::string_view contents) {
    const std::string tmp = path + ".part~";
    auto failure = [&](int err) {
        std::string m = "cannot write \"";
        m += path;
        m += "\": ";
        m += std::strerror(err);
        return m;
    };
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure(errno);
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return failure(err);
    };
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return failure(err);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return failure(err);
    }
    return std::nullopt;
}

}  // namespace pel
