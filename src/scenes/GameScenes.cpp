#include "scenes/GameScenes.h"

#include "frame/SceneManager.h"
#include "platform/core/World.h"
#include "scenes/MenuScene.h"
#include "scenes/RunScene.h"
#include "scenes/StartScene.h"
#include "services/AndroidHelper.h"

namespace gyro {

void registerScenes(platform::World& world) {
    // Each scene's root carries the scene's name, so the tree reads like the scene list.
    // Adverts are requested from every scene, so the first scene makes the host's answer
    // helper and the later ones find it kept.
    world.registerScene(kStartScene, [](platform::World& w) {
        buildStartScene(w);
        AndroidHelper::ensure(w);
    });
    world.registerScene(kMainMenuScene, [](platform::World& w) {
        buildMainMenuScene(w);
        AndroidHelper::ensure(w);
    });
    world.registerScene(kRunScene, [](platform::World& w) {
        buildRunScene(w);
        AndroidHelper::ensure(w);
    });
}

}  // namespace gyro
