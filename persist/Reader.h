// The saved-object reader: a stack machine over the tokens of a text.
//
// A push token becomes a leaf (a text, a number or a flag); a build token
// looks its code up in the build table, whose builder takes its operands
// off the top, builds one object and pushes it. Loading ends with one typed
// read of the object expected:
//
//     loadExpr("v2.2\n^+ ^60 ^x !EV\n^1 !EN\n!EB\n").v   // Bin "+" 60 (Var x) (Num 1)
//     loadPX("v2.2\n").r.msg                            // "popPX: empty stack"
//
// Loading is pure and total: a damaged or foreign text gives ImportFail with
// the message of the first step that failed, never a partial value. Objects
// nested deeper than kMaxTermDepth are refused, so whatever loads can be
// walked and printed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "persist/StackElem.h"

namespace pel {

// What the leaves of a scanned stack view: the text read, and a copy of
// each argument of it that held an escape, decoded.
struct ScanText {
    std::string text;
    std::deque<std::string> decoded;
};

// (report, stack at the end or at the failure, index of the next token),
// and what the stack's leaves view: the text, for a scan of a text; none
// for a scan of a token list, whose leaves view the list (which must then
// outlive the stack).
struct ScanResult {
    ImportResult r;
    Stack stack;
    std::size_t next = 0;
    std::unique_ptr<const ScanText> source;
};

// The leaf for a pushed argument: "" and "-" are texts, an optional "-" and
// ASCII digits a number (when it fits in 32 bits), "$T" and "$F" flags, any
// other argument a text. The leaf views arg, which must outlive it.
StackElem leafFor(std::string_view arg);
void pushArg(std::string_view arg, Stack& s);

// The value of an optionally negated ASCII digit string, when it fits in
// signed 32 bits.
[[gnu::always_inline]] inline std::optional<std::int32_t> numberOf(std::string_view arg) {
    // Most arguments are names: the first byte settles those.
    if (arg.empty() || ((arg[0] < '0' || arg[0] > '9') && arg[0] != '-')) return std::nullopt;
    const bool neg = arg[0] == '-';
    const std::string_view digits = neg ? arg.substr(1) : arg;
    if (digits.empty()) return std::nullopt;
    std::int64_t v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // Past 2^31 no digit string fits; its remaining characters must
        // still all be digits for it to be a number at all.
        if (v <= std::int64_t{1} << 31) v = v * 10 + (c - '0');
    }
    if (neg) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// A push of arg followed by the build token of code, as one step: for the
// codes that build a leaf from one pushed argument ("EV", "EEV", "PV", and
// "EN" of a number), pushes what the push and that build give together and
// returns true; otherwise changes nothing and returns false.
//
//     "^x !EV"   ->   pushBuiltLeaf("EV", "x", s): s gets Eelem (Var "x") at depth 1
bool pushBuiltLeaf(std::string_view code, std::string_view arg, Stack& st);

// While one exists (on this thread), the builders of variables, expression
// and predicate variables and numbers give the node they built before for
// the same name or number, so a load makes each such leaf once. Values are
// immutable and compared by structure, so the sharing is not observable.
// The shared leaves are let go when the outermost scope ends.
class LeafSharing {
public:
    LeafSharing();
    ~LeafSharing();
    LeafSharing(const LeafSharing&) = delete;
    LeafSharing& operator=(const LeafSharing&) = delete;
};

// Runs the tokens from index `from` on the stack, in one loop.
ScanResult importScan(Stack stack, const TokenList& toks, std::size_t from = 0);
ScanResult importIt(std::string text);

// Runs the builder of a build code on the stack: on success the operands
// are replaced by the object; on failure the stack is left as it was.
ImportResult buildIt(std::string_view code, Stack& s);

// The number of codes in the build table, and its lookup: runs the code's
// builder when found is set.
std::size_t buildTableSize();
ImportResult runBuilder(std::string_view code, Stack& s, bool& found);
// The builder of a build code, or null when there is none.
using BuilderFn = ImportResult (*)(Stack&);
BuilderFn builderOf(std::string_view code);

// The builder of a code longer than ShortCodes::kMaxLen, from the code map.
BuilderFn longBuilderOf(std::string_view code);

// The builders of the codes of up to three bytes (all of today's) in an
// open-addressed table keyed by their bytes and length, so that the scan
// loop looks a builder up in line per build token.
class ShortCodes {
public:
    static constexpr std::size_t kMaxLen = 3;
    void add(std::string_view code, BuilderFn b) {
        std::size_t i = slot(key(code));
        while (keys_[i] != 0) i = (i + 1) % kSlots;
        keys_[i] = key(code);
        builders_[i] = b;
    }
    // The builder of any code, or null.
    BuilderFn builderOf(std::string_view code) const {
        return code.size() <= kMaxLen ? find(code) : longBuilderOf(code);
    }

private:
    BuilderFn find(std::string_view code) const {
        const std::uint32_t k = key(code);
        for (std::size_t i = slot(k);; i = (i + 1) % kSlots) {
            if (keys_[i] == k) return builders_[i];
            if (keys_[i] == 0) return nullptr;
        }
    }
    static constexpr std::size_t kSlots = 1024;  // well above the number of codes
    static std::uint32_t key(std::string_view code) {
        const std::size_t n = code.size();
        const auto byte = [&](std::size_t i) -> std::uint32_t {
            return i < n ? static_cast<unsigned char>(code[i]) : 0u;
        };
        // The length above the bytes: never 0, the empty slot.
        return static_cast<std::uint32_t>(n + 1) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
    }
    static std::size_t slot(std::uint32_t k) { return (k * 2654435761u >> 8) % kSlots; }
    std::array<std::uint32_t, kSlots> keys_{};
    std::array<BuilderFn, kSlots> builders_{};
};
const ShortCodes& shortCodes();

// What a load gives: the report and, only when ok, the value.
template <class T>
struct Loaded {
    ImportResult r;
    std::optional<T> v;
};

template <class F>
auto loadIt(F&& pop, std::string text) -> Loaded<typename decltype(pop(StackView{}).v)::value_type> {
    ScanResult sr = importIt(std::move(text));
    if (!sr.r.ok) return {std::move(sr.r), std::nullopt};
    auto rd = pop(StackView(sr.stack));
    return {std::move(rd.r), std::move(rd.v)};
}

Loaded<QVars> loadQuant(std::string text);
Loaded<ESubst> loadESubst(std::string text);
Loaded<Expr> loadExpr(std::string text);
Loaded<Pred> loadPred(std::string text);
Loaded<SideCond> loadSC(std::string text);
Loaded<Law> loadLaw(std::string text);
Loaded<LawTable> loadLawTable(std::string text);
Loaded<Trie<Pred>> loadPT(std::string text);
Loaded<MatchType> loadMT(std::string text);
Loaded<TidySpec> loadTS(std::string text);
Loaded<Inference> loadIF(std::string text);
Loaded<ProofRel> loadPR(std::string text);
Loaded<Justification> loadJ(std::string text);
Loaded<ProofStep> loadST(std::string text);
Loaded<Argument> loadAR(std::string text);
Loaded<ProofCase> loadPC(std::string text);
Loaded<ProofSection> loadPS(std::string text);
Loaded<Strategy> loadSG(std::string text);
Loaded<Proof> loadPF(std::string text);
Loaded<Trie<Proof>> loadTT(std::string text);
Loaded<Trie<Law>> loadLT(std::string text);
Loaded<Theory> loadPX(std::string text);
// A proof bundle, or a bare proof with no theories.
Loaded<ProofBundle> loadPLT(std::string text);

}  // namespace pel
