/*
 * Passes a scene switch to the current World; without a running one the request is logged and
 * refused.
 */
#include "frame/SceneManager.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace gyro {

bool SceneManager::LoadSceneAsync(const std::string& sceneName) {
    platform::World* world = platform::World::current();
    if (!world) {
        platform::log::errorf("LoadSceneAsync('{}'): no running world", sceneName);
        return false;
    }
    return world->loadSceneAsync(sceneName);
}

}  // namespace gyro
