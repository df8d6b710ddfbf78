// The token layer of the saved-object format.
//
// A saved-object text is the version line "v2.2" and a postfix token stream:
// "^" pushes its argument, "!" builds an object named by a build code, "."
// stops a reader and "v" checks a version. A written argument holds no white
// space: white space, "&" and unprintable characters are escaped as "&",
// the decimal character code and ";".
//
// Writers append their tokens straight into one growing buffer (TokenSink),
// which also does the line layout: a build token ends its line, and so does
// a token that follows 25 blank-separated tokens on its line. So
//
//     exportIt([](TokenSink& s, int) { s.push("a"); s.push("b"); s.build("X"); s.push("c"); }, 0)
//
// gives "v2.2\n^a ^b !X\n^c ".
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/List.h"

namespace pel {

inline constexpr int tokLmt = 25;
inline constexpr std::string_view versionArg = "2.2";
inline constexpr std::string_view versionTok = "v2.2";
inline constexpr char pushCmd = '^';
inline constexpr char buildCmd = '!';
inline constexpr char endCmd = '.';
inline constexpr char versionCmd = 'v';
inline constexpr char escChar = '&';
inline constexpr char cseChar = ';';

// ---- Escaping ---------------------------------------------------------------------------

// Appends the escaped form of s to out.
void appendEncoded(std::string& out, std::string_view s);
std::string encodeString(std::string_view s);
// Undoes encodeString; never fails. A malformed escape, or one whose value
// is not a character or overflows 32 bits, gives "?"; an escape of a raw
// byte (U+DC80..U+DCFF) gives that byte back.
std::string decodeString(std::string_view s);

// ---- Writing ------------------------------------------------------------------------------

// The growing text of one saved object, with its line layout. Tokens are
// written straight into room kept at the end of the buffer; the token
// writers are inline, as every value written calls them.
class TokenSink {
public:
    // Starts with the version line.
    TokenSink();

    // "^" and the escaped text (wrArg).
    void push(std::string_view text) {
        // Copied byte by byte (arguments are mostly a few bytes long) and
        // checked on the way; the copy is dropped when a byte needs escaping.
        const std::size_t n = text.size();
        const char* d = text.data();
        char* p = room(n + 2);
        *p++ = pushCmd;
        for (std::size_t i = 0; i < n; ++i) {
            const char c = d[i];
            if (!plainArgByte(static_cast<unsigned char>(c))) [[unlikely]]
                return pushEscaped(text);
            p[i] = c;
        }
        endToken(p + n);
    }
    // "^" and the decimal number (wrNum).
    void num(std::int32_t n) {
        char* p = room(13);  // "^", a sign and ten digits, the separator
        *p++ = pushCmd;
        if (n >= 0 && n < 10) {
            *p++ = static_cast<char>('0' + n);
        } else {
            p = std::to_chars(p, p + 11, n).ptr;
        }
        endToken(p);
    }
    // "^$T" or "^$F" (wrFlag).
    void flag(bool b) {
        char* p = room(4);
        *p++ = pushCmd;
        *p++ = '$';
        *p++ = b ? 'T' : 'F';
        endToken(p);
    }
    // "!" and the code.
    void build(std::string_view code) {
        const std::size_t n = code.size();
        char* p = room(n + 2);
        *p++ = buildCmd;
        for (std::size_t i = 0; i < n; ++i) p[i] = code[i];
        p += n;
        *p++ = '\n';
        count_ = 0;
        len_ = static_cast<std::size_t>(p - out_.data());
    }

