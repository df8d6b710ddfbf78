// A small parser facility over a vector of positioned items (tokens).
//
// Parsers are plain callables `std::optional<R> p(ParseState<Item>& st)`:
// an engaged optional is success, nullopt is failure. Whether a parser
// consumed input is read off the state's index, so every reply is one of
//
//     consumed-ok, empty-ok, consumed-error, empty-error.
//
// The combinators follow the usual rules of predictive parsing:
//   - `choice` goes on to its next alternative only when the failing one
//     consumed nothing;
//   - `attempt` (backtracking) turns a consumed failure into an empty one:
//     the input goes back to where the parser began, and so does the
//     position of the failure, but the failure keeps the unexpected item and
//     the expected items of the point where reading stopped;
//   - `label` replaces the expected items of a parser that ended without
//     consuming (ok or error) by its one label;
//   - `many`, `many1`, `sepBy`, `sepBy1`, `maybe` repeat or make optional.
//
// Failures are accumulated inside the state rather than carried in replies.
// The pending failure always belongs to the current index: every failure
// that happens there adds its unexpected item and its labels to it, and
// consuming an item drops it. Failures at one position therefore merge: the
// expected labels of all alternatives are joined, in the order they were
// tried, and the unexpected item is the one seen furthest into the input (so
// that a failure moved back by `attempt` still names the token where
// reading stopped). Recording a failure costs a push into a reused buffer:
// labels are (prefix, text view) pairs, made into strings only when the
// final ReadError is taken. The texts that labels point to must outlive
// the parse (they are parser constants or owned by the grammar's context).
//
// `buildInfix` is an operator-precedence expression builder over levels of
// infix operators (tightest first) with associativity none, left or right;
// it refuses an operator whose associativity conflicts with the operators
// already read at its level ("ambiguous use of a ... associative operator").
// It keeps its operands on a heap stack: long operator chains cost no
// recursion.
//
// Recursive grammars guard their nesting with `enter`/`leave`: a nesting
// level beyond a fixed limit, or a thread stack nearly used up (whatever
// the frame sizes of the build), fails with the grammar's message instead
// of overflowing the stack. Such a refusal stops the whole parse: every
// token test fails from then on and records nothing more, so no other
// reading of the text is tried (another reading found after backtracking
// would be a different term, or one nested one level less). Enclosing
// backtracking regions still move the failure back as usual; `runParser`
// reports it and no value.
//
// `memoized` remembers the outcome of a rule per input index (packrat
// style): value, where the input stood afterwards, and the failure that was
// pending there. A rule that backtracking makes the grammar try again at
// the same index is then read once, so nested backtracking forms cost
// linear rather than exponential time. Replaying an outcome changes the
// state exactly as running the rule did. An outcome is reused only where
// every nesting level it entered is still within the limit; a call nested
// deeper than that runs the rule again (and, reaching the limit, stops).
// Example: in "f(forall x @ f(forall x @ x" the inner "(" is tried as an
// argument of the body's "f" and again after the whole quantifier, one
// level shallower; the second try replays the first.
//
// A state refers to its items; they must outlive it. `ReadError::text`
// renders a failure as "(line,col): unexpected X; expecting a, b or c;
// message".
//
// Source positions: (source name, line, column), counted from 1. Advancing
// over a newline goes to the next line at column 1, over a tab to the next of
// the columns 1, 9, 17, ..., over any other character to the next column.
#pragma once

#include <algorithm>
#include <climits>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/LargeStack.h"
#include "core/Utilities.h"

namespace pel {

// ---- Source positions -----------------------------------------------------------

struct SourcePos {
    std::shared_ptr<const std::string> source;  // the source name; null reads as ""
    std::int32_t line = 1;
    std::int32_t column = 1;

    const std::string& sourceName() const;

    friend bool operator==(const SourcePos& a, const SourcePos& b) {
        return a.line == b.line && a.column == b.column && a.sourceName() == b.sourceName();
    }
    friend std::strong_ordering operator<=>(const SourcePos& a, const SourcePos& b) {
        if (auto c = a.sourceName() <=> b.sourceName(); c != 0) return c;
        if (auto c = a.line <=> b.line; c != 0) return c;
        return a.column <=> b.column;
    }
};

// Line 1, column 1 of the named text.
SourcePos startPos(std::string sourceName);
// The position after the character c.
void advancePos(SourcePos& p, char32_t c);
SourcePos advancedPos(SourcePos p, char32_t c);
// The position n columns to the right.
SourcePos movedRight(SourcePos p, std::int32_t n);
// "(line,column)".
std::string showPos(const SourcePos& p);

// ---- Failures -----------------------------------------------------------------

// A parse failure as handed to the caller.
struct ReadError {
    SourcePos pos;
    // The unexpected item's display text; empty when the failure names none.
    std::string unexpected;
    bool hasUnexpected = false;
    bool unexpectedEnd = false;  // the end of the input was unexpected
    std::vector<std::string> expected;  // labels, first occurrence order, no repeats
    std::vector<std::string> messages;  // plain messages, no repeats

