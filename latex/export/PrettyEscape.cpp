/*
 * Turns raw operator names and error messages into text fit for LaTeX, leaving the character
 * escaping to latexEscape.
 */
#include "latex/export/PrettyEscape.h"

#include <string_view>

#include "latex/export/LaTeXNames.h"

namespace pel {

namespace {

// Bytes from 0x80 up, as in UTF-8 text, would be negative as signed chars and count as control
// characters.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool isCommandName(const std::string& s) {
    // An empty lookup result must not become a lone backslash.
    if (s.empty()) return false;
    for (const char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

}  // namespace

std::string escapeMath(const std::string& s) { return latexEscape(s, LaTeXMode::Math); }
std::string escapeText(const std::string& s) { return latexEscape(s, LaTeXMode::Text); }

std::string errorText(const std::string& msg) {
    std::string q = "Error: \"";
    for (const char c : msg) {
        // These backslashes are then escaped too: a"b ends up as a{\backslash}"b.
        if (c == '"' || c == '\\') q += '\\';
        q += isControl(static_cast<unsigned char>(c)) ? ' ' : c;
    }
    q += '"';
    return escapeMath(q);
}

ISeq operatorDoc(const std::string& op, const std::optional<std::string>& looked) {
    // A looked-up "times" gives \times, while "=" stays "=".
    const std::string text = !looked ? escapeMath(op)
                             : isCommandName(*looked) ? "\\" + *looked
                                                      : escapeMath(*looked);
    return ISeq::IAnnote{Annotes{Annote::ABin}, ISeq::IString{text}};
}

}  // namespace pel
