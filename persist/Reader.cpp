// The reader's scan loop, its leaves and the load entry points.
#include "persist/Reader.h"

#include <algorithm>

#include "core/Unicode.h"
#include "core/Utilities.h"
#include "persist/ReaderDetail.h"
#include "syntax/LitString.h"

namespace pel {

namespace {
// The code between double quotes, as a character literal.
std::string quoted(std::string_view code) {
    std::string out = "\"";
    appendLitString(out, code, LitQuote::Escaped);
    return out + "\"";
}
}  // namespace

StackElem leafFor(std::string_view arg) {
    if (const auto n = numberOf(arg)) return mkElem<se::Count>(CountLeaf{*n, arg});
    if (arg == "$F" || arg == "$T") return mkElem<se::Flag>(FlagLeaf{arg == "$T", arg});
    return mkElem<se::Txt>(TxtLeaf{arg});
}

[[gnu::flatten]] void pushArg(std::string_view arg, Stack& s) {
    // Built in place: a push is the most frequent step of a load.
    if (const auto n = numberOf(arg))
        s.emplace_back(std::in_place_index<se::Count>, CountLeaf{*n, arg});
    else if (arg == "$F" || arg == "$T")
        s.emplace_back(std::in_place_index<se::Flag>, FlagLeaf{arg == "$T", arg});
    else
        s.emplace_back(std::in_place_index<se::Txt>, TxtLeaf{arg});
}

ImportResult buildIt(std::string_view code, Stack& s) {
    if (const BuildEntry* e = buildTable().find(code)) return e->build(s);
    return importFail("importScan failed: bad build code: " + quoted(shownToken(code)) + ", stack(" +
                      toptyp(StackView(s)) + ")");
}

namespace {
// The scan loop over a source of tokens: next(t) gives the next token, and
// kept(arg) a view of the argument of the last one that stays valid as long
// as the stack (the leaves view it). i counts the tokens taken (the index
// of the next one).
template <class Next, class Kept>
ScanResult scanTokens(Stack stack, Next&& next, Kept&& kept, std::size_t i) {
    const BuildTable& table = buildTable();
    const auto ended = [&](ImportResult r, std::size_t at) {
        return ScanResult{std::move(r), std::move(stack), at, nullptr};
    };
    Token t;
    Token ahead;  // a token taken to look at, not yet run
    const BuildEntry* aheadEntry = nullptr;  // its entry, when it is a build token
    bool held = false;
    while (held || next(t)) {
        // A held build token was looked up when it was taken.
        const bool lookedUp = held;
        if (held) {
            t = ahead;
            held = false;
        }
        ++i;
        switch (t.cmd) {
        case U'^': {
            const std::string_view arg = kept(t.arg);
            // A push that a leaf's build token follows is run with it.
            if (next(ahead)) {
                held = true;
                if (ahead.cmd == U'!') {
                    aheadEntry = table.find(ahead.arg);
                    if (aheadEntry && aheadEntry->oneStep && aheadEntry->oneStep(arg, stack)) {
                        ++i;
                        held = false;
                        continue;
                    }
                }
            }
            pushArg(arg, stack);
            continue;
        }
        case U'!': {
            // A known code runs its builder here; buildIt gives the failure otherwise.
            const BuildEntry* e = lookedUp ? aheadEntry : table.find(t.arg);
            ImportResult r = e ? e->build(stack) : buildIt(t.arg, stack);
            if (!r.ok) return ended(std::move(r), i);
            continue;
        }
        case U'.': return ended(importOK(), i);
        case U'v':
            if (!versionCompatible(t.arg)) return ended(importFail(incompatibleVersionMessage(t.arg)), i);
            continue;
        default:
            return ended(importFail(std::string("importScan(") + std::string(versionArg) +
                                    ") failed -- bad command: " + encodeUtf8(t.cmd)),
                         i - 1);
        }
    }
    return ended(importOK(), i);
}
}  // namespace

ScanResult importScan(Stack stack, const TokenList& toks, std::size_t from) {
    const std::size_t start = std::min(from, toks.size());
    std::size_t k = start;
    return scanTokens(
        std::move(stack),
        [&](Token& t) {
            if (k >= toks.size()) return false;
            t = toks[k++];
            return true;
        },
        [](std::string_view arg) { return arg; }, start);
}

ScanResult importIt(std::string text) {
    // The tokens are read straight from the text as the scan goes; the text
    // is kept with the stack, whose leaves view it.
    auto source = std::make_unique<ScanText>();
    source->text = std::move(text);
    TokenCursor cur(source->text);
    const LeafSharing sharing;
    Stack stack;
    stack.reserve(64);
    ScanResult sr = scanTokens(
        std::move(stack), [&](Token& t) __attribute__((always_inline)) { return cur.next(t); },
        [&](std::string_view arg) __attribute__((always_inline)) {
            // An escaped argument lies in the cursor's copy until the next token.
            return cur.decoded() ? std::string_view(source->decoded.emplace_back(arg)) : arg;
        },
        0);
    sr.source = std::move(source);
    return sr;
}

Loaded<QVars> loadQuant(std::string text) { return loadIt(popQVars, std::move(text)); }
Loaded<ESubst> loadESubst(std::string text) { return loadIt(popESubst, std::move(text)); }
Loaded<Expr> loadExpr(std::string text) { return loadIt(popExpr, std::move(text)); }
Loaded<Pred> loadPred(std::string text) { return loadIt(popPred, std::move(text)); }
Loaded<SideCond> loadSC(std::string text) { return loadIt(popSC, std::move(text)); }
Loaded<Law> loadLaw(std::string text) { return loadIt(popLaw, std::move(text)); }
Loaded<LawTable> loadLawTable(std::string text) { return loadIt(popLawTable, std::move(text)); }
Loaded<Trie<Pred>> loadPT(std::string text) { return loadIt(popPTrie, std::move(text)); }
Loaded<MatchType> loadMT(std::string text) { return loadIt(popMT, std::move(text)); }
Loaded<TidySpec> loadTS(std::string text) { return loadIt(popTS, std::move(text)); }
Loaded<Inference> loadIF(std::string text) { return loadIt(popIF, std::move(text)); }
Loaded<ProofRel> loadPR(std::string text) { return loadIt(popPR, std::move(text)); }
Loaded<Justification> loadJ(std::string text) { return loadIt(popJ, std::move(text)); }
Loaded<ProofStep> loadST(std::string text) { return loadIt(popST, std::move(text)); }
Loaded<Argument> loadAR(std::string text) { return loadIt(popAR, std::move(text)); }
Loaded<ProofCase> loadPC(std::string text) { return loadIt(popPC, std::move(text)); }
Loaded<ProofSection> loadPS(std::string text) { return loadIt(popPS, std::move(text)); }
Loaded<Strategy> loadSG(std::string text) { return loadIt(popSG, std::move(text)); }
Loaded<Proof> loadPF(std::string text) { return loadIt(popPF, std::move(text)); }
Loaded<Trie<Proof>> loadTT(std::string text) { return loadIt(popTTrie, std::move(text)); }
Loaded<Trie<Law>> loadLT(std::string text) { return loadIt(popLTrie, std::move(text)); }
Loaded<Theory> loadPX(std::string text) { return loadIt(popPX, std::move(text)); }

Loaded<ProofBundle> loadPLT(std::string text) {
    ScanResult sr = importIt(std::move(text));
    if (!sr.r.ok) return {std::move(sr.r), std::nullopt};
    const StackView s(sr.stack);
    auto b = popPLT(s);
    if (b.r.ok) return {importOK(), std::move(b.v)};
    auto p = popPF(s);
    if (!p.r.ok) return {std::move(p.r), std::nullopt};
    return {importOK(), ProofBundle{std::move(*p.v), {}}};
}

}  // namespace pel
