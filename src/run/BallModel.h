#pragma once
// The ball model shown under a root (the run's ball, the menu's preview).

#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace gyro {

// Destroys the model in `current` and puts ball `ind` under `root` at the root's origin, at
// scale 50 for the balls built small (22 to 26 and 32 to 41), else 1. Stores and returns the
// new model; null (and `current` empty) when there is no root or no such model.
platform::GameObject* replaceBallModel(platform::Ref<platform::GameObject>& current, platform::GameObject* root, int ind);

}  // namespace gyro
