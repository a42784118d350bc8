#pragma once

namespace platform {
class World;
}

namespace gyro {

// Registers the start scene, "MainMenuView" and "MainView" with the world.
void registerScenes(platform::World& world);

}  // namespace gyro
