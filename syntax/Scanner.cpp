/*
 * Cuts UTF-8 text into positioned tokens and, separately, collects the keys that a tree of
 * constructs adds to the language. The whole-text scan and the stepwise one drive the same Scan
 * object, which works directly on the caller's cursor, so offset and position carry over from one
 * step to the next. Each step decides on the next character, takes it, and hands the started
 * buffer to a run that appends the rest and emits the token. A table of ASCII classes speeds up
 * the runs, while other characters go through the Unicode predicates. Key collection walks the
 * tree into a flat list, then sorts the texts into keywords and key symbols from the back.
 */
#include "syntax/Scanner.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/Unicode.h"
#include "syntax/Lexicon.h"
#include "core/Utilities.h"

namespace pel {

bool isNewLine(char32_t c) { return c == U'\n'; }

// Narrower than what a name token may hold: the scanner also accepts underscores, so foo_bar scans
// as one name, yet languageKeys does not list it as a keyword.
bool isIdent(char32_t c) { return isLetter(c) || isDigit(c) || c == U'\''; }

namespace {

// The classes of the ASCII characters, taken once from the character
// predicates themselves, so that the runs below step over ASCII text a byte
// at a time without decoding or consulting the Unicode tables.
enum AsciiClass : unsigned char { kIdentCont = 1, kDigit = 2, kSymbolChar = 4, kNameStart = 8, kSymb = 16, kBlank = 32 };
// The classes are bits and may overlap: a digit carries at least kIdentCont and kDigit, 1 + 2 = 3,
// but not kNameStart, since a name cannot begin with a digit.
struct AsciiClasses {
    unsigned char cls[128] = {};
    AsciiClasses() {
        for (char32_t c = 0; c < 128; ++c) {
            unsigned char k = 0;
            if (isLetter(c) || isDigit(c) || c == U'_' || c == U'\'') k |= kIdentCont;
            if (isDigit(c)) k |= kDigit;
            if (isSymbolChar(c)) k |= kSymbolChar;
            if (c == U'\'' || c == U'_' || isLetter(c)) k |= kNameStart;
            if (isSymb(c)) k |= kSymb;
            // Unprintable control characters count as blank too, so they end up in white-space
            // tokens.
            if (isWhiteSpace(c) || !isPrintable(c)) k |= kBlank;
            cls[c] = k;
        }
    }
};
const AsciiClasses& asciiClasses() {
    // Built on the first call and shared from then on; the language guarantees that concurrent
    // first calls initialise it once.
    static const AsciiClasses t;
    return t;
}

// Scans from a cursor, appending to out; the cursor moves along.
class Scan {
public:
    // Offset and position are bound by reference, so the cursor and the output list must outlive
    // the Scan. The ended flag is left to scanStep.
    Scan(std::string_view text, ScanCursor& at, PosTokens& out)
        : text_(text), i_(at.offset), pos_(at.pos), out_(out) {}

    // With no text left the loop is skipped and only TEOF is emitted, which is how scanStep gets
    // its last token.
    void run() {
        while (i_ < text_.size()) step();
        emit(pos_, TokKind::TEOF, {});
    }

