/*
 * Turns LaTeX theory text into a list of positioned tokens in one forward pass. The scan
 * alternates between two modes: outside an environment it takes whole lines and drops them until a
 * known \begin opens one, and inside it takes one token or blank at a time until a known \end
 * returns it to line mode. Both modes share the byte position, line and column, so each step must
 * move the position on or the loop would not finish. The public entry points differ just in the
 * mode and column they start from.
 */
#include "latex/read/LaTeXLexer.h"

#include <algorithm>
#include <array>

#include "core/Unicode.h"

namespace pel {

namespace {

using T = LexToken;

struct Vocab {
    std::string_view name;
    LexToken token;
};

// The fixed operator vocabulary of commands, in the order of testing.
const std::vector<Vocab>& vocabulary() {
    static const std::vector<Vocab> table = [] {
        std::vector<Vocab> v;
        // The number goes into the infix token beside its text. infixRun uses the same scale for
        // the plain characters: "+" gets 4 like \cup, and "*" gets 5 like \div, so a change here
        // should be matched there.
        auto inFun = [&](std::string_view n, std::int32_t p) {
            v.push_back({n, T::L_IN_FUN{p, "\\" + std::string(n)}});
        };
        inFun("mapsto", 1);
        inFun("upto", 2);
        inFun("cup", 4);
        inFun("setminus", 4);
        inFun("cat", 4);
        inFun("div", 5);
        inFun("mod", 5);
        inFun("cap", 5);
        inFun("extract", 5);
        inFun("filter", 5);
        inFun("comp", 5);
        inFun("circ", 5);
        inFun("oplus", 6);
        for (std::string_view n : {"dres", "rres", "ndres", "nrres"}) inFun(n, 7);
        for (std::string_view n : {"inv", "star", "plus"}) v.push_back({n, T::L_POST_FUN{"\\" + std::string(n)}});
        for (std::string_view n :
             {"subseteq", "subset", "leq", "geq", "prefix", "suffix", "inseq", "partition", "disjoint"})
            v.push_back({n, T::L_IN_REL{"\\" + std::string(n)}});
        for (std::string_view n : {"rel", "pfun", "fun", "pinj", "inj", "psurj", "surj", "bij", "ffun", "finj"})
            v.push_back({n, T::L_IN_GEN{"\\" + std::string(n)}});
        v.push_back({"power_1", T::L_PRE_GEN{"\\power_1"}});
        v.push_back({"power", T::L_SYM{Symbol::SET}});
        for (std::string_view n : {"id", "finset_1", "finset", "seq_1", "seq", "iseq"})
            v.push_back({n, T::L_PRE_GEN{"\\" + std::string(n)}});
        return v;
    }();
    return table;
}

// The law-argument commands and the kind each yields.
LexToken lawArgToken(std::string_view name, const std::string& arg, bool& found) {
    // Each matching return leaves found true. When it comes back false the returned token is a
    // mere filler that the caller must drop.
    found = true;
    if (name == "propname") return T::L_PROPNAME{arg};
    if (name == "evarname") return T::L_EVARNAME{arg};
    if (name == "qvar") return T::L_QVAR{arg};
    if (name == "qqvar") return T::L_QQVAR{arg};
    if (name == "qqvarlist") return T::L_QQVARLIST{arg};
    if (name == "tvarname") return T::L_TVARNAME{arg};
    if (name == "tfreename") return T::L_TFREENAME{arg};
    if (name == "theoryNameVersion") return T::L_THEORYID{arg};
    found = false;
    return T::L_ERROR{""};
}

// The symbol tokens, one shared node each: a token is an immutable value
// compared by content, so every occurrence of a symbol can share it.
const LexToken& symToken(Symbol s) {
    // The table is indexed by the enum's value, so the Symbol values must run from 0 to
    // kSymbolCount - 1 without gaps.
    static const std::vector<LexToken> table = [] {
        std::vector<LexToken> v;
        v.reserve(kSymbolCount);
        for (int k = 0; k < kSymbolCount; ++k) v.push_back(T::L_SYM{static_cast<Symbol>(k)});
        return v;
    }();
    return table[static_cast<std::size_t>(s)];
}

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The lexer's one loop. `inside` tells which mode the loop is in; outside,
// pos is always at the start of a line.
class Lexer {
public:
    Lexer(const Ltx2Sym& ltx2sym, std::string_view text, std::int32_t line)
        : ltx2sym_(ltx2sym), text_(text), line_(line) {}

