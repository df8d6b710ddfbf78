/*
 * Compiles a piece of LaTeX with the installed pdflatex and reports success or a readable reason
 * for failure. The body is wrapped in a small document inside a temporary folder, next to a copy
 * of the style file, and the program runs there as a child process with a time limit. Success
 * needs both a zero exit status and a PDF; otherwise the error lines of the log become the
 * message.
 */
#include "PdfLaTeX.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>
#include "support/TestFiles.h"

namespace pel::test {

namespace fs = std::filesystem;

namespace {

// The first executable "pdflatex" on the search path.
std::optional<std::string> findPdfLaTeX() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The bound is inclusive so that an empty last entry counts: for "/usr/bin:" the second round
    // starts at 9, the length, and looks in the current folder.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/pdflatex";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// The log's error lines ("! ...") with the two lines after each.
std::string errorLines(const std::string& log) {
    std::istringstream in(log);
    std::string line, out;
    int after = 0;
    while (std::getline(in, line)) {
        // Three counts the error line itself plus two more. A new error line within that span
        // starts the count again.
        if (!line.empty() && line[0] == '!') after = 3;
        if (after > 0) {
            out += line + "\n";
            --after;
        }
    }
    // Without any error line the end of the log is returned instead: of 5000 characters, the last
    // 2000.
    return out.empty() ? log.substr(log.size() > 2000 ? log.size() - 2000 : 0) : out;
}


// Runs the program in the folder; its exit status, or none after the time limit.
std::optional<int> runIn(const fs::path& dir, const std::string& program, std::vector<std::string> args,
                         int timeLimitSeconds) {
    // The pointers borrow from program and args, which must stay unchanged until the exec. The
    // list is built before the fork and must end with a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = (dir / "run.out").string();
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    // The child leaves through _exit on failure, so it does not run the parent's exit handlers or
    // flush its copied buffers.
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        // With empty input, a prompt from the program meets end of file instead of waiting on the
        // terminal.
        const int in = ::open("/dev/null", O_RDONLY);
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in >= 0) ::dup2(in, 0);
        if (o >= 0) {
            ::dup2(o, 1);
            ::dup2(o, 2);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        // Death by signal is mapped the way shells do it: signal 11 gives 139.
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (r < 0) return std::nullopt;
        // After the kill a blocking wait collects the child, so no zombie process is left.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

LaTeXRun compileWithPdfLaTeX(const std::string& body, int timeLimitSeconds) {
    const auto pdflatex = findPdfLaTeX();
    if (!pdflatex) return {false, kNoPdfLaTeX};
    TempFolder tmp("pelmora-latex");
    // PELMORA_KEEP_LATEX keeps the folder, for looking at a failure.
    tmp.keep = std::getenv("PELMORA_KEEP_LATEX") != nullptr;
    if (tmp.path.empty()) return {false, "cannot make a temporary folder"};
    std::error_code ec;
    fs::copy_file(fs::path(PELMORA_TEST_DATA_DIR) / ".." / ".." / "gui" / "data" / "pelmora-export.sty",
                  tmp.path / "pelmora-export.sty", ec);
    // The copy reports through ec instead of throwing, so a missing style file becomes an ordinary
    // failed result.
    if (ec) return {false, "cannot copy the style file: " + ec.message()};
    if (!writeTestFile(tmp.path / "doc.tex", "\\documentclass{article}\n\\usepackage{pelmora-export}\n\\begin{document}\n" +
                                                 body + "\n\\end{document}\n"))
        return {false, "cannot write doc.tex"};
    const auto status = runIn(tmp.path, *pdflatex,
                              {"-interaction=nonstopmode", "-halt-on-error", "-no-shell-escape", "doc.tex"},
                              timeLimitSeconds);
    if (!status) return {false, "pdflatex did not finish within " + std::to_string(timeLimitSeconds) + " s"};
    if (*status == 0 && fs::exists(tmp.path / "doc.pdf")) return {true, ""};
    return {false, "pdflatex exit " + std::to_string(*status) + ":\n" + errorLines(readTestFile(tmp.path / "doc.log").value_or(""))};
}

}  // namespace pel::test
