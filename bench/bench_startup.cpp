// The pure part of start-up: reading the file-space list, the start-up
// script of a file space holding every built-in theory, the empty
// unfinished-proof file, the default styles and the state record. The whole
// path should stay under 150 ms (median).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "builtin/QW.h"
#include "builtin/UTP.h"
#include "gui/state/FileWrite.h"
#include "gui/shell/LumvaleFiles.h"
#include "gui/shell/LumvaleFilesScript.h"
#include "gui/shell/LumvaleMenus.h"
#include "gui/proof/ProofFiles.h"
#include "gui/render/StyleFile.h"
#include "persist/Archive.h"

namespace pel {
namespace {

// A file space holding every built-in theory (each saved once), its script
// listing them all (the root theory excepted), an empty unfinished-proof
// file, and a data folder with a list naming it.
struct Space {
    Space() {
        std::string t = (std::filesystem::temp_directory_path() / "pelmora-bench-startup-XXXXXX").string();
        if (mkdtemp(t.data())) dir = t;
        std::filesystem::create_directories(dir + "/History");
        std::string script;
        // every built-in theory, generated as Maintenance > Generate does
        std::vector<Theory> all = generateAllSequence();
        all.push_back(qw3001ProofContext());
        all.push_back(xyzProofContext());
        std::vector<std::string> names;
        for (const Theory& th : all) {
            archiveProofContext(dir, th, sink);
            if (isSTDName(th.thryName)) names.push_back(th.thryName);
        }
        script = "0\n";
        for (auto it = names.rbegin(); it != names.rend(); ++it) script += *it + "\n";
        (void)writeWholeFile(dir + "/_ACALAI.creat", script);
        (void)writeWholeFile(dir + "/_ACALAI.cruthu", "");
        (void)writeWholeFile(dir + "/_ACALAI.cumraiocht", "Bench;" + dir + "\n");
    }
    ~Space() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    std::ostringstream sink;
};

Space& space() {
    static Space s;
    return s;
}

void BM_StartupPath(benchmark::State& state) {
    const std::string dir = space().dir;
    std::string message;
    for (auto _ : state) {
        TextRead list = readTextFile(dir + "/_ACALAI.cumraiocht");
        std::vector<FileSpace> spaces = parseFSPList(list.text.value_or(""));
        auto [ws, m1] = loadStartupScript(spaces.front().dir, "bench");
        auto [ws2, m2] = loadActiveProof(dir, ws);
        DrawStyles styles = loadStyleFile("");
        LumvaleState s = initialState(ws2, FileState{dir, spaces.front(), {}}, styles, {}, {}, {});
        benchmark::DoNotOptimize(s);
        message = m1;
    }
    state.SetLabel(message.substr(0, 60));
}
BENCHMARK(BM_StartupPath)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReadList(benchmark::State& state) {
    const std::string dir = space().dir;
    for (auto _ : state) benchmark::DoNotOptimize(parseFSPList(readTextFile(dir + "/_ACALAI.cumraiocht").text.value_or("")));
}
BENCHMARK(BM_ReadList)->Unit(benchmark::kMicrosecond);

// A start-up script of N names, each "_T<i>": a theory file that is missing
// loads as an empty theory of that name, so the run is the script's own
// reading and the pushing of N theories. Time should grow linearly in N.
void BM_ScriptOfManyNames(benchmark::State& state) {
    const std::string dir = space().dir + "/many";
    std::filesystem::create_directories(dir);
    std::string script = "0\n";
    for (std::int64_t i = state.range(0); i-- > 0;) script += "_T" + std::to_string(i) + "\n";
    (void)writeWholeFile(dir + "/_ACALAI.creat", script);
    for (auto _ : state) benchmark::DoNotOptimize(loadStartupScript(dir, "bench"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ScriptOfManyNames)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
}  // namespace pel
