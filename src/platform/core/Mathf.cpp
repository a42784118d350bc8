/*
 * Compares and eases floats without any stored state; the caller carries the velocity between
 * steps.
 */
#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::Mathf {

bool approximately(float a, float b) {
    // Around 1000 the tolerance is about 0.001; near 0 the fixed floor takes over.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::epsilon() * 8.0f);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Written this way, the test also turns away a NaN time step.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // This polynomial stands in for exp(-x) and stays below 1 for positive x.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Arriving past the target stops on it.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace platform::Mathf