    // "(line,col): unexpected X; expecting a, b or c; message; ...".
    std::string text() const;
};

// The result of running a parser over a whole item list.
template <class T>
struct ReadResult {
    std::optional<T> value;
    ReadError error;  // meaningful when value is empty
    // A nesting refusal that stopped the parse: its message alone, at the
    // item where it was made (error holds it moved back as usual).
    std::optional<ReadError> refusal;
    bool ok() const { return value.has_value(); }
};

// Expected-item labels and messages as the state records them. A group
// stands for a fixed list of Expect labels (recorded with one push).
struct ParseLabel {
    enum Kind : std::uint8_t { Expect, Message, Group } kind;
    const char* prefix;     // static text put before `text`
    std::string_view text;  // points at text that outlives the parse
    const ParseLabel* group = nullptr;  // Group: the labels
    std::size_t groupSize = 0;
};

// ---- Memoised outcomes ----------------------------------------------------------------

// A memo slot names one memoised rule; every slot holds outcomes of one
// value type. Slots are handed out once per program.
std::size_t newMemoSlot();

// The outcome of a rule run at one index (see `memoized`).
template <class R>
struct MemoEntry {
    const void* key = nullptr;  // the caller's context; null: no outcome yet
    std::optional<R> value;
    std::size_t end = 0;  // the index afterwards
    // Failed without consuming: the labels it added; else the failure
    // pending at `end`. A range of the table's label pool.
    std::size_t labelsFrom = 0, labelsCount = 0, labelsRoom = 0;
    std::size_t unexpIdx = 0, unexpReach = 0;
    int depth = 0;           // the nesting depth it ran at
    int headroom = INT_MAX;  // the fewest levels left below a limit at any level entered
};

namespace detail {
struct MemoTableBase {
    virtual ~MemoTableBase() = default;
};
template <class R>
struct MemoTable : MemoTableBase {
    std::vector<std::int32_t> at;  // index -> entry number, -1 for none
    std::vector<MemoEntry<R>> entries;
    std::vector<ParseLabel> pool;  // the entries' labels
};
}  // namespace detail

// ---- The parser state ---------------------------------------------------------------

// The item type supplies, found by argument-dependent lookup:
//     const SourcePos& parseItemPos(const Item&);
//     std::string parseItemText(const Item&);   // display text when unexpected
template <class Item>
class ParseState {
public:
    ParseState(std::span<const Item> items, SourcePos start)
        : items_(items), start_(std::move(start)), stackFloor_(stackFloor()) {}

    // ---- input
    std::size_t index() const { return i_; }
    std::size_t size() const { return items_.size(); }
    bool atEnd() const { return i_ >= items_.size(); }
    const Item& peek() const { return items_[i_]; }
    const Item* peekPtr() const { return atEnd() ? nullptr : &items_[i_]; }
    const Item& at(std::size_t k) const { return items_[k]; }
    // The position of the next item; after the last item, that item's own
    // position; with no items at all, the start position.
    const SourcePos& position() const {
        if (i_ < items_.size()) return parseItemPos(items_[i_]);
        if (!items_.empty()) return parseItemPos(items_.back());
        return start_;
    }

    // Takes the next item (precondition: not at the end). Drops the pending
    // failure, which belonged to the old position.
    void consume() {
        ++i_;
        if (labels_.size() != floor_ || errBegin_ != floor_ || unexpIdx_ != kNone) {
            labels_.resize(floor_);
            errBegin_ = floor_;
            unexpIdx_ = kNone;
            unexpReach_ = 0;
        }
    }

    // ---- the primitive: test the next item
    // `test` maps an item to std::optional<R>; on a result the item is taken.
    // On no result (or at the end) nothing is consumed and the failure names
    // the item (or the end of the input) as unexpected. No label is added.
    template <class Test>
    auto token(Test&& test) -> decltype(test(std::declval<const Item&>())) {
        if (stopped_) return std::nullopt;
        if (atEnd()) {
            unexpectedHere();
            return std::nullopt;
        }
        auto r = test(items_[i_]);
        if (r) consume();
        else unexpectedHere();
        return r;
    }
    // The same, then the label on failure.
    template <class Test>
    auto token(Test&& test, const char* prefix, std::string_view text)
        -> decltype(test(std::declval<const Item&>())) {
        auto r = token(std::forward<Test>(test));
        if (!r) expect(prefix, text);
        return r;
    }

