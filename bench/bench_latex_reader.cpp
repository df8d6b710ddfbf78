// Reading LaTeX theory documents: tokens per second for the lexer alone
// and for lexing and parsing together, on generated documents of about
// 250, 1,000 and 4,000 entries. The time per token should not grow with
// the size of the document.
#include <benchmark/benchmark.h>

#include <string>

#include "latex/LaTeXLexer.h"
#include "latex/LaTeXParse.h"

using namespace pel;

namespace {

// Entries mixing constants, predicates with connectives, quantifiers, sets,
// relation chains and laws, a quarter of each kind.
std::string document(int entries) {
    const int n = entries / 4;
    std::string s = "Generated theory.\n\\begin{theoryid}\n\\theoryNameVersion{Gen}{1}\n\\end{theoryid}\n";
    s += "\\begin{consts}\n";
    for (int k = 0; k < n; ++k) s += (k ? " \\\\\n" : "") + ("c" + std::to_string(k)) + " \\defs " + std::to_string(k) + " + 1";
    s += "\n\\end{consts}\n\\begin{exprs}\n";
    for (int k = 0; k < n; ++k)
        s += (k ? " \\\\\n" : "") + ("e" + std::to_string(k)) + " \\defs \\{ x, y | x < y @ x \\cup y \\}";
    s += "\n\\end{exprs}\n\\begin{preds}\n";
    for (int k = 0; k < n; ++k)
        s += (k ? " \\\\\n" : "") + ("P" + std::to_string(k)) + " \\defs a < b \\leq c \\land \\lnot Q \\lor R \\implies S";
    s += "\n\\end{preds}\n\\begin{laws}\n";
    for (int k = 0; k < n; ++k)
        s += (k ? " \\\\\n" : "") + ("\\propname{law" + std::to_string(k) + "}") +
             " \\names \\forall x, y @ x = y \\iff (y = x \\land true)";
    s += "\n\\end{laws}\n";
    return s;
}

void BM_LexDocument(benchmark::State& state) {
    const std::string text = document(static_cast<int>(state.range(0)));
    const auto& lookup = defaultLaTeXLayout().ltx2sym;
    std::size_t tokens = 0;
    for (auto _ : state) {
        auto ts = zlex(lookup, lexstate0(), text);
        tokens = ts.size();
        benchmark::DoNotOptimize(ts);
    }
    state.counters["tokens"] = static_cast<double>(tokens);
    state.counters["tokens/s"] =
        benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LexDocument)->Arg(250)->Arg(1000)->Arg(4000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ParseDocument(benchmark::State& state) {
    const std::string text = document(static_cast<int>(state.range(0)));
    const std::size_t tokens = zlex(defaultLaTeXLayout().ltx2sym, lexstate0(), text).size();
    for (auto _ : state) {
        auto r = parseZspec(defaultLaTeXLayout(), text);
        if (!r.isOk()) state.SkipWithError("document did not read");
        benchmark::DoNotOptimize(r);
    }
    state.counters["tokens"] = static_cast<double>(tokens);
    state.counters["tokens/s"] =
        benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseDocument)->Arg(250)->Arg(1000)->Arg(4000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
