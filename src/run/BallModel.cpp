/*
 * Swaps the ball model under a root: the old one goes first, then the new prefab is loaded,
 * instantiated and scaled. A failed load therefore leaves the root without a ball.
 */
#include "run/BallModel.h"

#include "frame/ResourcesLoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "run/RunPaths.h"

namespace gyro {

platform::GameObject* replaceBallModel(platform::Ref<platform::GameObject>& current, platform::GameObject* root, int ind) {
    if (platform::GameObject* old = current.get()) {
        // Detached first, so the root no longer holds the old model, whenever its destruction
        // takes effect.
        old->transform().setParent(nullptr, false);
        platform::destroy(old);
    }
    current.reset();
    auto templ = ResourcesLoad::Load<platform::Prefab>(paths::ballModel(ind));
    if (!templ || !root) return nullptr;
    platform::GameObject* ball = platform::instantiate(templ->root(), &root->transform());
    const bool big = (ind >= 22 && ind <= 26) || (ind >= 32 && ind <= 41);
    ball->transform().setLocalScale(glm::vec3(big ? 50.0f : 1.0f));
    ball->transform().setLocalPosition(glm::vec3(0.0f));
    current = ball;
    return ball;
}

}  // namespace gyro
