/*
 * Escapes and unescapes token arguments, grows the writer's buffer, and splits saved text into
 * tokens. When writing, push copies plain bytes itself and turns to pushEscaped only when a byte
 * needs escaping. When reading, the inline next splits ASCII tokens and passes a token holding a
 * byte past ASCII to nextAny; both leave escapes to decodeArg, which fills the cursor's one
 * buffer. importParse runs such a cursor over a text it keeps and copies each decoded argument, so
 * its tokens outlast the cursor.
 */
#include "persist/TokenStream.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "core/Unicode.h"
#include "core/Utilities.h"

namespace pel {

namespace {

// White space as the escape and the splitter both see it.
bool isSep(char32_t c) { return isWhiteSpace(c); }

// True for ASCII characters that are written as themselves.
constexpr bool plainAscii(unsigned char b) { return b > 0x20 && b < 0x7F && b != '&'; }

void appendDecimal(std::string& out, std::int64_t n) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, r.ptr);
}

bool needsDecoding(std::string_view s) { return s.find('&') != std::string_view::npos; }

// Decodes s (which holds an escape) into out.
void decodeInto(std::string& out, std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t amp = s.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(s.substr(i));
            return;
        }
        out.append(s.substr(i, amp - i));
        i = amp + 1;
        std::int64_t value = 0;
        bool overflow = false;
        bool ended = false;
        while (i < s.size()) {
            const char c = s[i];
            if (c >= '0' && c <= '9') {
                value = value * 10 + (c - '0');
                if (value > std::numeric_limits<std::int32_t>::max()) overflow = true;
                // The flag stays set for the rest of the escape, and zeroing the value keeps the
                // sum small however many digits follow. In "&2147483648;" the last digit passes
                // the limit 2147483647, so the result is "?".
                if (overflow) value = 0;
                ++i;
            } else if (c == '&') {
                // Replaces the digits read so far with the code of "&" itself, and the escape goes
                // on: "&&;" gives "&".
                value = 38;
                ++i;
            } else if (c == ';') {
                ++i;
                ended = true;
                break;
            } else {
                // Malformed: "?" in place of the escape; the character is dropped.
                ++i;
                out.push_back('?');
                // Marks that "?" is already written, so the code after the loop adds nothing.
                // "&12x3;" thus gives "?3;", the text after the x being read as ordinary
                // characters.
                value = -1;
                break;
            }
        }
        (void)ended;
        if (value < 0) continue;
        const auto c = static_cast<char32_t>(value);
        const bool isChar = !overflow && value <= 0x10FFFF &&
                            (!(c >= 0xD800 && c <= 0xDFFF) || isByteEscape(c));
        if (isChar)
            appendUtf8(out, c);
        else
            out.push_back('?');
    }
}

std::optional<std::int32_t> readInt(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::int32_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character that does not fit the number, so the end check is
    // what refuses "2x"; a value outside 32 bits fails by its error code.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

void appendEncoded(std::string& out, std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size()) {
        // A run of characters written as themselves goes in at once.
        std::size_t end = pos;
        while (end < s.size() && plainAscii(static_cast<unsigned char>(s[end]))) ++end;
        if (end > pos) {
            out.append(s.data() + pos, end - pos);
            pos = end;
            if (pos == s.size()) return;
        }
        // decodeUtf8At moves pos past the character, so its first byte is remembered for copying
        // the bytes unchanged when no escape is needed. For "a b" the blank comes here and the
        // result is "a&32;b".
        const std::size_t start = pos;
        const char32_t c = decodeUtf8At(s, pos);
        if (isSep(c) || c == U'&' || !isPrintable(c)) {
            out.push_back('&');
            appendDecimal(out, static_cast<std::int64_t>(c));
            out.push_back(';');
        } else {
            out.append(s.substr(start, pos - start));
        }
    }
}

std::string encodeString(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    appendEncoded(out, s);
    return out;
}

std::string decodeString(std::string_view s) {
    if (!needsDecoding(s)) return std::string(s);
    std::string out;
    out.reserve(s.size());
    decodeInto(out, s);
    return out;
}

// ---- TokenSink ----------------------------------------------------------------------------

TokenSink::TokenSink() {
    out_.resize(256);
    char* p = room(versionTok.size() + 1);
    std::memcpy(p, versionTok.data(), versionTok.size());
    p[versionTok.size()] = '\n';
    len_ = versionTok.size() + 1;
}

// At least doubles, so that many small tokens cost few regrowths, and covers a single large
// request at once: with 256 bytes and 5 used, a request for 600 gives 669. The buffer may move, so
// a pointer from an earlier room call is no longer valid.
void TokenSink::grow(std::size_t n) { out_.resize(std::max(out_.size() * 2, len_ + n + 64)); }

// An argument holding a byte to escape: escaped into the scratch text first.
void TokenSink::pushEscaped(std::string_view text) {
    scratch_.clear();
    appendEncoded(scratch_, text);
    // push has not advanced len_, so this room begins where its abandoned copy did and overwrites
    // it. The two extra bytes are the command and the separator.
    char* p = room(scratch_.size() + 2);
    *p++ = pushCmd;
    std::memcpy(p, scratch_.data(), scratch_.size());
    endToken(p + scratch_.size());
}

