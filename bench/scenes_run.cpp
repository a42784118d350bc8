// One endless run at top speed (202 units per second), simulated headless: simulated seconds
// per wall-clock second, cost per frame, and heap allocations in the frames that add no
// segment (nor start one: a segment starts the frame after it is added). The ball is kept invulnerable so one run lasts the whole measurement; contacts are
// still found and reported every step.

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

namespace {

void BM_EndlessRunTopSpeed(benchmark::State& state) {
    bench_support::useFreshDataFolder("gyrotube-bench-run");
    platform::World world;
    platform::World::setCurrent(&world);
    gyro::registerScenes(world);
    world.loadSceneNow(gyro::kMainMenuScene);
    gyro::GameManager& gm = gyro::GameManager::Instance();
    const float frame = 1.0f / 60.0f;

    auto startRun = [&] {
        gm.initGame(0);
        for (int i = 0; i < 5; ++i) world.step(frame);
        if (gyro::MainView* view = gm.m_MainView.get())
            if (auto* ani = view->ballAni()) ani->m_duration = 202.0f;
        gm.m_isWudi = true;
    };
    startRun();
    bool addedLastFrame = true;
    long long quietFrames = 0, quietAllocs = 0, frames = 0, restarts = 0;
    for (auto _ : state) {
        if (!gm.m_isGameStart) {
            state.PauseTiming();
            startRun();
            ++restarts;
            state.ResumeTiming();
        }
        gyro::MainView* view = gm.m_MainView.get();
        const int zBefore = view ? view->m_tunnelStartZ : 0;
        const auto before = benchsupport::allocationCount();
        world.step(frame);
        const auto allocs = benchsupport::allocationCount() - before;
        // A new segment starts (takes its skin, colours and motions) the frame after it is
        // added, so both frames belong to the addition.
        const bool added = view && view->m_tunnelStartZ != zBefore;
        if (!added && !addedLastFrame) {
            ++quietFrames;
            quietAllocs += allocs;
        }
        addedLastFrame = added;
        ++frames;
    }
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) * frame, benchmark::Counter::kIsRate);
    state.counters["allocs_per_quiet_frame"] =
        quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0.0;
    state.counters["quiet_frame_share"] = frames ? static_cast<double>(quietFrames) / static_cast<double>(frames) : 0.0;
    state.counters["restarts"] = static_cast<double>(restarts);
    gyro::GameManager::Depose();
    platform::World::setCurrent(nullptr);
}
BENCHMARK(BM_EndlessRunTopSpeed)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
