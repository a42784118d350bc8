// The tube's token source once the run's lists are filled: each request must be served
// without touching the heap.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "platform/core/Paths.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "run/GameManager.h"
#include "support/AllocationCounter.h"

namespace {

gyro::GameManager& runState() {
    static gyro::GameManager& gm = []() -> gyro::GameManager& {
        platform::log::setConsole(false);
        // A throw-away data folder: the benchmark must not read the player's own record.
        auto dir = std::filesystem::temp_directory_path() / "gyro_bench_run_missions";
        std::filesystem::create_directories(dir);
        platform::Paths::setDataDir(dir.string());
        platform::Prefs::open(dir.string());
        return gyro::GameManager::Instance();
    }();
    return gm;
}

void requestTokens(benchmark::State& state, int tp) {
    gyro::GameManager& gm = runState();
    gm.initGame(tp);
    // Fill the lists to their largest size before measuring.
    for (int i = 0; i < 200; ++i) benchmark::DoNotOptimize(gm.getMissionData());
    gm.initGame(tp);
    const std::int64_t before = benchsupport::allocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(gm.getMissionData());
    const std::int64_t allocations = benchsupport::allocationCount() - before;
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    if (allocations != 0) state.SkipWithError("getMissionData allocated on the heap");
}

void BM_GetMissionDataEndless(benchmark::State& state) { requestTokens(state, 0); }
BENCHMARK(BM_GetMissionDataEndless);

void BM_GetMissionDataChallenge(benchmark::State& state) { requestTokens(state, 41); }
BENCHMARK(BM_GetMissionDataChallenge);

}  // namespace

BENCHMARK_MAIN();
