#pragma once

#include <string>

namespace platform {
class World;
}

namespace gyro::app {

// --replay FILE: plays every run of a replay file headless, as fast as it can, and prints one
// line per run with its points, coins and last frame. 0 when every run ends as recorded, 1
// when one diverges (the line names the first frame that differs), 2 when the file is refused.
int runReplay(platform::World& world, const std::string& path);

}  // namespace gyro::app
