// Names in LaTeX: rendering a plain name so that LaTeX typesets its
// characters, reading such LaTeX back, and name decorations (subscripts,
// primes, superscripts).
//
// Two modes: math, for a name inside a formula, and text, for running text.
// Each character is replaced on its own through the mode's character map:
//
//     verb_AtoT_M("a_b") == "a\\_b"      verb_AtoT_M("x~y") == "x\\tilde{}y"
//     verb_AtoT_T("x~y") == "x{$\\tilde{}$}y"
//     verb_TtoA_M(verb_AtoT_M(n)) == n
//
// Decorations: a trailing digit run is a subscript, a quote starts a dash
// decoration, the text after the first "^" is a superscript:
//
//     decor_AtoT("x12^ab") == "x_{12}^{ab}"     decor_TtoA("x_{12}^{ab}") == "x12^ab"
//
// latexEscape writes LaTeX's special characters # $ % & ^ _ { } ~ \ of any
// text (a name or a message) the way the mode's map writes them, and leaves
// everything else as it is, so a plain name comes out byte for byte.
//
// Everything here is a pure, total function; the readers and the scanning
// steps are loops, so texts of any length are safe.
//
// Defined in latex/export/LaTeXNames.cpp and latex/export/LaTeXNamesDecor.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/Tables.h"

namespace pel {

// ---- Character maps -----------------------------------------------------------

// An ordered map from one character to its replacement text.
using CharMap = std::map<char32_t, std::string>;

// The five maps, built once: both modes (8 entries), text mode only (6),
// math mode only (7), and the two unions (14 and 15 entries).
const CharMap& a2lUniform();
const CharMap& a2lTextOnly();
const CharMap& a2lMathOnly();
const CharMap& a2lTextMode();
const CharMap& a2lMathMode();

// The character's replacement, or the character itself.
std::string charMap(const CharMap& m, char32_t c);
// charMap over every character of the text, concatenated.
std::string stringMap(const CharMap& m, std::string_view text);

// The math-mode and text-mode LaTeX forms of a name.
std::string verb_AtoT_M(std::string_view name);
std::string verb_AtoT_T(std::string_view name);

// ---- Reading LaTeX names back -------------------------------------------------

// A mode routine of the reader: called with "{" or a backslash (never the
// last character of the text), the output so far and the text after that
// character. It appends to the output and gives the text at which the
// scanner resumes, or nothing when the output is finished.
using VerbHelp = std::optional<std::string_view> (*)(char called, std::string& out, std::string_view rest);

// The scanner of the readers: reads rest with the mode routine after the
// output so far and gives the finished output.
std::string verbt2a(VerbHelp help, std::string out, std::string_view rest);

// The plain name read back from math-mode and from text-mode LaTeX.
std::string verb_TtoA_M(std::string_view latex);
std::string verb_TtoA_T(std::string_view latex);

// The math-mode routine and its box reader: verbmbox takes the text after
// "\mbox{"; verbmboxc the text that starts with the boxed character.
std::optional<std::string_view> verbMhelp(char called, std::string& out, std::string_view rest);
std::optional<std::string_view> verbmbox(std::string& out, std::string_view u);
std::optional<std::string_view> verbmboxc(std::string& out, std::string_view u);
// The text-mode routine and its inline-formula reader: verbmint takes the
// text after "{$"; verbmintc the text that starts with the character;
// verbmintm the text after "{$" and a backslash.
std::optional<std::string_view> verbThelp(char called, std::string& out, std::string_view rest);
std::optional<std::string_view> verbmint(std::string& out, std::string_view u);
std::optional<std::string_view> verbmintc(std::string& out, std::string_view u);
std::optional<std::string_view> verbmintm(std::string& out, std::string_view v);

// stripPrefix (the text after a prefix, or nothing) is the one of
// core/Utilities.h; the readers use a form of it that gives a view.

// Longest-match replacement from left to right: at each position the
// longest non-empty key of the table that begins the rest is replaced by its
// value; otherwise the character is copied. Replacements are not read again.
std::string trie_repl(const Trie<std::string>& table, std::string_view text);

// ---- Decorations ----------------------------------------------------------------

// A decorated name: the root prepared for LaTeX ("_" written "\_"), the
// decoration (a trailing digit run, or a quote and what follows up to the
// first "^"), and the raw superscript after the first "^".
struct ADecor {
    std::string name;
    std::string decor;
    std::string super;
    friend bool operator==(const ADecor&, const ADecor&) = default;
};

ADecor parseAdecor(std::string_view name);
// The LaTeX math form: root, rendered decoration, rendered superscript.
std::string decor_AtoT(std::string_view name);
// The ASCII name read back from its LaTeX form.
std::string decor_TtoA(std::string_view latex);

// Scanning steps of parseAdecor: pAname reads the root; pAdigits reads a
// digit run starting at rest and either finishes the triple or extends the
// root (moving rest past the character after the run); pAquotes reads a
// quote decoration that starts at rest.
ADecor pAname(std::string root, std::string_view rest);
std::optional<ADecor> pAdigits(std::string& root, std::string_view& rest);
ADecor pAquotes(std::string root, std::string_view rest);

// Scanning steps of decor_TtoA: pTname reads from rest after the output so
// far; pTsubs the text after "_", pTdigits the text after "_{", pTsuper the
// text after "^", pTsup the text after "^{". Each appends to the output and
// gives the text at which pTname resumes, or nothing when it is finished.
std::string pTname(std::string out, std::string_view rest);
std::optional<std::string_view> pTsubs(std::string& out, std::string_view rest);
std::optional<std::string_view> pTdigits(std::string& out, std::string_view rest);
std::optional<std::string_view> pTsuper(std::string& out, std::string_view rest);
std::optional<std::string_view> pTsup(std::string& out, std::string_view rest);

// ---- Escaping any text ----------------------------------------------------------

enum class LaTeXMode : std::uint8_t { Math, Text };

// The text with each of # $ % & ^ _ { } ~ and the backslash written as the
// mode's character map writes it (math: "\\#", "\\mbox{\\^{}}", "\\tilde{}",
// "{\\backslash}"; text: "\\^{}", "{$\\tilde{}$}", "{$\\backslash$}"), ASCII
// control characters as blanks, every other byte unchanged.
std::string latexEscape(std::string_view text, LaTeXMode mode);
void appendLatexEscape(std::string& out, std::string_view text, LaTeXMode mode);
// True when latexEscape leaves the text unchanged.
bool isLatexPlain(std::string_view text);

}  // namespace pel
