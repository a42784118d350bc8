#pragma once
// Puts the effects under it in front of (or behind) the interface: each frame, every renderer of
// an object with a particle system gets sorting order `order` when it is negative; otherwise a
// renderer below `order` is raised by `order`, step by step over the frames, until it is not.
// (This engine has no skeletal animations, the other kind of effect the rule names.)

#include <cstdint>

#include "platform/core/Component.h"

namespace gyro {

class ParticalDepth : public platform::ComponentOf<ParticalDepth> {
public:
    std::int32_t order = 0;

    void update() override;
};

}  // namespace gyro
