#pragma once
// One float eased from a start to an end over a duration, advanced by its owner every frame.
// For an animation that has to stay off the heap: each tween is a new object, a ramp is a value.

#include <algorithm>

#include "platform/tween/Ease.h"

namespace platform::tween {

class Ramp {
public:
    void start(float from, float to, float seconds, Ease ease = kDefaultEase) {
        m_from = from;
        m_to = to;
        m_seconds = seconds;
        m_ease = ease;
        m_elapsed = 0.0f;
    }
    bool running() const { return m_elapsed >= 0.0f; }
    void stop() { m_elapsed = -1.0f; }
    // The value dt seconds further on; at the end it gives `to` exactly and stops.
    float advance(float dt) {
        m_elapsed += dt;
        const float t = m_seconds > 0.0f ? std::min(m_elapsed / m_seconds, 1.0f) : 1.0f;
        if (t >= 1.0f) stop();
        return m_from + (m_to - m_from) * static_cast<float>(evaluate(m_ease, t));
    }

private:
    float m_from = 0.0f, m_to = 0.0f, m_seconds = 0.0f;
    float m_elapsed = -1.0f;
    Ease m_ease = kDefaultEase;
};

}  // namespace platform::tween