    // Moves the token list out at the end, so a Lexer serves for one run. The text may open and
    // close several environments, whichever mode it starts in.
    std::vector<LexTok> run(bool inside, std::int32_t column) {
        inside_ = inside;
        col_ = column;
        while (pos_ < text_.size()) {
            if (inside_) {
                scanOne();
            } else {
                lineOutside();
            }
        }
        return std::move(out_);
    }

private:
    const Ltx2Sym& ltx2sym_;
    std::string_view text_;
    // Counts bytes, while col_ counts columns from 0. The two part ways on tabs and on characters
    // of several UTF-8 bytes, which is why advance takes both amounts.
    std::size_t pos_ = 0;
    std::int32_t line_ = 1;
    std::int32_t col_ = 0;
    bool inside_ = false;
    std::vector<LexTok> out_;

    void emit(LexToken t, std::int32_t column) { out_.push_back(LexTok{std::move(t), line_, column}); }

    // Decodes into a local copy of the position, so a caller may pass the same variable as `at`
    // and as `next`, as givenValue does.
    char32_t peek(std::size_t at, std::size_t* next = nullptr) const {
        std::size_t p = at;
        const char32_t c = decodeUtf8At(text_, p);
        if (next) *next = p;
        return c;
    }
    // `at` may equal the text's size, which gives an empty rest, but must not exceed it, since
    // substr throws then.
    bool startsWith(std::size_t at, std::string_view s) const { return text_.substr(at).starts_with(s); }

    // Drops the rest of the line and its newline; the loop is outside.
    void skipLine() {
        const std::size_t nl = text_.find('\n', pos_);
        pos_ = nl == std::string_view::npos ? text_.size() : nl + 1;
        // col_ is left stale here; lineOutside sets it afresh when an environment opens.
        ++line_;
        inside_ = false;
    }

    // A line seen from outside: an opening line, a directive line or a line
    // to skip.
    void lineOutside() {
        if (startsWith(pos_, "%%")) {
            // A directive line: no directive is known, so it is skipped
            // whatever follows the "%%".
            skipLine();
            return;
        }
        std::size_t p = pos_;
        while (p < text_.size() && isBlankOrTab(text_[p])) ++p;
        const auto n = static_cast<std::int32_t>(p - pos_);
        if (startsWith(p, "\\begin{")) {
            // 7 is the length of "\begin{". The name is the run of letters after it, and it counts
            // only if a closing brace follows directly and the environment is known; otherwise the
            // line is skipped.
            std::size_t q = p + 7;
            std::string name;
            std::size_t next = q;
            while (q < text_.size()) {
                const char32_t c = peek(q, &next);
                if (!isLetter(c)) break;
                q = next;
            }
            name.assign(text_.substr(p + 7, q - (p + 7)));
            if (q < text_.size() && text_[q] == '}' && knownEnv(name)) {
                emit(T::L_BEGIN{name}, n);
                pos_ = q + 1;
                // The 8 covers "\begin{" and the closing brace: an unindented "\begin{laws}" gives
                // 0 + 8 + 4 = 12. Scanning goes on from there, so text after the brace on the same
                // line is read as content.
                col_ = n + 8 + static_cast<std::int32_t>(name.size());
                inside_ = true;
                return;
            }
        }
        skipLine();
    }

