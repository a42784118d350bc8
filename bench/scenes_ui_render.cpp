// The offscreen OpenGL renderer on the main menu and on the first launch's guidance over it (the
// dimmed screen with the start button cut out), at 720 x 1280 and 1080 x 1920: milliseconds per
// frame in real time, the CPU time of all the process's threads per frame, draw calls per frame and
// the UI quads of one colour a frame (drawn without sampling a texture). The "left out" cases draw the same frames without the 3D view (cameras off) or without
// the UI (canvases off), to show which of the two the frame's time goes to.
// For the floor GPU: LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 taskset -c 0,1 bench_scenes_ui_render
// GYRO_BENCH_FRAMES=N draws N frames a case instead of 300: under callgrind, the difference between
// two counts over the difference in frames is a frame's instructions, the loading left out.

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "frame/SceneManager.h"
#include "platform/core/Paths.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/ui/Canvas.h"
#include "scenes/GameScenes.h"
#include "screens/FirstLaunchGuide.h"
#include "support/BenchSetup.h"

namespace {

enum LeftOut { kNothing = 0, kSceneView = 1, kUi = 2 };

void leaveOut(platform::World& world, int what) {
    if (what == kNothing) return;
    world.forEachObject([&](platform::GameObject& o) {
        if (what == kSceneView)
            for (platform::Camera* c : o.getComponents<platform::Camera>()) c->setEnabled(false);
        if (what == kUi)
            if (auto* c = o.getComponent<platform::Canvas>(); c && c->isRootCanvas()) c->setEnabled(false);
    });
}

// range(0) x range(1): the window; range(2): whether the guidance shows; range(3): what is left out.
void BM_RenderMenu(benchmark::State& state) {
    platform::World world;
    auto renderer = bench_support::startDrawing(state, world, "gyrotube-bench-ui-render");
    if (!renderer) return;
    // A fresh data folder: the guidance's first step waits for the player on the menu.
    gyro::FirstLaunchGuide::s_enabled = state.range(2) != 0;
    gyro::registerScenes(world);
    world.loadSceneNow(gyro::kMainMenuScene);
    const float frame = 1.0f / 60.0f;
    // Past the menu's opening animations and the guidance's shrinking hole.
    for (int i = 0; i < 120; ++i) world.step(frame);
    leaveOut(world, static_cast<int>(state.range(3)));
    renderer->render(world);  // the first draw uploads the textures
    renderer->finish();
    double drawCalls = 0, plainQuads = 0, frames = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = bench_support::processCpuMs();
    for (auto _ : state) {
        world.step(frame);
        renderer->render(world);
        renderer->finish();
        drawCalls += renderer->stats().drawCalls;
        plainQuads += renderer->stats().plainUiQuads;
        frames += 1;
    }
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["frame_ms"] = wallMs / frames;
    state.counters["cpu_ms"] = (bench_support::processCpuMs() - cpuStart) / frames;
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["plain_quads"] = plainQuads / frames;
    gyro::FirstLaunchGuide::s_enabled = true;
    platform::World::setCurrent(nullptr);
    (void)renderer.release();  // the GL driver stays loaded until exit
}

int framesPerCase() {
    const char* n = std::getenv("GYRO_BENCH_FRAMES");
    const int frames = n ? std::atoi(n) : 0;
    return frames > 0 ? frames : 300;
}

}  // namespace

BENCHMARK(BM_RenderMenu)
    ->ArgNames({"w", "h", "guide", "left_out"})
    ->Args({720, 1280, 0, kNothing})
    ->Args({720, 1280, 1, kNothing})
    ->Args({1080, 1920, 0, kNothing})
    ->Args({1080, 1920, 1, kNothing})
    ->Args({1080, 1920, 0, kSceneView})
    ->Args({1080, 1920, 0, kUi})
    ->Args({720, 1280, 1, kSceneView})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(framesPerCase())
    ->UseRealTime();

BENCHMARK_MAIN();