    // One run: one token, or two (a separator and the white space after it).
    void step() {
        // At least one character must be left, as peek decodes without checking; both callers test
        // this first. Every path below takes a character, so repeated steps reach the end of the
        // text.
        const char32_t c = peek();
        std::string buf;
        switch (c) {
            case U'-': {
                char32_t d = 0;
                // The look-ahead has to come before take, because peek2 counts from the current
                // offset.
                const bool hasNext = peek2(d);
                take(&buf);
                // Fixed here, before a second character is taken, so the position is just after
                // the minus in all cases: "-12" starting at column 5 is recorded at column 6.
                const SourcePos after = pos_;
                if (!hasNext) return emit(after, TokKind::TSym, std::move(buf));
                if (isDigit(d)) {
                    take(&buf);
                    return numberRun(after, std::move(buf));
                }
                // The letter is not taken. It begins the next step, so "-x" becomes two tokens,
                // and the minus held in buf is dropped in favour of the name.
                if (isLetter(d)) return emit(after, TokKind::TName, std::string(nameNEG));
                if (isSymbolChar(d)) {
                    take(&buf);
                    return symbolRun(after, std::move(buf));
                }
                return emit(after, TokKind::TSym, std::move(buf));
            }
            case U'"':
                take(nullptr);
                return stringLiteral(pos_);
            case U'`': {
                // Copied before take moves pos_, since this token is recorded at its first
                // character.
                SourcePos at = pos_;
                take(nullptr);
                return emit(std::move(at), TokKind::TLQt, {});
            }
            case U'.': {
                SourcePos at = pos_;
                char32_t d = 0;
                const bool hasNext = peek2(d);
                take(&buf);
                if (!hasNext) return emit(std::move(at), TokKind::TSym, std::move(buf));
                if (d == U'\n') {
                    emit(std::move(at), TokKind::TSep, {});
                    std::string ws;
                    take(&ws);
                    // The newline already belongs to the white space, and starting in LineStart
                    // lets a comment on the very next line join this run.
                    return whiteRun(pos_, std::move(ws), WsState::LineStart);
                }
                // The next character needs no test, unlike after a minus: symbolRun takes nothing
                // more if it is not a symbol character, leaving "." alone.
                return symbolRun(std::move(at), std::move(buf));
            }
            default: break;
        }
        // The table has 128 entries, so the range check must guard the index; other characters get
        // 0 and are judged by the predicates.
        const unsigned char k = c < 0x80 ? classes_.cls[c] : 0;
        if (c < 0x80 ? (k & kNameStart) : isLetter(c)) {
            take(&buf);
            return nameRun(pos_, std::move(buf));
        }
        if (c < 0x80 ? (k & kDigit) : isDigit(c)) {
            take(&buf);
            return numberRun(pos_, std::move(buf));
        }
        if (c == U'\n') {
            take(&buf);
            return whiteRun(pos_, std::move(buf), WsState::LineStart);
        }
        // Starting a symbol is tested with isSymb, continuing one with isSymbolChar; the two sets
        // need not agree.
        if (c < 0x80 ? (k & kSymb) : isSymb(c)) {
            take(&buf);
            return symbolRun(pos_, std::move(buf));
        }
        // Whatever fits no class above lands here as white space, so no character is refused.
        take(&buf);
        whiteRun(pos_, std::move(buf), WsState::WithinLine);
    }

private:
    bool more() const { return i_ < text_.size(); }
    // The next character, without taking it.
    char32_t peek(std::size_t* len = nullptr) const {
        std::size_t j = i_;
        const char32_t c = decodeUtf8At(text_, j);
        if (len) *len = j - i_;
        return c;
    }
    // The character after the next one, if any.
    bool peek2(char32_t& c) const {
        std::size_t j = i_;
        decodeUtf8At(text_, j);
        // On false, c keeps the value it had.
        if (j >= text_.size()) return false;
        c = decodeUtf8At(text_, j);
        return true;
    }
    // Takes the next character, appending its bytes to `into` when given.
    char32_t take(std::string* into) {
        const std::size_t start = i_;
        const char32_t c = decodeUtf8At(text_, i_);
        // The source bytes are copied rather than the decoded character encoded again. With a null
        // target the character is dropped, but the position still moves.
        if (into) into->append(text_.substr(start, i_ - start));
        advancePos(pos_, c);
        return c;
    }
    void emit(SourcePos at, TokKind k, std::string text) {
        out_.push_back(PosToken{std::move(at), TextToken{k, std::move(text)}});
    }