    void advance(std::size_t bytes, std::int32_t columns) {
        pos_ += bytes;
        col_ += columns;
    }
    void newLine(std::size_t after) {
        pos_ = after;
        ++line_;
        col_ = 0;
    }
    // Takes bytes for columns as well, so it fits ASCII symbols alone.
    void sym(Symbol s, std::size_t bytes) {
        emit(symToken(s), col_);
        advance(bytes, static_cast<std::int32_t>(bytes));
    }

    // One step of the token scanner at pos_.
    void scanOne() {
        std::size_t next = pos_;
        const char32_t c = peek(pos_, &next);
        switch (c) {
            // Moves to the next multiple of 8: column 3 goes to 8, and column 8 goes to 16.
            case U'\t': col_ = (col_ / 8 + 1) * 8; pos_ = next; return;
            case U' ': case U'~': case U'&': case U'\r': advance(1, 1); return;
            case U'\n': case U'\v': case U'\f': newLine(next); return;
            // A comment takes its newline with it, so the next token starts at column 0 of the
            // following line. On a last line without a newline it ends the scan.
            case U'%': {
                const std::size_t nl = text_.find('\n', pos_);
                if (nl == std::string_view::npos) {
                    pos_ = text_.size();
                } else {
                    newLine(nl + 1);
                }
                return;
            }
            case U'{': sym(Symbol::OPENBRACE, 1); return;
            case U'}': sym(Symbol::CLOSEBRACE, 1); return;
            case U'|': sym(Symbol::VERT, 1); return;
            case U'@': sym(Symbol::AT, 1); return;
            case U'[': sym(Symbol::OPENBRACKET, 1); return;
            case U']': sym(Symbol::CLOSEBRACKET, 1); return;
            case U'(': sym(Symbol::OPENPAREN, 1); return;
            case U')': sym(Symbol::CLOSEPAREN, 1); return;
            case U'/': sym(Symbol::SLASH, 1); return;
            case U';': sym(Symbol::SEMICOLON, 1); return;
            // The longest spelling is tried first; otherwise "::=" would be split into a colon and
            // an assignment.
            case U':':
                if (startsWith(pos_, "::=")) {
                    emit(symToken(Symbol::COLONCOLONEQUALS), col_);
                    advance(3, 3);
                } else if (startsWith(pos_, ":=")) {
                    emit(symToken(Symbol::ASSIGN), col_);
                    advance(2, 2);
                } else {
                    sym(Symbol::COLON, 1);
                }
                return;
            case U'?': case U'!': case U'\'':
                emit(T::L_STROKE{std::string(1, static_cast<char>(c))}, col_);
                advance(1, 1);
                return;
            // An underscore with digits, such as "_12", is one decoration token that keeps the
            // underscore. Alone it gives an error token, and the scan goes on after it. The cast
            // keeps bytes above 127 from turning negative where char is signed.
            case U'_': {
                std::size_t q = pos_ + 1;
                while (q < text_.size() && isDigit(static_cast<unsigned char>(text_[q]))) ++q;
                if (q == pos_ + 1) {
                    emit(T::L_ERROR{"_"}, col_);
                    advance(1, 1);
                } else {
                    emit(T::L_STROKE{std::string(text_.substr(pos_, q - pos_))}, col_);
                    advance(q - pos_, static_cast<std::int32_t>(q - pos_));
                }
                return;
            }
            case U'"': givenValue(); return;
            case U'*': case U'+': case U',': case U'-': case U'.': case U'<': case U'=': case U'>':
                infixRun();
                return;
            case U'\\': backslash(); return;
            default: break;
        }
        if (isLetter(c)) {
            identifier();
        } else if (isDigit(c)) {
            std::size_t q = pos_;
            while (q < text_.size() && isDigit(static_cast<unsigned char>(text_[q]))) ++q;
            emit(T::L_NUMBER{*BigInt::fromDecimal(text_.substr(pos_, q - pos_))}, col_);
            advance(q - pos_, static_cast<std::int32_t>(q - pos_));
        } else {
            // An unexpected character becomes an error token holding its bytes and counts as one
            // column, however many bytes it has. Errors are reported as tokens, so the rest of the
            // text is still read.
            emit(T::L_ERROR{std::string(text_.substr(pos_, next - pos_))}, col_);
            pos_ = next;
            ++col_;
        }
    }

