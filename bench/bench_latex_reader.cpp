// Reading LaTeX theory documents: tokens per second for the lexer alone,
// for lexing and the grammar together, and end to end through utpParser
// (lexing, grammar, translation and building the theory), on generated
// documents of about 250, 1,000 and 4,000 entries. The time per token
// ("s/token") should not grow with the size of the document.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "latex/read/LaTeXLexer.h"
#include "latex/read/LaTeXParse.h"
#include "latex/read/LaTeXParserIF.h"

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

std::size_t tokenCount(const std::string& text) { return zlex(defaultLaTeXLayout().ltx2sym, lexstate0(), text).size(); }

void countTokens(benchmark::State& state, std::size_t tokens) {
    state.counters["tokens"] = static_cast<double>(tokens);
    state.counters["tokens/s"] =
        benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["s/token"] = benchmark::Counter(
        static_cast<double>(tokens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LexDocument(benchmark::State& state) {
    const std::string text = document(static_cast<int>(state.range(0)));
    const auto& lookup = defaultLaTeXLayout().ltx2sym;
    for (auto _ : state) {
        auto ts = zlex(lookup, lexstate0(), text);
        benchmark::DoNotOptimize(ts);
    }
    countTokens(state, tokenCount(text));
}
BENCHMARK(BM_LexDocument)->Arg(250)->Arg(1000)->Arg(4000)->UseRealTime()->Unit(benchmark::kMillisecond);

// Lexing and the grammar, no translation.
void BM_ParseDocument(benchmark::State& state) {
    const std::string text = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto r = parseZspec(defaultLaTeXLayout(), text);
        if (!r.isOk()) state.SkipWithError("document did not read");
        benchmark::DoNotOptimize(r);
    }
    countTokens(state, tokenCount(text));
}
BENCHMARK(BM_ParseDocument)->Arg(250)->Arg(1000)->Arg(4000)->UseRealTime()->Unit(benchmark::kMillisecond);

// End to end: the theory loader's entry point.
void BM_ImportDocument(benchmark::State& state) {
    const std::string text = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ZSpecResult r = utpParser({}, text);
        if (!std::holds_alternative<Theory>(r)) state.SkipWithError("document did not import");
        benchmark::DoNotOptimize(r);
    }
    countTokens(state, tokenCount(text));
}
BENCHMARK(BM_ImportDocument)->Arg(250)->Arg(1000)->Arg(4000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
