#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct AdventurerNameDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string AdventurerName;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},AdventurerName: {}", ID, Item_ID, AdventurerName);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static AdventurerNameDefine fromJson(const nlohmann::json& j) {
        AdventurerNameDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.AdventurerName = j.value("AdventurerName", r.AdventurerName);
        return r;
    }
};

}  // namespace gyro
