#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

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
        return fmt::format("ID: {},Item_ID: {},ItemName: {},SpeedUpTime: {},DiamondValue: {},AdSpeedUpOdds: {},GemPerSec: {}", ID,
                           Item_ID, ItemName, SpeedUpTime, DiamondValue, AdSpeedUpOdds, GemPerSec);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("ID", &SpeedUpDefine::ID),
                               platform::json::field("Item_ID", &SpeedUpDefine::Item_ID),
                               platform::json::field("ItemName", &SpeedUpDefine::ItemName),
                               platform::json::field("SpeedUpTime", &SpeedUpDefine::SpeedUpTime),
                               platform::json::field("DiamondValue", &SpeedUpDefine::DiamondValue),
                               platform::json::field("AdSpeedUpOdds", &SpeedUpDefine::AdSpeedUpOdds),
                               platform::json::field("GemPerSec", &SpeedUpDefine::GemPerSec));
    }
};

}  // namespace gyro
