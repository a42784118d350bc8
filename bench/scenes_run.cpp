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
    bool placedLastFrame = true;
    long long quietFrames = 0, quietAllocs = 0, quietGaps = 0, quietGems = 0, frames = 0, restarts = 0;
    for (auto _ : state) {
        if (!gm.m_isGameStart) {
            state.PauseTiming();
            startRun();
            ++restarts;
            placedLastFrame = true;
            state.ResumeTiming();
        }
        gyro::MainView* view = gm.m_MainView.get();
        const auto placedBefore = view ? view->segmentsPlaced() : 0;
        const auto pointsBefore = gm.m_gamePoints;
        const auto gemsBefore = gm.m_gameScore;
        const auto before = benchsupport::allocationCount();
        world.step(frame);
        const auto allocs = benchsupport::allocationCount() - before;
        const bool placed = gm.m_MainView.get() != view || (view && view->segmentsPlaced() != placedBefore);
        if (!placed && !placedLastFrame) {
            ++quietFrames;
            quietAllocs += allocs;
            quietGaps += gm.m_gamePoints - pointsBefore;
            quietGems += gm.m_gameScore - gemsBefore;
        }
        placedLastFrame = placed;
        ++frames;
    }
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) * frame, benchmark::Counter::kIsRate);
    state.counters["allocs_per_quiet_frame"] =
        quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0.0;
    state.counters["quiet_gaps"] = static_cast<double>(quietGaps);
    state.counters["quiet_gems"] = static_cast<double>(quietGems);
    state.counters["quiet_allocs"] = static_cast<double>(quietAllocs);
    state.counters["quiet_frame_share"] = frames ? static_cast<double>(quietFrames) / static_cast<double>(frames) : 0.0;
    state.counters["restarts"] = static_cast<double>(restarts);
    gyro::GameManager::Depose();
    platform::World::setCurrent(nullptr);
}
BENCHMARK(BM_EndlessRunTopSpeed)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
