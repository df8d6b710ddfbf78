// Name decorations: splitting, rendering and reading back.
#include "latex/export/LaTeXNames.h"

#include "core/Unicode.h"

namespace pel {

namespace {

// Both tests look at single bytes and can match only ASCII, so the scanners may index into UTF-8
// text without mistaking part of a longer character for a digit or quote.
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isQuote(char c) { return c == '\'' || c == '"'; }

}  // namespace

// ---- Splitting ----------------------------------------------------------------

ADecor pAname(std::string root, std::string_view rest) {
    // The first "^" or quote settles the split, while a digit run does so only if the text or the
    // root ends with it. Everything before that point collects in root.
    for (;;) {
        if (rest.empty()) return {std::move(root), {}, {}};
        const char c = rest.front();
        if (c == '^') return {std::move(root), {}, std::string(rest.substr(1))};
        if (isQuote(c)) return pAquotes(std::move(root), rest);
        if (c == '_') {
            root += "\\_";
            rest.remove_prefix(1);
        } else if (isAsciiDigit(c)) {
            // root and rest are passed by reference: an empty result means both have moved on and
            // the loop continues, while a filled one has taken root's contents, so it must be
            // returned at once.
            if (auto done = pAdigits(root, rest)) return std::move(*done);
        } else {
            root += c;
            rest.remove_prefix(1);
        }
    }
}

std::optional<ADecor> pAdigits(std::string& root, std::string_view& rest) {
    std::size_t n = 0;
    while (n < rest.size() && isAsciiDigit(rest[n])) ++n;
    const std::string_view run = rest.substr(0, n);
    // A run is a subscript only at the very end or right before "^": "x12" splits into "x" and
    // "12", but in "x1y2" the "1" joins the root and only "2" becomes the decoration.
    if (n == rest.size()) return ADecor{std::move(root), std::string(run), {}};
    if (rest[n] == '^') return ADecor{std::move(root), std::string(run), std::string(rest.substr(n + 1))};
    root += run;
    root += rest[n];  // whatever it is, unchanged
    rest.remove_prefix(n + 1);
    return std::nullopt;
}

ADecor pAquotes(std::string root, std::string_view rest) {
    // Only "^" ends a quote decoration, so digits after the quote belong to it: "f'1^a" gives the
    // root "f", the decoration "'1" and the superscript "a".
    const std::size_t hat = rest.find('^');
    if (hat == std::string_view::npos) return {std::move(root), std::string(rest), {}};
    return {std::move(root), std::string(rest.substr(0, hat)), std::string(rest.substr(hat + 1))};
}

ADecor parseAdecor(std::string_view name) { return pAname(std::string(), name); }

// ---- Rendering ----------------------------------------------------------------

std::string decor_AtoT(std::string_view name) {
    const ADecor d = parseAdecor(name);
    std::string out = d.name;
    // Length is counted in characters, not bytes, because it decides about braces: a single
    // accented letter as superscript takes several bytes but needs none.
    const std::size_t decorChars = utf8Length(d.decor);
    if (decorChars == 1) {
        // Digits need "_" to become a subscript, and braces when there are several: "x1" gives
        // "x_1" and "x12" gives "x_{12}". A quote decoration is appended as it stands, since LaTeX
        // math sets "'" as a prime by itself.
        if (isAsciiDigit(d.decor.front())) out += '_';
        out += d.decor;
    } else if (decorChars > 1) {
        if (isAsciiDigit(d.decor.front())) {
            out += "_{";
            out += d.decor;
            out += '}';
        } else {
            out += d.decor;
        }
    }
    const std::size_t superChars = utf8Length(d.super);
    if (superChars == 1) {
        out += '^';
        out += d.super;
    } else if (superChars > 1) {
        out += "^{";
        out += d.super;
        out += '}';
    }
    return out;
}

// ---- Reading back -------------------------------------------------------------

std::string pTname(std::string out, std::string_view rest) {
    for (;;) {
        if (rest.empty()) return out;
        const char c = rest.front();
        std::optional<std::string_view> next;
        if (c == '_') {
            next = pTsubs(out, rest.substr(1));
        } else if (c == '\\') {
            next = rest.substr(1);
        } else if (c == '^') {
            next = pTsuper(out, rest.substr(1));
        } else {
            out += c;
            next = rest.substr(1);
        }
        // The helpers have already appended what they read, so an empty result means that out is
        // complete.
        if (!next) return out;
        rest = *next;
    }
}

std::optional<std::string_view> pTsubs(std::string& out, std::string_view rest) {
    if (rest.empty()) return std::nullopt;
    const char c = rest.front();
    if (isAsciiDigit(c)) {
        out += c;
        return rest.substr(1);
    }
    if (c == '{') return pTdigits(out, rest.substr(1));
    // "_" and the character after it are both dropped (the whole character)
    std::size_t pos = 0;
    decodeUtf8At(rest, pos);
    return rest.substr(pos);
}

std::optional<std::string_view> pTdigits(std::string& out, std::string_view rest) {
    std::size_t n = 0;
    while (n < rest.size() && isAsciiDigit(rest[n])) ++n;
    out += rest.substr(0, n);
    if (n == rest.size()) return std::nullopt;
    // pos starts at the first character after the digits, and the check above guarantees that
    // there is one to decode.
    std::size_t pos = n;
    decodeUtf8At(rest, pos);  // the closing character is dropped
    return rest.substr(pos);
}

std::optional<std::string_view> pTsuper(std::string& out, std::string_view u) {
    if (u.empty()) return std::nullopt;
    std::size_t first = 0;
    decodeUtf8At(u, first);  // the end of u's first character
    // Tested before the brace case, so a lone "{" at the end counts as the superscript itself:
    // "x^{" reads back as "x^{".
    if (first == u.size()) {
        out += '^';
        out += u;
        return std::nullopt;
    }
    if (u.front() == '{') return pTsup(out, u.substr(1));
    out += '^';
    // Copies the whole first character, which may be several bytes; cutting after one byte would
    // split it.
    out += u.substr(0, first);
    return u.substr(first);
}

std::optional<std::string_view> pTsup(std::string& out, std::string_view rest) {
    out += '^';
    for (const char c : rest)
        if (c != '}') out += c;
    return std::nullopt;
}

std::string decor_TtoA(std::string_view latex) { return pTname(std::string(), latex); }

}  // namespace pel
