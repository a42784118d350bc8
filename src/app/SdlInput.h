#pragma once

namespace platform {
class World;
class Window;
}  // namespace platform

namespace gyro::app {

// Mouse, touch, keys, game controllers (hot-plugged) and the window's focus reach
// platform::Input; pointer positions in screen pixels (origin at the lower left). Escape and
// the phone's back key are the same key.
void installSdlInput(platform::World& world, platform::Window& window);

}  // namespace gyro::app
