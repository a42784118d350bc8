#pragma once
// Making tweens. Each starts at once (its first frame shows its start) and runs in the tween
// phase of the frame on game time; the default ease is OutQuad. A tween of duration 0 shows
// its end value as soon as it is made.
//
//   tween::moveLocalX(finger, 200.0f, 1.0f);
//   tween::sequence(page)
//       .append(tween::scale(page, glm::vec3(1.1f), 0.17f))
//       .append(tween::scale(page, glm::vec3(1.0f), 0.1f));

#include <functional>

#include <glm/glm.hpp>

#include "platform/tween/Handle.h"
#include "platform/tween/Target.h"

namespace platform::tween {

enum class RotateMode {
    Add,        // the angles are turned about the object's own axes, however large
    Beyond360,  // the Euler angles move to the given values, never reduced modulo 360
};

TweenHandle moveLocal(Transform& transform, const glm::vec3& to, float duration);
TweenHandle moveLocalX(Transform& transform, float to, float duration);
TweenHandle moveLocalY(Transform& transform, float to, float duration);
TweenHandle moveLocalZ(Transform& transform, float to, float duration);
TweenHandle rotateLocal(Transform& transform, const glm::vec3& degrees, float duration, RotateMode mode);
TweenHandle scale(Transform& transform, const glm::vec3& to, float duration);
TweenHandle scale(Transform& transform, float to, float duration);

// Any value of a target: `get` reads the start, `set` shows each step. Both are called only
// while the target is alive.
TweenHandle to(const Target& target, std::function<float()> get, std::function<void(float)> set, float end, float duration);
TweenHandle to(const Target& target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, const glm::vec3& end,
               float duration);
TweenHandle to(const Target& target, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, const glm::vec4& end,
               float duration);

// An empty sequence bound to `target`; fill it with append, join, insert and the rest.
SequenceHandle sequence(const Target& target);

}  // namespace platform::tween
