#pragma once
// Custom packs proven passable: the autopilot plays each level headless, as a player would.

#include <cstddef>
#include <string>

namespace platform {
class World;
}

namespace gyro {
struct CustomPack;
}

namespace gyro::app {

inline constexpr int kPackCheckAttempts = 5;
inline constexpr double kPackCheckSeconds = 900.0;

struct PackLevelCheck {
    bool passed = false;
    int attempts = 0;
    double seconds = 0.0;   // game time of the last attempt
    float progress = 0.0f;  // the best share of the level reached
};

// The autopilot must be in the world. Plays level `index` up to kPackCheckAttempts times.
PackLevelCheck checkLevelWithAutopilot(platform::World& world, const CustomPack& pack, std::size_t index, float frame);

// --check-pack DIR: validates the pack and plays each level with the autopilot; prints one
// line per level. 0 when every level is valid and passable, 1 when one is not passable, 2 when
// the pack is malformed (every problem is printed).
int runPackCheck(platform::World& world, const std::string& folder, int fps);

}  // namespace gyro::app
