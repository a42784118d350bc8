#pragma once
// One ball unlock condition: its kind (1 to 12, 0 = none) and the threshold its kind uses,
// the value threshold m_nval or the count threshold m_num (the unused one holds 1).

#include <cstdint>

namespace gyro {

class AchieveData {
public:
    constexpr AchieveData() = default;
    constexpr AchieveData(std::int64_t sc, std::int64_t sn, std::int64_t sm) : m_condInd(sc), m_nval(sn), m_num(sm) {}

    std::int64_t m_condInd = 0;
    std::int64_t m_nval = 0;
    std::int64_t m_num = 0;
};

}  // namespace gyro
