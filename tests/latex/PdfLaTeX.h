// Compiling exported LaTeX with pdflatex, for the tests.
//
// compileWithPdfLaTeX(body) wraps the body in a minimal article that loads
// the export's style file (gui/data/pelmora-export.sty), writes it
// into a fresh temporary folder and runs pdflatex there, spawned directly
// (no shell) with -interaction=nonstopmode -halt-on-error -no-shell-escape
// and a time limit. The folder is removed afterwards.
#pragma once

#include <string>

namespace pel::test {

struct LaTeXRun {
    bool ok = false;
    std::string message;  // why it failed: the log's error lines, or the missing program
};

inline constexpr const char* kNoPdfLaTeX =
    "pdflatex not found: install texlive-latex-base to compile the exported LaTeX";

// The body is set between \begin{document} and \end{document}.
LaTeXRun compileWithPdfLaTeX(const std::string& body, int timeLimitSeconds = 120);

}  // namespace pel::test
