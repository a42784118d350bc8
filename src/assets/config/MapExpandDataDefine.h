#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct MapExpandDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::int32_t EnlargementTimes = 0;
    std::int32_t EnlargementCost = 0;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},EnlargementTimes: {},EnlargementCost: {}", ID, Item_ID, EnlargementTimes,
                           EnlargementCost);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("ID", &MapExpandDataDefine::ID),
                               platform::json::field("Item_ID", &MapExpandDataDefine::Item_ID),
                               platform::json::field("EnlargementTimes", &MapExpandDataDefine::EnlargementTimes),
                               platform::json::field("EnlargementCost", &MapExpandDataDefine::EnlargementCost));
    }
};

}  // namespace gyro