    std::string_view text() const { return {out_.data(), len_}; }
    std::string take() {
        out_.resize(len_);
        len_ = 0;
        return std::move(out_);
    }

private:
    // True for the bytes an argument holds as themselves: ASCII printable,
    // not blank, not "&".
    static constexpr bool plainArgByte(unsigned char b) { return b > 0x20 && b < 0x7F && b != '&'; }
    // Room for n more bytes at the end of the text.
    char* room(std::size_t n) {
        if (out_.size() - len_ < n) [[unlikely]]
            grow(n);
        return out_.data() + len_;
    }
    void grow(std::size_t n);
    void pushEscaped(std::string_view text);
    // Ends the argument token whose text ends before p: a blank, or a line
    // end after the line's 26th token.
    void endToken(char* p) {
        if (count_ >= tokLmt) {
            *p++ = '\n';
            count_ = 0;
        } else {
            *p++ = ' ';
            ++count_;
        }
        len_ = static_cast<std::size_t>(p - out_.data());
    }
    std::string out_;      // the text (its first len_ bytes), then unused room
    std::size_t len_ = 0;
    std::string scratch_;  // an escaped argument
    int count_ = 0;
};

// Starts loading the node of a term handle (a value with alternatives), a
// list or a named table into the cache, so that a writer's misses on sibling nodes
// overlap; does nothing for other values.
template <class T>
inline void prefetchValue([[maybe_unused]] const T& x) {
#if defined(__GNUC__)
    if constexpr (requires { x.alts(); }) {
        const auto& a = x.alts();
        const char* p = reinterpret_cast<const char*>(&a);
        __builtin_prefetch(p);
        __builtin_prefetch(p + sizeof a - 1);  // the alternative's tag sits at the end
    } else if constexpr (requires { x.vec(); }) {
        __builtin_prefetch(&x.vec());  // a list's items vector
    } else if constexpr (requires { x.children(); }) {
        __builtin_prefetch(&x.value());  // a named table's root
    }
#endif
}

// The saved-object text of v written by w (called as w(sink, v)).
template <class W, class V>
std::string exportIt(W&& w, const V& v) {
    TokenSink s;
    w(s, v);
    return s.take();
}

inline void wrArg(TokenSink& s, std::string_view text) { s.push(text); }
inline void wrNum(TokenSink& s, std::int32_t n) { s.num(n); }
inline void wrFlag(TokenSink& s, bool b) { s.flag(b); }

// Each item by w, then the number of items.
template <class T, class W>
void exportList(TokenSink& s, W&& w, const List<T>& xs) {
    const std::vector<T>& v = xs.vec();
    const std::size_t n = v.size();
    constexpr std::size_t ahead = 8;  // items whose nodes are being loaded
    for (std::size_t i = 0; i < n && i < ahead; ++i) prefetchValue(v[i]);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + ahead < n) prefetchValue(v[i + ahead]);
        w(s, v[i]);
    }
    s.num(static_cast<std::int32_t>(n));
}
// Each text pushed, then the count.
inline void wrArgs(TokenSink& s, const List<std::string>& xs) {
    for (const auto& x : xs) s.push(x);
    s.num(static_cast<std::int32_t>(xs.size()));
}
// Per pair the key's then the value's tokens, then the number of pairs.
template <class K, class V, class WK, class WV>
void exportAList(TokenSink& s, WK&& wk, WV&& wv, const List<std::pair<K, V>>& xs) {
    for (const auto& kv : xs) {
        wk(s, kv.first);
        wv(s, kv.second);
    }
    s.num(static_cast<std::int32_t>(xs.size()));
}
template <class A, class B, class WA, class WB>
void exportRawPair(TokenSink& s, WA&& wa, WB&& wb, const std::pair<A, B>& p) {
    wa(s, p.first);
    wb(s, p.second);
}

// ---- Reading ------------------------------------------------------------------------------

// A token: its command character and its decoded argument.
struct Token {
    char32_t cmd = 0;
    std::string_view arg;
};

namespace detail {
// What TokenCursor makes of a byte of the text. The order matters: the
// classes from NonAscii on end the cursor's fast path.
enum class ByteClass : std::uint8_t {
    Plain,      // any other ASCII character (control characters too)
    Escape,     // "&", which starts an escape in an argument
    Separator,  // ASCII white space: blank, tab, line feed, VT, form feed, CR
    NonAscii,   // a byte past ASCII
    Nul,        // NUL: the end of the text, or an ordinary byte inside it
};

// The class of each byte.
constexpr std::array<ByteClass, 256> tokenByteClasses() {
    std::array<ByteClass, 256> c{};
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x80)
            c[b] = ByteClass::NonAscii;
        else if (b == ' ' || (b >= 9 && b <= 13))
            c[b] = ByteClass::Separator;
        else if (b == '&')
            c[b] = ByteClass::Escape;
        else if (b == 0)
            c[b] = ByteClass::Nul;
        else
            c[b] = ByteClass::Plain;
    }
    return c;
}
}  // namespace detail

