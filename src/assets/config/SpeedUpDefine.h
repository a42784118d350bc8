#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct SpeedUpDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string ItemName;
    std::int32_t SpeedUpTime = 0;
    std::int32_t DiamondValue = 0;
    std::int32_t AdSpeedUpOdds = 0;
    double GemPerSec = 0.0;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},ItemName: {},SpeedUpTime: {},DiamondValue: {},AdSpeedUpOdds: {},GemPerSec: {}", ID, Item_ID, ItemName, SpeedUpTime, DiamondValue, AdSpeedUpOdds, GemPerSec);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static SpeedUpDefine fromJson(const nlohmann::json& j) {
        SpeedUpDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.ItemName = j.value("ItemName", r.ItemName);
        r.SpeedUpTime = j.value("SpeedUpTime", r.SpeedUpTime);
        r.DiamondValue = j.value("DiamondValue", r.DiamondValue);
        r.AdSpeedUpOdds = j.value("AdSpeedUpOdds", r.AdSpeedUpOdds);
        r.GemPerSec = j.value("GemPerSec", r.GemPerSec);
        return r;
    }
};

}  // namespace gyro
