/*
 * Counts its own updates and, once more than Update_Interval of real time has passed, turns the
 * count into a rate and starts a new count. The label is drawn on every update, so between
 * refreshes it repeats the last rate, and it reads 0.00 until the first one.
 */
#include "ui/ShowFPS.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/ImmediateGui.h"

namespace gyro {

std::string ShowFPS::label() const { return fmt::format("FPS:{:.2f}", m_fps); }

void ShowFPS::start() {
    m_lastInterval = static_cast<float>(platform::Time::realtimeSinceStartup());
    m_frames = 0;
}

void ShowFPS::update() {
    ++m_frames;
    const auto now = static_cast<float>(platform::Time::realtimeSinceStartup());
    if (now > m_lastInterval + Update_Interval) {
        // Divides by the time that really passed, not by Update_Interval: 30 frames in 0.6 s give
        // 50, where 0.5 s would give 60.
        m_fps = static_cast<float>(m_frames) / (now - m_lastInterval);
        m_frames = 0;
        m_lastInterval = now;
    }
    gameObject().world().service<platform::ImmediateGui>().label({10.0f, 10.0f, 220.0f, 40.0f}, label(), 28,
                                                                 platform::Color(1.0f, 1.0f, 0.2f, 1.0f));
}

}  // namespace gyro
