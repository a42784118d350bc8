// gyrotube: the game. Headless runs and the automation driver share the real frame loop.

#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Driver.h"
#include "app/Startup.h"
#include "frame/SceneManager.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "scenes/GameScenes.h"

#ifndef GYRO_VERSION
#define GYRO_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    CLI::App cli{"Gyrotube: steer a ball through an endless turning tube."};
    bool headless = false;
    std::string dataDir;
    long long seed = -1;
    int fps = 60;
    long frames = -1;
    std::string script;
    cli.add_flag("--headless", headless, "run without a window (no drawing, virtual sound)");
    cli.add_option("--data-dir", dataDir, "where saves go (default $XDG_DATA_HOME/gyrotube)");
    cli.add_option("--seed", seed, "seed of the random source");
    cli.add_option("--fps", fps, "headless frame rate")->check(CLI::Range(1, 1000));
    cli.add_option("--frames", frames, "headless: run this many frames, then exit")->check(CLI::NonNegativeNumber);
    cli.add_option("--script", script, "automation: read JSON commands from FILE ('-' = standard input)");
    cli.set_version_flag("--version", std::string("gyrotube ") + GYRO_VERSION);
    CLI11_PARSE(cli, argc, argv);

    if (!dataDir.empty()) platform::Paths::setDataDir(dataDir);
    platform::Paths::ensureDataDir();
    if (seed >= 0) platform::Random::seed(static_cast<std::uint64_t>(seed));
    if (!script.empty()) platform::log::setConsole(false);  // standard output carries answers only

    if (!headless && script.empty()) {
        platform::log::info("The window build is not available yet: running the headless demo");
        headless = true;
        if (frames < 0) frames = 10 * fps;
    }

    platform::World world;
    gyro::app::AppOptions options;
    options.headless = headless;
    options.dataDir = platform::Paths::dataDir();
    options.fps = fps;
    options.frames = frames;
    options.script = script;
    gyro::app::runStartup(options, world);
    gyro::registerScenes(world);
    world.loadSceneAsync(gyro::kStartScene);
    // Shutdown (end of input, quit, last frame) goes through the same path as the phone's.
    struct ShutdownGuard {
        platform::World& w;
        ~ShutdownGuard() { gyro::app::runShutdown(w); }
    } shutdownGuard{world};

    if (!script.empty()) {
        gyro::app::Driver driver(world, fps);
        if (script == "-") {
            driver.run(std::cin, std::cout);
        } else {
            std::ifstream in(script);
            if (!in) {
                std::cerr << "cannot open script " << script << '\n';
                return 2;
            }
            driver.run(in, std::cout);
        }
        return 0;
    }

    gyro::app::Driver driver(world, fps);
    if (frames < 0) frames = 60L * fps;  // headless without a limit: one minute of game time
    driver.advanceFrames(frames);
    platform::log::infof("Ran {} frames ({:.2f} s of game time) in scene {}", world.time().frameCount,
                         world.time().time, world.activeScene());
    return 0;
}
