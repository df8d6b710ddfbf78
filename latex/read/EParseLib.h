// A small backtracking parser library over positioned tokens that returns
// every parse, remembers the error that got furthest into the input, and
// lets a grammar commit to an alternative with a cut.
//
// The tokens of one reading live in one shared immutable vector; a
// remaining input or an error point is an index into it, and the end of the
// input is the vector's size. Parsers are immutable values (one shared
// function object), cheap to copy and pure: running one twice on the same
// input gives the same result.
//
// Choice runs both alternatives unless the first passed a cut, because the
// second one's flag and error count even when the first succeeded:
//
//     (succeed 1 +++ (item >> item >> fail "m")) on [a, b, c]
//       == one parse 1, no cut, best error "m" at c
//
// The best error of two is the one further on; at the same token the later
// one wins, at the end of the input the earlier one stays.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Utilities.h"
#include "core/Unicode.h"
#include "latex/read/LexToken.h"
#include "latex/TextLiteral.h"
#include "latex/read/ZMessages.h"

namespace pel {

// A token with the line and column where its first character stands.
template <class V>
struct Token {
    V tokenValue;
    std::int32_t tokenLine = 0;
    std::int32_t tokenColumn = 0;
    friend bool operator==(const Token&, const Token&) = default;
};

template <class V>
Token<V> mkToken(V value, std::int32_t line, std::int32_t column) {
    return Token<V>{std::move(value), line, column};
}

template <class V>
using TokenList = std::shared_ptr<const std::vector<Token<V>>>;

// An index into the token list; kAtEnd stands for the end of the input in an
// error point whatever the list's size.
using TokenIndex = std::uint32_t;
inline constexpr TokenIndex kAtEnd = 0xFFFFFFFFu;

// An unpositioned syntax error: the offending token's index (kAtEnd at the
// end of the input) and the message. (kAtEnd, "") is the no-error value.
struct ErrorPoint {
    TokenIndex at = kAtEnd;
    std::shared_ptr<const std::string> message;  // null means ""

    bool atEnd() const { return at == kAtEnd; }
    const std::string& text() const;
    bool isNone() const { return atEnd() && text().empty(); }
};

inline const std::string& ErrorPoint::text() const {
    static const std::string empty;
    return message ? *message : empty;
}

// The errors a parse recorded on the way, in order: almost always none, so
// an empty list is one null pointer (nothing to build, move or free).
class ParseErrors {
public:
    ParseErrors() = default;
    ParseErrors(std::vector<ParseError> es)  // NOLINT: implicit, as the vector it stands for
        : p_(es.empty() ? nullptr : std::make_unique<std::vector<ParseError>>(std::move(es))) {}
    ParseErrors(const ParseErrors& o) : p_(o.p_ ? std::make_unique<std::vector<ParseError>>(*o.p_) : nullptr) {}
    ParseErrors(ParseErrors&&) noexcept = default;
    ParseErrors& operator=(const ParseErrors& o) {
        if (this != &o) p_ = o.p_ ? std::make_unique<std::vector<ParseError>>(*o.p_) : nullptr;
        return *this;
    }
    ParseErrors& operator=(ParseErrors&&) noexcept = default;

    bool empty() const { return !p_ || p_->empty(); }
    std::size_t size() const { return p_ ? p_->size() : 0; }
    const ParseError* begin() const { return p_ ? p_->data() : nullptr; }
    const ParseError* end() const { return p_ ? p_->data() + p_->size() : nullptr; }
    const ParseError& operator[](std::size_t k) const { return (*p_)[k]; }
    void push_back(ParseError e) { vec().push_back(std::move(e)); }
    // Inserts [first, last) before pos (a position of this list).
    template <class It>
    void insert(const ParseError* pos, It first, It last) {
        if (first == last) return;
        const std::size_t at = p_ ? static_cast<std::size_t>(pos - p_->data()) : 0;
        std::vector<ParseError>& v = vec();
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), first, last);
    }
    friend bool operator==(const ParseErrors& a, const ParseErrors& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::vector<ParseError>& vec() {
        if (!p_) p_ = std::make_unique<std::vector<ParseError>>();
        return *p_;
    }
    std::unique_ptr<std::vector<ParseError>> p_;
};

