#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct MapExpandDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::int32_t EnlargementTimes = 0;
    std::int32_t EnlargementCost = 0;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},EnlargementTimes: {},EnlargementCost: {}", ID, Item_ID, EnlargementTimes, EnlargementCost);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static MapExpandDataDefine fromJson(const nlohmann::json& j) {
        MapExpandDataDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.EnlargementTimes = j.value("EnlargementTimes", r.EnlargementTimes);
        r.EnlargementCost = j.value("EnlargementCost", r.EnlargementCost);
        return r;
    }
};

}  // namespace gyro
