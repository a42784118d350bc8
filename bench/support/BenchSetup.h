#pragma once
// What the scene benchmarks each set up before their first frame: a data folder of their own,
// emptied, with the log kept off the console; for the drawing ones, an offscreen window and its
// renderer; and the CPU clock of the whole process.

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/Paths.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"

namespace bench_support {

inline void useFreshDataFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::Paths::setDataDir(dir.string());
    platform::Prefs::open(dir.string());
    platform::log::setConsole(false);
}

// Null when the machine has no offscreen OpenGL context.
inline std::unique_ptr<platform::GlRenderer> offscreenRenderer(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::WindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.fitToScreen = false;
    return platform::GlRenderer::create(platform::Window::create(wo));
}

// The start of a drawing benchmark whose first two arguments are the window's width and height:
// a fresh data folder, `world` made current, an offscreen renderer of that size and the world's
// screen at it. Null, with the benchmark marked skipped, when there is no offscreen context.
inline std::unique_ptr<platform::GlRenderer> startDrawing(benchmark::State& state, platform::World& world,
                                                          const std::string& folder) {
    useFreshDataFolder(folder);
    platform::World::setCurrent(&world);
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto renderer = offscreenRenderer(width, height);
    if (!renderer) {
        state.SkipWithError("no offscreen OpenGL context");
        return nullptr;
    }
    world.service<platform::Screen>().setSize(width, height);
    return renderer;
}

// CPU time of every thread of the process: the software rasteriser's threads included, and
// unlike real time it does not grow when other programs share the cores.
inline double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace bench_support
