#pragma once
// Float helpers in the engine's style.

namespace platform::Mathf {

// Whether two floats are equal within a relative 1e-6 (or a tiny absolute step near 0).
bool approximately(float a, float b);

// Moves `current` toward `target` like a critically damped spring that needs about
// `smoothTime` seconds; `velocity` is the spring's state between calls. It never overshoots.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace platform::Mathf