// One successful parse: value, errors recorded on the way, remaining input.
template <class R>
struct ParseItem {
    R value;
    ParseErrors errors;
    TokenIndex rest = 0;
};

// The parses of one result: almost always none or one, so the first is
// held in place and a heap vector is used only from the second on. The
// parses are contiguous either way.
template <class T>
class ParseList {
public:
    ParseList() = default;
    ParseList(const ParseList& o) : one_(o.one_), more_(o.more_) {}
    ParseList(ParseList&& o) noexcept : one_(std::move(o.one_)), more_(std::move(o.more_)) { o.clear(); }
    ParseList& operator=(const ParseList& o) {
        if (this != &o) {
            one_ = o.one_;
            more_ = o.more_;
        }
        return *this;
    }
    ParseList& operator=(ParseList&& o) noexcept {
        if (this != &o) {
            one_ = std::move(o.one_);
            more_ = std::move(o.more_);
            o.clear();
        }
        return *this;
    }

    std::size_t size() const { return more_.empty() ? (one_ ? 1 : 0) : more_.size(); }
    bool empty() const { return more_.empty() && !one_; }
    T* begin() { return more_.empty() ? (one_ ? &*one_ : nullptr) : more_.data(); }
    T* end() { return begin() + size(); }
    const T* begin() const { return more_.empty() ? (one_ ? &*one_ : nullptr) : more_.data(); }
    const T* end() const { return begin() + size(); }
    T& operator[](std::size_t k) { return begin()[k]; }
    const T& operator[](std::size_t k) const { return begin()[k]; }
    T& at(std::size_t k) {
        if (k >= size()) fatal("ParseList: index out of range");
        return begin()[k];
    }
    const T& at(std::size_t k) const {
        if (k >= size()) fatal("ParseList: index out of range");
        return begin()[k];
    }
    T& front() { return *begin(); }
    const T& front() const { return *begin(); }

    void push_back(T&& x) {
        if (!more_.empty()) {
            more_.push_back(std::move(x));
        } else if (!one_) {
            one_.emplace(std::move(x));
        } else {
            more_.reserve(2);
            more_.push_back(std::move(*one_));
            more_.push_back(std::move(x));
            one_.reset();
        }
    }
    void push_back(const T& x) { push_back(T(x)); }
    // Keeps the first n parses (n at most the size).
    void resize(std::size_t n) {
        if (n >= size()) return;
        if (n == 0) {
            clear();
        } else if (!more_.empty()) {
            if (n == 1) {
                one_.emplace(std::move(more_.front()));
                more_.clear();
            } else {
                more_.erase(more_.begin() + static_cast<std::ptrdiff_t>(n), more_.end());
            }
        }
    }
    void clear() {
        one_.reset();
        more_.clear();
    }

private:
    std::optional<T> one_;  // the only parse, while more_ is empty
    std::vector<T> more_;   // all parses, when there are two or more
};

template <class R>
struct ParseResult {
    ParseList<ParseItem<R>> parses;
    bool seencut = false;
    ErrorPoint besterror;
};

// What every parser of one run sees: the shared tokens.
template <class V>
struct ParseInput {
    TokenList<V> tokens;
    TokenIndex size() const { return static_cast<TokenIndex>(tokens->size()); }
    const Token<V>& at(TokenIndex i) const { return (*tokens)[i]; }
    ErrorPoint error(TokenIndex i, std::shared_ptr<const std::string> m) const {
        return ErrorPoint{i >= size() ? kAtEnd : i, std::move(m)};
    }
};

