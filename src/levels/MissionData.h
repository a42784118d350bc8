#pragma once
// One token of a level script: which tube segment to build and how its obstacles turn.

#include <cstdint>

namespace gyro {

struct MissionData {
    // Segment template number: "Prefab/Game/Tunnel_" + tunId. -1 is a challenge's finish
    // segment, 0 the plain segment.
    std::int32_t tunId = 0;
    // Fixed turn of the obstacle group about the tube axis, in degrees (not reduced mod 360).
    std::int32_t rtoVal = 0;
    // Turning motion: 0 none, 1 to 7 the letters a to g.
    std::int32_t rtoInd = 0;

    constexpr MissionData() = default;
    constexpr explicit MissionData(std::int32_t id) : tunId(id) {}
    constexpr MissionData(std::int32_t id, std::int32_t val) : tunId(id), rtoVal(val) {}
    constexpr MissionData(std::int32_t id, std::int32_t val, std::int32_t ind) : tunId(id), rtoVal(val), rtoInd(ind) {}

    constexpr bool operator==(const MissionData&) const = default;
};

}  // namespace gyro
