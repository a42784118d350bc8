// One endless run at top speed (202 units per second), simulated headless: simulated seconds
// per wall-clock second, cost per frame, and heap allocations (plain and aligned new) in the
// quiet frames: those that place no segment (the run screen counts what it places) and are
// not the frame after one, in which the components that came with the segment start. The
// gaps passed and gems picked up in the quiet frames are reported beside them. The ball is
// kept invulnerable so one run lasts the whole measurement; contacts are still found and
// reported every step.

#include <filesystem>

#include <benchmark/benchmark.h>

#include "frame/SceneManager.h"
#include "platform/core/Paths.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "run/GameManager.h"
#include "run/MainView.h"
#include "scenes/GameScenes.h"
#include "support/AllocationCounter.h"
#include "support/BenchSetup.h"
#include "support/TopSpeedRun.h"

namespace {

void BM_EndlessRunTopSpeed(benchmark::State& state) {
    bench_support::useFreshDataFolder("gyrotube-bench-run");
    platform::World world;
    platform::World::setCurrent(&world);
    gyro::registerScenes(world);
    world.loadSceneNow(gyro::kMainMenuScene);
    gyro::GameManager& gm = gyro::GameManager::Instance();
    const float frame = 1.0f / 60.0f;

    bench_support::startTopSpeedRun(world, gm, frame);
    bench_support::QuietFrames quiet;
    long long quietAllocs = 0, frames = 0, restarts = 0;
    for (auto _ : state) {
        if (!gm.m_isGameStart) {
            state.PauseTiming();
            bench_support::startTopSpeedRun(world, gm, frame);
            ++restarts;
            quiet.restart();
            state.ResumeTiming();
        }
        quiet.before(gm);
        const auto before = benchsupport::allocationCount();
        world.step(frame);
        const auto allocs = benchsupport::allocationCount() - before;
        if (quiet.after(gm)) quietAllocs += allocs;
        ++frames;
    }
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) * frame, benchmark::Counter::kIsRate);
    state.counters["allocs_per_quiet_frame"] =
        quiet.frames ? static_cast<double>(quietAllocs) / static_cast<double>(quiet.frames) : 0.0;
    state.counters["quiet_gaps"] = static_cast<double>(quiet.gaps);
    state.counters["quiet_gems"] = static_cast<double>(quiet.gems);
    state.counters["quiet_allocs"] = static_cast<double>(quietAllocs);
    state.counters["quiet_frame_share"] = frames ? static_cast<double>(quiet.frames) / static_cast<double>(frames) : 0.0;
    state.counters["restarts"] = static_cast<double>(restarts);
    gyro::GameManager::Depose();
    platform::World::setCurrent(nullptr);
}
BENCHMARK(BM_EndlessRunTopSpeed)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
