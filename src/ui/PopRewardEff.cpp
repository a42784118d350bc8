/*
 * awake() sets the scale to 1 so that the sequence queued in start() begins from a known size. Its
 * four steps run one after another and take 0.17 + 0.13 + 0.13 + 0.17 = 0.6 seconds.
 */
#include "ui/PopRewardEff.h"

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace gyro {

void PopRewardEff::awake() { transform().setLocalScale(glm::vec3(1.0f)); }

void PopRewardEff::start() {
    namespace tw = platform::tween;
    platform::Transform& t = transform();
    tw::sequence(gameObject())
        .append(tw::scale(t, glm::vec3(1.35f, 1.35f, 1.0f), 0.17f))
        .append(tw::scale(t, glm::vec3(0.9f, 0.9f, 1.0f), 0.13f))
        .append(tw::scale(t, glm::vec3(1.15f, 1.15f, 1.0f), 0.13f))
        .append(tw::scale(t, glm::vec3(1.0f, 1.0f, 1.0f), 0.17f));
}

}  // namespace gyro
