#pragma once
// Start-up hooks: subsystems that need the command line (backend choice, data folder) hook in
// from their own file in src/app/ with
//   static const gyro::app::StartupRegistrar hook{"audio", [](const AppOptions& o, platform::World& w) {...}};
// Hooks run in name order after the world exists and before the first scene loads.

#include <functional>
#include <string>

namespace platform {
class World;
}

namespace gyro::app {

// The longest stretch of game time a run may be asked to go on for at once (a driver
// advance, a screenshot time): one day.
inline constexpr double kMaxGameSeconds = 24.0 * 60.0 * 60.0;

struct AppOptions {
    bool headless = false;
    std::string dataDir;
    int fps = 60;
    long frames = -1;
    std::string script;
    int width = 720;
    int height = 1280;
    bool fullscreen = false;
    bool vsync = true;
    float renderScale = 1.0f;        // of the 3D view, 0.5 to 1
    bool dynamicResolution = false;  // the 3D view's scale follows the frame times, below renderScale
    double screenshotAt = -1.0;      // seconds of game time; negative: never
    std::string screenshotFile;
    std::string language;  // "en" or "zh-CN"; empty: the system locale's
};

using StartupFn = std::function<void(const AppOptions&, platform::World&)>;
using ShutdownFn = std::function<void(platform::World&)>;

void registerStartup(const std::string& name, StartupFn fn);
void registerShutdown(const std::string& name, ShutdownFn fn);
void runStartup(const AppOptions& options, platform::World& world);
void runShutdown(platform::World& world);

struct StartupRegistrar {
    StartupRegistrar(const std::string& name, StartupFn fn) { registerStartup(name, std::move(fn)); }
};
struct ShutdownRegistrar {
    ShutdownRegistrar(const std::string& name, ShutdownFn fn) { registerShutdown(name, std::move(fn)); }
};

}  // namespace gyro::app