    // ---- recording failures at the current position
    // (nothing is recorded once a nesting refusal has stopped the parse)
    void unexpectedHere() {
        if (stopped_) return;
        ++serial_;
        if (unexpIdx_ == kNone || i_ > unexpReach_) {
            unexpIdx_ = i_ < items_.size() ? i_ : kEnd;
            unexpReach_ = i_;
        }
    }
    void expect(const char* prefix, std::string_view text) {
        if (stopped_) return;
        ++serial_;
        record(ParseLabel{ParseLabel::Expect, prefix, text});
    }
    // Several expected items at once; the labels must outlive the parse.
    void expectGroup(std::span<const ParseLabel> labels) {
        if (stopped_) return;
        ++serial_;
        record(ParseLabel{ParseLabel::Group, "", {}, labels.data(), labels.size()});
    }
    // A plain message; the text is copied.
    void message(const char* msg) {
        if (stopped_) return;
        ++serial_;
        record(ParseLabel{ParseLabel::Message, "", msg});
    }
    void message(std::string msg) {
        if (stopped_) return;
        ++serial_;
        owned_.push_back(std::move(msg));
        record(ParseLabel{ParseLabel::Message, "", owned_.back()});
    }
    // Keeps `text` alive for the rest of the parse and gives a view of it
    // (for labels built at parse time).
    std::string_view keep(std::string text) {
        owned_.push_back(std::move(text));
        return owned_.back();
    }

    // ---- support for the combinators
    struct Mark {
        std::size_t i, labels, errBegin, unexpIdx, unexpReach, floor;
        std::uint64_t serial;
    };
    Mark mark() const { return Mark{i_, labels_.size(), errBegin_, unexpIdx_, unexpReach_, floor_, serial_}; }

    // Starts a backtracking region: the pending failure at this point is kept
    // aside from truncation by consumption inside the region.
    Mark beginAttempt() {
        Mark m = mark();
        floor_ = labels_.size();
        return m;
    }
    // Ends the region. After a consumed failure the input goes back to the
    // mark, and the failure is merged into the one pending there.
    void endAttempt(const Mark& m, bool failed) {
        if (failed && i_ != m.i) {
            // The failure's labels are [errBegin_, end); move them to m.labels.
            // Repeats are dropped from a long failure: failures moved back
            // through nested regions would otherwise pile up copies of the
            // same labels.
            const std::size_t from = errBegin_;
            const std::size_t n = labels_.size() - from > kPlainLength ? dropRepeats(from) : labels_.size() - from;
            if (from != m.labels) std::copy(labels_.begin() + from, labels_.begin() + from + n, labels_.begin() + m.labels);
            labels_.resize(m.labels + n);
            errBegin_ = m.errBegin;
            if (m.unexpIdx != kNone && !(unexpIdx_ != kNone && unexpReach_ > m.unexpReach)) {
                unexpIdx_ = m.unexpIdx;
                unexpReach_ = m.unexpReach;
            }
            i_ = m.i;
        }
        floor_ = m.floor;
    }
    // Replaces the expected items recorded since the mark (when nothing was
    // consumed since) by one label; messages stay.
    void relabel(const Mark& m, const char* prefix, std::string_view text) {
        if (i_ != m.i || serial_ == m.serial) return;
        auto keepEnd = std::remove_if(labels_.begin() + m.labels, labels_.end(),
                                      [](const ParseLabel& l) { return l.kind != ParseLabel::Message; });
        labels_.erase(keepEnd, labels_.end());
        ++serial_;
        labels_.push_back(ParseLabel{ParseLabel::Expect, prefix, text});
    }

    // ---- nesting limit (stack safety of recursive grammars)
    // Enters one level of nesting; false (with `msg` recorded as a message)
    // when `limit` levels are already open, or when the thread's stack is
    // nearly used up (whatever the build's frame sizes).
    // A refusal stops the parse (see the head of this file).
    bool enter(int limit, const char* msg) {
        if (stopped_) return false;
        if (depth_ >= limit || !stackLeft()) {
            refuse(msg);
            return false;
        }
        headroom_ = std::min(headroom_, limit - depth_);
        ++depth_;
        return true;
    }
    // For recursion that is not a nesting level of its own: false (with
    // `msg` recorded) when the stack is nearly used up.
    bool stackOk(const char* msg) {
        if (stopped_) return false;
        if (stackLeft()) return true;
        refuse(msg);
        return false;
    }
    // Refuses here what would nest too deep (a tree built deeper than the
    // limit), stopping the parse with `msg`, as `enter` does.
    void refuseNesting(const char* msg) {
        if (!stopped_) refuse(msg);
    }
    void leave() { --depth_; }
    int depth() const { return depth_; }
    // Whether a nesting refusal has stopped the parse.
    bool stopped() const { return stopped_; }
    // The refusal that stopped the parse, where it was made; absent while
    // the parse has not stopped.
    std::optional<ReadError> refusal() const {
        if (!stopped_) return std::nullopt;
        ReadError e;
        e.pos = stopPos_;
        e.messages.push_back(stopMsg_);
        return e;
    }