    // Takes the characters of one class: ASCII ones by the table (none of
    // them a line feed or tab, so each moves one column on), the others by
    // the predicate.
    template <class P>
    void takeWhile(std::string& buf, unsigned char asciiMask, P inClass) {
        // The mask and the predicate must describe the same class, or ASCII and other characters
        // would be treated differently. For a name "abé1 " the table takes "ab", the predicate
        // admits é, the table takes "1", and the blank ends the run.
        const unsigned char* cls = classes_.cls;
        while (more()) {
            const auto b = static_cast<unsigned char>(text_[i_]);
            if (b < 0x80) {
                const std::size_t start = i_;
                while (i_ < text_.size() && static_cast<unsigned char>(text_[i_]) < 0x80 &&
                       (cls[static_cast<unsigned char>(text_[i_])] & asciiMask))
                    ++i_;
                buf.append(text_.substr(start, i_ - start));
                pos_.column += static_cast<std::int32_t>(i_ - start);
                // Stopping at an ASCII character means it is outside the class, so the run is
                // over. Stopping at a byte of 0x80 or more only means that the predicate has to
                // decide.
                if (i_ == start || (i_ < text_.size() && static_cast<unsigned char>(text_[i_]) < 0x80)) return;
                continue;
            }
            if (!inClass(peek())) return;
            take(&buf);
        }
    }

    void nameRun(SourcePos at, std::string buf) {
        takeWhile(buf, kIdentCont, [](char32_t c) { return isLetter(c) || isDigit(c) || c == U'_' || c == U'\''; });
        emit(std::move(at), TokKind::TName, std::move(buf));
    }
    void numberRun(SourcePos at, std::string buf) {
        takeWhile(buf, kDigit, [](char32_t c) { return isDigit(c); });
        // The digits stay text, with any leading minus, so long numbers cannot overflow here and
        // leading zeros survive.
        emit(std::move(at), TokKind::TNum, std::move(buf));
    }
    void symbolRun(SourcePos at, std::string buf) {
        takeWhile(buf, kSymbolChar, [](char32_t c) { return isSymbolChar(c); });
        emit(std::move(at), TokKind::TSym, std::move(buf));
    }

    enum class WsState { LineStart, WithinLine, Comment };
    // Line breaks, blanks and comments join into one token: "\n! hi\n  x" yields "\n! hi\n  " and
    // stops before x. A comment mark is recognised only in LineStart, so one after blanks ends the
    // run instead.
    void whiteRun(SourcePos at, std::string buf, WsState st) {
        while (more()) {
            const char32_t c = peek();
            if (st == WsState::LineStart) {
                if (c == chrCMT) {
                    take(&buf);
                    st = WsState::Comment;
                } else {
                    // Nothing is taken here; the same character is looked at again under the new
                    // state.
                    st = WsState::WithinLine;
                }
            } else if (st == WsState::WithinLine) {
                const auto b = static_cast<unsigned char>(text_[i_]);
                if (b == ' ') {
                    // Blanks, the common white space, a run at a time.
                    const std::size_t start = i_;
                    while (i_ < text_.size() && text_[i_] == ' ') ++i_;
                    buf.append(i_ - start, ' ');
                    pos_.column += static_cast<std::int32_t>(i_ - start);
                    continue;
                }
                // Must be tested before the blank class, or a newline could be taken as plain
                // white space and a comment on the next line be missed.
                if (c == U'\n') {
                    take(&buf);
                    st = WsState::LineStart;
                } else if (c < 0x80 ? (classes_.cls[c] & kBlank) : (isWhiteSpace(c) || !isPrintable(c))) {
                    // Tabs come this way rather than through the fast loop, because take lets
                    // advancePos work out their column.
                    take(&buf);
                } else {
                    break;
                }
            } else {
                take(&buf);
                if (c == U'\n') st = WsState::LineStart;
            }
        }
        emit(std::move(at), TokKind::TWht, std::move(buf));
    }

