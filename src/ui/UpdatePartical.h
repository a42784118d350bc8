#pragma once
// Places every particle effect under it (itself included) in front of the interface plane of a
// camera canvas: local position (0, 0, -200) and scale 5, every frame.

#include "platform/core/Component.h"

namespace gyro {

class UpdatePartical : public platform::ComponentOf<UpdatePartical> {
public:
    bool m_isRelush = false;

    void update() override;
};

}  // namespace gyro