template <class V, class R>
class EParser {
public:
    using Result = R;
    using Fn = std::function<ParseResult<R>(const ParseInput<V>&, TokenIndex)>;
    EParser() = default;
    explicit EParser(Fn f) : fn_(std::make_shared<const Fn>(std::move(f))) {}
    ParseResult<R> run(const ParseInput<V>& in, TokenIndex i) const { return (*fn_)(in, i); }
    bool valid() const { return fn_ != nullptr; }

private:
    std::shared_ptr<const Fn> fn_;
};

inline std::shared_ptr<const std::string> shareText(std::string s) {
    return std::make_shared<const std::string>(std::move(s));
}

// A message kept for the whole run: built once and never freed, shared
// without any count (an owner-less pointer), so passing it about costs no
// more than passing a plain pointer.
inline std::shared_ptr<const std::string> permanentText(std::string s) {
    const std::string* kept = new const std::string(std::move(s));
    return std::shared_ptr<const std::string>(std::shared_ptr<const std::string>(), kept);
}

// The better of two errors (b the current best, n the next one).
template <class V>
const ErrorPoint& betterError(const ParseInput<V>& in, const ErrorPoint& b, const ErrorPoint& n) {
    if (b.isNone()) return n;
    if (n.isNone()) return b;
    if (b.atEnd()) return b;
    if (n.atEnd()) return n;
    const Token<V>& tb = in.at(b.at);
    const Token<V>& tn = in.at(n.at);
    if (std::pair(tb.tokenLine, tb.tokenColumn) > std::pair(tn.tokenLine, tn.tokenColumn)) return b;
    return n;
}

// best = the better of best and next, next's message moved rather than
// shared where it wins.
template <class V>
void keepBetter(const ParseInput<V>& in, ErrorPoint& best, ErrorPoint&& next) {
    if (&betterError(in, best, next) == &next) best = std::move(next);
}

// ---------------------------------------------------------------------------
// Running
// ---------------------------------------------------------------------------

template <class V, class R>
ParseResult<R> epapply(const EParser<V, R>& p, const ParseInput<V>& in, TokenIndex from = 0) {
    return p.run(in, from);
}

template <class V, class R>
ParseResult<R> epapply(const EParser<V, R>& p, std::vector<Token<V>> tokens) {
    ParseInput<V> in{std::make_shared<const std::vector<Token<V>>>(std::move(tokens))};
    return p.run(in, 0);
}

// ---------------------------------------------------------------------------
// Core
// ---------------------------------------------------------------------------

template <class V, class R>
EParser<V, R> succeed(R value) {
    return EParser<V, R>([value = std::move(value)](const ParseInput<V>&, TokenIndex i) {
        ParseResult<R> r;
        r.parses.push_back(ParseItem<R>{value, {}, i});
        return r;
    });
}

// Sequencing: the continuation's parser on what each parse of p left.
template <class V, class A, class F>
auto bind(EParser<V, A> p, F f) -> EParser<V, typename std::invoke_result_t<F, const A&>::Result> {
    using B = typename std::invoke_result_t<F, const A&>::Result;
    return EParser<V, B>([p = std::move(p), f = std::move(f)](const ParseInput<V>& in, TokenIndex i) {
        ParseResult<A> r = p.run(in, i);
        ParseResult<B> out;
        out.seencut = r.seencut;
        out.besterror = r.besterror;
        if (r.parses.empty()) return out;
        for (ParseItem<A>& a : r.parses) {
            ParseResult<B> c = f(a.value).run(in, a.rest);
            for (ParseItem<B>& b : c.parses) {
                if (!a.errors.empty()) b.errors.insert(b.errors.begin(), a.errors.begin(), a.errors.end());
                out.parses.push_back(std::move(b));
            }
            keepBetter(in, out.besterror, std::move(c.besterror));
            if (c.seencut) {
                out.seencut = true;
                break;
            }
        }
        return out;
    });
}

