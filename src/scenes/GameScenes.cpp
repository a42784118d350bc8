#include "scenes/GameScenes.h"

#include "frame/SceneManager.h"
#include "platform/core/World.h"
#include "scenes/MenuScene.h"
#include "scenes/RunScene.h"
#include "scenes/StartScene.h"

namespace gyro {

void registerScenes(platform::World& world) {
    // Each scene's root carries the scene's name, so the tree reads like the scene list.
    world.registerScene(kStartScene, [](platform::World& w) { buildStartScene(w); });
    world.registerScene(kMainMenuScene, [](platform::World& w) { buildMainMenuScene(w); });
    world.registerScene(kRunScene, [](platform::World& w) { buildRunScene(w); });
}

}  // namespace gyro
