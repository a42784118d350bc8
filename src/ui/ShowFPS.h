#pragma once
// The frame-rate readout: frames counted over real time, refreshed every Update_Interval
// seconds, drawn as "FPS:" and the rate with two decimals in the immediate-mode overlay.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace gyro {

class ShowFPS : public platform::ComponentOf<ShowFPS> {
public:
    float Update_Interval = 0.5f;
    float m_lastInterval = 0.0f;
    std::int32_t m_frames = 0;
    float m_fps = 0.0f;

    std::string label() const;

    void start() override;
    void update() override;
};

}  // namespace gyro
