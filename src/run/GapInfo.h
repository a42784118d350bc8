#pragma once
// Where the openings of an obstacle wall are, in the wall's own angles (degrees,
// counter-clockwise from its local +x). Segment templates put it beside the wall's mesh so
// the autopilot can look at the obstacles ahead as a player does.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace gyro {

class GapInfo : public platform::ComponentOf<GapInfo> {
public:
    struct Gap {
        float center;
        float width;
    };
    std::vector<Gap> gaps;
};

}  // namespace gyro
