// The offscreen OpenGL renderer during an endless run at top speed, at 720 x 1280 and 1080 x 1920,
// with the 3D view at full and at 70 % resolution: frames per second and milliseconds per frame
// in real time (a software GL driver draws on threads of its own, so the main thread's CPU time
// says little; frames are swapped as in the game, up to two in flight, and the clock stops when
// the last one is drawn), the CPU time of all the process's threads per frame (steadier than real time on a
// shared machine), the update and draw parts of a frame, draw calls per frame, and the process's
// resident memory as the run goes on.
// For the floor GPU: LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 taskset -c 0,1 bench_scenes_render

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "frame/DontDestroyOnSwitch.h"
#include "frame/SceneManager.h"
#include "platform/core/Paths.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/GlRenderer.h"
#include "run/Autopilot.h"
#include "run/GameManager.h"
#include "scenes/GameScenes.h"
#include "screens/FirstLaunchGuide.h"
#include "support/AllocationCounter.h"
#include "support/BenchSetup.h"
#include "support/TopSpeedRun.h"

namespace {

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_RenderEndlessRun(benchmark::State& state) {
    platform::World world;
    auto renderer = bench_support::startDrawing(state, world, "gyrotube-bench-render");
    if (!renderer) return;
    renderer->setRenderScale(static_cast<float>(state.range(2)) / 100.0f);
    // A run as every run after the first looks: the first launch's guidance (a full-screen
    // overlay over the first run's first seconds) is left out.
    gyro::FirstLaunchGuide::s_enabled = false;
    gyro::registerScenes(world);
    world.loadSceneNow(gyro::kMainMenuScene);
    platform::GameObject* pilot = world.createObject("Autopilot");
    pilot->addComponent<gyro::DontDestroyOnSwitch>();
    pilot->addComponent<gyro::Autopilot>();
    gyro::GameManager& gm = gyro::GameManager::Instance();
    const float frame = 1.0f / 60.0f;
    bench_support::startTopSpeedRun(world, gm, frame);
    double updateMs = 0, drawMs = 0, drawCalls = 0, frames = 0, drawAllocs = 0;
    double residentAt2Min = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = bench_support::processCpuMs();
    for (auto _ : state) {
        if (!gm.m_isGameStart) bench_support::startTopSpeedRun(world, gm, frame);
        const auto t0 = std::chrono::steady_clock::now();
        world.step(frame);
        const auto t1 = std::chrono::steady_clock::now();
        const auto allocsBefore = benchsupport::allocationCount();
        renderer->render(world);
        // As the game's loop does: the swap lets the frame draw while the next one is built, and
        // waits only when drawing falls two frames behind.
        renderer->window().swap();
        const auto t2 = std::chrono::steady_clock::now();
        // After the first second: the driver compiles its shader variants in the first frames.
        if (frames >= 60) drawAllocs += static_cast<double>(benchsupport::allocationCount() - allocsBefore);
        updateMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        drawMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        drawCalls += renderer->stats().drawCalls;
        frames += 1;
        if (frames == 2 * 60 * 60) residentAt2Min = residentMiB();
    }
    renderer->finish();
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["fps"] = frames * 1000.0 / wallMs;
    state.counters["cpu_ms"] = (bench_support::processCpuMs() - cpuStart) / frames;
    state.counters["frame_ms"] = wallMs / frames;
    state.counters["update_ms"] = updateMs / frames;
    state.counters["draw_ms"] = drawMs / frames;
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["draw_allocs"] = frames > 60 ? drawAllocs / (frames - 60) : 0.0;
    state.counters["game_minutes"] = frames / 3600.0;
    state.counters["rss_mib_at_2min"] = residentAt2Min;
    state.counters["rss_mib_end"] = residentMiB();
    gyro::GameManager::Depose();
    platform::World::setCurrent(nullptr);
    (void)renderer.release();  // the GL driver stays loaded until exit
}

}  // namespace

// The third argument is the render scale of the 3D view in percent.
BENCHMARK(BM_RenderEndlessRun)
    ->Args({720, 1280, 100})
    ->Args({1080, 1920, 100})
    ->Args({720, 1280, 70})
    ->Args({720, 1280, 50})
    ->Args({1080, 1920, 70})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->UseRealTime();
// Ten minutes of game time at 60 frames per second, for the memory figures.
BENCHMARK(BM_RenderEndlessRun)
    ->Name("BM_RenderEndlessRun_10min")
    ->Args({720, 1280, 100})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(36000)
    ->UseRealTime();

BENCHMARK_MAIN();