template <class V, class A, class B>
EParser<V, B> then(EParser<V, A> p, EParser<V, B> q) {
    return bind(std::move(p), [q = std::move(q)](const A&) { return q; });
}

template <class V, class R>
EParser<V, R> fail(std::string message) {
    return EParser<V, R>([m = shareText(std::move(message))](const ParseInput<V>& in, TokenIndex i) {
        ParseResult<R> r;
        r.besterror = in.error(i, m);
        return r;
    });
}

template <class V, class R>
EParser<V, R> mzero() {
    return fail<V, R>("Syntax error");
}

template <class V, class R>
EParser<V, R> mplus(EParser<V, R> p, EParser<V, R> q) {
    return EParser<V, R>([p = std::move(p), q = std::move(q)](const ParseInput<V>& in, TokenIndex i) {
        ParseResult<R> r1 = p.run(in, i);
        if (r1.seencut) return r1;
        ParseResult<R> r2 = q.run(in, i);
        for (ParseItem<R>& x : r2.parses) r1.parses.push_back(std::move(x));
        r1.seencut = r2.seencut;
        keepBetter(in, r1.besterror, std::move(r2.besterror));
        return r1;
    });
}

// First-parse choice (+++): mplus trimmed to its first parse. The second
// alternative runs whenever the first did not pass a cut.
template <class V, class R>
EParser<V, R> orElse(EParser<V, R> p, EParser<V, R> q) {
    return EParser<V, R>([p = std::move(p), q = std::move(q)](const ParseInput<V>& in, TokenIndex i) {
        ParseResult<R> r1 = p.run(in, i);
        if (r1.seencut) {
            if (r1.parses.size() > 1) r1.parses.resize(1);
            return r1;
        }
        ParseResult<R> r2 = q.run(in, i);
        if (r1.parses.empty() && !r2.parses.empty()) r1.parses.push_back(std::move(r2.parses.front()));
        if (r1.parses.size() > 1) r1.parses.resize(1);
        r1.seencut = r2.seencut;
        keepBetter(in, r1.besterror, std::move(r2.besterror));
        return r1;
    });
}

template <class V>
EParser<V, Unit> cut() {
    return EParser<V, Unit>([](const ParseInput<V>&, TokenIndex i) {
        ParseResult<Unit> r;
        r.parses.push_back(ParseItem<Unit>{Unit{}, {}, i});
        r.seencut = true;
        return r;
    });
}

template <class V, class R>
EParser<V, R> localizecut(EParser<V, R> p) {
    return EParser<V, R>([p = std::move(p)](const ParseInput<V>& in, TokenIndex i) {
        ParseResult<R> r = p.run(in, i);
        r.seencut = false;
        return r;
    });
}

inline const std::shared_ptr<const std::string>& endOfInputMessage() {
    static const auto m = permanentText("Unexpected end of input");
    return m;
}

// One token whose value passes the test; fails with the given message.
template <class V, class Pred>
EParser<V, V> satm(std::string message, Pred pred) {
    return EParser<V, V>([m = shareText(std::move(message)), pred = std::move(pred)](const ParseInput<V>& in,
                                                                                     TokenIndex i) {
        ParseResult<V> r;
        if (i >= in.size()) {
            r.besterror = ErrorPoint{kAtEnd, endOfInputMessage()};
        } else if (pred(in.at(i).tokenValue)) {
            r.parses.push_back(ParseItem<V>{in.at(i).tokenValue, {}, i + 1});
        } else {
            r.besterror = ErrorPoint{i, m};
        }
        return r;
    });
}

template <class V, class Pred>
EParser<V, V> sat(Pred pred) {
    return satm<V>("Syntax error", std::move(pred));
}

template <class V>
EParser<V, V> item() {
    return sat<V>([](const V&) { return true; });
}

// One token equal to x; "expected " and the printer's text of x otherwise.
template <class V, class Printer, class Eq>
EParser<V, V> tok(Printer printer, Eq eq, V x) {
    std::string m = "expected " + printer(x);
    return satm<V>(std::move(m), [eq = std::move(eq), x = std::move(x)](const V& v) { return eq(v, x); });
}

