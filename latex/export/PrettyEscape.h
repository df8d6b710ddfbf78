// Writing raw names and messages into exported LaTeX so that they never
// stop LaTeX: every character LaTeX treats specially (# $ % & ^ _ { } ~ and
// the backslash) is written the way the LaTeX name maps write it, in the
// mode of the place where it stands (latexEscape of latex/export/LaTeXNames.h);
// control characters become blanks; everything else (letters, digits,
// blanks, other printable characters, characters beyond ASCII) is written
// unchanged.
//
//     escapeMath("a%b")   == "a\%b"          escapeText("my_thy") == "my\_thy"
//     escapeMath("x\\y")  == "x{\backslash}y" escapeText("x\\y")  == "x{$\backslash$}y"
#pragma once

#include <string>

#include "latex/export/PrettyDoc.h"

namespace pel {

std::string escapeMath(const std::string& s);  // for a place inside a formula
std::string escapeText(const std::string& s);  // for running text and \mbox

// "Error: " and the message quoted: between double quotes, each double
// quote and backslash preceded by a backslash, control characters written
// as blanks; then escaped for math mode.
std::string errorText(const std::string& msg);

// The operator document of an infix operator: the lookup's text after a
// backslash when it is a command name (ASCII letters only), otherwise the
// looked-up text itself, or the operator's own name when the lookup has
// none; either of the last two escaped for math mode. Tagged ABin.
ISeq operatorDoc(const std::string& op, const std::optional<std::string>& looked);

}  // namespace pel
