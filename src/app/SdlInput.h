#pragma once

namespace platform {
class World;
class Window;
}  // namespace platform

namespace gyro::app {

// Mouse, touch and keys of the window reach platform::Input in screen pixels (origin at the
// lower left); Escape is the back key.
void installSdlInput(platform::World& world, platform::Window& window);

}  // namespace gyro::app