    // ---- memoised outcomes (see `memoized`)
    // The outcome recorded for the slot at the current index, when the
    // key matches and the nesting guard would decide here as it did there;
    // else null.
    template <class R>
    const MemoEntry<R>* findMemo(std::size_t slot, const void* key) {
        if (stopped_) return nullptr;
        const auto& t = memoTable<R>(slot);
        if (t.at.empty() || t.at[i_] < 0) return nullptr;
        const MemoEntry<R>& e = t.entries[static_cast<std::size_t>(t.at[i_])];
        if (e.key != key) return nullptr;
        if (static_cast<long long>(depth_) - e.depth >= e.headroom) return nullptr;
        return &e;
    }
    // Applies a recorded outcome of the slot, as running the rule here would.
    template <class R>
    std::optional<R> replayMemo(std::size_t slot, const MemoEntry<R>& e) {
        const auto& pool = memoTable<R>(slot).pool;
        const auto from = pool.begin() + static_cast<std::ptrdiff_t>(e.labelsFrom);
        const auto to = from + static_cast<std::ptrdiff_t>(e.labelsCount);
        ++serial_;
        if (e.headroom != INT_MAX) headroom_ = std::min(headroom_, e.headroom - (depth_ - e.depth));
        if (e.end == i_) {
            mergeUnexpected(e.unexpIdx, e.unexpReach);
        } else {
            i_ = e.end;
            labels_.resize(floor_);
            errBegin_ = floor_;
            unexpIdx_ = e.unexpIdx;
            unexpReach_ = e.unexpReach;
        }
        for (auto it = from; it != to; ++it) record(*it);
        return e.value;
    }
    struct MemoFrame {
        std::size_t i, labels, unexpIdx, unexpReach, memoIndex, memoFloor;
        int headroom;
    };
    // Before running a rule whose outcome is to be recorded: the unexpected
    // item and the nesting headroom are recorded from a clean start.
    MemoFrame beginMemo() {
        MemoFrame f{i_, labels_.size(), unexpIdx_, unexpReach_, memoIndex_, memoFloor_, headroom_};
        memoIndex_ = i_;
        memoFloor_ = labels_.size();
        unexpIdx_ = kNone;
        unexpReach_ = 0;
        headroom_ = INT_MAX;
        return f;
    }
    // After it: records the outcome r (unless the parse has stopped) and
    // merges the state kept aside.
    template <class R>
    void endMemo(const MemoFrame& f, std::size_t slot, const void* key, const std::optional<R>& r) {
        const std::size_t innerIdx = unexpIdx_, innerReach = unexpReach_;
        if (i_ == f.i) {
            unexpIdx_ = f.unexpIdx;
            unexpReach_ = f.unexpReach;
            mergeUnexpected(innerIdx, innerReach);
        }
        const int innerHeadroom = headroom_;
        headroom_ = std::min(headroom_, f.headroom);
        memoIndex_ = f.memoIndex;
        memoFloor_ = f.memoFloor;
        if (stopped_) return;

        auto& t = memoTable<R>(slot);
        if (t.at.empty()) t.at.assign(items_.size() + 1, -1);
        if (t.at[f.i] < 0) {
            t.at[f.i] = static_cast<std::int32_t>(t.entries.size());
            t.entries.emplace_back();
        }
        MemoEntry<R>& e = t.entries[static_cast<std::size_t>(t.at[f.i])];
        const std::size_t from = i_ == f.i ? f.labels : errBegin_;
        if (labels_.size() < from) fatal("memoized: a rule dropped failures it did not record");
        // An outcome recorded again (deeper) reuses its room in the pool
        // when it fits.
        e.labelsCount = labels_.size() - from;
        if (e.labelsCount > e.labelsRoom) {
            e.labelsFrom = t.pool.size();
            e.labelsRoom = e.labelsCount;
            t.pool.resize(t.pool.size() + e.labelsCount);
        }
        std::copy(labels_.begin() + static_cast<std::ptrdiff_t>(from), labels_.end(),
                  t.pool.begin() + static_cast<std::ptrdiff_t>(e.labelsFrom));
        e.key = key;
        e.value = r;
        e.end = i_;
        e.depth = depth_;
        e.headroom = innerHeadroom;
        e.unexpIdx = innerIdx;
        e.unexpReach = innerReach;
    }

