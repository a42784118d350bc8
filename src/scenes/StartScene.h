#pragma once

namespace platform {
class World;
}

namespace gyro {

// The start scene: the loading screen with its bar, and the object that takes the host's
// advert answers.
void buildStartScene(platform::World& world);

}  // namespace gyro