// ---- Reading ----------------------------------------------------------------------------------

namespace {
// Whether a separator starts at p; next is the position after it (or after
// the character there when it is none).
inline bool atSep(std::string_view s, std::size_t p, std::size_t& next) {
    const auto b = static_cast<unsigned char>(s[p]);
    if (b < 0x80) {
        next = p + 1;
        // These must be the bytes tokenByteClasses calls Separator, or next and nextAny would
        // split the same text differently.
        return b == ' ' || (b >= 9 && b <= 13);
    }
    next = p;
    return isSep(decodeUtf8At(s, next));
}
}  // namespace

// The argument becomes a view of decoded_, which the next escaped argument overwrites; a caller
// that keeps tokens must check decoded() and copy.
void TokenCursor::decodeArg(std::string_view arg, Token& t) {
    decoded_.clear();
    decodeInto(decoded_, arg);
    t.arg = decoded_;
    decodedLast_ = true;
}

// Expects pos_ at or before the start of a token, which is why next rewinds to the command
// character before calling it. Both the command and the separators may be multi-byte characters
// here.
bool TokenCursor::nextAny(Token& t) {
    const std::string_view s = s_;
    std::size_t pos = pos_;
    std::size_t next = 0;
    for (;;) {
        if (pos >= s.size()) {
            pos_ = pos;
            return false;
        }
        if (!atSep(s, pos, next)) break;
        pos = next;
    }
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        t.cmd = lead;
        ++pos;
    } else {
        t.cmd = decodeUtf8At(s, pos);
    }
    const std::size_t start = pos;
    std::size_t end = s.size();
    bool amp = false;       // an escape seen among the ASCII characters
    bool nonAscii = false;  // a character not checked for one
    while (pos < s.size()) {
        const auto b = static_cast<unsigned char>(s[pos]);
        if (b > ' ' && b < 0x80) {  // the common case: a printable ASCII character
            amp |= b == '&';
            ++pos;
            continue;
        }
        if (atSep(s, pos, next)) {
            end = pos;
            pos = next;
            break;
        }
        nonAscii |= b >= 0x80;
        pos = next;
    }
    pos_ = pos;
    const std::string_view arg = s.substr(start, end - start);
    // Characters past ASCII are stepped over whole, without a test of their bytes for "&", so an
    // argument holding one is searched again.
    if (amp || (nonAscii && needsDecoding(arg))) {
        decodeArg(arg, t);
    } else {
        t.arg = arg;
        decodedLast_ = false;
    }
    return true;
}

TokenList importParse(std::string text) {
    TokenList tl;
    // The views in the tokens point into this string; holding it by shared pointer keeps them
    // valid when the list is copied or moved.
    tl.src_ = std::make_shared<const std::string>(std::move(text));
    const std::string& s = *tl.src_;
    // A token takes two bytes at least and about four in saved theories:
    // this saves most of the regrowth without reserving much unused room.
    tl.toks_.reserve(s.size() / 4 + 8);
    TokenCursor cur(s);
    Token t;
    while (cur.next(t)) {
        if (cur.decoded()) {
            // The cursor's copy lasts only until its next token.
            if (!tl.decoded_) tl.decoded_ = std::make_shared<std::deque<std::string>>();
            // A deque does not move its elements when it grows at the end, so views of earlier
            // strings stay valid; in a vector, short strings would move with their characters.
            tl.decoded_->emplace_back(t.arg);
            t.arg = tl.decoded_->back();
        }
        tl.toks_.push_back(t);
    }
    return tl;
}

std::pair<std::string, std::string> getArg(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        // Only the one separator is dropped: "ab", two blanks and "c" give "ab" and a blank
        // followed by "c".
        if (isSep(decodeUtf8At(text, pos)))
            return {std::string(text.substr(0, start)), std::string(text.substr(pos))};
    }
    return {std::string(text), std::string()};
}

std::optional<std::int32_t> majorVersion(std::string_view v) {
    const std::size_t dot = v.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    return readInt(v.substr(0, dot));
}

std::optional<std::int32_t> minorVersion(std::string_view v) {
    const std::size_t dot = v.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    // Everything after the first dot must be one integer, so "2.2.1" has no minor version.
    return readInt(v.substr(dot + 1));
}

bool versionCompatible(std::string_view v) {
    const auto ma = majorVersion(v);
    const auto mi = minorVersion(v);
    // The last two dereferences rely on versionArg having an integer on each side of its dot. With
    // "2.2", "2.1" passes, while "2.3", "3.0" and "2" are refused.
    return ma && mi && *ma == *majorVersion(versionArg) && *mi <= *minorVersion(versionArg);
}

std::string incompatibleVersionMessage(std::string_view v) {
    std::string m = "importScan(";
    m.append(versionArg);
    m.append(") failed -- incompatible version: ");
    m.append(shownToken(v));
    return m;
}

}  // namespace pel