    // ---- the failure pending at the current position
    ReadError error() const {
        ReadError e;
        e.pos = position();
        if (unexpIdx_ != kNone) {
            e.hasUnexpected = true;
            if (unexpIdx_ == kEnd) e.unexpectedEnd = true;
            else e.unexpected = parseItemText(items_[unexpIdx_]);
        }
        // An expected item may be a token of the input's own (a construct's
        // keyword, an operator): it is quoted cut, as every input is.
        auto add = [](std::vector<std::string>& into, const ParseLabel& l) {
            std::string s = std::string(l.prefix) +
                            (l.kind == ParseLabel::Message ? std::string(l.text) : shownToken(l.text));
            if (std::find(into.begin(), into.end(), s) == into.end()) into.push_back(std::move(s));
        };
        for (std::size_t k = errBegin_; k < labels_.size(); ++k) {
            const ParseLabel& l = labels_[k];
            if (l.kind == ParseLabel::Group) {
                for (std::size_t g = 0; g < l.groupSize; ++g) add(e.expected, l.group[g]);
            } else {
                add(l.kind == ParseLabel::Expect ? e.expected : e.messages, l);
            }
        }
        return e;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kEnd = static_cast<std::size_t>(-2);

    std::span<const Item> items_;
    SourcePos start_;
    std::size_t i_ = 0;
    std::vector<ParseLabel> labels_;
    std::size_t errBegin_ = 0;  // the pending failure's labels are [errBegin_, end)
    std::size_t floor_ = 0;     // labels below are kept for open backtracking regions
    std::size_t unexpIdx_ = kNone;
    std::size_t unexpReach_ = 0;
    std::uint64_t serial_ = 0;  // counts recorded failures
    int depth_ = 0;
    int headroom_ = INT_MAX;  // see MemoEntry::headroom
    // The index where the innermost rule being recorded began, and where its
    // labels begin while it stands there.
    std::size_t memoIndex_ = kNone, memoFloor_ = 0;
    bool stopped_ = false;    // a nesting refusal stopped the parse
    SourcePos stopPos_;       // where, and why
    const char* stopMsg_ = "";
    std::vector<std::unique_ptr<detail::MemoTableBase>> memos_;
    std::uintptr_t stackFloor_;

    void refuse(const char* msg) {
        message(msg);
        stopped_ = true;
        stopPos_ = position();
        stopMsg_ = msg;
    }
    template <class R>
    detail::MemoTable<R>& memoTable(std::size_t slot) {
        if (memos_.size() <= slot) memos_.resize(slot + 1);
        if (!memos_[slot]) memos_[slot] = std::make_unique<detail::MemoTable<R>>();
        return static_cast<detail::MemoTable<R>&>(*memos_[slot]);
    }
    // Adds an unexpected item found by a later attempt at this index: the
    // one seen furthest into the input wins, the earlier one on a tie.
    void mergeUnexpected(std::size_t idx, std::size_t reach) {
        if (idx == kNone) return;
        if (unexpIdx_ == kNone || reach > unexpReach_) {
            unexpIdx_ = idx;
            unexpReach_ = reach;
        }
    }
    // Adds a label to the pending failure. Where many rules fail at one
    // index (nested forms that all end there) the list would grow with the
    // nesting, and so would every outcome recorded there; from a modest
    // length on, a label already pending is not added again. While the
    // innermost rule being recorded stands where it began, the search stays
    // within its own labels, so that they are complete by themselves.
    // Dropping a repeat leaves the failure's text unchanged.
    static constexpr std::size_t kPlainLength = 32;
    void record(const ParseLabel& l) {
        if (labels_.size() > errBegin_ + kPlainLength && isPendingRepeat(l)) return;
        labels_.push_back(l);
    }
    [[gnu::noinline]] bool isPendingRepeat(const ParseLabel& l) const {
        const std::size_t lo = i_ == memoIndex_ ? std::max(errBegin_, memoFloor_) : errBegin_;
        return labels_.size() > lo + kPlainLength &&
               std::any_of(labels_.begin() + static_cast<std::ptrdiff_t>(lo), labels_.end(),
                           [&](const ParseLabel& x) { return sameLabel(x, l); });
    }
    static bool sameLabel(const ParseLabel& a, const ParseLabel& b) {
        if (a.kind != b.kind || a.group != b.group || a.groupSize != b.groupSize) return false;
        // Mostly the same constant texts: pointers first.
        if (a.text.size() != b.text.size() || (a.text.data() != b.text.data() && a.text != b.text)) return false;
        return a.prefix == b.prefix || std::strcmp(a.prefix, b.prefix) == 0;
    }
    // Removes repeated labels from labels_[from, end), keeping the first of
    // each (which leaves the failure's text unchanged); gives the number left.
    std::size_t dropRepeats(std::size_t from) {
        auto first = labels_.begin() + static_cast<std::ptrdiff_t>(from), out = first;
        for (auto it = first; it != labels_.end(); ++it) {
            if (std::find_if(first, out, [&](const ParseLabel& l) { return sameLabel(l, *it); }) != out) continue;
            *out++ = *it;
        }
        return static_cast<std::size_t>(out - first);
    }
    bool stackLeft() const {
        return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) > stackFloor_;
    }
    std::deque<std::string> owned_;
};

// ---- Combinators ------------------------------------------------------------------------

// The value type of a parser's result.
template <class P, class S>
using ParserValue = typename std::invoke_result_t<P&, S&>::value_type;

// Backtracking: a consumed failure becomes an empty one (input and failure
// position go back to where p began).
template <class S, class P>
auto attempt(S& st, P&& p) -> std::invoke_result_t<P&, S&> {
    auto m = st.beginAttempt();
    auto r = p(st);
    st.endAttempt(m, !r);
    return r;
}

// Packrat memoisation: the first run of p at an index records its outcome
// under (slot, index); a later call there with the same key replays it
// instead of reading again, where the nesting guard allows (see
// ParseState::findMemo). p must be a function of the input from the
// current index and of the key alone.
template <class S, class P>
auto memoized(S& st, std::size_t slot, const void* key, P&& p) -> std::invoke_result_t<P&, S&> {
    using R = ParserValue<P, S>;
    if (const MemoEntry<R>* e = st.template findMemo<R>(slot, key)) return st.replayMemo(slot, *e);
    const auto frame = st.beginMemo();
    auto r = p(st);
    st.template endMemo<R>(frame, slot, key, r);
    return r;
}

// Expectation label: when p ends without consuming, its expected items are
// replaced by prefix+text.
template <class S, class P>
auto label(S& st, const char* prefix, std::string_view text, P&& p) -> std::invoke_result_t<P&, S&> {
    auto m = st.mark();
    auto r = p(st);
    st.relabel(m, prefix, text);
    return r;
}

// Ordered choice: the next alternative only after an empty failure.
template <class S, class P>
auto choice(S& st, P&& p) -> std::invoke_result_t<P&, S&> {
    return p(st);
}
template <class S, class P, class... Ps>
auto choice(S& st, P&& p, Ps&&... ps) -> std::invoke_result_t<P&, S&> {
    const std::size_t i0 = st.index();
    auto r = p(st);
    if (r || st.index() != i0) return r;
    return choice(st, std::forward<Ps>(ps)...);
}

// Zero or more: stops at the first empty failure; a consumed failure fails
// the whole. `each` receives every result. A parser that succeeds without
// consuming would loop forever: that is a programming error.
template <class S, class P, class F>
bool manyEach(S& st, P&& p, F&& each) {
    for (;;) {
        const std::size_t i0 = st.index();
        auto r = p(st);
        if (!r) return st.index() == i0;
        if (st.index() == i0) fatal("many: parser succeeded without consuming input");
        each(std::move(*r));
    }
}
template <class S, class P>
auto many(S& st, P&& p) -> std::optional<std::vector<ParserValue<P, S>>> {
    std::vector<ParserValue<P, S>> out;
    if (!manyEach(st, p, [&](auto&& x) { out.push_back(std::move(x)); })) return std::nullopt;
    return out;
}
template <class S, class P>
auto many1(S& st, P&& p) -> std::optional<std::vector<ParserValue<P, S>>> {
    std::vector<ParserValue<P, S>> out;
    auto first = p(st);
    if (!first) return std::nullopt;
    out.push_back(std::move(*first));
    if (!manyEach(st, p, [&](auto&& x) { out.push_back(std::move(x)); })) return std::nullopt;
    return out;
}

// One or more p separated by sep (the separator's value is dropped).
template <class S, class P, class Sep>
auto sepBy1(S& st, P&& p, Sep&& sep) -> std::optional<std::vector<ParserValue<P, S>>> {
    std::vector<ParserValue<P, S>> out;
    auto first = p(st);
    if (!first) return std::nullopt;
    out.push_back(std::move(*first));
    for (;;) {
        const std::size_t i0 = st.index();
        auto s = sep(st);
        if (!s) {
            if (st.index() != i0) return std::nullopt;
            return out;
        }
        auto x = p(st);
        if (!x) return std::nullopt;
        out.push_back(std::move(*x));
    }
}
template <class S, class P, class Sep>
auto sepBy(S& st, P&& p, Sep&& sep) -> std::optional<std::vector<ParserValue<P, S>>> {
    const std::size_t i0 = st.index();
    auto r = sepBy1(st, p, sep);
    if (!r && st.index() == i0) return std::vector<ParserValue<P, S>>{};
    return r;
}

// Optional part: the outer optional is the failure (only after consuming),
// the inner one is absent when p failed without consuming.
template <class S, class P>
auto maybe(S& st, P&& p) -> std::optional<std::optional<ParserValue<P, S>>> {
    const std::size_t i0 = st.index();
    auto r = p(st);
    std::optional<std::optional<ParserValue<P, S>>> out;
    if (r) out.emplace(std::move(r));
    else if (st.index() == i0) out.emplace(std::nullopt);
    return out;
}

// Fails with a plain message, consuming nothing.
template <class S, class T = Unit>
std::optional<T> failWith(S& st, std::string msg) {
    st.message(std::move(msg));
    return std::nullopt;
}

// Runs p over the items. p's own failure is reported as the failure pending
// at the index where it stopped.
template <class Item, class P>
auto runParser(std::span<const Item> items, SourcePos start, P&& p)
    -> ReadResult<ParserValue<P, ParseState<Item>>> {
    ParseState<Item> st(items, std::move(start));
    ReadResult<ParserValue<P, ParseState<Item>>> res;
    res.value = p(st);
    if (st.stopped()) {
        res.value.reset();
        res.refusal = st.refusal();
    }
    if (!res.value) res.error = st.error();
    return res;
}

// ---- Operator-precedence expressions --------------------------------------------------

enum class OpAssoc : std::uint8_t { None, Left, Right };

// Levels of infix operators, tightest first. Operators are told apart by a
// key text: the caller's `keyOf` gives the key of the next item (or nothing
// when it cannot be an operator), and the operator with that key is read.
class InfixTable {
public:
    struct Op {
        std::string key;
        OpAssoc assoc;
        std::string label;  // expectation label text (prefix added by the caller)
        std::int32_t level = 0;
        std::int32_t tag = 0;  // free for the caller (e.g. a precedence number)
    };
    InfixTable() = default;
    // levels: tightest first; every key occurs once.
    explicit InfixTable(std::vector<std::vector<Op>> levels);

