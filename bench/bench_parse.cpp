// Reading a large generated predicate: tokens per second at three sizes.
//
//   BM_ParseTerm      the term grammar alone, over prepared tokens;
//   BM_ScanAndParse   the whole reading path: scan, drop white space, split
//                     symbol runs, mark keywords and key symbols, parse;
//   BM_ReadUnclosed   half-typed text: an unclosed form repeated n times
//                     ("f(forall x @ " ... "x", and the like, and a run of
//                     backquotes with two constructs), which fails; the time
//                     must grow linearly with n.
//
// The predicate nests groups of eight clauses joined by operators of the
// table, so its depth grows with the logarithm of its size while every
// form of the grammar occurs in it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "core/Precedences.h"
#include "core/Tables.h"
#include "syntax/Grammar.h"
#include "syntax/LangSyntax.h"
#include "syntax/Lexicon.h"
#include "syntax/Scanner.h"

namespace pel {
namespace {

// Token vectors of a large text run to hundreds of megabytes. By default the
// allocator maps such blocks afresh for every iteration and the measurement
// becomes one of page faults; keep freed memory for reuse instead, as a
// long-running program does.
const bool kHeapTuned = [] {
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

PrecTable benchPrecs() {
    return lbuild(TrieEntries<Precs>{
        {"+", {250, Assoc::AssocLeft}},   {"-", {250, Assoc::AssocLeft}},  {"*", {260, Assoc::AssocLeft}},
        {"^", {270, Assoc::AssocRight}},  {"=", {220, Assoc::AssocNone}},  {"<", {220, Assoc::AssocNone}},
        {"/\\", {80, Assoc::AssocLeft}},  {"\\/", {60, Assoc::AssocLeft}}, {"=>", {30, Assoc::AssocRight}},
        {"==", {20, Assoc::AssocNone}},   {";", {50, Assoc::AssocLeft}},
    });
}

// One clause; k varies the form.
std::string clause(int k) {
    static const char* forms[] = {
        "x + y * z = f a b",
        "forall x, y | x < y @ P x => Q [x + 1 // y]",
        "{a, b, c} = {x | x < n @ x * x}",
        "exists1 s; ls @ s = t ^ ls",
        "[[ P /\\ ~ Q ]]",
        "(a, b) = g (c - 2) 10",
        "{k |-> v, k2 |-> v2} = m",
        "x |: Z -> P B :| = y ; z",
        "[e1, e2, e3] = s",
        "P [e, f // x, y] \\/ R",
    };
    return forms[k % 10];
}

const char* joins[] = {" /\\ ", " \\/ ", " => ", " /\\ ", " ; ", " \\/ ", " /\\ ", " \\/ "};

// Text of about `clauses` clauses, in groups of eight.
void generate(std::string& out, long clauses, int& k) {
    if (clauses <= 1) {
        out += clause(k++);
        return;
    }
    const long part = (clauses + 7) / 8;
    out += '(';
    for (int g = 0; g < 8 && clauses > 0; ++g) {
        if (g > 0) out += joins[(g + k) % 8];
        generate(out, std::min(part, clauses), k);
        clauses -= part;
    }
    out += ')';
}

std::string predicateText(long clauses) {
    std::string out;
    int k = 0;
    generate(out, clauses, k);
    return out;
}

// The reader's preparation of a term's tokens.
PosTokens prepare(std::string_view text) { return prepareTermTokens(scanner("bench", text), peKeywords(), peKeysymbols()); }

void BM_ParseTerm(benchmark::State& state) {
    const SyntaxCtxt ctx(benchPrecs(), LPTree());
    const PosTokens toks = prepare(predicateText(state.range(0)));
    benchmark::DoNotOptimize(readTEP(ctx, toks));  // warm-up: the first touch of fresh memory is not parsing
    for (auto _ : state) {
        ReadResult<TEP> r = readTEP(ctx, toks);
        if (!r.ok()) {
            state.SkipWithError(r.error.text().c_str());
            break;
        }
        benchmark::DoNotOptimize(r.value);
    }
    state.counters["tokens"] = static_cast<double>(toks.size());
    state.counters["tokens/s"] =
        benchmark::Counter(static_cast<double>(toks.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ScanAndParse(benchmark::State& state) {
    const SyntaxCtxt ctx(benchPrecs(), LPTree());
    const std::string text = predicateText(state.range(0));
    benchmark::DoNotOptimize(readTEP(ctx, prepare(text)));  // warm-up
    std::size_t count = 0;
    for (auto _ : state) {
        const PosTokens toks = prepare(text);
        count = toks.size();
        ReadResult<TEP> r = readTEP(ctx, toks);
        if (!r.ok()) {
            state.SkipWithError(r.error.text().c_str());
            break;
        }
        benchmark::DoNotOptimize(r.value);
    }
    state.counters["tokens"] = static_cast<double>(count);
    state.counters["tokens/s"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

// The unclosed forms; the last is a run of backquotes read with two
// constructs, one beginning with a predicate slot, one with an expression slot.
const char* kUnclosedHeads[] = {"f(forall x @ ", "f(fun @ ", "0{fun @ ", "f[fun @ ", "`"};

void BM_ReadUnclosed(benchmark::State& state, int form) {
    const std::string head = kUnclosedHeads[form];
    const bool quotes = head == "`";
    std::string text;
    for (long k = 0; k < state.range(0); ++k) text += head;
    if (!quotes) text += "x";
    LPTree tree;
    Trie<Unit> keysyms = peKeysymbols(), keywords = peKeywords();
    if (quotes) {
        auto spec = [](const char* t) { return std::get<1>(parseLangSpec(t)); };
        tree = langList2LPTree({{"seq", spec("P ;; P")}, {"asg", spec("E := E fi")}});
        keysyms = tupdate(std::string(";;"), Unit{}, keysyms);
        keysyms = tupdate(std::string(":="), Unit{}, keysyms);
        keywords = tupdate(std::string("fi"), Unit{}, keywords);
    }
    const SyntaxCtxt ctx(benchPrecs(), tree);
    const PosTokens toks = prepareTermTokens(scanner("bench", text), keywords, keysyms);
    for (auto _ : state) {
        // A whole text: the term, then the end of the input.
        auto r = runParser(std::span<const PosToken>(toks), SourcePos(), [&](TokenState& st) -> std::optional<TEP> {
            auto t = parseTEP(st, ctx);
            if (!t || !(st.atEnd() || eofile(st))) return std::nullopt;
            return t;
        });
        if (r.ok()) {
            state.SkipWithError("an unclosed text was read");
            break;
        }
        benchmark::DoNotOptimize(r.error);
    }
    state.SetComplexityN(state.range(0));
}

// 1, 10 and 100 thousand clauses of about ten tokens each.
BENCHMARK(BM_ParseTerm)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanAndParse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Each form at 15 to 960 levels, within the nesting limit.
#define PEL_UNCLOSED(name, form) \
    BENCHMARK_CAPTURE(BM_ReadUnclosed, name, form) \
        ->RangeMultiplier(2)                         \
        ->Range(15, 960)                             \
        ->Complexity(benchmark::oN)                  \
        ->Unit(benchmark::kMicrosecond)
PEL_UNCLOSED(forall, 0);
PEL_UNCLOSED(fun_app, 1);
PEL_UNCLOSED(fun_set, 2);
PEL_UNCLOSED(fun_seq, 3);
PEL_UNCLOSED(backquotes, 4);

}  // namespace
}  // namespace pel