template <class V>
ErrorPoint parse_error(const ParseInput<V>& in, TokenIndex at, std::string message) {
    return in.error(at, shareText(std::move(message)));
}

// The worded, positioned error. The token found is quoted cut
// (shownToken, core/Utilities.h): it may be as long as the input.
template <class V, class Printer>
ParseError mkParseError(Printer printer, const ParseInput<V>& in, const ErrorPoint& e) {
    if (e.atEnd()) return ParseError{2147483647, 0, e.text() + " (at end of input)"};
    const Token<V>& t = in.at(e.at);
    return ParseError{t.tokenLine, t.tokenColumn, "Found " + shownToken(printer(t.tokenValue)) + ", " + e.text()};
}

// ---------------------------------------------------------------------------
// Character input
// ---------------------------------------------------------------------------

// One token per code point: lines from 1, columns from 0, a tab moving to
// the next multiple of 8.
std::vector<Token<char32_t>> charTokens(std::string_view text);
std::string charText(char32_t c);   // the character in single quotes: 'a'

template <class R>
ParseResult<R> epapplystr(const EParser<char32_t, R>& p, ParseInput<char32_t>& in, std::string_view text) {
    in.tokens = std::make_shared<const std::vector<Token<char32_t>>>(charTokens(text));
    return p.run(in, 0);
}

// The (value, unread text) of every parse without recorded errors.
template <class R>
std::vector<std::pair<R, std::string>> papply(const EParser<char32_t, R>& p, std::string_view text) {
    ParseInput<char32_t> in;
    ParseResult<R> r = epapplystr(p, in, text);
    std::vector<std::pair<R, std::string>> out;
    for (const ParseItem<R>& x : r.parses) {
        if (!x.errors.empty()) continue;
        std::string rest;
        for (TokenIndex k = x.rest; k < in.size(); ++k) appendUtf8(rest, in.at(k).tokenValue);
        out.emplace_back(x.value, std::move(rest));
    }
    return out;
}

// ---------------------------------------------------------------------------
// Debug texts
// ---------------------------------------------------------------------------

// Token {tokenValue = L_SYM EQUALS, tokenLine = 3, tokenColumn = 10}
std::string showToken(const Token<LexToken>& t, int prec = 0);
std::string showToken(const Token<char32_t>& t, int prec = 0);

template <class V>
std::string showTokens(const ParseInput<V>& in, TokenIndex from) {
    std::string s = "[";
    for (TokenIndex k = from; k < in.size(); ++k) {
        if (k > from) s += ",";
        s += showToken(in.at(k), 11);
    }
    return s + "]";
}

// ParseResult {parses = [(v,[],[...])], seencut = False, besterror = ([...],"m")}
template <class V, class R, class ShowR>
std::string showParseResult(const ParseInput<V>& in, const ParseResult<R>& r, ShowR showR) {
    std::string s = "ParseResult {parses = [";
    bool first = true;
    for (const ParseItem<R>& x : r.parses) {
        if (!first) s += ",";
        first = false;
        s += "(" + showR(x.value) + ",[";
        for (std::size_t k = 0; k < x.errors.size(); ++k) {
            if (k) s += ",";
            s += "(" + std::to_string(x.errors[k].line) + "," + std::to_string(x.errors[k].column) + "," +
                 textLiteral(x.errors[k].message) + ")";
        }
        s += "]," + showTokens(in, x.rest) + ")";
    }
    s += "], seencut = ";
    s += r.seencut ? "True" : "False";
    s += ", besterror = (" + showTokens(in, r.besterror.atEnd() ? in.size() : r.besterror.at) + "," +
         textLiteral(r.besterror.text()) + ")}";
    return s;
}

}  // namespace pel

#include "latex/read/EParseDerived.h"