    int levelCount() const { return static_cast<int>(levels_.size()); }
    const Op& op(int id) const { return ops_[static_cast<std::size_t>(id)]; }
    const std::vector<int>& level(int k) const { return levels_[static_cast<std::size_t>(k)]; }
    // The operator with this key, or -1.
    int find(std::string_view key) const;

private:
    std::vector<Op> ops_;
    std::vector<std::vector<int>> levels_;  // operator ids per level, in given order
    std::vector<int> byKey_;  // operator ids sorted by key
};

// Records what could have followed a complete infix expression, level by
// level, tightest first: "operator" (once is as good as once per level)
// for a level without an open chain, the labels of the level's operators
// for a level with one (in the order a chain of that associativity tests
// them), and the conflict message at the level where one stopped the
// expression. `open` holds the operators of the chains still open.
template <class S>
void recordInfixEnd(S& st, const InfixTable& tbl, const char* labelPrefix, const std::vector<int>& open,
                    int conflictLevel, OpAssoc conflictAssoc) {
    st.unexpectedHere();
    bool saidOperator = false;
    for (int k = 0; k < tbl.levelCount(); ++k) {
        const std::vector<int>& ids = tbl.level(k);
        if (ids.empty()) continue;
        int chainOp = -1;
        for (int id : open)
            if (tbl.op(id).level == k) chainOp = id;
        if (chainOp < 0) {
            if (!saidOperator) st.expect("", "operator");
            saidOperator = true;
            continue;
        }
        const OpAssoc chain = tbl.op(chainOp).assoc;
        static constexpr OpAssoc kAfterRight[] = {OpAssoc::Right, OpAssoc::Left, OpAssoc::None};
        static constexpr OpAssoc kAfterLeft[] = {OpAssoc::Left, OpAssoc::Right, OpAssoc::None};
        const OpAssoc* order = chain == OpAssoc::Left ? kAfterLeft : kAfterRight;
        for (int c = 0; c < 3; ++c) {
            if (k == conflictLevel && order[c] == conflictAssoc) {
                st.message(conflictAssoc == OpAssoc::Left    ? "ambiguous use of a left associative operator"
                           : conflictAssoc == OpAssoc::Right ? "ambiguous use of a right associative operator"
                                                             : "ambiguous use of a non associative operator");
                continue;
            }
            for (int id : ids)
                if (tbl.op(id).assoc == order[c]) st.expect(labelPrefix, tbl.op(id).label);
        }
    }
}

// Reads term (op term)* with the operators of the table:
//   - the operator on the higher (tighter) level takes an operand between two;
//   - within a level, left-associative operators group to the left and
//     right-associative ones to the right; a non-associative operator takes
//     one left and one right operand;
//   - the expression ends, leaving the operator unread, before an operator
//     whose associativity conflicts with the operators already read at its
//     level, recording "ambiguous use of a {left|right|non} associative
//     operator" (the associativity of the operator left unread).
// Where an operand is complete the expected items are "operator" for each
// level without an open chain, and the operator labels of a level whose
// chain is open.
//
//   keyOf(st)            -> std::optional<std::string_view>: key of the next item
//   readOp(st, id)       -> bool: consumes the operator (after keyOf found it)
//   combine(st, id, l, r)-> std::optional<T>: builds the operator term
//                           (it may refuse, recording a message)
//   labelPrefix          : put before every operator label
namespace detail {

// The state of one infix expression being read: the operand so far and the
// operators (with their left operands) still waiting for a right operand.
// Kept apart from buildInfix so that the frame of buildInfix, which is live
// while operands (and nested terms) are read, stays small.
template <class S, class T, class Combine>
struct InfixRun {
    struct Pending {
        int op;
        T left;
    };
    S& st;
    const InfixTable& tbl;
    Combine& combine;
    T cur;
    std::vector<Pending> stack;
    int conflictLevel = -1;
    OpAssoc conflictAssoc = OpAssoc::None;

