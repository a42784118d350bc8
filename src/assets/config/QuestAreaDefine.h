#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct QuestAreaDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string AreaName;
    std::string AreaDescription;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},AreaName: {},AreaDescription: {}", ID, Item_ID, AreaName, AreaDescription);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static QuestAreaDefine fromJson(const nlohmann::json& j) {
        QuestAreaDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.AreaName = j.value("AreaName", r.AreaName);
        r.AreaDescription = j.value("AreaDescription", r.AreaDescription);
        return r;
    }
};

}  // namespace gyro