    // After the opening quote.
    void stringLiteral(SourcePos at) {
        std::string buf;
        // A missing closing quote is no error: the literal runs to the end of the text and is
        // emitted with what was collected. Newlines inside are kept.
        while (more()) {
            const char32_t c = peek();
            if (c == U'"') {
                take(nullptr);
                break;
            }
            if (c == U'\\') {
                take(nullptr);
                // A backslash that ends the text is dropped.
                if (!more()) break;
                const char32_t d = peek();
                if (d == U'"' || d == U'\\') {
                    take(&buf);
                } else {
                    // Before any other character the backslash stays, so \n in the source remains
                    // two characters.
                    buf += '\\';
                    take(&buf);
                }
                continue;
            }
            take(&buf);
        }
        emit(std::move(at), TokKind::TStr, std::move(buf));
    }

    const AsciiClasses& classes_ = asciiClasses();
    std::string_view text_;
    std::size_t& i_;
    SourcePos& pos_;
    PosTokens& out_;
};

void keysOfSpec(const LParseSpec& s, std::vector<std::string>& texts) {
    switch (s.kind()) {
        case LParseSpec::kLPSTok: texts.push_back(s.as<LParseSpec::LPSTok>().tok); return;
        case LParseSpec::kLPSList: {
            const auto& l = s.as<LParseSpec::LPSList>();
            // The separator goes in before the texts of the inner spec; languageKeys reverses this
            // order, so it shows in the result.
            texts.push_back(l.sep);
            keysOfSpec(l.spec, texts);
            return;
        }
        case LParseSpec::kLPSCount: {
            const auto& l = s.as<LParseSpec::LPSCount>();
            texts.push_back(l.sep);
            keysOfSpec(l.spec, texts);
            return;
        }
        case LParseSpec::kLPSVar:
        case LParseSpec::kLPSType:
        case LParseSpec::kLPSExpr:
        case LParseSpec::kLPSPred:
        case LParseSpec::kLPSNull: return;
    }
    fatal("languageKeys: unknown parse spec");
}

void keysOfTree(const LPTree& t, std::vector<std::string>& texts) {
    const auto* l = t.get<LPTree::LPList>();
    if (!l) return;
    for (const LPEntry& e : l->entries) {
        // An entry's own texts come before those of its subtree, depth first. A tree that is not
        // an LPList adds nothing.
        keysOfSpec(e.first, texts);
        keysOfTree(e.second, texts);
    }
}

}  // namespace

PosTokens scanner(std::string sourceName, std::string_view text) {
    ScanCursor at{0, startPos(std::move(sourceName)), false};
    PosTokens out;
    // Dense text (one-character operators and brackets between single
    // blanks) comes near two tokens in three bytes; reserving three in four
    // spares the copy of a reallocation, and the pages of the reserve that
    // are never written cost nothing.
    out.reserve(text.size() - text.size() / 4 + 2);
    Scan(text, at, out).run();
    return out;
}

ScanCursor scanStart(std::string sourceName) { return ScanCursor{0, startPos(std::move(sourceName)), false}; }

bool scanStep(std::string_view text, ScanCursor& at, PosTokens& out) {
    // The offset alone cannot tell that the scan is over: it equals the text size both before and
    // after TEOF is given. The same text must be passed on each call, as the cursor does not hold
    // it.
    if (at.ended) return false;
    Scan scan(text, at, out);
    if (at.offset < text.size()) {
        scan.step();
    } else {
        scan.run();  // the end-of-input token
        at.ended = true;
    }
    return true;
}

void tstScan(std::string_view text) { displayToks(scanner("<test>", text)); }

std::pair<List<std::string>, List<std::string>> languageKeys(const LPTree& tree) {
    std::vector<std::string> texts;
    keysOfTree(tree, texts);
    std::vector<std::string> keywords, keysyms;
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        const std::u32string cs = decodeUtf8(*it);
        // This test has to come first: all_of is true for an empty text, which is therefore listed
        // as a key symbol and never reaches cs.front().
        if (std::all_of(cs.begin(), cs.end(), isSymbolChar)) keysyms.push_back(*it);
        else if (isLetter(cs.front()) && std::all_of(cs.begin(), cs.end(), isIdent)) keywords.push_back(*it);
    }
    return {List<std::string>(std::move(keywords)), List<std::string>(std::move(keysyms))};
}

}  // namespace pel
