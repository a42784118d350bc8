#pragma once
// One parsed level script.

#include <vector>

#include "levels/MissionData.h"

namespace gyro {

class MissionList {
public:
    MissionList() = default;
    explicit MissionList(std::vector<MissionData> list) : m_list(std::move(list)) {}

    std::vector<MissionData> m_list;
};

}  // namespace gyro
