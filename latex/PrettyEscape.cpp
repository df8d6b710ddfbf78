/*
 * Turns plain words into LaTeX source. One loop, escapeIn, does the character work for both modes,
 * and error texts, operators without a command form and rule names all end in it. Rule names also
 * pass through a replacement table, which runs before the escaping so that characters the table
 * inserts are escaped as well.
 */
#include "latex/PrettyEscape.h"

#include <string_view>

namespace pel {

namespace {

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool isSpecial(char c) {
    switch (c) {
        case '#': case '$': case '%': case '&': case '^': case '_': case '{': case '}': case '~': case '\\':
            return true;
        default:
            return false;
    }
}

// The text with each special character replaced by its form in the mode.
std::string escapeIn(const std::string& s, bool math) {
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        // The cast keeps bytes from 0x80 up out of the control range where char is signed; a tab
        // or line break becomes one blank.
        if (isControl(static_cast<unsigned char>(c))) {
            out += ' ';
            continue;
        }
        if (!isSpecial(c)) {
            out += c;
            continue;
        }
        switch (c) {
            // The output is not read again, so the backslashes and braces written here are not
            // escaped in turn.
            case '\\': out += math ? "{\\backslash}" : "{$\\backslash$}"; break;
            case '^': out += math ? "\\mbox{\\^{}}" : "\\^{}"; break;
            case '~': out += math ? "\\tilde{}" : "{$\\tilde{}$}"; break;
            default: out += '\\'; out += c; break;
        }
    }
    return out;
}

bool isCommandName(const std::string& s) {
    // An empty name would otherwise pass the loop and give a lone backslash in operatorDoc.
    if (s.empty()) return false;
    for (const char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// Every occurrence of the pattern replaced, leftmost first, never
// overlapping; an empty pattern leaves the text unchanged.
std::string replaceAll(const std::string& s, const std::string& pat, const std::string& rep) {
    if (pat.empty()) return s;
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s.compare(i, pat.size(), pat) == 0) {
            out += rep;
            i += pat.size();
        } else {
            out += s[i++];
        }
    }
    return out;
}

std::string translate(const std::string& s, const TextTextTable& table) {
    std::string r = s;
    // Each pair works on the result of the pairs before it, so the order of the table matters.
    for (const auto& [pat, rep] : table) r = replaceAll(r, pat, rep);
    return r;
}

}  // namespace

std::string escapeMath(const std::string& s) { return escapeIn(s, true); }
std::string escapeText(const std::string& s) { return escapeIn(s, false); }

std::string errorText(const std::string& msg) {
    std::string q = "Error: \"";
    for (const char c : msg) {
        // The quoting backslash is itself escaped by escapeMath below: the message a"b is first
        // quoted as "a\"b" and ends as "a{\backslash}"b".
        if (c == '"' || c == '\\') q += '\\';
        q += isControl(static_cast<unsigned char>(c)) ? ' ' : c;
    }
    q += '"';
    return escapeMath(q);
}

ISeq operatorDoc(const std::string& op, const std::optional<std::string>& looked) {
    // A looked-up text made of letters alone becomes a command, "land" giving "\land"; other
    // looked-up texts, and the operator itself when there is none, are escaped as symbols.
    const std::string text = !looked ? escapeMath(op)
                             : isCommandName(*looked) ? "\\" + *looked
                                                      : escapeMath(*looked);
    return ISeq::IAnnote{Annotes{Annote::ABin}, ISeq::IString{text}};
}

std::string renderRuleName(const std::string& name, const TextTextTable& table, bool escapeFirst) {
    // Here the table sees the whole name, so a pattern containing "_" can still match.
    if (!escapeFirst) return escapeText(translate(name, table));
    // "$" and "_" are escaped first: the replacement works on the runs
    // between them.
    std::string out, run;
    for (const char c : name) {
        if (c == '$' || c == '_') {
            out += escapeText(translate(run, table));
            run.clear();
            out += '\\';
            out += c;
        } else {
            run += c;
        }
    }
    // The last run has no separator after it to flush it; for "a_b" the loop has written "a\_" and
    // this adds "b".
    out += escapeText(translate(run, table));
    return out;
}

}  // namespace pel
