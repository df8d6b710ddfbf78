/*
 * Turns names into LaTeX and back, and escapes arbitrary text for either mode. Writing goes
 * through character maps built on first use, with one lookup per decoded character. Reading is
 * driven by one loop, verbt2a, which handles ordinary characters and simple escapes itself and
 * calls a mode routine at a backslash or an opening brace; that routine appends to the shared
 * output and returns where scanning resumes, or nothing to stop. The longest-match replacement and
 * the escaper do not use those maps.
 */
#include "latex/export/LaTeXNames.h"

#include "core/Unicode.h"
#include "core/Utilities.h"

namespace pel {

// ---- Character maps -----------------------------------------------------------

const CharMap& a2lUniform() {
    static const CharMap m{
        {U' ', "~"}, {U'#', "\\#"}, {U'$', "\\$"}, {U'%', "\\%"},
        {U'&', "\\&"}, {U'_', "\\_"}, {U'{', "\\{"}, {U'}', "\\}"},
    };
    return m;
}

const CharMap& a2lTextOnly() {
    static const CharMap m{
        {U'<', "{$<$}"}, {U'>', "{$>$}"}, {U'\\', "{$\\backslash$}"},
        {U'^', "\\^{}"}, {U'|', "{$|$}"}, {U'~', "{$\\tilde{}$}"},
    };
    return m;
}

const CharMap& a2lMathOnly() {
    static const CharMap m{
        {U'"', "\\mbox{\"}"}, {U'\'', "\\mbox{'}"}, {U'@', "\\mbox{@}"}, {U'\\', "{\\backslash}"},
        {U'^', "\\mbox{\\^{}}"}, {U'`', "\\mbox{`}"}, {U'~', "\\tilde{}"},
    };
    return m;
}

namespace {
// insert keeps an entry that is already present, so a's replacement would win for a key in both
// maps. The maps joined here share no key, which is why the sizes simply add up: 8 + 6 = 14 and 8
// + 7 = 15.
CharMap unite(const CharMap& a, const CharMap& b) {
    CharMap m = a;
    m.insert(b.begin(), b.end());
    return m;
}
}  // namespace

const CharMap& a2lTextMode() {
    // Going through the accessors makes both source maps exist before the union is built, whatever
    // order other static objects are initialised in.
    static const CharMap m = unite(a2lUniform(), a2lTextOnly());
    return m;
}

const CharMap& a2lMathMode() {
    static const CharMap m = unite(a2lUniform(), a2lMathOnly());
    return m;
}

std::string charMap(const CharMap& m, char32_t c) {
    if (auto it = m.find(c); it != m.end()) return it->second;
    return encodeUtf8(c);
}

std::string stringMap(const CharMap& m, std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = decodeUtf8At(text, pos);
        if (auto it = m.find(c); it != m.end()) {
            out += it->second;
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

std::string verb_AtoT_M(std::string_view name) { return stringMap(a2lMathMode(), name); }
std::string verb_AtoT_T(std::string_view name) { return stringMap(a2lTextMode(), name); }

// ---- Reading back -------------------------------------------------------------

namespace {
// stripPrefix giving a view into the text.
std::optional<std::string_view> afterPrefix(std::string_view prefix, std::string_view text) {
    // substr clamps its length, so a text shorter than the prefix just compares unequal and
    // nothing is thrown.
    if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
    return text.substr(prefix.size());
}
}  // namespace

std::string verbt2a(VerbHelp help, std::string out, std::string_view rest) {
    static constexpr std::string_view escaped = "$_%{}#&";
    for (;;) {
        if (rest.empty()) return out;
        const char c = rest.front();
        // The maps write a blank as "~", so a bare tilde reads as a blank. A real tilde arrives as
        // a "\tilde" form and is left to the mode routine.
        if (c == '~') {
            out += ' ';
            rest.remove_prefix(1);
        } else if (c == '\\') {
            // A final backslash is settled here because verbMhelp stops fatally on a backslash
            // with nothing after it.
            if (rest.size() == 1) {
                out += '\\';
                return out;
            }
            // These seven escapes are the same in both modes and must be resolved before the
            // routine is asked: "a\_b" gives "a_b", whereas the routine would keep the backslash
            // of "\{".
            if (escaped.find(rest[1]) != std::string_view::npos) {
                out += rest[1];
                rest.remove_prefix(2);
            } else {
                const auto next = help('\\', out, rest.substr(1));
                if (!next) return out;
                rest = *next;
            }
        } else if (c == '{') {
            const auto next = help('{', out, rest.substr(1));
            if (!next) return out;
            rest = *next;
        } else {
            out += c;
            rest.remove_prefix(1);
        }
    }
}

std::string verb_TtoA_M(std::string_view latex) { return verbt2a(&verbMhelp, std::string(), latex); }
std::string verb_TtoA_T(std::string_view latex) { return verbt2a(&verbThelp, std::string(), latex); }

// When a form does not match, the part already examined is written back literally and scanning
// resumes right after it, so an unknown command survives: "\theta" gives "\t" here and the scanner
// then copies "heta".
std::optional<std::string_view> verbMhelp(char called, std::string& out, std::string_view r) {
    if (called == '{') {
        if (auto after = afterPrefix("\\backslash}", r)) {
            out += '\\';
            return after;
        }
        out += '{';
        return r;
    }
    if (called != '\\' || r.empty()) fatal("verbMhelp: called with a character it does not handle");
    if (r.front() == 't') {
        if (auto after = afterPrefix("ilde{}", r.substr(1))) {
            out += '~';
            return after;
        }
        out += "\\t";
        return r.substr(1);
    }
    if (r.front() == 'm') {
        if (auto after = afterPrefix("box{", r.substr(1))) return verbmbox(out, *after);
        out += "\\m";
        return r.substr(1);
    }
    // Only the backslash is used up, since r may itself begin an escape: of two backslashes before
    // "_", the first is kept and the scanner reads the second with "_" as a plain underscore.
    out += '\\';
    return r;
}

std::optional<std::string_view> verbmbox(std::string& out, std::string_view u) {
    if (u.empty()) {
        out += "\\mbox{";
        return std::nullopt;
    }
    const char c = u.front();
    if (c == '@' || c == '\'' || c == '"' || c == '`') return verbmboxc(out, u);
    if (c == '\\') {
        if (auto after = afterPrefix("^{}}", u.substr(1))) {
            out += '^';
            return after;
        }
        out += "\\mbox{\\";
        return u.substr(1);
    }
    out += "\\mbox{";
    out += c;
    return u.substr(1);
}

// Needs a non-empty u, which verbmbox has checked. "\mbox{@}" gives "@"; in "\mbox{@x}" the brace
// does not follow at once, so "\mbox{@" is written back and scanning goes on at "x}".
std::optional<std::string_view> verbmboxc(std::string& out, std::string_view u) {
    const char c = u.front();
    const std::string_view rest = u.substr(1);
    if (auto after = afterPrefix("}", rest)) {
        out += c;
        return after;
    }
    out += "\\mbox{";
    out += c;
    return rest;
}

std::optional<std::string_view> verbThelp(char called, std::string& out, std::string_view r) {
    if (called == '\\') {
        if (auto after = afterPrefix("^{}", r)) {
            out += '^';
            return after;
        }
        out += '\\';
        return r;
    }
    if (called != '{') fatal("verbThelp: called with a character it does not handle");
    // Must come before the front() calls below, as the scanner also calls the routine for a brace
    // that ends the text.
    if (r.empty()) {
        out += '{';
        return std::nullopt;
    }
    if (r.front() == '$') return verbmint(out, r.substr(1));
    out += '{';
    return r;
}

std::optional<std::string_view> verbmint(std::string& out, std::string_view u) {
    if (u.empty()) {
        out += "{$";
        return std::nullopt;
    }
    const char c = u.front();
    if (c == '<' || c == '>' || c == '|') return verbmintc(out, u);
    if (c == '\\') return verbmintm(out, u.substr(1));
    out += "{$";
    return u;
}

// On a mismatch u is returned with its first character still unread, so only "{$" is written here
// and the scanner copies the rest: "{$<x" comes out unchanged.
std::optional<std::string_view> verbmintc(std::string& out, std::string_view u) {
    if (auto after = afterPrefix("$}", u.substr(1))) {
        out += u.front();
        return after;
    }
    out += "{$";
    return u;
}

// Entered after "{$\", so each fallback has to restore those three characters plus any letter it
// has used up: "{$\beta$}" writes "{$\b" and resumes at "eta$}".
std::optional<std::string_view> verbmintm(std::string& out, std::string_view v) {
    if (v.empty()) {
        out += "{$\\";
        return std::nullopt;
    }
    if (v.front() == 't') {
        if (auto after = afterPrefix("ilde{}$}", v.substr(1))) {
            out += '~';
            return after;
        }
        out += "{$\\t";
        return v.substr(1);
    }
    if (v.front() == 'b') {
        if (auto after = afterPrefix("ackslash$}", v.substr(1))) {
            out += '\\';
            return after;
        }
        out += "{$\\b";
        return v.substr(1);
    }
    out += "{$\\";
    return v;
}

// ---- Longest-match replacement ------------------------------------------------

std::string trie_repl(const Trie<std::string>& table, std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The longest non-empty key that begins text at pos.
        const std::string* best = nullptr;
        std::size_t bestEnd = pos;
        const Trie<std::string>* node = &table;
        std::size_t at = pos;
        while (at < text.size()) {
            // decodeUtf8At moves at past the character it reads, so at is already the end of the
            // candidate key when the node's value is tested.
            node = btfind(node->children(), decodeUtf8At(text, at));
            if (!node) break;
            // A hit does not end the walk, because a longer key may follow. With keys "ab" and
            // "abcd", the text "abce" fails at "e" and falls back to the end of "ab", so "c" is
            // read again as a new start.
            if (node->value()) {
                best = &*node->value();
                bestEnd = at;
            }
        }
        if (best) {
            out += *best;
            // bestEnd lies beyond pos because a value is looked at only after one step down; a
            // value stored at the root, for the empty key, is therefore ignored and the loop
            // advances.
            pos = bestEnd;
        } else {
            appendUtf8(out, decodeUtf8At(text, pos));
        }
    }
    return out;
}

// ---- Escaping any text --------------------------------------------------------

void appendLatexEscape(std::string& out, std::string_view text, LaTeXMode mode) {
    const bool math = mode == LaTeXMode::Math;
    // Going byte by byte is enough for UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above, so they match no case and pass through whole.
    for (const char c : text) {
        switch (c) {
            case '#': out += "\\#"; break;
            case '$': out += "\\$"; break;
            case '%': out += "\\%"; break;
            case '&': out += "\\&"; break;
            case '_': out += "\\_"; break;
            case '{': out += "\\{"; break;
            case '}': out += "\\}"; break;
            case '^': out += math ? "\\mbox{\\^{}}" : "\\^{}"; break;
            case '~': out += math ? "\\tilde{}" : "{$\\tilde{}$}"; break;
            case '\\': out += math ? "{\\backslash}" : "{$\\backslash$}"; break;
            default: {
                // Where char is signed, a byte such as 0xC3 would be negative and count as below
                // 0x20; the cast keeps it from being blanked.
                const auto b = static_cast<unsigned char>(c);
                out += (b < 0x20 || b == 0x7F) ? ' ' : c;
            }
        }
    }
}

std::string latexEscape(std::string_view text, LaTeXMode mode) {
    std::string out;
    out.reserve(text.size());
    appendLatexEscape(out, text, mode);
    return out;
}

bool isLatexPlain(std::string_view text) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) return false;
        // This set and the control test above must stay in step with the switch in
        // appendLatexEscape, or a text reported as plain would still be changed by it.
        if (std::string_view("#$%&_{}^~\\").find(c) != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace pel
