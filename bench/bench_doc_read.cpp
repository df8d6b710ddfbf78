// Reading a generated theory document end to end (scan, split into
// sections, parse, convert, infer the types of every law): MB/s and
// tokens/s at three sizes (1x, 4x, 16x: about 250 KB, 1 MB and 4 MB). The time
// should grow linearly with the size.
#include <benchmark/benchmark.h>

#include <string>

#include "syntax/Scanner.h"
#include "theories/DocTextParser.h"

namespace pel {
namespace {

// A document with every section kind; `blocks` repeats of its entries, and
// laws of mixed forms over typed operators.
std::string document(int blocks) {
    std::string d = "Gen 1\nSYNTAXFROM\nPRECEDENCES\n <+> 200 Left\n <*> 300 Left\n <=> 120 None\n"
                    "LANGUAGE\n \"asg\" | \"V := E\" .\n \"ite\" | \"if P then P else P fi\"\nENDSYNTAX\n";
    auto table = [&](const char* key, auto line) {
        d += key;
        d += "\n";
        for (int k = 0; k < blocks; ++k) d += line(k) + (k + 1 < blocks ? " .\n" : "\n");
    };
    table("TYPEDEF", [](int k) { return " T" + std::to_string(k) + " ^= P Z"; });
    table("CONSTDEF", [](int k) { return " c" + std::to_string(k) + " ^= " + std::to_string(k); });
    table("PREDDEF", [](int k) { return " Q" + std::to_string(k) + " ^= P /\\ R"; });
    table("OBSVAR", [](int k) { return " v" + std::to_string(k) + " : Z"; });
    d += "TYPES\n <+> : Z x Z -> Z .\n <*> : Z x Z -> Z .\n <=> : Z x Z -> B .\n f : Z -> Z\n";
    table("LAWS", [](int k) {
        const std::string n = std::to_string(k);
        switch (k % 4) {
            case 0: return " \"l" + n + "\" | forall x, y @ f (x <+> y) <=> f x <*> f y";
            case 1: return " \"l" + n + "\" | (P /\\ Q) \\/ ~R == ~(~P \\/ ~Q) \\/ ~R ,- notinP P x";
            case 2: return " \"l" + n + "\" | exists z | z <=> 3 @ `if P then x := z <+> 1 else Q fi`";
            default: return " \"l" + n + "\" | (P[ a <+> b//x ] => Q) == (~P[ a<+>b//x ] \\/ Q) ,- freeE e y";
        }
    });
    return d + "END\n";
}

void BM_ReadDocument(benchmark::State& state) {
    const std::string doc = document(static_cast<int>(state.range(0)));
    const List<Theory> ths{rootTheory()};
    const auto tokens = static_cast<double>(scanner("g", doc).size());
    for (auto _ : state) {
        auto r = theoryTextParser(ths, "g", doc);
        if (convFailed(r)) state.SkipWithError(convMsg(r).c_str());
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(doc.size()));
    state.counters["tokens/s"] = benchmark::Counter(tokens * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.counters["bytes"] = static_cast<double>(doc.size());
}
BENCHMARK(BM_ReadDocument)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

// The same laws (or conjectures) as one section and as one section each:
// the time should grow linearly with the number of entries either way.
std::string sectioned(int laws, bool each, const char* key) {
    std::string d = "Gen 1\nSYNTAXFROM\nENDSYNTAX\n";
    if (!each) d += std::string(key) + "\n";
    for (int k = 0; k < laws; ++k) {
        if (each) d += std::string(key) + "\n";
        d += " \"l" + std::to_string(k) + "\" | (P /\\ Q) \\/ ~R == ~(~P \\/ ~Q) \\/ ~R";
        d += each || k + 1 == laws ? "\n" : " .\n";
    }
    return d + "END\n";
}

void readSectioned(benchmark::State& state, const char* key) {
    const std::string doc = sectioned(static_cast<int>(state.range(0)), state.range(1) != 0, key);
    const List<Theory> ths{rootTheory()};
    for (auto _ : state) {
        auto r = theoryTextParser(ths, "g", doc);
        if (convFailed(r)) state.SkipWithError(convMsg(r).c_str());
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
void BM_ReadLawSections(benchmark::State& state) { readSectioned(state, "LAWS"); }
void BM_ReadConjectureSections(benchmark::State& state) { readSectioned(state, "CONJECTURES"); }
// Arguments: entries, one section each (1) or all in one section (0).
BENCHMARK(BM_ReadLawSections)
    ->ArgsProduct({{1500, 6000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadConjectureSections)
    ->ArgsProduct({{1500, 6000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pel