    // Reads a quoted value, which must close on its own line; there is no escape for a quote
    // inside it. The token leaves out the quotes, but the column counts them: a three-letter value
    // moves it by 5. If the line ends first, an error token is emitted and scanning resumes on the
    // next line, still inside the environment.
    void givenValue() {
        std::size_t q = pos_ + 1;
        std::int32_t len = 0;
        while (q < text_.size() && text_[q] != '"' && text_[q] != '\n') {
            peek(q, &q);
            ++len;
        }
        if (q < text_.size() && text_[q] == '"') {
            emit(T::L_GIVENVAL{std::string(text_.substr(pos_ + 1, q - pos_ - 1))}, col_);
            pos_ = q + 1;
            col_ += len + 2;
        } else {
            emit(T::L_ERROR{"unclosed string"}, col_);
            if (q < text_.size()) {
                newLine(q + 1);
            } else {
                pos_ = text_.size();
            }
        }
    }

    // Takes the longest run of infix characters as one token, so spacing matters: "<=" is a single
    // word, and "=-" is not an equals sign followed by a hyphen. Only runs that match exactly get
    // a special token.
    void infixRun() {
        std::size_t q = pos_;
        while (q < text_.size() && isInfixChar(static_cast<unsigned char>(text_[q]))) ++q;
        const std::string_view run = text_.substr(pos_, q - pos_);
        auto token = [&]() -> LexToken {
            if (run == "=") return T::L_IN_FUN{3, "="};
            if (run == "==") return symToken(Symbol::ABRDEF);
            if (run == ".") return symToken(Symbol::POINT);
            if (run == ",") return symToken(Symbol::COMMA);
            if (run == "-") return symToken(Symbol::HYPHEN);
            if (run == "+") return T::L_IN_FUN{4, "+"};
            if (run == "*") return T::L_IN_FUN{5, "*"};
            if (run == "<") return T::L_IN_REL{"<"};
            if (run == ">") return T::L_IN_REL{">"};
            return T::L_WORD{std::string(run)};
        };
        emit(token(), col_);
        advance(run.size(), static_cast<std::int32_t>(run.size()));
    }

    // Reads letters and digits, with "\_" counted as part of the name, so a\_b is one word of 4
    // columns whose text keeps the backslash. span_ident follows the same rule, so the two should
    // change together.
    void identifier() {
        std::size_t q = pos_;
        std::int32_t len = 0;
        while (q < text_.size()) {
            if (text_[q] == '\\' && q + 1 < text_.size() && text_[q + 1] == '_') {
                q += 2;
                len += 2;
                continue;
            }
            std::size_t next = q;
            if (!isAlphaNum(peek(q, &next))) break;
            q = next;
            ++len;
        }
        const std::string_view id = text_.substr(pos_, q - pos_);
        // The whole word is compared, so a longer name such as true1 stays an ordinary word.
        if (id == "true") {
            emit(symToken(Symbol::PTRUE), col_);
        } else if (id == "false") {
            emit(symToken(Symbol::PFALSE), col_);
        } else {
            emit(T::L_WORD{std::string(id)}, col_);
        }
        advance(q - pos_, len);
    }

