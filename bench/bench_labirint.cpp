/* bench_labirint.cpp -- Google Benchmark for the loader, the search loop and
 * the route writer, on the mazes that tools/make_mazes.py writes.
 *
 * usage: labirint_bench MAZE... [--benchmark_...]
 *
 * Each maze gets three benchmarks: load (per byte), search (per pass of the
 * driver's loop) and save (per route line). The solver's state is set up
 * by its own loader, outside the timed part of each iteration: the
 * benchmarks write none of it themselves. */

#include "grid.h"
#include "labirint.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/* Load text into the solver's state through its loader, from a fresh start: whether it loaded. */
bool LoadFresh(const std::string &text)
{
    Reset();
    std::istringstream in(text);
    return LoadFrom(in) == 0;
}

/* The driver's loop; returns the number of passes. */
long Solve()
{
    return static_cast<long>(RunSolver().passes);
}

/* Seconds per item, from a count per iteration. */
benchmark::Counter PerItem(double count)
{
    return benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate |
                                         benchmark::Counter::kInvert);
}

void BM_Load(benchmark::State &state, const std::string &text)
{
    for (auto _ : state) {
        std::istringstream in(text);
        benchmark::DoNotOptimize(LoadFrom(in));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Search(benchmark::State &state, const std::string &maze)
{
    long passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LoadFresh(maze);
        state.ResumeTiming();
        passes = Solve();
    }
    state.counters["passes"] = static_cast<double>(passes);
    state.counters["time/pass"] = PerItem(static_cast<double>(passes));
}

void BM_Save(benchmark::State &state, const std::string &maze)
{
    std::size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LoadFresh(maze);
        Solve();
        std::ostringstream out;
        state.ResumeTiming();
        SaveTo(out);
        state.PauseTiming();
        const std::string route = out.str();
        lines = static_cast<std::size_t>(std::count(route.begin(), route.end(), '\n'));
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["time/line"] = PerItem(static_cast<double>(lines));
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> names(argv + 1, argv + argc);
    if (names.empty()) {
        std::fprintf(stderr, "usage: labirint_bench MAZE... [--benchmark_...]\n");
        return 2;
    }
    /* Kept alive until the benchmarks have run. */
    static std::vector<std::string> texts;
    texts.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); i++) {
        texts.push_back(ReadFile(names[i]));
        if (!LoadFresh(texts[i])) {
            std::fprintf(stderr, "labirint_bench: cannot load %s\n", names[i].c_str());
            return 2;
        }
        std::string base = names[i].substr(names[i].find_last_of('/') + 1);
        base = base.substr(0, base.find('.'));
        benchmark::RegisterBenchmark(("load/" + base).c_str(), BM_Load, texts[i]);
        benchmark::RegisterBenchmark(("search/" + base).c_str(), BM_Search, texts[i]);
        benchmark::RegisterBenchmark(("save/" + base).c_str(), BM_Save, texts[i]);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