// Reads the tokens of a text one at a time, straight from the text (no
// token list). An argument is a view into the text, or, when it holds an
// escape, into the cursor's own decoded copy, valid until the next token.
// The text must outlive the cursor. The scan stops at the NUL that ends
// every std::string (a NUL inside the text is an ordinary byte), so it takes
// the text as a string.
class TokenCursor {
public:
    explicit TokenCursor(const std::string& text) : s_(text) {}
    // The next token into t; false at the end of the text.
    [[gnu::always_inline]] inline bool next(Token& t);
    // Whether the last token's argument is the cursor's decoded copy.
    bool decoded() const { return decodedLast_; }

private:
    // The whole rule, for tokens that hold a character past ASCII.
    bool nextAny(Token& t);
    // Decodes an argument holding an escape into the cursor's copy.
    void decodeArg(std::string_view arg, Token& t);
    using ByteClass = detail::ByteClass;
    static constexpr std::array<ByteClass, 256> kByteClass = detail::tokenByteClasses();
    std::string_view s_;
    std::size_t pos_ = 0;
    std::string decoded_;
    bool decodedLast_ = false;
};

// ASCII tokens are split here, in line; a token holding a byte past ASCII
// goes the whole way (nextAny) from its start.
bool TokenCursor::next(Token& t) {
    const char* const b = s_.data();
    const std::size_t n = s_.size();
    std::size_t pos = pos_;
    ByteClass c;
    while ((c = kByteClass[static_cast<unsigned char>(b[pos])]) == ByteClass::Separator) ++pos;
    if (c >= ByteClass::NonAscii) {
        if (pos >= n) {
            pos_ = pos;
            return false;
        }
        if (c == ByteClass::NonAscii) {
            pos_ = pos;
            return nextAny(t);
        }
    }
    t.cmd = static_cast<unsigned char>(b[pos]);
    const std::size_t start = ++pos;
    bool amp = false;
    for (;; ++pos) {
        c = kByteClass[static_cast<unsigned char>(b[pos])];
        if (c == ByteClass::Plain) continue;
        if (c == ByteClass::Escape) {
            amp = true;
            continue;
        }
        if (c == ByteClass::Separator) break;
        if (c == ByteClass::Nul) {
            if (pos >= n) break;
            continue;
        }
        pos_ = start - 1;  // a byte past ASCII: the token again, the whole way
        return nextAny(t);
    }
    const std::string_view arg(b + start, pos - start);
    pos_ = pos < n ? pos + 1 : pos;
    if (amp) {
        decodeArg(arg, t);
    } else {
        t.arg = arg;
        decodedLast_ = false;
    }
    return true;
}

// The tokens of one text. An argument without escapes is a view into the
// text itself (held here, shared by copies); only escaped arguments are
// decoded into storage of their own.
class TokenList {
public:
    std::size_t size() const { return toks_.size(); }
    const Token& operator[](std::size_t i) const { return toks_[i]; }
    auto begin() const { return toks_.begin(); }
    auto end() const { return toks_.end(); }

private:
    friend TokenList importParse(std::string text);
    std::shared_ptr<const std::string> src_;
    std::shared_ptr<std::deque<std::string>> decoded_;
    std::vector<Token> toks_;
};

// Splits a saved-object text into tokens (white space of any kind
// separates them) and decodes their arguments.
TokenList importParse(std::string text);

// (characters before the first white-space character, text after it).
std::pair<std::string, std::string> getArg(std::string_view text);

// The decimal integer before / after the first "." of a version text, or
// absent when there is no "." or the part is not a decimal integer.
std::optional<std::int32_t> majorVersion(std::string_view v);
std::optional<std::int32_t> minorVersion(std::string_view v);
// The version rule: the major version is 2 and the minor at most 2.
bool versionCompatible(std::string_view v);
// "importScan(2.2) failed -- incompatible version: <v>".
std::string incompatibleVersionMessage(std::string_view v);

}  // namespace pel