    // Handles a backslash followed by a single punctuation character; the spacing forms such as
    // "\," and "\;" give no token. Whatever is not matched goes to command, including a backslash
    // that ends the text.
    void backslash() {
        if (pos_ + 1 < text_.size()) {
            switch (text_[pos_ + 1]) {
                case '{': emit(symToken(Symbol::OPENSET), col_); advance(2, 2); return;
                case '}': emit(symToken(Symbol::CLOSESET), col_); advance(2, 2); return;
                case '#': emit(T::L_WORD{"\\#"}, col_); advance(2, 2); return;
                case '\\':
                    // "\\&&" is passed over like a blank, whereas a plain "\\" gives a token. The
                    // test has to come first, or the line-break token would be emitted for both.
                    if (startsWith(pos_ + 2, "&&")) {
                        advance(4, 4);
                    } else {
                        emit(symToken(Symbol::DBLBACKSLASH), col_);
                        advance(2, 2);
                    }
                    return;
                case ',': case ':': case ';': case '!': case ' ': advance(2, 2); return;
                default: break;
            }
        }
        command();
    }

    // The longest run from `from` of characters passing `test`; its end and
    // its length in code points.
    template <class Test>
    std::size_t runOf(std::size_t from, Test test, std::int32_t& len) const {
        std::size_t q = from;
        len = 0;
        while (q < text_.size()) {
            std::size_t next = q;
            if (!test(peek(q, &next))) break;
            q = next;
            ++len;
        }
        return q;
    }

