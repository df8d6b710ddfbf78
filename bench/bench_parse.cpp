// Reading a large generated predicate: tokens per second at three sizes.
//
//   BM_ParseTerm      the term grammar alone, over prepared tokens;
//   BM_ScanAndParse   the whole reading path: scan, drop white space, split
//                     symbol runs, mark keywords and key symbols, parse.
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
PosTokens prepare(std::string_view text) {
    PosTokens ts = symbolSplit(peKeysymbols(), removeWhite(scanner("bench", text)));
    for (PosToken& t : ts) {
        if (t.tok.kind == TokKind::TName && slookup(peKeywords(), t.tok.text)) t.tok.kind = TokKind::TKey;
        else if (t.tok.kind == TokKind::TSym && t.tok.text == notName) t.tok.kind = TokKind::TName;
        else if (t.tok.kind == TokKind::TSym && slookup(peKeysymbols(), t.tok.text)) t.tok.kind = TokKind::TKSym;
    }
    return ts;
}

void BM_ParseTerm(benchmark::State& state) {
    const SyntaxCtxt ctx(benchPrecs(), LPTree());
    const PosTokens toks = prepare(predicateText(state.range(0)));
    benchmark::DoNotOptimize(readTEP(ctx, toks));  // warm-up: the first touch of fresh memory is not parsing
    for (auto _ : state) {
        ParseResult<TEP> r = readTEP(ctx, toks);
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
        ParseResult<TEP> r = readTEP(ctx, toks);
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

// 1, 10 and 100 thousand clauses of about ten tokens each.
BENCHMARK(BM_ParseTerm)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanAndParse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pel