    bool reduceTop() {
        Pending p = std::move(stack.back());
        stack.pop_back();
        auto r = combine(st, p.op, std::move(p.left), std::move(cur));
        if (!r) return false;
        cur = std::move(*r);
        return true;
    }

    // Before the operator id (or -1: none follows): groups what its level
    // and associativity decide. Gives 1 to read it, 0 to end the
    // expression, -1 on failure.
    int before(int id) {
        if (id < 0) return 0;
        const InfixTable::Op& o = tbl.op(id);
        while (!stack.empty() && tbl.op(stack.back().op).level < o.level)
            if (!reduceTop()) return -1;
        if (!stack.empty() && tbl.op(stack.back().op).level == o.level) {
            const OpAssoc chain = tbl.op(stack.back().op).assoc;
            if (chain == OpAssoc::Left && o.assoc == OpAssoc::Left) {
                if (!reduceTop()) return -1;
            } else if (!(chain == OpAssoc::Right && o.assoc == OpAssoc::Right)) {
                conflictLevel = o.level;
                conflictAssoc = o.assoc;
                return 0;
            }
        }
        stack.push_back(Pending{id, std::move(cur)});
        return 1;
    }

    bool finish(const char* labelPrefix) {
        std::vector<int> open;  // the operators of the open chains
        open.reserve(stack.size());
        for (const Pending& p : stack) open.push_back(p.op);
        recordInfixEnd(st, tbl, labelPrefix, open, conflictLevel, conflictAssoc);
        while (!stack.empty())
            if (!reduceTop()) return false;
        return true;
    }
};

}  // namespace detail

template <class S, class Term, class KeyOf, class ReadOp, class Combine>
auto buildInfix(S& st, const InfixTable& tbl, const char* labelPrefix, Term&& term, KeyOf&& keyOf,
                ReadOp&& readOp, Combine&& combine) -> std::invoke_result_t<Term&, S&> {
    using T = ParserValue<Term, S>;
    using Run = detail::InfixRun<S, T, std::remove_reference_t<Combine>>;
    std::invoke_result_t<Term&, S&> operand = term(st);
    if (!operand) return operand;
    Run run{st, tbl, combine, std::move(*operand), {}};
    for (;;) {
        const std::optional<std::string_view> key = st.stopped() ? std::nullopt : keyOf(st);
        const int step = run.before(key ? tbl.find(*key) : -1);
        if (step < 0) return std::nullopt;
        if (step == 0) break;
        if (!readOp(st, run.stack.back().op)) return std::nullopt;
        operand = term(st);
        if (!operand) return operand;
        run.cur = std::move(*operand);
    }
    if (!run.finish(labelPrefix)) return std::nullopt;
    return std::move(run.cur);
}

}  // namespace pel