    // A named command at pos_ (the backslash).
    void command() {
        const std::int32_t c0 = col_;
        std::int32_t nlen = 0;
        // Command names take in digits and underscores, which makes \power_1 one name, distinct
        // from \power. It also means \cup2 is not read as \cup followed by 2. The name may be
        // empty, in which case the last step emits the backslash alone as a word and the scan
        // still moves on.
        const std::size_t nameEnd = runOf(pos_ + 1, isCmdChar, nlen);
        const std::string_view name = text_.substr(pos_ + 1, nameEnd - pos_ - 1);
        const std::string cmd(text_.substr(pos_, nameEnd - pos_));
        // Columns are counted from the command's start, not from the current column, so callers
        // pass the full width with the backslash included.
        auto goOn = [&](std::int32_t columns, std::size_t to) {
            pos_ = to;
            col_ = c0 + columns;
        };
        // 1-3: layout commands.
        if (name.size() == 2 && name[0] == 't' && isDigit(static_cast<unsigned char>(name[1]))) {
            goOn(3, nameEnd);
            return;
        }
        if (name == "quad") {
            goOn(5, nameEnd);
            return;
        }
        if (name == "qquad") {
            goOn(6, nameEnd);
            return;
        }
        // 4: the layout's symbols.
        if (std::optional<Symbol> s = ltx2sym_(cmd)) {
            // The layout's table is asked before the fixed vocabulary, so an entry there takes
            // precedence over a built-in command of the same name. It is looked up with the
            // backslash, the vocabulary without it.
            emit(symToken(*s), c0);
            goOn(1 + nlen, nameEnd);
            return;
        }
        // 5: the fixed vocabulary.
        for (const Vocab& v : vocabulary()) {
            if (v.name == name) {
                emit(v.token, c0);
                goOn(1 + nlen, nameEnd);
                return;
            }
        }
        // 6: the end of a known environment.
        if (name == "end") {
            // The braces are read along with the name and then stripped. With an unknown
            // environment nothing is emitted here: \end falls through to become a word, its braces
            // are scanned as symbols, and the loop stays inside.
            std::int32_t alen = 0;
            const std::size_t argEnd = runOf(nameEnd, isArgChar, alen);
            const std::string env = stripCurl(text_.substr(nameEnd, argEnd - nameEnd));
            if (knownEnv(env)) {
                emit(T::L_END{env}, c0);
                pos_ = nameEnd;
                // Anything after the \end on its line is dropped, and the next line is read from
                // outside.
                skipLine();
                return;
            }
        }
        // 7: commands with a braced argument.
        {
            // The argument run is greedy and includes braces, so it must itself end in a closing
            // brace to be accepted. When the run or the command name does not fit, nothing has
            // been consumed yet and the command becomes a word.
            std::int32_t alen = 0;
            const std::size_t argEnd = runOf(nameEnd, isLawChar, alen);
            const std::string arg(text_.substr(nameEnd, argEnd - nameEnd));
            if (validLawArg(arg)) {
                bool found = false;
                LexToken t = lawArgToken(name, arg, found);
                if (found) {
                    emit(std::move(t), c0);
                    // The token keeps the braces of its argument, and the width counts them:
                    // \qvar{x} is 1 + 4 + 3 = 8 columns.
                    goOn(1 + nlen + alen, argEnd);
                    return;
                }
            }
        }
        // 8: a word.
        emit(T::L_WORD{cmd}, c0);
        goOn(1 + nlen, nameEnd);
    }
};

}  // namespace

const std::vector<std::string>& knownEnvs() {
    static const std::vector<std::string> envs = {
        "theoryid", "typedefs", "consts", "exprs",  "preds",  "obs",    "precs",  "types",  "alphas",
        "laws",     "conjectures", "theorems", "zed", "syntax", "axdef", "schema", "gendef", "machine"};
    return envs;
}

// Decides for both \begin and \end, so adding a name to the list makes it open and close
// environments alike. The match is exact and case-sensitive.
bool knownEnv(std::string_view name) {
    const auto& e = knownEnvs();
    return std::find(e.begin(), e.end(), name) != e.end();
}

std::vector<LexTok> zlex(const Ltx2Sym& ltx2sym, const LexState& state, std::string_view text) {
    return zlexc(ltx2sym, state, text);
}

// Starts outside, so text before the first known \begin yields no tokens. From the state, just the
// line number is used.
std::vector<LexTok> zlexc(const Ltx2Sym& ltx2sym, const LexState& state, std::string_view text) {
    return Lexer(ltx2sym, text, state.line).run(false, 0);
}

// Starts inside an environment at the given column, for text whose opening line has already been
// taken.
std::vector<LexTok> zlexz(const Ltx2Sym& ltx2sym, std::int32_t column, const LexState& state,
                          std::string_view text) {
    return Lexer(ltx2sym, text, state.line).run(true, column);
}

// Must accept the characters that scanOne sends to infixRun. If one were missing here, the run
// would be empty and the scan would stay at the same place for good.
bool isInfixChar(char32_t c) {
    switch (c) {
        case U'*': case U'+': case U',': case U'-': case U'.': case U'<': case U'=': case U'>': return true;
        default: return false;
    }
}

// Braces are included because command reads an argument together with its delimiters.
bool isLawChar(char32_t c) {
    if (isAlphaNum(c)) return true;
    switch (c) {
        case U'$': case U'-': case U'.': case U':': case U';': case U'_': case U'{': case U'}': return true;
        default: return false;
    }
}

bool isArgChar(char32_t c) { return isLetter(c) || c == U'{' || c == U'}'; }
bool isTheoryName(char32_t c) { return c != U'\n'; }
bool isCmdChar(char32_t c) { return isLetter(c) || isDigit(c) || c == U'_'; }

// Splits the text after its leading identifier; the two parts joined give the text back. The first
// part is empty if the text starts with something else.
std::pair<std::string, std::string> span_ident(std::string_view text) {
    std::size_t q = 0;
    while (q < text.size()) {
        if (text[q] == '\\' && q + 1 < text.size() && text[q + 1] == '_') {
            q += 2;
            continue;
        }
        std::size_t next = q;
        if (!isAlphaNum(decodeUtf8At(text, next))) break;
        q = next;
    }
    return {std::string(text.substr(0, q)), std::string(text.substr(q))};
}

// Looks at the two ends only, so "{}" passes and inner braces are not checked for balance. The
// size test also keeps front and back from being called on an empty text.
bool validLawArg(std::string_view text) {
    return text.size() >= 2 && text.front() == '{' && text.back() == '}';
}

// Removes at most one brace from each end, each independently of the other: "{{a}}" becomes "{a}",
// and text without braces comes back unchanged.
std::string stripCurl(std::string_view text) {
    if (text.starts_with('{')) text.remove_prefix(1);
    if (text.ends_with('}')) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace pel
