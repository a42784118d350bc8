#pragma once

namespace platform {
class World;
}

namespace gyro::app {

struct AppOptions;

// Headless: the autopilot plays `runs` endless runs (or every challenge with retries), each
// started as the menu's buttons start them, and prints one line per run.
int runAutoplay(platform::World& world, const AppOptions& options, int runs, bool challenges);

}  // namespace gyro::app
